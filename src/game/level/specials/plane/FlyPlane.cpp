/*
 * Flies a plane to a target cell and lands it there, either with a carried rocket or bomb or with
 * a plain hit. SetTarget records the claim in a Flight, marks the cell and starts a two-part path;
 * its end calls Arrive, which chooses LandCarried or LandHit. The board may change during the
 * flight, so LandHit first squares the locks taken for the old target with what now lies in the
 * cell. All planes share the table of marked cells and the count of active combos; each launch
 * raises that count, and the end of its path lowers it.
 */
#include "game/level/specials/plane/FlyPlane.h"

#include "engine/core/OrderedMap.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/follow/LocalBring.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/PlaneTargetU.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/BombCombos.h"
#include "game/level/specials/FlyPlaneShadow.h"
#include "game/level/specials/RocketCombos.h"
#include "game/level/specials/SpecialFx.h"
#include "game/level/specials/plane/FlightCurves.h"

FIELDS(FlyPlane, REQUIRED(_flyPlane), REQUIRED(_flyBring), OPTIONAL(_debugLock));

namespace {

constexpr float kLaunchSpeed = 3;     // world units a second
// Less than the 0.25 s that RunTime gives at least, so the turn is complete before the plane
// arrives.
constexpr float kTurnOvertime = 0.2f; // the turn ends a little after the launch
constexpr float kRocketFireDelay = 1.0f / 12;
constexpr float kHitDropTime = 0.25f;
// A carried special is drawn over the plane that holds it, or the plane would hide it.
constexpr int kCarriedLift = 9200;

// Cells that show a lock marker, shared by all planes. A landing sets its entry to false rather
// than erasing it, so being in the table does not mean being marked.
OrderedMap<int, bool>& LockGridDic() {
    static OrderedMap<int, bool> marks;
    return marks;
}

// Degrees counted anticlockwise from the right: a target straight above gives 90, one straight
// below -90.
float HeadingOf(Vec3 from, Vec3 to) { return std::atan2(to.y - from.y, to.x - from.x) * Math::kRadToDeg; }

bool IsGoal(LevelCollectType type) { return CollectTargetU::isNeedCollect(type) || MapU::IsNeedCollect(type); }

void EndOneCombo() {
    // The count drops before the question, so the last combo to end is the one that makes the
    // level check.
    --GameMgr::totalActivatingComboCount;
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); level && !GameMgr::hasActivingCombo())
        level->CheckOprateActiveEnd();
}

// Whatever the level holds there, but for something that only passes through on its way to an exit.
Ref<ElementSprite> OccupantOf(int cell) {
    const Ref<ElementSprite> occupant = ILevelLogic::Instance()->GetElementSprite(cell, false);
    return occupant.Is<IExitCollect>() ? nullptr : occupant;
}

void MarkPlaneLocked(const Ref<ElementSprite>& element) {
    // Called just after PreReduceHp succeeds. With more than one lock the flag stays as it was.
    if (element->LockCount() == 1) element->isPlaneLock = true;
}

// The table is static and would carry its marks over to the next board if they were not cleared on
// disposal.
void ClearPlaneMarks() {
    FlyPlane::ClearMarks();
    PlaneTargetU::ClearAll();
}
BOARD_HOOK(Dispose, ClearPlaneMarks);

}

// What the launch knew about its target, kept until the landing can compare it with the board.
struct FlyPlane::Flight {
    int startTileIndex = -1;
    int targetTileIndex = -1;
    int index = -1;
    // True when another plane had already marked the cell. This one then has no marker and must
    // leave the mark alone.
    bool locked = false;
    Ref<Node> marker;
    SpecialElementType specialType = SpecialElementType::None;
    Ref<ElementSprite> target;
    // The target's returnToPoolTimes at launch, or -1 without a target. A pooled object can come
    // back as a new piece under the same reference, and this number tells the two lives apart.
    int targetReuse = -1;
    bool isCreateCarpet = false;
    Ref<SkySprite> targetSky;
    Ref<CoverSprite> targetCover;
    Ref<SurroundSprite> targetSurround;
    Ref<SpecialSprite> carried;
    Vec3 targetPos{0};
};

bool FlyPlane::IsCellMarked(int tileIndex) {
    const auto found = LockGridDic().find(tileIndex);
    return found != LockGridDic().end() && found->second;
}

void FlyPlane::ClearMarks() { LockGridDic().clear(); }

// ---- Launch ----

