// The team tab in each of its states, and the team windows.
#include "lab/Gallery.h"
#include "lab/teams/TeamWorld.h"

#include "game/launch/FirebaseMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamInfoAlert.h"

namespace {

using TeamWorld::Member;

const std::vector<Member> kOwls = {{"ann", "Ann", 420, 12, 1, 3}, {"bo", "Bo_Ray", 388, 3, 2, 5},
                                   {"cy", "Cy", 301, 0, 0, 7},     {"dee", "Dee", 250, 0, 0, 9},
                                   {"eli", "Eli", 199, 0, 0, 11},  {"fay", "<b>Fay</b>", 120, 0, 0, 13}};

void LaunchAt(Driver& driver, int level, int teamId) {
    driver.SaveAtSecondRoom(level);
    PlayerData::SetNameStr("Juniper");
    PlayerData::SetGoldCoin(2400);
    PlayerTeamData& team = PlayerData::GetTeamData();
    team.TeamId = teamId;
    team.SaveData();
    driver.Launch();
    driver.WaitForHome();
    driver.WaitUntil("the cloud services", [] { return FirebaseMgr::IsReady(); });
}

void SeedWorld(Driver& driver) {
    TeamWorld::PutTeam(driver, 11, "WiseOwls", 1, kOwls, 7, 0);
    TeamWorld::PutTeam(driver, 12, "SunnyBakers", 0, {{"gus", "Gus", 510, 20, 1}, {"hal", "Hal", 230, 0, 0}}, 23, 50);
    TeamWorld::PutTeam(driver, 13, "LarkNest", 1, {{"ivy", "Ivy", 95, 0, 1}}, 61, 0);
    TeamWorld::PutRecommendations(driver, {11, 12, 13});
}

void OpenTab(Driver& driver) {
    driver.Tap("TeamTab");
    driver.WaitForWindow("TeamAlert");
    driver.Wait(1.5f);
}

// The player joins the owls, and the chat has a few things in it.
void LaunchInOwls(Driver& driver) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    FirebaseDbMgr::LeaveTeam(PlayerData::GetAccountId_DB(), {});
    TeamWorld::PutMessage(driver, 11, 1, kOwls[0], "Welcome everyone! Ask for lives any time.");
    TeamWorld::PutMessage(driver, 11, 2, kOwls[5], "<b>bold?</b> no, just my name");
    TeamWorld::PutLifeRequest(driver, 11, "bo", 2);
    bool joined = false;
    FirebaseDbMgr::GetTeamInfo(11, Unowned([&joined](const TeamData* team) {
                                   if (team) FirebaseDbMgr::RequestJoinTeam(team, Unowned([&joined](bool) { joined = true; }));
                               }));
    driver.WaitUntil("joining the owls", [&] { return joined; });
}

}

SCREEN(TeamTabLocked) {
    LaunchAt(driver, 20, -1);
    OpenTab(driver);
}

SCREEN(TeamTabUnlocked) {
    LaunchAt(driver, 21, -1);
    OpenTab(driver);
}

SCREEN(TeamTabJoin) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    OpenTab(driver);
}

SCREEN(TeamTabCreate) {
    LaunchAt(driver, 160, 0);
    OpenTab(driver);
    driver.Tap("createBtn");
    driver.Wait(0.5f);
}

SCREEN(TeamTabChat) {
    LaunchInOwls(driver);
    OpenTab(driver);
    driver.Wait(1);
}

SCREEN(TeamInfoAlert) {
    LaunchInOwls(driver);
    OpenTab(driver);
    driver.Tap("teamInfoBtn");
    driver.WaitForWindow("TeamInfoAlert");
    driver.Wait(1.5f);
}

SCREEN(TeamTabOffline) {
    LaunchAt(driver, 60, 0);
    driver.SetOnline(false);
    OpenTab(driver);
}
