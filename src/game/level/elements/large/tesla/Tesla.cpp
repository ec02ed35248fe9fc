/*
 * Takes a coil from charging to discharge. Batteries count needCollectCount down until the door
 * opens, hits then lower the shown hit points, and the last hit books a pending action with the
 * level. SpreadElectric turns that into waves of bolts, after which the targets are damaged
 * together and the coil breaks. The booking governs the discharge: its steps check IsSpreadPending
 * after waiting and give up once it is gone. Coils are pooled, so callbacks that may come late
 * compare a use counter with the one they started under.
 */
#include "game/level/elements/large/tesla/Tesla.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "engine/text/Label.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(Tesla, REQUIRED(_skeletonAnimation), REQUIRED(_progressRenderer),
       REQUIRED(_teslaAnimator).Clips("BatteryRingHitClip", "BatteryRing_Release", "BatteryRing_burst"),
       REQUIRED(_countText), REQUIRED(_progressStartTrans), REQUIRED(_progressEndTrans), REQUIRED(_closeGo),
       REQUIRED(_electricPosArray), OPTIONAL(_electricHitArray));

namespace {

constexpr std::string_view kOpenFx = "Tesla/BatteryRingExplosion2";
constexpr std::string_view kBreakFx = "Tesla/BatteryRingExplosion1";
constexpr float kFrame = 1 / 60.0f;

} // namespace

// ---- Set-up ----

void Tesla::OnCreate() {
    LargeSprite::OnCreate();
    InitProgress();
}

void Tesla::InitProgress() {
    _progressTransform = _progressRenderer->node;
    // A full bar has an x scale of 0.75, not 1; ApplyProgressVisual multiplies by it.
    _progressFullLocalScale = {0.75f, 1, 1};
}

// Clears what an earlier use may have left, the frame wait and the booking included, before the
// looks are refreshed.
void Tesla::Init(const LargeConfig& record) {
    LargeSprite::Init(record);
    // Only a pointer is kept, so the record must outlive this use of the coil. For a record of
    // another type it is null, and the progress code falls back to its own defaults.
    config = dynamic_cast<const TeslaConfig*>(&record);
    if (config) needCollectCount = config->collectCount;
    _collectingCount = 0;
    _spreadStarted = false;
    StopFrameWait();
    ReleaseSpreadRegistration();
    _activeSpreadPlan.reset();
    RefreshCollectState();
}

void Tesla::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    // A shut coil shows its progress clip, so only an open one takes the idle that belongs to the
    // new hit points.
    if (IsActivated()) PlayIdleAnim();
}

void Tesla::SetNeedCollectCount(int count) {
    needCollectCount = count;
    RefreshCollectState();
    // An open coil without hit points was due to discharge, and no further hit will set it off. It
    // is booked here and started by the frame wait; if the booking is refused, one is already
    // under way and no second wait begins.
    if (IsActivated() && showHp() == 0 && TryRegisterSpread() && !_frameSpreadWait)
        _frameSpreadWait = StartRoutine(WaitFrameSpread());
}

void Tesla::RestoreCacheState(const CacheData::ElementRecord& record) {
    // Hit points go first, because SetNeedCollectCount looks at them to decide whether the
    // discharge must be resumed.
    SetHp(record.showHp);
    if (const auto* saved = dynamic_cast<const CacheData::ElementData_Tesla*>(&record))
        SetNeedCollectCount(saved->needCollectCount);
}

void Tesla::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* saved = dynamic_cast<CacheData::ElementData_Tesla*>(&record))
        saved->needCollectCount = std::max(0, needCollectCount);
}

// ---- The charge ----

void Tesla::RefreshCollectState() {
    // An open coil gets a full bar and no door or number; the early return keeps the charging
    // looks below from covering that.
    if (IsActivated()) {
        _closeGo->SetActive(false);
        _countText->node->SetActive(false);
        ApplyProgressVisual(1);
        PlayIdleAnim();
        return;
    }
    _closeGo->SetActive(true);
    _countText->node->SetActive(true);
    _countText->SetText(NumberU::GetHumenReadStr(needCollectCount));
    SetProgress(needCollectCount);
    if (_skeletonAnimation->HasClip("Progress")) _skeletonAnimation->Play("Progress", false, 0);
    PlayLoopElectricFx();
}

