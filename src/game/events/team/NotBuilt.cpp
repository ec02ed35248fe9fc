/*
 * Marks the team tournament as not built, its not-allowed check included.
 */
#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"

ACTIVITY_NOT_BUILT(ActivityType::TeamTournament);

bool ActivityMgr::IsTeamTournamentNotAllowed() {
    NOT_BUILT();
    return false;
}
