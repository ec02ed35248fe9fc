// The treasure and the battle open with the week's other events; their start windows come in among the first event
// pop-ups of the day, ahead of the spin, the merge boards and the races, or a player who comes home a few times hears
// of them days late.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/core/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"

#include <gtest/gtest.h>

namespace {

// Comes home a few times after the launch, pressing back on every pop-up, and answers the windows in the order they
// showed, each with the return home that brought it (from 1).
std::vector<std::pair<int, std::string>> ReturnHome(Driver& driver, const std::vector<std::string>& watched,
                                                    int visits) {
    std::vector<std::pair<int, std::string>> shown;
    for (int visit = 1; visit <= visits; ++visit) {
        GameMgr::PopAlertOver = false;
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
        for (int i = 0; i < 120 && !GameMgr::PopAlertOver; ++i) {
            driver.Wait(1);
            for (const std::string& name : watched)
                if (driver.Window(name) && (shown.empty() || shown.back().second != name))
                    shown.emplace_back(visit, name);
            if (!GameMgr::PopAlertOver) driver.PressBack();
        }
        EXPECT_TRUE(GameMgr::PopAlertOver) << driver.Describe();
    }
    return shown;
}

void ExpectAnnouncedEarly(DateTime when, ActivityType type, const std::string& window) {
    Driver driver({.now = when.Stamp()});
    TeamWorld::UseStarterWorld();
    TeamWorld::LaunchAt(driver, 60, -1);
    TeamWorld::JoinStarterTeam(driver, "GoldenHive");
    driver.WaitUntil("the launch's walk to end", [] { return GameMgr::PopAlertOver; });
    ASSERT_EQ(PlayerData::GetActivityData().GetActivityInfo(type).State, 1);
    const auto shown = ReturnHome(driver, {window, "SpinAlert", "Merge2StartAlert", "CollectActivityAlert"}, 2);
    ASSERT_FALSE(shown.empty()) << driver.Describe();
    EXPECT_EQ(shown.front().second, window) << "visit " << shown.front().first << " showed another event first";
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(type).PopupTotalTimes, 1);
}

}

TEST(TeamEventStartPopup, TheTreasureAnnouncesItselfBeforeTheLongEventsOfItsDay) {
    ExpectAnnouncedEarly(DateTime(2027, 3, 15, 10), ActivityType::TeamTreasure, "TeamTreasureStartAlert");
}

TEST(TeamEventStartPopup, TheBattleAnnouncesItselfBeforeTheLongEventsOfItsDay) {
    ExpectAnnouncedEarly(DateTime(2027, 3, 11, 10), ActivityType::TeamBattle, "TeamBattleStartAlert");
}
