/*
 * Draws a frame's two rails, on the sides that face along its way of travel, and fits them to what
 * lies around. Init stores the board's measures and calls Configure, which picks the sprites for
 * the axis; Refresh then places the rails, stretches or shortens their ends and thins them where a
 * neighbouring cell comes close. During a slide Refresh blends from the sizes it stored at
 * progress 0, so that call has to come first. CaptureContacts reads the thinning that the last
 * Refresh left and hands the cells beside such a rail to the next ones.
 */
#include "game/level/elements/terrain/MovingFrameView.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/QVConst.h"
#include "game/level/board/MapGridU.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/elements/terrain/MovingFrameU.h"

FIELDS(MovingFrameView, REQUIRED(_spriteRendererH), REQUIRED(_spriteRendererV));

namespace {

constexpr float kRailGap = 0.1f;          // between the frame's cells and its rail, in tile units
constexpr float kRailOverrun = 0.08f;     // by which a rail runs past the frame's cells
constexpr float kOuterReach = 0.1f;       // an end that meets the board's border runs on to it
constexpr float kInnerCornerTrim = 0.06f; // and one that meets a concave corner of the still ground stops short

bool TravelsUpOrDown(DirectionType direction) {
    return direction == DirectionType::Up || direction == DirectionType::Down;
}

}

void MovingFrameView::Init(const MovingFrameConfig& config, int mapRow, int mapCol, int frameIndex, float cellWidth,
                           float cellHeight, PositionOf getPosition) {
    _mapRow = mapRow;
    _mapCol = mapCol;
    _frameIndex = frameIndex;
    _cellWidth = cellWidth;
    _cellHeight = cellHeight;
    _getPosition = std::move(getPosition);
    // Must be read before Configure, which resizes the pattern sprites themselves; later the
    // thickness would already carry the board's scaling.
    _edgeHeight = _spriteRendererH->Size().y;
    _edgeWidth = _spriteRendererV->Size().x;
    Configure(config);
}

void MovingFrameView::Configure(const MovingFrameConfig& config) {
    _config = config;
    for (const Ref<SpriteRenderer>& edge : _edges) edge->node->SetActive(false);
    _spriteRendererH->node->SetActive(false);
    _spriteRendererV->node->SetActive(false);

    // Rails lie across the way of travel, so a frame that goes up or down has horizontal ones.
    horizontal = TravelsUpOrDown(config.direction);
    std::vector<Ref<SpriteRenderer>>& edges = horizontal ? _edgesH : _edgesV;
    const Ref<SpriteRenderer> pattern = horizontal ? _spriteRendererH : _spriteRendererV;
    // The pattern serves as the first rail and a clone as the second. Each axis keeps its own
    // pair, so a later change of direction reuses them.
    if (edges.empty()) edges.push_back(pattern);
    while (edges.size() < 2) edges.push_back(Instantiate(pattern->node, node)->GetComponent<SpriteRenderer>());
    _edges = edges;

    const CellRect rect = config.GetRect(config.startIndex, _mapCol);
    const int along = horizontal ? rect.width : rect.height;
    for (int side = 0; side < 2; ++side) {
        const Ref<SpriteRenderer>& edge = _edges[side];
        _endOffsets[side] = Vec3(0);
        _startNeighbors[side].clear();
        _contactFrames[side] = -1;
        edge->node->SetActive(true);
        edge->SetEnabled(true);
        edge->SetMode(SpriteMode::Sliced);
        // Removes the thinning that Refresh may have left, since the world scale read below would
        // include it and falsify the size.
        edge->node->SetLocalScale(1);
        edge->node->SetLocalAngle(0);
        const float length = along * CellAlong() + kRailOverrun * AlongFactor();
        const float thickness = (horizontal ? _edgeHeight : _edgeWidth) * AcrossFactor();
        const Vec3 scale = glm::abs(edge->node->WorldScale());
        // Sizes are local, so the world scale is divided out: a length of 3 under a scale of 0.5
        // needs a size of 6.
        edge->SetSize(horizontal ? Vec2(length / scale.x, thickness / scale.y)
                                 : Vec2(thickness / scale.x, length / scale.y));
    }
}

