#include "engine/storage/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

class OpenFile {
public:
    // What the game writes is the player's own.
    OpenFile(const std::string& path, int flags) : descriptor(open(path.c_str(), flags | O_CLOEXEC, 0600)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0) close(descriptor);
    }

    bool WriteAll(std::string_view contents) const {
        while (descriptor >= 0 && !contents.empty()) {
            const ssize_t written = write(descriptor, contents.data(), contents.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) contents.remove_prefix(written);
        }
        return descriptor >= 0;
    }

    const int descriptor;
};

std::system_error WriteError(const std::string& path, int code) {
    return {code, std::generic_category(), "cannot write " + path};
}

template <class Container>
std::optional<Container> ReadWholeFile(const std::string& path) {
    const OpenFile file(path, O_RDONLY);
    struct stat status{};
    if (fstat(file.descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    // The size is only a hint: system files report none.
    Container contents(status.st_size + 1, 0);
    size_t filled = 0;
    while (true) {
        if (filled == contents.size()) contents.resize(2 * filled + 512);
        const ssize_t count = read(file.descriptor, contents.data() + filled, contents.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) filled += count;
    }
    contents.resize(filled);
    return contents;
}

} // namespace

namespace Files {

std::optional<std::string> Read(const std::string& path) { return ReadWholeFile<std::string>(path); }

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
    return ReadWholeFile<std::vector<uint8_t>>(path);
}

void Write(const std::string& path, std::string_view contents, Sync sync) {
    static std::atomic<unsigned> serial = 0;
    CreateFolder(FolderOf(path));
    const std::string temporary = fmt::format("{}.{}-{}.tmp", path, getpid(), serial++);
    // Made new, never opened through what stands there (a link, one left by an earlier process of the same number):
    // the rename then puts the file itself in the place of whatever stood at `path`, a link included.
    unlink(temporary.c_str());
    const OpenFile file(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (file.WriteAll(contents) && (sync == Sync::Fast || fdatasync(file.descriptor) == 0) &&
        rename(temporary.c_str(), path.c_str()) == 0)
        return;
    const int code = errno;
    unlink(temporary.c_str());
    throw WriteError(path, code);
}

void Write(const std::string& path, std::span<const uint8_t> contents, Sync sync) {
    Write(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()), sync);
}

void Append(const std::string& path, std::string_view contents) {
    // The file itself, never what a link in its place points to, nor a pipe that nobody reads.
    const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK);
    struct stat status{};
    if (file.descriptor >= 0 && (fstat(file.descriptor, &status) != 0 || !S_ISREG(status.st_mode)))
        throw WriteError(path, EINVAL);
    if (!file.WriteAll(contents)) throw WriteError(path, errno);
}

bool Exists(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int64_t Size(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

void CreateFolder(const std::string& path) {
    if (!path.empty() && !FolderExists(path)) std::filesystem::create_directories(path);
}

void Move(const std::string& from, const std::string& to) { std::filesystem::rename(from, to); }

std::string SetAside(const std::string& path) {
    std::string aside = path + ".damaged";
    std::error_code missing;
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, missing)); ++number)
        aside = path + ".damaged" + std::to_string(number);
    Move(path, aside);
    return aside;
}

void Remove(const std::string& path) { std::filesystem::remove(path); }

void RemoveFolder(const std::string& path) { std::filesystem::remove_all(path); }

std::string CreateTemporaryFolder(const std::string& parent) {
    // Named after the program that made it, so that one left behind says whose it is.
    const std::filesystem::path in =
        parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
    std::string path = in / fmt::format("{}-XXXXXX", program_invocation_short_name);
    if (!mkdtemp(path.data())) throw WriteError(path, errno);
    return path;
}

std::string FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(path.substr(0, slash == std::string_view::npos ? 0 : slash));
}

bool IsSingleSegment(std::string_view name) {
    const auto forbidden = [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, forbidden);
}

} // namespace Files
