// A plane that fires just leaves the board, so that a level goes on.
#include "engine/core/Fault.h"
#include "game/level/specials/plane/FlyPropeller.h"
#include "game/level/specials/plane/PlaneCombos.h"

class SpecialPlane_B final : public SpecialSprite {
    std::shared_ptr<Combo> ClickComb() override { return Combo::Make<Plane_BAndJewelCombo>(this); }

    COMPONENT(SpecialPlane_B, SpecialSprite);
};
FIELDS(SpecialPlane_B);

void Plane_BAndJewelCombo::ActiveSpecial(bool, int) {
    NOT_BUILT();
    Dismiss(Find<SpecialSprite>());
}
void TwoPlane_BCombo::ActiveSpecial(bool, int) {
    NOT_BUILT();
    DismissBoth();
}
void Plane_BAndBomb_BCombo::ActiveSpecial(bool, int) {
    NOT_BUILT();
    DismissBoth();
}
void Plane_BAndRowCol_BCombo::ActiveSpecial(bool, int) {
    NOT_BUILT();
    DismissBoth();
}

void FlyPropeller::ClearFlightLoopSounds() { NOT_BUILT(); }
