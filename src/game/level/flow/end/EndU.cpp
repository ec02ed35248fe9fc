/*
 * Answers questions about the current level from one config lookup, with a default when there is
 * none, and passes on the player's activity data.
 */
#include "game/level/flow/end/EndU.h"

#include "game/level/data/LevelConfig.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace EndU {

namespace {

std::shared_ptr<LevelConfig> RunningConfig() {
    // A live level's config is returned even when null; LevelSceneMgr's is read only while no
    // level logic exists.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) return level->levelConfig;
    return LevelSceneMgr::levelConfig;
}

}

LevelDifficultyType RunningDifficulty() {
    const std::shared_ptr<LevelConfig> level = RunningConfig();
    return level ? level->levelDifficultyType : LevelDifficultyType::Normal;
}

int RunningLevelId() {
    const std::shared_ptr<LevelConfig> level = RunningConfig();
    return level ? level->levelId : 0;
}

const ActivityData& Events() { return PlayerData::GetActivityData(); }

}