void FlyPlane::SetTarget(int startTileIndex, int targetTileIndex, Ref<ElementSprite> target, Ref<SkySprite> targetSky,
                         Ref<CoverSprite> targetCover, Ref<SurroundSprite> targetSurround, bool isCreateCarpet,
                         SpecialElementType specialType, int index, bool) {
    ++GameMgr::totalActivatingComboCount;
    GameMgr::comboCountAddTime = Time::Now();
    // Shared, because the arrival callback needs it long after this call has returned.
    const auto flight = std::make_shared<Flight>(Flight{
        .startTileIndex = startTileIndex,
        .targetTileIndex = targetTileIndex,
        .index = index,
        .specialType = specialType,
        .target = target,
        .targetReuse = target ? target->returnToPoolTimes : -1,
        .isCreateCarpet = isCreateCarpet,
        .targetSky = targetSky,
        .targetCover = targetCover,
        .targetSurround = targetSurround,
    });
    const Vec3 startPos = node->Position();
    flight->targetPos = ILevelLogic::Instance()->getTilePosition(targetTileIndex);

    // The first plane to a cell shows the marker and owns it; later ones to the same cell only
    // note that it is taken.
    if (!IsCellMarked(targetTileIndex)) {
        LockGridDic()[targetTileIndex] = true;
        flight->marker = SpecialFx::Play("Total/SpecialPlaneLock", flight->targetPos);
    } else {
        flight->locked = true;
    }
    // Index 0 is raised by 4, index 1 by 2 and index 2 by 0, so planes launched together overlap
    // in a fixed order. Arrive takes the same amount off again.
    if (index >= 0) AddOrder(4 - 2 * index);
    if (_debugLock)
        DebugEx::LogErrorFormat("{0} 飞机目标：{1} {2}", targetTileIndex, target ? target->node->Name() : "null",
                                target ? target->InstanceID() : 0);

    // The path cannot arrive within this call, as even one without length ends in a later update.
    // So flight->carried, filled in below, is there in time for Arrive.
    PlayFlyRoad(index, startPos, flight->targetPos, {this, [this, flight] { Arrive(flight); }});

    const bool carries = specialType == SpecialElementType::SpecialRow ||
                         specialType == SpecialElementType::SpecialCol ||
                         specialType == SpecialElementType::SpecialBomb;
    if (!carries) {
        // The plane is reused, so it must let go of whatever an earlier flight had it carry.
        _flyBring->SetTarget(nullptr);
        _flyBring->SetEnabled(false);
        return;
    }
    const Ref<Node> made = TilePool::Instance()->GetSpecialSpritePool(specialType)->ApplyObject(true);
    const Ref<SpecialSprite> piece = made ? made->GetComponent<SpecialSprite>() : nullptr;
    if (!piece) return;
    // The piece is kept off the map during the flight, though its elementIndex already names the
    // cell where it will go off.
    piece->SetInMap(false);
    piece->node->SetPosition(startPos);
    piece->elementIndex = targetTileIndex;
    flight->carried = piece;
    _flyBring->SetEnabled(true);
    if (const auto bring = piece.As<IFlyBringElement>()) bring->StartBring();
    // LandCarried undoes this in reverse: the lift comes off first, then EndBring is called.
    piece->AddOrder(kCarriedLift);
    _flyBring->SetLerpWorldOffset({0, -0.05f, 0}, {0, -0.2f, 0}, 0.5f, 1.0f / 3)
        ->SetPositionLerpRatio(0.1f, 0.5f, 1, 0)
        ->SetTarget(piece->node);
}

void FlyPlane::AddOrder(int add) {
    if (_flyPlane) _flyPlane->SetSortingOrder(_flyPlane->SortingOrder() + add);
}

FlyPlane::Launch FlyPlane::LaunchFor(int index, Vec3 startPos, Vec3 targetPos) {
    Launch launch{};
    // Indices 0 to 2 fan out 120 degrees apart: up to the right, up to the left, and straight
    // down. Any other index leaves straight up.
    switch (index) {
    case 0: launch = {30, 120, {}, 0}; break;
    case 1: launch = {150, -120, {}, 0}; break;
    case 2: launch = {-90, 0, {}, 0}; break;
    default: launch = {30, 120, {0, 1, 0}, 0}; break;
    }
    if (index >= 0 && index <= 2) {
        const float radians = launch.heading / Math::kRadToDeg;
        // Fills in the direction that the table left at zero: a heading of 150 becomes about
        // (-0.87, 0.5).
        launch.direction = {std::cos(radians), std::sin(radians), 0};
    }
    // Only a turn of more than 30 degrees to the left makes the launch longer.
    const float turn = Math::DeltaAngle(launch.heading, HeadingOf(startPos, targetPos));
    // From 1/3 s upwards. A plane of index 0 with its target straight to the left turns from 30 to
    // 180, which is 150 degrees: (1 + 120 / 180) / 3 is about 0.56 s. A turn to the right stays at
    // 1/3 s.
    launch.time = (1 + std::clamp((turn - 30) / 180, 0.0f, 1.0f)) / 3;
    if (index < 0) launch.time *= 2.0f / 3;
    return launch;
}

