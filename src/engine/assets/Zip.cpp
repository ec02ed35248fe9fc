#include "engine/assets/Zip.h"

#include "engine/storage/Files.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using ZipArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// The archive takes a reference of its own, so `source` is still there to be read after the archive is closed.
ZipArchive OpenZipSource(const ZipSource& source, int flags, zip_error_t* error = nullptr) {
    ZipArchive archive(source ? zip_open_from_source(source.get(), flags, error) : nullptr, zip_discard);
    if (archive) zip_source_keep(source.get());
    return archive;
}

// Zip stores local time, so this is the same stamp in every time zone.
time_t FixedZipTime() {
    std::tm date{};
    date.tm_year = 100;
    date.tm_mday = 1;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

void RequireZip(bool succeeded, std::string_view step) {
    if (!succeeded) throw std::runtime_error("cannot pack a zip file: " + std::string(step));
}

// Only the end record: what an archive with no members is.
std::string EmptyArchive() {
    std::string bytes(22, '\0');
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

// Opening an archive reads its whole directory, which takes longer than reading one of its small members; a window
// that opens reads dozens of them. So each thread keeps open the few archives it read from last, and opens one
// again once its file is another: written anew, changed or gone. An archive is not shared between threads.
class OpenArchives {
public:
    zip_t* Open(const std::string& file) {
        struct stat status = {};
        const bool present = stat(file.c_str(), &status) == 0;
        const auto same = std::ranges::find(kept, file, &Kept::file);
        if (same != kept.end() && present && same->Is(status)) {
            std::rotate(kept.begin(), same, same + 1);
            return kept.front().archive.get();
        }
        if (same != kept.end()) kept.erase(same);
        if (!present) return nullptr;
        ZipArchive archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
        if (!archive) return nullptr;
        kept.insert(kept.begin(), Kept{file, status, std::move(archive)});
        if (kept.size() > kKept) kept.pop_back();
        return kept.front().archive.get();
    }

private:
    static constexpr size_t kKept = 4;
    struct Kept {
        std::string file;
        struct stat status;
        ZipArchive archive;
        bool Is(const struct stat& now) const {
            return now.st_dev == status.st_dev && now.st_ino == status.st_ino && now.st_size == status.st_size &&
                   now.st_mtim.tv_sec == status.st_mtim.tv_sec && now.st_mtim.tv_nsec == status.st_mtim.tv_nsec &&
                   now.st_ctim.tv_sec == status.st_ctim.tv_sec && now.st_ctim.tv_nsec == status.st_ctim.tv_nsec;
        }
    };
    std::vector<Kept> kept; // the one read from last first
};

thread_local OpenArchives openArchives;

} // namespace

namespace Zip {

// Packed through a file of its own: archives written into memory were now and then refused as read-only.
std::string Pack(const std::map<std::string, std::string>& members) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string path = folder + "/pack.zip";
    int errorCode = 0;
    ZipArchive archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &errorCode), zip_discard);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        Files::RemoveFolder(folder);
        RequireZip(false, "opening: " + reason);
    }
    for (const auto& [name, contents] : members) {
        zip_source_t* member = zip_source_buffer(archive.get(), contents.data(), contents.size(), 0);
        const zip_int64_t index = member ? zip_file_add(archive.get(), name.c_str(), member, 0) : -1;
        if (member && index < 0) zip_source_free(member);
        if (index < 0 || zip_file_set_mtime(archive.get(), index, FixedZipTime(), 0) != 0) {
            const std::string reason = zip_strerror(archive.get());
            Files::RemoveFolder(folder);
            RequireZip(false, "adding " + name + ": " + reason);
        }
    }
    if (zip_close(archive.get()) != 0) {
        const std::string reason = zip_strerror(archive.get());
        Files::RemoveFolder(folder);
        RequireZip(false, "closing: " + reason);
    }
    std::ignore = archive.release(); // closing freed it
    // An archive without members leaves no file.
    std::string bytes = members.empty() ? EmptyArchive() : Files::Read(path).value_or("");
    Files::RemoveFolder(folder);
    RequireZip(!bytes.empty(), "reading back");
    return bytes;
}

bool IsSafe(std::string_view bytes) {
    const ZipSource buffer(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    const ZipArchive archive = OpenZipSource(buffer, ZIP_RDONLY | ZIP_CHECKCONS);
    if (!archive) return false;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        if (!name || !Files::IsSingleSegment(name)) return false;
    }
    return true;
}

std::optional<std::string> ReadMember(const std::string& file, const std::string& name) {
    constexpr zip_uint64_t kMaxMemberSize = 1 << 28;
    zip_t* archive = openArchives.Open(file);
    zip_stat_t status;
    if (!archive || zip_stat(archive, name.c_str(), 0, &status) != 0 || status.size > kMaxMemberSize)
        return std::nullopt;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> member(zip_fopen_index(archive, status.index, 0),
                                                                    zip_fclose);
    std::string contents(status.size, '\0');
    if (!member || zip_fread(member.get(), contents.data(), contents.size()) != std::ssize(contents))
        return std::nullopt;
    return contents;
}

std::string Deflate(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string deflated(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot deflate");
    deflated.resize(size);
    return deflated;
}

std::optional<std::string> Inflate(std::string_view deflated, size_t limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string bytes(std::min(limit, std::max<size_t>(deflated.size() * 4, 4096)), '\0');
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == bytes.size()) {
            if (bytes.size() == limit) break;
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        stream.next_out = reinterpret_cast<Bytef*>(bytes.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(bytes.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    bytes.resize(stream.total_out);
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return bytes;
}

} // namespace Zip
