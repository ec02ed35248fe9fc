// The key-value preference store. Reads come from memory; all writes of a frame reach the disk as one transaction, so a
// kill never separates a cost from what it bought. Until Open is called it simply lives in memory. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Prefs {

// Replaces what is in memory by the store in `folder`. A damaged store (an empty file included) is set aside and
// reported, and a new one begun. Throws with a message fit for the player when the folder is unwritable or another
// instance is using it.
void Open(const std::string& folder);
// Where this store's damaged predecessor was kept, when an Open set one aside: the store keeps the name, over kills
// and restarts, until the game has done with it and forgets it. Else empty.
std::string DamagedCopy();
void ForgetDamagedCopy();
// Commits, lets go of the folder and leaves an empty store in memory.
void Close();
// Lets go of the folder without writing: the store stays in memory as it is, and nothing more reaches the disk until
// the next Open. For a wipe of the data folder that is to show at the next launch.
void LetGo();

// A key holds one value of one type; asking for another type gives the fallback. A number beyond an int's range
// gives the nearest that it can hold.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
std::vector<uint8_t> GetBlob(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void SetBlob(std::string_view key, std::span<const uint8_t> value);

// For what is read as the player's own, where a value stored as another type is still worth having: a whole number
// from an integer, a real (cut to its whole part) or a text of a number; a text from anything but a null. Nothing for
// a missing key or a value that says no such thing.
std::optional<int64_t> GetWhole(std::string_view key);
std::optional<std::string> GetText(std::string_view key);
// True the first time it is asked for a key in this store: a reader reports a value it cannot use once.
bool ReportOnce(std::string_view key);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
std::vector<std::string> Keys();

// Whether anything has been written since the last commit that went through: what the next one is to make permanent.
bool Uncommitted();

// Asks that this frame's commit also wait for the disk. It does not commit: that would split the frame's writes.
void Save();
// Writes what changed. The frame loop calls it last in each frame; after a failure the next one tries again.
void Commit();
// Runs `action` once the next commit that goes through has made permanent what is in memory now: for a file kept
// beside the store that must not change before the store does, or a kill in between would keep neither.
void AfterCommit(std::function<void()> action);
// The last commit found no room on the disk. Until one fits, the disk keeps the last frame that was written whole, and
// what came since waits in memory.
bool DiskIsFull();
// Why the last commit failed, or empty when it went through.
const std::string& CommitFailure();
// The save was deleted from under the running game. The first commit after that writes it whole again from memory,
// and this is true once after; unless another copy of the game has begun a save of its own there meanwhile: then every
// commit fails, and TakenOver says why.
bool TakeRewriteNotice();
bool TakenOver();

} // namespace Prefs
