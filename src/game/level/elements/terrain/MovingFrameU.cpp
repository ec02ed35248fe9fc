/*
 * Keeps the state of one level's moving frames in a single file-local object, searches for each
 * frame's next step, and runs the slide that shows it. A slide goes through Begin, Attach for the
 * nodes that ride, Advance and Finish; Attach does nothing before the first Begin. Attach and the
 * slide queries reach a frame through the owner table, so the owners have to match the new layout
 * by then. The joining tests at the end combine that table with the rectangles and the cached
 * directions.
 */
#include "game/level/elements/terrain/MovingFrameU.h"

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "game/level/board/MapGridU.h"
#include "game/level/data/LevelConfig.h"

namespace {

// `rect` outlives a slide; Finish puts the other fields back to their defaults.
struct FrameMotion {
    CellRect rect;
    bool moving = false;
    Vec3 startOffset{0};
    Vec3 offset{0};
};

// Holds, for one slide, everything of one frame that hung under one parent.
struct Carrier {
    int frameIndex = 0;
    Ref<Node> parent;
    Ref<Node> root;
};

struct RunningFrames {
    MovingFrameCache cache;
    std::vector<int> owners;
    // Shares its index with `cache.states`, from which Init takes the size.
    std::vector<FrameMotion> motions;
    std::vector<Carrier> carriers;
    bool isMoving = false;
    int finishedFrame = -1; // the displayed frame in which the last slide ended, while that one settles
} frames;

// Looks at the direct parent alone, so a node deeper under a carrier counts as having none. The
// pointer goes into the `carriers` vector and must not be used after CarrierFor, which may grow
// it.
const Carrier* CarrierOf(Ref<Node> target) {
    const auto found = std::ranges::find(frames.carriers, target->Parent(), &Carrier::root);
    return found == frames.carriers.end() ? nullptr : &*found;
}

Ref<Node> CarrierFor(int frameIndex, Ref<Node> parent) {
    for (const Carrier& carrier : frames.carriers)
        if (carrier.frameIndex == frameIndex && carrier.parent == parent) return carrier.root;
    const Ref<Node> root = Node::Create("MovingFrameCarrier", parent);
    // A carrier made in mid-slide starts at the offset its frame has by then, level with the
    // frame's other carriers.
    root->SetLocalPosition(frames.motions.at(frameIndex).offset);
    frames.carriers.push_back({frameIndex, parent, root});
    return root;
}

bool IsUpOrDown(DirectionType direction) { return direction == DirectionType::Up || direction == DirectionType::Down; }
// Spans that merely touch share nothing: y 2 with height 2 against y 4 fails at 4 < 4.
bool SharesRows(CellRect a, CellRect b) { return a.y < b.y + b.height && b.y < a.y + a.height; }
bool SharesColumns(CellRect a, CellRect b) { return a.x < b.x + b.width && b.x < a.x + a.width; }

}

