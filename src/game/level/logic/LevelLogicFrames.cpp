// The moving frames of a normal level: setting them up from the level or a saved board, deciding when the board is
// quiet enough for them to slide, shifting everything inside them by one cell, and drawing them.
#include "game/level/logic/LevelLogic.h"

#include "engine/core/Time.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TileBg.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/elements/barrier/bow_tie/BowTie.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/barrier/duck/Duck.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/layers/Vine.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/MovingFrameView.h"
#include "game/level/logic/MatchDetector.h"

namespace {

constexpr float kFrameReadyWait = 0.2f;       // the board must have been ready this long before frames go
// Thirteen frames at sixty a second, about 0.217 seconds. It is measured on play.mapTime, the same
// clock as the waiting time above, so a slide stands still whenever that clock does.
constexpr float kFrameMoveTime = 13.f / 60.f; // one slide
constexpr char kFrameFolder[] = "Assets/Res/Prefabs/Element/Terrain/MovingFrame/";
constexpr char kFrameName[] = "MovingFrame";
constexpr char kFrameOutOfBoard[] = "移动边框范围超出棋盘。";

// The four places where a cell can hold a piece. An empty slot comes back as a null pointer, so
// callers test each entry before using it.
std::vector<ElementSprite*> PiecesOf(const MapGrid& grid) {
    return {grid.elementSprite.Get(), grid.fillingElement.Get(), grid.passingElement.Get(), grid.AimingByElement.Get()};
}

std::vector<ElementSprite*> LayersOf(const MapGrid& grid) {
    return {grid.groundSprite.Get(), grid.surroundSprite.Get(), grid.coverSprite.Get(), grid.skySprite.Get()};
}

// The right and bottom edges are exclusive: on a board 9 columns wide, x = 7 with width 2 gives 9
// and fits, while x = 8 gives 10 and does not. A negative size could slip through, which is why
// InitMovingFrames tests the sizes separately.
bool InsideBoard(CellRect rect, int mapCol, int mapRow) {
    return rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= mapCol && rect.y + rect.height <= mapRow;
}

// Each cell of the rectangle, whichever way its sizes run.
void ForEachCell(CellRect rect, int mapCol, auto visit) {
    // A negative size runs back from the start and includes it: x = 5 with width -3 gives min(5,
    // 3) = 3, so columns 3, 4 and 5 are visited. With width 3 it gives min(5, 7) = 5, so columns
    // 5, 6 and 7. A size of zero visits nothing, as the loops below count up to its absolute
    // value.
    const int left = std::min(rect.x, rect.x + rect.width + (rect.width < 0 ? 1 : -1));
    const int top = std::min(rect.y, rect.y + rect.height + (rect.height < 0 ? 1 : -1));
    for (int row = top; row < top + std::abs(rect.height); ++row)
        for (int col = left; col < left + std::abs(rect.width); ++col) visit(row * mapCol + col);
}

// A folded-away sheet keeps its entry but has left the board.
bool IsOnTheBoard(const Ref<GroundSprite>& sheet) { return sheet && sheet->showHp() > 0; }

template <class T>
void RemapKeys(GridIndexMap& shift, OrderedMap<int, T>& map) {
    shift.Remap(map);
}

}

// ---- Setting up ----

