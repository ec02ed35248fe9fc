// A team that takes part in the tournament (or the battle) by its size, and that no member placed in the week's group
// (nobody opened the event): after the end there is no group to read, yet the week waits for its player in its ended
// state. Its window comes with the next visit home, reads the places itself, and its claim closes the week; the home
// screen's walk through its pop-ups then goes on to its end, as the home screen shows again before the window closes.
#include "lab/Driver.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"

#include "game/ui/windows/BaseAlert.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The state of the player's week of `type`.
int WeekState(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type).State; }

// The player joins a team of twelve in a running week of `type`, and passes the visit's pop-ups by.
void JoinTheWeek(Driver& driver, ActivityType type) {
    TeamWorld::UseStarterWorld();
    TeamWorld::LaunchAt(driver, 50, -1);
    TeamWorld::JoinStarterTeam(driver, "GoldenHive");
    ASSERT_EQ(WeekState(type), 1) << "the week runs for a team of twelve";
    Script::Run(driver, "dismiss 120");
}

// The other pop-ups of a visit are passed by, by the back key or else by their controls in turn.
void PassBy(Driver& driver, const std::string& top, size_t tried) {
    std::vector<Ref<Node>> controls;
    if (const Ref<BaseAlert> open = driver.Window(top))
        for (const Ref<Node>& control : driver.ReachableControls())
            if (control->IsChildOf(open->node)) controls.push_back(control);
    if (tried % 2 == 0 || controls.empty())
        driver.PressBack();
    else
        driver.Tap(controls.at(tried / 2 % controls.size()));
}

}

TEST(TeamEventEndPopup, ATournamentWithoutAGroupShowsItsEndAtHomeAndItsClaimClosesIt) {
    const ActivityType type = ActivityType::TeamTournament;
    const std::string window = "TeamTournamentAlert";
    Driver driver({.now = DateTime(2027, 3, 14, 10).Stamp()}); // a Sunday of the tournament
    ASSERT_NO_FATAL_FAILURE(JoinTheWeek(driver, type));

    driver.SetClock(DateTime(2027, 3, 15, 10).Stamp()); // the Monday after its end
    GameMgr::PopAlertOver = false;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    ASSERT_EQ(WeekState(type), 2) << "the ended week waits for its player";
    // The ended week's window is answered by its claim.
    bool shown = false;
    std::map<std::string, size_t> tries;
    WalkThePopups(driver, 150, [&](const std::string& top) {
        if (top == window) {
            shown = true;
            driver.Wait(2);
            driver.Tap(window + "/_claimBtn");
            return false;
        }
        PassBy(driver, top, tries[top]++);
        return false;
    });
    EXPECT_TRUE(shown) << driver.Describe();
    EXPECT_EQ(WeekState(type), 0) << "the claim closes the week";
    EXPECT_TRUE(GameMgr::PopAlertOver) << "the walk through the pop-ups came to its end\n" << driver.Describe();
}

// A player back a week after a battle that the team took part in by its size, while another member's game has placed
// the team in the running week's group: that group holds the places of the running week, not of the ended one. The
// ended week's window shows no team of another week's group, nor a place in it, and its claim settles the week.
TEST(TeamEventEndPopup, AnEndedBattleReadsNoPlacesOfTheRunningWeeksGroup) {
    const ActivityType type = ActivityType::TeamBattle;
    Driver driver({.now = DateTime(2027, 3, 18, 12).Stamp()}); // a Thursday of the battle
    ASSERT_NO_FATAL_FAILURE(JoinTheWeek(driver, type));
    // The player wins a level for the team this week, and never opens the battle.
    PlayerData::GetTeamData().AddPassLvCount(1, -1, 30, -1);

    driver.SetClock(DateTime(2027, 3, 25, 12).Stamp()); // the next week's battle
    TeamWorld::PlaceInGroup(driver, false, {{"BattleBirds", 900}, {"GoldenHive", 40}});
    GameMgr::PopAlertOver = false;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    ASSERT_EQ(WeekState(type), 2) << "the ended week waits for its player";
    std::map<std::string, size_t> tries;
    bool shown = false;
    WalkThePopups(driver, 150, [&](const std::string& top) {
        if (top == "TeamBattleAlert") return shown = true;
        PassBy(driver, top, tries[top]++);
        return false;
    });
    if (!shown) driver.Tap("TeamBattleBtn");
    driver.WaitForWindow("TeamBattleAlert");
    driver.Wait(12);
    EXPECT_FALSE(driver.Shows("BattleBirds")) << "a team of the running week's group\n" << driver.Describe();
    EXPECT_FALSE(driver.Shows("#2")) << driver.Describe();
    // One tap claims; the reward's window closes by its own tap, and the visit's pop-ups go on to their end.
    driver.Tap("TeamBattleAlert/_claimBtn");
    WalkThePopups(driver, 60, [&](const std::string& top) {
        PassBy(driver, top, tries[top]++);
        return false;
    });
    EXPECT_TRUE(GameMgr::PopAlertOver) << "the walk through the pop-ups came to its end\n" << driver.Describe();
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    EXPECT_TRUE(info.State == 1 && info.EndTime > TimeU::Now())
        << "the claim settles the ended week, and the running one opens";
}
