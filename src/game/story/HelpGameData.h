// The saved state of the decoration story. Its scene ids are chapter numbers, not the rooms' own ids.
#pragma once

#include "engine/core/Fields.h"

class LevelConfig;

ENUM(HelpGameGuideStep, HelpGameGuideStep_None, HelpGameGuideStep_1, HelpGameGuideStep_2, HelpGameGuideStep_3,
     HelpGameGuideStep_4, HelpGameGuideStep_5, HelpGameGuideStep_6);

struct HelpGameData {
    int mCurrentHelpSceneId = 1;
    int mHadGetFinishBoxSceneId = 0; // the last scene whose completion box was granted
    HelpGameGuideStep mGuideStep = HelpGameGuideStep::HelpGameGuideStep_None;
    std::vector<int> mHadDecoratedIdList; // of the current scene, in the order they were done
    int mLastLevelWinStarCount = 0;       // what the level being played gives when won
    int mMaxFinishHelpSceneId = 0;
    int mMaxVideoPlayedSceneId = 1;

    // Whether the decoration mode is on. Not saved.
    bool mHelpModule = false;

    // The version of this record's layout.
    static constexpr int HelpSceneVersion = 1;

    // Gives the stars of the level just won.
    void PassOneStage();
    // Notes and saves what winning that level gives. Null stands for a normal one.
    void SetPassLevelCanWinStarCount(const LevelConfig* levelCfg);
    // Also stores the current scene under its own key.
    void SaveData();
    void ResetData_OnLaunch() { mHelpModule = false; }
    RECORD(HelpGameData);
};
