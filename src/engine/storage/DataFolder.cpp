#include "engine/storage/DataFolder.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/Database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <system_error>

namespace {

// Every file of the folder is opened as itself: never through a link, and never waiting on a pipe.
constexpr int kOpenHere = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

std::deque<DataFolder::Entry>& Rows() {
    static std::deque<DataFolder::Entry> rows;
    return rows;
}

bool Exists(const std::string& path) {
    struct stat link{};
    return Files::Status(path, link) == 0;
}

// Only asked: opening the file to be written would make one shared by a hard link a file of its own, and a look at the
// folder changes nothing in it (another copy of the game may hold it).
bool CanWrite(const std::string& path) { return Files::Access(path, W_OK) == 0; }

std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

// The name a file of the table goes by, without what its writer or its store adds for a while: a temporary name
// (".123-4.tmp"), a store's log and index, a name it was set aside under.
std::string_view OwnName(std::string_view name) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        if (name.ends_with(".tmp")) {
            std::string_view rest = name.substr(0, name.size() - 4);
            rest = rest.substr(0, rest.find_last_not_of("0123456789") + 1);
            if (rest.ends_with('-')) rest.remove_suffix(1);
            rest = rest.substr(0, rest.find_last_not_of("0123456789") + 1);
            if (rest.ends_with('.')) {
                name = rest.substr(0, rest.size() - 1);
                stripped = true;
            }
        }
        for (const std::string_view suffix : {"-wal", "-shm", "-journal"}) {
            if (name.ends_with(suffix)) {
                name.remove_suffix(suffix.size());
                stripped = true;
            }
        }
        const std::string_view digitless = name.substr(0, name.find_last_not_of("0123456789") + 1);
        if (digitless.ends_with(".damaged")) {
            name = digitless.substr(0, digitless.size() - 8);
            stripped = true;
        }
    }
    return name;
}

bool PartMatches(std::string_view pattern, std::string_view part) {
    if (pattern == "*") return !part.empty();
    if (pattern.ends_with('*')) return part.starts_with(pattern.substr(0, pattern.size() - 1));
    if (pattern.starts_with('*')) return part.size() > pattern.size() - 1 && part.ends_with(pattern.substr(1));
    return pattern == part;
}

bool Matches(std::string_view pattern, std::string_view relative) {
    const std::vector<std::string_view> want = Parts(pattern);
    std::vector<std::string_view> have = Parts(relative);
    const bool anyDepth = !want.empty() && want.back() == "**";
    if (have.empty() || (anyDepth ? have.size() < want.size() : want.size() != have.size())) return false;
    have.back() = OwnName(have.back());
    for (size_t part = 0; part + anyDepth < want.size(); ++part)
        if (!PartMatches(want[part], have[part])) return false;
    return true;
}

std::string FreeAsideName(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; Exists(aside) || Exists(aside + "-wal"); ++number)
        aside = path + ".damaged" + std::to_string(number);
    return aside;
}

void Tell(const std::string& path, const std::string& aside, std::string_view reason) {
    Log::Warning("{0} could not be used ({1}); it is kept as {2}", path, reason, aside);
}

// Sets aside one name, which may be a companion alone.
std::string MoveAside(const std::string& path) {
    const std::string aside = FreeAsideName(path);
    Files::Move(path, aside);
    return aside;
}

