/*
 * Gives one method of the level screen a NOT_BUILT body.
 */
#include "engine/core/Fault.h"
#include "game/level/screen/LevelSceneUI.h"

void LevelSceneUI::ShowOneOnOneCollectAni_Step(int, int) { NOT_BUILT(); }
