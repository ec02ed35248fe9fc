/*
 * Runs a machine from set-up to break: hits lower the ball count and send balls to the goal, and
 * the door changes state after a move. GateOpen stands before the attack and targeting queries, so
 * a shut or moving door turns hits away. RefreshAfterStep may first wait for Tesla damage, then
 * ApplyAfterStepToggle settles the new state and ScheduleDoorAnim and PlayDoorAnim show it. Static
 * fields let machines space out ball flights and hold doors back for one another's hits;
 * ResetShared puts them back to their starting values.
 */
#include "game/level/elements/large/gacha/Gacha.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/LevelTables.h"
#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/CollectFlyItem.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/elements/large/tesla/TeslaSpreadU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(Gacha, REQUIRED(_largeGo), REQUIRED(_smallGo), REQUIRED(_largeBallSkeleton), REQUIRED(_largeDoorSkeleton),
       REQUIRED(_largeFrameSkeleton), REQUIRED(_smallBallSkeleton), REQUIRED(_smallDoorSkeleton),
       REQUIRED(_smallFrameSkeleton), REQUIRED(_largeCollectPos), REQUIRED(_smallCollectPos),
       REQUIRED(_doorDelayHolder), OPTIONAL(_largeBallGenFx), OPTIONAL(_smallBallGenFx));

namespace {
constexpr std::string_view kLargeBreak = "Gacha/GachaMachineParticle";
constexpr std::string_view kSmallBreak = "Gacha/GachaMachineSmalParticle";
} // namespace

// ---- Shared between machines ----

int Gacha::GetBallHpBySize(bool isLarge) { return GachaConfig::BallCountOfSize(isLarge); }

// Books a start at least CollectFlyBaseDelay from now and CollectFlyInterval after the last
// booking. Two calls at one moment with nothing booked return 11/60 and then 13/60 of a second.
// Since a call moves the shared queue on, make just one per flight.
float Gacha::GetNextFlyDelay() {
    const float now = Time::Now();
    const Time::Moment start = std::max(Time::Moment(now + CollectFlyBaseDelay), _nextFlyStartTime);
    _nextFlyStartTime = start + CollectFlyInterval;
    return Time::Between(now, start);
}

// Runs from 20 down to 0 and then starts at 20 again, so balls that fly close together get
// different offsets, the earlier one the higher until the count wraps.
int Gacha::GetNextFlySortingOffset() {
    const int offset = _flySortingOffset;
    _flySortingOffset = offset - 1 < 0 ? FlySortingOffsetMax : offset - 1;
    return offset;
}

void Gacha::ResetShared() {
    _sharedDoorAnimReadyTime = 0;
    _nextFlyStartTime = 0;
    _flySortingOffset = FlySortingOffsetMax;
}

// ---- Set-up ----

void Gacha::Init(const LargeConfig& record, bool applyHpFromExcel) {
    LargeSprite::Init(record);
    // This is a plain pointer to the caller's record, so the record must outlive its use here.
    // With another kind of record it becomes null and the rest of the set-up is skipped.
    config = dynamic_cast<const GachaConfig*>(&record);
    if (!config) return;
    // Clears what an earlier use may have left. The pending wait, delay and listener go too, since
    // they could otherwise change the door after the new state is set.
    _deferredAttackedThisStep = false;
    _lastToggleStep = -1;
    _isBreaking = false;
    _isAttackedThisFrame = false;
    StopTeslaWait();
    CancelDelays(_doorDelayHolder);
    DropDoorListener();
    _isPlayingDoorAnim = false;
    voId = config->isLarge ? VoIdLarge : VoIdSmall;
    if (ElementVo* row = ElementCFG::getVo(voId)) excel = row;
    // Without this flag the ball count already stored is kept and merely shown.
    if (applyHpFromExcel) {
        StoreShowHp(GetBallHpBySize(config->isLarge));
        StoreHp(showHp());
    }
    RefreshSizeDisplay(config->isLarge);
    SetOpening(config->isOpening);
    if (showHp() > 0) PlayOn(Balls(), Format("idle{0}", std::min(showHp(), BallCount())));
    PlayOn(Frame(), "idle");
}

