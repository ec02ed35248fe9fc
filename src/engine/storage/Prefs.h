// The key-value preference store. Reads come from memory; all writes of a frame reach the disk as one transaction, so a
// kill never separates a cost from what it bought. Until Open is called it simply lives in memory. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Prefs {

// Replaces what is in memory by the store in `folder`. A damaged store is set aside and reported, and a new one begun.
// Throws with a message fit for the player when the folder is unwritable or another instance is using it.
void Open(const std::string& folder);
// Commits, lets go of the folder and leaves an empty store in memory.
void Close();

// A key holds one value of one type; asking for another type gives the fallback.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
std::vector<uint8_t> GetBlob(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void SetBlob(std::string_view key, std::span<const uint8_t> value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
std::vector<std::string> Keys();

// Asks that this frame's commit also wait for the disk. It does not commit: that would split the frame's writes.
void Save();
// Writes what changed. The frame loop calls it last in each frame; after a failure the next one tries again.
void Commit();
// The last commit found no room on the disk. Until one fits, the disk keeps the last frame that was written whole, and
// what came since waits in memory.
bool DiskIsFull();

} // namespace Prefs
