// The developer's switchboard: forcing events open and closed, their looks, and fresh starts.
#include "game/events/ActivitySwitchboard.h"

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "lab/Driver.h"
#include "lab/Script.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>

namespace {

using enum ActivityType;

ActivityInfo Info(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

class Switchboard : public testing::Test {
protected:
    Switchboard() {
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(30);
        // By its own rule the spin wheel is far off.
        ActivityListCFG::items["2"] = {.Id = 2, .StartType = "0", .StartLevel = 99};
        ActivityMgr::Init();
        QVConst::kDebugMode = 0;
    }
};

}

TEST_F(Switchboard, ForcesAnEventOpenAndClosedAndHandsItBackToItsRule) {
    ASSERT_TRUE(ActivitySwitchboard::Open(Spin));
    EXPECT_EQ(Info(Spin).State, 1);
    EXPECT_EQ(Info(Spin).EndTime, TimeU::Now() + 48 * TimeU::kMsPerHour);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(Spin), ActivitySwitchboard::kForcedOpen);
    ASSERT_TRUE(ActivitySwitchboard::Close(Spin));
    EXPECT_EQ(Info(Spin).State, 0);
    ActivitySwitchboard::Open(Spin);
    ActivitySwitchboard::Release(Spin);
    EXPECT_EQ(Info(Spin).State, 0) << "its rule shuts it again";
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(Spin), ActivitySwitchboard::kNormal);
}

TEST_F(Switchboard, AFreshStartWipesTheRunAndStartsItOverWhileForcedOpen) {
    ActivitySwitchboard::Open(Spin);
    ActivityData& data = PlayerData::GetActivityData();
    data.SetActivityOpenTimes(Spin, 4);
    data.SetActivityTotalPopupTimes(Spin, 3);
    ASSERT_TRUE(ActivitySwitchboard::FreshStart(Spin));
    EXPECT_EQ(Info(Spin).State, 1);
    EXPECT_EQ(Info(Spin).OpenTimes, 1);
    EXPECT_EQ(Info(Spin).PopupTotalTimes, 0);
    // An event with its own record wipes that too: the win streak waits to open again from 1.
    data.WinningStreakCount = 3;
    ActivitySwitchboard::Close(WinningStreak);
    ActivitySwitchboard::FreshStart(WinningStreak);
    EXPECT_EQ(data.WinningStreakCount, -1);
}

TEST_F(Switchboard, AThemeReplacesTheEventsWindowsAndKeepsTheOthersInOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "2^3,2026-06-10 12:00:00,2026-06-24 12:00:00"},
        {"6^1,2026-01-01,2027-01-01", "6^1,2026-01-01,2027-01-01;2^3,2026-06-10 12:00:00,2026-06-24 12:00:00"},
        {"6^1,2026-01-01,2027-01-01;2^7,2026-01-01,2026-02-01|9,2026-06-01,2026-07-01;12^4,2026-01-01,2027-01-01",
         "6^1,2026-01-01,2027-01-01;2^3,2026-06-10 12:00:00,2026-06-24 12:00:00;12^4,2026-01-01,2027-01-01"},
    };
    for (const auto& [before, after] : cases) {
        Prefs::SetString("kActivityTheme", before);
        ActivitySwitchboard::ChangeActivityTheme(Spin, 3);
        EXPECT_EQ(Prefs::GetString("kActivityTheme"), after);
        EXPECT_EQ(GameMgr::activityThemeTimeDic.ValueOr(Spin).Theme, ActivityTheme::Christmas);
    }
    ActivitySwitchboard::Open(Spin, int(ActivityTheme::Easter));
    EXPECT_EQ(Info(Spin).Theme, int(ActivityTheme::Easter));
}

TEST_F(Switchboard, CommandsByNameAndNumberAndWhatItRefuses) {
    EXPECT_EQ(ActivitySwitchboard::Run("open Spin theme Christmas; close 8"), "");
    EXPECT_EQ(Info(Spin).State, 1);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(RemoveAds), ActivitySwitchboard::kForcedClosed);
    const int pastTheLastKind = int(ActivityType::Max), pastTheLastTheme = int(ActivityTheme::Max);
    const std::pair<std::string, std::string> refused[] = {
        {Format("open Spin theme {0}", pastTheLastTheme), Format("{0} is no theme", pastTheLastTheme)},
        {"close Spin theme 3", "usage: close KIND"},
        {Format("open {0}", pastTheLastKind), Format("{0} is no kind of event", pastTheLastKind)},
        {"shut Spin", "shut is no switch: open, close, normal or fresh"},
        {"fresh", "fresh needs an event"},
    };
    for (const auto& [command, answer] : refused) EXPECT_EQ(ActivitySwitchboard::Run(command), answer) << command;
    // Release builds have no switches at all.
    QVConst::kDebugMode = 2;
    EXPECT_EQ(ActivitySwitchboard::Run("open Spin"), "the switchboard acts in development builds only");
    EXPECT_FALSE(ActivitySwitchboard::Open(Spin));
    EXPECT_FALSE(ActivitySwitchboard::FreshStart(Spin));
}

