// A conveyor belt drawn along a path of cells. It is scenery: nothing rides on it.
#pragma once

#include <memory>
#include <vector>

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

class Conveyor : public std::enable_shared_from_this<Conveyor> {
public:
    int FirstPointIndex = 0;
    int RemainStep = 0;
    const ConveyorConfig* Config = nullptr;
    std::vector<Ref<Node>> conveyorCellObjList; // in path order

    // Lays the belt's pictures on the board.
    void Init(const ConveyorConfig& config);
    void AttachFrameVisuals() const;
    void RemapFrame(GridIndexMap& shift);

    // The same pictures on the level editor's board, where they arrive one by one.
    void Init_Edit(const ConveyorConfig& config);
    void DestroyConveyorCell_Edit();

private:
    // The picture of entry `i` of the belt's path.
    static void PickPicture(ConveyorCell& cell, const ConveyorConfig& config, size_t i);
    int editDrawing = 0; // counts the editor's redraws of this belt
};

namespace ConveyorU {
// Every belt of the edited level, drawn again.
void UpdateSprite_Edit();
// The belt being laid: a point on each of its cells and the lines between them.
void DrawTmpPoint_Editor();
} // namespace ConveyorU