void LevelLogic::InitMovingFrames() {
    // Runs before the other frame methods, which read the states stored here. A negative
    // _frameReadyTime means that no waiting time is running; TryMoveFrames sets it once the board
    // is quiet.
    actionWaitTime = 0;
    _frameReadyTime = -1;
    LevelConfig& level = *levelConfig;
    std::string error;
    if (!level.CheckMovingFrames(error)) throw LevelFormatError(error);

    // Null when the level starts fresh. Otherwise it points at an optional that may itself be
    // empty, so both are tested before anything is read from it.
    const std::optional<MovingFrameCache>* saved =
        GameMgr::IsUseCacheLevelContent() && GameMgr::CacheData ? &GameMgr::CacheData->frameCache : nullptr;
    const bool hasSaved = saved && saved->has_value();
    // The pending flag is taken over even if the saved states turn out not to match the level's
    // frames. Without a saved record it is false, and TryMoveFrames then returns at once.
    MovingFrameCache cache{.pending = hasSaved && (*saved)->pending};
    GridIndexMap shift(level.mapGridCount());
    // A saved board of another layout of frames starts them all afresh.
    const bool useSaved = hasSaved && (*saved)->states.size() == level.movingFrameList.size();

    // The moves of every frame are gathered in one map before anything is shifted. Remapping frame
    // by frame could carry a cell twice when one frame now stands where another began.
    for (int i = 0; i < std::ssize(level.movingFrameList); ++i) {
        const MovingFrameConfig& config = level.movingFrameList[i];
        const MovingFrameState state =
            useSaved ? (*saved)->states[i] : MovingFrameState{config.startIndex, config.direction};
        const CellRect home = config.GetRect(config.startIndex, level.mapCol);
        const CellRect now = config.GetRect(state.startIndex, level.mapCol);
        // The sizes are tested on the frame's place in the level, the bounds on the place where it
        // stands now, since a saved start may lie elsewhere. This comes before the cells are
        // walked, so that no index outside the board gets into the map.
        if (home.width < 1 || home.height < 1 || !InsideBoard(now, level.mapCol, level.mapRow))
            throw LevelFormatError(kFrameOutOfBoard);
        // With a level start of 20 and a saved start of 22, each cell of the home rectangle is
        // sent 2 further on. For a frame that has not moved the offset is 0 and its cells map to
        // themselves.
        AddFrameMap(shift, home, state.startIndex - config.startIndex);
        cache.states.push_back(state);
    }
    // The level data is written for the home places, so it has to follow the frames to their saved
    // ones. DisposeMovingFrames undoes this with the opposite offsets.
    if (useSaved) level.RemapFrameData(shift);

    const int count = int(level.movingFrameList.size());
    // The states must be handed over before RefreshFrameOwners, which reads them back from
    // MovingFrameU. The local cache is moved from here and no longer used.
    MovingFrameU::Init(level.mapGridCount(), std::move(cache));
    // One entry per frame, under the same index as movingFrameList. FindFrameMoves fills these
    // three lists, and the rest of a slide reads them.
    _frameTargets.assign(count, -1);
    _frameRejected.assign(count, false);
    _frameDirs.assign(count, DirectionType::Right);
    RefreshFrameOwners();
}

// A frame slides as a whole, so one offset serves for each of its cells. On a board 9 columns
// wide, 1 is a step to the next column and 9 a step to the next row.
void LevelLogic::AddFrameMap(GridIndexMap& shift, CellRect rect, int offset) const {
    ForEachCell(rect, levelConfig->mapCol, [&](int cell) { shift.Set(cell, cell + offset); });
}

// Has to run after each change of a startIndex. The old owners are cleared first, because a cell
// that a frame has left would otherwise still count as part of it.
void LevelLogic::RefreshFrameOwners() {
    MovingFrameU::ClearOwners();
    const auto& states = MovingFrameU::Cache().states;
    for (int i = 0; i < std::ssize(states); ++i) {
        const CellRect rect = levelConfig->movingFrameList.at(i).GetRect(states[i].startIndex, levelConfig->mapCol);
        MovingFrameU::SetFrameRect(i, rect);
        ForEachCell(rect, levelConfig->mapCol, [&](int cell) { MovingFrameU::SetOwner(cell, i); });
    }
}

// The corners hang under the background pool's node, or under no parent if that pool does not
// exist. DisposeMovingFrames destroys the root made here.
void LevelLogic::InitStaticCorners() {
    if (levelConfig->movingFrameList.empty()) return;
    const Ref<Node> pool = TilePool::Instance()->TileBgPool ? TilePool::Instance()->TileBgPool->node : nullptr;
    _staticCornerRoot = Node::Create("StaticInnerCorners", pool);
    MovingFrameU::InitStaticCorners(_staticCornerRoot, NeedSkyCover, levelConfig->movingFrameList, levelConfig->mapCol);
}

