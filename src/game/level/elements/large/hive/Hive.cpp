/*
 * Runs the hive and the three bees that its last hit lets out. Attacked calls GenBee while one hit
 * point is still shown, and each bee then goes on without the hive: Fly starts a routine that
 * spreads it out, PreLock books a square of two by two cells, SetTarget plans a path round a
 * circle and off along a tangent, and FlyStep moves it until Arrive. Booking takes hit points
 * ahead of time, so DestroyTargets first squares each booking with what stands in the cell now and
 * then deals the hit.
 */
#include "game/level/elements/large/hive/Hive.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/RandomU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/PlaneTargetU.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/plane/SpecialPlaneShadow.h"

#include <cmath>

FIELDS(Hive, OPTIONAL(hiveTrans), OPTIONAL(skeleton).Clips("idle", "Shake"), OPTIONAL(hit4Pos));
FIELDS(Bee, OPTIONAL(shadowRender), FIELD(lockGround), FIELD(hiveElementIndex), FIELD(offset));

namespace {
constexpr std::string_view kBreak = "Hive/HiveBreakParticle";
constexpr std::string_view kPetals[] = {"", "Hive/HivePetalParticle1", "Hive/HivePetalParticle2",
                                        "Hive/HivePetalParticle3", "Hive/HivePetalParticle4"};
constexpr std::string_view kTargetHit = "Hive/HiveTargetHitParticle";
constexpr std::string_view kTrail = "Hive/HiveTrailParticle";
constexpr std::string_view kBee = "Hive/Bee";
constexpr std::string_view kFlySound = "LevelScene/SFX_Elements_Hive_Bee_Fly";

// Where the three bees leave the hive: on its circle at 90, 225 and 315 degrees.
constexpr float kDiagonal = 0.82024384f;
// kDiagonal is 1.16 times the sine of 45 degrees, so all three points lie on the circle of
// kCircleRadius, where SetTarget takes the bee to be.
const Vec3 kBeeStarts[Hive::kBees] = {{0, 1.16f, 0}, {-kDiagonal, -kDiagonal, 0}, {kDiagonal, -kDiagonal, 0}};

constexpr float kCircleRadius = 1.16f;
// This is 2 * pi * 1.16 and has to change together with kCircleRadius.
constexpr float kCircumference = 7.288495f;
constexpr float kFlyTime = 0.9f;       // what a flight should take
constexpr float kSpeed = 11;           // units a second
constexpr float kFlyTimeOffset = 0.2f; // how far from kFlyTime a flight may be before its speed changes
constexpr bool kKeepSpeed = false;
constexpr float kSpreadTime = 0.5f;
constexpr float kEditorShift = -0.39f; // in cells

float Degrees(float radians) { return radians * 180 / float(M_PI); }
float Radians(float degrees) { return degrees * float(M_PI) / 180; }

Vec3 NormalizedOrZero(Vec3 v) {
    const float length = glm::length(v);
    return length <= 1e-5f ? Vec3(0) : v / length;
}

Vec3 RotateZ(Vec3 v, float degrees) {
    const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

void PlayLarge(std::string_view effect, Vec3 at) {
    if (const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(effect)) FxPool::PlayAt(pool, at);
}
} // namespace

// ---- The hive ----

void Hive::Init(const LargeConfig& config) {
    LargeSprite::Init(config);
    // The editor draws the hive a cell right of its anchor, and its picture back over the footprint.
    if (LEMgr::Instance()) {
        if (hiveTrans) hiveTrans->SetLocalPosition(Vec3(kEditorShift * QVConst::kTileSizeX, 0, 0));
        return;
    }
    RefreshSkin();
    PlayIdle();
}

void Hive::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    RefreshSkin();
}

