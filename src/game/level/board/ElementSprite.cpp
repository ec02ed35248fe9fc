/*
 * Keeps the state that board pieces share: health, locks, movement, touch and looks. A piece is
 * reset in OnEnable each time it leaves the pool and cleaned up in MarkAndReturnToPool. Hp already
 * counts the hits that are booked, while showHp counts those that have landed, so the two differ
 * while a hit is on its way. OnUpdate drives the fall, asks for a new match check when a cooldown
 * ends, and then lets UpdateLocks release a piece whose hit never arrived.
 */
#include "game/level/board/ElementSprite.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationClipName.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RoutineU.h"
#include "game/level/board/ElementWatch.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/elements/flex/FlexSprite.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"

FIELDS(ElementSprite, FIELD(collectType), FIELD(IsCanClickToActive));

namespace {

// Takes back hits that were booked but never landed: with Hp 1 and showHp 2, Hp returns to 2. The
// error is logged in dev mode only.
void RestoreBookedHp(const Ref<ElementSprite>& element, std::string_view message) {
    if (!element || element->Hp() == element->showHp()) return;
    element->StoreHp(element->showHp());
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat(message, element->elementIndex, element->InstanceID());
}

}

// The roles do not derive from ElementSprite, so this casts across from one base of the object to
// another. It gives null when the object is no element.
Ref<ElementSprite> ElementRole::AsElement() { return dynamic_cast<ElementSprite*>(this); }

ElementSprite::ElementSprite() {
    // `watch` exists only in dev mode with stack traces on, so it must be tested before each use.
    if (DebugMgr::IsDevMode() && QVConst::DebugStackTrace) watch = std::make_unique<ElementWatch>();
}

// Defined here because deleting the watch needs the full ElementWatch type.
ElementSprite::~ElementSprite() = default;

// ---- One use, from the pool and back ----

void ElementSprite::OnCreate() {
    BaseElement::OnCreate();
    obIdx = ILevelLogic::Id666++;
    if (QVConst::useLogicDropEndMove) dropAnimRoot = node->Find("root");
}

void ElementSprite::OnEnable() {
    BaseElement::OnEnable();
    // Pieces are reused, so whatever an earlier use may have changed has to be set back here. A
    // new per-use field belongs in this list as well.
    SetLockCount(0);
    SetIsMoving(false);
    protectLockTime = 0;
    PreReduceHpType = {};
    changeWithElementIndex = -1;
    isPlaneLock = isExchanging = isSelected = isInvalid = IsReparing = false;
    isMainElementWhenGenSpecial = isFinishRewardElement = isSpecialCreateByColor = isRandomByColor = false;

    speed = QVConst::kBaseDropSpeedInit;
    SetIsDropMoving(false);
    dropEndDir = DirectionType::None;
    dropingToIndex = nextDropToIndex = -1;
    // Cleared last, since the setters above may have recorded changes in it.
    if (watch) *watch = {};
}

void ElementSprite::OnDisable() {
    ResetSpriteRenderer();
    StopMoveTweenAnim();
}

void ElementSprite::Init(int index) {
    elementIndex = index;
    hidden = false;
}

void ElementSprite::Clone(Ref<ElementSprite> other) {
    // Both values are copied, so a hit still under way on the other piece stays visible as a
    // difference here.
    StoreHp(other->Hp());
    StoreShowHp(other->showHp());
}

void ElementSprite::MarkAndReturnToPool() {
    if (IsMoving()) {
        DebugEx::LogErrorFormat("MarkAndReturnToPool Error elementIndex:{0} this:{1} IsMoving:{2}", elementIndex,
                                Describe(), IsMoving());
        // The fall has to end before the piece is pooled.
        AbandonFall();
    }
    ++returnToPoolTimes;
    AimingCount = 0;
    BaseElement::MarkAndReturnToPool();
}

void ElementSprite::PreLoad(int count) {
    constexpr int kMaxPreLoaded = 99;
    // PreLoadCollect reads `excel`, so the row must be bound by then.
    if (!excel) BindRow();
    count = std::min(count, kMaxPreLoaded);
    OnPreLoad(count);
    if (ILevelLogic::Instance()->levelConfig->levelTargetConfig.containLevelCollectType(collectType))
        PreLoadCollect(count);
}

// Icons have a lower limit than pieces: a request for 120 prepares 99 pieces and 54 icons, one for
// 20 prepares 20 of each.
void ElementSprite::PreLoadCollect(int count) {
    constexpr int kMaxIcons = 54;
    if (collectType != LevelCollectType::None && excel->isFlyToCollectTarget == 1)
        TilePool::Instance()->SetCollectTargetPool(collectType, std::min(count, kMaxIcons));
}

// ---- Place ----

int ElementSprite::Row() const { return ElementU::GetRow(elementIndex); }
int ElementSprite::Col() const { return ElementU::GetCol(elementIndex); }
Vec3 ElementSprite::CellPosition() const { return ILevelLogic::Instance()->getTilePosition(elementIndex); }

