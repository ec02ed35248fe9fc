/*
 * Owns the cells of the running board and decides where pieces may fall. Init creates the cells,
 * marks the current screen, links neighbours and joins portals, in that order; Dispose releases
 * the contents and drops the cells. The fill tests take a cell together with the one a piece would
 * come from. DeepPreCanDrop_Relative walks upstream along gravity and portals, and
 * CanBeObliqueFill uses it to see whether the cell has a straight supply.
 */
#include "game/level/board/MapGridU.h"

#include "game/level/board/layers/LayerSprites.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

struct BoardCells {
    std::shared_ptr<LevelConfig> level; // whose tile records the cells point at
    // Cells point at each other, so their addresses must hold while the storage grows. Appending
    // to a deque keeps them; a vector would move its elements.
    std::deque<MapGrid> storage;
    std::vector<MapGrid*> byIndex;
    std::vector<MapGrid*> inDropOrder;
};

BoardCells cells;

void CreateCells(LevelConfig& level) {
    cells.byIndex.resize(level.mapGridCount());
    for (int col = 0; col < level.mapCol; ++col) {
        // The last row is the bottom one. With 2 columns and 3 rows the order is rows 2, 1, 0 of
        // column 0, then rows 2, 1, 0 of column 1.
        for (int row = level.mapRow - 1; row >= 0; --row) {
            const int index = level.GetElementIndex(row, col);
            cells.byIndex[index] = &cells.storage.emplace_back(row, col, index, level.GetTileConfig(index));
            cells.inDropOrder.push_back(cells.byIndex[index]);
        }
    }
}

void LinkNeighbors(MapGrid& grid) {
    using enum DirectionType;
    constexpr std::pair<DirectionType, DirectionType> kThereAndBack[] = {
        {Up, Down}, {Right, Left}, {RightUp, LeftDown}, {RightDown, LeftUp}};
    // Four directions are enough for all eight links, since each link is set from both ends.
    for (const auto& [there, back] : kThereAndBack) {
        MapGrid* neighbor = MapGridU::GetMapGrid(ElementU::GetIndexByDirection(grid.elementIndex, there));
        if (!neighbor || !neighbor->isInCurrentMap) continue;
        grid.SetLink(there, neighbor);
        neighbor->SetLink(back, &grid);
    }
}

bool HoldsPendingLock(const MapGrid& grid) {
    TileLockType locks = grid.lockType & ~TileLockType::Sky;
    // A lamp generator holds its targets for long, and nothing is falling meanwhile.
    if (HasFlag(locks, TileLockType::CreatElement) &&
        std::ranges::count(ILevelLogic::Instance()->Board().lampGeneratorLockGrids, grid.elementIndex) > 0)
        locks &= ~TileLockType::CreatElement;
    return locks != TileLockType::None;
}

bool StopsFalling(const Ref<ElementSprite>& element) {
    if (!element || element->IsDropable()) return false;
    // A piece that cannot drop blocks the way while it has hit points or cannot be destroyed. Once
    // spent it no longer does, unless it is an IExitStopDropThrowElement or its group is of the
    // kind BreakAllDestroyed.
    if (!element->IsCanDestroy() || element->Hp() > 0 || element.Is<IExitStopDropThrowElement>()) return true;
    const auto group = element.As<IGroupElement>();
    return group && group->destroyedType() == GroupDestroyedType::BreakAllDestroyed;
}

// Asks only about the layers of the upper cell. In a walk the lower one was the upper one a step
// before, and the layers of the starting cell are not looked at.
bool LetsPiecesThrough(const MapGrid& up, const MapGrid& down) {
    if (down.moveFrom != up.moveTo || !MovingFrameU::CanDropInto(up.elementIndex, down.elementIndex)) return false;
    if (MapGridEx::IsSkyLock_CantDrop(&up)) return false;
    if (WoodObstructU::CheckObstructBetweenTwoIndex(down.elementIndex, up.elementIndex)) return false;
    if (up.coverSprite && !up.coverSprite->IsDropable()) return false;
    if (up.surroundSprite && !up.surroundSprite->IsDropable()) return false;
    return !StopsFalling(up.elementSprite);
}

}