void Tesla::SetProgress(int count) {
    // A count below 1 stands for the current need. With 10 to collect and a count of 4, the bar is
    // at 1 - 4 / 10 = 0.6.
    if (count < 1) count = needCollectCount;
    float ratio = 0;
    if (config && config->collectCount > 0)
        ratio = needCollectCount < 1 ? 1 : std::clamp(1 - float(count) / config->collectCount, 0.0f, 1.0f);
    ApplyProgressVisual(ratio);
}

void Tesla::ApplyProgressVisual(float ratio) {
    // Clamped, so the bar neither turns over nor outgrows its frame: a ratio of 0.6 gives an x
    // scale of 0.45.
    _progressTransform->SetLocalScale({std::clamp(ratio, 0.0f, 1.0f) * _progressFullLocalScale.x, 1, 1});
}

float Tesla::GetCurProgress() const {
    // Without a usable total there is no fraction to work out, so the bar is either full or empty.
    if (!config || config->collectCount <= 0) return needCollectCount < 1 ? 1 : 0;
    return std::clamp(1 - float(needCollectCount) / config->collectCount, 0.0f, 1.0f);
}

// Gives the tip of the bar as a point between the two markers: with 4 of 10 still needed it lies
// 60% of the way along. It follows the count, not the running tween.
Vec3 Tesla::GetCurProgressPos() const {
    const Vec3 start = _progressStartTrans->Position(), end = _progressEndTrans->Position();
    return start + (end - start) * GetCurProgress();
}

void Tesla::OnBatteryCollected() {
    // Batteries beyond the need are ignored, so the door cannot be opened twice by this path.
    if (needCollectCount <= 0) return;
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Tesla_fly");
    --needCollectCount;
    _countText->SetText(NumberU::GetHumenReadStr(std::max(needCollectCount, 0)));
    if (needCollectCount > 0) return PlayProgressAnim({});
    // Kept by value, so OpenAfterCharge can tell whether the coil went back to the pool while the
    // bar was filling.
    const int uses = returnToPoolTimes;
    PlayProgressAnim({this, [this, uses] { OpenAfterCharge(uses); }});
}

void Tesla::PlayProgressAnim(Callback<> endAction) {
    const float collect = config && config->collectCount > 0 ? float(config->collectCount) : 1.0f;
    // The need has already been lowered, so adding 1 gives the bar before this battery. With 10 to
    // collect and 3 left, it runs from 0.6 to 0.7.
    const float start = std::clamp(1 - (needCollectCount + 1) / collect, 0.0f, 1.0f);
    const float target = std::clamp(1 - needCollectCount / collect, 0.0f, 1.0f);
    // One bar at a time, over every coil: a new charge ends the running one first.
    Tween::CompleteAll(kProgressAnimId, true);
    Tween::Float(0, 1, kProgressAnimSeconds,
                 {this,
                  [this, start, target](float value) {
                      ApplyProgressVisual(start + std::clamp(value, 0.0f, 1.0f) * (target - start));
                  }})
        .SetId(std::string(kProgressAnimId))
        .OnComplete(std::move(endAction));
}

void Tesla::OpenAfterCharge(int poolUses) {
    // Stops if the coil broke, was returned to the pool since the charge, or already has a
    // discharge booked, whose clips the opening would disturb.
    if (isDestory || returnToPoolTimes != poolUses || _spreadRegistration) return;
    _teslaAnimator->Play("BatteryRingHitClip");
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Tesla_door _break");
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kOpenFx), node->Position());
    _countText->node->SetActive(false);
    _closeGo->SetActive(false);
    if (!_skeletonAnimation->HasClip("open")) return PlayIdleAnim();
    const TrackEntryPtr opening = _skeletonAnimation->Play("open", false, 0);
    // The arcs start only when the door clip has ended, and the same check on use is made again,
    // as the coil may be gone by then.
    if (opening && DeviceU::IsHighDevice())
        opening->completed.Add({this, [this, poolUses](TrackEntry&) {
                                    if (!isDestory && returnToPoolTimes == poolUses) PlayLoopElectricFx();
                                }});
}

// ---- Looks ----

void Tesla::PlayIdleAnim() {
    // Clips are numbered one above the hit points: 5 gives idle6 and 0 gives idle1. A missing clip
    // leaves the present one running.
    const std::string clip = Format("idle{0}", std::clamp(showHp() + 1, 1, 6));
    if (_skeletonAnimation->HasClip(clip)) _skeletonAnimation->Play(clip, false, 0);
    PlayLoopElectricFx();
}

