/*
 * Every operation here takes a path apart into an open folder and a last name, then works on that
 * name relative to the folder's descriptor. Below the folder given to Confine, no part of the path
 * may be a link; elsewhere the folders on the way are resolved as the system does. PlaceOf makes
 * this split for the other functions, with PartsBelow deciding which of the two rules applies.
 * Whole files are written under a temporary name beside the target and renamed over it, so a
 * failure leaves the old file standing. The lower calls return -1 and leave the cause in errno,
 * which the later ones turn into std::system_error.
 */
#include "engine/storage/Files.h"

#include "engine/core/Log.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

// Both tables are indexed by int(reach), so a new Reach value needs an entry at its own position
// in each of them.
constexpr mode_t kFileMode[] = {0600, 0644};
constexpr mode_t kFolderMode[] = {0700, 0755};

// Owns one descriptor and closes it at the end of its scope; -1 stands for none. It can be moved
// but not copied, so that no number is closed twice.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            descriptor = std::exchange(other.descriptor, -1);
        }
        return *this;
    }
    ~Descriptor() { Reset(); }

    int Get() const { return descriptor; }
    // The caller takes over the closing; the destructor then finds -1 and does nothing.
    int Release() { return std::exchange(descriptor, -1); }
    explicit operator bool() const { return descriptor >= 0; }

private:
    void Reset() {
        if (descriptor < 0) return;
        // Functions here return -1 while their descriptors are still open, and those close on the
        // way out. Were errno not put back, the caller would read the outcome of a close instead
        // of the reason for the failure.
        const int saved = errno;
        close(descriptor);
        errno = saved;
        descriptor = -1;
    }

    int descriptor;
};

// Guards the string below, which may be replaced while other threads resolve paths. Readers work
// on the copy that ConfinedFolder returns; an empty string means that nothing is confined.
std::mutex confinedMutex;
std::string confinedFolder;

std::string ConfinedFolder() {
    const std::scoped_lock lock(confinedMutex);
    return confinedFolder;
}

// "saves//" becomes "saves", while "/" stays as it is. Without this the part after the last slash,
// which PlaceOf takes as the name, would be empty.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return path;
}

// Empty parts and "." are dropped, but ".." is kept for the callers to refuse or follow:
// "a//./b/../c" gives a, b, .., c.
std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

// The parts of `path` below the confined folder, or nothing for a path elsewhere (the folder itself included).
std::optional<std::vector<std::string>> PartsBelow(const std::string& path, std::string& root) {
    // The root is handed back as the same copy the path was compared with, so a caller opens the
    // folder that was matched even if Confine is called meanwhile. The slash after the root is
    // tested too: with the root "/data", the path "/database/x" has "b" there and is elsewhere.
    root = ConfinedFolder();
    if (root.empty() || path.size() <= root.size() + 1 || !path.starts_with(root) || path[root.size()] != '/')
        return std::nullopt;
    return Split(std::string_view(path).substr(root.size() + 1));
}

// Set at the first ENOSYS, so that later calls go straight to the walk. Threads that find this out
// together store the same value.
std::atomic<bool> openat2Missing = false;

