// The settings' data window of development builds: its event buttons and the looks it moves on.
#include "lab/Driver.h"

#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "game/config/MissionTables.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/MainDebugDataAlert.h"
#include "game/level/flow/end/MilestoneAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

#include <gtest/gtest.h>

namespace {

using enum ActivityType;

// Runs the data window on a bare stage, without the home screen. Tests write the event data first,
// open the window, call its button handlers directly and then compare the data and the labels.
class DataWindow : public testing::Test {
protected:
    DataWindow() {
        driver.OpenStage();
        QVConst::kDebugMode = 0;
        // This noon lies between 1 June and 1 July 2026, the dates of the look entries used below,
        // so those entries are in force.
        TimeU::TravelTo(DateTime(2026, 6, 10, 12).Stamp());
    }

    Ref<MainDebugDataAlert> Open() {
        UIMgr::Instance()->ShowAlert(MainDebugDataAlert::kKey, {.showBlackBgType = kNoMask});
        return driver.WaitForWindow("MainDebugDataAlert").As<MainDebugDataAlert>();
    }

    // Members are initialised in the order they are declared, so this reference is taken before
    // the Driver exists. The tests rely on it still naming the live data after the stage has
    // opened.
    ActivityData& events = PlayerData::GetActivityData();
    Driver driver;
};

TEST_F(DataWindow, TheNextLookGoesRoundAndKeepsTheOtherKindsEntries) {
    // An entry reads kind^look,start,end and entries are joined by semicolons: here kind 12 has
    // look 5. Merge has no entry yet, so its first look is appended as 38^1 behind the untouched
    // one.
    Prefs::SetString("kActivityTheme", "12^5,2026-06-01 08:00:00,2026-07-01 08:00:00");
    // Writing the pref does not by itself put a look in force; CheckActivityTheme has to read the
    // string in.
    GameMgr::CheckActivityTheme(Prefs::GetString("kActivityTheme", ""));
    const Ref<MainDebugDataAlert> window = Open();
    EXPECT_EQ(window->mergeTheme->Text(), "None");
    window->ChangeActivityTheme(int(Merge));
    EXPECT_EQ(window->mergeTheme->Text(), "Halloween") << "with no look in force the first one comes";
    EXPECT_EQ(Prefs::GetString("kActivityTheme", ""),
              "12^5,2026-06-01 08:00:00,2026-07-01 08:00:00;38^1,2026-06-01 08:00:00,2026-07-01 08:00:00");
    // Look 17 is the last, so the next step wraps to 0. The entry is rewritten in place as 38^0
    // rather than removed, and the order of the entries stays.
    Prefs::SetString("kActivityTheme",
                     "38^17,2026-06-01 08:00:00,2026-07-01 08:00:00;12^5,2026-06-01 08:00:00,2026-07-01 08:00:00");
    GameMgr::CheckActivityTheme(Prefs::GetString("kActivityTheme", ""));
    window->ChangeActivityTheme(int(Merge));
    EXPECT_EQ(window->mergeTheme->Text(), "None") << "past the last look comes none";
    EXPECT_EQ(Prefs::GetString("kActivityTheme", ""),
              "38^0,2026-06-01 08:00:00,2026-07-01 08:00:00;12^5,2026-06-01 08:00:00,2026-07-01 08:00:00");
}

TEST_F(DataWindow, TheRobotSettingWrapsAndTheMergeLevelKeepsWithinItsEnds) {
    // Setting ids count from 1, so the table's size is the last id and the next step wraps to 1,
    // not 0. Changing the setting also clears the streak.
    events.OneOnOneRobotCfgId = int(OneOnOneCFG::items.size());
    events.OneOnOneStreakCount = 3;
    const Ref<MainDebugDataAlert> window = Open();
    window->ChangeOneOnOneRobotCfg();
    EXPECT_EQ(events.OneOnOneRobotCfgId, 1);
    EXPECT_EQ(window->oneOnOneCfg->Text(), "1v1机器人档位:1");
    EXPECT_EQ(events.OneOnOneStreakCount, 0);

    events.MergeShowLevel = 11;
    window->AddMergeLevel();
    EXPECT_EQ(events.MergeShowLevel, 11) << "the merge board is closed";
    // With the board open the level is held between its ends: adding at 11 leaves 11, and reducing
    // at 1 leaves 1.
    events.SetActivityState(Merge, 1);
    window->AddMergeLevel();
    EXPECT_EQ(events.MergeShowLevel, 11);
    events.MergeShowLevel = 1;
    window->ReduceMergeLevel();
    EXPECT_EQ(events.MergeShowLevel, 1);
    window->ShowAllMergeItems();
    // After the leading 1 come the items 1 to 10, once each, and the remaining places are filled
    // with 0.
    EXPECT_EQ(events.MergeShowScore, "1|1|2|3|4|5|6|7|8|9|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_TRUE(events.Merge2ShowScore.empty()) << "the second board is closed";
}

TEST_F(DataWindow, TheMergeResetEmptiesBothBoardsAndClosesTheirOffers) {
    // The boards and their offers are opened first, so that finding them closed afterwards is the
    // reset's doing. The values below differ from their reset values for the same reason.
    for (const ActivityType type : {Merge, EndlessGift, MergeGift, Merge2, EndlessGift2, MergeGift2})
        events.SetActivityState(type, 1);
    events.MergeShowLevel = events.Merge2ShowLevel = 7;
    events.MergeItemNum = events.Merge2ItemNum = 4;
    events.MergeSaveID = events.Merge2SaveID = "1|2";
    events.MergeGiftCount = events.Merge2GiftCount = 3;
    events.MergeMultiple = 2;
    const Ref<MainDebugDataAlert> window = Open();
    window->ResetMerge();
    // The level goes back to 1, the lowest a board has, while the item and gift counts go to 0.
    EXPECT_EQ(std::tie(events.MergeShowLevel, events.MergeItemNum, events.MergeGiftCount), std::tuple(1, 0, 0));
    EXPECT_EQ(std::tie(events.Merge2ShowLevel, events.Merge2ItemNum, events.Merge2GiftCount), std::tuple(1, 0, 0));
    EXPECT_TRUE(events.MergeSaveID.empty() && events.Merge2SaveID.empty());
    for (const ActivityType type : {Merge, EndlessGift, MergeGift, Merge2, EndlessGift2, MergeGift2})
        EXPECT_EQ(events.GetActivityInfo(type).State, ActivityInfo::kClosed) << int(type);
    EXPECT_EQ(events.MergeMultiple, 2) << "the multiple is not the reset's";
}

TEST_F(DataWindow, EventRecordsResetInPlaceAndTheCoinChallengeIsSaved) {
    // Every field gets a value other than its reset value, so a field the reset missed would show.
    // EndTime is the marker for what must survive.
    events.activityInfos[int(OneOnOne)] = ActivityInfo{
        .Id = int(OneOnOne), .State = 1, .PopupTotalTimes = 2, .EndTime = 99, .OpenTimes = 3, .HasShowUI = 1};
    const Ref<MainDebugDataAlert> window = Open();
    window->ResetOneOnOne();
    const ActivityInfo info = events.GetActivityInfo(OneOnOne);
    EXPECT_EQ(std::tie(info.State, info.PopupTotalTimes, info.OpenTimes, info.HasShowUI), std::tuple(0, 0, 0, 0));
    EXPECT_EQ(info.EndTime, 99) << "the rest of the record stays";

    events.coinChallengeMask = 7;
    window->AddCoinChallengeCount(100);
    EXPECT_EQ(events.coinChallengeCount, 100);
    window->ResetCoinChallenge();
    EXPECT_EQ(std::tie(events.coinChallengeCount, events.coinChallengeMask), std::tuple(0, 0));
    // Unlike the duel's reset, which left EndTime at 99, this one also sets the event's end time
    // to -1.
    EXPECT_EQ(events.GetActivityInfo(CoinChallenge).EndTime, -1);

    window->SetLevelPass2();
    // Works on what SetLevelPass2 has just stored, so the order matters; the indices 8 and 3 are
    // the result of both calls.
    window->AddLevelProgress();
    EXPECT_EQ(std::tie(events.levelPassCurIdx, events.levelPassRewardIdx), std::tuple(8, 3));
}

// The stage list is empty while no collect event drives the bar: the stage stays at its start.
TEST_F(DataWindow, TheCollectStageKeepsWithinItsRewards) {
    const Ref<MainDebugDataAlert> window = Open();
    window->ReduceCollectStage();
    EXPECT_EQ(events.CollectActivityLv, 0);
    // With no rewards listed, 0 is the ceiling as well as the floor, so adding changes nothing
    // either.
    window->AddCollectStage();
    EXPECT_EQ(events.CollectActivityLv, 0);
}

// The console's milestone entry opens the window on the row of level 1000 for a look; without a home scene the
// pop-up limit's label reads 0.
TEST_F(DataWindow, TheMilestoneEntryOpensTheWindowOnLevelOneThousand) {
    // Goes through the console's interface and not through the data window, which stays closed in
    // this test.
    DebugInterface::Instance().OpenMilestoneAlert();
    const Ref<MilestoneAlert> window = driver.WaitForWindow("MilestoneAlert").As<MilestoneAlert>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->_levelText->TextStr(), "1000");
    EXPECT_TRUE(window->openWithBg) << "over its own dark background";
    EXPECT_EQ(DebugInterface::Instance().GetNameActivity_PopCount(), "弹窗次数：\n0-无效待查");
}
}

