// Walls in the level editor.
#include "engine/scene/Node.h"
#include "game/core/ElementU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/resources/ResU.h"

// All four pieces are required, which is why Add uses them without a test.
FIELDS(Obstruct, REQUIRED(up), REQUIRED(down), REQUIRED(left), REQUIRED(right));
FIELDS(WoodObstruct);

// Only ever shows pieces, so several calls add up to several walls on one cell; nothing here hides
// a side again.
void Obstruct::Add(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: return up->SetActive(true);
    case DirectionType::Down: return down->SetActive(true);
    case DirectionType::Left: return left->SetActive(true);
    case DirectionType::Right: return right->SetActive(true);
    default: return;
    }
}

namespace WoodObstructU {

namespace {

std::vector<ObstructConfig>& Walls() { return EditedLevel().obstructConfigList; }

// None stands for a choice that is not a side, and AddObstruct_Edit then does nothing.
DirectionType SideOf(EditSecondObstructType side) {
    switch (side) {
    case EditSecondObstructType::Up: return DirectionType::Up;
    case EditSecondObstructType::Down: return DirectionType::Down;
    case EditSecondObstructType::Left: return DirectionType::Left;
    case EditSecondObstructType::Right: return DirectionType::Right;
    default: return DirectionType::None;
    }
}

} // namespace

void AddObstruct_Edit(int elementIndex, EditSecondObstructType directionType, ObstructType obstructType) {
    const DirectionType side = SideOf(directionType);
    if (side == DirectionType::None) return;
    int first = elementIndex;
    int second = ElementU::GetIndexByDirection(elementIndex, side, true);
    // Sorting gives one wall the same pair from either cell: the right side of 12 and the left
    // side of 13 both give 12 and 13. Outside the board, -1 sorts first.
    if (second < first) std::swap(first, second);
    // Looks for the pair both ways round, so that a wall stored unsorted also counts. A wall
    // already there keeps its type.
    const bool there = std::ranges::any_of(Walls(), [&](const ObstructConfig& wall) {
        return (wall.elementIndex1 == first && wall.elementIndex2 == second) ||
               (wall.elementIndex1 == second && wall.elementIndex2 == first);
    });
    if (!there) Walls().push_back({.elementIndex1 = first, .elementIndex2 = second, .obstructType = obstructType});
}

// Takes two passes because the cell may be either the first or the second of a pair. The other
// cell must be a neighbour, so a pair of cells that do not touch stays.
void RemoveObstruct_Edit(int elementIndex) {
    const std::array<int, 4> around = ElementU::GetNear4(elementIndex);
    const auto isAround = [&](int cell) { return std::ranges::find(around, cell) != around.end(); };
    std::erase_if(Walls(), [&](const ObstructConfig& wall) {
        return wall.elementIndex1 == elementIndex && isAround(wall.elementIndex2);
    });
    std::erase_if(Walls(), [&](const ObstructConfig& wall) {
        return wall.elementIndex2 == elementIndex && isAround(wall.elementIndex1);
    });
}

// Rebuilds all pictures from the level's list: destroy the old, gather the sides by first cell,
// then load one picture for each such cell.
void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    LEMgr& mgr = EditorMgr();
    for (const auto& [cell, picture] : mgr.obstructDic)
        if (picture) Destroy(picture->node);
    mgr.obstructDic.clear();
    // One picture a first cell holds all of that cell's walls.
    OrderedMap<int, std::vector<DirectionType>> sides;
    // A wall is drawn only if it is wooden and its first cell has a view; the others stay in the
    // data unseen.
    for (const ObstructConfig& wall : Walls())
        if (wall.obstructType == ObstructType::WoodObstruct && mgr.mapGridItemDic.contains(wall.elementIndex1))
            sides[wall.elementIndex1].push_back(ElementU::GetDirection4(wall.elementIndex1, wall.elementIndex2));
    // Every request of this round carries the number, and the next round raises it, which marks
    // pictures still on their way as out of date.
    const int drawing = ++mgr.obstructDrawing;
    for (const auto& [cell, cellSides] : sides) {
        const Ref<Grid_Item> view = mgr.mapGridItemDic.at(cell);
        if (!view) continue;
        // The sides are copied into the callback, because `sides` is gone by the time a later load
        // ends. The view's own node is the parent, so the picture sits on its cell.
        ResU::Instantiate(kWoodObstructPath, view->commonTrans,
                          Unowned([cell, drawing, shown = cellSides](const std::string& path, Ref<Node> made) {
                              if (!made) return ResU::UnloadAsset(path);
                              // A picture of an earlier drawing that arrives late has no place.
                              if (!LEMgr::Instance() || EditorMgr().obstructDrawing != drawing) return Destroy(made);
                              EditorMgr().AddUnloadRes(path);
                              const Ref<WoodObstruct> picture = made->GetComponent<WoodObstruct>();
                              if (!picture) return;
                              for (const DirectionType side : shown) picture->Add(side);
                              // Recorded only once it is complete, so that the next round finds it
                              // and destroys it. A picture without the component has returned
                              // before this.
                              EditorMgr().obstructDic[cell] = picture;
                          }));
    }
}

} // namespace WoodObstructU
