// The team tournament: its window while it runs (the replay of a member's new spoons through the first title, the
// group's board), after its end, its start window, its rules page, for a player in one of the starter world's big
// teams.
#include "lab/Gallery.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"

using namespace TeamWorld;

namespace {

// Sunday 2027-03-14: the tournament runs from 08:00 to Monday 08:00.
const int64_t kTournamentSunday = DateTime(2027, 3, 14, 10).Stamp();

void OpenTournamentWindow(Driver& driver, float seconds) {
    driver.Tap("TeamTournamentBtn");
    driver.WaitForWindow("TeamTournamentAlert");
    driver.Wait(seconds);
}

}

SCREEN(TeamTournamentReplay) {
    InTournamentTeam(driver, kTournamentSunday, 6, 0);
    OpenTournamentWindow(driver, 12);
}

SCREEN(TeamTournamentTeams) {
    InTournamentTeam(driver, kTournamentSunday, 16, 16, true);
    OpenTournamentWindow(driver, 2);
}

SCREEN(TeamTournamentMembers) {
    InTournamentTeam(driver, kTournamentSunday, 16, 16);
    OpenTournamentWindow(driver, 2);
    driver.Tap("_teamBtn");
    driver.Wait(1.5f);
}

SCREEN(TeamTournamentTitle) {
    InTournamentTeam(driver, kTournamentSunday, 12, 8);
    OpenTournamentWindow(driver, 9);
}

SCREEN(TeamTournamentEnded) {
    InTournamentTeam(driver, kTournamentSunday, 16, 16, true);
    OpenTournamentWindow(driver, 2);
    driver.MoveClock(22 * 3600);
    driver.Wait(3);
}

// The team alone in its group: its place reads "-", with no chest of a team place.
SCREEN(TeamTournamentEndedAlone) {
    InTournamentTeam(driver, kTournamentSunday, 16, 16);
    OpenTournamentWindow(driver, 2);
    driver.MoveClock(22 * 3600);
    driver.Wait(3);
}

SCREEN(TeamTournamentStart) {
    driver.SetClock(kTournamentSunday);
    LaunchAt(driver, 60, 0, true);
    driver.Tap("TeamTournamentBtn");
    driver.WaitForWindow("TeamTournamentStartAlert");
    driver.Wait(1);
}

SCREEN(TeamTournamentHelp) {
    InTournamentTeam(driver, kTournamentSunday, 16, 16);
    OpenTournamentWindow(driver, 2);
    driver.Tap("_helpBtn");
    driver.WaitForWindow("TeamTournamentHelpAlert");
    driver.Wait(2);
}
