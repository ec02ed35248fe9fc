/*
 * Runs the booth on one number, the shown hit points. The first hit lowers it to one below the
 * maximum and opens the curtain; each later value says which targets are down, so SetHp can
 * rebuild the picture from it alone. Attacked replaces the base handling: it lowers the value
 * itself, then opens, knocks down a target or removes the booth. The flag doorOpened follows only
 * when the opening delay has run out, and until then matches beside the booth do not reach it.
 */
#include "game/level/elements/large/shooting_target_box/ShootingTargetBox.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(ShootingTargetBox, OPTIONAL(basketAni).Clips("CurtainStretchClip", "CurtainClickClip"));

namespace {
constexpr std::string_view kLight = "ShootingTargetBox/CurtainStretchLightParticle";
constexpr std::string_view kHandle = "ShootingTargetBox/HandleCrushParticle";
constexpr std::string_view kGone = "ShootingTargetBox/BoxDisappearParticle";
constexpr float kLightDelay = 20 / 60.0f;
constexpr float kCurtainOpening = 26 / 60.0f;
} // namespace

void ShootingTargetBox::OnCreate() {
    LargeSprite::OnCreate();
    // The targets "targets/t0/target", "targets/t1/target" ..., each under a holder of its own; the curtain's pieces
    // are the sprites under "curtain".
    for (int target = 0;; ++target) {
        const Ref<Node> found = node->Find(Format("targets/t{0}/target", target));
        // The numbering must have no gaps: the first missing number ends the search.
        if (!found) break;
        // Added even when the target has no animator, so that list positions keep matching target
        // numbers. Users of the list therefore test each entry.
        targetAnis.push_back(found->GetComponent<Animator>());
    }
    if (const Ref<Node> curtain = node->Find("curtain"))
        for (const Ref<Node>& part : curtain->ChildSpan())
            if (const auto sprite = part->GetComponent<SpriteRenderer>()) doorRenders.push_back(sprite);
}

// Undoes what an earlier use left behind: the curtain is shut with its sprites on again, and each
// target stands in the end pose of its click clip.
void ShootingTargetBox::OnEnable() {
    LargeSprite::OnEnable();
    doorOpened = false;
    for (const Ref<SpriteRenderer>& part : doorRenders)
        if (part) part->SetEnabled(true);
    if (basketAni) basketAni->Play("CurtainClickClip", 0, 1);
    for (const Ref<Animator>& target : targetAnis) {
        if (!target) continue;
        target->node->SetActive(true);
        target->Play("TargetClickClip", 0, 1);
    }
}

void ShootingTargetBox::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    // Anything below the maximum means that the curtain has been opened.
    if (value != GetMaxHp()) {
        doorOpened = true;
        if (basketAni) basketAni->Play("CurtainStretchClip", 0, 1);
    }
    // With a maximum of 7 and a value of 4, the bound is 1, so targets 0 and 1 are down. A value
    // of 6 gives -1: the curtain is open and all targets stand.
    for (int target = 0; target <= GetMaxHp() - 2 - value && target < TargetCount(); ++target)
        if (targetAnis[target]) targetAnis[target]->Play("TargetDisappearClip", 0, 1);
}

void ShootingTargetBox::OpenDoor() {
    doorOpened = true;
    for (const Ref<SpriteRenderer>& part : doorRenders)
        if (part) part->SetEnabled(false);
}

void ShootingTargetBox::Attacked(int, bool, float, bool, bool) {
    if (RefusesSpentHit()) return;
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    const int shown = showHp();
    // True for the opening hit only. The second test sends a booth with a maximum of 1 straight to
    // its removal.
    if (shown == GetMaxHp() - 1 && shown > 0) {
        if (!doorRenders.empty() && doorRenders.front())
            FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kHandle),
                           doorRenders.front()->node->TransformPoint(Vec3(0, -0.65f, 0)));
        AudioMgr::PlaySound("LevelScene/Target_Open");
        if (basketAni) basketAni->Play("CurtainStretchClip", 0, 0);
        if (DeviceU::IsHighDevice()) {
            Delay(node, kLightDelay, {this, [this] {
                                          FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kLight),
                                                         node->TransformPoint(Vec3(0, 0.833f, 0)));
                                      }});
        }
        // Until this fires the curtain counts as shut, though the hit points have already dropped.
        Delay(node, kCurtainOpening, {this, [this] { OpenDoor(); }});
        AudioMgr::PreLoadSound("LevelScene/Target_Hurt");
        AudioMgr::PreLoadSound("LevelScene/Target_Remove");
        // Leaves before the counting below, since opening the curtain knocks no target down.
        return;
    }
    if (shown > 0) {
        AudioMgr::PlaySound("LevelScene/Target_Hurt");
        PlayHit();
        // While the curtain is still opening, Shake would start its click clip and cut the opening
        // short.
        if (doorOpened) Shake();
    } else {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_WoodenBox");
        // Position and footprint are copied first, because Destroyed hands the booth back to the
        // pool.
        const Vec3 where = node->Position();
        const std::vector<int> footprint = areaIndexList;
        Destroyed();
        for (const int cell : footprint) {
            // The base handling is not used here, so the cells are cleared by hand and their drops
            // held back for 16/60 s.
            ILevelLogic::Instance()->SetElementSprite(cell, nullptr, false);
            MapGridU::SetDropTime(cell, Time::Now() + RemoveDeleyDropTime());
        }
        FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kGone), where);
    }
    // Reached once for each target, the last included.
    if (CollectTargetU::isNeedCollect(collectType)) Collected();
    SendRescueEnergy();
}

void ShootingTargetBox::Destroyed() { MarkAndReturnToPool(); }

void ShootingTargetBox::Collected() {
    // An index of -1 means that the level has no such goal.
    if (CollectTargetU::GetLevelGoalIndex(collectType) == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget");
}

void ShootingTargetBox::OnClick() {
    AudioMgr::PlaySound(showHp() == GetMaxHp() ? "LevelScene/Target_Close_Click" : "LevelScene/Target_Open_Click");
    Shake();
    AddAndReduceOrder_OnClick(0.5f);
}

void ShootingTargetBox::Shake() {
    if (!doorOpened && basketAni) basketAni->Play("CurtainClickClip", 0, 0);
    // The number of targets already down: with a maximum of 7 and 4 left it is 2, so targets 2 and
    // up shake. A full booth gives -1, which is raised to 0.
    const int down = GetMaxHp() - 1 - showHp();
    for (int target = std::max(down, 0); target < TargetCount(); ++target) {
        const Ref<Animator>& animator = targetAnis[target];
        if (animator && animator->IsActiveAndEnabled())
            animator->Play("TargetClickClip", 0, VisualRandom::Range(0.0f, 0.4f));
    }
}

void ShootingTargetBox::PlayHit() {
    // Expects the value after the hit: with a maximum of 7, the second hit leaves 5 and fells
    // target 0.
    const int target = GetMaxHp() - 2 - showHp();
    if (target >= 0 && target < TargetCount() && targetAnis[target])
        targetAnis[target]->Play("TargetDisappearClip", 0, 0);
}

void ShootingTargetBox::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    if (DeviceU::IsHighDevice()) FxPool::Instance()->SetLargeParticlePool(kLight, count);
    FxPool::Instance()->SetLargeParticlePool(kHandle, count);
    FxPool::Instance()->SetLargeParticlePool(kGone, count);
}

// A booth is collected once for each target, not once as a whole, so the base class is asked for
// six per booth.
void ShootingTargetBox::PreLoadCollect(int count) { LargeSprite::PreLoadCollect(6 * count); }
