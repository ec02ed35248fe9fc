// Whole-file reading and writing. Any thread. What changes the disk throws std::runtime_error when it can't.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Files {

// Nothing when the file is missing or unreadable.
std::optional<std::string> Read(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);

// Durable waits for the disk, so that even a power cut leaves the old contents or the new.
enum class Sync { Durable, Fast };

// Writes under a temporary name and renames, so nobody ever sees half a file, and a link in its place is replaced,
// never written through. Creates the folder.
void Write(const std::string& path, std::string_view contents, Sync sync = Sync::Durable);
void Write(const std::string& path, std::span<const uint8_t> contents, Sync sync = Sync::Durable);
// Adds to the file itself: a link or a pipe in its place is refused.
void Append(const std::string& path, std::string_view contents);

bool Exists(const std::string& path); // as a file
bool FolderExists(const std::string& path);
int64_t Size(const std::string& path); // 0 when missing
// The names in a folder, sorted; none when it is missing.
std::vector<std::string> List(const std::string& folder);

void CreateFolder(const std::string& path);
void Move(const std::string& from, const std::string& to);
// Keeps whatever stands at `path`, a file or a folder, under the first free name of `path`.damaged, .damaged2 and so
// on, and returns that name.
std::string SetAside(const std::string& path);
// Neither minds when there is nothing to remove.
void Remove(const std::string& path);
void RemoveFolder(const std::string& path);
// A new, empty folder under the system's temporary folder, or under `parent`.
std::string CreateTemporaryFolder(const std::string& parent = {});

// Everything before the last "/".
std::string FolderOf(std::string_view path);
// True for a name that stays inside the folder it is joined to. Test every name that comes from outside.
bool IsSingleSegment(std::string_view name);

} // namespace Files
