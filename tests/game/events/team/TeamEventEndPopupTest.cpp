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
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"

#include "game/ui/windows/BaseAlert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The state of the player's week of `type`.
int WeekState(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type).State; }

// The player joins a team of twelve in a running week of `type`, and passes the visit's pop-ups by.
void JoinTheWeek(Driver& driver, ActivityType type) {
    TeamWorld::UseStarterWorld();
    TeamWorld::LaunchAt(driver, 50, -1, true);
    TeamWorld::JoinStarterTeam(driver, "GoldenHive");
    ASSERT_EQ(WeekState(type), 1) << "the week runs for a team of twelve";
    Script::Run(driver, "dismiss 120");
}

// The next visit home, once the week has ended: the ended week waits for its player.
void HomeAfterTheEnd(Driver& driver, ActivityType type) {
    GameMgr::PopAlertOver = false;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    ASSERT_EQ(WeekState(type), 2) << "the ended week waits for its player";
}

// The visit's pop-ups passed by up to `window`; whether it came. `tries` counts each pop-up's passes.
bool PopupsUpTo(Driver& driver, const std::string& window, std::map<std::string, size_t>& tries) {
    bool shown = false;
    WalkThePopups(driver, 150, [&](const std::string& top) {
        if (top == window) return shown = true;
        PassBy(driver, top, tries[top]++);
        return false;
    });
    return shown;
}

}

TEST(TeamEventEndPopup, ATournamentWithoutAGroupShowsItsEndAtHomeAndItsClaimClosesIt) {
    const ActivityType type = ActivityType::TeamTournament;
    const std::string window = "TeamTournamentAlert";
    Driver driver({.now = DateTime(2027, 3, 14, 10).Stamp()}); // a Sunday of the tournament
    ASSERT_NO_FATAL_FAILURE(JoinTheWeek(driver, type));

    driver.SetClock(DateTime(2027, 3, 15, 10).Stamp()); // the Monday after its end
    ASSERT_NO_FATAL_FAILURE(HomeAfterTheEnd(driver, type));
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

// A player back a week after a battle or tournament that the team took part in by its size, while another member's
// game has placed the team in the running week's group: that group holds the places of the running week, not of the
// ended one. The ended week's window shows no team of another week's group, nor a place in it; with no group row of
// the ended week the team has no place to be paid for, so its claim pays the member's place alone and settles the
// week.
struct OtherWeeksGroup {
    const char* name;
    ActivityType type;
    const char* window;
    DateTime played, back; // noons of the ended week and of the running one
    int battleScore, tournamentItems;
    const int* memberPlace;
};

void PrintTo(const OtherWeeksGroup& week, std::ostream* out) { *out << week.name; }

class EndedWeekInAnotherWeeksGroup : public testing::TestWithParam<OtherWeeksGroup> {};

TEST_P(EndedWeekInAnotherWeeksGroup, ShowsAndPaysNoPlaceOfIt) {
    const OtherWeeksGroup& week = GetParam();
    const std::string window = week.window;
    Driver driver({.now = week.played.Stamp()});
    ASSERT_NO_FATAL_FAILURE(JoinTheWeek(driver, week.type));
    // The player wins a level for the team this week, and never opens the event.
    TeamWorld::TellLevelsWon(driver, (std::max(week.battleScore, week.tournamentItems) + 5) / 6);
    PlayerData::GetTeamData().AddPassLvCount(1, -1, week.battleScore, week.tournamentItems);
    TeamWorld::TellTheWin(driver);

    driver.SetClock(week.back.Stamp());
    TeamWorld::PlaceInGroup(driver, week.type == ActivityType::TeamTournament,
                            {{"BattleBirds", 900}, {"GoldenHive", 40}});
    ASSERT_NO_FATAL_FAILURE(HomeAfterTheEnd(driver, week.type));
    std::map<std::string, size_t> tries;
    const bool shown = PopupsUpTo(driver, window, tries);
    ASSERT_TRUE(shown) << driver.Describe();
    driver.Wait(12);
    EXPECT_FALSE(driver.Shows("BattleBirds")) << "a team of the running week's group\n" << driver.Describe();
    for (const char* place : {"#1", "#2"}) EXPECT_FALSE(driver.Shows(place)) << driver.Describe();
    const std::string place = driver.TextOf(window + "/_finishedRankTxt");
    EXPECT_FALSE(std::ranges::any_of(place, [](char c) { return c >= '0' && c <= '9'; }))
        << "the team's place reads \"" << place << "\", though it has none";
    const std::map<int, int> memberCoins{{0, 0}, {1, 500}, {2, 300}, {3, 200}};
    const int coins = PlayerData::GoldCoin();
    // One tap claims; the reward's window closes by its own tap, and the visit's pop-ups go on to their end.
    const int member = memberCoins.at(*week.memberPlace);
    driver.Tap(window + "/_claimBtn");
    // The least team place pays 200 coins; the tournament's reached steps may pay a few coins of their own.
    EXPECT_LT(PlayerData::GoldCoin() - coins - member, 200) << "no team place is paid, beside the member's place";
    WalkThePopups(driver, 60, [&](const std::string& top) {
        PassBy(driver, top, tries[top]++);
        return false;
    });
    EXPECT_TRUE(GameMgr::PopAlertOver) << "the walk through the pop-ups came to its end\n" << driver.Describe();
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(week.type);
    EXPECT_TRUE(info.State == 1 && info.EndTime > TimeU::Now())
        << "the claim settles the ended week, and the running one opens";
}

INSTANTIATE_TEST_SUITE_P(
    TeamEventEndPopup, EndedWeekInAnotherWeeksGroup,
    testing::Values(OtherWeeksGroup{"Battle", ActivityType::TeamBattle, "TeamBattleAlert", DateTime(2027, 3, 18, 12),
                                    DateTime(2027, 3, 25, 12), 30, -1, &ActivityMgr::TeamBattlePlayerRank},
                    OtherWeeksGroup{"Tournament", ActivityType::TeamTournament, "TeamTournamentAlert",
                                    DateTime(2027, 3, 14, 12), DateTime(2027, 3, 21, 12), -1, 3,
                                    &ActivityMgr::TeamTournamentPlayerRank}),
    [](const testing::TestParamInfo<OtherWeeksGroup>& info) { return info.param.name; });

// A team that takes part by its size and that no member placed during the week, where another team was placed in the
// week's group: the ended week's window places the team in that group and reads it, so the team stands at its place
// there, below the other team's score, and its claim pays that place's team reward, not the first place's.
TEST(TeamEventEndPopup, ATeamPlacedAfterItsBattleEndedIsPaidItsPlaceInTheGroup) {
    const ActivityType type = ActivityType::TeamBattle;
    Driver driver({.now = DateTime(2027, 3, 18, 12).Stamp()}); // a Thursday of the battle
    ASSERT_NO_FATAL_FAILURE(JoinTheWeek(driver, type));
    TeamWorld::PlaceInGroup(driver, false, {{"BattleBirds", 90000}});
    TeamWorld::TellLevelsWon(driver, 5);
    PlayerData::GetTeamData().AddPassLvCount(1, -1, 30, -1);
    TeamWorld::TellTheWin(driver);

    driver.SetClock(DateTime(2027, 3, 25, 12).Stamp()); // the next week's battle
    ASSERT_NO_FATAL_FAILURE(HomeAfterTheEnd(driver, type));
    std::map<std::string, size_t> tries;
    const bool shown = PopupsUpTo(driver, "TeamBattleAlert", tries);
    if (!shown) driver.Tap("TeamBattleBtn");
    driver.WaitForWindow("TeamBattleAlert");
    driver.Wait(12);
    EXPECT_TRUE(driver.Shows("BattleBirds")) << "the group's other team\n" << driver.Describe();
    EXPECT_TRUE(driver.Shows("#2")) << driver.Describe();
    const int coins = PlayerData::GoldCoin();
    const int memberPlace = ActivityMgr::TeamBattlePlayerRank;
    const std::map<int, int> memberCoins{{0, 0}, {1, 500}, {2, 300}, {3, 200}};
    driver.Tap("TeamBattleAlert/_claimBtn");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1200 + memberCoins.at(memberPlace))
        << "the second place's team reward, and the member's place";
    WalkThePopups(driver, 60, [&](const std::string& top) {
        PassBy(driver, top, tries[top]++);
        return false;
    });
    EXPECT_EQ(WeekState(type), 1) << "the claim settles the ended week, and the running one opens";
}

