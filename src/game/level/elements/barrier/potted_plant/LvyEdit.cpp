// Potted plants in the level editor: a line dragged along a row or a column from its pot, carried on from its tip.
#include "engine/core/Lists.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/ElementU.h"
#include "game/core/QVAssetPath.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/resources/ResU.h"
#include "game/ui/messages/TipMgr.h"

namespace LvyU {

namespace {

// Returns nothing, so a refusal can show its notice and leave the caller in one `return`. Without
// a TipMgr the refusal still stands, only silently.
void Warn(std::string_view notice) {
    if (const Ref<TipMgr> tips = TipMgr::Instance()) tips->ShowNotice(notice);
}

// A node stands in for the cell's marks of a random piece or of none.
void HideMarks(Grid_Item& view) {
    view.random->node->SetActive(false);
    view.none->node->SetActive(false);
}

// The line's cells hold its nodes and nothing else.
void PaintLine(const std::vector<int>& cells) {
    EditorU::SetAreaBarrierType(cells, BarrierElementType::Lvy);
    for (const int cell : cells)
        if (const auto view = EditorMgr().mapGridItemDic.find(cell); view != EditorMgr().mapGridItemDic.end())
            HideMarks(*view->second);
}

} // namespace

// All the checks come before the first write, so a refused drag leaves the level as it was. The
// drag then either lengthens the line whose tip it starts on or makes a new line keyed by its
// first cell.
void Add_Edit(int startIndex, int endIndex) {
    const bool sameRow = ElementU::GetRow(startIndex) == ElementU::GetRow(endIndex);
    const bool sameCol = ElementU::GetCol(startIndex) == ElementU::GetCol(endIndex);
    if (!sameRow && !sameCol) return Warn("盆栽只能放在一条直线上！");
    if (startIndex == endIndex) return Warn("至少2格");
    ConfigDic<LvyConfig>& lines = EditedLevel().lvyConfigDic;
    // Lines are keyed by their pot's cell, so this catches only a drag that starts on a pot. One
    // that starts on a tip is picked up by the search below, which takes the last corner of a line
    // as its tip.
    if (lines.contains(startIndex)) return Warn("这个位置盆栽已存在！");
    std::shared_ptr<LvyConfig> line;
    for (const auto& [start, each] : lines)
        if (each && !each->cornerIndexList.empty() && each->cornerIndexList.back() == startIndex) {
            line = each;
            break;
        }
    if (line) {
        // A line goes on from its tip, but never back over itself.
        const std::vector<int>& cells = line->areaIndexList;
        // The step between the last two cells gives the way the line was growing. A line that
        // reached its tip going right refuses a drag to the left, while one up, down or further
        // right passes.
        if (cells.size() >= 2 &&
            ElementU::GetDirection4(startIndex, endIndex) ==
                DirectionU::getReverseDirection(ElementU::GetDirection4(cells[cells.size() - 2], cells.back())))
            return Warn("盆栽续接不能重叠！");
        line->AppendLine(endIndex);
    } else {
        line = std::make_shared<LvyConfig>(startIndex, endIndex);
        lines[startIndex] = line;
    }
    UpdateSprite_Edit();
    PaintLine(line->areaIndexList);
}

void Remove_Edit(int elementIndex) {
    ConfigDic<LvyConfig>& lines = EditedLevel().lvyConfigDic;
    for (const auto& [start, line] : lines) {
        if (!line || !Lists::Contains(line->areaIndexList, elementIndex)) continue;
        // Copied before the erase, because `line` belongs to the entry that goes, and the cells
        // are still needed to refill the area. The return below ends the loop, which must not step
        // on from an erased entry.
        const std::vector<int> cells = line->areaIndexList;
        lines.erase(start);
        UpdateSprite_Edit();
        EditorU::SetAreaRandomType(cells);
        return;
    }
}

void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    LEMgr& mgr = EditorMgr();
    for (const Ref<Node>& node : mgr.lvyList)
        if (node) Destroy(node);
    mgr.lvyList.clear();
    // Nodes are loaded through callbacks that may come after another redraw. Each callback keeps
    // the number of its own drawing: if drawing 7 is still loading when drawing 8 starts, the
    // nodes of 7 find 8 here and are destroyed.
    const int drawing = ++mgr.lvyDrawing;
    for (const auto& [start, line] : EditedLevel().lvyConfigDic) {
        if (!line) continue;
        for (int position = 0; position < int(line->areaIndexList.size()); ++position) {
            const int cell = line->areaIndexList[position];
            const auto view = mgr.mapGridItemDic.find(cell);
            if (view == mgr.mapGridItemDic.end() || !view->second) continue;
            HideMarks(*view->second);
            // Drawn at the pieces' own scale.
            const Vec3 scale = view->second->elementTrans->LocalScale();
            ResU::Instantiate(QVAssetPath::GetPrefabFullPath(BarrierElementType::Lvy), view->second->commonTrans,
                              Unowned([drawing, line, cell, position, scale](const std::string& path, Ref<Node> made) {
                                  if (!made) return ResU::UnloadAsset(path);
                                  // A node of an earlier drawing that arrives late has no place.
                                  if (!LEMgr::Instance() || EditorMgr().lvyDrawing != drawing) return Destroy(made);
                                  EditorMgr().AddUnloadRes(path);
                                  EditorClipU::SetClip(made);
                                  made->SetLocalPosition(Vec3(0));
                                  made->SetLocalScale(scale);
                                  if (const Ref<Lvy> node = made->GetComponent<Lvy>()) node->Init(line, cell, position);
                                  // Listed so that the next redraw can find this node and destroy
                                  // it.
                                  EditorMgr().lvyList.push_back(made);
                              }));
        }
    }
}

} // namespace LvyU
