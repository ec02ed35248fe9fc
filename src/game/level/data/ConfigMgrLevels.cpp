// Loads levels, and remembers them.
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"

namespace {

// One lookup on its way through the folders. It is copied into the file callback, so it owns all
// that a late answer needs, the cache included. `tried` counts the folders already asked, which
// makes `tried - 1` the index of the one now answering.
struct LevelRequest {
    int levelId;
    std::vector<std::string> folders; // tried in order
    std::shared_ptr<ConfigMgr::LevelCache> cache;
    ConfigMgr::LevelCallback callback;
    size_t tried = 0;

    std::string PathIn(size_t folder) const { return folders.at(folder) + std::to_string(levelId); }
};

void LoadFromNextFolder(LevelRequest request);

// Bytes that do not parse are treated like a missing file: the next folder gets its turn. Once all
// have failed, kInNone is remembered, so later requests get null without reading again.
void OnLevelBytes(const LevelRequest& request, const FileBytes& bytes) {
    const std::shared_ptr<LevelConfig> level = bytes ? LevelConfig::LoadLevelConfig(*bytes, request.levelId) : nullptr;
    if (!level && request.tried < request.folders.size()) return LoadFromNextFolder(request);
    // Stored before the callback runs, so that a callback asking for the same level finds it in
    // the cache.
    request.cache->Remember(request.levelId, level ? int8_t(request.tried - 1) : ConfigMgr::LevelCache::kInNone, level);
    request.callback(level);
}

void LoadFromNextFolder(LevelRequest request) {
    // The count must go up before the lambda copies the request, or OnLevelBytes would store the
    // wrong folder and ask the same one again. The list must not be empty, since at() would throw
    // here, outside the try.
    const std::string path = request.PathIn(request.tried++);
    // Shared, because the callback may run inside the call below or after this function has
    // returned.
    const auto isAnswered = std::make_shared<bool>(false);
    try {
        FileU::LoadBytes_From_File(path, Unowned([request, isAnswered](const FileBytes& bytes) {
                                       *isAnswered = true;
                                       OnLevelBytes(request, bytes);
                                   }));
    } catch (const std::exception& error) {
        if (*isAnswered) throw; // the caller's own failure, not the file's
        DebugEx::LogErrorFormat("关卡配置读取错误：{0} {1}", request.levelId, error.what());
        // A read that throws before answering counts as an empty answer, so the search goes on.
        OnLevelBytes(request, {});
    }
}

// The level that the cache knows of; made anew, it reads the file that held it the first time. A level kept whole
// would stay for the rest of the game, long after the board it was made for: a few hundred levels a game.
std::shared_ptr<LevelConfig> LevelOf(int8_t folder, const LevelRequest& request) {
    // A level still in use is handed out again, so its users share one object.
    if (std::shared_ptr<LevelConfig> held = request.cache->Held(request.levelId)) return held;
    if (folder < 0 || size_t(folder) >= request.folders.size()) return nullptr;
    const FileBytes bytes = FileU::LoadBytes_From_File(request.PathIn(size_t(folder)));
    std::shared_ptr<LevelConfig> made = bytes ? LevelConfig::LoadLevelConfig(*bytes, request.levelId) : nullptr;
    // Replaces the expired weak pointer, so the next request can share this object while somebody
    // holds it.
    request.cache->Remember(request.levelId, folder, made);
    return made;
}

void ServeLevel(LevelRequest request, bool forceReload) {
    request.cache->ForgetLetGo();
    // This drops a provided level too, so a forced reload goes back to the files.
    if (forceReload) request.cache->Forget(request.levelId);
    // Knows leaves this untouched for a provided level, which LevelOf then gets from Held without
    // needing a folder.
    int8_t folder = ConfigMgr::LevelCache::kInNone;
    if (!request.cache->Knows(request.levelId, folder))
        LoadFromNextFolder(std::move(request));
    else
        request.callback(LevelOf(folder, request));
}

}

