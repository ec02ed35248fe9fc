/*
 * Finds the bytes of one level inside a pack that many levels share. The path gives a folder and
 * an id, the id picks the pack file, and ReadLevel cuts the level out by the table in the pack's
 * header. Load and LoadNow share a cache of one pack, and Load also joins requests for a pack that
 * is already being read.
 */
#include "game/resources/LevelConfigPack.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Zip.h"
#include "engine/core/Fault.h"
#include "engine/core/Jobs.h"
#include "engine/core/Strings.h"
#include "engine/storage/BytesU.h"
#include "engine/storage/Files.h"

namespace LevelConfigPack {

namespace {

// Empty when it could not be read.
using Pack = std::vector<uint8_t>;

// The path and the pack change together, in CachePack; the path names the pack that is held.
std::string cachedPath;
Pack cachedPack;
std::map<std::string, std::vector<Callback<const Pack&>>> pendingLoads;

std::string PathOfPack(std::string_view folder, int levelId) {
    return Format("{0}/{1}/{2}", Assets::Folder(), kFolder, GetPackName(folder, levelId));
}

// The bake deflates each pack; one that begins with its version is read as it is.
Pack ReadPack(const std::string& path) {
    Pack pack = Files::ReadBytes(path).value_or(Pack());
    int position = 0;
    if (pack.empty() || (pack.size() >= 4 && BytesU::ReadInt32(pack, position) == kVersion)) return pack;
    const std::optional<std::string> inflated = Zip::Inflate({reinterpret_cast<const char*>(pack.data()), pack.size()});
    // A failed inflate gives the same empty pack as a missing file.
    return inflated ? Pack(inflated->begin(), inflated->end()) : Pack();
}

void CachePack(const std::string& path, const Pack& pack) {
    // A failed read is not cached: it leaves the previous pack in place, and the next request
    // reads the file again.
    if (pack.empty()) return;
    cachedPath = path;
    cachedPack = pack;
}

void OnPackRead(const std::string& path, const Pack& pack) {
    // The list is taken out of the map before the callbacks run, so one that asks for the same
    // path again does not grow the list being walked.
    const auto waiting = pendingLoads.extract(path);
    CachePack(path, pack);
    for (const Callback<const Pack&>& callback : waiting.mapped()) Guard(path, [&] { callback(pack); });
}

void LoadPack(const std::string& path, Callback<const Pack&> callback) {
    if (path == cachedPath) return callback(cachedPack);
    std::vector<Callback<const Pack&>>& waiting = pendingLoads[path];
    waiting.push_back(std::move(callback));
    // Only the first request for a path starts a job; later ones wait in its list.
    if (waiting.size() > 1) return;
    Jobs::Compute<Pack>([path] { return ReadPack(path); },
                        Unowned([path](const Pack& pack) { OnPackRead(path, pack); }));
}

} // namespace

std::optional<LevelName> TryGetLevel(std::string_view path) {
    const std::vector<std::string> pieces = Strings::Split(path, '/');
    if (pieces.size() != 3 || pieces[0] != "Configs") return std::nullopt;
    const std::string& folder = pieces[1];
    if (folder != "Level" && !folder.starts_with("Level_")) return std::nullopt;
    if (pieces[2].find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int levelId = Strings::ParseInt(pieces[2]).value_or(0);
    if (levelId < 1) return std::nullopt;
    return LevelName{folder, levelId};
}

std::string GetPackName(std::string_view folder, int levelId) {
    // Integer division rounds down to the first level of the pack: 200 gives 199 / 200 * 200 + 1 =
    // 1, and 201 gives 200 / 200 * 200 + 1 = 201.
    return Format("{0}/{1}.bytes", folder, (levelId - 1) / kLevelsPerPack * kLevelsPerPack + 1);
}

void Load(std::string_view folder, int levelId, Callback<const FileBytes&> callback) {
    LoadPack(PathOfPack(folder, levelId),
             Unowned([levelId, callback](const Pack& pack) { callback(ReadLevel(pack, levelId)); }));
}

FileBytes LoadNow(std::string_view folder, int levelId) {
    const std::string path = PathOfPack(folder, levelId);
    if (path != cachedPath) CachePack(path, ReadPack(path));
    // After a failed read the cache still holds another pack, so the paths are compared again
    // before a level is taken from it.
    return path == cachedPath ? ReadLevel(cachedPack, levelId) : std::nullopt;
}

FileBytes ReadLevel(std::span<const uint8_t> pack, int levelId) {
    int position = 0;
    if (levelId < 1 || pack.size() < kHeaderSize || BytesU::ReadInt32(pack, position) != kVersion) return std::nullopt;
    // The version has moved the position to 4. Level 17 then has its pair at 4 + 8 * 16 = 132, and
    // level 201, the first of its pack, at 4.
    position += 8 * ((levelId - 1) % kLevelsPerPack);
    const int64_t offset = BytesU::ReadInt32(pack, position);
    const int64_t length = BytesU::ReadInt32(pack, position);
    // The sum is made in 64 bits, so large values cannot overflow and pass the check. An offset
    // below kHeaderSize would point into the table.
    if (offset < kHeaderSize || length < 1 || offset + length > std::ssize(pack)) return std::nullopt;
    return std::vector(pack.begin() + offset, pack.begin() + offset + length);
}

} // namespace LevelConfigPack
