/*
 * Runs one propeller's flight from take-off to the hit or the firing of its load. StartFlight sets
 * up drawing order, loop sound and load, then either fans out or goes straight to StartTracking,
 * which picks a cell, books it and flies there. While it aims, the frame hook sends it through
 * ReviewTarget, which keeps the cell or books another and plays a new path from the present
 * velocity. OnArrived strikes or fires the load, and FinishFlight undoes what the take-off did.
 * The file-level lists are shared by the flights in the air: who aims, who hums, and who holds a
 * drawing order.
 */
#include "game/level/specials/plane/FlyPropeller.h"
#include "game/level/specials/plane/PropellerCarryOrbit.h"

#include "engine/animation/Skeleton.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/board/PropellerTargetU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/BombCombos.h"
#include "game/level/specials/FlyPlaneShadow.h"
#include "game/level/specials/RocketCombos.h"
#include "game/level/specials/SpecialFx.h"

#include <algorithm>
#include <limits>

FIELDS(FlyPropeller, OPTIONAL(_flyPlane).Clips("Swap", "ExchangeSwap", "Fly"), OPTIONAL(_carryOrbit),
       OPTIONAL(_tiltMaxAngleLeft), OPTIONAL(_tiltMaxAngleRight), OPTIONAL(_bombDis), OPTIONAL(_bezierAmpFactor));