void LevelLogic::InitFrameViews() {
    if (levelConfig->movingFrameList.empty()) return;
    const Ref<Node> root = TilePool::Instance()->node;
    // The fourth component is 0, which leaves out the root's position and keeps only its turn and
    // scale. The length is therefore the size of one cell in world units.
    const float cellWidth = glm::length(Vec3(root->WorldMatrix() * glm::vec4(QVConst::kTileSizeX, 0, 0, 0)));
    const float cellHeight = glm::length(Vec3(root->WorldMatrix() * glm::vec4(0, QVConst::kTileSizeY, 0, 0)));
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCommonPool(kFrameFolder, kFrameName);
    const auto& states = MovingFrameU::Cache().states;
    for (int i = 0; i < std::ssize(levelConfig->movingFrameList); ++i) {
        // The entry is added before the picture is looked for, so a frame without one keeps an
        // empty slot and the indexes still match those of the states. The other methods test each
        // slot for that reason.
        _frameViews.emplace_back();
        const Ref<Node> view = pool ? pool->ApplyObject(true) : nullptr;
        const Ref<MovingFrameView> frame = view ? view->GetComponent<MovingFrameView>() : nullptr;
        if (!frame) {
            DebugEx::LogError("The moving frame's picture is missing.");
            continue;
        }
        // The callback holds a plain pointer to this level, so the views must not ask it for
        // positions after the level is gone.
        frame->Init(levelConfig->movingFrameList[i], levelConfig->mapRow, levelConfig->mapCol, i, cellWidth, cellHeight,
                    [this](int cell) { return GetFramePosition(cell); });
        _frameViews.back() = frame;
        frame->Refresh(states[i].startIndex, true, 1);
    }
    // In the loop each view was refreshed before the later ones existed. This second pass runs
    // over them with the whole set in place.
    RefreshFrameViews(true, 1);
}

Vec3 LevelLogic::GetFramePosition(int index) const {
    return TilePool::Instance()->node->TransformPoint(getTilePosition_Local(index));
}

// FindFrameMoves asks this about the cells of the board. Only an empty place that belongs to the
// current map is open; an index without a grid counts as closed.
bool LevelLogic::IsFrameSpaceOpen(int index) {
    const MapGrid* grid = MapGridU::GetMapGrid(index, false);
    return grid && grid->isInCurrentMap && grid->isNullGrid;
}

// ---- When the frames may go ----

bool LevelLogic::IsFrameMoving() const { return MovingFrameU::IsMoving(); }

// Tells which cells outside the frames may stay busy without holding up a slide. An empty cell
// passes, and so does one that holds only five-colour jewels, provided that its layers are ready
// and its locks are harmless. A cell inside a frame can't be ignored, since its content is about
// to move.
bool LevelLogic::CanIgnoreFrameGrid(const MapGrid& grid) const {
    if (MovingFrameU::GetOwner(grid.elementIndex) >= 0) return false;
    constexpr auto kHarmless = TileLockType::Sky | TileLockType::ElementAttack | TileLockType::ElementCollect;
    // The harmless flags are masked out and nothing may remain. Sky together with ElementAttack
    // leaves None and passes; one further flag leaves that flag and the cell counts.
    if ((grid.lockType & ~kHarmless) != TileLockType::None) return false;
    for (const ElementSprite* piece : PiecesOf(grid))
        if (piece && !dynamic_cast<const FiveColorSprite*>(piece)) return false;
    for (const ElementSprite* layer : LayersOf(grid))
        if (layer && !layer->IsFrameReady()) return false;
    return true;
}

// Covers both halves of a fall through a portal. With a portal from 30 to 50, it is true for a
// piece at 30 that is dropping to 50, and for a piece still dropping to 30 whose next stop is 50.
bool LevelLogic::IsPortalDropping(const ElementSprite* element) const {
    if (!element || !element->isDropMoving() || element->dropingToIndex < 0) return false;
    const PortalConfig* leaving = GetPortalConfig_ByIn(element->elementIndex);
    if (leaving && leaving->exitElementIndex == element->dropingToIndex) return true;
    const PortalConfig* next = GetPortalConfig_ByIn(element->dropingToIndex);
    return next && next->exitElementIndex == element->nextDropToIndex;
}