// Converts lengths in tile units to the board's cells along the rail. On cells half as large as a
// tile, an overrun of 0.08 becomes 0.04.
float MovingFrameView::AlongFactor() const {
    return horizontal ? _cellWidth / QVConst::kTileSizeX : _cellHeight / QVConst::kTileSizeY;
}

float MovingFrameView::AcrossFactor() const {
    return horizontal ? _cellHeight / QVConst::kTileSizeY : _cellWidth / QVConst::kTileSizeX;
}

// Side 0 is the upper or left one. World y grows upwards while rows grow downwards, so its normal
// of +y belongs to row `rect.y - 1` in GetNeighborIndex.
Vec3 MovingFrameView::Normal(int side) const {
    if (horizontal) return side == 0 ? Vec3(0, 1, 0) : Vec3(0, -1, 0);
    return side == 0 ? Vec3(-1, 0, 0) : Vec3(1, 0, 0);
}

void MovingFrameView::CaptureContacts(int origin, const GridIndexMap& shift) {
    const CellRect rect = _config.GetRect(origin, _mapCol);
    const int along = horizontal ? rect.width : rect.height;
    for (int side = 0; side < 2; ++side) {
        _startNeighbors[side].clear();
        const Vec3 scale = _edges[side]->node->LocalScale();
        // A rail at full scale has nothing pressing on it, so there is no contact to carry into
        // the slide.
        if ((horizontal ? scale.y : scale.x) >= 1) continue;
        for (int offset = 0; offset < along; ++offset) {
            const int cell = GetNeighborIndex(rect, side, offset);
            const MapGrid* grid = cell >= 0 ? MapGridU::GetMapGrid(cell) : nullptr;
            // Stores the index that `shift` gives for the neighbour, not the one it was found
            // under.
            if (grid && grid->isInMapNotNullGrid()) _startNeighbors[side].push_back(shift.Get(cell));
        }
    }
}

// With `updateContact` the rails snap to their new geometry; without it, a running slide blends
// towards that geometry by `progress`. With neither, size and end offsets stay, and just position
// and thinning are worked out again.
void MovingFrameView::Refresh(int origin, bool updateContact, float progress) {
    if (_edges.size() < 2 || !_getPosition) return;
    const CellRect rect = _config.GetRect(origin, _mapCol);
    const Vec3 first = _getPosition(rect.y * _mapCol + rect.x);
    const Vec3 last = _getPosition((rect.y + rect.height - 1) * _mapCol + rect.x + rect.width - 1);
    const Vec3 centre = (first + last) / 2.f;
    const float gap = kRailGap * AcrossFactor();
    // Distance from the frame's centre to the rail: two rows of height 1 and a gap of 0.1 give
    // 1.1.
    const float ext = (horizontal ? rect.height * _cellHeight : rect.width * _cellWidth) / 2 + gap;
    const bool moving = MovingFrameU::IsMoving();
    const bool tracking = updateContact || moving;
    const float blend = std::clamp(progress, 0.f, 1.f);

    for (int side = 0; side < 2; ++side) {
        SpriteRenderer& edge = *_edges[side];
        // Marks the opening call of a slide, which records where the blend starts.
        const bool restore = progress == 0 && !updateContact;
        if (tracking) {
            if (restore) {
                _startSizes[side] = edge.Size();
                _startEnds[side] = _endOffsets[side];
            }
            const Geometry target = GetEdgeGeometry(edge, rect, side);
            if (updateContact) {
                // Outside a slide the captured contacts are out of date; during one they are still
                // needed below.
                if (!moving) _startNeighbors[side].clear();
                edge.SetSize(target.size);
                // The start values follow the snap, so that a later blend does not set out from an
                // older geometry.
                _endOffsets[side] = _startEnds[side] = target.offset;
                _startSizes[side] = target.size;
            } else {
                edge.SetSize(_startSizes[side] + blend * (target.size - _startSizes[side]));
                _endOffsets[side] = _startEnds[side] + blend * (target.offset - _startEnds[side]);
            }
        }
        const Vec3 normal = Normal(side);
        const Vec3 position = centre + ext * normal + _endOffsets[side];
        // GetEdgeScale measures from the node's position, so the rail must first stand at its
        // unthinned place. The inward shift from the previous call would otherwise enter the
        // result.
        edge.node->SetPosition(position);

        float scale = GetEdgeScale(edge, rect, side, restore, nullptr);
        if (scale >= 1 || scale <= 0 || !moving) {
            _contactFrames[side] = -1;
        } else {
            // A side that a slide starts to cover is still drawn whole on the first frame of it.
            if (_contactFrames[side] < 0) _contactFrames[side] = Time::FrameCount();
            if (_contactFrames[side] == Time::FrameCount()) scale = 1;
        }
        // Comes after the first-frame rule on purpose: a side that was already thin when the slide
        // began must not jump to full thickness.
        if (moving && scale > 0 && !_startNeighbors[side].empty())
            scale = std::min(scale, GetEdgeScale(edge, rect, side, false, &_startNeighbors[side]));

        // Draws the thinner rail towards the cells: with a gap of 0.1 and a scale of 0.4 it moves
        // in by 0.06.
        edge.node->SetPosition(position - normal * gap * (1 - scale));
        edge.node->SetLocalScale(horizontal ? Vec3(1, scale, 1) : Vec3(scale, 1, 1));
        edge.SetEnabled(scale > 0);
    }
}