void Tesla::PlayLoopElectricFx() {
    if (!DeviceU::IsHighDevice()) return;
    // Arcs from this slot upwards are lit. At 3 hit points slots 0 to 2 stay dark, and each hit
    // lights one more.
    const int from = std::clamp(showHp(), 0, 5);
    for (size_t i = 0; i < _electricHitArray.size(); ++i)
        if (_electricHitArray[i]) _electricHitArray[i]->SetActive(int(i) >= from);
}

void Tesla::PlayElectricHitFx() {
    // With 3 hit points left, n is 4: effect Hit4 at slot 3. The range of 2 to 5 is the one
    // OnPreLoad fills pools for.
    const int n = std::clamp(showHp() + 1, 2, 5);
    const size_t at = std::min(size_t(n - 1), _electricPosArray.size() - 1);
    const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool(Format("Tesla/BatteryRing_Hit{0}", n));
    if (const Ref<Node> fx = pool ? pool->ApplyObject(false) : Ref<Node>{}) {
        // Placed before it is switched on, so it does not flash at the spot of its last use.
        fx->SetParent(_electricPosArray[at], false);
        fx->SetLocalPosition(Vec3{});
        fx->SetActive(true);
    }
    PlayLoopElectricFx();
}

// ---- Taps and hits ----

void Tesla::OnClick() {
    LargeSprite::OnClick();
    _teslaAnimator->Play("BatteryRingHitClip");
    AudioMgr::PlaySound(IsActivated() ? "LevelScene/SFX_Elements_Tesla_nodoor_click"
                                      : "LevelScene/SFX_Elements_Tesla_door_click");
}

// Follows the charge first, so a shut coil refuses hits whatever the base would say;
// GetPlaneTargetWeight answers -1 for the same state.
bool Tesla::IsCanBeAttack() const { return needCollectCount < 1 && LargeSprite::IsCanBeAttack(); }

int Tesla::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    if (needCollectCount >= 1) return -1;
    return LargeSprite::GetPlaneTargetWeight(targetIndex, aim);
}

// None of the arguments matter: whatever the source, a hit costs one point.
void Tesla::Attacked(int, bool, float, bool, bool) {
    // A shut coil cannot be attacked, but a hit on its cells that books nothing (bees, say) still arrives here: taking
    // a hit point then would leave an opened coil short of them, or with none and never going off.
    if (showHp() <= 0 || !IsActivated()) return;
    AddAndReduceOrder_OnAtk(0.5f);
    // Lowered before the animation, which reads the new value to choose its clip and to recognise
    // the last hit.
    StoreShowHp(showHp() - 1);
    PlayAttackedAnim();
}

void Tesla::PlayAttackedAnim() {
    if (!IsActivated()) return;
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Tesla_coil_up");
    _teslaAnimator->Play("BatteryRingHitClip");
    const bool isLast = showHp() == 0;
    // Booked at the moment of the hit, not when the bolts start, so the level already counts the
    // discharge as pending while the clip plays.
    if (isLast && TryRegisterSpread()) Delay(node, kReleaseDelay, {this, [this] { OnSpreadElectricDelayComplete(); }});
    // Done before the new clip starts, so a late event from the previous clip finds a newer
    // counter and is dropped.
    DropAttackedListener();
    // Uses the lowered value: going from 5 to 4 plays active5, and the last hit plays active1.
    const std::string clip = Format("active{0}", std::clamp(showHp() + 1, 1, 5));
    if (_skeletonAnimation->HasClip(clip)) {
        _attackedAnimTrackEntry = _skeletonAnimation->Play(clip, false, 0);
        const int uses = attackedListenerUses;
        if (_attackedAnimTrackEntry)
            _attackedAnimTrackEntry->eventFired.Add({this, [this, uses](TrackEntry&, const std::string& name) {
                                                         if (uses == attackedListenerUses)
                                                             OnAttackedAnimSpineEvent(name);
                                                     }});
    }
    if (isLast) {
        // A second way into the discharge, in case the clip has no Hit event. Without the clip the
        // delay is 0. Whichever way comes first sets _spreadStarted, and the other then returns.
        const float seconds = _skeletonAnimation->HasClip(clip) ? _skeletonAnimation->Duration(clip) : 0;
        Delay(node, seconds, {this, [this] { SpreadElectric(); }});
    }
}

void Tesla::DropAttackedListener() {
    ++attackedListenerUses;
    _attackedAnimTrackEntry = {};
}