// A slide rewrites the cell index of whatever rides in a frame, so nothing that matters may be
// falling, locked or in the middle of an action. TryMoveFrames asks again on each call until this
// holds.
bool LevelLogic::AreFrameElementsReady() const {
    if (PendingActions.HasPending()) return false;
    // Board() can't be called on a const object, hence the cast. The state is only read here.
    const BoardState& state = const_cast<LevelLogic*>(this)->Board();
    const auto holds = [](const std::vector<int>& cells, int cell) { return std::ranges::count(cells, cell) > 0; };
    // Falls through portals are looked for on the whole board, before and apart from the loop
    // below, because that loop skips cells which such a piece may be leaving.
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!grid) continue;
        for (const ElementSprite* piece : PiecesOf(*grid))
            if (IsPortalDropping(piece)) return false;
    }
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!grid) continue;
        const int cell = grid->elementIndex;
        // The lock lists count only for cells inside a frame. Outside, cells with nothing to play
        // on and those that CanIgnoreFrameGrid lets pass are skipped, and the rest go through the
        // same tests as frame cells.
        if (MovingFrameU::GetOwner(cell) >= 0) {
            for (const auto* locks : {&state.snowCannonLockGrids, &state.bedsideTableLockGrids, &state.topHatLockGrids,
                                      &state.lampGeneratorLockGrids, &state.slotMachineLockGrids})
                if (holds(*locks, cell)) return false;
        } else if (!grid->isInMapNotNullGrid() || CanIgnoreFrameGrid(*grid)) {
            continue;
        }
        // A cell that has just taken part in a drop stays busy for one drop interval, even if its
        // piece already looks at rest.
        if (play.mapTime < grid->recordDropTime + QVConst::kDropIntervalDuration) return false;
        // Compared by value, not flag by flag: a cell with no lock or with the sky lock alone
        // passes, and a combination that comes out higher holds the frames back.
        if (grid->lockType > TileLockType::Sky) return false;
        for (const ElementSprite* piece : PiecesOf(*grid))
            if (piece && !piece->IsFrameReady()) return false;
        for (const ElementSprite* layer : LayersOf(*grid))
            if (layer && !layer->IsFrameReady()) return false;
    }
    return true;
}

// A match that still has to be cleared goes before a slide, which would pull it apart. A single
// cell that can't be ignored is enough to block; a match lying wholly in ignorable cells is left
// alone. Without a due match check the search is not run.
bool LevelLogic::HasBlockingFrameMatch() const {
    if (!isNeedCheckMatch) return false;
    for (const MatchInfo& match : CorssMatchDetector::DetectMatches()) {
        for (const Ref<ElementSprite>& piece : match.elementSpriteList) {
            const MapGrid* grid = piece ? MapGridU::GetMapGrid(piece->elementIndex, false) : nullptr;
            if (grid && !CanIgnoreFrameGrid(*grid)) return true;
        }
    }
    return false;
}

// ---- A slide ----