// Zero is stored without playing a clip, because the idle clips are numbered by balls left. A
// value above the ball count is stored as given but shown as a full machine.
void Gacha::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    if (config && value > 0) PlayOn(Balls(), Format("idle{0}", std::min(value, BallCount())));
}

// Sets the state and its resting pose at once, with no sound and no closing of the gate. Changes
// during play go through ScheduleDoorAnim instead.
void Gacha::SetOpening(bool opening) {
    isOpening = opening;
    PlayOn(Door(), opening ? "idle2" : "idle1");
}

void Gacha::RefreshSizeDisplay(bool isLarge) {
    _largeGo->SetActive(isLarge);
    _smallGo->SetActive(!isLarge);
}

void Gacha::RestoreCacheState(const CacheData::ElementRecord& record) {
    SetHp(record.showHp);
    if (const auto* saved = dynamic_cast<const CacheData::ElementData_Gacha*>(&record))
        SetOpening(saved->isOpening != 0);
}

void Gacha::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* saved = dynamic_cast<CacheData::ElementData_Gacha*>(&record)) saved->isOpening = isOpening ? 1 : 0;
}

// Before a config is set the machine counts as small, and the three skeleton getters below make
// the same choice.
int Gacha::BallCount() const { return config ? GetBallHpBySize(config->isLarge) : HpSmall; }

Ref<Skeleton> Gacha::Balls() const { return config && config->isLarge ? _largeBallSkeleton : _smallBallSkeleton; }
Ref<Skeleton> Gacha::Door() const { return config && config->isLarge ? _largeDoorSkeleton : _smallDoorSkeleton; }
Ref<Skeleton> Gacha::Frame() const { return config && config->isLarge ? _largeFrameSkeleton : _smallFrameSkeleton; }

// A missing skeleton or clip is passed over, so callers may build clip names without checking them
// first.
void Gacha::PlayOn(Ref<Skeleton> skeleton, const std::string& clip) {
    if (skeleton && skeleton->HasClip(clip)) skeleton->Play(clip, false, 0);
}

// ---- The door gate ----

bool Gacha::GateOpen() const { return _isBreaking || (isOpening && !_isPlayingDoorAnim); }

// The gate is asked before the base rules. As isOpening changes before the door's clip plays, an
// opening door refuses hits until that clip has ended.
bool Gacha::IsCanBeAttack() const { return GateOpen() && LargeSprite::IsCanBeAttack(); }

bool Gacha::IsCanbePreAttackState(bool isSide) const {
    return GateOpen() && LargeSprite::IsCanbePreAttackState(isSide);
}

bool Gacha::IsCanbeAttackState() const { return GateOpen() && LargeSprite::IsCanbeAttackState(); }

void Gacha::SideAttacked(int atkedElementIndex, int matchColorType) {
    if (IsCanbeAttackState()) LargeSprite::SideAttacked(atkedElementIndex, matchColorType);
}

// While the flag is up GateOpen holds even for a shut door, so a hit dealt inside the base call is
// not stopped by it. The flag must come down on an exception too, or the door would no longer
// protect the machine.
void Gacha::Breaked(int atkedElementIndex) {
    _isBreaking = true;
    try {
        LargeSprite::Breaked(atkedElementIndex);
    } catch (...) {
        _isBreaking = false;
        throw;
    }
    _isBreaking = false;
}

// ---- Hits ----

