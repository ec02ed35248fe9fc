/*
 * Decides when a ladybug may climb, plays its exchange with the piece above, and takes it off the
 * board when it is collected. After a step RefreshAfterStep() asks CheckMoveUp(), which either
 * lets PlayMoveUp() start or reports that the way up is still filling. A climb that has to wait is
 * counted in waitCount, and OnUpdate() pays it later. A fall or a vertical swap is remembered in
 * droped and swaped and holds the climb back. While a climb runs, both of its cells carry a
 * MoveElement lock that the end of the movement releases.
 */
#include "game/level/elements/flex/ladybug/Ladybug.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/QVConst.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(Ladybug);

namespace {
constexpr int kClimbOrder = 2800;
// Compared with t in OnUpdate(), in seconds.
constexpr float kCheckInterval = 0.1f;
constexpr float kFlyIdle = 0.733f;
constexpr float kTapIdle = 0.333f;
constexpr float kLiftTime = 1 / 30.0f;

const MapGrid* Grid(int cell) { return MapGridU::GetLiveGrid(cell); }
} // namespace

// A ladybug from the pool starts afresh: nothing owed, no fall or swap of an earlier life.
void Ladybug::OnEnable() {
    FlexSprite::OnEnable();
    droped = isMovingUp = swaped = false;
    waitCount = 0;
    t = 0;
    RendomIdle();
}

// Only the start of a fall matters: it blocks the coming climb and drops the owed ones. The call
// with false, at the end of the fall, leaves droped set for CheckMoveUp() to find.
void Ladybug::SetIsDropMoving(bool value) {
    FlexSprite::SetIsDropMoving(value);
    if (!value) return;
    droped = true;
    waitCount = 0;
}

void Ladybug::WillSwapTo(int elementIndex2) {
    FlexSprite::WillSwapTo(elementIndex2);
    const MapGrid* grid = Grid(elementIndex);
    // A sideways swap does not set the flag, so a climb can still follow it. A swap with the cell
    // directly above or below counts as the vertical move.
    if (grid && (grid->upElementIndex() == elementIndex2 || grid->downElementIndex() == elementIndex2)) swaped = true;
}

int Ladybug::GetPlaneTargetWeightForNextDown(int targetIndex, PropellerAim aim) {
    // Goes straight to the ElementSprite rule, past the fixed -2 that GetPlaneTargetWeight() gives
    // in this class.
    return ElementSprite::GetPlaneTargetWeight(targetIndex, aim);
}

// ---- Climbing ----

bool Ladybug::CheckMoveUp(bool& wait) {
    // True means climb now. False with wait set means that the way is shut for the moment but a
    // piece is expected, so the caller may owe a climb; false without wait means give up. Each
    // early return below therefore leaves wait false.
    wait = false;
    if (!CheckSelfMovable()) return false;
    if (droped) {
        ResetStepData();
        return false;
    }
    // Reached only when droped is false, so clearing this one flag leaves both clear. The swap
    // holds back a single check, and the next call goes on to the tests below.
    if (swaped) {
        swaped = false;
        return false;
    }
    // Falling comes before climbing: a ladybug at an exit, or with an opening somewhere below,
    // stays where it is for the drop.
    if (CheckThrowDownPass()) {
        ResetStepData();
        return false;
    }
    if (CheckUpCanExchange()) return true;
    wait = CheckUpWillFill(Grid(elementIndex));
    return false;
}

bool Ladybug::CheckSelfMovable() const {
    if (!Grid(elementIndex)) {
        DebugEx::LogError("瓢虫不在地图中");
        return false;
    }
    return !SkySpriteU::IsTileLock_CantDrop(elementIndex) && !CoverSpriteU::IsCover(elementIndex) &&
           !SurroundSpriteU::IsSurround(elementIndex);
}

bool Ladybug::CheckThrowDownPass() const {
    const MapGrid* grid = Grid(elementIndex);
    if (!grid) {
        DebugEx::LogError("瓢虫不在地图中");
        return false;
    }
    return grid->isExit || CheckDownGridDropable(grid);
}