// Grows with the distance up to ten tile widths and then stays the same: five tiles take about
// 0.54 s, ten or more about 0.83 s. Farther targets are thus reached at a higher speed.
float FlyPlane::RunTime(Vec3 from, Vec3 targetPos) {
    return 0.25f + 0.5833333f * std::clamp(glm::length(targetPos - from) / (10 * ScreenU::ScaledTileSizeX), 0.0f, 1.0f);
}

void FlyPlane::PlayFlyRoad(int index, Vec3 startPos, Vec3 targetPos, Callback<> callback) {
    const Launch launch = LaunchFor(index, startPos, targetPos);
    node->SetLocalAngle(launch.startRotation);
    // The speed is an average: OutQuad starts at twice that and slows to a stop at launchEnd. A
    // launch of 1/3 s covers one world unit.
    const Vec3 launchEnd = startPos + launch.direction * kLaunchSpeed * launch.time;
    const float runTime = RunTime(launchEnd, targetPos);

    // The second line starts where the first ends, so the plane does not jump. InQuad picks up
    // from rest, just as the launch comes to rest.
    const auto move = std::make_shared<SequenceCurve<Vec3>>(SequenceCurve<Vec3>::Segments{
        std::make_shared<V3LineCurve>(startPos, launchEnd, launch.time, CurveEaseType::OutQuad),
        std::make_shared<V3LineCurve>(launchEnd, targetPos, runTime, CurveEaseType::InQuad),
    });
    const float runHeading = HeadingOf(launchEnd, targetPos);
    const auto facing =
        std::make_shared<FloatLineCurve>(launch.heading, launch.heading + Math::DeltaAngle(launch.heading, runHeading),
                                         launch.time + kTurnOvertime, CurveEaseType::Linear);

    if (const Ref<Node> shadowNode = SpecialFx::Pool("Total/FlyPlaneShadow")->ApplyObject(true))
        if (const Ref<FlyPlaneShadow> shadow = shadowNode->GetComponent<FlyPlaneShadow>())
            shadow->SetTarget(node, launch.time + runTime, FlyPlaneShadow::FlyMode::NearFarNear);

    if (!_pathCtr) _pathCtr = node->GetOrAddComponent<LaunchThenLinePathControl>();
    // The landing comes before EndOneCombo because it may raise the combo count for a rocket still
    // to fire. The other way round, the count could reach zero in between and the level would take
    // the combos as over.
    _pathCtr->Play(move, facing, {this, [callback] {
                                      callback();
                                      EndOneCombo();
                                  }});
}

// Locks held on the ground of a cell: the count of its ground sprite or, where there is none, 1
// for the carpet flag of the grid cell. It is 0 when this plane does not lock ground, which makes
// the comparison in LandHit harmless for it.
int FlyPlane::GetGroundLockCount(int targetTileIndex) const {
    if (!_lockGround) return 0;
    if (const Ref<GroundSprite> ground = GroundSpriteU::GetGround(targetTileIndex)) return ground->LockCount();
    const MapGrid* grid = MapGridU::GetMapGrid(targetTileIndex, true);
    return !MapGridEx::IsNullOrOutMapOrNullGrid(grid) && grid->isPlaneCarpetLock ? 1 : 0;
}

void FlyPlane::MarkAndReturnToPool() {
    // Ends a flight under way without landing it. When called from a landing it does nothing,
    // since the path has already been marked as ended.
    if (_pathCtr) _pathCtr->Stop(false);
    if (node->GetComponent<PooledObject>()) ReturnToPool(node);
}

// ---- Landing ----

void FlyPlane::Arrive(std::shared_ptr<Flight> flight) {
    const int cell = flight->targetTileIndex;
    PlaneTargetU::RemoveLock(cell);
    AudioMgr::PlaySound("LevelScene/Plane_Hit");
    if (flight->index >= 0) AddOrder(2 * flight->index - 4);
    // Only the plane that set the mark clears it; one that found the cell taken leaves it to the
    // owner.
    if (!flight->locked) LockGridDic()[cell] = false;
    if (flight->marker) ReturnToPool(flight->marker);
    if (flight->specialType != SpecialElementType::None)
        LandCarried(*flight);
    else
        LandHit(*flight);
    flight->specialType = SpecialElementType::None;
}

