/*
 * Shows the damage of a safe through numbered clips, triggers and bursts, all chosen from its
 * shown hit points. Attacked plays the burst, lets the base class take the hit and then reuses
 * OnClick to show the new state. SetHp and OnEnable skip the motion by playing a clip from its
 * end.
 */
#include "game/level/elements/large/safe_box/SafeBox.h"

#include "engine/animation/Animator.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"

FIELDS(SafeBox, OPTIONAL(spine),
       OPTIONAL(spineAnimator).Clips("Safe_Click1", "Safe_Click2", "Safe_Click3", "Safe_Click4", "Safe_Click5"));

namespace {
// The number is that of the hit points before the hit, so a safe with 5 left plays Break5.
std::string BreakEffect(int hitPoints) { return Format("SafeBox/SafeBox_Break{0}", hitPoints); }
} // namespace

void SafeBox::OnEnable() {
    LargeSprite::OnEnable();
    if (spine) spine->SetActive(true);
    // A safe from the pool shows itself whole again.
    if (spineAnimator && excel) spineAnimator->Play(Format("Safe_Click{0}", std::clamp(GetMaxHp(), 1, kMostHp)), 0, 1);
}

void SafeBox::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    // Values outside 1 to 5 are stored but leave the pose unchanged.
    if (value >= 1 && value <= kMostHp && spineAnimator) spineAnimator->Play(Format("Safe_Click{0}", value), 0, 1);
}

void SafeBox::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    // This must come first, so that a refused hit has no burst or sound.
    if (RefusesSpentHit()) return;
    // Has to run before the base call, while showHp still gives the value that names the burst.
    LargeSpriteU::PlayUnderPieces(BreakEffect(showHp()), LargeSpriteU::GetElementPos(elementIndex, 2, 2));
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    OnClick();
    if (showHp() <= 0) SendRescueEnergy();
}

void SafeBox::PlayBeAttackedSound() {
    const int shown = showHp();
    if (shown > 3)
        AudioMgr::PlaySound("LevelScene/Safe_Break5");
    else if (shown >= 1)
        AudioMgr::PlaySound("LevelScene/Safe_Break432");
    else if (shown == 0)
        AudioMgr::PlaySound("LevelScene/Safe_Break1");
}

void SafeBox::OnClick() {
    if (spine) {
        spine->SetActive(true);
        if (spineAnimator) {
            // A trigger stays set until a transition uses it, so a quick second hit could
            // otherwise play the earlier stage as well. -1 means none has been set yet.
            if (lastTrigger != -1) spineAnimator->ResetTrigger(lastTrigger);
            const int shown = showHp();
            lastTrigger = ClipId(Format("PlayClick{0}", shown >= 1 && shown <= 4 ? shown : kMostHp));
            spineAnimator->SetTrigger(lastTrigger);
        }
    }
    AudioMgr::PlaySound(showHp() < 2 ? "LevelScene/Safe_Click_1" : "LevelScene/Safe_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void SafeBox::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    // Starts at 1 because bursts are named by the value before the hit, which is at least 1.
    for (int stage = 1; stage <= GetMaxHp(); ++stage)
        FxPool::Instance()->SetLargeParticlePool(BreakEffect(stage), count);
}
