#include "game/level/logic/LevelLogic.h"

void LevelLogic::RestoreProgress_Cache() { NOT_BUILT(); }
void LevelLogic::InitSkyType_Cache() { NOT_BUILT(); }
void LevelLogic::InitGroundType_Cache() { NOT_BUILT(); }
void LevelLogic::InitElementSprite_Cache() { NOT_BUILT(); }
void LevelLogic::InitSurroundType_Cache() { NOT_BUILT(); }
void LevelLogic::InitCoverType_Cache() { NOT_BUILT(); }
void LevelLogic::InitLargeType_Cache() { NOT_BUILT(); }
void LevelLogic::InitMovingFrames() { NOT_BUILT(); }
void LevelLogic::InitStaticCorners() { NOT_BUILT(); }
void LevelLogic::InitFrameViews() { NOT_BUILT(); }
void LevelLogic::DisposeMovingFrames() { NOT_BUILT(); }