// Walks down from the given cell until something settles the question. A droppable piece that
// still has hit points passes it on to the cell below: with two such pieces under the ladybug and
// an empty cell under them, the third round answers true. Running out of cells answers false.
bool Ladybug::CheckDownGridDropable(const MapGrid* grid) const {
    while (grid) {
        const MapGrid* below = grid->downGrid();
        if (below && WoodObstructU::CheckObstructBetweenTwoIndex(grid->elementIndex, below->elementIndex)) return false;
        // At a portal entrance the exit cell takes the place of the one below, even when there is
        // no cell below at all. The wood test comes earlier because it concerns the direct
        // neighbour.
        if (grid->isPortalEnter() && grid->portalExitGrid()) below = grid->portalExitGrid();
        if (!below || MapGridEx::IsSkyLock_CantDrop(below)) return false;
        if ((below->coverSprite && !below->coverSprite->IsDropable()) ||
            (below->surroundSprite && !below->surroundSprite->IsDropable()))
            return false;
        const Ref<ElementSprite> element = below->elementSprite;
        if (!element) return true;
        if (element->IsDropable()) {
            // A droppable piece at 0 counts as an opening already, since it will not stay to fill
            // the cell.
            if (element->Hp() == 0) return true;
            grid = below;
            continue;
        }
        if (!element->IsCanDestroy()) return false;
        const auto freeing = element.As<IFreeGridElement>();
        // A piece that cannot fall is an opening only if it is on its way out. One that implements
        // IFreeGridElement answers for its cell itself; others must have Hp() below 1.
        if (freeing ? !freeing->IsGridWillFree(below->elementIndex) : element->Hp() >= 1) return false;
        const auto group = element.As<IGroupElement>();
        // A BreakAllDestroyed group still blocks, even when this member has passed the test above.
        return !(group && group->destroyedType() == GroupDestroyedType::BreakAllDestroyed);
    }
    return false;
}

bool Ladybug::CheckUpCanExchange() const {
    const MapGrid* grid = Grid(elementIndex);
    const MapGrid* up = grid ? grid->upGrid() : nullptr;
    if (!up || WoodObstructU::CheckObstructBetweenTwoIndex(up->elementIndex, elementIndex)) return false;
    if (SkySpriteU::IsSkyLock_CantDrop(up->elementIndex) ||
        CoverSpriteU::IsCoverAndCanotExchangeable(up->elementIndex) ||
        SurroundSpriteU::IsSurroundAndCanotExchangeable(up->elementIndex))
        return false;
    const Ref<ElementSprite> element = up->elementSprite;
    // There must be a piece to change places with, and two ladybugs do not trade, or they could go
    // on swapping with each other.
    if (!element || element.Is<Ladybug>()) return false;
    const bool movable = element->IsExchangeable() ||
                         (element->IsCanDestroy() && element->Hp() < 1 && !element.Is<IExitStopExchangeElement>());
    // A piece that is spent, moving, being exchanged or locked is refused here. CheckMoveUp() then
    // asks CheckUpWillFill() whether waiting is worthwhile.
    if (!movable || element->Hp() == 0 || element->IsMoving() || element->isExchanging || element->LockCount() >= 1)
        return false;
    return !SkySpriteU::HasNoSkyTileLock(up->elementIndex);
}

// Walks up the column looking for a supply. Empty cells and spent pieces are passed over; an
// exchangeable piece with hit points, or an entry cell, answers true; a ladybug, a barrier or the
// top of the column answers false. With an empty cell above and a live exchangeable piece over
// that, the exchange test fails but this one says wait.
bool Ladybug::CheckUpWillFill(const MapGrid* grid) const {
    while (grid) {
        const MapGrid* up = grid->upGrid();
        if (!up || WoodObstructU::CheckObstructBetweenTwoIndex(up->elementIndex, grid->elementIndex)) return false;
        if (SkySpriteU::IsTileLock_CantDrop(up->elementIndex) ||
            CoverSpriteU::IsCoverAndCanotExchangeable(up->elementIndex) ||
            SurroundSpriteU::IsSurroundAndCanotExchangeable(up->elementIndex))
            return false;
        if (const Ref<ElementSprite> element = up->elementSprite) {
            if (element.Is<Ladybug>()) return false;
            if (!element->IsExchangeable()) {
                const auto group = element.As<IGroupElement>();
                // A piece that cannot be exchanged is passed over only when it is destroyable and
                // spent, and its group, if it has one, is of the BreakOneDestroyed kind.
                if (!element->IsCanDestroy() || element->Hp() > 0 ||
                    (group && group->destroyedType() != GroupDestroyedType::BreakOneDestroyed))
                    return false;
            } else if (element->Hp() > 0) {
                return true; // a piece will come down
            }
        }
        if (up->isEnter) return true;
        grid = up;
    }
    return false;
}