void Hive::RefreshSkin() {
    if (!skeleton) return;
    // Hit points 1 to 5 pick entries 0 to 4, and 0 stays on the first.
    skeleton->SetSkin(skinNameList[std::clamp(showHp(), 1, 5) - 1]);
    // In Spine a new skin alone can leave the old attachments in their slots; the setup pose puts
    // in those of the new one, and advancing by 0 applies the running animation again without
    // moving it on.
    skeleton->SetToSetupPose();
    skeleton->Advance(0);
}

void Hive::PlayIdle() {
    if (!skeleton) return;
    if (const TrackEntryPtr idle = skeleton->Play("idle", true))
        idle->SetTrackTime(VisualRandom::Range(0.0f, idle->Duration()), true);
}

void Hive::PlayShakeAnim() {
    Tween::KillAll(Ref<Object>(node.Get()));
    // A return to idle left from an earlier shake would cut this one short.
    backToIdle.Cancel();
    if (!skeleton) return;
    skeleton->Play("Shake");
    backToIdle = Delay(node, skeleton->Duration("Shake"), {this, [this] { PlayIdle(); }});
}

void Hive::PlayBeAttackedSound() {
    if (showHp() >= 1)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Hive_Break1");
    else if (showHp() == 0)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Hive_Break2");
}

void Hive::PlayHitParticle(int shown, Vec3 at) {
    if (shown == 0)
        PlayLarge(kBreak, at);
    else if (shown >= 1 && shown <= 3)
        PlayLarge(kPetals[shown], at);
    else if (shown == 4)
        PlayLarge(kPetals[4], hit4Pos ? hit4Pos->Position() : at);
}

void Hive::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool isMatched) {
    // One hit point shown means that this hit is the last. The bees go before the base call, after
    // which the count is lower and the hive may be off the board.
    if (showHp() == 1) GenBee();
    const Vec3 at = node->Position();
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    PlayHitParticle(showHp(), at);
    PlayShakeAnim();
    if (showHp() > 0) RefreshSkin();
}

void Hive::GenBee() {
    const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(kBee);
    if (!pool) return;
    const Vec3 at = node->Position();
    Ref<Bee> bees[kBees];
    for (Ref<Bee>& bee : bees) {
        const Ref<Node> taken = pool->ApplyObject(true);
        if (!taken) continue;
        taken->SetPosition(at);
        bee = taken->GetComponent<Bee>();
    }
    for (int i = 0; i < kBees; ++i)
        if (bees[i]) bees[i]->Fly(at, kBeeStarts[i]);
}

void Hive::OnClick() {
    LargeSprite::OnClick();
    PlayShakeAnim();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Hive_Click");
}

void Hive::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool& effects = *FxPool::Instance();
    for (const std::string_view effect : {kBreak, kPetals[1], kPetals[2], kPetals[3], kPetals[4], kTargetHit, kTrail})
        effects.SetLargeParticlePool(effect, count);
    effects.SetLargeParticlePool(kBee, kBees * count);
}

// ---- A bee ----

bool Bee::IsAllInMap(int elementIndex) {
    const MapGrid* grid = MapGridU::GetMapGrid(elementIndex, true);
    if (!grid) return false;
    for (const auto [dr, dc] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const MapGrid* cell = MapGridU::GetMapGrid(ElementU::GetIndex(grid->row + dr, grid->col + dc), true);
        if (!cell || !cell->isInMapNotNullGrid()) return false;
    }
    return true;
}

void Bee::Fly(Vec3 centerPoint, Vec3 startPos) {
    // A pooled bee still carries the flag from its last flight, and PreLock would then book
    // nothing.
    prelocked = false;
    flying = StartRoutine(Routine_Fly(centerPoint, startPos));
}

