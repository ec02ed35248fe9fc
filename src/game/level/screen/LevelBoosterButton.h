// A button of the booster bar.
#pragma once

#include "engine/scene/Component.h"

class LevelBoosterButton final : public Component {
public:
    int itemId = 0;
    // Hides the tips of the other buttons.
    Callback<> HideOtherTipFunc;

    void UseBooster();
    void ShowLockTip(bool isShow);

    COMPONENT(LevelBoosterButton, Component);
};