void Gacha::Attacked(int, bool, float, bool, bool) {
    if (showHp() < 1) return DebugEx::LogError("扣血超过实际血量");
    // A hit on a shut or moving door ends here, with no ball lost, no sound and no mark for the
    // toggle.
    if (!IsCanbeAttackState()) return;
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    // Taking the smaller value keeps a count that is already lower from rising: with Hp 1 and two
    // balls still shown, it stays 1.
    StoreHp(std::min(Hp(), showHp()));
    // Despite its name the mark lasts until ApplyAfterStepToggle clears it, so it covers hits made
    // at any time in the move.
    _isAttackedThisFrame = true;
    const int left = showHp();
    if (left > 0) {
        // The shared time is only ever pushed later here, so a door scheduled by another machine
        // also waits until 70/60 seconds after the latest such hit.
        _sharedDoorAnimReadyTime =
            std::max(_sharedDoorAnimReadyTime, Time::Moment(Time::Now() + DoorCloseDelayAfterHit));
        PlayOn(Frame(), "Hit");
        // The clip is numbered by the balls before the hit: with 3 left it is Hit4.
        PlayOn(Balls(), Format("Hit{0}", std::min(std::max(left + 1, 2), BallCount())));
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Gashapon_hit");
    // The ball is collected before Destroyed runs, so its starting position is read while the
    // machine still stands.
    if (CollectTargetU::isNeedCollect(collectType)) Collected();
    if (left <= 0) {
        FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(config && config->isLarge ? kLargeBreak : kSmallBreak),
                       node->Position());
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Gashapon_break");
        Destroyed();
    }
}

// The wait, the delay and the listener end before the base removal, so none of them moves the door
// of a machine that is going away.
void Gacha::Destroyed() {
    StopTeslaWait();
    CancelDelays(_doorDelayHolder);
    DropDoorListener();
    LargeSprite::Destroyed();
}

void Gacha::Collected() {
    const int index = CollectTargetU::GetLevelGoalIndex(collectType);
    if (index == -1) return;
    // The goal's count rises at the hit, not when the ball lands. What follows is display: a
    // flight, or the notice at the end if no icon can fly.
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    if (CollectTargetU::isNeedFlyTopToCollect(this)) {
        const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetPool(collectType);
        if (const Ref<Node> icon = pool ? pool->ApplyObject(false) : Ref<Node>{}) {
            const bool large = config && config->isLarge;
            icon->SetPosition((large ? _largeCollectPos : _smallCollectPos)->Position());
            icon->SetLocalAngle(0);
            // Order and delay are reserved at the hit rather than in the callback, so flights
            // follow the order in which balls were taken.
            const int offset = GetNextFlySortingOffset();
            const float delay = GetNextFlyDelay();
            const Ref<Node> fx = large ? _largeBallGenFx : _smallBallGenFx;
            const LevelCollectType type = collectType;
            const Ref<Gacha> self = this;
            // The delay hangs on the icon and not on the machine, so the last ball still flies
            // after the machine is destroyed. The machine is checked inside only for playing its
            // effect.
            Delay(icon, delay, Unowned([icon, type, index, offset, fx, self] {
                      const Ref<ILevelLogic> level = ILevelLogic::Instance();
                      if (!icon || !level) return;
                      if (self && !self->isDestory && self->node->ActiveInHierarchy() && fx) {
                          // Switching off and on restarts an effect that is still active from the
                          // previous ball.
                          fx->SetActive(false);
                          fx->SetActive(true);
                      }
                      AudioMgr::PlaySound("LevelScene/SFX_Elements_Gashapon_fly");
                      icon->SetActive(true);
                      icon->SetLocalAngle(0);
                      level->FlyCollectToUI(icon, type, index, std::nullopt, offset);
                      if (const Ref<CollectFlyItem> item = icon->GetComponent<CollectFlyItem>())
                          if (const Ref<Node> visual = item->Visual())
                              Tween::LocalRotate(visual, visual->LocalEulerAngles() + Vec3(0, 0, -360), 50 / 60.0f,
                                                 RotateMode::FastBeyond360)
                                  .SetEase(Ease::Linear);
                  }));
            return;
        }
        DebugEx::LogError("没有收集表现的物体，补救：直接完成本次收集");
    }
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", index, false);
}

// ---- Planes ----

