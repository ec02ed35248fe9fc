/*
 * Runs a large tank with two phases on one hit count: each hit takes a minnow until kWhaleHp is
 * reached, then a whale comes in and takes the rest. ReduceHp books a hit in Hp(), while Attacked
 * lowers showHp() and plays what is seen. Reaching kWhaleHp closes the tank to new bookings, first
 * through _stopReduceHpFlag and then through _isPlayingWhaleEnterAnim until the entry ends. SetHp
 * goes straight to either phase without the hit or entry animations. Only the hit that brings
 * showHp() to zero frees the cells and can count for the goal.
 */
#include "game/level/elements/large/whale_box/WhaleBox.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/scene/Delay.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(WhaleBox, OPTIONAL(_minnowFrameAnimator).Clips("WhaleChestClip"), FIELD(_minnowList),
       OPTIONAL(_whaleFrameAnimator).Clips("WhaleChestClip"), FIELD(_minnowWaveAnimators),
       OPTIONAL(_whaleWaveAnimator).Clips("WhaleWaveClip_Hit", "WhaleWaveClip_Enter"), OPTIONAL(_whaleObj),
       OPTIONAL(_minnowObj), OPTIONAL(_whaleSkeleton).Clips("Enter", "Click", "idle"), OPTIONAL(_whaleHpSkeleton),
       OPTIONAL(_electricEffect), FIELD(_whaleBrokenPosList));

namespace {
// The numbered names are built from the hp left after a hit, so WhaleParticle3 is the one played
// when 3 remain.
constexpr std::string_view kEffects[] = {
    "WhaleBox/MinnowBoxParticle", "WhaleBox/MinnowParticle", "WhaleBox/WhaleBoxParticle", "WhaleBox/WhaleParticle1",
    "WhaleBox/WhaleParticle2",    "WhaleBox/WhaleParticle3", "WhaleBox/WhaleParticle4"};

void PlayLarge(std::string_view effect, Vec3 where) {
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(effect), where);
}
} // namespace

void WhaleBox::OnEnable() {
    LargeSprite::OnEnable();
    _isBreakAllMinnow = false;
    _isPlayingWhaleEnterAnim = false;
    _stopReduceHpFlag = false;
    _minnowAnimators.clear();
    // Inactive children are searched too, because a minnow hidden in an earlier use is only
    // switched on again below. A missing minnow leaves an empty entry, which the animation loops
    // skip.
    for (const Ref<Node>& minnow : _minnowList)
        _minnowAnimators.push_back(minnow ? minnow->GetComponentInChildren<Animator>(true) : Ref<Animator>{});
    // A tank from the pool starts again with all its minnows.
    for (const Ref<Node>& minnow : _minnowList)
        if (minnow) minnow->SetActive(true);
    if (_minnowObj) _minnowObj->SetActive(true);
    if (_whaleObj) _whaleObj->SetActive(false);
    if (_electricEffect) _electricEffect->SetActive(false);
}

int WhaleBox::MinnowsShown() const {
    return int(std::ranges::count_if(_minnowList,
                                     [](const Ref<Node>& minnow) { return minnow && minnow->ActiveInHierarchy(); }));
}

void WhaleBox::ReduceHp() {
    LargeSprite::ReduceHp();
    // The last minnow's hit is booked: the whale cannot be hit until it has come in.
    if (Hp() == kWhaleHp) _stopReduceHpFlag = true;
}

bool WhaleBox::IsCanbePreAttackState(bool isSide) const {
    // A booked hit that a chain over the tank kept from landing is given back by the board, and the hold goes with it.
    const bool lastMinnowBooked = _stopReduceHpFlag && Hp() <= kWhaleHp;
    if (lastMinnowBooked || _isPlayingWhaleEnterAnim) return false;
    return LargeSprite::IsCanbePreAttackState(isSide);
}

int WhaleBox::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    return _isPlayingWhaleEnterAnim ? -1 : LargeSprite::GetPlaneTargetWeight(targetIndex, aim);
}

void WhaleBox::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    _isBreakAllMinnow = value <= kWhaleHp;
    if (_minnowObj) _minnowObj->SetActive(value > kWhaleHp);
    if (_whaleObj) _whaleObj->SetActive(_isBreakAllMinnow);
    if (_isBreakAllMinnow)
        InitWhaleHp();
    else
        InitMinnowHp();
}

