// A player who joins a team whose members have already opened the way to a chest this week: the chest stands
// reached before the joining, says so when tapped, and pays nothing, however the player taps it.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/treasure/TeamTreasureWindows.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "services/rules/WireNames.h"

#include <gtest/gtest.h>

TEST(TeamTreasureJoin, AChestTheTeamReachedBeforeTheJoiningSaysSoAndPaysNothing) {
    Driver driver({.now = DateTime(2027, 3, 10, 12).Stamp()}); // a Wednesday of the treasure
    TeamWorld::UseStarterWorld();
    // The events a level 60 player meets on that day would fill the treasure's column before it.
    TeamWorld::LaunchAt(driver, 60, 0, true);
    TeamWorld::ScoreTreasure(driver, "GoldenHive", {150, 120});
    TeamWorld::JoinStarterTeam(driver, "GoldenHive");
    PlayerTeamData& own = PlayerData::GetTeamData();
    EXPECT_EQ(own.JoinTeamTreasureScore, 270) << "the members' points of the week when the player joined";
    // The levels that won those points, which the rules ask of the player's entry in the team.
    TeamWorld::TellLevelsWon(driver, 4);
    own.TreasureScore = 20;
    own.SaveData();

    driver.Tap("TeamTreasureBtn");
    driver.WaitForWindow("TeamTreasureAlert");
    driver.Wait(2);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("_rewardObj1/Box");
    driver.Wait(0.3f);
    EXPECT_NE(driver.Describe().find("Your team reached this chest before you joined."), std::string::npos)
        << driver.Describe();
    driver.Tap("_rewardObj1/Box");
    driver.Wait(0.3f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(own.TreasureRewardMask & (1 << 1), 0) << "the first chest is not the player's";
}

// The player joins in a week whose tier the team has not had chosen yet: the tier their game chooses at the joining
// is the team's, written to its document for the other members to take.
TEST(TeamTreasureJoin, TheTierChosenAsThePlayerJoinsIsWrittenToTheTeam) {
    Driver driver({.now = DateTime(2027, 3, 10, 12).Stamp()}); // a Wednesday of the treasure
    TeamWorld::UseStarterWorld();
    TeamWorld::LaunchAt(driver, 60, 0, true);
    TeamWorld::JoinStarterTeam(driver, "GoldenHive");
    const PlayerTeamData& own = PlayerData::GetTeamData();
    const int team = own.TeamId;
    const int tier = own.TreasureTierType;
    ASSERT_GE(tier, 0) << "the joining chose the week's tier";
    driver.Wait(2);
    const Value stored =
        TeamWorld::TeamDocument(driver, team).ValueOr(WireNames::TeamDocument::kTreasureTier, Value(-1));
    EXPECT_EQ(TeamWire::Number(stored).value_or(-1), tier)
        << "the team's document holds the tier the player's game chose";
}
