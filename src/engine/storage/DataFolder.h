// The files of the data folder: one table of them, each row declared once by whoever owns the file, and one way to
// open them that follows it. Whatever stands where a file goes and can never be it (a folder, a link to nothing or to
// a folder, something that is no plain file, a file the game may not read, or one past the size the row allows) is set
// aside under the first free name of `path`.damaged, .damaged2 and so on, the reason logged, and the file is then taken
// as missing: the owner rebuilds it, restores it from its copy, or begins it anew, as its row says. What it contains
// is judged by its reader, which calls SetAside when the contents are damaged.
//
//     const DataFolder::Entry& kSettingsFile = DataFolder::Declare({.path = "settings.json", ...});
//     std::optional<std::string> text = DataFolder::Read(kSettingsFile, folder + "/settings.json");
//
// Any thread; the table is complete once the program has started.
#pragma once

#include "engine/storage/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DataFolder {

enum class Kind {
    File,    // read whole and written whole, under a temporary name that is renamed
    Store,   // a database file, with its log (-wal) and its index (-shm) beside it
    Journal, // lines appended, rolled over to `path`.1 at its size
    Bundle,  // a downloaded archive, checked against its digest before use
};

// What stands at a path before anything is read from it.
enum class Obstacle {
    None,
    Missing,
    Folder,
    LinkToNothing,
    LinkToFolder,
    LinkToFile, // wherever it points, a file opened through it would be another than the folder's own
    NotAFile,
    Unreadable,
    TooBig,
    Unwritable, // only a store's log or index, which it must write to be opened at all
    // Something stands at the path, and a folder on its way is a link: nothing is opened through it.
    LinkedFolder,
};

// A row of the table. `path` is relative to the data folder, its parts split by "/"; a part "*" stands for any one
// name (an account, a bundle, a version), and a part may begin or end in "*" for a family of names ("*.dat",
// "analytics.jsonl*"), and a last part "**" for anything below a folder.
// The words say what a player gets in each case, as the docs show them.
struct Entry {
    std::string_view path;
    Kind kind = Kind::File;
    std::string_view holds;
    std::string_view writer;
    int64_t maxBytes = 0;
    // Missing.
    std::string_view missing;
    // Damaged, a folder, a link to nothing, unreadable or too big: it is set aside, and then this.
    std::string_view damaged;
    // It may be read but not written.
    std::string_view unwritable;
    // A store's log or index damaged, a folder, a link to nothing, unreadable or too big: set aside alone, and then
    // this.
    std::string_view companions;
};

// Adds a row to the table and returns it, for the owner to open its file with. Called from a static initialiser.
const Entry& Declare(Entry entry);
// Every row, ordered by path.
std::vector<const Entry*> Table();
// The row whose path matches `relative` (a path inside the data folder), its companions (-wal, -shm), its temporary
// files while written, and what was set aside from it included; nothing for a file outside the table.
const Entry* Find(std::string_view relative);

// What stands at `path`, judged by its row's size limit. A link is never followed: whatever it points to, it is no file
// of the folder's.
Obstacle Inspect(const Entry& entry, const std::string& path);
// The same for a store's log or index at `path`, which is also of no use when it may not be written.
Obstacle InspectCompanion(const Entry& entry, const std::string& path);
// The words for the log and for a message: "it is a folder", "it is a link to nothing"...
std::string Describe(Obstacle obstacle);

// Sets aside whatever stands at `path` (with a store's companions) and logs why; returns the name it is kept as. Where
// a folder on the way to `path` is a link, that link is set aside instead, never what it points to.
std::string SetAside(const Entry& entry, const std::string& path, std::string_view reason);
// Clears the place of `path` (and of a store's companions) of what can never be the file, setting it aside. A missing
// file, or a sound one, stays. Says what stood at `path` itself, and where it went.
struct Cleared {
    Obstacle obstacle = Obstacle::None;
    std::string aside;
};
// A folder on its way that is a link is set aside too (LinkedFolder), and made anew by the next write.
Cleared ClearPlace(const Entry& entry, const std::string& path);
// Sets aside each folder on the way to `path` that is a link, and logs why; returns the name the first one is kept as,
// or empty.
std::string ClearFolders(const std::string& path);

// The file's contents; nothing when it is missing, or when what stood there was set aside (under `*aside`).
std::optional<std::string> Read(const Entry& entry, const std::string& path, std::string* aside = nullptr);
std::optional<std::vector<uint8_t>> ReadBytes(const Entry& entry, const std::string& path,
                                              std::string* aside = nullptr);
// Writes the whole file, clearing its place first. Throws std::runtime_error, as Files::Write does, and refuses
// contents past the row's size.
void Write(const Entry& entry, const std::string& path, std::string_view contents,
           Files::Sync sync = Files::Sync::Durable);

} // namespace DataFolder
