// Loads levels, and remembers them.
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/launch/GameMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"

namespace {

struct LevelRequest {
    int levelId;
    std::vector<std::string> folders; // tried in order
    std::shared_ptr<ConfigMgr::LevelCache> cache;
    ConfigMgr::LevelCallback callback;
};

void LoadFromNextFolder(LevelRequest request);

void OnLevelBytes(const LevelRequest& request, const FileBytes& bytes) {
    const std::shared_ptr<LevelConfig> level = bytes ? LevelConfig::LoadLevelConfig(*bytes, request.levelId) : nullptr;
    if (!level && !request.folders.empty()) return LoadFromNextFolder(request);
    request.cache->Keep(request.levelId, level, false);
    request.callback(level);
}

void LoadFromNextFolder(LevelRequest request) {
    const std::string path = request.folders.front() + std::to_string(request.levelId);
    request.folders.erase(request.folders.begin());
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

void ServeLevel(LevelRequest request, bool forceReload) {
    if (forceReload) request.cache->levels.erase(request.levelId);
    if (const ConfigMgr::LevelCache::Entry* cached = request.cache->Serve(request.levelId))
        request.callback(cached->level);
    else
        LoadFromNextFolder(std::move(request));
}

}

void ConfigMgr::LevelCache::Keep(int levelId, std::shared_ptr<LevelConfig> level, bool isProvided) {
    levels[levelId] = {std::move(level), isProvided, ++serves};
    // A level that could not be read stays known as missing: it costs nothing to keep.
    std::vector<std::pair<int64_t, int>> fromFiles; // by when they were last served
    for (const auto& [id, entry] : levels)
        if (!entry.isProvided && entry.level) fromFiles.emplace_back(entry.lastServed, id);
    if (std::ssize(fromFiles) <= kKeptFromFiles) return;
    std::ranges::sort(fromFiles);
    for (size_t i = 0; i < fromFiles.size() - kKeptFromFiles; ++i) levels.erase(fromFiles[i].second);
}

const ConfigMgr::LevelCache::Entry* ConfigMgr::LevelCache::Serve(int levelId) {
    const auto found = levels.find(levelId);
    if (found == levels.end()) return nullptr;
    found->second.lastServed = ++serves;
    return &found->second;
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
    levelConfigDic->Keep(level->levelId, level, true);
}

void ConfigMgr::GetMaxUnlockLevelConfig(LevelCallback callback, bool forceReload) {
    GetLevelConfig(PlayerData::MaxUnlockLevelId(), std::move(callback), forceReload);
}