namespace MapGridU {

void Init() {
    cells = {.level = ILevelLogic::Instance()->levelConfig};
    CreateCells(*cells.level);
    // Must come before LinkNeighbors, which passes over neighbours that are not marked as in the
    // current screen.
    RefreshBigChessData();
    for (MapGrid* grid : cells.inDropOrder) LinkNeighbors(*grid);
    for (const PortalConfig& portal : cells.level->portalConfigList) {
        MapGrid* enter = cells.byIndex.at(portal.enterElementIndex);
        MapGrid* exit = cells.byIndex.at(portal.exitElementIndex);
        enter->SetPortalData_Enter(exit);
        exit->SetPortalData_Exit(enter);
    }
}

void Dispose() {
    for (MapGrid* grid : cells.byIndex) grid->ReleaseData();
    cells = {};
}

void RefreshBigChessData() {
    const std::vector<int>& screens = cells.level->mapScreenElementIndexList;
    // The screen starts at the listed cell, or at cell 0 when the level lists no screens.
    const int start = screens.empty() ? 0 : screens.at(ILevelLogic::Instance()->currentChessScreenIndex);
    const CellRect screen = {ElementU::GetCol(start), ElementU::GetRow(start), QVConst::kChesskScreenCol,
                             QVConst::kChesskScreenRow};
    for (MapGrid* grid : cells.byIndex) grid->isInCurrentMap = screen.Contains(grid->col, grid->row);
}

MapGrid* GetMapGrid(int elementIndex, bool) {
    // The cast turns -1 into a huge number, so one comparison rejects indices on both sides, and
    // all of them when there is no board.
    return size_t(elementIndex) < cells.byIndex.size() ? cells.byIndex[elementIndex] : nullptr;
}

MapGrid* GetLiveGrid(int elementIndex) {
    MapGrid* grid = GetMapGrid(elementIndex);
    return MapGridEx::IsNullOrOutMapOrNullGrid(grid) ? nullptr : grid;
}

std::span<MapGrid* const> MapElementGridArr() { return cells.byIndex; }
std::span<MapGrid* const> MapDropGridArr() { return cells.inDropOrder; }

MapGrid* GetGridByRelativeWithoutPortal(const MapGrid* grid, DirectionType direction) {
    return grid->Neighbor(ToBoardDirection(direction, grid->moveFrom, grid->moveTo));
}

MapGrid* GetGridByRelativeWithPortal(const MapGrid* grid, DirectionType direction) {
    // At a portal the far end replaces the neighbour. If that end is not live the answer is null,
    // and the adjoining cell is not tried.
    if (direction == DirectionType::Up && grid->isPortalExit()) return grid->portalEnterGrid();
    if (direction == DirectionType::Down && grid->isPortalEnter()) return grid->portalExitGrid();
    return GetGridByRelativeWithoutPortal(grid, direction);
}

bool HasPendingDrops(Time::Moment mapTime) {
    return std::ranges::any_of(cells.byIndex, [&](const MapGrid* grid) {
        return grid->isInMapNotNullGrid() &&
               (grid->IsInDroping() || mapTime < grid->recordDropTime + QVConst::kBaseDropIntervalDuration ||
                HoldsPendingLock(*grid));
    });
}

bool DeepPreCanDrop_Relative(const MapGrid* grid) {
    // Gravity and portals can form a loop, so the walk ends once it has had time to see every cell.
    for (size_t step = 0; step < cells.byIndex.size(); ++step) {
        const MapGrid* up = GetGridByRelativeWithPortal(grid, DirectionType::Up);
        if (!up || !LetsPiecesThrough(*up, *grid)) return false;
        // Comes after the blockage test, so an entrance counts only if its pieces can get out of
        // it.
        if (up->isEnter) return true;
        grid = up;
    }
    return false;
}

bool IsCanBeFill(const MapGrid* grid, const MapGrid* fromGrid) {
    if (MapGridEx::IsNullOrOutMapOrNullGrid(grid) || grid->fillingElement || grid->AimingByElement) return false;
    // A piece that is already on the move leaves room, one at rest does not. A piece passing
    // through blocks too, unless its index is still that of fromGrid.
    if (grid->elementSprite && !grid->elementSprite->isDropMoving()) return false;
    if (grid->passingElement && grid->passingElement->elementIndex != fromGrid->elementIndex) return false;
    return !MapGridEx::IsTileLock_CantDrop(grid) &&
           MovingFrameU::CanDropInto(fromGrid->elementIndex, grid->elementIndex);
}

bool CanBeObliqueFill(const MapGrid* grid, const MapGrid* fromGrid) {
    // Filling from the side is the last resort: an entrance, or a cell that an entrance can still
    // supply from upstream, is left to its straight supply.
    return IsCanBeFill(grid, fromGrid) && !grid->isEnter && !DeepPreCanDrop_Relative(grid);
}

void SetDropTime(int elementIndex, Time::Moment time) {
    if (MapGrid* grid = GetLiveGrid(elementIndex)) grid->recordDropTime = std::max(grid->recordDropTime, time);
}

void SetDropLockTime(int elementIndex, Time::Moment time) {
    if (MapGrid* grid = GetLiveGrid(elementIndex)) grid->recordDropLockTime = std::max(grid->recordDropLockTime, time);
}

void SetHitDir(int elementIndex, DirectionType hitDir) {
    // Unlike the two times above, the latest call wins.
    if (MapGrid* grid = GetLiveGrid(elementIndex)) grid->hitDir = hitDir;
}

}

// False for holes and for cells outside the current screen, even though they have a valid index.
bool ElementU::IsInMap(int elementIndex) { return MapGridU::GetLiveGrid(elementIndex) != nullptr; }

Vec3 ElementU::GetWorldPosByTileIndex(int elementIndex) {
    return ILevelLogic::Instance()->getTilePosition(elementIndex);
}

Ref<ElementSprite> ElementU::GetElementSprite(int elementIndex, bool checkOutMap) {
    return ILevelLogic::Instance()->GetElementSprite(elementIndex, checkOutMap);
}
