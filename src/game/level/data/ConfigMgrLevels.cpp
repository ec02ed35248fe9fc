// Loads levels, and remembers them.
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"

namespace {

struct LevelRequest {
    int levelId;
    std::vector<std::string> folders; // tried in order
    std::shared_ptr<ConfigMgr::LevelCache> cache;
    ConfigMgr::LevelCallback callback;
    size_t tried = 0;

    std::string PathIn(size_t folder) const { return folders.at(folder) + std::to_string(levelId); }
};

void LoadFromNextFolder(LevelRequest request);

void OnLevelBytes(const LevelRequest& request, const FileBytes& bytes) {
    const std::shared_ptr<LevelConfig> level = bytes ? LevelConfig::LoadLevelConfig(*bytes, request.levelId) : nullptr;
    if (!level && request.tried < request.folders.size()) return LoadFromNextFolder(request);
    ConfigMgr::CachedLevel& cached = (*request.cache)[request.levelId];
    cached = {};
    if (level) {
        cached.folder = int8_t(request.tried - 1);
        cached.made = level;
    }
    request.callback(level);
}

void LoadFromNextFolder(LevelRequest request) {
    const std::string path = request.PathIn(request.tried++);
    const auto isAnswered = std::make_shared<bool>(false);
    try {
        FileU::LoadBytes_From_File(path, Unowned([request, isAnswered](const FileBytes& bytes) {
                                       *isAnswered = true;
                                       OnLevelBytes(request, bytes);
                                   }));
    } catch (const std::exception& error) {
        if (*isAnswered) throw; // the caller's own failure, not the file's
        DebugEx::LogErrorFormat("关卡配置读取错误：{0} {1}", request.levelId, error.what());
        OnLevelBytes(request, {});
    }
}

// The level that a cache entry stands for; made anew, it reads the file that held it the first time. A level kept
// whole would stay for the rest of the game, long after the board it was made for: a few hundred levels a game.
std::shared_ptr<LevelConfig> LevelOf(ConfigMgr::CachedLevel& cached, const LevelRequest& request) {
    if (cached.provided) return cached.provided;
    if (std::shared_ptr<LevelConfig> made = cached.made.lock()) return made;
    if (cached.folder < 0 || size_t(cached.folder) >= request.folders.size()) return nullptr;
    const FileBytes bytes = FileU::LoadBytes_From_File(request.PathIn(cached.folder));
    std::shared_ptr<LevelConfig> made = bytes ? LevelConfig::LoadLevelConfig(*bytes, request.levelId) : nullptr;
    cached.made = made;
    return made;
}

// A level is made in one block with its count of holders, and that block stays allocated while any weak pointer is
// left to it: a level let go must be forgotten too.
void ForgetLevelsLetGo(ConfigMgr::LevelCache& cache) {
    for (auto& [levelId, cached] : cache)
        if (cached.made.expired()) cached.made.reset();
}

void ServeLevel(LevelRequest request, bool forceReload) {
    ForgetLevelsLetGo(*request.cache);
    if (forceReload) request.cache->erase(request.levelId);
    const auto cached = request.cache->find(request.levelId);
    if (cached == request.cache->end())
        LoadFromNextFolder(std::move(request));
    else
        request.callback(LevelOf(cached->second, request));
}

}

void ConfigMgr::DropLevelsIfOverrideChanged() {
    const bool isEnabled = FileU::CanReadLevelOverride();
    if (std::exchange(cachedLevelOverrideEnabled, isEnabled) != isEnabled) DropLevels();
}

void ConfigMgr::GetLevelConfig(int levelId, LevelCallback callback, bool forceReload) {
    DropLevelsIfOverrideChanged();
    std::vector<std::string> folders{"Configs/Level/"};
    if (GameMgr::IsInLevelABTest(levelId)) folders.insert(folders.begin(), GameMgr::GetLevelABTestFold(levelId));
    ServeLevel({levelId, std::move(folders), levelConfigDic, std::move(callback)}, forceReload);
}

void ConfigMgr::GetRescueLevelConfig(int levelId, LevelCallback callback, bool forceReload) {
    DropLevelsIfOverrideChanged();
    ServeLevel({levelId, {"Configs/Level_Rescue/"}, rescueLevelConfigDic, std::move(callback)}, forceReload);
}

void ConfigMgr::ProvideLevel(std::shared_ptr<LevelConfig> level) {
    DropLevelsIfOverrideChanged();
    const int levelId = level->levelId;
    (*levelConfigDic)[levelId] = {.provided = std::move(level)};
}

void ConfigMgr::GetMaxUnlockLevelConfig(LevelCallback callback, bool forceReload) {
    GetLevelConfig(PlayerData::MaxUnlockLevelId(), std::move(callback), forceReload);
}
