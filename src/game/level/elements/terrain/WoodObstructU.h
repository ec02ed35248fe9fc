// Walls between cells.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/DirectionType.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/editor/EditModes.h"

// The walls drawn on a cell of the editor's board, one piece a side.
class Obstruct : public Component {
public:
    Ref<Node> up, down, left, right;

    // Shows the piece on that side; nothing for a direction that is not a side.
    void Add(DirectionType direction);

    COMPONENT(Obstruct, Component);
};

class WoodObstruct : public Obstruct {
    COMPONENT(WoodObstruct, Obstruct);
};

namespace WoodObstructU {

inline constexpr char kWoodObstructPath[] = "Assets/Res/Prefabs/Element/Terrain/WoodObstruct/WoodObstruct";

bool CheckObstructBetweenTwoIndex(int elementIndex1, int elementIndex2);

// ---- In the level editor ----
// The wall on that side of the cell, once: the smaller cell comes first, -1 standing for the outside of the board.
void AddObstruct_Edit(int elementIndex, EditSecondObstructType directionType, ObstructType obstructType);
// Every wall on the cell's four sides.
void RemoveObstruct_Edit(int elementIndex);
// Each wall is drawn as a side of its first cell: the right or lower side of it, for two cells of the board.
void UpdateSprite_Edit();

} // namespace WoodObstructU
