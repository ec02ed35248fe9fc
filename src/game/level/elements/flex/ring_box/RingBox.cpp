#include "game/level/elements/flex/ring_box/RingBox.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(RingBox, FIELD(isOpening), REQUIRED(spineAnimator).Clips("idle1", "idle2", "Open", "Close"),
       REQUIRED(openClickAnimator).Clips("RingBox_OpenClick"), REQUIRED(closeClickAnimator).Clips("RingBox_CloseClick"),
       REQUIRED(spriteRoot));

namespace {
constexpr std::string_view kBreak = "RingBox/RingBox_Break";
constexpr int kChangeOrder = 800;
} // namespace

void RingBox::OnEnable() {
    FlexSprite::OnEnable();
    _changingLTDescr = nullptr;
    _changing = false;
    _oriOpening = isOpening;
    PlayIdleByType();
    _renders = spriteRoot->GetComponentsInChildren<SpriteRenderer>(true);
}

void RingBox::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    FxPool::Instance()->SetFlexParticlePool(kBreak, count);
}

void RingBox::SetOpening(bool opening) {
    isOpening = opening;
    PlayIdleByType();
}

void RingBox::RefreshAfterStep(bool isLastStep, bool isUnderDropableSky) {
    if (isUnderDropableSky) return Log::Debug("RingBox:{0} {1} isUnderDropableSky", Row(), Col());
    if (Hp() < 1) return Log::Debug("RingBox:{0} {1} this.Hp <= 0", Row(), Col());
    if (!isLastStep) {
        if (_changing) return Log::Debug("RingBox:{0} {1} changing && !isMustBeOpen", Row(), Col());
    } else if (_changing != isOpening) {
        // Open and still, or already opening: it is open for the last move anyway.
        return Log::Debug("RingBox:{0} {1} isMustBeOpen && changing != this.isOpening", Row(), Col());
    }
    // A still box turns over; one that is closing is sent back to open.
    StartChange(_changing == isOpening);
}

void RingBox::StartChange(bool aimIsOpening) {
    AudioMgr::PlaySound(aimIsOpening ? "LevelScene/Ring_Box_Opening" : "LevelScene/Ring_Box_Closing");
    _changingLTDescr.Complete();
    _changing = true;
    AddOrder(kChangeOrder);
    PlayChangeStatusAni(aimIsOpening);
    Log::Debug("RingBox:{0} {1} start aimIsOpening:{2}", Row(), Col(), aimIsOpening);
    _changingLTDescr = Delay(node, kChangeTime, {this, [this, aimIsOpening] { EndChange(aimIsOpening); }});
}

void RingBox::EndChange(bool aimIsOpening) {
    Log::Debug("RingBox:{0} {1} end aimIsOpening:{2}", Row(), Col(), aimIsOpening);
    _changingLTDescr = nullptr;
    _changing = false;
    isOpening = aimIsOpening;
    AddOrder(-kChangeOrder);
}

bool RingBox::IsCanbePreAttackState(bool isSide) const {
    return IsAttackableNow() && FlexSprite::IsCanbePreAttackState(isSide);
}

bool RingBox::IsCanbeAttackState() const { return IsAttackableNow() && FlexSprite::IsCanbeAttackState(); }

void RingBox::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit() || !IsAttackableNow()) return;
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    if (showHp() > 0) return;
    MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
    SendRescueEnergy();
}

void RingBox::SideAttacked(int atkedElementIndex, int matchColorType) {
    if (IsAttackableNow()) FlexSprite::SideAttacked(atkedElementIndex, matchColorType);
}

// A broken cell takes the box whether it stands open or not.
void RingBox::Breaked(int) {
    Destroyed();
    CollectIfNeeded();
}

void RingBox::Destroyed() {
    _changingLTDescr.Complete();
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kBreak), CellPosition());
    // Back to the state it was placed in, ready for its next use from the pool.
    isOpening = _oriOpening;
    PlayChangeStatusAni(isOpening);
    FlexSprite::Destroyed();
}

bool RingBox::IsShut(PropellerAim aim) const {
    return !isOpening && !CoverSpriteU::IsActiveCover(elementIndex, aim) &&
           !SurroundSpriteU::IsActiveSurround(elementIndex, aim);
}

bool RingBox::IgnoreAddWidget(PropellerAim aim) const { return IsShut(aim); }

int RingBox::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    return IsShut(aim) ? -1 : FlexSprite::GetPlaneTargetWeight(targetIndex, aim);
}

void RingBox::OnClick() {
    if (_changing) return;
    PlayClickAniByType();
    AudioMgr::PlaySound("LevelScene/Ring_Box_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void RingBox::AddOrder(int order) {
    FlexSprite::AddOrder(order);
    for (const Ref<SpriteRenderer>& renderer : _renders)
        if (renderer) renderer->SetSortingOrder(renderer->SortingOrder() + order);
}

void RingBox::PlayBeAttackedSound() {
    if (Hp() < 1) AudioMgr::PlaySound("LevelScene/Ring_Box_Breaking");
}

void RingBox::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* box = LevelCacheFormat::KeptState<CacheData::ElementData_RingBox>(record)) box->isOpening = isOpening;
}

void RingBox::RestoreCacheState(const CacheData::ElementRecord& record) {
    if (const auto* box = dynamic_cast<const CacheData::ElementData_RingBox*>(&record)) SetOpening(box->isOpening != 0);
}

void RingBox::ShowSkeleton(bool skeleton) {
    spriteRoot->SetActive(!skeleton);
    spineAnimator->node->SetActive(skeleton);
}

void RingBox::PlayIdleByType() {
    ShowSkeleton(true);
    spineAnimator->Play(isOpening ? "idle2" : "idle1");
}

void RingBox::PlayChangeStatusAni(bool setOpening) {
    ShowSkeleton(true);
    spineAnimator->Play(setOpening ? "Open" : "Close");
}

void RingBox::PlayClickAniByType() {
    ShowSkeleton(false);
    openClickAnimator->node->SetActive(isOpening);
    closeClickAnimator->node->SetActive(!isOpening);
    (isOpening ? openClickAnimator : closeClickAnimator)->Play(isOpening ? "RingBox_OpenClick" : "RingBox_CloseClick");
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::RingBox, FlexElementType::RingBox_Open, FlexElementType::RingBox_Close);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 130, .code = int(FlexElementType::RingBox_Open)});