namespace {

// Seconds between the landing and the firing of a carried rocket, which stays hidden meanwhile.
constexpr float kCarriedRocketDelay = 0.083333336f;
constexpr float kLandingDropTime = 0.25f;
// Seconds into "ExchangeSwap" at which PlayFlyingAnim enters the clip.
constexpr float kSwapSpinTime = 0.13333334f;
constexpr float kFlightScalePeak = 1.5f;

// Flights with a booked cell, the latest booking last. SetAim adds to it and RemoveAim takes away,
// so neither may run while a loop iterates over this list directly.
std::vector<Ref<FlyPropeller>> aimingFlights;
// Working copy for ReviewFlights, each flight paired with its version at the time. It is emptied
// after use but kept, so its storage serves the next frame too.
std::vector<std::pair<Ref<FlyPropeller>, int>> reviewSnapshot;
// Flights without a load and flights with one are kept apart, as each list drives its own loop
// sound.
std::vector<Ref<FlyPropeller>> flyingPropellers;
std::vector<Ref<FlyPropeller>> flyingBringPropellers;
std::vector<Ref<FlyPropeller>> orderedFlights;
// The order that the next flight without a load will take. It counts down by two, which leaves an
// odd number under each propeller for its shadow.
int nextFlightOrder = FlyPropeller::HighestFlightOrder;
int flyLoopSoundId = 0;
int bringLoopSoundId = 0;

bool Carries(SpecialElementType type) {
    return type == SpecialElementType::SpecialRow || type == SpecialElementType::SpecialCol ||
           type == SpecialElementType::SpecialBomb;
}

// Removes the first match and tells whether there was one. UnregisterFlightLoopSound relies on the
// answer: a flight that was not in a list must not stop that list's sound.
template <class T>
bool Erase(std::vector<T>& list, const T& item) {
    const auto found = std::ranges::find(list, item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

bool IsGoalGem(LevelCollectType type) { return CollectTargetU::isNeedCollect(type) || MapU::IsNeedCollect(type); }

void ReviewEveryFrame() { FlyPropeller::ReviewFlights(); }
BOARD_HOOK(Frame, ReviewEveryFrame);
void ResetPropellersForBoard() { FlyPropeller::ResetForLevel(); }
BOARD_HOOK(Cells, ResetPropellersForBoard);

}

const std::vector<Ref<FlyPropeller>>& FlyPropeller::AimingFlights() { return aimingFlights; }

void FlyPropeller::OnCreate() {
    // Read before a flight has changed it, since RestoreBaseOrder returns to this value.
    if (_flyPlane) _baseSortingOrder = _flyPlane->SortingOrder();
    if (!orderedFlights.capacity()) orderedFlights.reserve(OrderedFlightCapacity);
}

// ---- Take-off ----

void FlyPropeller::StartFlight(int originIndex, bool spreadCarpet, SpecialElementType carriedType, int index,
                               bool playSwap, bool randomTarget) {
    _flying = true;
    // The same object can fly again, so the version tells this flight from an earlier one.
    // ReviewFlights skips a snapshot entry whose version no longer fits.
    ++_flightVersion;
    _originIndex = originIndex;
    _spreadCarpet = spreadCarpet;
    _randomTarget = randomTarget;
    _carriedType = carriedType;
    _multiFlight = index >= 0;
    switch (carriedType) {
    case SpecialElementType::SpecialRow: _weightType = PlaneWeightType::Row; break;
    case SpecialElementType::SpecialCol: _weightType = PlaneWeightType::Col; break;
    case SpecialElementType::SpecialBomb: _weightType = PlaneWeightType::Bomb; break;
    default: _weightType = PlaneWeightType::Single; break;
    }
    // The size at take-off. The scale curves are relative to it, so 1.5 means half as large again
    // as here, whatever the node's own scale is.
    _flightScale = node->LocalScale();
    if (Carries(carriedType)) {
        // In a group with loads the second propeller is raised by 4, the third by 2 and the first
        // not at all. This has to come before StartCarry, which places the load relative to the
        // propeller's order. FinishFlight takes the same amount off again.
        _orderBoost = index == 1 ? 4 : index == 2 ? 2 : 0;
        AddOrder(_orderBoost);
    } else {
        _orderBoost = 0;
        RegisterActivationOrder();
    }
    // Held for the whole flight and given back by FinishFlight. While it stands, the flight counts
    // as an activating combo.
    ++GameMgr::totalActivatingComboCount;
    GameMgr::comboCountAddTime = Time::Now();
    RegisterFlightLoopSound(carriedType);
    PlayFlyingAnim(playSwap);
    StartCarry();
    if (_multiFlight)
        PlayDeparture(index);
    else
        StartTracking();
}

void FlyPropeller::AddOrder(int add) {
    if (_flyPlane) _flyPlane->SetSortingOrder(_flyPlane->SortingOrder() + add);
}

// The propellers without a load share a band of drawing orders: the earlier one draws above, its shadow just below it.
void FlyPropeller::RegisterActivationOrder() {
    // Orders run from 11580 down to 11382 in steps of two, enough for 100 flights. When they run
    // out, those still in the air are numbered again from the top in take-off order: with 60 left
    // they take 11580 to 11462, and the new one gets 11460.
    if (orderedFlights.empty()) {
        nextFlightOrder = HighestFlightOrder;
    } else if (nextFlightOrder < LowestFlightOrder) {
        nextFlightOrder = HighestFlightOrder;
        for (const Ref<FlyPropeller>& flight : orderedFlights)
            if (flight) flight->AssignActivationOrder();
    }
    AssignActivationOrder();
    _hasActivationOrder = true;
    orderedFlights.push_back(Ref<FlyPropeller>(this));
}

void FlyPropeller::AssignActivationOrder() {
    // The clamp matters when 100 flights are still up after renumbering: the next value would be
    // 11380, so the newcomer shares 11382 instead of leaving the band.
    const int order = std::max(nextFlightOrder, LowestFlightOrder);
    _flightOrder = order;
    nextFlightOrder = order - 2;
    if (_flyPlane) _flyPlane->SetSortingOrder(order);
    if (_shadow && _shadow->_spriteRenderer) _shadow->_spriteRenderer->SetSortingOrder(order - 1);
}

void FlyPropeller::UnregisterActivationOrder() {
    // Flights with a load hold no order in the band, so they leave here at once. The flag also
    // makes a second call harmless.
    if (!_hasActivationOrder) return;
    _hasActivationOrder = false;
    Erase(orderedFlights, Ref<FlyPropeller>(this));
    RestoreBaseOrder();
    if (orderedFlights.empty()) nextFlightOrder = HighestFlightOrder;
}

void FlyPropeller::RestoreBaseOrder() {
    if (_flyPlane) _flyPlane->SetSortingOrder(_baseSortingOrder);
    if (_shadow && _shadow->_spriteRenderer) _shadow->_spriteRenderer->SetSortingOrder(_shadowBaseOrder);
    _flightOrder = 0;
}

// Only the drawing orders are given up; the flights themselves go on. Clearing the flag keeps
// their later FinishFlight from touching the new board's band.
void FlyPropeller::ResetForLevel() {
    for (const Ref<FlyPropeller>& flight : orderedFlights) {
        if (!flight) continue;
        flight->RestoreBaseOrder();
        flight->_hasActivationOrder = false;
    }
    orderedFlights.clear();
    nextFlightOrder = HighestFlightOrder;
}

void FlyPropeller::RegisterFlightLoopSound(SpecialElementType type) {
    const bool bring = Carries(type);
    auto& set = bring ? flyingBringPropellers : flyingPropellers;
    const Ref<FlyPropeller> self(this);
    // One loop serves the whole list: the first flight to enter starts it and later ones join
    // without a sound of their own. Being listed already changes nothing.
    if (std::ranges::find(set, self) != set.end()) return;
    set.push_back(self);
    if (set.size() != 1 || !AudioMgr::Instance()) return;
    const int id = AudioMgr::PlaySound(bring ? "LevelScene/Propeller_RocketBomb_loop" : "LevelScene/Propeller_fly_loop",
                                       true, false, 0, true);
    (bring ? bringLoopSoundId : flyLoopSoundId) = id;
}

void FlyPropeller::UnregisterFlightLoopSound() {
    const Ref<FlyPropeller> self(this);
    const auto stop = [](int& id) {
        if (id > 0 && AudioMgr::Instance()) AudioMgr::StopSoundById(id);
        id = 0;
    };
    // The loop stops when the flight that leaves was the last in its list. Zero stands for no
    // sound playing.
    if (Erase(flyingPropellers, self) && flyingPropellers.empty()) stop(flyLoopSoundId);
    if (Erase(flyingBringPropellers, self) && flyingBringPropellers.empty()) stop(bringLoopSoundId);
}

void FlyPropeller::ClearFlightLoopSounds() {
    if (AudioMgr::Instance()) {
        if (flyLoopSoundId > 0) AudioMgr::StopSoundById(flyLoopSoundId);
        if (bringLoopSoundId > 0) AudioMgr::StopSoundById(bringLoopSoundId);
    }
    flyLoopSoundId = 0;
    bringLoopSoundId = 0;
    flyingPropellers.clear();
    flyingBringPropellers.clear();
    // RemoveAim erases from this very list, hence the walk by index from the back and the fresh
    // bounds check at each step.
    for (auto it = aimingFlights.size(); it-- > 0;)
        if (it < aimingFlights.size() && aimingFlights[it]) aimingFlights[it]->RemoveAim();
    aimingFlights.clear();
}

// A propeller fired without a swap spins up from rest; one swapped on the board goes on with the spin it began there.
void FlyPropeller::PlayFlyingAnim(bool playSwap) {
    if (!_flyPlane) return;
    if (playSwap) {
        _flyPlane->PlayThenLoop("Swap", "Fly");
    } else if (const auto entry = _flyPlane->PlayThenLoop("ExchangeSwap", "Fly")) {
        entry->SetTrackTime(kSwapSpinTime, true);
    }
}

void FlyPropeller::StartCarry() {
    if (!Carries(_carriedType)) return;
    const Ref<Node> made = TilePool::Instance()->GetSpecialSpritePool(_carriedType)->ApplyObject(true);
    const Ref<SpecialSprite> piece = made ? made->GetComponent<SpecialSprite>() : nullptr;
    // Without a piece the flight still goes on. OnArrived looks for the piece, not the type, so it
    // then lands as an ordinary hit.
    if (!piece) return;
    _carriedSpecial = piece;
    piece->SetInMap(false);
    piece->node->SetPosition(node->Position());
    if (const auto bring = piece.As<IFlyBringElement>()) bring->StartBring();
    // It hangs beside the propeller, drawn just above it.
    _carryLift = _flyPlane ? _flyPlane->SortingOrder() + 2 - piece->spriteRenderer->SortingOrder() : 0;
    // The lift is kept so that landing can take it off again. With the propeller at 100 and the
    // piece at 30 the lift is 72: the piece flies at 102 and is back at 30 when it fires.
    piece->AddOrder(_carryLift);
    piece->node->SetParent(node, true);
    if (_carryOrbit)
        _carryOrbit->Play(piece->node);
    else
        piece->node->SetLocalPosition(Vec3(-0.25f, -0.15f, 0) * ScreenU::ScaledTileSizeX);
}

void FlyPropeller::PlayDeparture(int index) {
    const int col = ElementU::GetCol(_originIndex);
    // In the middle of the board the three part at 120 degrees from each other. In an outer column
    // the slanted headings could lead off the side, so two go straight up and down and the third
    // goes inwards: right from column 0, left from the last column.
    const bool edge = col == 0 || col == ElementU::MapCol - 1;
    Vec3 direction;
    const auto heading = [](float degrees) {
        const float radians = degrees / Math::kRadToDeg;
        return Vec3(std::cos(radians), std::sin(radians), 0);
    };
    switch (index) {
    case 0: direction = edge ? Vec3(0, 1, 0) : heading(120); break;
    case 1: direction = edge ? Vec3(0, -1, 0) : heading(-120); break;
    default: direction = edge ? Vec3(col != 0 ? -1.0f : 1.0f, 0, 0) : Vec3(1, 0, 0); break;
    }
    const Vec3 from = node->Position();
    const auto move =
        std::make_shared<V3LineCurve>(from, from + direction * _bombDis, DepartureDuration, CurveEaseType::InOutQuad);
    const auto scale = std::make_shared<FloatLineCurve>(1, kFlightScalePeak, DepartureDuration, CurveEaseType::Linear);
    // No cell is chosen until the fan-out ends, so the flight is not yet in aimingFlights and is
    // not reviewed on this leg. It ends at 1.5 times its size, from where FlyToTarget takes the
    // scale on.
    PlayPath(move, scale, direction.x * _bombDis, int(FlyPlaneShadow::FlyMode::NearFar),
             {this, [this] { StartTracking(); }});
}

// ---- Choosing and booking the cell ----

void FlyPropeller::StartTracking() {
    // Settled once from the take-off cell and then used for each later scoring of this flight.
    _scoreCarpet = GroundSpriteU::IsCarpet(_originIndex, true);
    // Nothing is booked yet, so the aim is empty, and the lowest possible int as the threshold
    // lets a cell of any weight through. Reviews are stricter and pass MinLandingWeight.
    const int cell = PropellerTargetU::SelectTarget(_weightType, _randomTarget, _scoreCarpet,
                                                    PropellerAim(nullptr, nullptr, nullptr), nullptr, -1,
                                                    std::numeric_limits<int>::min())
                         .first;
    // The aim comes first because FlyToTarget reads the target cell that it sets.
    SetAim(cell);
    FlyToTarget(Vec3(0));
}

void FlyPropeller::SetAim(int tileIndex) {
    _targetIndex = tileIndex;
    // Moves the bookings from the old cell to the new one, so the target index must already be
    // set.
    RefreshAim();
    // Zero lies in the past, so the next frame reviews the new cell without waiting out a retry
    // interval.
    _nextReviewTime = 0;
    const Ref<FlyPropeller> self(this);
    if (_aiming) Erase(aimingFlights, self);
    _aiming = true;
    aimingFlights.push_back(self);
}

void FlyPropeller::RefreshAim() {
    const PropellerAim aim = GetScoringAim();
    // With no grid at the target the new targets are all empty, and the updates below simply
    // release what was booked.
    MapGrid* grid = MapGridU::GetMapGrid(_targetIndex);
    const auto [element, ground] =
        grid ? PropellerTargetU::GetAimedTargets(grid, aim) : std::pair<Ref<ElementSprite>, Ref<ElementSprite>>{};
    // A carpet cell is booked only by a flight without a load that both started on carpet and
    // spreads it.
    MapGrid* carpet = grid && _weightType == PlaneWeightType::Single && _scoreCarpet && _spreadCarpet &&
                              PropellerTargetU::CanAimCarpet(grid, aim)
                          ? grid
                          : nullptr;
    UpdateAim(_aimedTarget, element);
    UpdateAim(_aimedGround, ground);
    // The lock is a plain flag rather than a count, so the old cell is freed before the new one is
    // locked, and an unchanged cell is left alone.
    if (carpet != _aimedCarpetGrid) {
        if (_aimedCarpetGrid) _aimedCarpetGrid->isPlaneCarpetLock = false;
        if (carpet) carpet->isPlaneCarpetLock = true;
        _aimedCarpetGrid = carpet;
    }
}

PropellerAim FlyPropeller::GetScoringAim() const {
    return PropellerAim(GetRegisteredTarget(_aimedTarget), GetRegisteredTarget(_aimedGround), _aimedCarpetGrid);
}

Ref<ElementSprite> FlyPropeller::GetRegisteredTarget(const Aim& aim) {
    // Elements are pooled, so a reference alone does not prove that this is still the one that was
    // booked. If it was booked at a count of 3 and has since gone back to the pool and out again,
    // the count reads 4 and the booking is void.
    return aim.first && aim.first->returnToPoolTimes == aim.second ? aim.first : nullptr;
}

void FlyPropeller::UpdateAim(Aim& aim, Ref<ElementSprite> target) {
    const Ref<ElementSprite> current = GetRegisteredTarget(aim);
    if (current && target == current) return;
    // Only a booking that still holds is counted down. A void one is dropped untouched, as the
    // count on a reused element belongs to its new life. A null target releases without booking
    // anything.
    if (current && current->AimingCount > 0) --current->AimingCount;
    aim = {};
    if (!target) return;
    aim = {target, target->returnToPoolTimes};
    ++target->AimingCount;
}

void FlyPropeller::RemoveAim() {
    // Landing, the end of the flight and ClearFlightLoopSounds all come here, so the flag lets the
    // first call release the bookings and makes the rest do nothing.
    if (!_aiming) return;
    _aiming = false;
    Erase(aimingFlights, Ref<FlyPropeller>(this));
    UpdateAim(_aimedTarget, nullptr);
    UpdateAim(_aimedGround, nullptr);
    ReleaseCarpetAim();
}

void FlyPropeller::ReleaseCarpetAim() {
    if (_aimedCarpetGrid) _aimedCarpetGrid->isPlaneCarpetLock = false;
    _aimedCarpetGrid = nullptr;
}

void FlyPropeller::ReviewFlights() {
    if (aimingFlights.empty()) return;
    // A review can rebook, which takes the flight out of aimingFlights and puts it at the end.
    // Walking a copy keeps the loop steady, and the checks below skip a flight that has stopped
    // aiming or taken off anew since the copy was made.
    reviewSnapshot.clear();
    for (const Ref<FlyPropeller>& flight : aimingFlights) reviewSnapshot.emplace_back(flight, flight->_flightVersion);
    for (auto i = reviewSnapshot.size(); i-- > 0;) {
        const auto& [flight, version] = reviewSnapshot[i];
        if (flight && flight->_aiming && flight->_flightVersion == version && Time::Now() >= flight->_nextReviewTime)
            flight->ReviewTarget();
    }
    reviewSnapshot.clear();
}

void FlyPropeller::ReviewTarget() {
    const PropellerAim aim = GetScoringAim();
    const MapGrid* grid = MapGridU::GetMapGrid(_targetIndex);
    // Over a jigsaw piece, whether it is the one that completes a puzzle decides what the landing is worth.
    const bool isOverJigsawPiece = grid && grid->elementSprite.Is<IJigsawPiece>();
    Ref<ElementSprite> bonus = isOverJigsawPiece ? PropellerTargetU::SelectJigsawBonus(aim) : nullptr;
    // A weight of 26 keeps the cell and 25 gives it up. Even a kept cell is booked afresh, because
    // what stands on it may have changed since the last look.
    if (grid && PropellerTargetU::GetLandingWeight(grid, _scoreCarpet, aim, bonus) >= MinLandingWeight) {
        RefreshAim();
        _nextReviewTime = 0;
        return;
    }
    // Over other cells the search for the bonus waits until the present cell has failed, so a
    // flight with a good cell does not pay for it each frame.
    if (!isOverJigsawPiece) bonus = PropellerTargetU::SelectJigsawBonus(aim);
    const auto [cell, weight] = PropellerTargetU::SelectTarget(_weightType, _randomTarget, _scoreCarpet, aim, bonus,
                                                               _targetIndex, MinLandingWeight);
    // With nothing better on the board the flight keeps its course and its bookings and looks
    // again 0.1 seconds later, rather than searching the board every frame.
    if (cell < 0 || weight < MinLandingWeight) {
        _nextReviewTime = Time::Now() + RetryInterval;
        return;
    }
    // Read from the path in progress, before FlyToTarget replaces it. The new curve needs it to
    // leave without a jerk.
    const Vec3 velocity = _pathCtr ? _pathCtr->GetCurrentVelocity() : Vec3(0);
    SetAim(cell);
    FlyToTarget(velocity);
}

// ---- The course ----

void FlyPropeller::FlyToTarget(Vec3 velocity) {
    const Vec3 start = node->Position();
    const Vec3 end = ILevelLogic::Instance()->getTilePosition(_targetIndex);
    const float dist = glm::length(end - start);
    const float lo = _multiFlight ? _multiPhase2MinTime : _singlePhase2MinTime;
    const float hi = _multiFlight ? _multiPhase2MaxTime : _singlePhase2MaxTime;
    // The time grows with the distance up to ten tiles and then stays level. A lone propeller
    // takes 0.7 + 0.7 * 0.5 = 1.05 seconds over five tiles, and one from a group 0.5 + 0.5 * 0.5 =
    // 0.75.
    const float duration = lo + (hi - lo) * std::clamp(dist / (10 * ScreenU::ScaledTileSizeX), 0.0f, 1.0f);
    const CurvePtr<Vec3> move = CreateFlightCurve(start, end, dist, duration, velocity);
    // A change of course may shorten the time, so the scale takes the curve's own duration to end
    // together with it.
    const float time = move->Duration();
    // Starting from the present size avoids a jump: 1 for a lone take-off, 1.5 after the fan-out,
    // or something between when it turns midway.
    const float s0 = _flightScale.x != 0 ? node->LocalScale().x / _flightScale.x : 1;
    const auto scale = std::make_shared<SequenceCurve<float>>(SequenceCurve<float>::Segments{
        std::make_shared<FloatLineCurve>(s0, kFlightScalePeak, 0.35f * time, CurveEaseType::Linear),
        std::make_shared<FloatLineCurve>(kFlightScalePeak, kFlightScalePeak, 0.3f * time, CurveEaseType::Linear),
        std::make_shared<FloatLineCurve>(kFlightScalePeak, 1, 0.35f * time, CurveEaseType::Linear),
    });
    // With a shadow already out, this leg begins in the air and only has to come down. Without one
    // it is the first leg, which both climbs and descends.
    const auto mode = _shadow ? FlyPlaneShadow::FlyMode::FarNear : FlyPlaneShadow::FlyMode::NearFarNear;
    PlayPath(move, scale, end.x - start.x, int(mode), {this, [this] { OnArrived(); }});
}

CurvePtr<Vec3> FlyPropeller::CreateFlightCurve(Vec3 start, Vec3 end, float dist, float duration, Vec3 velocity) const {
    constexpr float kTiny = 0.0001f;
    const Vec3 dir = dist > kTiny ? (end - start) / dist : Vec3(1, 0, 0);
    const float speed = glm::length(velocity);
    if (speed <= kTiny) {
        // The first control point is pushed out to the right of the line. Flying straight up over
        // a distance of 4 with a factor of 0.35, it lies 0.88 ahead and 1.4 to the right.
        const Vec3 p1 = start + 0.22f * dist * dir + _bezierAmpFactor * dist * Vec3(dir.y, -dir.x, 0);
        const Vec3 p2 = start + 0.62f * dist * dir;
        return std::make_shared<V3CubicBezierCurve>(start, p1, p2, end, duration, CurveEaseType::InQuad);
    }
    // If the target is right where the propeller is, a quarter of a tile stands in for the
    // distance, so that the time below does not shrink to zero.
    const float m = dist > kTiny ? dist : ScreenU::ScaledTileSizeX * 0.25f;
    // A cubic curve leaves at three times the first control arm divided by its time, so an arm of
    // velocity * time / 3 keeps the present speed. The cap holds that arm to 0.6 of the distance:
    // at speed 6 over a distance of 3 the time is at most 0.9, and the arm 1.8. The easing has to
    // be linear, since one that starts from rest would lose the speed.
    const float time = std::min(duration, 0.6f * m * 3 / speed);
    const Vec3 p1 = start + velocity * time / 3.0f;
    const Vec3 u = velocity / speed;
    const Vec3 dirA = dist > kTiny ? dir : -u;
    // Zero while the target lies ahead or square to the side, half at 120 degrees off the heading,
    // and full when it is straight behind.
    const float bow = std::clamp(-glm::dot(u, dirA), 0.0f, 1.0f) * m * _bezierAmpFactor;
    const float cross = u.x * dirA.y - u.y * dirA.x;
    // Picks the side of the new line towards which the propeller is already moving. Flying right
    // with the target behind and below, the cross product is negative and the curve swings out to
    // the right before it comes back.
    const Vec3 side = cross < 0 ? Vec3(-dirA.y, dirA.x, 0) : Vec3(dirA.y, -dirA.x, 0);
    const Vec3 p2 = start + 0.62f * dist * dirA + side * bow;
    return std::make_shared<V3CubicBezierCurve>(start, p1, p2, end, time, CurveEaseType::Linear);
}

void FlyPropeller::PlayPath(CurvePtr<Vec3> move, CurvePtr<float> scale, float deltaX, int shadowMode,
                            Callback<> onArrive) {
    const auto mode = FlyPlaneShadow::FlyMode(shadowMode);
    // One shadow for the whole flight: it fades in at take-off, and each later leg only changes its route.
    if (_shadow) {
        _shadow->ChangeRoute(move->Duration(), mode);
    } else {
        if (const Ref<Node> made = SpecialFx::Pool("Total/FlyPropellerShadow")->ApplyObject(true))
            _shadow = made->GetComponent<FlyPlaneShadow>();
        if (_shadow && _shadow->_spriteRenderer) {
            // Noted before the order is changed, because the shadow has to go back to its pool
            // with it.
            _shadowBaseOrder = _shadow->_spriteRenderer->SortingOrder();
            // The order was assigned at take-off, before there was a shadow to receive it, so it
            // is applied here.
            if (_hasActivationOrder) _shadow->_spriteRenderer->SetSortingOrder(_flightOrder - 1);
        }
        // It grows with the propeller as it climbs, and lies under the picture that circles with a load.
        if (_shadow) _shadow->SetTarget(node, move->Duration(), mode, PlaneRoot(), false);
    }
    StartPlaneRootTilt(move->Duration(), deltaX);
    if (!_pathCtr) _pathCtr = node->GetOrAddComponent<MoveScalePathControl>();
    _pathCtr->Play(std::move(move), std::move(scale), _flightScale, std::move(onArrive));
}

// ---- The lean into the turn ----

void FlyPropeller::StartPlaneRootTilt(float totalTime, float deltaX) {
    StopPlaneRootTilt(false);
    if (totalTime <= 0) return;
    // The distance between the outer columns gives the full lean. On nine columns, going four to
    // the right gives half of 10 degrees, so -5; four to the left gives half of 15, so 7.5. A
    // board of one column gives no lean.
    const float span = ElementU::MapCol >= 2 ? ScreenU::ScaledTileSizeX * float(ElementU::MapCol - 1) : 0;
    float lean = 0;
    if (span > 0.0001f && std::abs(deltaX) > 0.0001f) {
        const float most = deltaX < 0 ? _tiltMaxAngleLeft : _tiltMaxAngleRight;
        lean = std::min(most, std::abs(deltaX) / span * most);
    }
    _tiltTargetZ = deltaX < 0 ? lean : deltaX > 0 ? -lean : 0;
    _tiltTotalTime = totalTime;
    _tiltT = 0;
    _tiltRunning = true;
    // The way back to level has first claim on a short path. Over 0.3 seconds it takes 0.2 and
    // leaves 0.1 for leaning in; at 0.2 or less the path starts at full lean and only straightens.
    _tiltDownDur = std::min(_tiltDownDuration, totalTime);
    _tiltUpDur = std::min(_tiltUpDuration, std::max(totalTime - _tiltDownDur, 0.0f));
    if (const Ref<Node> root = PlaneRoot()) root->SetLocalAngle(PlaneRootTiltAt(0));
}

float FlyPropeller::PlaneRootTiltAt(float t) const {
    // Leans in, holds, then levels out. Over one second with 0.2 for each ramp, the angle is half
    // at 0.1, full from 0.2 to 0.8, half again at 0.9 and zero at the end.
    if (_tiltUpDur > 0 && t < _tiltUpDur) return std::clamp(t / _tiltUpDur, 0.0f, 1.0f) * _tiltTargetZ;
    if (t < _tiltTotalTime - _tiltDownDur) return _tiltTargetZ;
    if (_tiltDownDur <= 0) return 0;
    return _tiltTargetZ * (1 - std::clamp((t - (_tiltTotalTime - _tiltDownDur)) / _tiltDownDur, 0.0f, 1.0f));
}

void FlyPropeller::StopPlaneRootTilt(bool resetRotation) {
    _tiltRunning = false;
    if (const Ref<Node> root = PlaneRoot(); resetRotation && root) root->SetLocalAngle(0);
}

void FlyPropeller::OnUpdate() {
    if (!_tiltRunning) return;
    _tiltT += Time::Delta();
    // A long frame may overshoot the path, so the time is capped at its end, where the lean is
    // zero.
    if (const Ref<Node> root = PlaneRoot()) root->SetLocalAngle(PlaneRootTiltAt(std::min(_tiltT, _tiltTotalTime)));
    if (_tiltT >= _tiltTotalTime) StopPlaneRootTilt(true);
}

// ---- Landing ----

void FlyPropeller::OnArrived() {
    // The bookings and the carpet lock are released before the hit changes the cell.
    RemoveAim();
    AudioMgr::PlaySound("LevelScene/Plane_Hit");
    const Vec3 position = node->Position();
    if (_carriedSpecial)
        ActivateCarriedSpecial(position);
    else
        AttackLandingTile();
    if (_carriedType != SpecialElementType::SpecialBomb) SpecialFx::Play("Total/FlyPlaneHit", position);
    MarkAndReturnToPool();
}

void FlyPropeller::ActivateCarriedSpecial(Vec3 position) {
    if (_carryOrbit) _carryOrbit->StopAndReset();
    // Taking the piece out of the field leaves FinishFlight nothing to send back to the pool, as
    // the piece now belongs to the combo that fires it.
    const Ref<SpecialSprite> piece = std::exchange(_carriedSpecial, nullptr);
    const Ref<TilePool> pool = TilePool::Instance();
    piece->node->SetParent(pool ? pool->node : nullptr, true);
    piece->node->SetLocalAngle(0);
    piece->node->SetLocalScale(1);
    piece->node->SetPosition(position);
    piece->AddOrder(-_carryLift);
    // The piece came from the pool and not from the board, so it learns its cell here, before a
    // combo is made of it.
    piece->elementIndex = _targetIndex;
    if (const auto bring = piece.As<IFlyBringElement>()) bring->EndBring();
    const bool carpet = _spreadCarpet;
    if (_carriedType == SpecialElementType::SpecialBomb) {
        Combo::Make<Bomb_BAndJewelCombo>(piece)->ActiveSpecial(carpet, -1);
        return;
    }
    // The flight's own count drops as soon as this returns. This one bridges the delay, so the
    // board does not pass for finished before the rocket fires.
    ++GameMgr::totalActivatingComboCount;
    piece->node->SetActive(false);
    TweenCallU::DelayCall(kCarriedRocketDelay, Unowned([piece, carpet] {
                              // Lowered before the check on the piece, so the count comes out even
                              // if the piece is gone by then.
                              --GameMgr::totalActivatingComboCount;
                              if (!piece) return;
                              piece->node->SetActive(true);
                              Combo::Make<RowCol_BAndJewelCombo>(piece)->ActiveSpecial(carpet, -1);
                          }));
}

void FlyPropeller::AttackLandingTile() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int cell = _targetIndex;
    MapGrid* grid = MapGridU::GetMapGrid(cell);
    if (!level || level->isLevelPass || MapGridEx::IsNullOrOutMapOrNullGrid(grid) || MapGridEx::HasNoSkyTileLock(grid))
        return;
    // Set ahead of the checks below, so it applies even when the landing then hits nothing.
    MapGridU::SetDropTime(cell, Time::Now() + kLandingDropTime);
    if (PropellerTargetU::IsSkyRevealing(grid)) return;
    // What lies over the element takes the hit in its place; element and ground are tried only
    // when there is no such layer.
    if (const Ref<ElementSprite> upper = PropellerTargetU::GetUpperTarget(grid)) {
        if (upper->Hp() < 1 || !upper->IsCanBeAttack()) return;
        const bool overMiddle = upper == grid->skySprite || upper == grid->surroundSprite;
        // The sky and surround layers are spared while the element in the cell is moving. A cover
        // is hit regardless.
        if (overMiddle && grid->elementSprite && grid->elementSprite->IsMoving()) return;
        if (upper == grid->skySprite) {
            // A hit locks the sky piece, so another landing while the lock holds does nothing.
            if (upper->LockCount() > 0) return;
            upper->ReduceHp();
            upper->AddLock();
            MapDestroyU::DestroySky(cell);
        } else if (upper == grid->coverSprite) {
            upper->ReduceHp();
            MapDestroyU::DestroyCover(cell, true);
        } else {
            upper->ReduceHp();
            MapDestroyU::DestroySurround(cell, true);
        }
    } else if (!AttackElementOrGround(grid)) {
        return;
    }
    // The neighbours are told only after a hit; the early returns above skip it.
    grid->OnGridEffectSides(ElementEffectType::Combo, ElementEffectSubType::Combo_PlaneTarget);
}

bool FlyPropeller::AttackElementOrGround(MapGrid* grid) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int cell = grid->elementIndex;
    const Ref<ElementSprite> element = grid->elementSprite;
    // An element of this kind is not hit itself, and the blow goes through to the ground below it.
    const bool passing = element.Is<IExitCollect>();
    if (element && !passing && element->PreReduceHp(false)) {
        if (const auto gem = element.As<FiveColorSprite>(); gem && !IsGoalGem(gem->collectType))
            gem->MatchDestroyedParticle(0, false);
        level->ExplodeElementSprite(cell, _spreadCarpet, false, true);
        return true;
    }
    // An element that did not take the hit and shields its ground ends the landing here. An empty
    // cell goes on to the ground.
    if (element && !passing && !element->IsCanEffectGround()) return false;
    if (_spreadCarpet) level->CreateCarpet(cell, true, DirectionType::None, 0);
    MapDestroyU::DestroyGroundElement(cell, true);
    return true;
}

