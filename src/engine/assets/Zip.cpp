#include "engine/assets/Zip.h"

#include "engine/storage/Files.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using ZipArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// libzip works out, at its first opening of an archive in a process, what a source must do to be written, in two
// statics that it sets one after the other without a lock: a thread that opens its first archive between the two
// reads a need that no source meets, and gets a read-only archive ("Read-only archive" at the first member it adds).
// So the first opening of the process is made here, once, before any other.
void SettleLibzip() {
    static const bool settled = [] {
        zip_source_t* empty = zip_source_buffer_create(nullptr, 0, 0, nullptr);
        zip_t* archive = empty ? zip_open_from_source(empty, ZIP_RDONLY, nullptr) : nullptr;
        if (archive)
            zip_discard(archive);
        else if (empty)
            zip_source_free(empty);
        return true;
    }();
    (void)settled;
}

// The archive takes a reference of its own, so `source` is still there to be read after the archive is closed.
ZipArchive OpenZipSource(const ZipSource& source, int flags, zip_error_t* error = nullptr) {
    SettleLibzip();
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
// that opens reads dozens of them. So the archives read from last are kept open, and one is opened again once its file
// is another: written anew, changed or gone. An archive is read by one thread at a time: a thread takes it out of the
// shelf while it reads and puts it back after, and a thread that finds it out opens one of its own, which the shelf
// keeps only if it holds no other copy of that file. The shelf is the process's, not each thread's: every worker
// keeping the archives it read last would hold as many copies of a directory as there are threads, for as long as they
// run, and more of them the longer the game goes on.
class OpenArchives {
public:
    struct Kept {
        std::string file;
        struct stat status = {};
        ZipArchive archive{nullptr, zip_discard};
        bool Is(const struct stat& now) const {
            return now.st_dev == status.st_dev && now.st_ino == status.st_ino && now.st_size == status.st_size &&
                   now.st_mtim.tv_sec == status.st_mtim.tv_sec && now.st_mtim.tv_nsec == status.st_mtim.tv_nsec &&
                   now.st_ctim.tv_sec == status.st_ctim.tv_sec && now.st_ctim.tv_nsec == status.st_ctim.tv_nsec;
        }
    };

    // The archive of `file`, for the caller alone until it is put back; none when the file is missing or no archive.
    std::optional<Kept> Take(const std::string& file) {
        struct stat status = {};
        const bool present = stat(file.c_str(), &status) == 0;
        {
            const std::scoped_lock lock(mutex);
            if (const auto same = std::ranges::find(shelf, file, &Kept::file); same != shelf.end()) {
                Kept kept = std::move(*same);
                shelf.erase(same);
                if (present && kept.Is(status)) return kept;
            }
        }
        if (!present) return std::nullopt;
        SettleLibzip();
        ZipArchive archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
        if (!archive) return std::nullopt;
        return Kept{file, status, std::move(archive)};
    }

    void PutBack(Kept kept) {
        const std::scoped_lock lock(mutex);
        if (std::ranges::find(shelf, kept.file, &Kept::file) != shelf.end()) return;
        shelf.insert(shelf.begin(), std::move(kept));
        if (shelf.size() > kKept) shelf.pop_back();
    }

private:
    static constexpr size_t kKept = 8;
    std::mutex mutex;
    std::vector<Kept> shelf; // the one read from last first
};

OpenArchives& TheOpenArchives() {
    // Never destroyed: a worker may read a member while the program ends.
    static OpenArchives& archives = *new OpenArchives;
    return archives;
}

} // namespace

namespace Zip {

// Packed through a file of its own: archives written into memory were now and then refused as read-only.
std::string Pack(const std::map<std::string, std::string>& members) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string path = folder + "/pack.zip";
    int errorCode = 0;
    SettleLibzip();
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
    std::optional<OpenArchives::Kept> kept = TheOpenArchives().Take(file);
    if (!kept) return std::nullopt;
    std::optional<std::string> contents;
    zip_t* archive = kept->archive.get();
    zip_stat_t status;
    if (zip_stat(archive, name.c_str(), 0, &status) == 0 && status.size <= kMaxMemberSize) {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> member(zip_fopen_index(archive, status.index, 0),
                                                                        zip_fclose);
        contents.emplace(status.size, '\0');
        if (!member || zip_fread(member.get(), contents->data(), contents->size()) != std::ssize(*contents))
            contents.reset();
    }
    TheOpenArchives().PutBack(std::move(*kept));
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
