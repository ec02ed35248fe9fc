// The spinner that covers the screen while an answer is awaited.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class WaitingAlert final : public BaseAlert {
public:
    static void HideLoading();

    COMPONENT(WaitingAlert, BaseAlert);
};