void Ladybug::RefreshAfterStep(bool, bool) {
    bool wait = false;
    if (CheckMoveUp(wait)) {
        // A way that is open while a climb is still running is owed rather than lost; OnUpdate()
        // takes it up once isMovingUp is false.
        if (isMovingUp)
            ++waitCount;
        else
            PlayMoveUp();
    } else if (wait) {
        ++waitCount;
    }
}

// Owed climbs are tried again ten times a second, and dropped once the way up can no longer fill.
void Ladybug::OnUpdate() {
    FlexSprite::OnUpdate();
    // The frame that fills the interval only adds its time; the check itself runs on the next
    // frame.
    if (t < kCheckInterval) {
        t += Time::Delta();
        return;
    }
    t = 0;
    // Nothing is checked during a climb, so the owed count stays as it is until the ladybug has
    // arrived.
    if (isMovingUp || waitCount <= 0) return;
    bool wait = false;
    if (CheckMoveUp(wait)) {
        --waitCount;
        PlayMoveUp();
    } else if (!wait) {
        // All owed climbs go at once, not just one. When wait is true the count is kept and tried
        // again after the next interval.
        waitCount = 0;
    }
}

// Call it only after CheckMoveUp() has returned true: that proves the cell and the one above it
// exist, and neither is checked again here.
void Ladybug::PlayMoveUp() {
    if (isMovingUp) {
        ++waitCount;
        return;
    }
    isMovingUp = true;
    PlayAnimation("flyUP");
    // The exchange is over after 1/6 + 7/30 = 0.4 s, so the flight clip runs on for about a third
    // of a second after arrival before the idle returns.
    IdleAfter(kFlyIdle);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_LadybugFly");
    AddOrder(kClimbOrder);
    const int from = elementIndex;
    const int to = Grid(from)->upElementIndex();
    // Both cells are locked before the delay, so the lock covers the wait as well as the movement.
    // The cell numbers are kept in from and to because elementIndex changes half way, and the
    // unlock must reach the same two cells.
    SkySpriteU::LockTile(from, TileLockType::MoveElement);
    SkySpriteU::LockTile(to, TileLockType::MoveElement);
    Delay(node, kSwapDelay, {this, [this, from, to] {
                                 const Ref<ILevelLogic> level = ILevelLogic::Instance();
                                 // The partner is looked up after the delay, so it is whatever
                                 // stands there by then. It may be null, and the ladybug then
                                 // moves up alone.
                                 const Ref<ElementSprite> upper = level->GetElementSprite(to);
                                 const auto finish = [this, from, to, upper] {
                                     if (upper) upper->ShowSwapScale(false, 0, 1, kSwapTime);
                                     ShowSwapScale(false, 0, 1, kSwapTime);
                                     AddOrder(-kClimbOrder);
                                     // The piece brought down may complete a match in its new
                                     // cell, so a check is requested once the movement is done.
                                     ILevelLogic::isNeedCheckMatch = true;
                                     isMovingUp = false;
                                     SkySpriteU::UnlockTile(from, TileLockType::MoveElement);
                                     SkySpriteU::UnlockTile(to, TileLockType::MoveElement);
                                 };
                                 // Both pieces get their new cell numbers and the board is changed
                                 // before the tweens start: the logic is already exchanged while
                                 // the pictures are still moving.
                                 if (upper) upper->elementIndex = from;
                                 elementIndex = to;
                                 level->ChangeElementSprite(from, this, to, upper, false);
                                 const Vec3 mine = node->Position();
                                 ShowSwapScale(true, 0, 1, kSwapTime);
                                 if (upper) {
                                     upper->ShowSwapScale(true, 0, 1, kSwapTime);
                                     Tween::Move(upper->node, mine, kSwapTime);
                                 }
                                 Tween::Move(node, level->getTilePosition(to), kSwapTime).OnComplete({this, finish});
                             }});
}

