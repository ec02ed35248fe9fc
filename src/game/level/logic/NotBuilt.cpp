/*
 * Gives four frame methods of LevelLogic a body that only invokes NOT_BUILT.
 */
#include "game/level/logic/LevelLogic.h"

void LevelLogic::InitMovingFrames() { NOT_BUILT(); }
void LevelLogic::InitStaticCorners() { NOT_BUILT(); }
void LevelLogic::InitFrameViews() { NOT_BUILT(); }
void LevelLogic::DisposeMovingFrames() { NOT_BUILT(); }
