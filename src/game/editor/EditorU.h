// The editor's board: a new level's defaults, binding the cells to the edited level, and when a drag paints.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/kinds/ElementTypes.h"

class Grid_Item;
class LEMgr;
class LevelConfig;
class LineRenderer;
class Particles;
class Skeleton;
class SpriteRenderer;
class Node;
struct PointerEvent;

namespace EditorU {

// An empty level of the edited size, for the level being edited; it publishes the size to ElementU.
std::shared_ptr<LevelConfig> CreateLevelConfig();
void SetDefaultLevelConfig();
void SetDefaultLevelGoal();
void SetDefaultBaseColor();
void SetDefaultTileConfig();
void SetDefaultElementConfig();
void SetDefaultEntranceConfig();

void CreateMapGrid();
void InitMapGridItemDic();
void SetTileType();
void InitGridItem();

// Whether the current modes paint by dragging.
bool CheckGridCanDrag();
// Whether a drag may end where it was released; the start cell itself counts.
bool CheckEndDrag(const PointerEvent& eventData, Ref<Node> gridObj);

// What a cell's barrier leaves in the level when another type takes its place: a chicken's record, a snow cannon's
// direction, a colour box's strength, and (when asked) the whole slab that a slab stone belongs to. A colour box that
// takes the cell writes its strength.
void SyncRemoveConfigWhenReplaced(int index, BarrierElementType old, BarrierElementType replacement, bool slabs);

// ---- What the elements that cover several cells write into each of them, in the order given ----
// Skips a cell that the level has no record for.
void SetAreaLargeType(const std::vector<int>& areaIndexList, LargeElementType largeType);
void SetAreaBarrierType(const std::vector<int>& areaIndexList, BarrierElementType barrierElementType);
// Random pieces again, where an element has gone.
void SetAreaRandomType(const std::vector<int>& areaIndexList);
// The sky layer only: the views follow with UpdateSkyLayer.
void SetSkyType(const std::vector<int>& areaIndexList, SkyType skyType);
void UpdateSkyLayer();

// The board draws its cells one after another: a view over several of them moves from under `cell` to over every
// cell, keeping its place, and out of the cells' layout.
void LiftOverCells(Ref<Node> view, Ref<Grid_Item> cell);

// A notice floating over the editor.
void Notice(std::string_view text);
// A full-screen panel's top edge comes down by half of what the screen keeps outside its safe area.
void KeepBelowNotch(Ref<Node> panel);

} // namespace EditorU

// The views on the editor's board draw only inside its mask, so that a board larger than its window shows only its
// part in view.
namespace EditorClipU {
// Every sprite, skeleton and line on the object and under it, hidden ones included; particles keep their own.
void SetClip(Ref<Node> gameObj);
void ClipSpriteRenderer(const std::vector<Ref<SpriteRenderer>>& renderers);
void ClipMeshRenderer(const std::vector<Ref<Skeleton>>& renderers);
void ClipLineRenderer(const std::vector<Ref<LineRenderer>>& renderers);
void ClipParticleSystem(const std::vector<Ref<Particles>>& systems);
} // namespace EditorClipU

namespace EditorGenTypeMarkU {
inline constexpr char kMarkPath[] = "Assets/Res/Prefabs/LevelEditor/RandomGenTypeMark";
// Puts the small mark of what an element holds on its picture, its "Label" showing `text` in `color`.
void Show(Ref<Node> elementObj, std::string text, Color color);
} // namespace EditorGenTypeMarkU

namespace EditorDrawLineU {
// A straight red line between two points of the world, at the top of the scene; the caller owns it.
Ref<Node> Draw(Vec3 from, Vec3 to);
// A path being laid: a point on each of its cells and a line from each to the next, all in the editor's list `drawn`,
// which first loses what it held.
void DrawPath(const std::vector<int>& cells, std::vector<Ref<Node>> LEMgr::* drawn);
}

// The sorting orders of the editor's marks over the board.
enum class OrderInLayer { TargetArea = -95, TileDirection = -90, BowTieLie = -85, Top = 99 };

namespace EditorOrderU {
// Every sprite in the object, hidden ones included.
void SetOrder(Ref<Node> gameObj, OrderInLayer order);
}
