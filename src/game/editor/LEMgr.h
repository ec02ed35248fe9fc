// The manager of the level editor.
#pragma once

#include "game/core/Singleton.h"

class LevelConfig;

ENUM(EditFirstType, Terrain, Obstruct, Portal, Conveyor, BigChessboard, MoveTile, Special, Element, Barrier, Large,
     Ground, Surround, Cover, Sky, Append, Delete);

class LEMgr : public ComponentSingleton<LEMgr> {
public:
    std::shared_ptr<LevelConfig> levelConfig; // the level being edited
    EditFirstType editFirstType = EditFirstType::Terrain;
    // Dragging moves the big board instead of editing it.
    bool isNeedMoveBigChessBoard = false;

    COMPONENT(LEMgr, ComponentSingleton<LEMgr>);
};