namespace MovingFrameU {

void Init(int gridCount, MovingFrameCache cache) {
    Dispose();
    frames.owners.assign(gridCount, -1);
    // Reads the count before the next line moves the cache away.
    frames.motions.resize(cache.states.size());
    frames.cache = std::move(cache);
    ResetCorners(gridCount);
}

void Dispose() {
    // Riders must return to their parents while the carrier list still names them. The reset below
    // also drops the settling that Finish may have started.
    Finish();
    frames = {};
    ResetCorners(0);
}

MovingFrameCache& Cache() { return frames.cache; }

int GetOwner(int elementIndex) {
    // An index outside the table answers -1 like an unowned cell, whereas SetOwner throws through
    // `at`.
    return elementIndex >= 0 && elementIndex < std::ssize(frames.owners) ? frames.owners[elementIndex] : -1;
}

void SetOwner(int elementIndex, int frameIndex) { frames.owners.at(elementIndex) = frameIndex; }
void ClearOwners() { std::ranges::fill(frames.owners, -1); }
void SetFrameRect(int frameIndex, CellRect rect) { frames.motions.at(frameIndex).rect = rect; }
CellRect GetFrameRect(int frameIndex) { return frames.motions.at(frameIndex).rect; }

bool FindFrameMoves(const LevelConfig& level, const std::vector<MovingFrameState>& states, const OwnerOf& owner,
                    const IsOpen& open, std::vector<int>& targets, std::vector<DirectionType>& directions,
                    std::vector<bool>& rejected) {
    const int count = int(states.size());
    targets.resize(count);
    directions.resize(count);
    rejected.resize(count);
    for (int i = 0; i < count; ++i) {
        const auto tryTowards = [&](DirectionType direction) {
            // Stored before the outcome is known, so a frame blocked both ways ends with target -1
            // and the reversed direction.
            directions[i] = direction;
            targets[i] =
                GetFrameTarget(level, level.movingFrameList.at(i), states[i].startIndex, i, direction, owner, open);
            return targets[i] >= 0;
        };
        rejected[i] =
            !tryTowards(states[i].direction) && !tryTowards(DirectionU::getReverseDirection(states[i].direction));
    }
    // Two frames can both find the same free cell open. Both are rejected but keep their targets,
    // so `rejected` has to be read as well. A rejected frame still counts here: if A meets B and B
    // meets C, all three are rejected.
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (targets[i] < 0 || targets[j] < 0) continue;
            const CellRect first = level.movingFrameList[i].GetRect(targets[i], level.mapCol);
            const CellRect second = level.movingFrameList[j].GetRect(targets[j], level.mapCol);
            if (SharesRows(first, second) && SharesColumns(first, second)) rejected[i] = rejected[j] = true;
        }
    }
    return std::find(rejected.begin(), rejected.end(), false) != rejected.end();
}

int GetFrameTarget(const LevelConfig& level, const MovingFrameConfig& frame, int source, int frameIndex,
                   DirectionType direction, const OwnerOf& owner, const IsOpen& open) {
    using enum DirectionType;
    if (!IsBetween(direction, Up, Right)) return -1;
    CellRect rect = frame.GetRect(source, level.mapCol);
    rect.x += (direction == Right) - (direction == Left);
    rect.y += (direction == Down) - (direction == Up);
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > level.mapCol || rect.y + rect.height > level.mapRow)
        return -1;

    for (int row = rect.y; row < rect.y + rect.height; ++row) {
        for (int col = rect.x; col < rect.x + rect.width; ++col) {
            const int cell = row * level.mapCol + col;
            if (std::ranges::count(level.movingFrameWalls, cell) > 0) return -1;
            // The frame's own cells pass, because a larger frame overlaps its old place. Another
            // frame's cells block even if that frame leaves them in the same step.
            if (owner(cell) < 0 ? !open(cell) : owner(cell) != frameIndex) return -1;
        }
    }
    // With 9 columns, a frame at cell 20 (row 2, column 2) gets 21 for Right and 29 for Down.
    return rect.y * level.mapCol + rect.x;
}

void Begin(int frameIndex, Vec3 offset) {
    FrameMotion& motion = frames.motions.at(frameIndex);
    motion.moving = frames.isMoving = true;
    motion.startOffset = motion.offset = offset;
}

void Attach(Ref<Node> target, int elementIndex) {
    if (!IsMoving() || !target || !target->Parent()) return;
    if (const Carrier* carrier = CarrierOf(target)) {
        if (carrier->frameIndex == GetOwner(elementIndex)) return;
        // Leaves the old carrier first; otherwise the new one would be created under it and both
        // offsets would add up. A node whose new cell is not sliding stays under this plain
        // parent.
        target->SetParent(carrier->parent);
    }
    if (IsInputLocked(elementIndex)) target->SetParent(CarrierFor(GetOwner(elementIndex), target->Parent()));
}

void Advance(float progress) {
    // A start offset of 2 leaves 1.5 at progress 0.25 and nothing at 1. Frames without a Begin
    // start from zero and stay there.
    for (FrameMotion& motion : frames.motions) motion.offset = (1 - progress) * motion.startOffset;
    for (const Carrier& carrier : frames.carriers)
        if (carrier.root) carrier.root->SetLocalPosition(frames.motions[carrier.frameIndex].offset);
}

