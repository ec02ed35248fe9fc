/*
 * Decides where pieces may move when the board refills: straight on, through a portal, or
 * diagonally into a neighbouring column. A diagonal slide is the last resort, so CanObliqueFill
 * first asks whether the target can be fed along its own line, by a crossing flow or through a
 * portal. Those answers come from SourceSearch, which walks upstream from a cell until it meets a
 * piece that can fall or a usable entrance. Nothing is moved here; the functions only read the
 * grid.
 */
#include "game/level/logic/FillRules.h"

#include "game/core/DebugEx.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/WoodObstructU.h"

namespace FillRules {
namespace {

using enum DirectionType;

// A missing cell has no wall, so callers may pass neighbours beyond the edge of the board.
bool IsWalled(const MapGrid* first, const MapGrid* second) {
    return first && second && WoodObstructU::CheckObstructBetweenTwoIndex(first->elementIndex, second->elementIndex);
}

bool FramesAllow(const MapGrid& from, const MapGrid& to) {
    return MovingFrameU::CanDropInto(from.elementIndex, to.elementIndex);
}

// The starting cell is tested too, and the result is null when the column runs out. The predicate
// is a plain function pointer, so the lambdas passed in cannot capture.
const MapGrid* FirstInColumn(const MapGrid* grid, bool (*isWanted)(const MapGrid&)) {
    while (grid && !isWanted(*grid)) grid = grid->upGrid();
    return grid;
}

const MapGrid* GetEntrance_ByCol(const MapGrid* grid) {
    return FirstInColumn(grid, [](const MapGrid& each) { return each.isEnter; });
}

const MapGrid* GetColPortalConfig_ByOut(const MapGrid* grid) {
    return FirstInColumn(grid, [](const MapGrid& each) { return each.isPortalExit(); });
}

bool HoldsSomethingFixed(const MapGrid& grid) {
    const auto isFixed = [](const auto& layer) { return layer && !layer->IsDropable(); };
    return isFixed(grid.elementSprite) || isFixed(grid.coverSprite) || isFixed(grid.surroundSprite);
}

// False when an entrance further up feeds the same line.
bool CanUseCurrEntrance(const MapGrid* above, const MapGrid* grid) {
    // Gravity can run in a loop.
    for (int step = 0; step < ElementU::MapGridCount && above && grid->moveFrom == above->moveTo; ++step) {
        // Whatever blocks the cell above cuts this entrance off from anything higher, so it has to
        // feed the line itself. This must come before the isEnter test, since a blocked entrance
        // above feeds nothing.
        if (HoldsSomethingFixed(*above) || MapGridEx::IsTileLock(above) || IsWalled(above, grid)) return true;
        if (above->isEnter) return false;
        // The next cell up is looked up from the old above, which then becomes grid, so the pair
        // moves up one step together.
        grid = std::exchange(above, MapGridU::GetGridByRelativeWithoutPortal(above, Up));
    }
    return true;
}

// The two diagonal neighbours from which a piece could slide into a cell of that gravity.
std::array<DirectionType, 2> SidesUpstream(DirectionType gravity) {
    // Callers pass moveFrom, which holds the direction of travel and not the side a piece comes
    // from: in a straight line it equals the moveTo of the cell above. Down therefore yields the
    // two upper diagonals.
    switch (gravity) {
    case Down: return {LeftUp, RightUp};
    case Up: return {RightDown, LeftDown};
    case Right: return {LeftDown, LeftUp};
    default: return {RightUp, RightDown};
    }
}

// One search upstream for something that can fall. It looks at each cell once, so loops end and wide gaps stay cheap.
class SourceSearch {
public:
    // The marks are shared by all searches and cleared here, so a second search must not start
    // while one is still running.
    SourceSearch() { seen.assign(ElementU::MapGridCount, false); }

