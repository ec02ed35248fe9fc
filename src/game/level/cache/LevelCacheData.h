// The unfinished level, saved so that it can be resumed.
#pragma once

#include "game/launch/GameMgr.h"

#include "engine/core/Callback.h"

class LevelCacheData {
public:
    int readLevel = 0;
    bool isLevelPass = false;
    std::vector<uint8_t> startItemIdArr;

    // Reads the account's saved level into `cacheData`, and says how much of it can be used.
    static LevelCacheDataType CachedLevelUseable(std::shared_ptr<LevelCacheData>& cacheData);
    static void Delet();
    // Just before the level scene loads: records what the player carries into the level.
    static void ForcePreSave();
    static void ForceSave();
    static void Save();
    static void OnCalm();
    // Every frame of play: writes the saves that were put off.
    static void TickLaterSave();
};
