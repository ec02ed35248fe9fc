// A won level counts for the player's team, in the one team event that runs: the treasure, else the battle, else the
// tournament. The corridor asks only the first that runs; when that one cannot take it, the team counts the level
// alone.
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"

#include <algorithm>
#include <string>
#include <vector>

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
// The player's part in a battle that a launch ends before its opening: its team, its points, whether it entered, and
// the points of the battle before, which the next opening moves aside. A battle of that period opened when the clock
// stands in it again goes on with them for the same team (the team's points of it were sent under that battle).
std::string PutBattleAside() {
    const PlayerTeamData& team = PlayerData::GetTeamData();
    return Format("{0} {1} {2} {3}", team.TeamId, team.BattleScore, team.BattleState, team.LastBattleScore);
}

void TakeBattleBack(const std::string& kept, const EndedAtLaunch&) {
    const std::vector<std::string> parts = Strings::Split(kept, ' ');
    PlayerTeamData& team = PlayerData::GetTeamData();
    if (parts.size() < 4 || team.TeamId <= 0 || Strings::ParseInt(parts[0]) != team.TeamId) return;
    // Points won since in the same battle (it was given its own end back, and had not closed) stay.
    team.BattleScore = std::max(team.BattleScore, Strings::ParseInt(parts[1]).value_or(0));
    team.BattleState = std::max(team.BattleState, Strings::ParseInt(parts[2]).value_or(0));
    team.LastBattleScore = Strings::ParseInt(parts[3]).value_or(team.LastBattleScore);
    team.SaveData();
}

ACTIVITY_HOOKS({.type = ActivityType::TeamBattle,
                .check = &CheckBattle,
                .feedLevel = &FeedBattle,
                .freshStart = &FreshBattle,
                .putsAside = &PutBattleAside,
                .takesBack = &TakeBattleBack});
ACTIVITY_HOOKS({.type = ActivityType::TeamTournament,
                .check = &CheckTournament,
                .feedLevel = &FeedTournament,
                .freshStart = &FreshTournament});

}

bool ActivityMgr::IsTeamTournamentForceClosed() {
    const int* value = forceCloseActivitys.Find(ActivityType::TeamTournament);
    return value && *value == 1;
}