// ---- Leaving ----

void Ladybug::PlayCollect(Callback<> callback) {
    CancleWillIdle();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (InMap() && level->GetElementSprite(elementIndex) == this)
        level->SetElementSprite(elementIndex, nullptr, false);
    else
        DebugEx::LogErrorFormat("瓢虫收集移出地图时发现已经不在地图中！{0} {1}", Describe(), elementIndex);
    // The callback runs with the cell already cleared but before the ladybug is handed back.
    // Collected() has to come before Destroyed() because it reads this node's position and column.
    if (callback) callback();
    Collected();
    Destroyed();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_LadybugFly");
}

// A pooled icon makes the flight in place of the ladybug, which can return to its own pool at
// once. With no matching goal, or no icon to be had, there is simply no flight.
void Ladybug::Collected() {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(CollectType());
    if (goalIndex == -1) return;
    const auto pool = TilePool::Instance()->GetCollectTargetPool(CollectType());
    const Ref<Node> icon = pool ? pool->ApplyObject(true) : nullptr;
    if (!icon) return;
    icon->SetPosition(node->Position());
    const auto clips = icon->GetComponentInChildren<Animator>();
    if (clips) clips->Play("idle", 0, 0);
    Tween::LocalMoveY(icon, node->LocalPosition().y - 0.4f * QVConst::kTileSizeX, kLiftTime);
    const bool isLeft = Col() > kFlightMiddleCol;
    // The delay hangs on the icon and does not capture the ladybug, which has left by the time it
    // fires. The icon and the level are tested again, as either may be gone.
    Delay(icon, kLiftTime, Unowned([icon, clips, goalIndex, isLeft] {
              if (!icon || !ILevelLogic::Instance()) return;
              icon->SetLayer(kFlightLayer);
              if (clips) clips->Play("flyUP_collect", 0, 0);
              ILevelLogic::Instance()->MoveToUIGoalItem(icon, LevelCollectType::Ladybug, goalIndex, isLeft, true);
          }));
}

void Ladybug::Destroyed() {
    CancleWillIdle();
    MarkAndReturnToPool();
    if (!InMap()) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (const auto occupant = level->GetElementSprite(elementIndex); occupant && occupant != this)
        DebugEx::LogErrorFormat("Destroyed Error {0} {1} {2}", elementIndex, Describe(), occupant->Describe());
    level->SetElementSprite(elementIndex, nullptr, false);
    // Puts the cell's drop time 17/60 s, about 0.28 s, ahead of now.
    MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
}

// ---- Looks ----

void Ladybug::OnClick() {
    // During a climb the shake would replace the flight clip and its idle timer, so the tap is
    // ignored.
    if (DeviceU::IsLowDevice() || isMovingUp) return;
    FlexSprite::OnClick();
    PlayAnimation("shake");
    IdleAfter(kTapIdle);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_LadybugClick");
}

void Ladybug::IdleAfter(float seconds) {
    // Only one return to idle may be pending, or an older timer would cut the new clip short.
    CancleWillIdle();
    willIdle = Delay(node, seconds, {this, &Ladybug::RendomIdle});
}

void Ladybug::CancleWillIdle() {
    willIdle.Cancel();
    willIdle = nullptr;
}

// From a different point of the loop for each, so that ladybugs do not bob in step.
void Ladybug::RendomIdle() {
    willIdle = nullptr;
    if (!animator) return;
    SetAnimating(true);
    // A draw of 200 becomes 2.0 and then 0.5, half way through the loop.
    animator->Play("idle", 0, VisualRandom::Range(0, 400) / 100.0f / 4.0f);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Plain, FlexElementType::Ladybug);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 180, .code = int(FlexElementType::Ladybug)});
