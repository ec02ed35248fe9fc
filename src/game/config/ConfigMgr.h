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
    // The room the levels known take on the heap, in bytes.
    size_t LevelCacheBytes() const { return levelConfigDic->Bytes() + rescueLevelConfigDic->Bytes(); }

    // The interlude that is due, or that of a given row. Null also while its scene is not downloaded; sceneId then
    // still tells which.
    static const RescueLevelVo* GetRescueLevelVo(int& sceneId);
    static const RescueLevelVo* GetRescueLevelVo(int rescueId, int& sceneId);
    // The last rescue scene to download ahead, or 0.
    static int GetNextRescueScene();

    IapConfig iapConfig;
    HelpGameConfig helpGameConfig;

    // What is known of the levels asked for. A level read from its file leaves only which of the folders tried held
    // it, its id and the folder's index in order of id, and the level made from it while anyone holds that; asked for
    // again after, it is read again from that file, at once. A level that is missing or unreadable is known as such,
    // and a provided level is kept whole.
    class LevelCache {
    public:
        static constexpr int8_t kInNone = -1;

        // Whether the id was asked for; folder is then the index of the folder that held it, or kInNone.
        bool Knows(int levelId, int8_t& folder) const;
        // The level handed out for the id while someone holds it, or the provided one; else null.
        std::shared_ptr<LevelConfig> Held(int levelId) const;
        void Remember(int levelId, int8_t folder, const std::shared_ptr<LevelConfig>& made);
        void Provide(std::shared_ptr<LevelConfig> level);
        void Forget(int levelId);
        // Drops what it knows of levels no one holds any longer.
        void ForgetLetGo();
        // The room it takes on the heap, in bytes.
        size_t Bytes() const;

    private:
        struct Known {
            int32_t levelId;
            int8_t folder;
        };
        std::vector<Known> known; // in order of id
        // A level is made in one block with its count of holders, and that block stays allocated while a weak pointer
        // is left to it: a level let go is forgotten here.
        std::map<int, std::weak_ptr<LevelConfig>> made;
        std::map<int, std::shared_ptr<LevelConfig>> provided;
    };

private:
    void DropLevels();
    void DropLevelsIfOverrideChanged();

    // Shared with the loads under way, which must not write into a cache that was begun after them.
    std::shared_ptr<LevelCache> levelConfigDic = std::make_shared<LevelCache>();
    std::shared_ptr<LevelCache> rescueLevelConfigDic = std::make_shared<LevelCache>();
    bool cachedLevelOverrideEnabled = false;
};
