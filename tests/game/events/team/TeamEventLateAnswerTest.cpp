// A team event's window whose team record comes after its ten seconds of patience: it first draws what it holds, and
// redraws its member board from the record once it comes, with the member who joined meanwhile.
#include "lab/Driver.h"
#include "lab/HeldAnswers.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/core/TimeU.h"
#include "game/events/team/battle/TeamBattleWindows.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/treasure/TeamTreasureWindows.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/lists/VariableRingList.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Case {
    const char* button;
    const char* window;
    int64_t now;
    // The member's scores: only the event that runs at `now` holds one, as only its levels can have won it.
    int treasure;
    int battle;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.window; }

class TeamEventLateAnswer : public testing::TestWithParam<Case> {};

}

TEST_P(TeamEventLateAnswer, TheBoardIsRedrawnFromTheTeamRecordThatCameLate) {
    const Case& c = GetParam();
    Driver driver;
    TeamWorld::InBigTeam(driver, c.now, c.treasure, c.battle);
    const int teamId = PlayerData::GetTeamData().TeamId;
    driver.Tap(c.button);
    const Ref<TeamEventAlert> first = driver.WaitForWindow(c.window).As<TeamEventAlert>();
    ASSERT_TRUE(first);
    driver.Wait(2);
    const size_t before = first->board.rows.size();
    first->OnCloseBtn();
    driver.WaitForWindowToClose(c.window);

    // A new member joins while the record the game holds grows old; the next reading of it is slow.
    TeamWorld::Joins(driver, teamId, {.id = "late-member-1", .name = "Wren"});
    driver.MoveClock(FirebaseDbMgr::updateCurTeamDataCd / 1000 + 60);
    HeldAnswers held(TeamBackend::TeamDocument(teamId).Text());
    driver.Tap(c.button);
    const Ref<TeamEventAlert> window = driver.WaitForWindow(c.window).As<TeamEventAlert>();
    ASSERT_TRUE(window);
    // The battle's member tab on show: the board redrawn is the one the player looks at.
    if (const Ref<TeamBattleAlert> battle = window.As<TeamBattleAlert>()) driver.Tap("_teamBtn");
    driver.Wait(11);
    ASSERT_GE(held.Caught(), 1) << "the window asked for the team afresh";
    EXPECT_EQ(window->board.rows.size(), before) << "past its patience it draws the record it held";
    held.Release();
    driver.Wait(2);
    EXPECT_EQ(window->board.rows.size(), before + 1) << "the record that came late, with the member who joined";
    const Ref<TeamBattleAlert> battle = window.As<TeamBattleAlert>();
    const Ref<TeamTreasureAlert> treasure = window.As<TeamTreasureAlert>();
    const Ref<VariableRingList> list = battle ? battle->_playerList : treasure->_scrollList;
    EXPECT_EQ(list->DataCount(), int(before + 1)) << "the board lists the member who joined";
    EXPECT_FALSE(window->_connectionLostObj->ActiveSelf());
    if (battle) EXPECT_TRUE(battle->_playerList->node->Parent()->ActiveSelf()) << "still on the member tab";
}

// Wednesday for the treasure, Thursday's first hours of the battle.
INSTANTIATE_TEST_SUITE_P(
    Windows, TeamEventLateAnswer,
    testing::Values(Case{"TeamTreasureBtn", "TeamTreasureAlert", DateTime(2027, 3, 10, 12).Stamp(), 20, 0},
                    Case{"TeamBattleBtn", "TeamBattleAlert", DateTime(2027, 3, 11, 9).Stamp(), 0, 20}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.window); });

// The tournament's member board, drawn from the record held past its patience, is drawn anew from the one that came.
TEST(TeamTournamentLateAnswer, TheMemberBoardIsRedrawnFromTheTeamRecordThatCameLate) {
    Driver driver;
    TeamWorld::InTournamentTeam(driver, DateTime(2027, 3, 14, 10).Stamp(), 16, 16);
    const int teamId = PlayerData::GetTeamData().TeamId;
    driver.Tap("TeamTournamentBtn");
    Ref<TeamTournamentAlert> window = driver.WaitForWindow("TeamTournamentAlert").As<TeamTournamentAlert>();
    ASSERT_TRUE(window);
    driver.Wait(2);
    driver.Tap("_teamBtn");
    driver.Wait(1);
    const size_t before = size_t(window->_playerList->DataCount());
    window->OnCloseBtn();
    driver.WaitForWindowToClose("TeamTournamentAlert");

    TeamWorld::Joins(driver, teamId, {.id = "late-member-1", .name = "Wren"});
    driver.MoveClock(FirebaseDbMgr::updateCurTeamDataCd / 1000 + 60);
    HeldAnswers held(TeamBackend::TeamDocument(teamId).Text());
    driver.Tap("TeamTournamentBtn");
    window = driver.WaitForWindow("TeamTournamentAlert").As<TeamTournamentAlert>();
    ASSERT_TRUE(window);
    driver.Wait(11);
    driver.Tap("_teamBtn");
    driver.Wait(1);
    ASSERT_GE(held.Caught(), 1);
    EXPECT_EQ(size_t(window->_playerList->DataCount()), before);
    held.Release();
    driver.Wait(3);
    EXPECT_EQ(size_t(window->_playerList->DataCount()), before + 1) << "the record that came late";
}

// The boards drawn anew once the replay of the score has played (here at the tournament's end) keep the own row at
// the score it was raised to, not at the one the window opened with.
TEST(TeamTournamentLateAnswer, ARebuildAfterTheReplayKeepsTheOwnRowAtItsShownScore) {
    Driver driver;
    TeamWorld::InTournamentTeam(driver, DateTime(2027, 3, 15, 7, 40).Stamp(), 6, 0);
    driver.Tap("TeamTournamentBtn");
    const Ref<TeamTournamentAlert> window = driver.WaitForWindow("TeamTournamentAlert").As<TeamTournamentAlert>();
    ASSERT_TRUE(window);
    driver.WaitUntil("the replay to end", [&] { return !window->IsReplaying() && window->_myRankItem->curData; }, 30);
    driver.Wait(1);
    const int shown = window->_myRankItem->curData->_tournamentScore;
    ASSERT_GT(shown, 0) << "the replay raised the own row";
    driver.SetClock(DateTime(2027, 3, 15, 8, 0, 1).Stamp());
    driver.Wait(2);
    ASSERT_TRUE(window->_finishedObj->ActiveSelf()) << "rebuilt at the end";
    EXPECT_EQ(window->_myRankItem->curData->_tournamentScore, shown);
}