void FlyPlane::LandCarried(Flight& flight) {
    // Released before the piece is placed, so that the plane no longer pulls it away from the
    // target.
    _flyBring->SetTarget(nullptr);
    const Ref<SpecialSprite> piece = flight.carried;
    // Copied, because the rocket's callback runs after this flight is over and must not refer to
    // it.
    const bool isCreateCarpet = flight.isCreateCarpet;
    if (piece) {
        piece->node->SetPosition(flight.targetPos);
        piece->AddOrder(-kCarriedLift);
        if (const auto bring = piece.As<IFlyBringElement>()) bring->EndBring();
        if (flight.specialType == SpecialElementType::SpecialBomb) {
            Combo::Make<Bomb_BAndJewelCombo>(piece)->ActiveSpecial(isCreateCarpet, -1);
        } else {
            // Keeps the count up while the rocket waits. With one plane in the air it goes from 1
            // to 2, EndOneCombo brings it back to 1, and so the level does not see the combos end
            // before the rocket has fired.
            ++GameMgr::totalActivatingComboCount;
            piece->node->SetActive(false);
            TweenCallU::DelayCall(kRocketFireDelay, Unowned([piece, isCreateCarpet] {
                                      // Taken back before the piece is checked, so that the count
                                      // comes down even if the piece is gone.
                                      --GameMgr::totalActivatingComboCount;
                                      if (!piece) return;
                                      piece->node->SetActive(true);
                                      Combo::Make<RowCol_BAndJewelCombo>(piece)->ActiveSpecial(isCreateCarpet, -1);
                                  }));
        }
    }
    if (flight.specialType != SpecialElementType::SpecialBomb)
        SpecialFx::Play("Total/FlyPlaneHit", ILevelLogic::Instance()->getTilePosition(flight.targetTileIndex));
    MarkAndReturnToPool();
}

