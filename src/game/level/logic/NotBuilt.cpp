#include "game/level/logic/LevelLogic.h"

Ref<LevelLogic> LevelLogic::Instance() {
    NOT_BUILT();
    return {};
}
