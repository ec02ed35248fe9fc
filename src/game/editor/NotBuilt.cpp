/*
 * Each of these two frame-clearing calls of the editor runs NOT_BUILT().
 */
#include "game/editor/EditorEntranceGroupU.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"

void EditorU::ClearMovingFrames() { NOT_BUILT(); }
void EditorU::ClearMovingFrameWall(int) { NOT_BUILT(); }
