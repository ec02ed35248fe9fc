// Hands out levels by id, picks the next rescue interlude, and holds what is derived from the tables.
#pragma once

#include "game/config/HelpGameConfig.h"
#include "game/config/IapConfig.h"
#include "game/config/PlayerTables.h"

class LevelConfig;

class ConfigMgr {
public:
    // Given null for a level that is missing or unreadable.
    using LevelCallback = Callback<std::shared_ptr<LevelConfig>>;

    // The interlude that a new install plays at its first launch, before any level of the campaign.
    static constexpr int kFirstInterludeRow = 6;

    static ConfigMgr* Instance();

    // Call whenever the tables were read.
    void Init();
    void InitRewards() { iapConfig.InitRewards(); }

    // A cached level, or a cached failure, answers inside the call.
    void GetLevelConfig(int levelId, LevelCallback callback, bool forceReload = false);
    void GetRescueLevelConfig(int levelId, LevelCallback callback, bool forceReload = false);
    // Takes the place of the level of its id, until that is reloaded: for trying a level out.
    void ProvideLevel(std::shared_ptr<LevelConfig> level);
    void GetMaxUnlockLevelConfig(LevelCallback callback, bool forceReload = false);

    // The interlude that is due, or that of a given row. Null also while its scene is not downloaded; sceneId then
    // still tells which.
    static const RescueLevelVo* GetRescueLevelVo(int& sceneId);
    static const RescueLevelVo* GetRescueLevelVo(int rescueId, int& sceneId);
    // The last rescue scene to download ahead, or 0.
    static int GetNextRescueScene();

    IapConfig iapConfig;
    HelpGameConfig helpGameConfig;

    // A level read from its file keeps only which of the folders tried held it, and the level made from it while anyone
    // holds that; asked for again after, it is read again from that file, at once. A level that is missing or
    // unreadable is known as such, and a provided level is kept whole.
    struct CachedLevel {
        int8_t folder = -1; // -1: in none of them
        std::weak_ptr<LevelConfig> made;
        std::shared_ptr<LevelConfig> provided;
    };
    using LevelCache = std::map<int, CachedLevel>;

private:
    void DropLevels();
    void DropLevelsIfOverrideChanged();

    // Shared with the loads under way, which must not write into a cache that was begun after them.
    std::shared_ptr<LevelCache> levelConfigDic = std::make_shared<LevelCache>();
    std::shared_ptr<LevelCache> rescueLevelConfigDic = std::make_shared<LevelCache>();
    bool cachedLevelOverrideEnabled = false;
};