void WhaleBox::ShowWhaleSkin() {
    if (!_whaleSkeleton) return;
    _whaleSkeleton->SetSkin(Format("Whale{0}", showHp()));
    // Going back to the setup pose brings in the new skin's attachments, and advancing by zero
    // poses the skeleton at once without moving time on.
    _whaleSkeleton->SetToSetupPose();
    _whaleSkeleton->Advance(0);
}

void WhaleBox::InitWhaleHp() {
    if (_whaleSkeleton) _whaleSkeleton->node->SetActive(true);
    ShowWhaleSkin();
    if (_whaleHpSkeleton) _whaleHpSkeleton->Play(Format("idle{0}", showHp()), true);
    // At 1 hp the idle loop and the electric effect start here on high devices only;
    // PlayWhaleBeAttacked switches the same effect on when a hit gets there.
    if (showHp() == 1 && DeviceU::IsHighDevice()) {
        if (_whaleSkeleton) _whaleSkeleton->Play("idle", true);
        if (_electricEffect) _electricEffect->SetActive(true);
    }
}

void WhaleBox::InitMinnowHp() {
    // Minnows go from the front of the list: with a maximum of 10 and 8 shown, gone is 2 and
    // indexes 0 and 1 are hidden. Attacked must pick in the same order, or a restored tank would
    // show different minnows.
    const int gone = GetMaxHp() - showHp();
    for (int index = 0; index < int(_minnowList.size()); ++index)
        if (_minnowList[index]) _minnowList[index]->SetActive(index >= gone);
}

void WhaleBox::Attacked(int, bool, float, bool, bool) {
    if (RefusesSpentHit()) return;
    if (_isPlayingWhaleEnterAnim) return;
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    const int left = showHp();
    // True down to kWhaleHp itself, so the hit that reaches it still takes a minnow and then
    // starts the whale's entry.
    if (left > kWhaleHp - 1) {
        ShakeByAttack();
        // The minnow of this hit: going from 10 to 9 with a maximum of 10 gives index 0, from 9 to
        // 8 index 1. The bounds check covers a list with fewer minnows than hits to take.
        const int index = GetMaxHp() - 1 - left;
        if (index >= 0 && index < int(_minnowList.size()) && _minnowList[index]) {
            const Ref<Node>& minnow = _minnowList[index];
            minnow->SetActive(false);
            // Moved up in the minnow's own space.
            PlayLarge("WhaleBox/MinnowParticle", minnow->TransformPoint(Vec3(0, 0.32f, 0)));
        }
        if (left == kWhaleHp) {
            AudioMgr::PlaySound("LevelScene/SFX_Elements_boom1");
            if (_minnowObj) PlayLarge("WhaleBox/MinnowBoxParticle", _minnowObj->Position());
            PlayWhaleEnterAnim();
            // Set only now, since ShakeByAttack above picks its sound and clips by this flag, and
            // the last minnow's hit still needs the minnow ones.
            _isBreakAllMinnow = true;
        }
        // Minnows count for no goal and give no energy.
        return;
    }
    PlayWhaleBeAttacked();
    if (left > 0) return;
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Whale_break2");
    if (_whaleObj) PlayLarge("WhaleBox/WhaleBoxParticle", _whaleObj->Position());
    Destroyed();
    // The cells are read from areaIndexList after Destroyed(), so that call must leave the list
    // filled.
    for (const int cell : areaIndexList) {
        ILevelLogic::Instance()->SetElementSprite(cell, nullptr, false);
        MapGridU::SetDropTime(cell, Time::Now() + RemoveDeleyDropTime());
    }
    if (CollectTargetU::isNeedCollect(collectType)) {
        Collected();
        SendRescueEnergy();
    }
}