    bool Reaches(const MapGrid* grid) {
        if (MapGridEx::IsNullOrOutMapOrNullGrid(grid) || MapGridEx::IsTileLock_CantDrop(grid)) return false;
        // A repeated visit may answer false, because a first visit that found a source has already
        // ended the whole search with true.
        if (std::exchange(seen.at(grid->elementIndex), true)) return false;
        // A piece settles the question for its cell: either it can fall, or it blocks whatever
        // lies behind it.
        if (grid->elementSprite)
            return grid->elementSprite->IsDropable() && MapGridEx::IsCanDropStatus(grid) && !grid->isPortalEnter();
        if (IsEntrance(*grid)) return true;

        if (const MapGrid* above = MapGridU::GetGridByRelativeWithPortal(grid, Up)) {
            // This refuses the cell altogether, the diagonal sources included, and not just the
            // flow from above.
            if (!grid->isPortalExit() && (above->isPortalEnter() || IsWalled(above, grid))) return false;
            // A portal joins its two ends whatever their gravity, so only ordinary neighbours have
            // to agree in direction.
            const bool flowsIn = grid->isPortalExit() || above->moveTo == grid->moveFrom;
            if (flowsIn && FramesAllow(*above, *grid) && Reaches(above)) return true;
        }
        return std::ranges::any_of(SidesUpstream(grid->moveFrom),
                                   [&](DirectionType side) { return CanBeFillSide(*grid, grid->Neighbor(side)); });
    }

private:
    bool CanBeFillSide(const MapGrid& grid, const MapGrid* side) {
        if (!side || !FramesAllow(*side, grid) || side->moveFrom != grid.moveFrom) return false;
        const Ref<ElementSprite> piece = side->elementSprite;
        // Of what stands there, only a plain piece of the five colours or a special counts (a rescue gem does not).
        return (!piece || piece->IsFiveColorBaseElement() || piece->IsSpecial()) && Reaches(side);
    }