// The battle pass's own rule keeps a running season to its end: a forced close says so, with the end and the console
// entry that ends the season now, and holds the pass shut once the season is over.
TEST_F(Switchboard, ClosingARunningBattlePassSaysItRunsToTheEndOfItsSeason) {
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(BattlePass, DateTime(2026, 6, 11, 9, 30).Stamp());
    data.SaveData();
    EXPECT_EQ(ActivitySwitchboard::Run("close BattlePass"),
              "BattlePass runs on to the end of its season at 2026-06-11 09:30 UTC and stays closed after it; "
              "console 活动/BattlePass/重置数据 ends the season now");
    EXPECT_EQ(Info(BattlePass).State, 1);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(BattlePass), ActivitySwitchboard::kForcedClosed);
}

// An event that runs until its own rule ends it, without an end time, says so rather than naming a date of 1970.
TEST_F(Switchboard, ClosingAnEventWithNoEndTimeSaysItRunsOnByItsOwnRule) {
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(BattlePass, 0);
    data.SaveData();
    EXPECT_EQ(ActivitySwitchboard::Run("close BattlePass"),
              "BattlePass runs on until its own rule ends it, having no end time, and stays closed after it");
}

TEST_F(Switchboard, OpeningWithTheLookThatAlreadyHoldsKeepsItsScheduledWindow) {
    const std::string scheduled = "2^3,2026-06-01,2026-06-20";
    Prefs::SetString("kActivityTheme", scheduled);
    GameMgr::CheckActivityTheme(scheduled);
    ASSERT_TRUE(ActivitySwitchboard::Open(Spin, int(ActivityTheme::Christmas)));
    EXPECT_EQ(Prefs::GetString("kActivityTheme"), scheduled);
    EXPECT_EQ(Info(Spin).Theme, int(ActivityTheme::Christmas));
    ActivitySwitchboard::Open(Spin, int(ActivityTheme::Easter));
    EXPECT_NE(Prefs::GetString("kActivityTheme"), scheduled);
    EXPECT_EQ(GameMgr::activityThemeTimeDic.ValueOr(Spin).Theme, ActivityTheme::Easter);
}

namespace {

// A player who never had a merge board, the second board's art on the device.
class SwitchboardLaterBoard : public Switchboard, public testing::WithParamInterface<ActivityType> {
protected:
    SwitchboardLaterBoard() { GameMgr::HadDownloadedActivityList = {int(Merge2), int(GetParam())}; }
};

}

// The board's own first opening would hand such a player the second board in its place: forced, it opens alone.
TEST_P(SwitchboardLaterBoard, ForcedOpenItOpensAloneAfresh) {
    const ActivityType board = GetParam();
    ASSERT_TRUE(ActivitySwitchboard::Open(board));
    EXPECT_EQ(Info(board).State, 1);
    EXPECT_EQ(Info(board).EndTime, TimeU::Now() + 48 * TimeU::kMsPerHour);
    EXPECT_EQ(Info(Merge2).State, 0) << "the second board stays shut";
    EXPECT_EQ(PlayerData::GetActivityData().Merge2TotalOpenTimes, 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, SwitchboardLaterBoard, testing::Values(Merge3, Merge4, Merge5, Merge6),
                         [](const auto& info) { return EnumName(info.param); });

// Forced open before its content is on the device, a board's button comes once the content has, and leads in. The
// player stands below the first level of every board, less the levels the boards' checks look ahead: no check asks
// for a board's content, nor opens the second board as a first one, before the switch does.
TEST(SwitchboardAtHome, AForcedBoardsButtonComesWithItsContentAndLeadsToItsBoard) {
    Driver driver;
    CfgFiles::LoadAll();
    int lowest = std::numeric_limits<int>::max();
    for (const ActivityListVo& row : ActivityListCFG::Rows())
        if (MergeU::IsMergeActivity(ActivityType{row.Id})) lowest = std::min(lowest, row.StartLevel);
    constexpr int kLookAhead = 5;
    driver.LaunchToHome(lowest - kLookAhead - 1);
    ASSERT_FALSE(GameMgr::IsActivityDownloaded(Merge6));
    Script::Run(driver, "event open Merge6; expect-event Merge2 0; wait 5; tap Merge6Btn; window Merge6View");
}
