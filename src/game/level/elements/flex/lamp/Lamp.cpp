/*
 * Keeps the lamp's picture, sounds and effects in step with its hit points. Attacked() lets the
 * base class take the hit, then plays the lighting effect if two points stood before it, and sends
 * rescue energy if none are left. The lit picture is put off by a timer, which is cancelled before
 * the lamp goes back to its pool.
 */
#include "game/level/elements/flex/lamp/Lamp.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationClipName.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(Lamp, REQUIRED(hitEffect),
       REQUIRED(animator).Clips("Lamp_Idle", "LampClip_HitShake", "LampClip_Click", "LampClip_Landing", "FallingDone",
                                "FallingDone2"));

void Lamp::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    FxPool::Instance()->SetFlexParticlePool(FlexElementType::Lamp, count);
}

void Lamp::Init(int tileIndex) {
    FlexSprite::Init(tileIndex);
    spriteRenderer->node->SetActive(true);
    hitEffect->SetActive(false);
}

void Lamp::BirthRecoverAnim() {
    FlexSprite::BirthRecoverAnim();
    PlayAnimation(AnimationClipName::Lamp_Idle);
}

void Lamp::SetHp(int value) {
    // Both values are stored first because the picture is chosen from showHp().
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
}

void Lamp::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool isMatched) {
    if (RefusesSpentHit()) return;
    // Read before the base call takes the hit: 2 here means that this is the hit that lights the
    // lamp.
    const int before = showHp();
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    if (before == 2) {
        SetAnimating(true);
        animator->Play("LampClip_HitShake", 0, 0);
        hitEffect->SetActive(true);
    }
    if (showHp() < 1) SendRescueEnergy();
}

void Lamp::UpdateElementSprite() {
    if (showHp() < 1) return;
    if (showHp() >= 2) return FlexSprite::UpdateElementSprite();
    // A further update during the wait keeps the first timer, so the lit picture is not pushed
    // back.
    if (delaySpriteCall) return;
    delaySpriteCall = Delay(node, kLightDelay, {this, &Lamp::OnDelayUpdateElementSprite});
}

void Lamp::OnDelayUpdateElementSprite() {
    // The handle is cleared so that a later update can start a new wait. The base version is
    // called directly, because this class's own would only start the timer again at one hit point.
    delaySpriteCall = nullptr;
    FlexSprite::UpdateElementSprite();
}

void Lamp::CancelDelaySpriteCall() {
    delaySpriteCall.Cancel();
    delaySpriteCall = nullptr;
}

void Lamp::Destroyed() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(FlexElementType::Lamp),
                   level ? level->getTilePosition(elementIndex) : node->Position());
    PlayAnimation(AnimationClipName::Lamp_Idle);
    FlexSprite::Destroyed();
}

void Lamp::MarkAndReturnToPool() {
    // A timer left running could change the picture of the lamp in its next use.
    CancelDelaySpriteCall();
    if (!sprites.empty()) spriteRenderer->SetSprite(sprites.back());
    spriteRenderer->node->SetActive(true);
    hitEffect->SetActive(false);
    PlayAnimation(AnimationClipName::Lamp_Idle);
    ResetSpriteRenderer();
    FlexSprite::MarkAndReturnToPool();
}

void Lamp::PlayBeAttackedSound() {
    AudioMgr::PlaySound(showHp() < 1 ? "LevelScene/Lamp_Break" : "LevelScene/Lamp_LightUp");
}

void Lamp::OnClick() {
    SetAnimating(true);
    animator->Play("LampClip_Click", 0, 0);
    AudioMgr::PlaySound("LevelScene/Lamp_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void Lamp::PlayLandingAnim() {
    SetAnimating(true);
    animator->Play("LampClip_Landing", 0, 0);
}

void Lamp::PlayMoveEndAnim() {
    if (!QVConst::useLogicDropEndMove && animator) PlayAnimation(AnimationClipName::FallingDone);
}

void Lamp::PlayAnimation(int hash) {
    if (!animator) return;
    // A landing during FallingDone plays FallingDone2, and one during FallingDone2 plays
    // FallingDone again, so quick landings alternate between the two.
    if (hash == AnimationClipName::FallingDone && animator->CurrentState() == "FallingDone")
        hash = AnimationClipName::FallingDone2;
    animator->Play(hash, 0, 0);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::Lamp);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 90, .code = int(FlexElementType::Lamp)});
