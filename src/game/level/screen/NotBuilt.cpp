#include "engine/core/Fault.h"
#include "game/level/screen/LevelSceneUI.h"

void LevelSceneUI::ShowWinningStreakBooster(std::vector<int>, std::vector<Ref<ElementSprite>>) { NOT_BUILT(); }
void LevelSceneUI::ShowOneOnOneCollectAni_Step(int, int) { NOT_BUILT(); }