bool LevelLogic::TryMoveFrames(bool frameRepairing) {
    // Returns true while the frames still have business: a step change just handled, a board not
    // yet quiet, the waiting time, or a slide that has just begun. False means that they have
    // nothing to do in this call. One successful call carries out the whole logical move at once;
    // UpdateMovingFrames then only plays it.
    MovingFrameCache& cache = MovingFrameU::Cache();
    if (frameRepairing || cache.states.empty() || !cache.pending || IsFrameMoving() || gameEnd ||
        isNormalAwardTimeStart) {
        _frameReadyTime = -1;
        return false;
    }
    // A due change of step status gets a call of its own before the board is tested, and the
    // waiting time starts over after it.
    if (play.isNeedChangeStepStatus) {
        _frameReadyTime = -1;
        RefreshAfterStepChangeStatus();
        SetMapChanged();
        return true;
    }
    // Each unquiet moment drops the waiting time, so kFrameReadyWait measures unbroken quiet. The
    // pending flag stays set, and the frames try again on the next call.
    if (!AreFrameElementsReady() || HasBlockingFrameMatch()) {
        _frameReadyTime = -1;
        return true;
    }

    const LevelConfig& level = *levelConfig;
    const bool found = MovingFrameU::FindFrameMoves(level, cache.states, MovingFrameU::GetOwner, IsFrameSpaceOpen,
                                                    _frameTargets, _frameDirs, _frameRejected);
    if (found) {
        // The end of the wait is fixed on the first quiet call: at map time 10.0 it becomes 10.2,
        // and later calls only compare with it. If no frame can move there is no wait, and the
        // request ends at once.
        if (_frameReadyTime < 0) _frameReadyTime = play.mapTime + kFrameReadyWait;
        if (play.mapTime < _frameReadyTime) return true;
    }
    _frameReadyTime = -1;
    // The request is used up here, whether or not a frame can move. The directions are also taken
    // over in both cases, so a frame that stays where it is can still change the way it heads.
    cache.pending = false;
    for (int i = 0; i < std::ssize(cache.states); ++i) cache.states[i].direction = _frameDirs[i];
    if (!found) return false;

    _frameBgRefresh.clear();
    GridIndexMap shift(level.mapGridCount());
    // These rectangles are still the old places, because startIndex changes only further down. The
    // tiles around them are collected now and those around the new places after the move, since
    // borders change at both ends.
    for (int i = 0; i < std::ssize(cache.states); ++i) {
        if (_frameRejected[i]) continue;
        const CellRect rect = level.movingFrameList[i].GetRect(cache.states[i].startIndex, level.mapCol);
        AddFrameMap(shift, rect, _frameTargets[i] - cache.states[i].startIndex);
        AddFrameTiles(rect, i);
    }
    // Corners and contacts are captured while the board still has its old layout. After
    // ApplyFrameShift it could no longer be read from the cells.
    MovingFrameU::CaptureFixedCorners(_frameRejected);
    for (int i = 0; i < std::ssize(_frameViews); ++i)
        if (_frameViews[i]) _frameViews[i]->CaptureContacts(cache.states[i].startIndex, shift);
    // Must come before the shift, as it looks up each selected piece by its old cell. Afterwards
    // the pieces already carry their new index.
    ClearFrameInput(shift);
    ApplyFrameShift(shift);

    for (int i = 0; i < std::ssize(cache.states); ++i) {
        if (_frameRejected[i]) continue;
        const int from = cache.states[i].startIndex;
        const int to = _frameTargets[i];
        cache.states[i].startIndex = to;
        // The offset leads from the new place back to the old one, because the content already
        // belongs to its new cells and only has to look as if it were still on its way. A step
        // from column 3 to column 4 gives minus one tile in x; a step from row 2 to row 3 gives
        // plus one tile in y.
        MovingFrameU::Begin(i, Vec3(QVConst::kTileSizeX * float(ElementU::GetCol(from) - ElementU::GetCol(to)),
                                    QVConst::kTileSizeY * float(ElementU::GetRow(to) - ElementU::GetRow(from)), 0));
    }
    // The owners follow the new starts before the calls below, as AddFrameTiles asks for the owner
    // of each cell it collects.
    RefreshFrameOwners();
    MovingFrameU::AddFixedCorners();
    AttachFrameVisuals();
    for (int i = 0; i < std::ssize(cache.states); ++i)
        if (!_frameRejected[i]) AddFrameTiles(level.movingFrameList[i].GetRect(_frameTargets[i], level.mapCol), i);
    RefreshFrameTiles(true);
    RefreshFrameViews(false, 0);

    // UpdateMovingFrames measures the slide from this moment. The match check is asked for because
    // the slide brings pieces next to new neighbours.
    _frameStartTime = play.mapTime;
    play.calm = false;
    if (!play.isRepairingMap) SetIsRepairingMap(true);
    isNeedCheckMatch = true;
    return true;
}

// Takes the rectangle and a ring of one cell around it, cut off at the board's edges. A frame of 2
// by 2 at column 3, row 0 gives rows 0 to 2 and columns 2 to 5, where the board reaches that far.
// Cells that MovingFrameU keeps apart from this frame are left out.
void LevelLogic::AddFrameTiles(CellRect rect, int frameIndex) {
    const LevelConfig& level = *levelConfig;
    for (int row = std::max(rect.y - 1, 0); row < std::min(rect.y + rect.height + 1, level.mapRow); ++row) {
        for (int col = std::max(rect.x - 1, 0); col < std::min(rect.x + rect.width + 1, level.mapCol); ++col) {
            const int cell = row * level.mapCol + col;
            if (!MovingFrameU::IsSideSeparated(MovingFrameU::GetOwner(cell), frameIndex)) _frameBgRefresh.insert(cell);
        }
    }
}

