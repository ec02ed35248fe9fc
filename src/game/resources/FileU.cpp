/*
 * Reads and writes data files by short path, trying the copy in the device's data folder before
 * the packed content. A path that names a level falls back to LevelConfigPack, any other to an
 * asset below Assets/Res. The JSON functions and the byte functions use different extensions on
 * the device, so a copy saved by one pair is not seen by the other.
 */
#include "game/resources/FileU.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "game/core/DebugMgr.h"
#include "game/player/DebugSetting.h"
#include "game/resources/ResU.h"

namespace FileU {

namespace {

const DataFolder::Entry& kDeviceCopies = DataFolder::Declare({
    .path = "Configs/**",
    .holds = "a developer's copies of levels and configuration, which a development build reads before the packed ones",
    .writer = "the level editor and the developer's converters",
    .maxBytes = int64_t{16} << 20,
    .missing = "the packed level or configuration, as for every player",
    .damaged = "set aside when it is no file or too big; a level that does not parse is refused as a packed one is",
    .unwritable = "the editor's save fails and says so in its log",
});

std::string OnDevice(std::string_view path, std::string_view extension) {
    // "Configs\Level\17" with ".txt" becomes "Configs/Level/17.txt" below the data folder.
    return Format("{0}/{1}{2}", Os::DataFolder(), Strings::Replace(path, "\\", "/"), extension);
}

std::string PackedPath(std::string_view path) { return Format("Assets/Res/{0}", path); }

FileBytes ReadDeviceCopy(std::string_view path) {
    // Only paths that name a level are held back by the override; a copy of any other file is
    // tried in every build.
    if (LevelConfigPack::TryGetLevel(path) && !CanReadLevelOverride()) return std::nullopt;
    return DataFolder::ReadBytes(kDeviceCopies, OnDevice(path, ".txt"));
}

FileBytes BytesOf(const std::shared_ptr<Blob>& asset) {
    // A missing asset becomes nullopt, while an empty file gives an empty vector, so callers can
    // tell the two apart.
    if (!asset) return std::nullopt;
    return std::vector<uint8_t>(asset->text.begin(), asset->text.end());
}

std::shared_ptr<Blob> LoadPackedNow(std::string_view path) {
    const std::string assetPath = PackedPath(path);
    if (!ResU::Exists(assetPath)) return nullptr;
    std::shared_ptr<Blob> asset = ResU::LoadAsset<Blob>(assetPath);
    // The path is released straight away; the returned pointer keeps the blob itself alive for the
    // caller.
    ResU::UnloadAsset(assetPath);
    return asset;
}

} // namespace

bool CanReadLevelOverride() { return DebugMgr::IsDevMode() && DebugSetting::DebugFunc(); }

void SaveJson_To_File(const Value& jsonObj, std::string_view path) {
    DataFolder::Write(kDeviceCopies, OnDevice(path, ".json"), Json::Print(jsonObj, true) + "\n");
}

Value LoadJson_From_File(std::string_view path) {
    std::optional<std::string> text = DataFolder::Read(kDeviceCopies, OnDevice(path, ".json"));
    if (!text) {
        const std::shared_ptr<Blob> asset = LoadPackedNow(path);
        text = asset ? asset->text : "{}";
    }
    std::optional<Value> json = Json::Parse(*text);
    // Text from either source ends here when it does not parse: a damaged device copy does not
    // fall back to the packed file.
    if (!json) Fail("{0} is not valid JSON", path);
    return std::move(*json);
}

void SaveBytes_To_File(std::span<const uint8_t> bytes, std::string_view path) {
    DataFolder::Write(kDeviceCopies, OnDevice(path, ".txt"),
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SaveText_To_File(std::string_view text, std::string_view path) {
    DataFolder::Write(kDeviceCopies, OnDevice(path, ".level"), text);
}

void LoadBytes_From_File(std::string_view path, Callback<const FileBytes&> callback) {
    // A device copy is answered before this function returns, so callers must be ready for the
    // callback inside the call. The test is on the optional, so an empty copy also counts as
    // found.
    if (const FileBytes copy = ReadDeviceCopy(path)) return callback(copy);
    if (const auto level = LevelConfigPack::TryGetLevel(path)) {
        if (callback) LevelConfigPack::Load(level->folder, level->levelId, std::move(callback));
        return;
    }
    ResU::LoadAssetByLocation<Blob>(PackedPath(path),
                                    Unowned([callback](const std::string& assetPath, std::shared_ptr<Blob> asset) {
                                        // BytesOf copies the text, and the callback runs before
                                        // the path is released.
                                        callback(BytesOf(asset));
                                        ResU::UnloadAsset(assetPath);
                                    }));
}

FileBytes LoadBytes_From_File(std::string_view path) {
    if (FileBytes copy = ReadDeviceCopy(path)) return copy;
    if (const auto level = LevelConfigPack::TryGetLevel(path))
        return LevelConfigPack::LoadNow(level->folder, level->levelId);
    return BytesOf(LoadPackedNow(path));
}

} // namespace FileU
