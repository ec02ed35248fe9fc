/*
 * Turns a belt's corner list into the cells of its path, answers where a toy goes next, and draws
 * the track with its entrance and exit. The constructor builds the cell list that the lookups,
 * Refresh and the tiling share, so its order matters to them together. RefreshAllToyConveyorBelt
 * rebuilds the board's belts from the level config; a belt's place there is also the group index
 * by which GroupObject finds its parent node. Refresh borrows its pieces from a pool, and a later
 * Refresh or Dispose hands them back. The shape of a piece is worked out in TileBeltPiece, which
 * touches no nodes.
 */
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/display/SpliceTool.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/conveyor_toy/ConveyorToy.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/ILevelLogic.h"

#include <algorithm>

FIELDS(ToyConveyorBeltPiece, REQUIRED(groudTool), REQUIRED(portObj));

namespace {
constexpr char kBarrierTemplates[] = "Assets/Res/Prefabs/Element/Barrier/";
constexpr char kPiece[] = "ConveyorToy/ToyConveyorBeltPiece";
constexpr float kPortInset = 0.5f;

struct ToyBelts {
    std::vector<std::shared_ptr<ToyConveyorBelt>> list;
};

// The holder that the toys of a belt hang under.
Ref<Node> GroupObject(int groupIdx) {
    const Ref<ObjectPool> pool = TilePool::Instance()->GetBarrierSpritePool(BarrierElementType::ConveyorToy);
    if (!pool) return {};
    // Holders are matched by their index, not by their place in the list. An empty result makes
    // MakePort give no port and Refresh draw nothing.
    for (const Ref<ObjectPoolGroup>& holder : pool->groupList_ConveyorToy)
        if (holder && holder->index == groupIdx) return holder->node;
    return {};
}

Ref<Node> MakePort(int groupIdx, const char* name, int cell, Vec3 offset) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Node> parent = GroupObject(groupIdx);
    if (!level || !parent) return {};
    const Ref<Node> port = Node::Create(name, parent);
    // The offset is added to the cell's local position before the conversion, so the shift is
    // converted along with it.
    port->SetPosition(level->getTilePosition(level->getTilePosition_Local(cell) + offset));
    return port;
}
} // namespace

ToyConveyorBelt::ToyConveyorBelt(const std::vector<int>& list, int groupIdx) : _list(list), _groupIdx(groupIdx) {
    // A list of one cell has the same front and back, so the size test keeps it from passing for a
    // loop.
    _isCycle = _list.size() > 1 && _list.front() == _list.back();
    const auto listed = [&](int cell) { return std::ranges::find(_elementIndexList, cell) != _elementIndexList.end(); };
    std::vector<int> line;
    for (size_t k = 0; k + 1 < _list.size(); ++k) {
        line.clear();
        ElementU::GetLineBetweenTwoIndex(_list[k], _list[k + 1], line);
        if (line.empty()) continue;
        // A corner that two runs share, and the corner that closes a loop, are listed once.
        if (!listed(line.front())) _elementIndexList.push_back(line.front());
        // When the line between corners 10 and 13 comes back as 10, 11, 12, 13, the inner 11 and
        // 12 go in here. The next run starts at 13, which is listed by then and skipped.
        _elementIndexList.insert(_elementIndexList.end(), line.begin() + 1, line.end() - 1);
        if (!listed(line.back())) _elementIndexList.push_back(line.back());
    }
}

// A cell that stands in the path twice answers with its first place. The callers test for -1
// before they index.
int ToyConveyorBelt::PositionOf(int elementIndex) const {
    const auto found = std::ranges::find(_elementIndexList, elementIndex);
    return found == _elementIndexList.end() ? -1 : int(found - _elementIndexList.begin());
}

int ToyConveyorBelt::GetNextIndex(int elementIndex) const {
    const int position = PositionOf(elementIndex);
    if (position < 0) return -1;
    // With cells 4, 5, 6 the one after 6 is at (2 + 1) % 3 = 0, which is 4. A closed loop needs
    // the same step, because its start is not listed again at the end.
    return _elementIndexList[(position + 1) % _elementIndexList.size()];
}

bool ToyConveyorBelt::IsEndIndex(int elementIndex) const {
    if (_isCycle) return false;
    const int position = PositionOf(elementIndex);
    return position >= 0 && position + 1 == std::ssize(_elementIndexList);
}

DirectionType ToyConveyorBelt::GetMoveDir(int elementIndex) const {
    const int position = PositionOf(elementIndex);
    if (position < 0 || _elementIndexList.size() < 2) return DirectionType::None;
    // The wrapped next cell would point back to the start, so the end takes its direction from the
    // cell before it. The size test above ensures that there is one.
    if (IsEndIndex(elementIndex)) return ElementU::GetDirection4(_elementIndexList[position - 1], elementIndex);
    return ElementU::GetDirection4(elementIndex, GetNextIndex(elementIndex));
}

