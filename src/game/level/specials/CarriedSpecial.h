// What the rocket and the bomb share: a plane can carry them, and they jump past each other when swapped together.
#pragma once

#include "game/level/specials/SpecialSprite.h"

class FlyPlaneShadow;

class CarriedSpecial : public SpecialSprite, public IFlyBringElement {
public:
    void StartBring() override;
    // The picture stays hidden.
    void EndBring() override;
    void AddOrder(int order) override;

protected:
    // In a jump, the piece's stand-in is drawn this far above its own order.
    static constexpr int kJumpOrder = 380;

    // Puts the picture away for the stand-in, whose shadow it casts. With none, the picture is back.
    void PoseForJump(Ref<Node> standIn);

private:
    Ref<SpriteRenderer> _glow;
    Ref<FlyPlaneShadow> _onlyShadow;

    COMPONENT(CarriedSpecial, SpecialSprite);
};
