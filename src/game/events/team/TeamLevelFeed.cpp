// A won level counts for the player's team, in the one team event that runs: the treasure, else the battle, else the
// tournament. The corridor asks only the first that runs; when that one cannot take it, the team counts the level
// alone.
#include "game/core/GameMgr.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"

namespace {

bool InTeam() { return PlayerData::GetTeamData().TeamId > 0; }

bool FeedTreasure(const LevelWin& win) {
    if (!InTeam() || ActivityMgr::IsTeamTreasureNotAllowed() ||
        !GameMgr::IsActivityDownloaded(ActivityType::TeamTreasure))
        return false;
    ActivityMgr::TeamTreasureAddNum = win.multiplier;
    PlayerData::GetTeamData().AddPassLvCount(1, win.doubling * win.multiplier, -1, -1);
    return true;
}

// The rescue scene's rows count even before the player has entered the battle.
bool FeedBattle(const LevelWin& win) {
    PlayerTeamData& team = PlayerData::GetTeamData();
    if (!InTeam() || (!win.isRescue && team.BattleState <= 0) || ActivityMgr::IsTeamBattleNotAllowed() ||
        !GameMgr::IsActivityDownloaded(ActivityType::TeamBattle))
        return false;
    ActivityMgr::TeamBattleAddNum = win.multiplier;
    team.AddPassLvCount(1, -1, win.doubling * win.multiplier, -1);
    FirebaseDbMgr::SaveTeamBattleData();
    return true;
}

// Never from the rescue scene, nor while the remote configuration has shut it.
bool FeedTournament(const LevelWin& win) {
    PlayerTeamData& team = PlayerData::GetTeamData();
    if (win.isRescue || ActivityMgr::IsTeamTournamentForceClosed() || !InTeam() || team.TournamentState <= 0 ||
        ActivityMgr::IsTeamTournamentNotAllowed() || !GameMgr::IsActivityDownloaded(ActivityType::TeamTournament))
        return false;
    ActivityMgr::TeamTournamentAddNum = win.multiplier;
    team.AddPassLvCount(1, -1, -1, win.doubling * win.multiplier);
    FirebaseDbMgr::SaveTeamTournamentData();
    return true;
}

void CheckTreasure() { ActivityMgr::CheckTeamTreasureActivity(false); }
void CheckBattle() { ActivityMgr::CheckTeamBattleActivity(false); }
void CheckTournament() { ActivityMgr::CheckTeamTournamentActivity(false); }

// The switchboard's fresh start: the player's scores and marks of the event go, as when a new one opens.
void FreshTreasure() {
    ActivityMgr::ResetTeamTreasure();
    PlayerData::GetTeamData().ResetTeamTreasure(false);
}
void FreshBattle() {
    ActivityMgr::ResetTeamBattle();
    PlayerData::GetTeamData().ResetTeamBattle(false);
}
void FreshTournament() {
    ActivityMgr::ResetTeamTournament();
    PlayerData::GetTeamData().ResetTeamTournament(false);
}

ACTIVITY_HOOKS({.type = ActivityType::TeamTreasure,
                .check = &CheckTreasure,
                .feedLevel = &FeedTreasure,
                .freshStart = &FreshTreasure});
ACTIVITY_HOOKS(
    {.type = ActivityType::TeamBattle, .check = &CheckBattle, .feedLevel = &FeedBattle, .freshStart = &FreshBattle});
ACTIVITY_HOOKS({.type = ActivityType::TeamTournament,
                .check = &CheckTournament,
                .feedLevel = &FeedTournament,
                .freshStart = &FreshTournament});

}

bool ActivityMgr::IsTeamTournamentForceClosed() {
    const int* value = forceCloseActivitys.Find(ActivityType::TeamTournament);
    return value && *value == 1;
}
