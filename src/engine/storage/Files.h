// Whole-file reading and writing. Any thread. What changes the disk throws std::runtime_error when it can't.
//
// Below the confined folder (the data folder, once chosen) every path is opened beneath that folder's own descriptor,
// and no link is followed in any part of it: a part that is a link fails the call (ELOOP), so nothing is ever read or
// written in a folder that a link points to. A file opened to be written that shares its contents with another name
// (a hard link, made by a backup say) is first made a file of its own: the other name keeps what it held, untouched.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace Files {

// Every path below `folder` is confined to it from now on; an empty one confines nothing.
void Confine(const std::string& folder);
bool IsConfined(const std::string& path);
// The confined folder, or empty.
std::string Confinement();

// open(2), confined below the confined folder, and never through a link at the path's last part anywhere. -1 with
// errno when it fails. A file opened to be written with other links to it is first made a file of its own.
int Open(const std::string& path, int flags, unsigned mode = 0600);
// lstat(2), confined likewise: a part of the path that is a link fails it with ELOOP. -1 with errno when it fails.
int Status(const std::string& path, struct stat& status);
// access(2), confined likewise, never following a link at the last part.
int Access(const std::string& path, int mode);
// unlink(2) and rename(2), confined likewise. -1 with errno when they fail.
int Unlink(const std::string& path);
int Rename(const std::string& from, const std::string& to);
// The first folder on the way to `path`, below the confined folder, that is a link; else empty.
std::string LinkOnTheWay(const std::string& path);

// Nothing when the file is missing or unreadable.
std::optional<std::string> Read(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);

// Durable waits for the disk, so that even a power cut leaves the old contents or the new.
enum class Sync { Durable, Fast };

// Who may read what is written: the player alone (0600 files, 0700 folders), as the data folder is kept; or everyone
// (0644 and 0755), as installed game data is. The system's mask of modes takes nothing from either.
enum class Reach { Owner, Everyone };

// Writes under a temporary name and renames, so nobody ever sees half a file, and a link in its place is replaced,
// never written through. Creates the folder.
void Write(const std::string& path, std::string_view contents, Sync sync = Sync::Durable, Reach reach = Reach::Owner);
void Write(const std::string& path, std::span<const uint8_t> contents, Sync sync = Sync::Durable,
           Reach reach = Reach::Owner);
// Copies the plain file `from` (opened as Open does) to `to`, written as Write does: false, with nothing written, for
// what is no plain file or is past `maxBytes` (0: any size). Throws when the copy cannot be written.
bool CopyInto(const std::string& from, const std::string& to, int64_t maxBytes = 0);
// Adds to the file itself: a link or a pipe in its place is refused.
void Append(const std::string& path, std::string_view contents);

bool Exists(const std::string& path); // as a file
bool FolderExists(const std::string& path);
int64_t Size(const std::string& path); // 0 when missing
// The names in a folder, sorted; none when it is missing.
std::vector<std::string> List(const std::string& folder);

// Each folder of the path that is missing is made; one that stands stays as it is.
void CreateFolder(const std::string& path, Reach reach = Reach::Owner);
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