// Gives the local size and the world offset of the rail's middle. The thickness is passed through
// as it stands.
MovingFrameView::Geometry MovingFrameView::GetEdgeGeometry(const SpriteRenderer& edge, CellRect rect, int side) const {
    using enum DirectionType;
    int firstCell = 0;
    int lastCell = 0;
    if (horizontal) {
        const int row = side == 0 ? rect.y : rect.y + rect.height - 1;
        firstCell = row * _mapCol + rect.x;
        lastCell = row * _mapCol + rect.x + rect.width - 1;
    } else {
        const int col = side == 0 ? rect.x : rect.x + rect.width - 1;
        firstCell = rect.y * _mapCol + col;
        lastCell = (rect.y + rect.height - 1) * _mapCol + col;
    }
    // An end that meets a concave corner of the still ground stops short of it; one at the board's border reaches on.
    const DirectionType normal = horizontal ? (side == 0 ? Up : Down) : (side == 0 ? Left : Right);
    const auto reach = [&](int cell, DirectionType end) {
        // The concave corner is tested first and wins over a border at the same end.
        if (MovingFrameU::HasEdgeCorner(cell, normal, end)) return -kInnerCornerTrim;
        return HasOuterEdge(cell, end) ? kOuterReach : 0.f;
    };
    const float firstEnd = reach(firstCell, horizontal ? Left : Up);
    const float lastEnd = reach(lastCell, horizontal ? Right : Down);
    const int along = horizontal ? rect.width : rect.height;
    const float length = along * CellAlong() + (firstEnd + kRailOverrun + lastEnd) * AlongFactor();
    const Vec3 scale = glm::abs(edge.node->WorldScale());
    const Vec2 current = edge.Size();
    // Moves the middle so that each end changes by its own amount. For 3 unit cells at factor 1,
    // with -0.06 at the first end and 0.1 at the last, the length is 3.12 and the shift 0.08.
    const float shift = (lastEnd - firstEnd) / 2 * AlongFactor();
    if (horizontal) return {Vec2(length / scale.x, current.y), Vec3(shift, 0, 0)};
    // The first end is the upper one, so reaching further at the last end means moving down.
    return {Vec2(current.x, length / scale.y), Vec3(0, -shift, 0)};
}

bool MovingFrameView::HasOuterEdge(int index, DirectionType direction) const {
    if (!IsBetween(direction, DirectionType::Up, DirectionType::Right)) return false;
    const MapGrid* grid = MapGridU::GetMapGrid(index, false);
    if (!grid || !grid->gridBg) return false;
    const MapGrid* neighbor = grid->Neighbor(direction);
    // Ground beyond the cell rules out an outer edge, whatever border the background shows.
    if (neighbor && neighbor->isInMapNotNullGrid()) return false;
    return grid->gridBg->ShowsBorderOn(direction);
}