Routine Bee::Routine_Fly(Vec3 centerPoint, Vec3 startPos) {
    // The hive has left the board and the bee books its target only once it has spread out: until then only this keeps
    // the board from resting (and from being saved without the stings).
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Held by the routine itself, so it is released when the routine ends; by then SetTarget has
    // counted the bee in totalActivatingComboCount.
    const LevelPendingActions::Registration spreading =
        level ? level->PendingActions.Register(typeid(Bee)) : LevelPendingActions::Registration();
    co_await NextFrame();
    Tween::LocalMove(node, node->LocalPosition() + startPos, kSpreadTime).SetTarget(node);
    co_await Seconds(kSpreadTime);
    // PreLock has to come first: it sets preTargetElementIndex for the flight and fills the
    // bookings that DestroyTargets settles.
    PreLock();
    SetTarget(centerPoint, node->Position(), preTargetElementIndex, nullptr, nullptr, false, 0, 0);
}

bool Bee::IsContainLargeSprite(const Ref<ElementSprite>& element) const {
    return std::ranges::any_of(targetInfos, [&](const TargetInfo& info) { return info.targetElement == element; });
}

void Bee::PreLock() {
    if (std::exchange(prelocked, true)) return;
    targetInfos.clear();
    bool ground = false;
    const int anchor = PlaneTargetU::GetTargetElement(hiveElementIndex, ground, PlaneWeightType::Bee);
    preTargetElementIndex = anchor;
    // Arrive takes this lock off again through targetTileIndex.
    PlaneTargetU::AddLock(anchor);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const MapGrid* grid = MapGridU::GetMapGrid(anchor, true);
    if (!grid || !level) return;
    for (const auto [dr, dc] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const int cell = ElementU::GetIndex(grid->row + dr, grid->col + dc);
        Ref<ElementSprite> element = level->GetElementSprite(cell, false);
        if (element.Is<IExitCollect>()) element = nullptr;
        // A large element with isAtkRemoveDuplicate can cover several of the four cells but is
        // booked once: one that fills the square gives one entry and takes one hit.
        if (element.Is<LargeSprite>() && element->isAtkRemoveDuplicate() && IsContainLargeSprite(element)) continue;
        // The count tells this life of a pooled element from a later one. A cell booked without an
        // element gets -1, which DestroyTargets reads as no life to compare.
        targetInfos.push_back({cell, element, SkySpriteU::GetSky(cell), element ? element->returnToPoolTimes : -1});
        if (element) {
            if (!element->PreReduceHp(false))
                DebugEx::LogErrorFormat("蜜蜂PreReduceHp锁定失败 目标元素tileIndex无误：{0}", cell);
        } else if (!ground) {
            SkySpriteU::LockTile(cell, TileLockType::ElementAttack);
        }
    }
}

