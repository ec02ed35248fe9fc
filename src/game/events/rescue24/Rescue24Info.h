// The 24-hour rescue event, as the level-won window shows its progress below its buttons.
#pragma once

#include "engine/scene/Component.h"

class Rescue24Info final : public Component {
public:
    void ShowLevelSuccess();

    COMPONENT(Rescue24Info, Component);
};