int Gacha::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // A shut machine is no target in itself and returns -1, but a cell with an active cover or
    // surround can still be aimed at, and then the base weighs it.
    if (!GateOpen() && !CoverSpriteU::IsActiveCover(targetIndex, aim) &&
        !SurroundSpriteU::IsActiveSurround(targetIndex, aim))
        return -1;
    return LargeSprite::GetPlaneTargetWeight(targetIndex, aim);
}

// An open gate leaves the answer to the base. A shut one does so only if some cell of the
// footprint has an active cover or surround, and otherwise the machine is ignored.
bool Gacha::IgnoreAddWidget(PropellerAim aim) const {
    if (GateOpen()) return LargeSprite::IgnoreAddWidget(aim);
    for (const int cell : areaIndexList)
        if (CoverSpriteU::IsActiveCover(cell, aim) || SurroundSpriteU::IsActiveSurround(cell, aim))
            return LargeSprite::IgnoreAddWidget(aim);
    return true;
}

// ---- Taps ----

void Gacha::PlayTapAnims() {
    PlayOn(Frame(), "Click");
    // The number is kept between 1 and the full count, so a machine with no balls asks for Click1.
    PlayOn(Balls(), Format("Click{0}", std::min(std::max(showHp(), 1), BallCount())));
}

void Gacha::OnClick() {
    LargeSprite::OnClick();
    PlayTapAnims();
    AudioMgr::PlaySound(config && config->isLarge ? "LevelScene/SFX_Elements_Gashapon_click_big"
                                                  : "LevelScene/SFX_Elements_Gashapon_click_small");
}

// ---- The door after a move ----

void Gacha::RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) {
    // The toggle waits until the last hit's damage has settled, as that may still change the
    // outcome. With isLeftEndStep and an open door there is nothing to wait for, because that case
    // never shuts a door.
    if (TeslaSpreadU::IsLastHitDamageUnsettled() && !(isLeftEndStep && isOpening)) {
        // A second call during the wait is dropped, so the arguments and the hit mark of the first
        // one decide.
        if (!_waitTeslaToggleRoutine) {
            _deferredAttackedThisStep = _isAttackedThisFrame;
            _waitTeslaToggleRoutine = StartRoutine(WaitTeslaToggle(isLeftEndStep, isUnderDropableSky));
        }
        return;
    }
    ApplyAfterStepToggle(_isAttackedThisFrame, isLeftEndStep, isUnderDropableSky);
}

Routine Gacha::WaitTeslaToggle(bool isLeftEndStep, bool isUnderDropableSky) {
    int frames = 0;
    // The wait is bounded at 600 frames. After that an error is logged and the toggle goes ahead,
    // so the door cannot hang on damage that never settles.
    while (TeslaSpreadU::IsLastHitDamageUnsettled() && frames < WaitTeslaToggleTimeoutFrames) {
        co_await NextFrame();
        ++frames;
    }
    // The handle is cleared before the toggle, so that a later move can start a wait of its own.
    _waitTeslaToggleRoutine = {};
    if (isDestory) co_return;
    if (frames >= WaitTeslaToggleTimeoutFrames && TeslaSpreadU::IsLastHitDamageUnsettled())
        DebugEx::LogError("Gacha wait tesla settle timeout");
    ApplyAfterStepToggle(_deferredAttackedThisStep, isLeftEndStep, isUnderDropableSky);
}

void Gacha::StopTeslaWait() {
    if (_waitTeslaToggleRoutine) _waitTeslaToggleRoutine.Stop();
    _waitTeslaToggleRoutine = {};
}

