// Weak, so that a real definition takes over without an edit here.
#include "game/level/board/CollectFlyItem.h"
#include "game/level/board/EffectMgr.h"
#include "game/level/board/LevelMapU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/rewards/flight/BoardFlights.h"

#pragma clang attribute push(__attribute__((weak)), apply_to = function)
// The weak attribute reaches only the functions between the push and the pop. A stub placed
// outside them would be a strong symbol, and would clash at link time with a second definition of
// the same method.
void LevelLogic::OnBoosterButtonClick(Ref<Component>) { NOT_BUILT(); }
bool LevelLogic::RefreshBoosterTips() {
    NOT_BUILT();
    // Empty braces make a false bool, so a caller that gets this far is told false.
    return {};
}
void LevelLogic::ShowOneOnOneMove(int) { NOT_BUILT(); }
void LevelSceneUI::ShowCollectItemAni(int, int) { NOT_BUILT(); }
void LevelSceneUI::ShowOneOnOneCollectAni(Ref<ElementSprite>, int) { NOT_BUILT(); }
void LevelSceneUI::AddOneOnOneCollectAni(Ref<ElementSprite>, int) { NOT_BUILT(); }
void LevelSceneUI::HideOneOnOneCollectAni(Ref<ElementSprite>) { NOT_BUILT(); }
#pragma clang attribute pop