// What a folder elsewhere holds of the files of the data folder's table, were it the folder at `folder` (relative to
// the data folder), by their names below it with their rows: no link below it followed, and no index of a store's log,
// which the store makes again. A store's file comes before its log, which holds frames of that file.
std::vector<std::pair<std::string, const DataFolder::Entry*>> OwnFilesIn(const std::string& elsewhere,
                                                                         const std::string& folder) {
    std::vector<std::pair<std::string, const DataFolder::Entry*>> files;
    std::error_code failed;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto entry = std::filesystem::recursive_directory_iterator(elsewhere, options, failed);
         !failed && entry != std::filesystem::recursive_directory_iterator(); entry.increment(failed)) {
        if (!entry->is_regular_file(failed) || entry->is_symlink(failed)) continue;
        const std::string below = entry->path().lexically_relative(elsewhere).string();
        const DataFolder::Entry* row = DataFolder::Find(folder + "/" + below);
        if (row && !below.ends_with("-shm") && !below.ends_with(".tmp")) files.emplace_back(below, row);
    }
    std::ranges::sort(files, {}, &std::pair<std::string, const DataFolder::Entry*>::first);
    return files;
}

// A folder on the way that is a link is set aside as the link it is: whatever it points to stays as it was. What it
// holds of the game's own files is copied into a folder of the game's own in its place, as a file shared by a hard
// link is made one of its own, so the player keeps what stood behind it: the install's secret and accounts, the
// unfinished level, the logs. A file that cannot be copied is missing, and its owner does as its row says.
std::string MoveFolderAside(const std::string& folder) {
    std::string elsewhere;
    std::error_code failed;
    if (const std::filesystem::path target = std::filesystem::read_symlink(folder, failed); !failed)
        elsewhere = (std::filesystem::path(Files::FolderOf(folder)) / target).lexically_normal().string();
    const std::string root = Files::Confinement();
    const std::string relative = !root.empty() && folder.starts_with(root + "/") ? folder.substr(root.size() + 1) : "";
    std::vector<std::pair<std::string, const DataFolder::Entry*>> files;
    if (!elsewhere.empty() && !relative.empty() && std::filesystem::is_directory(elsewhere, failed))
        files = OwnFilesIn(elsewhere, relative);
    const std::string aside = MoveAside(folder);
    Tell(folder, aside, "it is a link, where a folder of the game's goes");
    size_t copied = 0;
    try {
        // Each past its row's size, or no plain file by the time it is opened, stays behind.
        for (const auto& [below, row] : files)
            copied += Files::CopyInto(elsewhere + "/" + below, folder + "/" + below, row->maxBytes);
    } catch (const std::exception& error) {
        Log::Warning("{0}: {1} of the {2} files behind the link could not be copied ({3})", folder,
                     files.size() - copied, files.size(), error.what());
    }
    if (copied > 0)
        Log::Warning("{0}: the {1} files behind the link are copied into a folder of the game's own", folder, copied);
    return aside;
}

template <class Container>
std::optional<Container> ReadAtMost(const std::string& path, int64_t maxBytes, bool& tooBig) {
    const int descriptor = Files::Open(path, kOpenHere | O_RDONLY);
    if (descriptor < 0) return std::nullopt;
    struct stat status{};
    std::optional<Container> contents;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        // The size is only a hint, and the file may grow while it is read: the limit stops the reading itself.
        const int64_t limit = maxBytes > 0 ? maxBytes : INT64_MAX - 1;
        contents.emplace(size_t(std::min<int64_t>(status.st_size, limit) + 1), 0);
        size_t filled = 0;
        while (true) {
            if (filled == contents->size()) {
                if (int64_t(filled) > limit) break;
                contents->resize(size_t(std::min<int64_t>(2 * filled + 512, limit + 1)));
            }
            const ssize_t count = read(descriptor, contents->data() + filled, contents->size() - filled);
            if (count == 0) break;
            if (count < 0 && errno != EINTR) {
                contents.reset();
                break;
            }
            if (count > 0) filled += count;
        }
        if (contents) {
            tooBig = int64_t(filled) > limit;
            contents->resize(filled);
        }
    }
    close(descriptor);
    return contents;
}