// Only a selection that rides in a moving frame is dropped; one on a cell that maps to itself
// stays. The tips are cleared in any case.
void LevelLogic::ClearFrameInput(const GridIndexMap& shift) {
    const auto moves = [&](const Ref<ElementSprite>& piece) {
        return piece && shift.Get(piece->elementIndex) != piece->elementIndex;
    };
    if (moves(play.currentSelectElementSprite)) CancelFrameInput();
    if (moves(play.lastSelectedTile1)) play.lastSelectedTile1 = nullptr;
    if (moves(play.lastSelectedTile2)) play.lastSelectedTile2 = nullptr;
    MapBoosterU::ClearFrameSelection(shift);
    ClearAllTips();
}

// Content is first copied out of each moving cell, then the sources are emptied, then the copies
// are put down. Working in place would fail, as most targets are sources too: with 20 going to 21
// and 21 to 22, the content of 20 would overwrite that of 21 before it had moved.
void LevelLogic::ApplyFrameShift(GridIndexMap& shift) {
    struct Move {
        int source;
        int target;
        MapGrid::FrameContent content;
        Ref<TileBg> background;
    };
    std::vector<Move> moves;
    std::vector<int> targets;
    std::vector<ElementSprite*> moved;
    // An object over several cells turns up in several grids but may be remapped only once; a
    // second RemapFrame would carry it a step too far.
    const auto addMoved = [&](ElementSprite* element) {
        if (element && std::ranges::find(moved, element) == moved.end()) moved.push_back(element);
    };
    for (MapGrid* grid : MapGridU::MapElementGridArr()) {
        const int target = shift.Get(grid->elementIndex);
        if (target == grid->elementIndex) continue;
        moves.push_back({grid->elementIndex, target, MapGrid::FrameContent(*grid), grid->gridBg});
        targets.push_back(target);
        addMoved(grid->elementSprite.Get());
        for (ElementSprite* layer : LayersOf(*grid)) addMoved(layer);
    }
    // A folding sheet lies over its cells without taking their ground slots: it rides with the cell it stands on.
    for (const auto& [anchor, sheet] : Board().origamisDic)
        if (IsOnTheBoard(sheet) && shift.Get(sheet->elementIndex) != sheet->elementIndex) addMoved(sheet.Get());
    // The cells outside every frame that a frame now covers give their backgrounds to the cells it leaves.
    std::vector<Ref<TileBg>> freed;
    // A target that maps to itself is no moving cell. With 20 going to 21 and 21 to 22, this is
    // cell 22, and its background goes to cell 20, the one left empty.
    for (const int target : targets)
        if (shift.Get(target) == target) freed.push_back(MapGridU::GetMapGrid(target, false)->gridBg);

    // The cast limits the reset to the CellContent part of the grid; the other members, such as
    // its index, stay with the cell.
    for (const Move& move : moves) static_cast<CellContent&>(*MapGridU::GetMapGrid(move.source, false)) = {};
    // Has to come before the ApplyFrameTile calls and InitPortal below, which work from the
    // shifted level data.
    levelConfig->RemapFrameData(shift);
    for (const Move& move : moves) {
        MapGrid& grid = *MapGridU::GetMapGrid(move.target, false);
        move.content.ApplyTo(grid);
        grid.gridBg = move.background;
    }
    size_t nextFreed = 0;
    for (const Move& move : moves) {
        // Only cells that nothing moves into need a background. Frames shift cells one to one, so
        // as many are left as are newly covered, and the order in which they are paired does not
        // matter.
        if (std::ranges::count(targets, move.source) > 0 || nextFreed >= freed.size()) continue;
        MapGrid& grid = *MapGridU::GetMapGrid(move.source, false);
        grid.gridBg = freed[nextFreed++];
        if (grid.gridBg) grid.gridBg->node->SetLocalPosition(getTilePosition_Local(grid.elementIndex));
    }
    for (ElementSprite* element : moved) element->RemapFrame(shift);
    RemapFrameCaches(shift);

    for (MapGrid* grid : MapGridU::MapElementGridArr())
        grid->ApplyFrameTile(levelConfig->GetTileConfig(grid->elementIndex));
    // Links between portals are held by the grids of both ends, so they are tied again from the
    // level data. A portal with an end that has no grid is skipped.
    InitPortal();
    for (const PortalConfig& portal : levelConfig->portalConfigList) {
        MapGrid* enter = MapGridU::GetMapGrid(portal.enterElementIndex, false);
        MapGrid* exit = MapGridU::GetMapGrid(portal.exitElementIndex, false);
        if (!enter || !exit) continue;
        enter->SetPortalData_Enter(exit);
        exit->SetPortalData_Exit(enter);
    }
}

