// A button of the booster bar.
#pragma once

#include "engine/scene/Component.h"

class LevelBoosterButton final : public Component {
public:
    int itemId = 0;

    void UseBooster();

    COMPONENT(LevelBoosterButton, Component);
};
