#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"

ACTIVITY_NOT_BUILT(ActivityType::TeamTreasure, ActivityType::TeamBattle, ActivityType::TeamTournament);

bool ActivityMgr::IsTeamTreasureNotAllowed() {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::IsTeamBattleNotAllowed() {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::IsTeamTournamentNotAllowed() {
    NOT_BUILT();
    return false;
}
