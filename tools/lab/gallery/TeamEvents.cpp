// The team battle and the team treasure: their windows while they run and after their end, and their start windows,
// for a player in one of the starter world's big teams.
#include "lab/Gallery.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"

using namespace TeamWorld;

namespace {

// Thursday 2027-03-11: the treasure's last hours of the week and the battle's first; Wednesday for the treasure alone.
const int64_t kThursday = DateTime(2027, 3, 11, 7).Stamp();
const int64_t kWednesday = DateTime(2027, 3, 10, 12).Stamp();

void OpenEntry(Driver& driver, std::string_view button, std::string_view window) {
    driver.Tap(button);
    driver.WaitForWindow(window);
    driver.Wait(2);
}

}

SCREEN(TeamTreasureRunning) {
    InBigTeam(driver, kWednesday, 320, 0);
    OpenEntry(driver, "TeamTreasureBtn", "TeamTreasureAlert");
}

// Two of the hive had won 150 and 120 points of the week before the player joined: the first chest (250) stands open,
// reached before the joining, and tapping it says so.
SCREEN(TeamTreasureLateJoiner) {
    driver.SetClock(kWednesday);
    UseStarterWorld();
    LaunchAt(driver, 60, 0, true);
    ScoreTreasure(driver, "GoldenHive", {150, 120});
    JoinStarterTeam(driver, "GoldenHive");
    TellLevelsWon(driver, 4);
    PlayerTeamData& own = PlayerData::GetTeamData();
    own.TreasureScore = 20;
    own.SaveData();
    OpenEntry(driver, "TeamTreasureBtn", "TeamTreasureAlert");
    driver.Tap("_rewardObj1/Box");
    driver.Wait(0.5f);
}

SCREEN(TeamTreasureEnded) {
    InBigTeam(driver, kThursday, 320, 0);
    OpenEntry(driver, "TeamTreasureBtn", "TeamTreasureAlert");
    driver.MoveClock(2 * 3600);
    driver.Wait(2);
}

SCREEN(TeamTreasureStart) {
    driver.SetClock(kWednesday);
    LaunchAt(driver, 60, 0, true);
    driver.Tap("TeamTreasureBtn");
    driver.WaitForWindow("TeamTreasureStartAlert");
    driver.Wait(1);
}

SCREEN(TeamBattleTeams) {
    InBigTeam(driver, kThursday + 2 * TimeU::kMsPerHour, 0, 45, true);
    OpenEntry(driver, "TeamBattleBtn", "TeamBattleAlert");
}

SCREEN(TeamBattleMembers) {
    InBigTeam(driver, kThursday + 2 * TimeU::kMsPerHour, 0, 45);
    OpenEntry(driver, "TeamBattleBtn", "TeamBattleAlert");
    driver.Tap("_teamBtn");
    driver.Wait(1.5f);
}

SCREEN(TeamBattleEnded) {
    InBigTeam(driver, kThursday + 2 * TimeU::kMsPerHour, 0, 45, true);
    OpenEntry(driver, "TeamBattleBtn", "TeamBattleAlert");
    driver.MoveClock(3 * 86400);
    driver.Wait(2);
}

// No other team was placed in the week's group: the team's place reads "-", with no team reward; the member's place
// in the hive still pays.
SCREEN(TeamBattleEndedAlone) {
    InBigTeam(driver, kThursday + 2 * TimeU::kMsPerHour, 0, 45);
    OpenEntry(driver, "TeamBattleBtn", "TeamBattleAlert");
    driver.MoveClock(3 * 86400);
    driver.Wait(2);
}

SCREEN(TeamBattleStart) {
    driver.SetClock(kThursday + 2 * TimeU::kMsPerHour);
    LaunchAt(driver, 60, 0, true);
    driver.Tap("TeamBattleBtn");
    driver.WaitForWindow("TeamBattleStartAlert");
    driver.Wait(1);
}