DirectionType ToyConveyorBelt::GetFirstEnterDir() const {
    return _list.size() < 2 ? DirectionType::None : ElementU::GetDirection4(_list[0], _list[1]);
}

Ref<Node> ToyConveyorBelt::GetPortExitObj() {
    // Made on the first call and kept. Without a level or a parent the field stays null and a
    // later call tries again; after Dispose the list is empty, so no port is made.
    if (!exitPoint && !_list.empty())
        exitPoint =
            MakePort(_groupIdx, "ExitPoint", _list.back(), QVEnumU::ToVector3(GetMoveDir(_list.back())) * kPortInset);
    return exitPoint;
}

Ref<Node> ToyConveyorBelt::GetPortEnterObj() {
    if (!enterPoint && !_list.empty())
        enterPoint =
            MakePort(_groupIdx, "EnterPoint", _list.front(), QVEnumU::ToVector3(GetFirstEnterDir()) * -kPortInset);
    return enterPoint;
}

void ToyConveyorBelt::Refresh() {
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCommonPool(kBarrierTemplates, kPiece);
    // The old pieces go back before the checks below, so a call that stops early leaves the belt
    // without track rather than with an outdated one.
    for (const auto& [cell, piece] : std::exchange(pieceDic, {}))
        if (piece && pool) pool->ReturnObject(piece);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Node> parent = GroupObject(_groupIdx);
    if (!level || !parent) return DebugEx::LogError("棋盘状态错误！即不在关卡编辑也不在关卡");
    if (!pool) return;
    for (const int cell : _elementIndexList) {
        const Ref<Node> piece = pool->ApplyObject(true);
        if (!piece) continue; // that cell goes without its track; the rest is drawn
        piece->SetParent(parent);
        piece->SetPosition(level->getTilePosition(cell));
        if (const Ref<ToyConveyorBeltPiece> view = piece->GetComponent<ToyConveyorBeltPiece>())
            view->SetData(_elementIndexList, _isCycle, cell);
        pieceDic[cell] = piece;
    }
}

void ToyConveyorBelt::Dispose() {
    _disposed = true;
    // A missing TilePool is allowed for here: pieces that came from the pool are then just dropped
    // from the map.
    const Ref<ObjectPool> pool =
        TilePool::Instance() ? TilePool::Instance()->GetCommonPool(kBarrierTemplates, kPiece) : Ref<ObjectPool>{};
    for (const auto& [cell, piece] : std::exchange(pieceDic, {})) {
        if (piece && _editorPieces)
            Destroy(piece);
        else if (piece && pool)
            pool->ReturnObject(piece);
    }
    _list.clear();
    _elementIndexList.clear();
    for (Ref<Node>* port : {&enterPoint, &exitPoint})
        if (*port) Destroy(std::exchange(*port, {}));
}

void ToyConveyorBelt::AttachFrameVisuals() {
    for (const auto& [cell, piece] : pieceDic)
        if (piece) MovingFrameU::Attach(piece, cell);
    if (_list.empty()) return;
    if (enterPoint) MovingFrameU::Attach(enterPoint, _list.front());
    if (exitPoint) MovingFrameU::Attach(exitPoint, _list.back());
}

void ToyConveyorBelt::RemapFrame(GridIndexMap& shift) {
    for (int& cell : _list) cell = shift.Get(cell);
    for (int& cell : _elementIndexList) cell = shift.Get(cell);
    // Old and new cells may overlap, hence a second map: if 3 moves to 4 and 4 to 5, rekeying in
    // place could overwrite the piece that still stands at 4.
    std::map<int, Ref<Node>> moved;
    for (auto& [cell, piece] : pieceDic) moved[shift.Get(cell)] = std::move(piece);
    pieceDic = std::move(moved);
}

void ToyConveyorBeltPiece::SetData(const std::vector<int>& pieceList, bool isCycle, int idx) {
    using enum DirectionType;
    // A cell that is not in the list gives a position equal to the size, which TileBeltPiece
    // answers with blank tiles.
    const auto found = std::ranges::find(pieceList, idx);
    const BeltPieceTiles tiles = TileBeltPiece(pieceList, isCycle, int(found - pieceList.begin()));
    // Must keep the order of BeltPieceTiles::quadrants, since one index runs through both.
    constexpr std::array kQuadrants{LeftUp, RightUp, LeftDown, RightDown};
    for (size_t k = 0; k < kQuadrants.size(); ++k) {
        const auto& [lu, ur, dl, rd] = tiles.quadrants[k];
        groudTool->SetCornerData(lu, ur, dl, rd, kQuadrants[k]);
    }
    if (!tiles.error.empty()) DebugEx::LogError(tiles.error);
    groudTool->SetLineCornerSprite(tiles.lineCorner);
    SetPortDirect(tiles.port);
}

