#include "game/story/HelpGameData.h"

#include "game/player/PlayerData.h"

FIELDS(HelpGameData, FIELD(mCurrentHelpSceneId), FIELD(mHadGetFinishBoxSceneId), FIELD(mGuideStep),
       FIELD(mHadDecoratedIdList), FIELD(mLastLevelWinStarCount), FIELD(mMaxFinishHelpSceneId),
       FIELD(mMaxVideoPlayedSceneId));

void HelpGameData::SaveData() {
    PlayerData::SetHelpGameData(*this);
    PlayerData::SetHelpSceneId(mCurrentHelpSceneId);
}