void Bee::SetTarget(Vec3 centerPoint, Vec3 startPos, int target, Ref<ElementSprite>, Ref<SkySprite>, bool carpet,
                    int index, int) {
    ++GameMgr::totalActivatingComboCount;
    GameMgr::comboCountAddTime = Time::Now();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    targetTileIndex = target;
    isCreateCarpet = carpet;
    const Vec3 T = level->getTilePosition(target) + offset;
    targetPos = T;
    const Vec3 C = centerPoint;
    circleCenterPoint = C;
    circleRadius = kCircleRadius;
    float v = kSpeed;
    float omega = v * 360 / kCircumference;

    // Where the bee leaves its circle: the point whose tangent runs to the target, on one side or the other.
    const Vec3 toTarget(T.x - C.x, T.y - C.y, 0);
    const float distance = glm::length(toTarget);
    // The angle at the centre between target and tangent point has the cosine radius / distance: a
    // target 2.32 away gives 0.5 and so 60 degrees. A target inside the circle clamps to 0
    // degrees, and the bee leaves at the point facing it.
    const float alpha = Degrees(std::acos(std::clamp(distance > 0 ? kCircleRadius / distance : 1.0f, 0.0f, 1.0f)));
    const float side = RandomU::randomIntOpen(0, 2) == 1 ? alpha : -alpha;
    const Vec3 u = kCircleRadius * NormalizedOrZero(RotateZ(T - C, side));
    const Vec3 P = C + u;
    const Vec3 away = T - P;
    // The sign of the cross product gives the turn that runs smoothly into the tangent: leaving at
    // the top for a target on the right gives a negative value, so clockwise.
    isClockwise = u.x * away.y - u.y * away.x < 0;

    const Vec3 s = NormalizedOrZero(startPos - C);
    const float sLength = glm::length(s), uLength = glm::length(u);
    float beta = 0;
    if (sLength * uLength >= 1e-15f)
        beta = Degrees(std::acos(std::clamp(glm::dot(s, u) / (sLength * uLength), -1.0f, 1.0f)));
    const Vec3 uHat = uLength > 0 ? u / uLength : Vec3(0);
    const float sigma = s.x * uHat.y - s.y * uHat.x;
    // acos gives the shorter angle, 0 to 180, whichever way it lies. If the exit is a quarter turn
    // against the direction of flight, the bee goes 360 - 90 = 270 degrees round; if it starts
    // right at the exit, it makes a full turn.
    if (isClockwise ? !(sigma < 0) : !(sigma > 0)) beta = 360 - beta;

    const float arc = beta * kCircumference / 360;
    const float straight = glm::length(Vec2(T.x - P.x, T.y - P.y));
    const float path = arc + straight;
    float flightTime = path / v;
    const float withLoop = (arc + kCircumference + straight) / v;
    const float deviation = std::min(std::abs(flightTime - kFlyTime), std::abs(withLoop - kFlyTime));
    // A flight too far from kFlyTime gets a new speed: 16.5 units would take 1.5 s at 11 units a
    // second, so the time becomes 0.9 + 0.2 = 1.1 s and the speed 15. The turning speed follows,
    // so that circle and straight keep the same pace.
    if (!kKeepSpeed && deviation >= kFlyTimeOffset) {
        flightTime = kFlyTime + kFlyTimeOffset * (flightTime > kFlyTime ? 1.0f : flightTime < kFlyTime ? -1.0f : 0.0f);
        v = path / flightTime;
        omega = v * 360 / kCircumference;
    }
    time = flightTime;
    circleSpeed = omega;

    // acos can't tell up from down, so the sign of y decides: a start straight below the centre
    // gives 90 and becomes 270.
    float theta = sLength < 1e-15f ? 0 : Degrees(std::acos(std::clamp(s.x / sLength, -1.0f, 1.0f)));
    if (s.y < 0) theta = 360 - theta;
    planeOnCircleAngle = theta;

    const Vec3 here = node->Position();
    // Negative while the bee has yet to leave the circle; FlyStep then stores the x at which it
    // does.
    startFlyTime = -1;
    flyDir = T - here;
    startflyPos = here;
    dTime = 0;
    const float delay = index * 0.1f;
    startTime = Time::Now() + delay + arc / v;

    AudioMgr::PlaySound(kFlySound, true);
    flight = Tween::Float(0, 1, time, {this, [this](float x) { FlyStep(x); }})
                 .SetEase(Ease::Linear)
                 .SetDelay(delay)
                 .OnComplete({this, [this] { Arrive(); }});

    if (DeviceU::IsHighDevice() && shadowRender) {
        const Ref<Node> source = shadowRender->node;
        const float shadowTime = time;
        Delay(delay, {source, [source, shadowTime] {
                          const Ref<Node> copy = Instantiate(source, FxPool::Instance()->node);
                          copy->SetActive(true);
                          copy->AddComponent<SpecialPlaneShadow>()->SetTarget(source, shadowTime);
                      }});
    }
    // Unowned, because Arrive returns the bee to its pool at about the same moment and the count
    // must come down regardless. A call that finds no active combo left asks the level to check
    // for the end.
    Delay(delay + time, Unowned([] {
              GameMgr::totalActivatingComboCount = std::max(0, GameMgr::totalActivatingComboCount - 1);
              if (!GameMgr::hasActivingCombo() && ILevelLogic::Instance())
                  ILevelLogic::Instance()->CheckOprateActiveEnd();
          }));
}

