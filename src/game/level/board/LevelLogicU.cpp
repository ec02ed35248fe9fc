/*
 * Changes tiles for the level and decides whether a match should wait because a nearby piece could
 * enlarge it. One check takes a special element type, the other a sorted run of three. Both work
 * out which cells round the match matter and put them to CheckIsMoreMatchable, which judges a cell
 * by the piece resting there or heading for it. These checks only read the board, while clearing a
 * tile or setting an entrance record changes it.
 */
#include "game/level/board/LevelLogicU.h"

#include "game/core/ObserverMgr.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

namespace LevelLogicU {
namespace {

// The pieces of a match that pass a test, and how far they reach.
struct MatchExtent {
    int count = 0;
    // The first counted piece replaces these. With none counted they stay, so the edges mean
    // something only when count is above zero.
    int top = INT32_MAX, bottom = -1, left = INT32_MAX, right = -1;

    MatchExtent(const ElementList& pieces, auto counts) {
        for (const Ref<ElementSprite>& piece : pieces) {
            if (!counts(*piece)) continue;
            ++count;
            top = std::min(top, piece->Row());
            bottom = std::max(bottom, piece->Row());
            left = std::min(left, piece->Col());
            right = std::max(right, piece->Col());
        }
    }

    // Asks only in the top row, so it suits pieces that share one row.
    bool GrowsSideways(int color) const {
        return CheckIsMoreMatchable(top, left - 1, color, false) || CheckIsMoreMatchable(top, right + 1, color, false);
    }
    bool GrowsUpwards(int color) const { return CheckIsMoreMatchable(top - 1, left, color, true); }
};

bool RocketCanGrow(const ElementList& pieces, int color) {
    const MatchExtent all(pieces, [](const ElementSprite&) { return true; });
    // One shared row means a horizontal line: pieces in row 2, columns 3 to 6, ask columns 2 and
    // 7. Otherwise only the cell above the top is asked.
    return all.top == all.bottom ? all.GrowsSideways(color) : all.GrowsUpwards(color);
}

bool BombCanGrow(const ElementList& pieces, int color) {
    return std::ranges::any_of(pieces, [&](const Ref<ElementSprite>& piece) {
        const MatchExtent row(pieces, [&](const ElementSprite& other) { return other.Row() == piece->Row(); });
        const MatchExtent column(pieces, [&](const ElementSprite& other) { return other.Col() == piece->Col(); });
        // A line needs at least four pieces to count. Four in a column over rows 2 to 5 ask row 1,
        // never the row below.
        return (column.count > 3 && column.GrowsUpwards(color)) || (row.count > 3 && row.GrowsSideways(color));
    });
}

bool PlaneCanGrow(const ElementList& pieces, int color) {
    return std::ranges::any_of(pieces, [&](const Ref<ElementSprite>& piece) {
        const MapGrid* grid = MapGridU::GetLiveGrid(piece->elementIndex);
        // Vertically only the upper cell can be asked; sideways either can.
        return grid && (CheckPlaneWaitMoreAxis(pieces, grid->upGrid(), grid->downGrid(), color, true, false) ||
                        CheckPlaneWaitMoreAxis(pieces, grid->leftGrid(), grid->rightGrid(), color, false, true));
    });
}

// The cells round a run of three, seen from one of its pieces.
class RunOfThree {
public:
    explicit RunOfThree(const ElementList& sorted) : color(sorted.at(0)->MatchColorType()) {
        for (size_t i = 0; i < grids.size(); ++i) grids[i] = MapGridU::GetMapGrid(sorted.at(i)->elementIndex);
    }

    bool CanGrow() const {
        using enum DirectionType;
        // Must come first, since the tests below read through the grids.
        if (std::ranges::count(grids, nullptr) > 0) return false;
        // Expects a row from left to right, as the left of the first piece and the right of the
        // last are asked. A match directly below a piece counts only together with one above it,
        // or as part of no square at all.
        if (grids[0]->row == grids[2]->row)
            return Has(0, Left) || Has(2, Right) || MakesSquare(Up) ||
                   AnyPiece([&](int i) { return HasTwo(i, Up) || (Has(i, Down) && Has(i, Up)); });
        if (grids[0]->col == grids[2]->col)
            return CheckIsMoreMatchable(grids[2]->upGrid(), color, true) || MakesSquare(Left) || MakesSquare(Right) ||
                   AnyPiece(
                       [&](int i) { return HasTwo(i, Left) || HasTwo(i, Right) || (Has(i, Left) && Has(i, Right)); });
        return false;
    }

private:
    static bool AnyPiece(auto test) { return test(0) || test(1) || test(2); }
    bool Has(int piece, DirectionType side) const {
        return CheckIsMoreMatchable(grids[piece]->Neighbor(side), color, false);
    }
    bool HasTwo(int piece, DirectionType side) const {
        // Has rules out a missing neighbour before the second step goes through it.
        return Has(piece, side) && CheckIsMoreMatchable(grids[piece]->Neighbor(side)->Neighbor(side), color, false);
    }
    // Two neighbours of the run and the cells beside them form two by two: a run at columns 3 to 5
    // needs column 4 and either 3 or 5 in the next row.
    bool MakesSquare(DirectionType side) const { return Has(1, side) && (Has(0, side) || Has(2, side)); }