void ElementSprite::RestoreCacheState(const CacheData::ElementRecord& record) {
    // Restores from the shown health, so a hit that was booked but had not landed when the record
    // was made is not counted.
    if (record.hasHp) SetHp(record.showHp);
}

void ElementSprite::SetInMap(bool value) {
    inMap = value;
    if (watch && DebugSetting::DebugInMap()) watch->outOfMap.Set(!value);
}

void ElementSprite::RemapFrame(GridIndexMap& shift) {
    // The drop targets may be -1, as OnEnable sets them, and still go through shift.Get. The match
    // lines are dropped because they were found before the cells moved.
    for (int* cell : {&elementIndex, &dropingToIndex, &nextDropToIndex}) *cell = shift.Get(*cell);
    hMatchLine = vMatchLine = nullptr;
}

int ElementSprite::CarryingFrame() const {
    return MovingFrameU::IsMoving() ? MovingFrameU::GetOwner(elementIndex) : -1;
}

// ---- State ----

void ElementSprite::SetLockCount(int value) {
    // A surplus unlock stops at zero and cannot cancel a later lock.
    value = std::max(value, 0);
    if (value == lockCount) return;
    if (watch) {
        if (value > lockCount && IsMoving()) DebugEx::LogError("*********Error:LockCount++ when IsMoving");
        // The clock starts or stops only between zero and non-zero; going from 1 to 2 locks leaves
        // it running.
        if (value == 0 || lockCount == 0) watch->locked.Set(value > 0);
        watch->lockChanges.Record();
    }
    lockCount = value;
}

void ElementSprite::AddLockProtectTime(float time) {
    // A shorter protection never cuts a longer one: at time 10, asking for 3 sets 13, and asking
    // for 1 right after keeps 13.
    protectLockTime = std::max(protectLockTime, Time::Moment(Time::Now() + time));
    if (watch) watch->protections.Record();
}

void ElementSprite::SetIsMoving(bool value) {
    if (value == isMoving) return;
    if (watch) {
        if (value && LockCount() > 0) DebugEx::LogError("*********Error:IsMoving when LockCount > 0");
        watch->moving.Set(value);
    }
    isMoving = value;
    // A piece that comes to rest may complete a match. The early return above means that only a
    // real stop asks for the check.
    if (!value) ILevelLogic::isNeedCheckMatch = true;
}

void ElementSprite::SetExchanging(bool changing) {
    SetIsMoving(changing);
    isExchanging = changing;
}

void ElementSprite::OnUpdate() {
    if (watch) UpdateDebug();
    if (matchCooldown > 0) {
        matchCooldown -= Time::Delta();
        if (matchCooldown <= 0) ILevelLogic::isNeedCheckMatch = true;
    }
    if (isDropMoving()) UpdateFall(Time::Delta());
    UpdateLocks();
}

// Two safety nets, so that a hit that never lands cannot freeze the board.
void ElementSprite::UpdateLocks() {
    // With no lock left, nothing is expected to land any more, so a remaining difference between
    // Hp and showHp is repaired, unless the piece opts out through IgnoreCheckHpState.
    if (LockCount() < 1) {
        if (Hp() == showHp() || IgnoreCheckHpState()) return;
        if (watch)
            DebugEx::LogErrorFormat(
                "触发预扣血量预扣保护！{3} elementIndex:{0} Hp:{1} showHp:{2} {4} 预扣记录按血量情况 堆栈如下：\n{5}",
                elementIndex, Hp(), showHp(), Describe(), InstanceID(), watch->bookings.Describe());
    } else {
        // Zero means no deadline: a lock taken without AddLockProtectTime is never timed out here.
        if (protectLockTime <= 0 || Time::Now() <= protectLockTime) return;
        if (watch) {
            DebugEx::LogErrorFormat("触发锁定超时保护 elementIndex:{0} InstanceID:{1}", elementIndex, InstanceID());
            int number = 0;
            for (const StackTrace& trace : watch->protections.Traces())
                DebugEx::LogErrorFormat("锁定超时保护堆栈[{0}]:{1}", number++, trace.Describe());
        }
        // Drops all locks at once, however many were held, and clears the deadline so that it
        // cannot cut short the next lock.
        SetLockCount(0);
        protectLockTime = 0;
        isPlaneLock = false;
    }
    OnAfterLockOutTime();
    OnAfterLockOutTimeTopLayer();
}

void ElementSprite::OnAfterLockOutTime() {
    // Pieces whose row has a negative Hp are left as they are.
    if (excel->Hp >= 0) RestoreBookedHp(this, "触发锁定超时保护后血量恢复 elementIndex:{0} InstanceID:{1}");
}