// A folder given as parts below `root`, opened beneath it with no link followed in any part.
Descriptor OpenFolderBeneath(const std::string& root, const std::vector<std::string>& parts, size_t count, int flags) {
    // The walk further down would follow ".." out of the root, so it is refused before anything is
    // opened, with EXDEV, the code that openat2 gives for leaving its starting folder. Just the
    // first `count` parts are looked at; PlaceOf checks the last name itself.
    for (size_t part = 0; part < count; ++part) {
        if (parts[part] == "..") {
            errno = EXDEV;
            return Descriptor();
        }
    }
    // A link in the root's own path is followed; the ban starts below it. O_PATH is enough for a
    // starting point and needs no right to read the folder.
    const Descriptor top(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!top) return Descriptor();
    std::string relative = ".";
    for (size_t part = 0; part < count; ++part) relative += "/" + parts[part];
    if (!openat2Missing.load()) {
        open_how how{.flags = uint64_t(flags | O_DIRECTORY | O_CLOEXEC),
                     .mode = 0,
                     .resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS};
        const int opened = int(syscall(SYS_openat2, top.Get(), relative.c_str(), &how, sizeof how));
        // Any other error, such as ELOOP for a link on the way, is the answer and is returned.
        // These three mean that the call itself could not be used, and lead to the walk; EPERM and
        // E2BIG are not remembered, so the next call tries openat2 again.
        if (opened >= 0 || (errno != ENOSYS && errno != EPERM && errno != E2BIG)) return Descriptor(opened);
        if (errno == ENOSYS) openat2Missing.store(true);
    }
    // Where the system has no openat2: one part at a time, none of them a link.
    Descriptor folder(fcntl(top.Get(), F_DUPFD_CLOEXEC, 0));
    // `folder` starts as a duplicate of `top` and is replaced by each part in turn. Folders in
    // between are opened with O_PATH, and just the last one with the caller's flags, as List needs
    // it readable.
    for (size_t part = 0; part < count && folder; ++part) {
        const bool last = part + 1 == count;
        Descriptor next(
            openat(folder.Get(), parts[part].c_str(), (last ? flags : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status{};
        // The type is read from the descriptor and not from the name, so what was checked is what
        // the next part is opened from.
        if (next && (fstat(next.Get(), &status) != 0 || !S_ISDIR(status.st_mode))) {
            errno = S_ISLNK(status.st_mode) ? ELOOP : ENOTDIR;
            return Descriptor();
        }
        folder = std::move(next);
    }
    // With no parts the loop never ran and `folder` is still an O_PATH duplicate, so the root is
    // opened again with the flags that were asked for.
    if (count == 0 && folder) return Descriptor(openat(top.Get(), ".", flags | O_DIRECTORY | O_CLOEXEC));
    return folder;
}

// The folder that holds the last part of a path, open, and that part's name.
struct Place {
    Descriptor folder;
    std::string name;
    bool confined = false;
};

// With the root "/data", "/data/saves/a.json" gives the open folder /data/saves and the name
// "a.json". Elsewhere "a.json" gives the folder "." and "/a.json" gives "/". When the folder
// cannot be opened, `folder` is empty and errno says why, so callers test it before using the
// name. Several steps on one Place stay in the same folder, even if its path comes to lead
// elsewhere between them.
Place PlaceOf(const std::string& given) {
    const std::string path = WithoutTrailingSlashes(given);
    Place place;
    std::string root;
    // The list can be empty, as for "/data/." under the root "/data"; there is then no last part
    // to take, and the path is handled as one from elsewhere.
    if (std::optional<std::vector<std::string>> parts = PartsBelow(path, root); parts && !parts->empty()) {
        place.confined = true;
        place.name = parts->back();
        if (place.name == "..") {
            errno = EXDEV;
            return place;
        }
        place.folder = OpenFolderBeneath(root, *parts, parts->size() - 1, O_PATH);
        return place;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    place.folder = Descriptor(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return place;
}

// The code is passed in because callers save it before they remove their temporary file, which may
// change errno.
std::system_error WriteError(const std::string& path, int code) {
    return {code, std::generic_category(), "cannot write " + path};
}

// The process number and the counter keep two processes, or two threads, that write the same file
// from sharing a temporary one. In process 4321 the first name for "a.json" is
// "a.json.4321-0.tmp". It stands in the target's own folder, where a rename can replace the target
// in one step.
std::string TemporaryName(std::string_view name) {
    static std::atomic<unsigned> serial = 0;
    return fmt::format("{}.{}-{}.tmp", name, getpid(), serial++);
}

// One write may take less than it was given: of 10 bytes with 4 written, the loop goes on with the
// remaining 6. An interrupted call is repeated. On false, errno is that of the failed write, and
// part of the contents may be in the file.
bool WriteAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) contents.remove_prefix(written);
    }
    return true;
}

// The file at the place shares its contents with another name: a copy of them takes the place, as a file of its own,
// and the other name keeps the file as it was. The copy has the rights that its opener makes the file with (the
// player's alone), not the other name's: a file of another user's linked here, open to all, is the game's now.
// False, with errno, when no copy could be made: nothing is written then.
bool MakeOwn(const Place& place, const std::string& path, const struct stat& shared, mode_t mode) {
    const Descriptor from(
        openat(place.folder.Get(), place.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!from) return false;
    const std::string temporary = TemporaryName(place.name);
    // Only the permission bits are kept, since fchmod is given the same value below.
    mode &= 07777;
    Descriptor to(
        openat(place.folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!to) return false;
    // The process's umask may have taken rights away when the file was made; this sets them
    // exactly.
    bool copied = fchmod(to.Get(), mode) == 0;
    char buffer[1 << 16];
    // A count of 0 is the end of the file and leaves `copied` true. An interrupted read is
    // repeated, and any other failure ends the loop with `copied` false.
    for (ssize_t count = 0; copied && (count = read(from.Get(), buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR) continue;
        copied = count > 0 && WriteAll(to.Get(), std::string_view(buffer, size_t(count)));
    }
    // The contents reach the disk before the rename. In the other order, a power cut could leave
    // the name on a copy that was never fully written.
    copied = copied && fdatasync(to.Get()) == 0 &&
             renameat(place.folder.Get(), temporary.c_str(), place.folder.Get(), place.name.c_str()) == 0;
    if (!copied) {
        // Removing the temporary file may change errno, which Open's caller still reads.
        const int code = errno;
        unlinkat(place.folder.Get(), temporary.c_str(), 0);
        errno = code;
        return false;
    }
    Log::Warning("{0} shared its contents with {1} other name(s) (a hard link); it is now a file of its own, and the "
                 "others keep what they held",
                 path, shared.st_nlink - 1);
    return true;
}

// Nothing is returned for a missing file, one that cannot be opened or read, and anything that is
// no regular file; callers cannot tell these apart. An empty file gives an empty container.
template <class Container>
std::optional<Container> ReadWholeFile(const std::string& path) {
    const Descriptor file(Files::IsConfined(path) ? Files::Open(path, O_RDONLY)
                                                  : open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status{};
    if (!file || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    // The size is only a hint: system files report none.
    Container contents(status.st_size + 1, 0);
    size_t filled = 0;
    while (true) {
        // The buffer is one byte larger than the reported size, so a file of 100 bytes fills 100
        // of 101 and the read that finds the end needs no growth. With a reported size of 0 it
        // starts at 1 byte and grows to 514, then 1540, as long as data comes.
        if (filled == contents.size()) contents.resize(2 * filled + 512);
        const ssize_t count = read(file.Get(), contents.data() + filled, contents.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) filled += count;
    }
    contents.resize(filled);
    return contents;
}

// Removes what stands at the name in `folder`, and all below it, never following a link.
void RemoveTree(int folder, const std::string& name, const std::string& path) {
    // Works depth first on descriptors: a folder is emptied by a call for each name in it, then
    // removed itself. `path` serves only the error messages. A throw midway leaves what was not
    // yet removed.
    struct stat status{};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        throw std::system_error(errno, std::generic_category(), "cannot remove " + path);
    }
    if (S_ISDIR(status.st_mode)) {
        const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) throw std::system_error(errno, std::generic_category(), "cannot remove " + path);
        DIR* listing = fdopendir(inner);
        if (!listing) {
            close(inner);
            throw std::system_error(errno, std::generic_category(), "cannot remove " + path);
        }
        // The names are gathered before anything is removed, because removing entries during a
        // listing leaves it open which ones readdir still returns.
        std::vector<std::string> names;
        while (const dirent* entry = readdir(listing))
            if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        // `listing` owns the descriptor `inner` by now, so closedir is the one call that releases
        // it, also when a removal below throws.
        try {
            for (const std::string& each : names) RemoveTree(dirfd(listing), each, path + "/" + each);
        } catch (...) {
            closedir(listing);
            throw;
        }
        closedir(listing);
    }
    // AT_REMOVEDIR works on an empty folder only, hence after the loop. A name that has vanished
    // meanwhile counts as removed.
    if (unlinkat(folder, name.c_str(), S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
        throw std::system_error(errno, std::generic_category(), "cannot remove " + path);
}

} // namespace

namespace Files {

std::string Confinement() { return ConfinedFolder(); }

// Holds for the whole process from the next path resolved; an empty string lifts it. The slashes
// at the end must go, since PartsBelow expects one right after the root: with "/data/" kept,
// "/data/abc" would not match.
void Confine(const std::string& folder) {
    const std::scoped_lock lock(confinedMutex);
    confinedFolder = folder.empty() ? std::string() : WithoutTrailingSlashes(folder);
}

// Compares text alone and touches no disk. The confined folder itself is not below itself, so it
// gives false.
bool IsConfined(const std::string& path) {
    std::string root;
    return PartsBelow(WithoutTrailingSlashes(path), root).has_value();
}

// Returns a descriptor that the caller must close, or -1 with errno. The last part is never
// followed when it is a link, inside the confined folder or out. A file opened for writing that
// has other names is first replaced by a copy of its own.
int Open(const std::string& path, int flags, unsigned mode) {
    const Place place = PlaceOf(path);
    if (!place.folder) return -1;
    // O_TRUNC is held back because it would empty the contents for the other names before their
    // count could be read. The file is cut further down, once it is known to be its own.
    const int opening = (flags & ~O_TRUNC) | O_NOFOLLOW | O_CLOEXEC;
    Descriptor file(openat(place.folder.Get(), place.name.c_str(), opening, mode_t(mode)));
    // Reading changes nothing under another name, so no count is needed.
    if (!file || (flags & O_ACCMODE) == O_RDONLY) return file.Release();
    struct stat status{};
    if (fstat(file.Get(), &status) != 0) return -1;
    if (S_ISREG(status.st_mode) && status.st_nlink > 1) {
        // This descriptor still leads to the shared contents, even after the copy has taken the
        // name. It is closed, and the name opened again to reach the copy.
        file = Descriptor();
        if (!MakeOwn(place, path, status, mode_t(mode))) return -1;
        file = Descriptor(openat(place.folder.Get(), place.name.c_str(), opening, mode_t(mode)));
        if (!file) return -1;
    }
    if ((flags & O_TRUNC) && S_ISREG(status.st_mode) && ftruncate(file.Get(), 0) != 0) return -1;
    return file.Release();
}

// A link is described as itself in both cases, so callers can recognise one with S_ISLNK.
int Status(const std::string& path, struct stat& status) {
    if (!IsConfined(path)) return lstat(path.c_str(), &status);
    const Place place = PlaceOf(path);
    if (!place.folder) return -1;
    return fstatat(place.folder.Get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW);
}

// Below the confined folder the question is about a link itself; elsewhere access follows it to
// what it points to.
int Access(const std::string& path, int mode) {
    if (!IsConfined(path)) return access(path.c_str(), mode);
    const Place place = PlaceOf(path);
    if (!place.folder) return -1;
    return faccessat(place.folder.Get(), place.name.c_str(), mode, AT_SYMLINK_NOFOLLOW);
}

int Unlink(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place.folder) return -1;
    return unlinkat(place.folder.Get(), place.name.c_str(), 0);
}

// What stands at `to` is replaced, and a link at either end is treated as itself. Both folders
// stay open until the rename is done.
int Rename(const std::string& from, const std::string& to) {
    const Place source = PlaceOf(from);
    const Place target = PlaceOf(to);
    if (!source.folder || !target.folder) return -1;
    return renameat(source.folder.Get(), source.name.c_str(), target.folder.Get(), target.name.c_str());
}

// Gives the first link among the folders leading to `path`; the last part is not looked at. With
// "b" a link, "/data/a/b/c.json" gives "/data/a/b". Empty means that no link was found before the
// walk ended, which also happens at a missing part, at something that is no folder, and for a path
// outside the confined folder.
std::string LinkOnTheWay(const std::string& path) {
    std::string root;
    const std::optional<std::vector<std::string>> parts = PartsBelow(WithoutTrailingSlashes(path), root);
    if (!parts || parts->empty()) return {};
    Descriptor folder(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string reached = root;
    for (size_t part = 0; folder && part + 1 < parts->size(); ++part) {
        reached += "/" + (*parts)[part];
        struct stat status{};
        if (fstatat(folder.Get(), (*parts)[part].c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return {};
        if (S_ISLNK(status.st_mode)) return reached;
        if (!S_ISDIR(status.st_mode)) return {};
        folder =
            Descriptor(openat(folder.Get(), (*parts)[part].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return {};
}

std::optional<std::string> Read(const std::string& path) { return ReadWholeFile<std::string>(path); }

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
    return ReadWholeFile<std::vector<uint8_t>>(path);
}

void Write(const std::string& path, std::string_view contents, Sync sync, Reach reach) {
    // For a bare name FolderOf gives an empty string, and CreateFolder then does nothing.
    CreateFolder(FolderOf(path), reach);
    const Place place = PlaceOf(path);
    if (!place.folder) throw WriteError(path, errno);
    const std::string temporary = TemporaryName(place.name);
    const mode_t mode = kFileMode[int(reach)];
    // Made new, never opened through what stands there (a link, one left by an earlier process of the same number):
    // the rename then puts the file itself in the place of whatever stood at `path`, a link included.
    unlinkat(place.folder.Get(), temporary.c_str(), 0);
    const Descriptor file(
        openat(place.folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    // The order matters: rights and contents are complete, and on the disk unless Sync::Fast was
    // asked for, before the rename makes them visible under the real name. The first step that
    // fails skips the rest, so the file at `path` is still the old one.
    if (file && fchmod(file.Get(), mode) == 0 && WriteAll(file.Get(), contents) &&
        (sync == Sync::Fast || fdatasync(file.Get()) == 0) &&
        renameat(place.folder.Get(), temporary.c_str(), place.folder.Get(), place.name.c_str()) == 0)
        return;
    const int code = errno;
    unlinkat(place.folder.Get(), temporary.c_str(), 0);
    throw WriteError(path, code);
}

// False means that the source was refused: missing, not a regular file or too big. A target that
// cannot be written throws instead. A `maxBytes` of 0 or less sets no limit.
bool CopyInto(const std::string& from, const std::string& to, int64_t maxBytes) {
    // With O_NONBLOCK a pipe in the file's place cannot hold up the opening; the type check then
    // refuses it.
    const Descriptor source(Open(from, O_RDONLY | O_NONBLOCK));
    struct stat status{};
    if (!source || fstat(source.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        (maxBytes > 0 && status.st_size > maxBytes))
        return false;
    CreateFolder(FolderOf(to));
    const Place place = PlaceOf(to);
    if (!place.folder) throw WriteError(to, errno);
    const std::string temporary = TemporaryName(place.name);
    unlinkat(place.folder.Get(), temporary.c_str(), 0);
    const Descriptor file(openat(place.folder.Get(), temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode[int(Reach::Owner)]));
    bool copied = bool(file);
    std::vector<char> buffer(64 << 10);
    for (int64_t total = 0; copied;) {
        const ssize_t count = read(source.Get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            copied = count == 0;
            break;
        }
        // Counted before writing: with a limit of 100000 and a file that has grown, two full reads
        // of 65536 bytes make 131072, and the copy is dropped with `to` untouched.
        total += count;
        // It grew while it was read: past its size, it is left behind as it would be refused.
        if (maxBytes > 0 && total > maxBytes) {
            unlinkat(place.folder.Get(), temporary.c_str(), 0);
            return false;
        }
        copied = WriteAll(file.Get(), std::string_view(buffer.data(), size_t(count)));
    }
    if (copied && fdatasync(file.Get()) == 0 &&
        renameat(place.folder.Get(), temporary.c_str(), place.folder.Get(), place.name.c_str()) == 0)
        return true;
    const int code = errno;
    unlinkat(place.folder.Get(), temporary.c_str(), 0);
    throw WriteError(to, code);
}

void Write(const std::string& path, std::span<const uint8_t> contents, Sync sync, Reach reach) {
    Write(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()), sync, reach);
}

// The folder must exist already, unlike for Write. O_APPEND puts each write at the end as it is at
// that moment, also when others append to the same file.
void Append(const std::string& path, std::string_view contents) {
    // The file itself, never what a link in its place points to, nor a pipe that nobody reads.
    const Descriptor file(Open(path, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK));
    struct stat status{};
    if (!file) throw WriteError(path, errno);
    // A pipe with a reader does open, so the type is checked before a byte is written.
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) throw WriteError(path, EINVAL);
    if (!WriteAll(file.Get(), contents)) throw WriteError(path, errno);
}

// True for regular files only. Below the confined folder a link counts as no file, whatever it
// points to; elsewhere it is followed.
bool Exists(const std::string& path) {
    struct stat status{};
    if (IsConfined(path)) return Status(path, status) == 0 && S_ISREG(status.st_mode);
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat status{};
    if (IsConfined(path)) return Status(path, status) == 0 && S_ISDIR(status.st_mode);
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A missing file and an empty one both give 0.
int64_t Size(const std::string& path) {
    struct stat status{};
    if (IsConfined(path)) return Status(path, status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
}

// Names only, without the folder, and sorted because the system returns them in no set order. A
// folder that cannot be opened gives an empty list, as an empty one does.
std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> names;
    std::string root;
    int descriptor = -1;
    if (const std::optional<std::vector<std::string>> parts = PartsBelow(WithoutTrailingSlashes(folder), root))
        descriptor = OpenFolderBeneath(root, *parts, parts->size(), O_RDONLY).Release();
    else
        descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return names;
    // From here the listing owns the descriptor and closedir closes it; only when fdopendir fails
    // is it closed by hand.
    DIR* listing = fdopendir(descriptor);
    if (!listing) {
        close(descriptor);
        return names;
    }
    while (const dirent* entry = readdir(listing))
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
            names.emplace_back(entry->d_name);
    closedir(listing);
    std::ranges::sort(names);
    return names;
}

void CreateFolder(const std::string& given, Reach reach) {
    if (given.empty()) return;
    const std::string path = WithoutTrailingSlashes(given);
    std::string root;
    const std::optional<std::vector<std::string>> below = PartsBelow(path, root);
    const bool confined = below.has_value();
    // Outside the confined folder the path's own links are followed, as the system does.
    const std::string start = confined ? root : path.starts_with('/') ? "/" : ".";
    // Each part is made and opened from the folder before it, beginning at the root, at "/" or at
    // the current folder.
    const std::vector<std::string> parts = confined ? *below : Split(path);
    Descriptor folder(open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder) throw std::system_error(errno, std::generic_category(), "cannot make the folder " + path);
    const mode_t mode = kFolderMode[int(reach)];
    for (const std::string& part : parts) {
        if (part == "..") {
            if (confined) throw std::system_error(EXDEV, std::generic_category(), "cannot make the folder " + path);
            folder = Descriptor(openat(folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            continue;
        }
        // Making comes first and EEXIST is accepted, so another process making the same folder at
        // that moment does no harm.
        const bool made = mkdirat(folder.Get(), part.c_str(), mode) == 0;
        if (!made && errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), "cannot make the folder " + path);
        // A folder just made is opened for reading because fchmod does not work on an O_PATH
        // descriptor. One that stood there needs no more than O_PATH, so it may be unreadable.
        Descriptor next(openat(folder.Get(), part.c_str(),
                               (made ? O_RDONLY : O_PATH) | O_DIRECTORY | (confined ? O_NOFOLLOW : 0) | O_CLOEXEC));
        struct stat status{};
        if (next && (fstat(next.Get(), &status) != 0 || !S_ISDIR(status.st_mode))) {
            errno = S_ISLNK(status.st_mode) ? ELOOP : ENOTDIR;
            next = Descriptor();
        }
        // Rights are set only on folders made here, past the umask; those that existed keep
        // theirs.
        if (!next || (made && fchmod(next.Get(), mode) != 0))
            throw std::system_error(errno, std::generic_category(), "cannot make the folder " + path);
        folder = std::move(next);
    }
}

void Move(const std::string& from, const std::string& to) {
    if (Rename(from, to) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot move " + from + " to " + to);
}

// With ".damaged" and ".damaged2" taken, the name becomes ".damaged3". Status does not follow
// links, so a link to nothing also counts as taken and is not overwritten.
std::string SetAside(const std::string& path) {
    std::string aside = path + ".damaged";
    struct stat status{};
    for (int number = 2; Status(aside, status) == 0; ++number) aside = path + ".damaged" + std::to_string(number);
    Move(path, aside);
    return aside;
}

// Removes a file, a link itself or an empty folder; what is already gone, or has no folder to
// stand in, is no error.
void Remove(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place.folder) {
        if (errno == ENOENT) return;
        throw std::system_error(errno, std::generic_category(), "cannot remove " + path);
    }
    if (unlinkat(place.folder.Get(), place.name.c_str(), 0) == 0 || errno == ENOENT) return;
    // EISDIR and EPERM are what unlink may answer for a folder, so it is tried once more as one. A
    // folder with something in it fails here, and that error is the one thrown.
    if ((errno == EISDIR || errno == EPERM) && unlinkat(place.folder.Get(), place.name.c_str(), AT_REMOVEDIR) == 0)
        return;
    throw std::system_error(errno, std::generic_category(), "cannot remove " + path);
}

// A file or a link at `path` is removed too, the link without touching what it points to.
void RemoveFolder(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place.folder) {
        if (errno == ENOENT) return;
        throw std::system_error(errno, std::generic_category(), "cannot remove " + path);
    }
    RemoveTree(place.folder.Get(), place.name, path);
}

std::string CreateTemporaryFolder(const std::string& parent) {
    // Named after the program that made it, so that one left behind says whose it is.
    const std::filesystem::path in =
        parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
    // mkdtemp writes the name it chose over the six X's in this very string, and makes the folder
    // for its owner alone. The parent must exist.
    std::string path = in / fmt::format("{}-XXXXXX", program_invocation_short_name);
    if (!mkdtemp(path.data())) throw WriteError(path, errno);
    return path;
}

// "a/b.json" gives "a", while "b.json" and "/b.json" both give an empty string.
std::string FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(path.substr(0, slash == std::string_view::npos ? 0 : slash));
}

// For a name that is to be joined to a folder and must stay one part of the path. A null character
// is refused as well, since the system's calls would end the name there.
bool IsSingleSegment(std::string_view name) {
    const auto forbidden = [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, forbidden);
}

} // namespace Files