// A member who scored this week and never looked at the tournament: its own row opens at the score it last saw and
// moves to its final place as the window shows the week's end. The claim pays the member's final place, the one the
// row settles at and shows beside its reward, however soon it is tapped; the team's place only where another team
// stood in its group (alone there, the team's place reads "-" and pays nothing).
class AnEndedTournament : public testing::TestWithParam<bool> {};

TEST_P(AnEndedTournament, PaysTheMembersFinalPlaceAndTheTeamsPlaceOnlyAmongOthers) {
    const bool rival = GetParam();
    const ActivityType type = ActivityType::TeamTournament;
    const std::string window = "TeamTournamentAlert";
    Driver driver({.now = DateTime(2027, 3, 14, 12).Stamp()}); // a Sunday of the tournament
    ASSERT_NO_FATAL_FAILURE(JoinTheWeek(driver, type));
    if (rival) TeamWorld::PlaceInGroup(driver, true, {{"BattleBirds", 1}});
    TeamWorld::TellLevelsWon(driver, 1);
    PlayerData::GetTeamData().AddPassLvCount(1, -1, -1, 4);
    TeamWorld::TellTheWin(driver);

    driver.SetClock(DateTime(2027, 3, 15, 10).Stamp()); // the Monday after its end
    ASSERT_NO_FATAL_FAILURE(HomeAfterTheEnd(driver, type));
    std::map<std::string, size_t> tries;
    const bool shown = PopupsUpTo(driver, window, tries);
    ASSERT_TRUE(shown) << driver.Describe();
    driver.Wait(2); // the own row is still on its way
    EXPECT_EQ(driver.TextOf(window + "/_finishedRankTxt"), rival ? "#1" : "-") << driver.Describe();
    ASSERT_EQ(ActivityMgr::TeamTournamentPlayerRank, 1) << "the member scored the week's most";
    const int coins = PlayerData::GoldCoin();
    driver.Tap(window + "/_claimBtn");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + (rival ? 1500 : 0) + 500) << "the team's first place and the member's";
}

INSTANTIATE_TEST_SUITE_P(TeamEventEndPopup, AnEndedTournament, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithARivalTeam" : "AloneInItsGroup";
                         });
