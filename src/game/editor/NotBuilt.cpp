#include "game/editor/EditorEntranceGroupU.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"

void EditorU::ClearMovingFrames() { NOT_BUILT(); }
void EditorU::ClearMovingFrameWall(int) { NOT_BUILT(); }

#include "game/editor/EditorTargetAreaHooks.h"

void EditorTargetAreaHooks::BedsideTable(bool) { NOT_BUILT(); }
void EditorTargetAreaHooks::TopHat(bool) { NOT_BUILT(); }
void EditorTargetAreaHooks::SnowCannon(bool) { NOT_BUILT(); }
void EditorTargetAreaHooks::LampGenerator(bool) { NOT_BUILT(); }
