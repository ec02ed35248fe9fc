// The board's border next to moving frames. Two things would break it while a frame slides:
// - the concave corners that still ground draws into the holes along a frame's path belong to backgrounds that a slide
//   hands to other cells; in that band they are drawn by copies hung under a root that never moves;
// - a hole that has a frame on one side keeps its concave corners for the length of a slide, and the outer corners of
//   the backgrounds meeting them are held back until it ends.
// A corner mask has a bit for each corner of a cell: 1 top left, 2 top right, 4 bottom right, 8 bottom left.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TileBg.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/MovingFrameU.h"

#include <array>
#include <optional>

namespace {

using Copies = std::array<Ref<SpriteRenderer>, TileBg::kCorners>;

constexpr int kCopyOrder = -10001;

// All the tables are indexed by elementIndex. ResetCorners sizes fixedCorners and outerCorners,
// and InitStaticCorners gives the others the same length. While `root` is null,
// RefreshStaticCorners does nothing.
struct CornerArt {
    Ref<Node> root;
    bool vine = false;
    // Cells that had ground and no frame over them when the tables were filled; slides don't
    // change it.
    std::vector<bool> staticGround;
    std::vector<bool> area;
    // Where each cell's background stood at the start, empty for a cell that had none. The copies
    // are placed from this, as the backgrounds themselves move on.
    std::vector<std::optional<Vec3>> positions;
    // A cell's copies are made when one is first shown and after that just switched on and off.
    std::vector<std::optional<Copies>> copies;
    std::vector<uint8_t> fixedCorners;
    // Corners where a concave corner gives way to outer ones during a slide. CaptureFixedCorners
    // and AddFixedCorners both leave this without a bit in common with fixedCorners.
    std::vector<uint8_t> outerCorners;
    // What was on screen at the last capture, so that later questions don't depend on backgrounds
    // that have changed since.
    std::vector<uint8_t> shownOuters;
    bool ready = false; // the masks exist: the level has frames
} corners;

constexpr int Bit(int corner) { return 1 << corner; }
bool Has(int mask, int bit) { return (mask & bit) != 0; }

// An index outside the table, or a table not yet filled, reads as false, 0 or empty, so callers
// needn't test for the board's edge.
template <class T>
T At(const std::vector<T>& table, int cell) {
    return cell >= 0 && cell < std::ssize(table) ? table[cell] : T{};
}

MapGrid* Raw(const MapGrid* grid, DirectionType direction) { return grid ? grid->GetLink(direction) : nullptr; }

bool UnderVine(const MapGrid* grid) { return corners.vine && SkySpriteU::IsVine(grid->elementIndex); }

bool IsCornerEmpty(const MapGrid* grid) {
    if (!grid || !grid->isInMapNotNullGrid()) return true;
    return UnderVine(grid);
}

// Asks the recorded ground, not the present one: a cell under a frame counts as empty here
// whatever lies on it now.
bool IsStaticEmpty(const MapGrid* grid) {
    if (!grid || !grid->isInCurrentMap || !At(corners.staticGround, grid->elementIndex)) return true;
    return UnderVine(grid);
}

bool BothFilledAndJoined(const MapGrid* first, const MapGrid* second) {
    // The two empty tests also catch null, so CanJoinBg is reached with real cells.
    return !IsCornerEmpty(first) && !IsCornerEmpty(second) && MovingFrameU::CanJoinBg(first, second);
}

// The concave corners of a hole that no frame covers.
int GetFixedMask(const MapGrid* grid) {
    if (!grid || !grid->isInCurrentMap || !grid->isNullGrid || MovingFrameU::GetOwner(grid->elementIndex) >= 0)
        return 0;
    const MapGrid *u = grid->upGrid(), *r = grid->rightGrid(), *d = grid->downGrid(), *l = grid->leftGrid();
    // Each corner needs ground on both sides that meet there, and the two must join. With ground
    // above, left and right, all joined, the mask is 1 | 2 = 3.
    return (BothFilledAndJoined(u, l) ? 1 : 0) | (BothFilledAndJoined(u, r) ? 2 : 0) |
           (BothFilledAndJoined(r, d) ? 4 : 0) | (BothFilledAndJoined(l, d) ? 8 : 0);
}

// With `rejected`, a frame that stays put is no edge; without, one that is not sliding now.
bool IsFrameEdge(const MapGrid* neighbor, bool vertical, const std::vector<bool>* rejected) {
    if (!neighbor) return false;
    const int owner = MovingFrameU::GetOwner(neighbor->elementIndex);
    if (owner < 0) return false;
    if (rejected ? bool(At(*rejected, owner)) : !MovingFrameU::IsInputLocked(neighbor->elementIndex)) return false;
    const DirectionType direction = MovingFrameU::Cache().states.at(owner).direction;
    const bool upOrDown = direction == DirectionType::Up || direction == DirectionType::Down;
    const bool sideways = direction == DirectionType::Left || direction == DirectionType::Right;
    // A neighbour above or below counts when its frame moves up or down, one at the side when it
    // moves left or right. A frame that slides along the cell's side is no edge.
    return vertical ? upOrDown : sideways;
}

int GetFrameEdges(const MapGrid* grid, const std::vector<bool>* rejected) {
    if (!grid) return 0;
    const bool u = IsFrameEdge(grid->upGrid(), true, rejected), r = IsFrameEdge(grid->rightGrid(), false, rejected);
    const bool d = IsFrameEdge(grid->downGrid(), true, rejected), l = IsFrameEdge(grid->leftGrid(), false, rejected);
    // One edge takes both corners at its end: a frame edge above alone gives 1 | 2 = 3.
    return (u || l ? 1 : 0) | (u || r ? 2 : 0) | (d || r ? 4 : 0) | (d || l ? 8 : 0);
}

int GetShownOuters(const TileBg* background) {
    if (!background) return 0;
    int mask = 0;
    for (int k = 0; k < TileBg::kCorners; ++k) {
        const Ref<SpriteRenderer> corner = background->OuterCorner(k);
        // Both tests are needed: an enabled corner under a switched-off background isn't on
        // screen.
        if (corner && corner->Enabled() && corner->node->ActiveInHierarchy()) mask |= Bit(k);
    }
    return mask;
}

bool IsFinalEmpty(const MapGrid* grid, const MapGrid* neighbor) {
    return IsCornerEmpty(neighbor) || !MovingFrameU::CanJoinBg(grid, neighbor);
}

// The outer corners that the cell's background will show once the slide is over.
int GetFinalOuters(const MapGrid* grid) {
    if (IsCornerEmpty(grid)) return 0;
    const auto empty = [&](DirectionType direction) { return IsFinalEmpty(grid, grid->Neighbor(direction)); };
    using enum DirectionType;
    // An outer corner needs both sides and the diagonal to be empty, and a neighbour that is
    // filled but not joined counts as empty. If the right neighbour alone is filled and joined,
    // the left corners remain: 1 | 8 = 9.
    return (empty(Up) && empty(Left) && empty(LeftUp) ? 1 : 0) | (empty(Up) && empty(Right) && empty(RightUp) ? 2 : 0) |
           (empty(Right) && empty(Down) && empty(RightDown) ? 4 : 0) |
           (empty(Down) && empty(Left) && empty(LeftDown) ? 8 : 0);
}

int GetOuters(const MapGrid* grid, bool final) {
    if (!grid) return 0;
    // Reads the capture, so shownOuters must be filled for the neighbours too before this is
    // asked.
    if (!final) return At(corners.shownOuters, grid->elementIndex);
    return grid->gridBg ? GetFinalOuters(grid) : 0;
}

// For each vertex of the cell, whether some cell round it draws an outer corner there. `masks` gives a cell's corners.
template <class Masks>
int GetVertexMask(const MapGrid* grid, const Masks& masks) {
    if (!grid) return 0;
    using enum DirectionType;
    // A missing neighbour is passed on as null, so `masks` has to return 0 for it, as both
    // functions used here do.
    const auto has = [&](DirectionType direction, int bit) { return Has(masks(Raw(grid, direction)), bit); };
    // Four cells meet at a vertex, and each knows it by another bit. The cell's top left is the
    // bottom right (4) of the cell up and left, the bottom left (8) of the one above and the top
    // right (2) of the one on the left.
    return (has(LeftUp, 4) || has(Up, 8) || has(Left, 2) ? 1 : 0) |
           (has(RightUp, 8) || has(Right, 1) || has(Up, 4) ? 2 : 0) |
           (has(RightDown, 1) || has(Right, 8) || has(Down, 2) ? 4 : 0) |
           (has(Left, 4) || has(LeftDown, 2) || has(Down, 1) ? 8 : 0);
}

int GetOuterJoints(const MapGrid* grid, bool final) {
    if (!grid) return 0;
    // GetVertexMask asks just the cells around, so the cell's own outer corners are added here.
    return GetVertexMask(grid, [&](const MapGrid* cell) { return GetOuters(cell, final); }) | GetOuters(grid, final);
}

// SetStaticCorner switches the source off when a copy takes over, so the source alone can't tell
// whether the corner is on screen.
bool IsCornerShown(int index, int corner, const Ref<SpriteRenderer>& source) {
    if (source && source->node->ActiveSelf()) return true;
    const std::optional<Copies> copies = At(corners.copies, index);
    return copies && (*copies)[corner] && (*copies)[corner]->node->ActiveSelf();
}

int GetFixedCorners(const MapGrid* grid) {
    if (!grid || !corners.ready) return 0;
    const int mask = At(corners.fixedCorners, grid->elementIndex);
    // During a slide the stored corners hold even if the cells have changed; at rest they are cut
    // to those the present board still gives.
    if (mask == 0 || MovingFrameU::IsMoving()) return mask;
    return mask & GetFixedMask(grid);
}

int GetOuterMask(const MapGrid* grid) { return GetVertexMask(grid, GetFixedCorners); }

bool InFrameArea(const MapGrid* grid, const std::vector<MovingFrameConfig>& configs, int mapCol) {
    const auto& states = MovingFrameU::Cache().states;
    for (size_t i = 0; i < configs.size() && i < states.size(); ++i) {
        const CellRect rect = configs[i].GetRect(states[i].startIndex, mapCol);
        const DirectionType direction = configs[i].direction;
        if (direction == DirectionType::Left || direction == DirectionType::Right) {
            // The band covers the frame's lanes and one more on each side, over the whole length
            // of the board. A frame at row 3, two rows high and moving left, takes in rows 2 to 5.
            if (grid->row >= rect.y - 1 && grid->row <= rect.y + rect.height) return true;
        } else if (grid->col >= rect.x - 1 && grid->col <= rect.x + rect.width) {
            return true;
        }
    }
    return false;
}

// Decides who draws one concave corner: the copy, the background's own sprite or neither. `kept`
// shows the copy outright, while `visible` does so if the cell is locked or the source is on.
void SetStaticCorner(int index, int corner, const Ref<SpriteRenderer>& source, bool visible, bool kept) {
    if (!source) return;
    bool show = kept;
    // This outranks `kept`: where outer corners take over during a slide, source and copy both go
    // off.
    if (MovingFrameU::IsMoving() && Has(At(corners.outerCorners, index), Bit(corner))) {
        source->node->SetActive(false);
        show = false;
    } else if (visible && !kept) {
        show = MovingFrameU::IsInputLocked(index) || source->node->ActiveSelf();
    }
    std::optional<Copies>& copies = corners.copies.at(index);
    if (!copies) {
        // Nothing is made for a corner that has yet to be shown.
        if (!show) return;
        copies.emplace();
    }
    Ref<SpriteRenderer>& copy = (*copies)[corner];
    if (!copy) {
        if (!show) return;
        copy = Instantiate(source, corners.root);
        // The copy hangs under the root and not under the background, so the background's starting
        // position is added to the corner's own.
        copy->node->SetLocalPosition(source->node->LocalPosition() + At(corners.positions, index).value_or(Vec3(0)));
        copy->SetSortingOrder(kCopyOrder);
        copy->SetEnabled(true);
    }
    copy->node->SetActive(show);
    // One of the two has to go off, or the corner would be drawn twice. If the copy is hidden, the
    // source is left as it was.
    if (show) source->node->SetActive(false);
}

}