// Changes the state at most once per usedStep, with _lastToggleStep as the record. A machine hit
// in step 5 shuts and stores 5, so a further call in step 5 leaves the door alone.
void Gacha::ApplyAfterStepToggle(bool attacked, bool isLeftEndStep, bool isUnderDropableSky) {
    const int step = LevelSceneMgr::usedStep;
    _isAttackedThisFrame = false;
    if (attacked && step != _lastToggleStep && !isLeftEndStep) {
        // A machine hit during the move shuts.
        _lastToggleStep = step;
        isOpening = false;
        ScheduleDoorAnim();
        return;
    }
    // In this case the door may open but never shut; one already open just has the step marked as
    // used.
    if (isLeftEndStep) {
        if (Hp() < 1 || isUnderDropableSky || step == _lastToggleStep) return;
        _lastToggleStep = step;
        if (!isOpening) {
            isOpening = true;
            ScheduleDoorAnim();
        }
        return;
    }
    // A door still moving keeps its state, and the step is used up, so it is not flipped later in
    // the same step.
    if (_isPlayingDoorAnim) {
        _lastToggleStep = step;
        return;
    }
    // An empty machine or one under droppable sky stays as it is without using up the step, so a
    // later call in that step may still flip it.
    if (Hp() < 1 || isUnderDropableSky || step == _lastToggleStep) return;
    _lastToggleStep = step;
    isOpening = !isOpening;
    ScheduleDoorAnim();
}

void Gacha::ScheduleDoorAnim() {
    // Set before the wait as well as the clip, so the gate is shut from the decision onwards. A
    // hit at 10.0 s makes doors ready at about 11.17 s, so one scheduled at 10.5 s waits about
    // 0.67 s.
    _isPlayingDoorAnim = true;
    const float wait = Time::Between(Time::Now(), _sharedDoorAnimReadyTime);
    CancelDelays(_doorDelayHolder);
    if (Time::Now() >= _sharedDoorAnimReadyTime) return PlayDoorAnim();
    Delay(_doorDelayHolder, wait, {this, [this] {
                                       if (isDestory || !node->ActiveInHierarchy()) return;
                                       PlayDoorAnim();
                                   }});
}

void Gacha::PlayDoorAnim() {
    _isPlayingDoorAnim = true;
    // Done first so that the end of an earlier clip cannot mark this new one as finished.
    DropDoorListener();
    const Ref<Skeleton> door = Door();
    const std::string clip = isOpening ? "On" : "Off";
    if (isOpening) {
        PlayTapAnims();
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Gashapon_door_open");
    } else {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Gashapon_door_close");
    }
    // With no clip there will be no completion to clear the flag, and the gate would stay shut, so
    // it is cleared here. The same holds below when no track entry comes back.
    if (!door || !door->HasClip(clip)) {
        _isPlayingDoorAnim = false;
        return;
    }
    _doorAnimTrackEntry = door->Play(clip, false, 0);
    if (!_doorAnimTrackEntry) {
        _isPlayingDoorAnim = false;
        return;
    }
    // The callback remembers its number. If it holds 5 and DropDoorListener has since raised the
    // counter to 6, the late completion is ignored.
    const int uses = ++doorAnimUses;
    _doorAnimTrackEntry->completed.Add({this, [this, uses](TrackEntry&) {
                                            if (uses != doorAnimUses) return;
                                            _isPlayingDoorAnim = false;
                                            _doorAnimTrackEntry = {};
                                        }});
}

// Raising the counter is enough to disarm an old callback; it need not be taken off its track.
void Gacha::DropDoorListener() {
    ++doorAnimUses;
    _doorAnimTrackEntry = {};
}

// ---- Pools ----

void Gacha::OnDisable() {
    StopTeslaWait();
    LargeSprite::OnDisable();
}

void Gacha::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    // A ready time left from earlier play would hold back the first doors, so it is cleared for
    // every machine at once.
    _sharedDoorAnimReadyTime = 0;
    FxPool::Instance()->SetLargeParticlePool(kLargeBreak, count);
    FxPool::Instance()->SetLargeParticlePool(kSmallBreak, count);
}

void Gacha::PreLoadCollect(int count) {
    if (collectType != LevelCollectType{} && excel->isFlyToCollectTarget == 1) LargeSprite::PreLoadCollect(8);
}
