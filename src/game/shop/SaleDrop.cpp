/*
 * Plays the price drop as one routine: it sets the starting look, then starts tweens and effects
 * between waits counted in frames. Tweens are not awaited, so neighbouring steps overlap. Their
 * lengths in seconds match whole frames at 60 per second, and a changed wait needs its tweens
 * changed too.
 */
#include "game/shop/SaleDrop.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"

// The steps skip a part the prefab lacks.
namespace SaleDropSteps {

void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

template <class Part>
void SetShown(const Ref<Part>& part, bool shown) {
    if (part) part->node->SetActive(shown);
}

void Fade(const Ref<CanvasGroup>& group, float alpha, float seconds) {
    if (group) Tween::Fade(group, alpha, seconds);
}

void Scale(const Ref<CanvasGroup>& group, float to, float seconds) {
    if (group) Tween::Scale(group->node, to, seconds);
}

}

// Taken by value, so the parts stay referenced across the waits. The sound is only a view, and its
// text must last until it is played after twelve frames.
Routine PlaySaleDrop(SaleDrop drop) {
    using WaitForSecondsU::GetWaitByFrameCount;
    for (const Ref<CanvasGroup>& group : {drop.movingPrice, drop.salePrice, drop.discount})
        if (group) group->SetAlpha(0);
    SaleDropSteps::SetShown(drop.strikeLine, false);
    SaleDropSteps::SetShown(drop.movingPrice, true);
    SaleDropSteps::SetShown(drop.tag, false);
    co_await GetWaitByFrameCount(12);
    if (!drop.sound.empty()) AudioMgr::PlaySound(drop.sound);
    SaleDropSteps::Fade(drop.movingPrice, 1, 0.18333334f);
    SaleDropSteps::SetShown(drop.lineFx, true);
    co_await GetWaitByFrameCount(3);
    SaleDropSteps::Fade(drop.fullPrice, 0, 0.11666667f);
    co_await GetWaitByFrameCount(4);
    if (drop.strikeLine) {
        drop.strikeLine->node->SetActive(true);
        drop.strikeLine->SetAlpha(0);
        Tween::Fade(drop.strikeLine, 1, 0.05f);
    }
    co_await GetWaitByFrameCount(3);
    // The flight needs both prices; its 0.31666666 s are 19 frames, the two waits of 7 below plus
    // the 5 of the fade-out, so the price vanishes as it arrives.
    if (drop.movingPrice && drop.salePrice)
        Tween::Move(drop.movingPrice->node, drop.salePrice->node->Position(), 0.31666666f);
    SaleDropSteps::Scale(drop.movingPrice, 1.15f, 0.11666667f);
    co_await GetWaitByFrameCount(7);
    SaleDropSteps::Scale(drop.movingPrice, 0.75f, 0.15f);
    co_await GetWaitByFrameCount(7);
    SaleDropSteps::Fade(drop.movingPrice, 0, 0.083333336f);
    SaleDropSteps::Fade(drop.salePrice, 1, 0.083333336f);
    if (drop.salePrice) {
        // The prefab's own scale is read before the shrink to 0.95, so the price grows back to its
        // designed size and not simply to 1.
        const Vec3 own = drop.salePrice->node->LocalScale();
        drop.salePrice->node->SetLocalScale(0.95f);
        Tween::Scale(drop.salePrice->node, own, 0.13333334f);
    }
    co_await GetWaitByFrameCount(2);
    // The discount pops from 0.75 to 1.15, dips to 0.9 and rests at 1. Each stage begins as the
    // one before ends: 0.1 s is the two waits of 3 frames.
    if (drop.discount) drop.discount->node->SetLocalScale(0.75f);
    SaleDropSteps::Fade(drop.discount, 1, 0.1f);
    SaleDropSteps::Scale(drop.discount, 1.15f, 0.1f);
    co_await GetWaitByFrameCount(3);
    SaleDropSteps::SetShown(drop.buyGlowFx, true);
    co_await GetWaitByFrameCount(3);
    if (drop.tag) {
        drop.tag->node->SetActive(true);
        drop.tag->Play("SaleTagAppear");
    }
    SaleDropSteps::Scale(drop.discount, 0.9f, 0.16666667f);
    co_await GetWaitByFrameCount(10);
    if (DeviceU::IsHighDevice()) {
        SaleDropSteps::SetShown(drop.tagBackFx, true);
        SaleDropSteps::SetShown(drop.tagFrontFx, true);
    }
    SaleDropSteps::Scale(drop.discount, 1, 0.13333334f);
}