void WhaleBox::Collected() {
    if (CollectTargetU::GetLevelGoalIndex(collectType) == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget");
}

void WhaleBox::PlayWhaleEnterAnim() {
    _isPlayingWhaleEnterAnim = true;
    // The entry state set above takes over from the booking hold, so no hit can be booked in
    // between.
    _stopReduceHpFlag = false;
    if (_whaleObj) _whaleObj->SetActive(true);
    if (_minnowObj) _minnowObj->SetActive(false);
    // The whale object is on at once, but its skeleton stays hidden for 26/60 s, about 0.43 s,
    // until the wave plays. Attacked drops hits meanwhile, so they cannot change the skin it comes
    // in with.
    if (_whaleSkeleton) _whaleSkeleton->node->SetActive(false);
    if (_whaleHpSkeleton) _whaleHpSkeleton->Play(Format("idle{0}", kWhaleHp), true);
    Delay(node, 26 / 60.0f, {this, [this] {
                                 if (_whaleWaveAnimator) _whaleWaveAnimator->Play("WhaleWaveClip_Enter", 0, 0);
                                 AudioMgr::PlaySound("LevelScene/SFX_Elements_Whale_appear1");
                                 if (!_whaleSkeleton) return;
                                 _whaleSkeleton->node->SetActive(true);
                                 ShowWhaleSkin();
                                 _whaleSkeleton->Play("Enter");
                             }});
    // Hits are taken again about 0.73 s after the start, 0.3 s after the whale first shows.
    Delay(node, 44 / 60.0f, {this, [this] { _isPlayingWhaleEnterAnim = false; }});
}

void WhaleBox::PlayWhaleBeAttacked() {
    ShakeByAttack();
    const int left = showHp();
    // With 3 hp left the effect plays at entry 2 of the list. At 0 none plays here; Attacked plays
    // the breaking of the box instead.
    if (left >= 1 && left <= int(_whaleBrokenPosList.size()) && _whaleBrokenPosList[left - 1])
        PlayLarge(Format("WhaleBox/WhaleParticle{0}", left), _whaleBrokenPosList[left - 1]->Position());
    if (left < 1) return;
    ShowWhaleSkin();
    if (_whaleHpSkeleton) {
        _whaleHpSkeleton->Play(Format("active{0}", left));
        _whaleHpSkeleton->Queue(Format("idle{0}", left), true);
    }
    if (left == 1 && DeviceU::IsHighDevice() && _electricEffect) _electricEffect->SetActive(true);
}

void WhaleBox::OnClick() {
    AudioMgr::PlaySound(_isBreakAllMinnow ? "LevelScene/SFX_Elements_Whale_Click"
                                          : "LevelScene/SFX_Elements_fish_Click1");
    Shake();
    AddAndReduceOrder_OnClick(0.5f);
}

void WhaleBox::Shake() {
    if (_isBreakAllMinnow) {
        if (_whaleSkeleton && _whaleSkeleton->HasClip("Click")) {
            _whaleSkeleton->Play("Click");
            _whaleSkeleton->Queue("idle", true);
        }
        if (_whaleFrameAnimator) _whaleFrameAnimator->Play("WhaleChestClip", 0, 0);
        if (_whaleWaveAnimator) _whaleWaveAnimator->Play("WhaleWaveClip_Hit", 0, 0);
        return;
    }
    // A random start offset of up to 0.4 keeps the minnows from moving in step; hidden ones are
    // skipped.
    for (const Ref<Animator>& minnow : _minnowAnimators)
        if (minnow && minnow->node->ActiveInHierarchy())
            minnow->Play("MinnowClip_Click", 0, VisualRandom::Range(0.0f, 0.4f));
    if (_minnowFrameAnimator) _minnowFrameAnimator->Play("WhaleChestClip", 0, 0);
    PlayMinnowsWaveAnim();
}

void WhaleBox::ShakeByAttack() {
    if (_isBreakAllMinnow) {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Whale_break1");
        // The whale moves the same way for a hit as for a tap, so only the sound differs here.
        return Shake();
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_fish_break");
    for (const Ref<Animator>& minnow : _minnowAnimators)
        if (minnow && minnow->node->ActiveInHierarchy())
            minnow->Play("MinnowClip_Hit", 0, VisualRandom::Range(0.0f, 0.4f));
    if (_minnowFrameAnimator) _minnowFrameAnimator->Play("WhaleChestClip", 0, 0);
    PlayMinnowsWaveAnim();
}

void WhaleBox::PlayMinnowsWaveAnim() {
    for (const Ref<Animator>& wave : _minnowWaveAnimators)
        if (wave) wave->Play("FishWaveClip_Hit", 0, 0);
}

void WhaleBox::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    if (DeviceU::IsHighDevice()) FxPool::Instance()->SetLargeParticlePool("WhaleBox/WhaleElectric", count);
    for (const std::string_view effect : kEffects) FxPool::Instance()->SetLargeParticlePool(effect, count);
}