void Tesla::OnAttackedAnimSpineEvent(const std::string& eventName) {
    // A broken coil must still give its booking back, or the level would go on waiting for it.
    if (isDestory) return ReleaseSpreadRegistration();
    if (eventName != "Hit") return;
    // Ordinary hits only spark; the event starts the discharge on the last one alone.
    if (showHp() > 0) return PlayElectricHitFx();
    if (IsSpreadPending()) {
        PlayLoopElectricFx();
        SpreadElectric();
    }
}

void Tesla::OnSpreadElectricDelayComplete() {
    if (isDestory) return ReleaseSpreadRegistration();
    if (IsSpreadPending()) _teslaAnimator->Play("BatteryRing_Release");
}

// ---- The discharge's hold on the board ----

bool Tesla::TryRegisterSpread() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || _spreadRegistration || level->IsDestroyed) return false;
    _spreadRegistration = level->PendingActions.Register(typeid(Tesla));
    return bool(_spreadRegistration);
}

// Asks the present level's list as well as the handle, so a booking made on another level does not
// count.
bool Tesla::IsSpreadPending() const {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return _spreadRegistration && level && _spreadRegistration.IsPendingOn(level->PendingActions);
}

void Tesla::ReleaseSpreadRegistration() { _spreadRegistration.Dispose(); }

void Tesla::StopFrameWait() {
    if (_frameSpreadWait) _frameSpreadWait.Stop();
    _frameSpreadWait = {};
}

void Tesla::SpreadElectric() {
    // Reached from the Hit event, the end of the clip and the frame wait, so repeated calls have
    // to be harmless.
    if (_spreadStarted || isDestory || !IsSpreadPending()) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Targets are not chosen while frames move or the board is still being set up. One wait is
    // enough, and it calls back here.
    if (MovingFrameU::IsMoving() || !level->isAllInitReady()) {
        if (!_frameSpreadWait) _frameSpreadWait = StartRoutine(WaitFrameSpread());
        return;
    }
    // Set only after the check above: set earlier, it would make the call from WaitFrameSpread
    // return without doing anything.
    _spreadStarted = true;
    // At 0 hit points this is slot 0, from which the bolts start.
    const size_t at = size_t(std::clamp(showHp(), 0, int(_electricPosArray.size()) - 1));
    const Vec3 emitPos = _electricPosArray[at]->Position();
    auto plan = std::make_shared<TeslaSpreadU::SpreadPlan>(TeslaSpreadU::BuildSpreadPlan(this, emitPos));
    // With nothing to strike the coil still has to burst and break, or its booking would stay.
    if (plan->groups.empty()) {
        StartRoutine(RunEmptyBreak());
        return;
    }
    _activeSpreadPlan = plan;
    StartRoutine(RunSpread(plan));
}

Routine Tesla::WaitFrameSpread() {
    while (IsSpreadPending()) {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        if (!MovingFrameU::IsMoving() && level && level->isAllInitReady()) break;
        co_await NextFrame();
    }
    // Cleared before the call, so SpreadElectric can begin a new wait if it has to.
    _frameSpreadWait = {};
    if (IsSpreadPending()) {
        SpreadElectric();
    } else {
        ReleaseSpreadRegistration();
    }
}

Routine Tesla::RunSpread(std::shared_ptr<TeslaSpreadU::SpreadPlan> plan) {
    const int raySound = AudioMgr::PlaySound("LevelScene/SFX_Elements_Tesla_ray", true);
    // Shared with the group routines, which run side by side and fill these lists, so each holder
    // keeps them alive.
    auto bolts = std::make_shared<std::vector<Ref<Node>>>();
    auto hitFx = std::make_shared<TeslaSpreadU::HitFxMap>();
    auto finished = std::make_shared<int>(0);
    for (size_t group = 0; group < plan->groups.size(); ++group)
        StartRoutine(RunGroup(plan, group, finished, bolts, hitFx));
    while (*finished < int(plan->groups.size()) && IsSpreadPending()) co_await NextFrame();
    // Checked again after each pause, since the coil may have been disabled in between. The burst
    // is shown only if the discharge still stands.
    if (IsSpreadPending()) {
        co_await Seconds(kSettleFrames * kFrame);
        if (IsSpreadPending()) {
            _teslaAnimator->Play("BatteryRing_burst");
            co_await Seconds(kBurstFrames * kFrame);
        }
    }
    // The sound loops and the bolts come from this routine, so both are ended even when the
    // discharge was called off.
    if (AudioMgr::Instance()) AudioMgr::StopSoundById(raySound);
    TeslaSpreadU::ReleaseSpreadLines(*bolts);
    // Read once before the damage, so that damage and break are decided together even if the
    // damage changes the board's state.
    const bool landed = IsSpreadPending();
    if (landed) TeslaSpreadU::DamageSpreadTargetsAll(this, plan->targets, *hitFx);
    TeslaSpreadU::ReleaseAllSpreadHitFx(*hitFx);
    // A coil reused meanwhile may hold a newer plan, which must not be cleared.
    if (_activeSpreadPlan == plan) _activeSpreadPlan.reset();
    if (landed) CompleteTeslaBreak();
}

