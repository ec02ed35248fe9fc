/*
 * Draws a henhouse by the hit points it shows and, when a hit leaves none, sends eggs to the
 * chickens that share its pairId. Attacked leads through PlayBreakAnim and PlayEggs to LaunchEggs,
 * which tries again later while a moving frame is under way. The eggs of one break share an
 * EggBreak, whose registration keeps the level's pending work open; each egg has an EggFlight that
 * settles once, by landing or by being given up. The throw runs on this shared state and not on
 * the henhouse, so it does not need the henhouse to stay on the board.
 */
#include "game/level/elements/large/henhouse/Henhouse.h"

#include "engine/animation/Skeleton.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/ElementU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/elements/barrier/chicken/Chicken.h"
#include "game/level/elements/large/henhouse/EggShadowFollow.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/rewards/flight/FlyAnimU.h"

#include <cmath>

FIELDS(Henhouse,
       OPTIONAL(_skeletonAnim).Clips("idle1", "idle2", "idle3", "idle4", "Click1", "Click2", "Click3", "Click4"));

namespace {
constexpr std::string_view kParticle1Back = "Henhouse/HenhouseParticle1_Back";
constexpr std::string_view kParticle1Front = "Henhouse/HenhouseParticle1_Front";
constexpr std::string_view kParticle2 = "Henhouse/HenhouseParticle2";
constexpr std::string_view kParticle3 = "Henhouse/HenhouseParticle3";
constexpr std::string_view kParticle4 = "Henhouse/HenhouseParticle4";
constexpr std::string_view kSmoke = "Henhouse/HenhouseSmokeParticle";
constexpr std::string_view kHenRun = "Henhouse/HenRun";
constexpr std::string_view kEgg = "Henhouse/Egg";

constexpr float kRetryDelay = 0.05f;
constexpr float kEggGrowTime = 1 / 3.0f;
constexpr float kEggFlyTime = 2 / 3.0f;
constexpr float kEggTilt = -98;

void PlayLarge(std::string_view effect, Vec3 at) {
    if (const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(effect)) FxPool::PlayAt(pool, at);
}

// One break of a henhouse: its eggs share the level's wait, which ends when the last of them has settled.
struct EggBreak {
    uint8_t pairId = 0;
    Vec3 sourcePos{};
    Ref<ILevelLogic> levelLogic;
    LevelPendingActions::Registration registration;
    int remainingEggs = 0;

    // The break still counts while its own level is the current one and still lists the
    // registration; LaunchEggs and Settle both ask before they touch a chicken.
    bool StillWanted() const {
        return levelLogic && ILevelLogic::Instance() == levelLogic &&
               registration.IsPendingOn(levelLogic->PendingActions);
    }
};

struct EggFlight {
    std::shared_ptr<EggBreak> owner;
    Ref<Chicken> chicken;
    // The chicken's returnToPoolTimes when the egg was thrown; a different count on landing means
    // that the object has been pooled since and no longer stands for the same chicken.
    int reuseCount = 0;
    Ref<Node> egg;
    Ref<EggShadowFollow> shadowFollow;
    bool settled = false;