    static inline std::vector<char> seen; // kept between searches, which then allocate nothing
};

bool IsCanBeFillBy_LinePre(const MapGrid& grid) {
    const MapGrid* above = MapGridU::GetGridByRelativeWithPortal(&grid, Up);
    if (!above || !FramesAllow(*above, grid) || MapGridEx::IsSkyLock_CantDrop(above)) return false;
    // An ordinary neighbour must flow the same way with no wall between; a portal exit is spared
    // both tests.
    if (!grid.isPortalExit() && (grid.moveFrom != above->moveTo || IsWalled(above, &grid))) return false;
    return CanBeFill(above);
}

// By a flow that crosses the cell's own.
bool IsCanBeFillBy_VerticalPre(const MapGrid& grid) {
    const bool isVertical = grid.moveFrom == Up || grid.moveFrom == Down;
    for (const DirectionType side : isVertical ? std::array{Left, Right} : std::array{Up, Down}) {
        const MapGrid* source = grid.Neighbor(side);
        // The first side that passes decides. If its source cannot be filled, the answer is false
        // and the other side is not tried.
        if (source && DirectionU::IsXiangFan(source->moveTo, side) && FramesAllow(*source, grid) &&
            !IsWalled(source, &grid))
            return CanBeFill(source);
    }
    return false;
}

bool IsFedOtherwise(const MapGrid& grid) { return IsCanBeFillBy_LinePre(grid) || IsCanBeFillBy_VerticalPre(grid); }

// Whether a slide into `target` is allowed, where the portals of its column settle that.
std::optional<bool> PortalVerdict(const MapGrid& target) {
    // No value means that the portals leave the matter open and CanObliqueFill goes on with its
    // own tests. That is so when the column has no entrance, or no exit with a matching entry.
    const MapGrid* entrance = GetEntrance_ByCol(&target);
    if (!entrance) return {};
    // If the way from the entrance is clear, the target will be filled from there and the slide is
    // refused.
    if (target.isPortalEnter()) return IsCanDropBetweenTwoTile(target, *entrance) ? std::optional(false) : std::nullopt;

    const MapGrid* exit = GetColPortalConfig_ByOut(&target);
    const MapGrid* entry = exit ? exit->portalEnterGrid() : nullptr;
    if (!entry) return {};
    // With the entry empty, a slide is allowed only if nothing else feeds the target and nothing
    // can still reach the entry.
    if (!entry->elementSprite) return !IsFedOtherwise(target) && !CanBeFill(entry);
    if (MapGridEx::IsCanDropStatus(entry) && entry->elementSprite->IsCanDropStatus()) {
        DebugEx::LogError("这什么情况会进？？？");
        // The piece on the entry is about to come through, so a clear way from the exit keeps the
        // target for it.
        if (IsCanDropBetweenTwoTile(target, *exit)) return false;
    }
    return {};
}

// One wall alone does not stop a slide. From row 2, column 3 to row 3, column 4, below is (3,3)
// and beside is (2,4). A wall between the piece and below blocks together with one on either side
// of beside, and a wall between the piece and beside blocks together with one between below and
// the target.
bool IsCornerWalled(const MapGrid& grid, const MapGrid& target) {
    const MapGrid* below = grid.downGrid();
    const MapGrid* beside = target.upGrid();
    return (IsWalled(&grid, below) && (IsWalled(&target, beside) || IsWalled(&grid, beside))) ||
           (IsWalled(&grid, beside) && IsWalled(&target, below));
}

}

bool CanDropVertical(const MapGrid& grid, const MapGrid& nextGrid) {
    if (grid.isPortalEnter()) return true;
    // An exit takes pieces only from its own entry, even when the cell above it points the right
    // way.
    if (nextGrid.isPortalExit() && nextGrid.portalEnterIndex() != grid.elementIndex) return false;
    return grid.moveTo == nextGrid.moveFrom && !IsWalled(&grid, &nextGrid);
}

MapGrid* CanObliqueFill(const MapGrid& grid, DirectionType checkDirection) {
    MapGrid* target = MapGridU::GetGridByRelativeWithPortal(&grid, checkDirection);
    if (!MapGridU::CanBeObliqueFill(target, &grid) || grid.lockDrop()) return nullptr;
    // A verdict is final; the gravity, feeding and wall tests below run only when there is none.
    if (const std::optional<bool> isAllowed = PortalVerdict(*target)) return *isAllowed ? target : nullptr;
    // A target that can be fed in another way is left to that flow, so that two pieces do not head
    // for one cell.
    if (DirectionU::IsXiangFan(grid.moveTo, target->moveFrom) || IsFedOtherwise(*target)) return nullptr;
    return IsCornerWalled(grid, *target) ? nullptr : target;
}

bool CanBeFill(const MapGrid* grid) { return SourceSearch().Reaches(grid); }

bool IsEntrance(const MapGrid& grid) {
    if (!grid.isEnter) return false;
    const MapGrid* above = MapGridU::GetGridByRelativeWithoutPortal(&grid, Up);
    // A FlexSprite that is free to drop in from above takes precedence, and the entrance does not
    // count until it is gone.
    const bool isFedByPiece =
        above && above->elementSprite.Is<FlexSprite>() && !above->coverSprite && !MapGridEx::IsSkyLock_CantDrop(above);
    return !isFedByPiece && CanUseCurrEntrance(above, &grid);
}

// The lower cell itself is not tested. For rows 2 and 6 the loop checks rows 5, 4, 3 and 2; with a
// MapCol of 9, rows 0 and 12 check only 11 down to 3. The same cell given twice is true at once.
bool IsCanDropBetweenTwoTile(const MapGrid& first, const MapGrid& second) {
    if (first.col != second.col) return false;
    const int top = std::min(first.row, second.row);
    const int bottom = std::max(first.row, second.row);
    // It looks no further up than the board is wide.
    for (int row = bottom - 1; row >= std::max(top, bottom - ElementU::MapCol); --row) {
        const MapGrid* grid = MapGridU::GetMapGrid(ElementU::GetIndex(row, first.col));
        if (!MapGridEx::IsCanDropStatus(grid)) return false;
        if (grid->elementSprite && !grid->elementSprite->IsCanDropStatus()) return false;
    }
    return true;
}

}
