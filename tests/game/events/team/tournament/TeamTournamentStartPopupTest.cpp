// The tournament lasts one day: its start window has to come in among the first pop-ups of the day, ahead of the
// long events that are due at the same time, or a player who comes home a few times never hears of it. Closed, it
// hands the walk on and takes its black veil with it, so the home screen answers again.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/core/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

#include <gtest/gtest.h>

namespace {

// A Sunday morning of the tournament.
int64_t SundayMorning() { return DateTime(2027, 3, 14, 10).Stamp(); }

int PopupsOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type).PopupTotalTimes; }

}

TEST(TeamTournamentStartPopup, TheFirstReturnHomeOfTheDayAnnouncesItAmongTheOtherEventsDue) {
    Driver driver({.now = SundayMorning()});
    TeamWorld::UseStarterWorld();
    TeamWorld::LaunchAt(driver, 60, -1);
    TeamWorld::JoinStarterTeam(driver, "GoldenHive");
    // Long past the new player's tasks, all claimed: their list would take one of the visit's three event windows.
    PlayerData::GetActivityData().SetActivityState(ActivityType::NewFriendTask, ActivityInfo::kFinished);
    PlayerData::GetActivityData().SaveData();
    // The launch's own look at home shows nothing.
    driver.WaitUntil("the launch's walk to end", [] { return GameMgr::PopAlertOver; });
    ASSERT_EQ(PopupsOf(ActivityType::TeamTournament), 0);
    ASSERT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::TeamTournament).State, 1);

    GameMgr::PopAlertOver = false;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    bool announced = false;
    for (int i = 0; i < 120 && !GameMgr::PopAlertOver; ++i) {
        driver.Wait(1);
        announced = announced || driver.Window("TeamTournamentStartAlert");
        if (!GameMgr::PopAlertOver) driver.PressBack();
    }
    ASSERT_TRUE(GameMgr::PopAlertOver) << driver.Describe();
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg());
    EXPECT_TRUE(announced) << driver.Describe();
    EXPECT_EQ(PopupsOf(ActivityType::TeamTournament), 1);
}