// Carries along what is kept by cell outside the grids. Objects that know their own cells are told
// by RemapFrame, and the maps that file them get new keys; doing only one of the two would leave
// them disagreeing. State left out here would go on naming the cell that its object has left. Runs
// once per slide, as a second run would shift again.
void LevelLogic::RemapFrameCaches(GridIndexMap& shift) {
    BoardState& state = Board();
    SkySpriteU::RemapFrameLocks(shift);
    shift.Remap(play.exitIndexList);
    RemapKeys(shift, play.exitDropTime);
    RemapKeys(shift, state.entranceRecordDic);
    for (const auto& [cell, box] : state.magicBoxDic) box->RemapFrame(shift);
    RemapKeys(shift, state.magicBoxDic);
    for (const auto& [cell, belt] : state.conveyorDic) belt->RemapFrame(shift);
    for (const auto& road : state.duckGroupList) road->RemapFrame(shift);
    for (const auto& belt : ConveyorToyU::Belts()) belt->RemapFrame(shift);
    BowTieU::RemapFrame(shift);
    RemapKeys(shift, state.conveyorDic);
    RemapKeys(shift, play.exitDic);
    RemapKeys(shift, state.origamisDic);
    for (auto* map :
         {&state.neonLightDic, &state.trainDic, &state.tapeMeasureDic, &state.stoneColumnDic, &state.lampGeneratorDic})
        RemapKeys(shift, *map);
    RemapKeys(shift, state.bearBoxGenTypeDynamicDic);
    RemapKeys(shift, state.dogHouseGenTypeDynamicDic);
    // The bedside tables' and top hats' counts of pieces made are kept by the kind of piece, not by cell: a frame
    // sliding over cell 5 or 282 must not move them.
    RemapKeys(shift, state.waitCreateCarpetIndexDic);
    for (auto* cells : {&state.topHatLockGrids, &state.snowCannonLockGrids, &state.lampGeneratorLockGrids,
                        &state.bedsideTableLockGrids, &state.slotMachineLockGrids})
        shift.Remap(*cells);
    for (auto* anchors :
         {&state.picnicClothLocatedArr, &state.blindLocatedArr, &state.milkBasketLocatedArr,
          &state.balloonBoxLocatedArr, &state.safeBoxLocatedArr, &state.snowmanLocatedArr, &state.bigGummyLocatedArr,
          &state.incubatorLocatedArr, &state.tntLocatedArr, &state.shootingTargetLocatedArr, &state.moleLocatedArr,
          &state.slotMachineLocatedArr, &state.punchBoxLocatedArr, &state.hiveLocatedArr, &state.whaleBoxLocatedArr,
          &state.henhouseLocatedArr, &state.teslaLocatedArr, &state.gachaLocatedArr})
        shift.Remap(*anchors);
}

void LevelLogic::AttachFrameElement(const ElementSprite* element, int elementIndex) {
    if (element && element->node) MovingFrameU::Attach(element->node, elementIndex);
}

// Runs after the shift and the refresh of the owners, so the cells named here are the new ones. It
// hands over each picture on the board, including those that are held outside the grids' slots.
void LevelLogic::AttachFrameVisuals() {
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        const int cell = grid->elementIndex;
        AttachFrameElement(grid->elementSprite.Get(), cell);
        for (const ElementSprite* layer : LayersOf(*grid)) AttachFrameElement(layer, cell);
        if (grid->gridBg) MovingFrameU::Attach(grid->gridBg->node, cell);
    }
    for (const auto& [anchor, sheet] : Board().origamisDic)
        if (IsOnTheBoard(sheet)) AttachFrameElement(sheet.Get(), sheet->elementIndex);
    for (const auto& [cell, marker] : play.exitDic)
        if (marker) MovingFrameU::Attach(marker, cell);
    for (const auto& [cell, box] : Board().magicBoxDic) MovingFrameU::Attach(box->View(), cell);
    for (const auto& [cell, belt] : Board().conveyorDic) belt->AttachFrameVisuals();
    for (const auto& belt : ConveyorToyU::Belts()) belt->AttachFrameVisuals();
    BowTieU::AttachFrameVisuals();
}

