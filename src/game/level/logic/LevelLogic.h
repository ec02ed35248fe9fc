// The running level's board logic.
#pragma once

#include "engine/scene/Component.h"

class LevelLogic : public Component {
public:
    // Missing outside a level.
    static Ref<LevelLogic> Instance();

    // Set once the board has left the screen at the end of the level.
    bool isChessHided = false;
};
