// A team's card: its members, its score and the way to join.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class TeamInfoAlert final : public BaseAlert {
public:
    // -1 for the player's own team.
    static void Show(int teamId, bool isForce);

    COMPONENT(TeamInfoAlert, BaseAlert);
};