void Bee::FlyStep(float x) {
    const Vec3 T = targetPos;
    if (startFlyTime < 0 && Time::Now() >= startTime - 0.02f) {
        startFlyTime = x;
        // At the very end of the tween 1 - x is too small to divide by, so the bee is put on the
        // target.
        if (1 - x < 1e-5f) {
            startflyPos = T;
            flyDir = Vec3(0);
        } else {
            // Distance per unit of x for what is left, so that x = 1 lands on the target whichever
            // frame leaves the circle: 6 units left at x = 0.4 give 10, and the remaining 0.6
            // covers those 6.
            flyDir = (T - node->Position()) / (1 - x);
            startflyPos = node->Position();
        }
    }
    if (startFlyTime > 0) {
        node->SetPosition(startflyPos + (x - startFlyTime) * flyDir);
        return;
    }
    const float dt = Time::Delta();
    dTime += dt;
    const float turn = std::fmod(circleSpeed * dt, 360.0f);
    planeOnCircleAngle += isClockwise ? -turn : turn;
    const Vec3 C = circleCenterPoint;
    node->SetPosition(Vec3(C.x + circleRadius * std::cos(Radians(planeOnCircleAngle)),
                           C.y + circleRadius * std::sin(Radians(planeOnCircleAngle)), C.z));
}

void Bee::Arrive() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Hive_Bee_Break");
    AudioMgr::StopSound(kFlySound);
    PlaneTargetU::RemoveLock(targetTileIndex);
    PlayLarge(kTargetHit, targetPos);
    // Done before the bee goes back to the pool, since the bookings and flags are read from it.
    DestroyTargets(isCreateCarpet, lockGround);
    ReturnToPool(node);
}

void Bee::DestroyTargets(bool carpet, bool ground) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    std::vector<TargetInfo> infos = std::exchange(targetInfos, {});
    if (!level) return;
    for (const TargetInfo& info : infos) {
        const int cell = info.targetTileIndex;
        const Ref<ElementSprite>& booked = info.targetElement;
        // Read afresh for each cell, because the hit on an earlier one may have changed the board.
        const Ref<ElementSprite> current = level->GetElementSprite(cell, true);
        const Ref<SkySprite> currentSky = SkySpriteU::GetSky(cell);
        const bool sameLife = booked && booked->returnToPoolTimes == info.returnToPoolTimes;
        // Either the same element in the same life, or empty then and empty now.
        const bool unchanged = current == booked && (info.returnToPoolTimes < 0 || sameLife);
        if (unchanged) {
            if (info.targetSky && currentSky != info.targetSky) info.targetSky->RemoveLock();
        } else {
            if (sameLife) {
                // The booked element is alive but no longer in this cell, so its lock is lifted
                // and it gets back the hit point that the booking took: from 2 it was booked down
                // to 1 and returns to 2.
                booked->RemoveLock();
                booked->StoreHp(booked->Hp() + 1);
            } else if (!booked && !ground) {
                SkySpriteU::UnlockTile(cell, TileLockType::ElementAttack);
            }
            // What stands here now was not booked for this cell, so it is booked at the last
            // moment, before the hit below.
            if (current) current->PreReduceHp(false);
        }
        // A piece still falling through the cell cannot be booked, and a sting would take it while its fall goes on:
        // it would fly to its goal and fall on as well, a piece that is counted but stays on the board, locked for
        // good. Only the ground under it is stung.
        if (current && current->IsMoving()) {
            if (current->IsCanEffectGround()) MapDestroyU::DestroyGroundElement(cell, true);
            continue;
        }
        // A gem that no goal wants bursts in place; one that is wanted skips this particle. Both
        // then take the hit below.
        if (const Ref<FiveColorSprite> gem = current.As<FiveColorSprite>())
            if (!CollectTargetU::isNeedCollect(gem->collectType) && !MapU::IsNeedCollect(gem->collectType))
                gem->MatchDestroyedParticle(0, false);
        level->ExplodeElementSprite(cell, carpet, ground, true);
    }
}