// ---- The end of a flight ----

bool FlyPropeller::FinishFlight() {
    // One flight can reach this from landing, disabling and destruction. The flag is cleared
    // before anything else, so the clean-up runs once and the activating count falls by exactly
    // one.
    if (!_flying) return false;
    _flying = false;
    RemoveAim();
    if (_pathCtr) _pathCtr->Stop(false);
    StopPlaneRootTilt(true);
    UnregisterFlightLoopSound();
    UnregisterActivationOrder();
    AddOrder(-_orderBoost);
    _orderBoost = 0;
    if (const Ref<FlyPlaneShadow> shadow = std::exchange(_shadow, nullptr)) {
        // It has to go back with its own order, since PlayPath takes whatever it finds on a fresh
        // shadow as the base.
        if (shadow->_spriteRenderer) shadow->_spriteRenderer->SetSortingOrder(_shadowBaseOrder);
        ReturnToPool(shadow->node);
    }
    if (const Ref<SpecialSprite> piece = std::exchange(_carriedSpecial, nullptr)) {
        if (_carryOrbit) _carryOrbit->StopAndReset();
        if (const auto bring = piece.As<IFlyBringElement>()) bring->EndBring();
        const Ref<TilePool> pool = TilePool::Instance();
        piece->node->SetParent(pool ? pool->node : nullptr, true);
        piece->MarkAndReturnToPool();
    }
    --GameMgr::totalActivatingComboCount;
    return true;
}

void FlyPropeller::MarkAndReturnToPool() {
    // The flight is closed before the node is pooled, so an OnDisable that follows finds nothing
    // to finish. The board is asked whether the move is over only if this call ended the flight
    // and no other combo is active.
    const bool ended = FinishFlight();
    if (node->GetComponent<PooledObject>()) ReturnToPool(node);
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); ended && level && !GameMgr::hasActivingCombo())
        level->CheckOprateActiveEnd();
}

void FlyPropeller::OnDisable() {
    // Covers a propeller that is switched off in mid-air without having landed.
    if (FinishFlight())
        if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); level && !GameMgr::hasActivingCombo())
            level->CheckOprateActiveEnd();
}

void FlyPropeller::OnDestroy() { FinishFlight(); }

// Null without a carry orbit; the tilt code then keeps its time but turns nothing.
Ref<Node> FlyPropeller::PlaneRoot() const { return _carryOrbit ? _carryOrbit->PlaneRoot() : nullptr; }
