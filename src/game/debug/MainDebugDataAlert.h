// The developers' data window of development builds, opened from the settings: lives, coins and stars, the room, the
// level reached and any level to start, the state of a dozen live events, the look of any event, and a wipe of the
// save. It shows the pass's and the merge board's looks and the one-on-one robot setting.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class Label;
class TextInput;

class MainDebugDataAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/MainDebugDataAlert";

    void AddLives();
    void AddCoin();
    void AddBell();
    void AddShell();
    void ClearLife();
    void ClearData();
    void AddHelpScene1() { ChangeScene(1); }
    void AddHelpScene10() { ChangeScene(10); }
    void ReduceScene1() { ChangeScene(-1); }
    void ReduceScene10() { ChangeScene(-10); }
    // The level reached moves within the first and the last level, as the console's own level steps do.
    void AddLevel1() { ChangeLevel(1); }
    void AddLevel10() { ChangeLevel(10); }
    void AddLevel100() { ChangeLevel(100); }
    void ReduceLevel1() { ChangeLevel(-1); }
    void ReduceLevel10() { ChangeLevel(-10); }
    void ReduceLevel100() { ChangeLevel(-100); }
    void StartWithLevel();
    void AddLevelTestCount();
    void ReduceLevelTestCount();
    void Hide() { OnCloseBtn(); }

    // The level pass's place, in memory until the record's next save.
    void SetLevelPass1() { SetLevelPass(2, 0); }
    void SetLevelPass2() { SetLevelPass(7, 3); }
    void SetLevelPass3() { SetLevelPass(14, 8); }
    void ResetLevelProgress() { SetLevelPass(0, 0); }
    void AddLevelProgress();
    // The red and plane collect events share one stage.
    void ResetCollectStage();
    void AddCollectStage();
    void ReduceCollectStage();
    void ClearBalloonDogData();
    void DebugSimulateBalloonDogSuccess();
    void DebugSimulateBalloonDogFail();
    void ClearCWData();
    void SimulateCWWin();
    void ClearBRData();
    void SimulateBRWin();
    void SimulateBRLose();
    void ResetCoinChallenge();
    void AddCoinChallengeCount(int count);
    void ResetBpStage();
    void AddBpStage() { MoveBpStage(1); }
    void ReduceBpStage() { MoveBpStage(-1); }
    void AddBpCake(int num);
    // The first two merge boards, each only while it is open; every one saves.
    void AddMergeBox(int num);
    void AddMergeLevel() { MoveMergeLevel(1); }
    void ReduceMergeLevel() { MoveMergeLevel(-1); }
    void ShowAllMergeItems();
    void ResetMerge();
    void ResetNewFriendTask();
    void ResetOneOnOne();
    void ChangeOneOnOneRobotCfg();
    void AddOneOnOneEnergy(int count);
    void CupAddMyCup(int cup);
    void CupAddRobot();
    // The event's next look from the first of this month to the first of the next, 08:00 UTC.
    void ChangeActivityTheme(int activityType);

    Ref<TextInput> level;
    Ref<TextInput> levelTest;
    Ref<Label> levelTestCount;
    Ref<Label> battlePassTheme, mergeTheme, oneOnOneCfg;

protected:
    void OnEnable() override;

private:
    void ChangeScene(int change);
    void ChangeLevel(int change);
    void SetLevelPass(int curIdx, int rewardIdx);
    void MoveBpStage(int change);
    void MoveMergeLevel(int change);
    void ResetInPlace(ActivityType type);
    void ShowOneOnOneCfg();

    COMPONENT(MainDebugDataAlert, BaseAlert);
};