    // Landed or given up: the chicken is filled only if it is the one the egg was thrown to.
    void Settle() {
        // Landing calls this from onComplete, and the end of the tween may call it again from
        // OnKill. Without the flag one egg would be counted off twice and the wait would end with
        // others still in the air.
        if (std::exchange(settled, true)) return;
        if (owner->StillWanted() && chicken && chicken->returnToPoolTimes == reuseCount) chicken->LandEgg();
        if (--owner->remainingEggs == 0) owner->registration.Dispose();
    }
};

void LaunchEggs(std::shared_ptr<EggBreak> state);

void RetryLater(std::shared_ptr<EggBreak> state) {
    // Bound to the level: when that goes first, the call is dropped with the state it holds, and the wait ends.
    const Ref<Node> levelNode = state->levelLogic->node;
    Delay(levelNode, kRetryDelay, {state, [state] { LaunchEggs(state); }});
}

void LaunchEggs(std::shared_ptr<EggBreak> state) {
    if (!state->StillWanted()) {
        state->registration.Dispose();
        return;
    }
    // Start, via and end points are worked out once below, so they are not taken while a frame is
    // moving.
    if (MovingFrameU::IsMoving()) return RetryLater(std::move(state));

    const std::vector<Ref<Chicken>> chickens = Henhouse::GetChickenElementList(state->pairId);
    // Set in full before the loop: an egg that settles inside it, for want of a node, would
    // otherwise bring the count to 0 and close the wait early.
    state->remainingEggs = int(chickens.size());
    // With no chickens no egg will settle, so the wait is closed here; the sound below still
    // plays.
    if (chickens.empty()) state->registration.Dispose();
    std::vector<Vec3> at;
    for (const Ref<Chicken>& chicken : chickens) at.push_back(chicken->node->Position());
    Vec3 center{};
    const std::vector<Vec3> points = Henhouse::GetEggFirstEndPosList(at, state->sourcePos, center);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_egg");
    if (chickens.empty()) return;

    const Ref<ObjectPool> eggs = FxPool::Instance()->GetLargeParticlePool(kEgg);
    for (size_t i = 0; i < chickens.size(); ++i) {
        auto flight = std::make_shared<EggFlight>();
        flight->owner = state;
        flight->chicken = chickens[i];
        flight->reuseCount = chickens[i]->returnToPoolTimes;
        flight->egg = eggs ? eggs->ApplyObject(true) : Ref<Node>{};
        chickens[i]->BeginEgg();
        // With no node to throw, the chicken is filled at once, so a missing egg effect doesn't
        // hold up the level.
        if (!flight->egg) {
            flight->Settle();
            continue;
        }
        const Vec3 start = points[2 * i], via = points[2 * i + 1], end = chickens[i]->node->Position();
        const Ref<Node> egg = flight->egg;
        egg->SetPosition(start);
        egg->SetLocalScale(0.75f);
        Tween::Scale(egg, 1, kEggGrowTime).SetEase(Ease::OutSine).SetTarget(egg);

        const Ref<Node> visual = egg->Find("EggVisual");
        const Ref<Node> shadow = egg->Find("EggShadow");
        flight->shadowFollow = egg->GetComponentInChildren<EggShadowFollow>(true);
        for (const Ref<Node>& part : {visual, shadow})
            if (part) part->SetEulerAngles(Vec3(0, 0, kEggTilt));
        if (visual && shadow)
            for (const Ref<Node>& part : {visual, shadow})
                Tween::Rotate(part, Vec3(0), kEggFlyTime).SetEase(Ease::InQuad).SetTarget(part);

        ViaFlight path;
        path.viaT = 0.5f;
        // The arc grows with the sideways distance from the start to the chickens' centre and
        // stops at 3: 0.4 units off gives 1.2, and 1 unit or more gives 3.
        path.arcHeight = 3 * std::min(std::abs(center.x - start.x), 1.0f);
        path.bias = 0.2f;
        path.maxDistance = 16;
        path.ease = Ease::InOutSine;
        path.onVia = {flight, [flight] {
                          if (flight->shadowFollow)
                              flight->shadowFollow->Play(flight->shadowFollow->_duration, std::nullopt);
                      }};
        path.onComplete = {flight, [flight] {
                               flight->Settle();
                               if (flight->egg) flight->egg->SetActive(false);
                           }};
        // A flight cut short settles as well, or the registration would stay open for an egg that
        // never lands.
        FlyAnimU::PlayArcFlyVia(egg, start, via, end, kEggFlyTime, path).OnKill({flight, [flight] {
                                                                                     flight->Settle();
                                                                                 }});
    }
}
} // namespace

// ---- Stages ----

void Henhouse::Init(const LargeConfig& config) {
    LargeSprite::Init(config);
    if (const auto* henhouse = dynamic_cast<const HenhouseConfig*>(&config)) pairId = henhouse->pairId;
}

void Henhouse::OnEnable() {
    LargeSprite::OnEnable();
    // PlayBreakAnim switches the skeleton's node off, so a reused henhouse has to get it back
    // here.
    if (_skeletonAnim) _skeletonAnim->node->SetActive(true);
    PlayIdleAnim();
}

void Henhouse::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    PlayIdleAnim();
}

void Henhouse::PlayIdleAnim() {
    // Stage keeps the index within 1 to 4, so 0 shown hit points draw "idle1" and not the empty
    // entry at index 0.
    if (_skeletonAnim) _skeletonAnim->Play(IdleAnimsByHp[Stage(showHp())], true);
}

void Henhouse::PlayClickAnim() {
    if (!_skeletonAnim) return;
    const int stage = Stage(showHp());
    _skeletonAnim->Play(ClickAnimsByHp[stage]);
    _skeletonAnim->Queue(IdleAnimsByHp[stage], true);
}

void Henhouse::OnClick() {
    LargeSprite::OnClick();
    PlayClickAnim();
    const int shown = showHp();
    if (shown == 1 || shown == 2)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_no_door_click");
    else if (shown == 3 || shown == 4)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_door_click");
}

// ---- Hits ----

