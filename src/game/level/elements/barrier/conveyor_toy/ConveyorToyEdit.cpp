// Toy conveyor belts in the level editor: laid by dragging along a row or a column, carried on from their end, and
// drawn on the editor's board.
#include "engine/core/Lists.h"
#include "engine/scene/Node.h"
#include "game/core/ElementU.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/conveyor_toy/ConveyorToy.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/resources/ResU.h"
#include "game/ui/messages/TipMgr.h"

namespace {

constexpr char kPiecePath[] = "Assets/Res/Prefabs/Element/Barrier/ConveyorToy/ToyConveyorBeltPiece";

// Always returns false, so a check can show its notice and leave Add_Edit in one statement.
bool Refuse(std::string_view notice) {
    if (const Ref<TipMgr> tips = TipMgr::Instance()) tips->ShowNotice(notice);
    return false;
}

// Whether a cell of `cells` lies on a run of any belt.
bool Overlaps(const CellGroups& belts, const std::vector<int>& cells) {
    return std::ranges::any_of(cells, [&](int cell) { return ConveyorToyU::FindBelt(belts, cell) >= 0; });
}

// The cells of the straight line between two cells, as a list that can be tested for overlaps.
std::vector<int> Run(int from, int to) {
    std::vector<int> cells;
    ElementU::GetLineBetweenTwoIndex(from, to, cells);
    return cells;
}

} // namespace

void ToyConveyorBelt::Refresh_Editor() {
    // The map is emptied before its pieces are destroyed, so the belt holds no entry for a piece
    // that is going away.
    for (const auto& [cell, piece] : std::exchange(pieceDic, {}))
        if (piece) Destroy(piece);
    _editorPieces = true;
    // A load still under way must not keep the belt alive. The belt has to be owned by a
    // shared_ptr, as in UpdateSprite_Edit; otherwise this is empty and each loaded piece is thrown
    // away.
    const std::weak_ptr<ToyConveyorBelt> self = weak_from_this();
    for (const int cell : _elementIndexList) {
        const auto view = EditorMgr().mapGridItemDic.find(cell);
        if (view == EditorMgr().mapGridItemDic.end() || !view->second) continue;
        const Vec3 scale = view->second->elementTrans->LocalScale(); // the pieces' own scale
        // The track lies under the toys, as on the board.
        ResU::Instantiate(kPiecePath, view->second->tileTrans,
                          Unowned([self, cell, scale](const std::string& path, Ref<Node> piece) {
                              if (!piece) return ResU::UnloadAsset(path);
                              const std::shared_ptr<ToyConveyorBelt> belt = self.lock();
                              // The pieces of a belt drawn again meanwhile have no place.
                              if (!belt || belt->_disposed || !LEMgr::Instance()) return Destroy(piece);
                              EditorMgr().AddUnloadRes(path);
                              piece->SetLocalScale(scale);
                              EditorClipU::SetClip(piece);
                              if (const Ref<ToyConveyorBeltPiece> track = piece->GetComponent<ToyConveyorBeltPiece>())
                                  track->SetData(belt->_elementIndexList, belt->_isCycle, cell);
                              // Kept by cell, so the next redraw can find the piece and destroy
                              // it.
                              belt->pieceDic[cell] = piece;
                          }));
    }
}

namespace ConveyorToyU {

// Lays a new belt or lengthens the one that ends at startIndex. All checks come before the corners
// are changed, so a refused drag adds nothing and returns false.
bool Add_Edit(int startIndex, int endIndex) {
    const bool sameRow = ElementU::GetRow(startIndex) == ElementU::GetRow(endIndex);
    const bool sameCol = ElementU::GetCol(startIndex) == ElementU::GetCol(endIndex);
    if (!sameRow && !sameCol) return Refuse("传送带只能放在一条直线上！");
    // A single cell passes the straight-line test, being in its own row and column, so it needs a
    // test of its own.
    if (startIndex == endIndex) return Refuse("至少2格");
    CellGroups& belts = EditedLevel().toyConveyorBeltList;
    // Must come before the loop, which reads front() and back() of each list. No belt is removed
    // after it, so the pointer kept in extended stays good.
    std::erase_if(belts, [](const std::vector<int>& belt) { return belt.empty(); });
    std::vector<int>* extended = nullptr;
    for (std::vector<int>& belt : belts) {
        if (belt.front() == startIndex) return Refuse("这个位置传送带已存在！");
        // Only an open belt can be carried on; a closed one has the same first and last corner.
        if (belt.front() != belt.back() && belt.back() == startIndex) extended = &belt;
    }
    if (extended) {
        std::vector<int>& corners = *extended;
        // Compares the way back to the previous corner with the way of the drag. If the belt
        // reached its end going right, the way back is left, so a drag to the left is refused.
        if (corners.size() >= 2 && ElementU::GetDirection4(startIndex, corners[corners.size() - 2]) ==
                                       ElementU::GetDirection4(startIndex, endIndex))
            return Refuse("传送带续接不能重叠！");
        // A run that ends on the belt's first corner closes the loop. That cell is already on the
        // belt, so the overlap check would refuse every loop.
        if (endIndex != corners.front()) {
            std::vector<int> cells = Run(startIndex, endIndex);
            // The start cell is the belt's present end and would count as an overlap with itself.
            std::erase(cells, startIndex);
            if (Overlaps(belts, cells)) return Refuse("传送带不能重叠！");
        }
        AppendLine(corners, endIndex); // back at its start, the belt closes into a loop
    } else {
        if (Overlaps(belts, Run(startIndex, endIndex))) return Refuse("传送带不能重叠！");
        belts.push_back({startIndex, endIndex});
    }
    UpdateSprite_Edit();
    return true;
}

void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    std::vector<std::shared_ptr<ToyConveyorBelt>>& shown = EditorMgr().toyConveyorBeltList;
    // Disposing of a belt also settles loads still under way: a piece that arrives for a disposed
    // belt is destroyed.
    for (const std::shared_ptr<ToyConveyorBelt>& belt : shown)
        if (belt) belt->Dispose();
    shown.clear();
    const CellGroups& belts = EditedLevel().toyConveyorBeltList;
    // The index is the belt's place in the level's list, so all belts are built again to keep the
    // numbers in step with it.
    for (int group = 0; group < int(belts.size()); ++group) {
        shown.push_back(std::make_shared<ToyConveyorBelt>(belts[group], group));
        shown.back()->Refresh_Editor();
    }
}

} // namespace ConveyorToyU