void FlyPlane::LandHit(Flight& flight) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int cell = flight.targetTileIndex;
    MapGridU::SetDropTime(cell, Time::Now() + kHitDropTime);
    const Ref<ElementSprite> occupant = OccupantOf(cell);
    // The same object with a higher reuse count is a new piece, so it counts as changed too. An
    // empty cell that was empty at launch is unchanged.
    const bool changed = occupant != flight.target || (flight.targetReuse >= 0 && flight.target &&
                                                       flight.targetReuse != flight.target->returnToPoolTimes);
    // Each way out of this method goes through here, so the plane goes back and its hit is shown
    // even when it struck nothing.
    const auto finish = [&] {
        MarkAndReturnToPool();
        SpecialFx::Play("Total/FlyPlaneHit", level->getTilePosition(cell));
    };
    // One ground lock of the claim, given back when the hit did not use it.
    const auto releaseGroundLock = [&] {
        if (const Ref<GroundSprite> ground = GroundSpriteU::GetGround(cell)) {
            if (ground->LockCount() >= 1) ground->RemoveLock();
        } else if (MapGrid* grid = MapGridU::GetMapGrid(cell, true); !MapGridEx::IsNullOrOutMapOrNullGrid(grid)) {
            grid->isPlaneCarpetLock = false;
        }
    };

    if (changed) {
        if (_debugLock) DebugEx::LogError("修复目标变化导致的锁定问题");
        const Ref<ElementSprite> old = flight.target;
        // The old target is still in the same life, only no longer in this cell. It gets back the
        // lock and the point: with 1 Hp and one lock it ends at 2 Hp and none.
        if (old && old->returnToPoolTimes == flight.targetReuse) {
            if (old->LockCount() > 0) {
                old->RemoveLock();
                old->StoreHp(old->Hp() + 1);
            }
            // Another plane may still hold a lock on it, and then the flag has to stay.
            if (old->LockCount() == 0) old->isPlaneLock = false;
        } else if (old && !_lockGround) {
            DebugEx::LogError("预锁定元素已经被回收复用，锁定状态在复用前会被重置，这里不再处理");
        } else if (!old && !_lockGround) {
            // A claim without a target element was held on the tile itself, so that is where it is
            // released.
            SkySpriteU::UnlockTile(cell, TileLockType::ElementAttack);
        }

        const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
        const char* skyLocked =
            "飞机攻击新目标失败！新目标不是初始目标，但是天空层还在且处于锁定状态，这里继续攻击防止天空被锁 "
            "targetTileIndex:{0}";
        const char* wasted = "飞机攻击新目标失败！新目标不是初始目标，且对新目标产生无效攻击 targetTileIndex:{0}";
        // The lock of the old claim is gone, so the hit needs a new one. An empty cell takes a
        // tile lock, unless its sky is locked or the claim is on the ground; if HasNoSkyTileLock
        // holds, the plane ends here without a hit.
        if (!occupant) {
            if (sky && sky->LockCount() > 0) {
                DebugEx::LogErrorFormat(skyLocked, cell);
            } else if (!_lockGround) {
                if (SkySpriteU::HasNoSkyTileLock(cell)) {
                    DebugEx::LogErrorFormat(wasted, cell);
                    return finish();
                }
                SkySpriteU::LockTile(cell, TileLockType::ElementAttack);
            }
        } else if (occupant->PreReduceHp(false)) {
            MarkPlaneLocked(occupant);
        } else if (!sky || sky->LockCount() < 1) {
            if (occupant->IsCanEffectGround()) {
                if (flight.isCreateCarpet) level->CreateCarpet(cell, true, DirectionType::None, 0);
                MapDestroyU::DestroyGroundElement(cell, true);
            } else {
                DebugEx::LogErrorFormat(wasted, cell);
            }
            if (_lockGround) releaseGroundLock();
            return finish();
        } else {
            // The sky still holds a lock, so the hit goes ahead; otherwise the sky would stay
            // locked.
            DebugEx::LogErrorFormat(skyLocked, cell);
        }
    } else {
        const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
        // The sky claimed at launch no longer covers the cell, so its lock is given back.
        if (flight.targetSky && flight.targetSky != sky) {
            flight.targetSky->RemoveLock();
        } else if (!flight.targetSky && sky) {
            // A sky came over the target on the way: it takes the hit, and the layer under it gets its point back.
            if (flight.targetCover && flight.targetCover == CoverSpriteU::GetCover(cell)) {
                // The cover gets back both lock and point, the surround below only a point. Each
                // must still be the one seen at launch.
                flight.targetCover->RemoveLock();
                flight.targetCover->StoreHp(flight.targetCover->Hp() + 1);
            } else if (flight.targetSurround && flight.targetSurround == SurroundSpriteU::GetSurround(cell)) {
                flight.targetSurround->StoreHp(flight.targetSurround->Hp() + 1);
            }
            // The sky is claimed only if no one else has locked it and it has a point to lose.
            if (sky->LockCount() < 1 && sky->IsCanBeAttack() && sky->Hp() > 0) {
                sky->ReduceHp();
                sky->AddLock();
                sky->AddLockProtectTime(10);
            }
        }
    }

    const auto fiveColor = occupant.As<FiveColorSprite>();
    if (fiveColor && !IsGoal(fiveColor->collectType)) fiveColor->MatchDestroyedParticle(0, false);
    // Read before the explosion, because the counts are compared with those after it to tell
    // whether the hit used its locks.
    const int groundLocksBefore = GetGroundLockCount(cell);
    const int lockBefore = occupant ? occupant->LockCount() : 0;
    const int reuseBefore = occupant ? occupant->returnToPoolTimes : 0;
    if (DebugMgr::IsDevMode() && occupant && lockBefore == 0)
        DebugEx::LogErrorFormat("存在小飞机攻击前未锁定的情况！startTileIndex:{0} targetTileIndex:{1} target:{2} "
                                "targetSky:{3} specialType:{4}",
                                flight.startTileIndex, cell, occupant->node->Name(), bool(flight.targetSky),
                                int(flight.specialType));
    level->ExplodeElementSprite(cell, flight.isCreateCarpet, _lockGround, true);
    if (const MapGrid* grid = MapGridU::GetMapGrid(cell))
        grid->OnGridEffectSides(ElementEffectType::Combo, ElementEffectSubType::Combo_PlaneTarget);
    // Neither the lock count nor the reuse count moved, so the hit did not touch the occupant.
    // This is only logged, and nothing is put right here.
    if (DebugMgr::IsDevMode() && occupant && occupant->LockCount() == lockBefore &&
        occupant->returnToPoolTimes == reuseBefore)
        DebugEx::LogErrorFormat("飞机攻击目标锁定状态无变化 {0} 飞机锁定：{1} {2} - {3} 飞机攻击：{4} {5}", cell,
                                lockBefore, reuseBefore, flight.startTileIndex, occupant->LockCount(),
                                occupant->returnToPoolTimes);
    // An unchanged count means that the hit left the ground alone: with one lock before and one
    // after, that lock is released here, or the ground would stay claimed.
    if (_lockGround && GetGroundLockCount(cell) == groundLocksBefore) releaseGroundLock();
    finish();
}
