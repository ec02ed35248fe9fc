// Bow ties in the level editor: the line being drawn between them, its commit as a group that takes in every group it
// touches, and the ribbons of the groups on the board.
#include "engine/scene/Node.h"
#include "game/core/ElementU.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/bow_tie/BowTie.h"
#include "game/resources/ResU.h"

#include <set>

namespace BowTieU {

namespace {

constexpr char kLinePath[] = "Assets/Res/Prefabs/Element/Barrier/BowTie/BowTieLine";
constexpr char kLine2Path[] = "Assets/Res/Prefabs/Element/Barrier/BowTie/BowTieLine2";
constexpr float kLineOffset = 0.4f; // of a cell, from the cell's middle towards its neighbour

// Null for a cell that has no view in the editor's grid.
Ref<Grid_Item> ViewOf(int cell) {
    const auto view = EditorMgr().mapGridItemDic.find(cell);
    return view == EditorMgr().mapGridItemDic.end() ? nullptr : view->second;
}

// Empties the list as well, so a second call finds nothing left to destroy.
void DestroyAll(std::vector<Ref<Node>>& objects) {
    for (const Ref<Node>& object : objects)
        if (object) Destroy(object);
    objects.clear();
}

} // namespace

void DrawTmpPoint_Editor() { EditorDrawLineU::DrawPath(EditorMgr().bowTieTmpIndexList, &LEMgr::bowTieTmpPointObjList); }

// Turns the drawn cells into a group and merges older groups into it. Say the new line gives cell
// 5 the neighbours 4 and 6, and an old group joins 5 to 15: cell 5 ends with 4, 6 and 15, the old
// node for 5 is dropped, and node 15 moves over. Its link to 5 still holds, because neighbours are
// cell numbers, not pointers.
void AddBowTieLineDone() {
    LEMgr& mgr = EditorMgr();
    if (mgr.bowTieTmpIndexList.empty()) return;
    auto group = std::make_shared<BowTieGraph>();
    group->Init(mgr.bowTieTmpIndexList);
    mgr.bowTieTmpIndexList.clear();
    // A group that shares a cell with the new one becomes part of it: no cell is in two groups.
    std::vector<std::shared_ptr<BowTieGraph>>& groups = EditedLevel().bowTieGraphList;
    // The predicate does the merging as it goes and answers true for the groups that have been
    // absorbed, which removes them from the level. Null entries are cleared out on the way.
    std::erase_if(groups, [&](const std::shared_ptr<BowTieGraph>& old) {
        if (!old) return true;
        const std::vector<int> shared = UndirectedGraphU::GetTwoGraphIntersect(*group, *old);
        if (shared.empty()) return false;
        for (const int cell : shared) {
            const auto* before = UndirectedGraphU::GetGraphNodeByValue(*old, cell);
            // An edge present in both groups leaves a neighbour listed twice. That does no harm:
            // the drawing skips pairs it has met, and walks skip visited cells.
            UndirectedGraphU::GetGraphNodeByValue(*group, cell)
                ->Neighbors.insert(UndirectedGraphU::GetGraphNodeByValue(*group, cell)->Neighbors.end(),
                                   before->Neighbors.begin(), before->Neighbors.end());
            // Has to follow the insert above, since `before` points into these nodes. Removing the
            // old node keeps each cell to one node in the merged group.
            std::erase_if(old->Nodes, [cell](const UndirectedGraphNode<int>& node) { return node.Data == cell; });
        }
        group->Nodes.insert(group->Nodes.end(), old->Nodes.begin(), old->Nodes.end());
        return true;
    });
    // Added only after the erase, which is still going through this same list.
    groups.push_back(group);
    DestroyAll(mgr.bowTieTmpPointObjList);
    UpdateLineSprite_Edit();
}

// Ribbons are built in callbacks that may come after another redraw has begun, so each redraw
// takes a number of its own and a callback only keeps its ribbon while that number is current.
void UpdateLineSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    LEMgr& mgr = EditorMgr();
    DestroyAll(mgr.bowTieLineObjList);
    // DestroyAll only reaches ribbons that have already arrived. If redraw 8 starts while one from
    // redraw 7 is still loading, that one sees 8 instead of 7 and destroys itself, so nothing is
    // shown twice.
    const int drawing = ++mgr.bowTieLineDrawing;
    for (const std::shared_ptr<BowTieGraph>& group : EditedLevel().bowTieGraphList) {
        if (!group) continue;
        std::set<std::string> drawn;
        for (const UndirectedGraphNode<int>& node : group->Nodes) {
            const Ref<Grid_Item> view = ViewOf(node.Data);
            // Without a view there is no parent to hang the ribbon on; the edge can still be drawn
            // from its other cell, as it isn't marked as drawn here.
            if (!view) continue;
            const ElementConfig* config = EditedLevel().GetElementConfig(node.Data);
            const bool skin2 =
                config && IsBetween(config->barrierType, BarrierElementType::BowTie6, BarrierElementType::BowTie10);
            for (const int next : node.Neighbors) {
                const std::string key = std::to_string(node.Data) + std::to_string(next);
                if (drawn.contains(key)) continue;
                drawn.insert(key);
                // Both directions are marked, so the neighbour's own listing of this edge draws
                // nothing more.
                drawn.insert(std::to_string(next) + std::to_string(node.Data));
                const DirectionType side = ElementU::GetDirection4(node.Data, next);
                // Drawn at the pieces' own scale, half over the cell and half over its neighbour.
                const Vec3 scale = view->elementTrans->LocalScale();
                // On a cell 100 wide the ribbon sits 40 from the middle.
                const float step = kLineOffset * view->node->Size().x;
                ResU::Instantiate(skin2 ? kLine2Path : kLinePath, view->commonTrans,
                                  Unowned([drawing, side, scale, step](const std::string& path, Ref<Node> line) {
                                      // The asset is released here when no object came of it;
                                      // otherwise its path is registered below with the editor
                                      // manager.
                                      if (!line) return ResU::UnloadAsset(path);
                                      if (!LEMgr::Instance() || EditorMgr().bowTieLineDrawing != drawing)
                                          return Destroy(line);
                                      EditorMgr().AddUnloadRes(path);
                                      line->SetLocalScale(scale);
                                      switch (side) {
                                      case DirectionType::Up:
                                          // The picture lies flat as loaded, so only ribbons going
                                          // up or down are turned.
                                          line->SetLocalEulerAngles(Vec3(0, 0, 90));
                                          line->SetLocalPosition(Vec3(0, step, 0));
                                          break;
                                      case DirectionType::Down:
                                          line->SetLocalEulerAngles(Vec3(0, 0, 90));
                                          line->SetLocalPosition(Vec3(0, -step, 0));
                                          break;
                                      case DirectionType::Left: line->SetLocalPosition(Vec3(-step, 0, 0)); break;
                                      case DirectionType::Right: line->SetLocalPosition(Vec3(step, 0, 0)); break;
                                      default: break;
                                      }
                                      EditorClipU::SetClip(line);
                                      // From here on the ribbon belongs to the list, and the next
                                      // redraw destroys it.
                                      EditorMgr().bowTieLineObjList.push_back(line);
                                      // Beneath the pieces, as the play board lays its ribbons.
                                      EditorOrderU::SetOrder(line, OrderInLayer::BowTieLie);
                                  }));
            }
        }
    }
}

} // namespace BowTieU
