#include "engine/assets/Zip.h"

#include "engine/storage/Files.h"

#include <zip.h>

#include <ctime>
#include <memory>
#include <stdexcept>

namespace {

using ZipArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// The archive takes a reference of its own, so `source` is still there to be read after the archive is closed.
ZipArchive OpenZipSource(const ZipSource& source, int flags) {
    ZipArchive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr, zip_discard);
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

void RequireZip(bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot pack a zip file");
}

} // namespace

namespace Zip {

std::string Pack(const std::map<std::string, std::string>& members) {
    const ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    ZipArchive archive = OpenZipSource(buffer, ZIP_TRUNCATE);
    RequireZip(archive != nullptr);
    for (const auto& [name, contents] : members) {
        zip_source_t* member = zip_source_buffer(archive.get(), contents.data(), contents.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), member, 0);
        if (index < 0) zip_source_free(member);
        RequireZip(index >= 0 && zip_file_set_mtime(archive.get(), index, FixedZipTime(), 0) == 0);
    }
    RequireZip(zip_close(archive.get()) == 0);
    std::ignore = archive.release(); // closing freed it

    zip_stat_t status;
    RequireZip(zip_source_stat(buffer.get(), &status) == 0 && zip_source_open(buffer.get()) == 0);
    std::string bytes(status.size, '\0');
    const zip_int64_t count = zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    RequireZip(count == std::ssize(bytes));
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
    const ZipArchive archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    zip_stat_t status;
    if (!archive || zip_stat(archive.get(), name.c_str(), 0, &status) != 0 || status.size > kMaxMemberSize)
        return std::nullopt;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> member(zip_fopen_index(archive.get(), status.index, 0),
                                                                    zip_fclose);
    std::string contents(status.size, '\0');
    if (!member || zip_fread(member.get(), contents.data(), contents.size()) != std::ssize(contents))
        return std::nullopt;
    return contents;
}

} // namespace Zip