void ToyConveyorBeltPiece::SetPortDirect(DirectionType direct) {
    using enum DirectionType;
    // Pieces are reused, so a mark left from an earlier cell is hidden before the new one is
    // shown.
    for (const char* side : {"u", "d", "l", "r"})
        if (const Ref<Node> mark = portObj->Find(side)) mark->SetActive(false);
    const char* shown = direct == Up      ? "u"
                        : direct == Down  ? "d"
                        : direct == Left  ? "l"
                        : direct == Right ? "r"
                                          : nullptr;
    if (shown)
        if (const Ref<Node> mark = portObj->Find(shown)) mark->SetActive(true);
    portObj->SetActive(shown != nullptr);
}

// Looks up to three steps along the path in both directions and notes which surrounding cells are
// joined to this one. A cell that lies beside it but is further along the path does not count, so
// parallel stretches stay apart.
BeltPieceTiles TileBeltPiece(const std::vector<int>& pieceList, bool isCycle, int idx) {
    using enum DirectionType;
    BeltPieceTiles tiles;
    const int n = int(pieceList.size());
    if (idx < 0 || idx >= n) return tiles;
    const int cell = pieceList[idx];
    // The cell `steps` along the path, behind when negative, or -1 past the end of an open belt.
    const auto along = [&](int steps) {
        int position = idx + steps;
        // A remainder keeps its sign in C++, hence the added n: in a loop of 4, one step back from
        // position 0 gives (-1 + 4) % 4 = 3.
        if (isCycle) position = ((position % n) + n) % n;
        return position < 0 || position >= n ? -1 : pieceList[position];
    };
    // Both are indexed by direction. `flag` marks cells one or two steps away; `link[a][b]` marks
    // that the path joins the cell on side a to the one on side b.
    std::array<bool, 9> flag{};
    std::array<std::array<bool, 9>, 9> link{};
    const auto at = [](DirectionType dir) { return size_t(dir); };
    for (int side : {-1, 1}) {
        const int near = along(side);
        // In a very short loop the walk comes back to this cell, which must not pass for its own
        // neighbour. The second and third steps are tested alike.
        if (near < 0 || near == cell) continue;
        const DirectionType s = ElementU::GetDirection4(cell, near);
        flag[at(s)] = true;
        const int second = along(2 * side);
        if (second < 0 || second == cell) continue;
        const DirectionType d = ElementU::GetDirection8(cell, second);
        if (d == s) continue;
        // The path turns at the neighbour.
        link[at(s)][at(d)] = true;
        if (d >= LeftUp) flag[at(d)] = true;
        const int third = along(3 * side);
        if (third >= 0 && third != cell && ElementU::IsNear4(cell, third))
            link[at(d)][at(ElementU::GetDirection4(cell, third))] = true; // and comes back beside this cell
    }
    const auto joined = [&](DirectionType quadrant, DirectionType side) {
        return flag[at(side)] || link[at(quadrant)][at(side)];
    };
    // A block shows the 2 by 2 cells round one corner, with `true` for this cell. In the middle of
    // a run from left to right the left-up block is {false, false, true, true}: nothing diagonally
    // or above, track at the left and here.
    const auto block = [&](DirectionType quadrant, DirectionType vertical, DirectionType horizontal) {
        const bool v = joined(quadrant, vertical), h = joined(quadrant, horizontal), q = flag[at(quadrant)];
        switch (quadrant) {
        case LeftUp: return std::array{q, v, h, true};
        case RightUp: return std::array{v, q, true, h};
        case LeftDown: return std::array{h, true, q, v};
        default: return std::array{true, h, v, q};
        }
    };
    tiles.quadrants = {block(LeftUp, Up, Left), block(RightUp, Up, Right), block(LeftDown, Down, Left),
                       block(RightDown, Down, Right)};
    // A full right-down block calls for a bend. On an open path from here down, right and up
    // again, Down and RightDown are flagged and Right is joined through the diagonal, which gives
    // Down. In a closed loop of four, the top-left cell has both sides flagged and both links set;
    // the Down link is tested first, so it gets Left.
    if (flag[at(RightDown)] && joined(RightDown, Right) && joined(RightDown, Down)) {
        if (flag[at(Right)] && flag[at(Down)]) {
            if (link[at(Down)][at(RightDown)])
                tiles.lineCorner = Left;
            else if (link[at(Right)][at(RightDown)])
                tiles.lineCorner = Up;
            else
                tiles.error = "错误：存在跨越式联通";
        } else if (flag[at(Down)]) {
            tiles.lineCorner = Down;
        } else if (flag[at(Right)]) {
            tiles.lineCorner = Right;
        } else {
            tiles.error = "错误：存在错误联通";
        }
    }
    // The side points out of the belt: on a run to the right the first cell gets Left and the last
    // gets Right.
    if (!isCycle && n >= 2) {
        if (idx == 0)
            tiles.port = ElementU::GetDirection4(pieceList[1], pieceList[0]);
        else if (idx == n - 1)
            tiles.port = ElementU::GetDirection4(pieceList[n - 2], pieceList[n - 1]);
    }
    return tiles;
}