Routine Tesla::RunGroup(std::shared_ptr<TeslaSpreadU::SpreadPlan> plan, size_t group, std::shared_ptr<int> finished,
                        std::shared_ptr<std::vector<Ref<Node>>> bolts, std::shared_ptr<TeslaSpreadU::HitFxMap> hitFx) {
    // Holds a reference of its own, so the check passed to the bolts can be asked for as long as
    // they fly.
    const Ref<Tesla> self = this;
    const auto canContinue = [self] { return self && self->IsSpreadPending(); };
    for (const TeslaSpreadU::SpreadWave& wave : plan->groups[group].waves) {
        if (!canContinue()) break;
        if (wave.links.empty()) continue;
        // A wave starts only when every link of the one before has reported in: with 3 links, done
        // must reach 3.
        auto done = std::make_shared<int>(0);
        for (const TeslaSpreadU::SpreadLink& link : wave.links)
            TeslaSpreadU::PlaySpreadLine(link, *bolts, *hitFx, canContinue, {done, [done] { ++*done; }});
        while (*done < int(wave.links.size()) && canContinue()) co_await NextFrame();
    }
    // Also counted after an early break, so RunSpread can rely on each group ending.
    ++*finished;
}

Routine Tesla::RunEmptyBreak() {
    _teslaAnimator->Play("BatteryRing_burst");
    co_await Seconds(kBurstFrames * kFrame);
    if (IsSpreadPending()) CompleteTeslaBreak();
}

void Tesla::CompleteTeslaBreak() {
    ReleaseSpreadRegistration();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Tesla_break");
    // Played before Destroyed, while the node still stands at the coil's place.
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBreakFx), node->Position());
    Destroyed();
    if (CollectTargetU::isNeedCollect(collectType)) Collected();
}

// ---- Pools ----

void Tesla::OnDisable() {
    StopFrameWait();
    // Given back in the editor as well, so a coil switched off for any reason leaves nothing
    // pending.
    ReleaseSpreadRegistration();
    if (LEMgr::Instance()) return;
    // Delays still due would otherwise start a release or a discharge on a coil already in the
    // pool.
    CancelDelays(node);
    DropAttackedListener();
    _collectingCount = 0;
    _spreadStarted = false;
    _activeSpreadPlan.reset();
    LargeSprite::OnDisable();
}

void Tesla::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool& pools = *FxPool::Instance();
    for (const std::string_view fx :
         {TeslaSpreadU::kDissipateFx, TeslaSpreadU::kHitFx, kOpenFx, kBreakFx, TeslaSpreadU::kBoltFx})
        pools.SetLargeParticlePool(fx, count);
    // Other devices skip these pools; PlayElectricHitFx accepts a missing pool and shows no spark.
    if (!DeviceU::IsHighDevice()) return;
    for (int n = 1; n <= 6; ++n) pools.SetLargeParticlePool(Format("Tesla/TeslaParticle{0}", n), count);
    for (int n = 2; n <= 5; ++n) pools.SetLargeParticlePool(Format("Tesla/BatteryRing_Hit{0}", n), count);
}

// ---- Choosing a coil ----

Ref<Tesla> TeslaU::GetCollectTargetTesla() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return {};
    Ref<Tesla> best;
    int bestPriority = QVConst::kBigInt;
    for (const int anchor : level->Board().teslaLocatedArr) {
        const Ref<Tesla> tesla = level->GetElementSprite(anchor, true).As<Tesla>();
        // Passes over coils that are charged or whose collecting count already covers the need:
        // with 3 needed and 3 counted, the next battery goes elsewhere.
        if (!tesla || tesla->NeedCollectCount() <= 0 || tesla->CollectingCount() >= tesla->NeedCollectCount()) continue;
        const int priority = tesla->Config() ? tesla->Config()->collectPriority : std::numeric_limits<int>::max();
        // The lowest priority number wins. Equal ones keep the coil found first, so the order of
        // teslaLocatedArr settles ties.
        if (priority < bestPriority) {
            best = tesla;
            bestPriority = priority;
        }
    }
    return best;
}
