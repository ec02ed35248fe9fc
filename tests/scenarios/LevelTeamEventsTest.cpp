// A won level's team points when the team got into its battle or its tournament after home last read the team: the
// level's start takes the team in, so the win counts as it does for a team that home already saw taking part.
#include "game/config/ConfigMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLevel = 60;

// A player of team 7 with one team event open for two more days (a won level feeds only the first that
// runs); the team of `members`, placed in this issue's group or not; the player's own mark of taking part as given.
// Then the player's newest level is won, as players go on from level to level: the points it gave the event.
int WinWithTeam(Driver& driver, ActivityType open, bool placed, int members, int takingPart) {
    ActivityData& events = PlayerData::GetActivityData();
    const int64_t end = TimeU::Now() + 2 * TimeU::kMsPerDay;
    for (const ActivityType type : {ActivityType::TeamTreasure, ActivityType::TeamBattle, ActivityType::TeamTournament})
        events.SetActivityState(type, ActivityInfo::kClosed);
    events.SetActivityState(open, ActivityInfo::kOpen);
    events.SetActivityEndTime(open, end);
    GameMgr::HadDownloadedActivityList.push_back(int(open));
    TeamData team;
    team.id = 7;
    team.name = "Larks";
    team.members[PlayerData::GetAccountId_DB()] = "1_1_1_60_0_0_Me";
    team.memberNum = members;
    if (placed) {
        team.battleId = FirebaseDbMgr::GetTeamBattleIssue(end) + "/1/1/1";
        team.tournamentId = FirebaseDbMgr::GetTeamTournamentIssue(end) + "/1/1/1";
    }
    FirebaseDbMgr::SetMyTeamData(&team);
    PlayerTeamData& own = PlayerData::GetTeamData();
    own.TeamId = 7;
    own.TeamName = team.name;
    own.TeamBadge = 1;
    own.BattleState = own.TournamentState = takingPart;
    own.BattleScore = own.TournamentScore = 0;

    std::shared_ptr<LevelConfig> level = LevelText::Parse("goal y 999\nmoves 7\nboard\n b g y p\n g y p b\n r r b r\n");
    level->levelId = PlayerData::MaxUnlockLevelId();
    ConfigMgr::Instance()->ProvideLevel(level);
    LevelPlay::EnterAndWait(driver, level->levelId);
    driver.MoveClock(90); // a level's play, which the server's bounds on a level's climb count on
    LevelSceneMgr::SetLevelSuccess();
    const int points = open == ActivityType::TeamBattle ? own.BattleScore : own.TournamentScore;
    // The team's record answers the win's write; it lands before the next case sets up its own team.
    driver.Wait(2);
    return points;
}

}

TEST(LevelTeamEvents, ATeamThatGotIntoItsEventSinceHomeLastLookedScoresAsOneHomeSaw) {
    Driver driver;
    driver.SaveReturningPlayer(kLevel);
    driver.Launch();
    driver.WaitForHome();
    for (const ActivityType type : {ActivityType::TeamBattle, ActivityType::TeamTournament}) {
        SCOPED_TRACE(int(type));
        const int honest = WinWithTeam(driver, type, true, 3, 1);
        ASSERT_GT(honest, 0);
        EXPECT_EQ(WinWithTeam(driver, type, true, 3, 0), honest) << "placed in this issue's group";
        EXPECT_EQ(WinWithTeam(driver, type, false, 10, 0), honest) << "ten members take part unplaced";
        EXPECT_EQ(WinWithTeam(driver, type, false, 9, 0), 0) << "a small team not yet placed does not";
    }
}
