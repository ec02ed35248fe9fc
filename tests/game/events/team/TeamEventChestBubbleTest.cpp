// The bubble of a team event's chest says what it holds and how far the player still is from it: the treasure's
// chest the points the team still lacks, the tournament's box of the second kitchen the spoons still to collect.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"

#include <gtest/gtest.h>

namespace {

void ExpectBubbleSays(Driver& driver, std::string_view words) {
    EXPECT_NE(driver.Describe().find(words), std::string::npos) << driver.Describe();
    for (const std::string& problem : driver.LayoutProblems()) ADD_FAILURE() << problem;
}

}

TEST(TeamEventChestBubble, TheTreasuresChestSaysHowManyPointsTheTeamStillLacks) {
    Driver driver({.now = DateTime(2027, 3, 10, 12).Stamp()}); // a Wednesday of the treasure
    TeamWorld::UseStarterWorld();
    TeamWorld::LaunchAt(driver, 60, 0, true);
    TeamWorld::JoinStarterTeam(driver, "GoldenHive");
    PlayerTeamData& own = PlayerData::GetTeamData();
    // The levels that won those points, which the rules ask of the player's entry in the team.
    TeamWorld::TellLevelsWon(driver, 4);
    own.TreasureScore = 20;
    own.SaveData();

    driver.Tap("TeamTreasureBtn");
    driver.WaitForWindow("TeamTreasureAlert");
    driver.Wait(2);
    driver.Tap("_rewardObj2/Box");
    driver.Wait(0.5f);
    ExpectBubbleSays(driver, "580 more points to open this chest.");
}

TEST(TeamEventChestBubble, TheTournamentsSecondKitchenBoxSaysHowManySpoonsAreStillToCollect) {
    Driver driver;
    // Sunday 2027-03-14, inside the tournament's day: 12 spoons, shown already, stand in the second kitchen.
    TeamWorld::InTournamentTeam(driver, DateTime(2027, 3, 14, 10).Stamp(), 12, 12);
    driver.Tap("TeamTournamentBtn");
    driver.WaitForWindow("TeamTournamentAlert");
    driver.Wait(3);
    driver.Tap("_progress2/Box2/Box");
    driver.Wait(0.5f);
    ExpectBubbleSays(driver, "6 more spoons to open this box.");
}
