#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

Ref<LevelLogic> LevelLogic::Instance() {
    NOT_BUILT();
    return {};
}

bool CollectTargetU::isNeedCollect(LevelCollectType) {
    NOT_BUILT();
    return false;
}
bool CollectTargetU::isNeedFlyTopToCollect(Ref<ElementSprite>) {
    NOT_BUILT();
    return false;
}
int CollectTargetU::GetLevelGoalIndex(LevelCollectType) {
    NOT_BUILT();
    return -1;
}
bool CollectTargetU::IsEndCollectGoal(LevelCollectType) {
    NOT_BUILT();
    return false;
}
void LevelSceneMgr::CostStep(int) { NOT_BUILT(); }
void LevelSceneMgr::addAlreadyCollectCount(LevelCollectType, int) { NOT_BUILT(); }