void Finish() {
    // Brings the carriers to offset zero before their riders leave them.
    Advance(1);
    for (const Carrier& carrier : std::exchange(frames.carriers, {})) {
        if (!carrier.root) continue;
        for (const Ref<Node>& rider : carrier.root->Children()) rider->SetParent(carrier.parent);
        Destroy(carrier.root);
    }
    // A call without a slide, as Dispose may make, must not start the settling anew.
    if (frames.isMoving) frames.finishedFrame = Time::FrameCount();
    frames.isMoving = false;
    // A frame that sits out the next slide must not be given this one's offset again.
    for (FrameMotion& motion : frames.motions) motion = {.rect = motion.rect};
}

bool IsMoving() { return frames.isMoving; }
bool IsSettling() { return frames.isMoving || frames.finishedFrame >= 0; }

void UpdateSettling() {
    // A slide that ends in frame 100 settles in 102 at the earliest, so drops that turn up in 101
    // and are still pending then keep it open.
    if (frames.finishedFrame >= 0 && Time::FrameCount() > frames.finishedFrame + 1 &&
        !MapGridU::HasPendingDrops(Time::Now()))
        frames.finishedFrame = -1;
}

bool IsInputLocked(int elementIndex) {
    // The owner test must come before the lookup, which would otherwise be indexed with -1.
    return frames.isMoving && GetOwner(elementIndex) >= 0 && frames.motions[GetOwner(elementIndex)].moving;
}

bool CanDropInto(int source, int target) { return !IsInputLocked(target) || GetOwner(source) == GetOwner(target); }

Vec3 GetOffset(int elementIndex) {
    return IsInputLocked(elementIndex) ? frames.motions[GetOwner(elementIndex)].offset : Vec3(0);
}

Vec3 GetWorldOffset(Ref<Node> target, int frameIndex) {
    if (!frames.isMoving || frameIndex < 0 || frameIndex >= std::ssize(frames.motions)) return Vec3(0);
    const Vec3 offset = frames.motions[frameIndex].offset;
    const Carrier* carrier = CarrierOf(target);
    const Ref<Node> parent = carrier ? carrier->parent : target->Parent();
    // Subtracting the parent's position leaves its rotation and scale: under a parent scaled by 2,
    // an offset of 1 becomes 2.
    return parent ? parent->TransformPoint(offset) - parent->Position() : offset;
}

Vec3 ToParentPos(Ref<Node> target, Vec3 position) {
    const Carrier* carrier = frames.isMoving ? CarrierOf(target) : nullptr;
    return carrier ? position - carrier->root->LocalPosition() : position;
}

bool IsSideSeparated(int frameIndex, int otherIndex) {
    if (frameIndex == otherIndex || frameIndex < 0 || otherIndex < 0) return false;
    const bool vertical = IsUpOrDown(frames.cache.states.at(frameIndex).direction);
    if (vertical != IsUpOrDown(frames.cache.states.at(otherIndex).direction)) return false;
    // Frames moving vertically are separated when they share no column; two in one column follow
    // each other and are not.
    return !(vertical ? SharesColumns : SharesRows)(GetFrameRect(frameIndex), GetFrameRect(otherIndex));
}

bool CanJoinBg(const MapGrid* first, const MapGrid* second) {
    return !IsSideSeparated(GetOwner(first->elementIndex), GetOwner(second->elementIndex));
}

bool CanJoinVisual(const MapGrid* grid, const MapGrid* neighbor) {
    if (!grid || !neighbor) return false;
    // Holds for two unowned cells too. Cells of different owners part while either slides and may
    // join again afterwards.
    if (GetOwner(grid->elementIndex) == GetOwner(neighbor->elementIndex)) return true;
    return !IsInputLocked(grid->elementIndex) && !IsInputLocked(neighbor->elementIndex) && CanJoinBg(grid, neighbor);
}

bool IsBgEmpty(const MapGrid* grid, const MapGrid* neighbor) {
    return MapGridEx::IsNullOrOutMapOrNullGrid(neighbor) || !CanJoinVisual(grid, neighbor);
}

}