void ConfigMgr::DropLevelsIfOverrideChanged() {
    const bool isEnabled = FileU::CanReadLevelOverride();
    // The new flag is stored in the same step as the comparison, so one change drops the levels
    // once.
    if (std::exchange(cachedLevelOverrideEnabled, isEnabled) != isEnabled) DropLevels();
}

void ConfigMgr::GetLevelConfig(int levelId, LevelCallback callback, bool forceReload) {
    DropLevelsIfOverrideChanged();
    std::vector<std::string> folders{"Configs/Level/"};
    // The test folder goes in front, which leaves the common folder as the fallback when the test
    // has no usable file.
    if (GameMgr::IsInLevelABTest(levelId)) folders.insert(folders.begin(), GameMgr::GetLevelABTestFold(levelId));
    ServeLevel({levelId, std::move(folders), levelConfigDic, std::move(callback)}, forceReload);
}

void ConfigMgr::GetRescueLevelConfig(int levelId, LevelCallback callback, bool forceReload) {
    DropLevelsIfOverrideChanged();
    ServeLevel({levelId, {"Configs/Level_Rescue/"}, rescueLevelConfigDic, std::move(callback)}, forceReload);
}

void ConfigMgr::ProvideLevel(std::shared_ptr<LevelConfig> level) {
    // Done first, or the next request could notice an older change of the flag and drop the level
    // just provided.
    DropLevelsIfOverrideChanged();
    levelConfigDic->Provide(std::move(level));
}

void ConfigMgr::GetMaxUnlockLevelConfig(LevelCallback callback, bool forceReload) {
    GetLevelConfig(PlayerData::MaxUnlockLevelId(), std::move(callback), forceReload);
}

// True also for a level that was looked for and found in no folder. `folder` is written only when
// the entry comes from `known`, which stays sorted by level id for the binary search.
bool ConfigMgr::LevelCache::Knows(int levelId, int8_t& folder) const {
    if (provided.contains(levelId)) return true;
    const auto at = std::ranges::lower_bound(known, levelId, {}, &Known::levelId);
    if (at == known.end() || at->levelId != levelId) return false;
    folder = at->folder;
    return true;
}

// Null if the level was never made, or if its last user has let go of it.
std::shared_ptr<LevelConfig> ConfigMgr::LevelCache::Held(int levelId) const {
    if (const auto kept = provided.find(levelId); kept != provided.end()) return kept->second;
    const auto held = made.find(levelId);
    return held != made.end() ? held->second.lock() : nullptr;
}

void ConfigMgr::LevelCache::Remember(int levelId, int8_t folder, const std::shared_ptr<LevelConfig>& level) {
    // Clears older entries first, which keeps one record for each level. The insert position has
    // to be looked up afterwards, because erasing shifts the vector.
    Forget(levelId);
    const auto at = std::ranges::lower_bound(known, levelId, {}, &Known::levelId);
    known.insert(at, {levelId, folder});
    if (level) made[levelId] = level;
}

// Kept by a strong pointer, unlike levels read from files, since there may be no file to make it
// from again.
void ConfigMgr::LevelCache::Provide(std::shared_ptr<LevelConfig> level) {
    const int levelId = level->levelId;
    Forget(levelId);
    provided[levelId] = std::move(level);
}

void ConfigMgr::LevelCache::Forget(int levelId) {
    made.erase(levelId);
    provided.erase(levelId);
    const auto at = std::ranges::lower_bound(known, levelId, {}, &Known::levelId);
    if (at != known.end() && at->levelId == levelId) known.erase(at);
}

// Only the dead weak pointers go. The folder stays in `known`, so making the level again needs no
// new search.
void ConfigMgr::LevelCache::ForgetLetGo() {
    std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
}

// An estimate of the cache's own bookkeeping; the levels that `provided` keeps alive are not
// counted.
size_t ConfigMgr::LevelCache::Bytes() const {
    // A node of a map: its links and colour, then the key and value.
    constexpr size_t kNode = 4 * sizeof(void*);
    return known.capacity() * sizeof(Known) + made.size() * (kNode + sizeof(*made.begin())) +
           provided.size() * (kNode + sizeof(*provided.begin()));
}