int MovingFrameView::GetNeighborIndex(CellRect rect, int side, int offset) const {
    int row = 0;
    int col = 0;
    if (horizontal) {
        row = side == 0 ? rect.y - 1 : rect.y + rect.height;
        col = rect.x + offset;
    } else {
        col = side == 0 ? rect.x - 1 : rect.x + rect.width;
        row = rect.y + offset;
    }
    // Without the column test an index would wrap: with 9 columns, row 2 and column 9 would give
    // 27, the first cell of row 3.
    if (row < 0 || col < 0 || row >= _mapRow || col >= _mapCol) return -1;
    return row * _mapCol + col;
}

// Answers 1 for a rail with free room, 0 for one with none, and otherwise the smallest share that
// a neighbour leaves. `neighbors` replaces the cells beside `rect` when given.
float MovingFrameView::GetEdgeScale(const SpriteRenderer& edge, CellRect rect, int side, bool restore,
                                    const std::vector<int>* neighbors) const {
    if (_frameIndex < 0) return 1;
    if (restore && MovingFrameU::IsInputLocked(rect.y * _mapCol + rect.x)) return 1;
    std::vector<int> candidates;
    if (neighbors) {
        candidates = *neighbors;
    } else {
        const int along = horizontal ? rect.width : rect.height;
        for (int offset = 0; offset < along; ++offset) candidates.push_back(GetNeighborIndex(rect, side, offset));
    }
    if (candidates.empty()) return 1;

    const float across = CellAcross();
    const float half = across / 2;
    const float eps = across * 0.0001f;
    // The room a whole rail needs beyond the frame's cells: the gap plus half its thickness.
    const float full = (kRailGap + (horizontal ? _edgeHeight : _edgeWidth) * 0.5f) * AcrossFactor();
    const Vec3 lossy = glm::abs(edge.node->WorldScale());
    // Half the rail plus half a cell: a neighbour whose centre lies this far away along the rail
    // no longer overlaps it.
    const float halfLength = ((horizontal ? edge.Size().x * lossy.x : edge.Size().y * lossy.y) + CellAlong()) / 2;
    const Vec3 normal = Normal(side);
    const Vec3 alongAxis = horizontal ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 edgePosition = edge.node->Position();
    const auto& states = MovingFrameU::Cache().states;

    float scale = 1;
    for (const int cell : candidates) {
        const MapGrid* grid = cell >= 0 ? MapGridU::GetMapGrid(cell) : nullptr;
        if (!grid || !grid->isInMapNotNullGrid()) continue;
        const int owner = MovingFrameU::GetOwner(cell);
        // On a slide's opening call, cells that are sliding themselves do not thin the rail.
        if (owner == _frameIndex || (restore && MovingFrameU::IsInputLocked(cell))) continue;
        const Vec3 delta = _getPosition(cell) - edgePosition;
        if (std::abs(glm::dot(delta, alongAxis)) >= halfLength) continue;
        // Adding the rail gap turns the distance from the rail into one from the frame's own
        // cells. For a touching unit cell that is 0.4 - 0.5 + 0.1 = 0.
        const float gap = glm::dot(delta, normal) - half + kRailGap * AcrossFactor();
        const bool sameAxis =
            owner >= 0 && owner < std::ssize(states) && TravelsUpOrDown(states[owner].direction) == horizontal;
        // A frame on the same axis has a rail of its own on the facing side, so the space must
        // hold two. With `full` at 0.2, a gap of 0.1 gives 0.5 against ground and 0.25 against
        // such a frame.
        const float range = sameAxis ? 2 * full : full;
        // The small tolerance keeps rounding from leaving a sliver of rail between touching cells.
        scale = std::min(scale, gap < eps ? 0.f : std::clamp(gap / range, 0.f, 1.f));
    }
    return scale;
}