void LevelLogic::UpdateMovingFrames() {
    // Only the pictures move here, since cells and states were settled when the slide began. After
    // 0.13 seconds the progress is 0.13 / 0.217, about 0.6.
    if (!IsFrameMoving()) return;
    // A slide of whole frames ends on its last frame, whatever the clock's rounding.
    const float progress = play.mapTime >= _frameStartTime + kFrameMoveTime
                               ? 1.f
                               : std::clamp(Time::Between(_frameStartTime, play.mapTime) / kFrameMoveTime, 0.f, 1.f);
    MovingFrameU::Advance(progress);
    RefreshFrameViews(false, progress);
    if (progress < 1) return;
    // The end of the slide, reached once, as IsFrameMoving is asked first on the next call. The
    // tiles are refreshed without their ground part because RefreshAllGround has just seen to it,
    // and the contacts left alone during the slide are brought up to date.
    MovingFrameU::Finish();
    MovingFrameU::KeepFixedCorners();
    ElementSpliceU::RefreshAllGround();
    RefreshFrameTiles(false);
    RefreshFrameViews(true, 1);
    SetMapChanged();
    isNeedCheckMatch = true;
}

// Works through the cells collected at the start of the slide, around both the old and the new
// places. It runs once as the slide begins and once as it ends.
void LevelLogic::RefreshFrameTiles(bool refreshGround) {
    for (const int cell : _frameBgRefresh) {
        MapGrid* grid = MapGridU::GetMapGrid(cell, false);
        if (!grid) continue;
        if (refreshGround) {
            if (grid->groundSprite.Is<ISplice>()) grid->groundSprite.As<ISplice>()->Refresh();
            if (grid->skySprite.Is<Vine>())
                grid->skySprite.As<Vine>()->RefreshShow(false);
            else if (grid->skySprite)
                grid->skySprite->LateInit();
        }
        if (grid->gridBg) {
            // The cell's position is given in the space of the tile root, but during a slide the
            // background may hang under another node, so it is converted for the parent that it
            // has now.
            grid->gridBg->node->SetLocalPosition(
                MovingFrameU::ToParentPos(grid->gridBg->node, getTilePosition_Local(cell)));
            grid->gridBg->genTileBgAndBorder2(cell, NeedSkyCover);
        }
    }
}

// Stops at the shorter of the two lists, so it does nothing while there are no views yet.
void LevelLogic::RefreshFrameViews(bool updateContact, float progress) {
    const auto& states = MovingFrameU::Cache().states;
    for (int i = 0; i < std::ssize(_frameViews) && i < std::ssize(states); ++i)
        if (_frameViews[i]) _frameViews[i]->Refresh(states[i].startIndex, updateContact, progress);
}

// The states are needed to shift the level data back, so MovingFrameU is disposed of last. The
// comparison of the counts skips this step for a level whose frames were not set up.
void LevelLogic::DisposeMovingFrames() {
    MovingFrameU::Finish();
    if (_staticCornerRoot) Destroy(std::exchange(_staticCornerRoot, nullptr));
    const MovingFrameCache& cache = MovingFrameU::Cache();
    if (levelConfig && !cache.states.empty() && cache.states.size() == levelConfig->movingFrameList.size()) {
        // Back to the layout of the level file, for whoever reads the level next.
        GridIndexMap shift(levelConfig->mapGridCount());
        for (int i = 0; i < std::ssize(cache.states); ++i) {
            const MovingFrameConfig& config = levelConfig->movingFrameList[i];
            // The reverse of the shift in InitMovingFrames: a frame that began at 20 and stands at
            // 22 now gets -2. Without it, the next setup would start from data that has already
            // been moved.
            AddFrameMap(shift, config.GetRect(cache.states[i].startIndex, levelConfig->mapCol),
                        config.startIndex - cache.states[i].startIndex);
        }
        levelConfig->RemapFrameData(shift);
    }
    for (const Ref<MovingFrameView>& view : std::exchange(_frameViews, {}))
        if (view) Destroy(view->node);
    MovingFrameU::Dispose();
}