    int color;
    std::array<const MapGrid*, 3> grids{};
};

}

void LockOneTile(int tileIndex, TileLockType lockType) { SkySpriteU::LockTile(tileIndex, lockType); }
void UnLockOneTile(int tileIndex, TileLockType lockType) { SkySpriteU::UnlockTile(tileIndex, lockType); }

void DestroyTileElementAmongLock(int tileIndex) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<ElementSprite> element = level->GetElementSprite(tileIndex);
    if (!element) return;
    const auto piece = element.As<FiveColorSprite>();
    // Other elements are counted towards their goal here; a FiveColorSprite is left to the branch
    // below that collects it.
    if (const int goalIndex = CollectTargetU::GetLevelGoalIndex(element->collectType); !piece && goalIndex != -1) {
        LevelSceneMgr::addAlreadyCollectCount(element->collectType, 1);
        ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
    }
    level->SetElementSprite(tileIndex, nullptr, false);
    level->countControl_sub(element);
    if (piece && CollectTargetU::isNeedCollect(piece->collectType))
        piece->Collected(ElementU::GetCol(tileIndex) > kFlightMiddleCol);
    else
        element->MarkAndReturnToPool();
}

OrderedMap<int, int>* GetEntranceFixedWightDic(int entranceElementIndex) {
    return ILevelLogic::Instance()->Board().entranceRecordDic.Find(entranceElementIndex);
}

void SetEntranceFixedWightDic(int entranceElementIndex, int key, int count) {
    OrderedMap<int, int>& record = ILevelLogic::Instance()->Board().entranceRecordDic[entranceElementIndex];
    // Leaves one pair per entrance: setting key 3 to 4 drops whatever other keys were there.
    record.clear();
    record[key] = count;
}

bool ClearMatchInfoList_IsNeedWaitForMore1(const ElementList& matchElementSpriteList,
                                           SpecialElementType specialElementType) {
    const int color = matchElementSpriteList.at(0)->MatchColorType();
    switch (specialElementType) {
    case SpecialElementType::SpecialRow:
    case SpecialElementType::SpecialCol: return RocketCanGrow(matchElementSpriteList, color);
    case SpecialElementType::SpecialBomb: return BombCanGrow(matchElementSpriteList, color);
    case SpecialElementType::SpecialPlane: return PlaneCanGrow(matchElementSpriteList, color);
    default: return false;
    }
}

bool ClearMatchInfoList_IsNeedWaitForMore2(const ElementList& sortedElementSpriteList) {
    return RunOfThree(sortedElementSpriteList).CanGrow();
}

bool CheckIsMoreMatchable(const MapGrid* grid, int colorType, bool isV) {
    if (MapGridEx::IsNullOrOutMapOrNullGrid(grid) || grid->skySprite) return false;
    // A piece on its way decides in place of the one resting there, which is asked only when
    // nothing is coming.
    const Ref<ElementSprite> arriving = grid->AimingByElement;
    if (!arriving) return grid->elementSprite && grid->elementSprite->MatchColorType() == colorType;
    // At 0 arriving pieces never count. At 1 they count when isV is set, and otherwise only if
    // already filling this very cell. With other values an arriving piece of the colour is enough.
    if (QVConst::matchWaitMoreGridCount == 0) return false;
    if (QVConst::matchWaitMoreGridCount == 1 && !isV && grid->fillingElement != arriving) return false;
    return arriving->MatchColorType() == colorType;
}

bool CheckIsMoreMatchable(int row, int col, int matchColorType, bool isV) {
    return CheckIsMoreMatchable(MapGridU::GetMapGrid(ElementU::GetIndex(row, col)), matchColorType, isV);
}

bool CheckPlaneWaitMoreAxis(const ElementList& matchElementSpriteList, const MapGrid* firstGrid,
                            const MapGrid* secondGrid, int colorType, bool firstIsV, bool checkBothSides) {
    if (MapGridEx::IsNullOrOutMapOrNullGrid(firstGrid) || MapGridEx::IsNullOrOutMapOrNullGrid(secondGrid)) return false;
    const bool hasFirst = IsElementIndexInMatchList(matchElementSpriteList, firstGrid->elementIndex);
    const bool hasSecond = IsElementIndexInMatchList(matchElementSpriteList, secondGrid->elementIndex);
    // Exactly one neighbour may be in the match, and the opposite one is asked: with row 5 matched
    // below a piece in row 4, row 3 is asked. Both or neither gives false.
    if (hasSecond && !hasFirst) return CheckIsMoreMatchable(firstGrid, colorType, firstIsV);
    return checkBothSides && hasFirst && !hasSecond && CheckIsMoreMatchable(secondGrid, colorType, false);
}

bool IsElementIndexInMatchList(const ElementList& matchElementSpriteList, int elementIndex) {
    return std::ranges::any_of(matchElementSpriteList,
                               [&](const auto& piece) { return piece->elementIndex == elementIndex; });
}

}
