// A conveyor belt drawn along a path of cells. It is scenery: nothing rides on it.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/DirectionType.h"

class GridIndexMap;
struct ConveyorConfig;

// The picture of one cell of a belt: one of its children, named by the way the belt runs through the cell ("Right")
// or, on a corner, by the way it enters and the way it leaves ("RightDown").
class ConveyorCell : public Component {
public:
    void InitFirst(DirectionType preDirection, DirectionType nextDirection, bool isLoop);
    void InitMiddle(DirectionType preDirection, DirectionType nextDirection);
    void InitLast(DirectionType preDirection, bool isLoop);

    // The name of the picture that shows, or empty.
    std::string Shown() const;

private:
    void Show(const std::string& name);

    COMPONENT(ConveyorCell, Component);
};

class Conveyor {
public:
    int FirstPointIndex = 0;
    int RemainStep = 0;
    const ConveyorConfig* Config = nullptr;
    std::vector<Ref<Node>> conveyorCellObjList; // in path order

    // Lays the belt's pictures on the board.
    void Init(const ConveyorConfig& config);
    void AttachFrameVisuals() const;
    void RemapFrame(GridIndexMap& shift);
};
