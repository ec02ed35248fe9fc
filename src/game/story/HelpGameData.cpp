#include "game/story/HelpGameData.h"

#include "game/config/LevelTables.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/PlayerData.h"

FIELDS(HelpGameData, FIELD(mCurrentHelpSceneId), FIELD(mHadGetFinishBoxSceneId), FIELD(mGuideStep),
       FIELD(mHadDecoratedIdList), FIELD(mLastLevelWinStarCount), FIELD(mMaxFinishHelpSceneId),
       FIELD(mMaxVideoPlayedSceneId));

void HelpGameData::SaveData() {
    PlayerData::SetHelpGameData(*this);
    PlayerData::SetHelpSceneId(mCurrentHelpSceneId);
}

void HelpGameData::SetPassLevelCanWinStarCount(const LevelConfig* levelCfg) {
    const LevelDifficultyType type = levelCfg ? levelCfg->levelDifficultyType : LevelDifficultyType::Normal;
    const LevelRewardVo* reward = LevelRewardCFG::getVo(int(type));
    mLastLevelWinStarCount = reward ? reward->Stars : 0;
    SaveData();
}