template <class Container>
std::optional<Container> ReadFollowing(const DataFolder::Entry& entry, const std::string& path, std::string* aside) {
    using DataFolder::Obstacle;
    // A folder on its way that is a link is made one of the game's own first, with what it held.
    const bool behindALink = DataFolder::Inspect(entry, path) == Obstacle::LinkedFolder;
    const std::string folderAside = DataFolder::ClearFolders(path);
    Obstacle obstacle = DataFolder::Inspect(entry, path);
    if (obstacle == Obstacle::Missing && behindALink) {
        if (aside) *aside = folderAside;
        return std::nullopt;
    }
    if (obstacle == Obstacle::Missing) return std::nullopt;
    std::optional<Container> contents;
    if (obstacle == Obstacle::None) {
        bool tooBig = false;
        contents = ReadAtMost<Container>(path, entry.maxBytes, tooBig);
        if (tooBig || !contents) obstacle = tooBig ? Obstacle::TooBig : Obstacle::Unreadable;
    }
    if (obstacle == Obstacle::None) return contents;
    const std::string kept = DataFolder::SetAside(entry, path, DataFolder::Describe(obstacle));
    if (aside) *aside = kept;
    return std::nullopt;
}

} // namespace

namespace DataFolder {

const Entry& Declare(Entry entry) { return Rows().emplace_back(entry); }

std::vector<const Entry*> Table() {
    std::vector<const Entry*> table;
    for (const Entry& entry : Rows()) table.push_back(&entry);
    std::ranges::stable_sort(table, {}, &Entry::path);
    return table;
}

const Entry* Find(std::string_view relative) {
    // An exact name wins over a family of names.
    const Entry* found = nullptr;
    for (const Entry* entry : Table()) {
        if (!Matches(entry->path, relative)) continue;
        if (!found || std::ranges::count(entry->path, '*') < std::ranges::count(found->path, '*')) found = entry;
    }
    return found;
}

Obstacle Inspect(const Entry& entry, const std::string& path) {
    if (!Files::LinkOnTheWay(path).empty()) {
        // Only looked at: whatever the link leads to is no file of the folder's.
        struct stat through{};
        return lstat(path.c_str(), &through) == 0 ? Obstacle::LinkedFolder : Obstacle::Missing;
    }
    struct stat link{};
    if (Files::Status(path, link) != 0) return errno == EACCES ? Obstacle::Unreadable : Obstacle::Missing;
    if (S_ISDIR(link.st_mode)) return Obstacle::Folder;
    if (S_ISLNK(link.st_mode)) {
        struct stat target{};
        if (stat(path.c_str(), &target) != 0) return Obstacle::LinkToNothing;
        return S_ISDIR(target.st_mode) ? Obstacle::LinkToFolder : Obstacle::LinkToFile;
    }
    if (!S_ISREG(link.st_mode)) return Obstacle::NotAFile;
    if (entry.maxBytes > 0 && link.st_size > entry.maxBytes) return Obstacle::TooBig;
    const int descriptor = Files::Open(path, kOpenHere | O_RDONLY);
    if (descriptor < 0) return Obstacle::Unreadable;
    close(descriptor);
    return Obstacle::None;
}

Obstacle InspectCompanion(const Entry& entry, const std::string& path) {
    const Obstacle found = Inspect({.maxBytes = entry.maxBytes}, path);
    if (found != Obstacle::None) return found;
    // A store that may only be read is read with what it has; one that may be written needs its log and index too,
    // or every opening fails.
    std::string store = path;
    for (const std::string_view suffix : Database::kCompanions)
        if (store.ends_with(suffix)) store.resize(store.size() - suffix.size());
    return !CanWrite(path) && (!Exists(store) || CanWrite(store)) ? Obstacle::Unwritable : Obstacle::None;
}

std::string Describe(Obstacle obstacle) {
    switch (obstacle) {
    case Obstacle::None: return "it is sound";
    case Obstacle::Missing: return "it is missing";
    case Obstacle::Folder: return "it is a folder";
    case Obstacle::LinkToNothing: return "it is a link to nothing";
    case Obstacle::LinkToFolder: return "it is a link to a folder";
    case Obstacle::LinkToFile: return "it is a link to another file";
    case Obstacle::NotAFile: return "it is no plain file";
    case Obstacle::Unreadable: return "it cannot be read";
    case Obstacle::TooBig: return "it is too big";
    case Obstacle::Unwritable: return "it cannot be written";
    case Obstacle::LinkedFolder: return "a folder on its way is a link";
    }
    return "it is unknown";
}

std::string SetAside(const Entry& entry, const std::string& path, std::string_view reason) {
    if (const std::string aside = ClearFolders(path); !aside.empty() && !Exists(path)) return aside;
    const std::string aside = FreeAsideName(path);
    Files::Move(path, aside);
    if (entry.kind == Kind::Store) {
        for (const std::string_view suffix : Database::kCompanions)
            if (Exists(path + std::string(suffix)))
                Files::Move(path + std::string(suffix), aside + std::string(suffix));
    }
    Tell(path, aside, reason);
    return aside;
}

std::string ClearFolders(const std::string& path) {
    std::string first;
    for (std::string folder; !(folder = Files::LinkOnTheWay(path)).empty();) {
        const std::string aside = MoveFolderAside(folder);
        if (first.empty()) first = aside;
    }
    return first;
}

Cleared ClearPlace(const Entry& entry, const std::string& path) {
    // A folder on its way that is a link is made one of the game's own first, with what it held; a file that stood
    // behind it and could not be copied counts as lost, as one set aside does.
    const bool behindALink = Inspect(entry, path) == Obstacle::LinkedFolder;
    const std::string folderAside = ClearFolders(path);
    Cleared cleared{.obstacle = Inspect(entry, path)};
    if (cleared.obstacle != Obstacle::None && cleared.obstacle != Obstacle::Missing)
        cleared.aside = SetAside(entry, path, Describe(cleared.obstacle));
    else if (cleared.obstacle == Obstacle::Missing && behindALink)
        cleared = {.obstacle = Obstacle::LinkedFolder, .aside = folderAside};
    if (entry.kind != Kind::Store) return cleared;
    // A store's log and index are its own: what stands in their place is set aside alone, and the store opens from
    // what its file holds. A log that may be read but not written holds frames that its file lacks (a killed game's
    // last ones): a copy of it, which may be written, takes its place, so they are kept; so does a journal, whose
    // pages put back what a change cut short had begun to write. The index is made again.
    for (const std::string_view suffix : Database::kCompanions) {
        const std::string companion = path + std::string(suffix);
        const Obstacle found = InspectCompanion(entry, companion);
        if (found == Obstacle::None || found == Obstacle::Missing) continue;
        const std::string aside = MoveAside(companion);
        Tell(companion, aside, Describe(found));
        if (found != Obstacle::Unwritable || suffix == "-shm") continue;
        bool tooBig = false;
        if (const std::optional<std::string> frames = ReadAtMost<std::string>(aside, entry.maxBytes, tooBig)) {
            Files::Write(companion, *frames);
            Log::Warning("{0} is in its place again as a copy that may be written, with the frames it held", companion);
        }
    }
    return cleared;
}

std::optional<std::string> Read(const Entry& entry, const std::string& path, std::string* aside) {
    return ReadFollowing<std::string>(entry, path, aside);
}

std::optional<std::vector<uint8_t>> ReadBytes(const Entry& entry, const std::string& path, std::string* aside) {
    return ReadFollowing<std::vector<uint8_t>>(entry, path, aside);
}

void Write(const Entry& entry, const std::string& path, std::string_view contents, Files::Sync sync) {
    if (entry.maxBytes > 0 && int64_t(contents.size()) > entry.maxBytes)
        throw std::runtime_error(
            Format("cannot write {0}: {1} bytes are more than it may hold", path, contents.size()));
    ClearPlace(entry, path);
    Files::Write(path, contents, sync);
}

} // namespace DataFolder