namespace MovingFrameU {

// Must run before InitStaticCorners, which takes the length of its tables from here. A count of 0
// leaves `ready` false, and the mask functions then do nothing or return 0.
void ResetCorners(int gridCount) {
    corners = {};
    corners.ready = gridCount > 0;
    corners.fixedCorners.assign(gridCount, 0);
    corners.outerCorners.assign(gridCount, 0);
}

void InitStaticCorners(Ref<Node> root, bool hasVine, const std::vector<MovingFrameConfig>& configs, int mapCol) {
    const auto cells = MapGridU::MapElementGridArr();
    const size_t count = corners.fixedCorners.size();
    corners.root = root;
    corners.vine = hasVine;
    corners.staticGround.assign(count, false);
    corners.area.assign(count, false);
    corners.positions.assign(count, std::nullopt);
    corners.copies.assign(count, std::nullopt);
    corners.shownOuters.assign(count, 0);
    for (const MapGrid* grid : cells) {
        const int cell = grid->elementIndex;
        if (cell < 0 || cell >= std::ssize(corners.area)) continue;
        corners.staticGround[cell] = !grid->isNullGrid && GetOwner(cell) < 0;
        corners.area[cell] = InFrameArea(grid, configs, mapCol);
        if (grid->gridBg) corners.positions[cell] = grid->gridBg->node->LocalPosition();
    }
    // A second pass, because a refresh also reads staticGround for the neighbours and they must
    // all be recorded first.
    for (MapGrid* grid : cells)
        if (grid->gridBg) RefreshStaticCorners(grid, grid->gridBg);
}

void RefreshStaticCorners(MapGrid* grid, Ref<TileBg> background) {
    if (!corners.root || !grid || !background || !At(corners.area, grid->elementIndex)) return;
    using enum DirectionType;
    const bool s = IsStaticEmpty(grid);
    const bool u = IsStaticEmpty(Raw(grid, Up)), r = IsStaticEmpty(Raw(grid, Right));
    const bool d = IsStaticEmpty(Raw(grid, Down)), l = IsStaticEmpty(Raw(grid, Left));
    const int fixed = GetFixedCorners(grid);
    // In the order of the mask's bits. A cell without static ground of its own, with static ground
    // above and on the left alone, shows just the first.
    const std::array visible = {s && !u && !l, s && !u && !r, s && !r && !d, s && !l && !d};
    for (int k = 0; k < TileBg::kCorners; ++k)
        SetStaticCorner(grid->elementIndex, k, background->InnerCorner(k), visible[k], Has(fixed, Bit(k)));
}

// Freezes the corners before a slide; `rejected` is indexed by frame and marks those that stay
// put.
void CaptureFixedCorners(const std::vector<bool>& rejected) {
    if (!corners.ready) return;
    const auto cells = MapGridU::MapElementGridArr();
    // All the cells are captured before the next loop, as GetOuterJoints reads the neighbours'
    // entries.
    for (const MapGrid* grid : cells)
        if (grid->elementIndex < std::ssize(corners.shownOuters))
            corners.shownOuters[grid->elementIndex] = uint8_t(GetShownOuters(grid->gridBg.Get()));
    for (const MapGrid* grid : cells) {
        const int cell = grid->elementIndex;
        const int kept = GetFixedMask(grid) & ~GetFrameEdges(grid, &rejected);
        int shown = 0;
        if (kept != 0 && grid->gridBg)
            for (int k = 0; k < TileBg::kCorners; ++k)
                if (IsCornerShown(cell, k, grid->gridBg->InnerCorner(k))) shown |= Bit(k);
        // Just corners already on screen are held, so the slide brings up no new ones. With shown
        // 3 and kept 1, corner 1 is held; if outer corners meet at both, the other mask gets 3 &
        // ~1 = 2.
        corners.fixedCorners.at(cell) = uint8_t(shown & kept);
        corners.outerCorners.at(cell) = uint8_t(GetOuterJoints(grid, false) & ~corners.fixedCorners[cell]);
    }
}

// Compares the board as it is now with the corners held from the capture, and adds those that the
// new layout gives.
void AddFixedCorners() {
    if (!corners.ready) return;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        const int cell = grid->elementIndex;
        const int mask = GetFixedMask(grid);
        // Held corners that the board no longer gives: with 3 held and a mask of 1, corner 2 is
        // lost. It goes to outerCorners, which also takes it out of fixedCorners below.
        const int lost = corners.fixedCorners.at(cell) & ~mask;
        if (lost != 0) corners.outerCorners.at(cell) |= uint8_t(lost | GetOuterJoints(grid, true));
        corners.fixedCorners[cell] = uint8_t((corners.fixedCorners[cell] | (mask & ~GetFrameEdges(grid, nullptr))) &
                                             ~corners.outerCorners[cell]);
    }
}

