// The player picks a card that the album lacks and asks the team for it; the pick is sent as "Team_Card_Request".
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;

class RequestCardWithSelectionAlert final : public BaseAlert {
public:
    static void Preload(ResQueue& queue);

    COMPONENT(RequestCardWithSelectionAlert, BaseAlert);
};