#include "../home/HomeVisit.h"
#include "game/profile/SettingAlert.h"

namespace {

// Starts the real home screen, which the bare stage above lacks: these tests need its settings
// button and its coin bar.
class DataWindowFromSettings : public HomeVisit {};

// The window that edits and wipes the save once opened from the settings of any build. It opens in development builds
// only now, beneath the settings, and its buttons can be reached once the settings have closed.
TEST_F(DataWindowFromSettings, OpensInDevelopmentBuildsOnlyAndCanBeUsedOnceTheSettingsClose) {
    SaveAtSecondRoom();
    Launch();
    driver.Tap("MainSceneUI/Setting");
    const Ref<SettingAlert> settings = driver.WaitForWindow("SettingAlert").As<SettingAlert>();
    const Ref<Node> gear = settings->node->FindDescendant("DebugData");
    ASSERT_TRUE(gear);
    EXPECT_FALSE(gear->ActiveInHierarchy()) << "no gear outside development builds";
    // The hidden gear cannot be tapped, so its handler is called directly. That no window follows
    // shows that the handler checks the build itself and does not rely on the gear being hidden.
    settings->OnOenGMView();
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("MainDebugDataAlert"));

    // The mode changes in the running game, with the settings still open, so the same handler now
    // gets through.
    QVConst::kDebugMode = 0;
    settings->OnOenGMView();
    driver.WaitForWindow("MainDebugDataAlert");
    // The data window opened beneath the settings, so they have to close before its buttons can
    // take a tap.
    driver.Tap("SettingAlert/Close");
    driver.WaitForWindowToClose("SettingAlert");
    driver.Wait(1);
    const int lives = PlayerData::LifeCount();
    // Spends all lives, so the button's +5 has to give exactly 5, with no earlier lives mixed in.
    PlayerData::CostLife(lives);
    const Ref<BaseAlert> data = driver.Window("MainDebugDataAlert");
    ASSERT_TRUE(data);
    const Ref<Node> firstButton = data->node->FindDescendant("SmallButton");
    EXPECT_TRUE(driver.ReachablePoint(firstButton)) << "no mask was left over the window";
    driver.Tap(firstButton);
    EXPECT_EQ(PlayerData::LifeCount(), 5) << "the first button, lives +5, was within reach";
}

// Its coins -10,000 button with fewer coins than that: none are left, and the home's coin bar shows none (it failed
// on a count below zero).
TEST_F(DataWindowFromSettings, TheCoinsDownButtonLeavesNoCoinsAndNoDebt) {
    SaveAtSecondRoom();
    Launch();
    QVConst::kDebugMode = 0;
    UIMgr::Instance()->ShowAlert(MainDebugDataAlert::kKey, {.showBlackBgType = kNoMask});
    const Ref<MainDebugDataAlert> data = driver.WaitForWindow("MainDebugDataAlert").As<MainDebugDataAlert>();
    ASSERT_TRUE(data);
    // The case needs fewer than 10,000 coins; with more, the button would leave a remainder and
    // never reach the floor at 0.
    ASSERT_LT(PlayerData::GoldCoin(), 10000);
    // Despite its name, this is the handler that takes 10,000 coins away.
    data->AddBell();
    driver.Wait(1);
    EXPECT_EQ(PlayerData::GoldCoin(), 0);
    // The count on display is kept apart from the stored one, so both are checked once the bar has
    // had a second to follow.
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, 0);
}

}