// Replaces the held corners with what the present board gives. outerCorners stays as it was:
// SetStaticCorner reads it just during a slide, and the next capture overwrites it.
void KeepFixedCorners() {
    if (!corners.ready) return;
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        corners.fixedCorners.at(grid->elementIndex) = uint8_t(GetFixedMask(grid));
}

int GetFixedOuters(const MapGrid* grid) {
    if (!grid || !corners.ready) return 0;
    // During a slide a cell under a frame reports none, whatever the holes around it hold.
    if (IsMoving() && GetOwner(grid->elementIndex) >= 0) return 0;
    return GetOuterMask(grid);
}

// Tells whether the border on the `normal` side of a filled cell ends in a concave corner towards
// `end`. For Up and Right, the cell above must be an empty one inside the map, and the cell to the
// right of that one filled and joined to the first.
bool HasEdgeCorner(int index, DirectionType normal, DirectionType end) {
    const MapGrid* grid = MapGridU::GetMapGrid(index, false);
    if (!grid || !grid->isInCurrentMap || IsCornerEmpty(grid)) return false;
    const MapGrid* next = grid->GetLink(normal);
    if (!next || !next->isInCurrentMap || !IsCornerEmpty(next)) return false;
    const MapGrid* beyond = next->GetLink(end);
    return !IsCornerEmpty(beyond) && CanJoinBg(grid, beyond);
}

}