void Henhouse::PlayBeAttackedSound() {
    switch (showHp()) {
    case 0: AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_break4"); break;
    case 1:
        AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_break3a");
        Delay(node, 0.05f, {[] { AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_break3b"); }});
        break;
    case 2: AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_break1"); break;
    case 3: AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_break2"); break;
    default: break;
    }
}

void Henhouse::PlayHitParticle(int shown, Vec3 at) {
    switch (shown) {
    case 0:
        PlayLarge(kParticle1Back, at);
        PlayLarge(kParticle1Front, at);
        break;
    case 1: PlayLarge(kParticle2, at); break;
    case 2: PlayLarge(kParticle3, at); break;
    case 3: PlayLarge(kParticle4, at); break;
    default: break;
    }
}

void Henhouse::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                        bool isMatched) {
    // Taken before the base call, so the effects play where the henhouse stood whatever that call
    // does to the node.
    const Vec3 at = node->Position();
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    // Read after the base call, so this is what the hit left: at 3 the fourth particle and
    // "Click3" play, at 0 the break follows.
    const int shown = showHp();
    PlayHitParticle(shown, at);
    if (shown < 1)
        PlayBreakAnim(at);
    else
        PlayClickAnim();
}

void Henhouse::PlayBreakAnim(Vec3 at) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || level->IsDestroyed) return;
    if (_skeletonAnim) _skeletonAnim->node->SetActive(false);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_hen_Escape");

    if (const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(kHenRun))
        if (const Ref<Node> run = FxPool::PlayAt(pool, at))
            if (const Ref<Skeleton> hen = run->GetComponentInChildren<Skeleton>(true))
                // The event belongs to this play of the clip, so a reused effect never smokes twice.
                if (const TrackEntryPtr entry = hen->Play("Disappear"))
                    entry->eventFired.Add({hen, [at](TrackEntry&, const std::string& name) {
                                               if (name == "yanwu") PlayLarge(kSmoke, at);
                                           }});

    // Registered in the same call as the break, before any egg exists, so the level has no gap in
    // which nothing seems pending. If no registration comes back, no eggs are thrown.
    LevelPendingActions::Registration registration = level->PendingActions.Register();
    if (!registration) return;
    PlayEggs(pairId, at, level, std::move(registration));
}

// ---- Eggs ----

void Henhouse::PlayEggs(uint8_t pairId, Vec3 sourcePos, Ref<ILevelLogic> levelLogic,
                        LevelPendingActions::Registration registration) {
    auto state = std::make_shared<EggBreak>();
    state->pairId = pairId;
    state->sourcePos = sourcePos;
    state->levelLogic = levelLogic;
    state->registration = std::move(registration);
    LaunchEggs(std::move(state));
}

std::vector<Ref<Chicken>> Henhouse::GetChickenElementList(uint8_t pairId) {
    std::vector<Ref<Chicken>> chickens;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return chickens;
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell) {
        if (MapGridEx::IsNullOrOutMapOrNullGrid(MapGridU::GetMapGrid(cell, true)) || MovingFrameU::IsInputLocked(cell))
            continue;
        const Ref<Chicken> chicken = level->GetElementSprite(cell).As<Chicken>();
        if (chicken && chicken->GetBarrierElementType() == BarrierElementType::Chicken && chicken->PairId() == pairId)
            chickens.push_back(chicken);
    }
    return chickens;
}

std::vector<Vec3> Henhouse::GetEggFirstEndPosList(const std::vector<Vec3>& chickens, Vec3 sourcePos,
                                                  Vec3& chickensCenterPos) {
    chickensCenterPos = Vec3(0);
    std::vector<Vec3> points;
    if (chickens.empty()) return points;
    Vec3 sum(0);
    for (const Vec3& at : chickens) sum += at;
    const Vec3 center = sum / float(chickens.size());
    chickensCenterPos = center;
    const Vec3 d = sourcePos - center;
    // Chickens far apart get their via points pushed away from the source. With chickens at x 0
    // and 8 the spread is 0.25 * 4 - 0.5 = 0.5, so a source to the right moves both points 0.5
    // left; with the first chicken within 2 units of the centre it is 0.
    const float spread = std::max(0.25f * std::abs(center.x - chickens[0].x) - 0.5f, 0.0f);
    const float shift = d.x > 0.1f ? -spread : d.x < -0.1f ? spread : 0;
    for (const Vec3& p : chickens) {
        // This comes to the source plus 5% of the chicken's offset from the centre: for chickens
        // at x 0 and 8 and a source at x 4, the eggs start at 3.8 and 4.2.
        points.push_back(p + kEggSpawnShrinkTowardCenter * (center - p) + d);
        const Vec3 toward = kEggFlyEndShrinkTowardCenter * (center - p);
        // A quarter of the way in from the chicken towards the centre and 1.5 above; a lone
        // chicken is its own centre, so its egg comes down from straight overhead.
        points.push_back(Vec3(p.x + toward.x + shift, p.y + toward.y + 1.5f, p.z + toward.z));
    }
    return points;
}

void Henhouse::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    // The list names each effect that this code takes from FxPool, so a new one belongs here too.
    // The count is 0 whatever the caller passes.
    for (const std::string_view effect :
         {kParticle1Back, kParticle1Front, kParticle2, kParticle3, kParticle4, kSmoke, kHenRun, kEgg})
        FxPool::Instance()->SetLargeParticlePool(effect, 0);
}
