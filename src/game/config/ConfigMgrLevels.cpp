// Loads levels, and remembers them.
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/launch/GameMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"

namespace {

// Carries one load from folder to folder, with the cache that was current when it began.
struct LevelRequest {
    int levelId;
    std::vector<std::string> folders; // tried in order
    std::shared_ptr<ConfigMgr::LevelCache> cache;
    ConfigMgr::LevelCallback callback;
};

void LoadFromNextFolder(LevelRequest request);

void OnLevelBytes(const LevelRequest& request, const FileBytes& bytes) {
    const std::shared_ptr<LevelConfig> level = bytes ? LevelConfig::LoadLevelConfig(*bytes, request.levelId) : nullptr;
    // A missing file and one that gives no level are treated alike: the next folder is tried, and
    // null is remembered only when none is left.
    if (!level && !request.folders.empty()) return LoadFromNextFolder(request);
    (*request.cache)[request.levelId] = level;
    // Runs after the result is stored, so a callback that asks for this level again is answered
    // from the cache.
    request.callback(level);
}

// Needs at least one folder. The first is taken off before the callback copies the request, so
// that copy holds just the folders still to try.
void LoadFromNextFolder(LevelRequest request) {
    const std::string path = request.folders.front() + std::to_string(request.levelId);
    request.folders.erase(request.folders.begin());
    // On the heap because the callback may run after this function has returned.
    const auto isAnswered = std::make_shared<bool>(false);
    try {
        FileU::LoadBytes_From_File(path, Unowned([request, isAnswered](const FileBytes& bytes) {
                                       *isAnswered = true;
                                       OnLevelBytes(request, bytes);
                                   }));
    } catch (const std::exception& error) {
        if (*isAnswered) throw; // the caller's own failure, not the file's
        DebugEx::LogErrorFormat("关卡配置读取错误：{0} {1}", request.levelId, error.what());
        // Counts as a missing file, so the remaining folders still get their turn.
        OnLevelBytes(request, {});
    }
}

void ServeLevel(LevelRequest request, bool forceReload) {
    if (forceReload) request.cache->erase(request.levelId);
    const auto cached = request.cache->find(request.levelId);
    // Tests for the entry, not the level: a remembered null is an answer too.
    if (cached == request.cache->end())
        LoadFromNextFolder(std::move(request));
    else
        request.callback(cached->second);
}

}

void ConfigMgr::DropLevelsIfOverrideChanged() {
    const bool isEnabled = FileU::CanReadLevelOverride();
    if (std::exchange(cachedLevelOverrideEnabled, isEnabled) != isEnabled) DropLevels();
}

void ConfigMgr::GetLevelConfig(int levelId, LevelCallback callback, bool forceReload) {
    DropLevelsIfOverrideChanged();
    std::vector<std::string> folders{"Configs/Level/"};
    // For level 12 under test, 12 in the test's folder is tried first, then Configs/Level/12.
    if (GameMgr::IsInLevelABTest(levelId)) folders.insert(folders.begin(), GameMgr::GetLevelABTestFold(levelId));
    ServeLevel({levelId, std::move(folders), levelConfigDic, std::move(callback)}, forceReload);
}

void ConfigMgr::GetRescueLevelConfig(int levelId, LevelCallback callback, bool forceReload) {
    DropLevelsIfOverrideChanged();
    ServeLevel({levelId, {"Configs/Level_Rescue/"}, rescueLevelConfigDic, std::move(callback)}, forceReload);
}

void ConfigMgr::ProvideLevel(std::shared_ptr<LevelConfig> level) {
    // Has to come first: a change noticed only by a later call would drop the level just provided.
    DropLevelsIfOverrideChanged();
    (*levelConfigDic)[level->levelId] = level;
}

void ConfigMgr::GetMaxUnlockLevelConfig(LevelCallback callback, bool forceReload) {
    GetLevelConfig(PlayerData::MaxUnlockLevelId(), std::move(callback), forceReload);
}
