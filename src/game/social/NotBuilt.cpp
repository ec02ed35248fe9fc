/*
 * Gives the team badge and team info window bodies that invoke NOT_BUILT.
 */
#include "engine/core/Fault.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamInfoAlert.h"

FIELDS(TeamBadge);
void TeamBadge::Init(int) { NOT_BUILT(); }
FIELDS(TeamInfoAlert);
void TeamInfoAlert::Show(int, bool) { NOT_BUILT(); }
