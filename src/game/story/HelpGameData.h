// The saved state of the decoration story. Its scene ids are chapter numbers, not the rooms' own ids; a scene id
// below 1 stands for the current scene where an operation says so.
#pragma once

#include "engine/core/Fields.h"
#include "game/config/RewardConfig.h"

class LevelConfig;
struct DecorationTaskVo;

ENUM(HelpGameGuideStep, HelpGameGuideStep_None, HelpGameGuideStep_1, HelpGameGuideStep_2, HelpGameGuideStep_3,
     HelpGameGuideStep_4, HelpGameGuideStep_5, HelpGameGuideStep_6);

struct HelpGameData {
    // Whether the decoration mode is on. Not saved.
    bool mHelpModule = false;
    int mCurrentHelpSceneId = 1;
    int mHadGetFinishBoxSceneId = 0; // the last scene whose completion box was granted
    HelpGameGuideStep mGuideStep = HelpGameGuideStep::HelpGameGuideStep_None;
    std::vector<int> mHadDecoratedIdList; // of the current scene, in the order they were done
    int mLastLevelWinStarCount = 0;       // what the level being played gives when won
    int mMaxFinishHelpSceneId = 0;
    int mMaxVideoPlayedSceneId = 1;
    // The completion box of the scene it was built for. Not saved.
    int curGetRewardCfgId = -1;
    std::optional<RewardConfigSet> curSceneRewardCfgSet;

    // The version of this record's layout.
    static constexpr int HelpSceneVersion = 1;

    void ResetData_OnLaunch() { mHelpModule = false; }
    // Also stores the current scene under its own key.
    void SaveData();

    // The tasks of the current scene that are not done and whose prerequisites are, in table order.
    std::vector<const DecorationTaskVo*> GetCurrentNeedDecorationConfigList() const;
    // How many of those the player can pay for now.
    int GetRedPointCount() const;
    bool IsAllScencesHadDecoratedFinished() const;
    bool IsDecorationFinished(int decorationId) const;
    bool IsCurSceneHadDecoratedFinished(int sceneId) const;
    // Saves, also when the id was there already.
    void RecordHadDecoratedId(int decorateId);
    int GetHadDecoratedCount() const { return int(mHadDecoratedIdList.size()); }
    int GetScenceTotalDecorationCount(int sceneId) const;

    // Notes and saves what winning that level gives. Null stands for a normal one.
    void SetPassLevelCanWinStarCount(const LevelConfig* levelCfg);
    // Gives the stars of the level just won.
    void PassOneStage();

    void FinishHelpGameScene(int sceneId);
    void UnlockNewHelpScene();
    // For the debug tools.
    void ChangeNewHelpScene(int change);
    void ChangeToNewHelpScene(int sceneId);

    // The current scene's completion box, built once per scene unless forced.
    const RewardConfigSet& GetScenceRewardConfigSet(bool isForce);
    void ResetSceneRewardSet() { curSceneRewardCfgSet.reset(); }
    // Grants the completion box, once.
    bool TryPickCurSceneGrandRewardData();
    bool HasPickedCurSceneGrandRewardData() const { return mHadGetFinishBoxSceneId >= mCurrentHelpSceneId; }
    // Once the current scene's last task is recorded: the scene counts as finished and its box is granted, in the
    // same frame, so that a game ended during the last reveal keeps both.
    void SettleFinishedScene();

    RECORD(HelpGameData);
};
