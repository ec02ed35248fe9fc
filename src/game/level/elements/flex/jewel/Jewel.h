// The plain piece that fills the board. It lights up under a finger.
#pragma once

#include "game/level/elements/flex/jewel/FiveColorSprite.h"

class Jewel : public FiveColorSprite {
public:
    // A tap shakes it where it lies.
    void OnClickAddOrder() override {}
    void OnClickEndReduceOrder() override {}

protected:
    void OnUpdate() override;
    void OnPressDown() override;
    void OnPressHold() override;
    void OnPressUp() override;

private:
    bool isPressing = false;
    int pressingFrame = 0;

    COMPONENT(Jewel, FiveColorSprite);
};
