#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelLogic.h"

Ref<LevelLogic> LevelLogic::Instance() {
    NOT_BUILT();
    return {};
}

Ref<ILevelLogic> ILevelLogic::Instance() {
    NOT_BUILT();
    return {};
}
