#include "game/level/specials/plane/PlaneCombos.h"

void Plane_BAndJewelCombo::ActiveSpecial(bool, int) { NOT_BUILT(); }
void TwoPlane_BCombo::ActiveSpecial(bool, int) { NOT_BUILT(); }
void Plane_BAndBomb_BCombo::ActiveSpecial(bool, int) { NOT_BUILT(); }
void Plane_BAndRowCol_BCombo::ActiveSpecial(bool, int) { NOT_BUILT(); }
