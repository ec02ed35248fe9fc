// A player who joins a team whose members have already opened the way to a chest this week: the chest stands
// reached before the joining, says so when tapped, and pays nothing, however the player taps it.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/events/team/treasure/TeamTreasureWindows.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"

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