void ElementSprite::OnAfterLockOutTimeTopLayer() {
    // The cover and surround on this cell are repaired along with the piece; either may be absent.
    RestoreBookedHp(CoverSpriteU::GetCover(elementIndex),
                    "触发锁定超时保护后覆盖层血量恢复 elementIndex:{0} InstanceID:{1}");
    RestoreBookedHp(SurroundSpriteU::GetSurround(elementIndex),
                    "触发锁定超时保护后环绕层血量恢复 elementIndex:{0} InstanceID:{1}");
}

void ElementSprite::UpdateDebug() {
    // A colour ball works from outside the map for a while, and so do the specials that it makes.
    const bool worksOutside = isSpecialCreateByColor || GetSpecialElementType() == SpecialElementType::SpecialColor;
    if (watch->locked.ReportAfter(10, "locked", *this)) DebugEx::LogError(watch->lockChanges.Describe());
    watch->moving.ReportAfter(5, "moving", *this);
    watch->outOfMap.ReportAfter(worksOutside ? 15 : 5, "outside the map", *this);
    DebugHp();
}

void ElementSprite::DebugHp() {
    if (watch && Hp() != showHp()) watch->hitBooked.ReportAfter(10, "waiting for a booked hit", *this);
}

// ---- Touch ----

void ElementSprite::PressUp(int index) {
    OnPressUp();
    // Normally each release is a click. A negative count swallows releases: from -1 the first only
    // brings it to 0, and the second clicks.
    if (++pressCount <= 0) return;
    pressCount = 0;
    Click(index);
}

void ElementSprite::TouchClick(int downIndex) {
    clickElementIndex = downIndex;
    if (!DeviceU::IsLowDevice()) OnClick();
}

void ElementSprite::Click(int index) {
    clickElementIndex = index;
    // A flex piece gives its touch reaction first, even if the checks below then refuse to
    // activate it.
    if (dynamic_cast<FlexSprite*>(this)) TouchClick(index);

    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!IsCanClickToActive || GuideMgr::IsInCombineSpecialGuide() || !CanActivateByClick()) return;
    // PreReduceHp comes last because it books the hit; a piece refused by the earlier checks must
    // keep its health.
    if (!level->ContainsElementSprite(this) || !PreReduceHp(false)) return;
    if (ActivateByClick()) {
        LevelSceneMgr::CostStep(1);
        level->PerformCostLife();
        level->OperateAftPerformCostLife();
    } else {
        DebugEx::LogErrorFormat("{0}未实现ClickComb!", Describe());
    }
    PlayerData::SetClickSpecialCount(PlayerData::ClickSpecialCount() + 1);
    level->ShouldMoveConveyor = true;
    ObserverMgr::notifyObserver("TileGuideOver");
}

void ElementSprite::OnClick() {
    if (animator && animator->Enabled()) animator->SetTrigger(AnimationClipName::CommonShakeClip_1);
}

void ElementSprite::ShowSwapScale(bool start, int layer, float scale, float exchangeTime) {
    // A swap counts as movement, so its end also asks for a match check through SetIsMoving.
    SetExchanging(start);
    SetAnimating(!start);
    if (layer != 0) AddOrder(layer);
    if (!start || !ScalesWhenSwapped()) return;
    // Half the time to grow and half to return: 0.3 s gives 0.15 each way. Zero or less falls back
    // to the standard exchange time.
    const float half = (exchangeTime > 0 ? exchangeTime : QVConst::ExchangeTime) / 2;
    Tween::Scale(node, scale, half).OnComplete({this, [this, half] { Tween::Scale(node, 1, half); }});
}

// ---- Looks ----

void ElementSprite::SetHidden(bool hide) {
    hidden = hide;
    OnSetHidden(hide);
}

void ElementSprite::InitSkyCoverHidden() {
    const Ref<SkySprite> sky = SkySpriteU::GetSky(elementIndex);
    // A sky that lets pieces fall beneath it leaves them visible.
    if (sky && !sky.Is<IUnderDropableSkyElement>()) SetHidden(true);
}

void ElementSprite::SetAnimating(bool animating) {
    if (animator) animator->SetEnabled(animating);
}

void ElementSprite::PlayEntrence(float fadeInTime) {
    if (!spriteRenderer) return;
    if (animator) {
        // The animator is stopped for as long as the fade lasts and recovered after the same time.
        BirthStopAnim();
        StartRoutine(RoutineU::DelayFixedTimes(fadeInTime, {this, &ElementSprite::BirthRecoverAnim}));
    }
    FadeIn(fadeInTime);
}

void ElementSprite::FadeIn(float fadeInTime) {
    ForEachRenderer([&](const Ref<SpriteRenderer>& renderer) {
        // Any earlier tint is lost: each renderer starts as transparent white and ends as opaque
        // white.
        renderer->SetColor({1, 1, 1, 0});
        Tween::Tint(renderer, {1, 1, 1, 1}, fadeInTime);
    });
}