namespace ConveyorToyU {

// Needs a level to be running; RefreshAllToyConveyorBelt tests for one before it calls this.
std::vector<std::shared_ptr<ToyConveyorBelt>>& Belts() {
    return ILevelLogic::Instance()->Board().Local<ToyBelts>().list;
}

void RefreshAllToyConveyorBelt() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    auto& belts = Belts();
    for (const auto& belt : std::exchange(belts, {})) belt->Dispose();
    const CellGroups& lists = level->levelConfig->toyConveyorBeltList;
    for (size_t index = 0; index < lists.size(); ++index) {
        auto belt = std::make_shared<ToyConveyorBelt>(lists[index], int(index));
        const bool carriesToys = std::ranges::any_of(belt->elementIndexList(), [&](int cell) {
            const Ref<ConveyorToy> toy = level->GetElementSprite(cell, true).As<ConveyorToy>();
            return toy && toy->showHp() > 0;
        });
        if (carriesToys) belt->Refresh();
        // Kept even when it was not drawn, so that a belt's place stays equal to its group index.
        belts.push_back(std::move(belt));
    }
}

namespace {
void PreloadPieces() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    size_t cells = 0;
    // Temporary belts turn the corners into cells to be counted. They make no nodes, so the group
    // index 0 has no effect.
    for (const std::vector<int>& list : level->levelConfig->toyConveyorBeltList)
        cells += ToyConveyorBelt(list, 0).elementIndexList().size();
    if (cells > 0) TilePool::Instance()->SetCommonPool(kBarrierTemplates, kPiece, int(cells));
}

void DisposeBelts() {
    for (const auto& belt : std::exchange(Belts(), {})) belt->Dispose();
}
} // namespace

BOARD_HOOK(Preload, PreloadPieces);
BOARD_HOOK(Joins, RefreshAllToyConveyorBelt);
BOARD_HOOK(Dispose, DisposeBelts);

void AppendLine(std::vector<int>& cornerIndexList, int endIndex) {
    if (cornerIndexList.empty()) return;
    const int last = cornerIndexList.back();
    const DirectionType run = ElementU::GetDirection4(last, endIndex);
    if (last == endIndex || run == DirectionType::None) return;
    const size_t count = cornerIndexList.size();
    // With corners 10 and 13 on one row, adding 15 gives 10, 15. Turning back to 11 is another
    // direction and gives 10, 13, 11. A single cell has no run to extend.
    if (count >= 2 && ElementU::GetDirection4(cornerIndexList[count - 2], last) == run)
        cornerIndexList.back() = endIndex;
    else
        cornerIndexList.push_back(endIndex);
}

bool LineContains(int from, int to, int tileIndex) {
    using namespace ElementU;
    const int row = GetRow(tileIndex), col = GetCol(tileIndex);
    // Takes the ends in either order, so a run from column 5 to column 1 holds column 3.
    const auto between = [](int value, int a, int b) { return std::min(a, b) <= value && value <= std::max(a, b); };
    if (GetRow(from) == GetRow(to) && GetRow(from) == row) return between(col, GetCol(from), GetCol(to));
    if (GetCol(from) == GetCol(to) && GetCol(from) == col) return between(row, GetRow(from), GetRow(to));
    return false;
}

// Works on corner lists without expanding them. Where belts share a cell the first one wins, and a
// list with fewer than two corners has no run to match.
int FindBelt(const std::vector<std::vector<int>>& belts, int tileIndex) {
    for (size_t belt = 0; belt < belts.size(); ++belt) {
        const std::vector<int>& corners = belts[belt];
        for (size_t k = 0; k + 1 < corners.size(); ++k)
            if (LineContains(corners[k], corners[k + 1], tileIndex)) return int(belt);
    }
    return -1;
}

} // namespace ConveyorToyU
