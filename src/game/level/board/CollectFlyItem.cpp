/*
 * Sends a collected item along a curve to its goal. CollectFlyItem::Play clears what an earlier
 * flight left behind, then hands over to the mode component on its own node. The mode places the
 * item and calls Fly, which starts movement, scaling and tilting side by side after one shared
 * delay; only the movement tween is returned. All of them are targeted at the item's node, so
 * KillFlyTweens can end them there, as a replay and OnDisable both do.
 */
#include "game/level/board/CollectFlyItem.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/BezierU.h"
#include "game/core/DebugEx.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/screen/LevelSceneUI.h"

FIELDS(CollectFlyMode);
FIELDS(CollectFlyItem, OPTIONAL(visual), OPTIONAL(shadow), FIELD(ignoreStagger));
FIELDS(BezierCollectFlyMode, FIELD(controlOffset), FIELD(shadowStartOffset), FIELD(shadowControlExtraOffset),
       FIELD(flyDuration), FIELD(scaleDuration1), FIELD(scaleDuration2), FIELD(rotateDuration1), FIELD(rotateDuration2),
       FIELD(midEulerZ), FIELD(endEulerZ), FIELD(visualStartScale), FIELD(visualMidScale), FIELD(visualEndScale),
       FIELD(hasShadow), FIELD(shadowStartScale), FIELD(shadowMidScale), FIELD(shadowEndScale), FIELD(moveEase),
       FIELD(scaleEase), FIELD(rotateEase));
FIELDS(DefaultCollectFlyMode);
FIELDS(AnimalCollectFlyMode, OPTIONAL(skeletonAnimation), FIELD(displayAnimationName), FIELD(flyAnimationName),
       FIELD(displayDuration), FIELD(endPosOffset), FIELD(displayShadowDelay), FIELD(displayShadowStartOffset),
       FIELD(displayShadowStartScale), FIELD(displayShadowEase), FIELD(enableDisplayShadowFade),
       FIELD(displayShadowStartAlpha), FIELD(displayShadowEndAlpha), FIELD(displayShadowFadeDuration));

namespace {

Vec3 FlatScale(float scale) { return {scale, scale, 1}; }

// The ease is applied to each step on its own, so the curve runs twice. The target is the item's
// node rather than the part being scaled or turned, which lets KillFlyTweens stop the whole
// sequence through `node`.
Tween TwoSteps(const CollectFlyItem& owner, float delay, const Curve& ease, Tween first, Tween second) {
    return Tween::Sequence()
        .AppendInterval(delay)
        .Append(first.SetEase(ease))
        .Append(second.SetEase(ease))
        .SetTarget(owner.node);
}

// The goal icons shrink with the screen.
float GoalIconScale() {
    const auto screen = LevelSceneUI::Instance();
    return screen && screen->aspectRoot ? screen->aspectRoot->LocalScale().x : 1;
}

bool CheckVisual(const CollectFlyItem& flyItem, std::string_view complaint) {
    if (!flyItem.Visual()) DebugEx::LogErrorFormat(complaint, flyItem.node->Name());
    return bool(flyItem.Visual());
}

}

Tween CollectFlyItem::Play(const CollectFlyPlayContext& context) {
    const auto mode = node->GetComponent<CollectFlyMode>();
    if (!mode) {
        DebugEx::LogErrorFormat("CollectFlyItem 缺少 CollectFlyMode: {0}", node->Name());
        return nullptr;
    }
    // Old tweens go before the reset; one still running could move or turn the children again
    // afterwards.
    KillFlyTweens();
    ResetChildLocal();
    ApplyFlyLayerAndOrder(context.sortingOrderOffset);
    return mode->Play(*this, context);
}

void CollectFlyItem::KillFlyTweens() {
    for (const Ref<Node>& part : {node, visual, shadow})
        if (part) Tween::KillAll(part);
}

// Scale is left out because the modes set the starting scales themselves.
void CollectFlyItem::ResetChildLocal() {
    for (const Ref<Node>& part : {visual, shadow}) {
        if (!part) continue;
        part->SetLocalPosition(Vec3(0));
        part->SetLocalAngle(0);
    }
}

void CollectFlyItem::ApplyFlyLayerAndOrder(int sortingOrderOffset) {
    node->SetLayer(kFlightLayer, true);
    const auto sort = [](Ref<Node> part, int order) {
        if (!part) return;
        if (const auto drawable = part->GetComponentInChildren<Drawable>(true)) drawable->SetSortingOrder(order);
    };
    // The offset lifts the visual only. With an offset of 3 the visual draws at kFlightOrder + 3
    // and its shadow stays at kFlightOrder - 1, so shadows remain below the visuals of other items
    // as long as offsets are not negative.
    sort(visual, kFlightOrder + sortingOrderOffset);
    sort(shadow, kFlightOrder - 1);
}

// Only x is mirrored. From (2, 3, 0) with the default offset (5, -5, 0), the control point is (7,
// -2, 0), or (-3, -2, 0) for a left bow.
Vec3 BezierCollectFlyMode::CalcControlPos(Vec3 startPos, bool isLeft) const {
    return startPos + controlOffset * Vec3(isLeft ? -1 : 1, 1, 1);
}

Tween BezierCollectFlyMode::Fly(CollectFlyItem& flyItem, float extraFlyDuration, float preFlyDelay,
                                Callback<float> place) const {
    const Tween flight = Tween::Float(0, 1, std::max(0.f, flyDuration + extraFlyDuration), std::move(place))
                             .SetEase(moveEase)
                             .SetDelay(preFlyDelay)
                             .SetTarget(flyItem.node);
    PlayScale(flyItem, preFlyDelay);
    PlayRotate(flyItem, preFlyDelay);
    return flight;
}

void BezierCollectFlyMode::PlayScale(const CollectFlyItem& flyItem, float preFlyDelay) const {
    const auto swell = [&](Ref<Node> part, float mid, float end) {
        if (!part) return;
        TwoSteps(flyItem, preFlyDelay, scaleEase, Tween::Scale(part, FlatScale(mid), scaleDuration1),
                 Tween::Scale(part, FlatScale(end), scaleDuration2));
    };
    // The end scale follows the icon it lands on: 1.25 becomes 1.0 when the screen root is scaled
    // to 0.8. The shadow's end scale is not adjusted.
    swell(flyItem.Visual(), visualMidScale, visualEndScale * GoalIconScale());
    swell(ShadowOf(flyItem), shadowMidScale, shadowEndScale);
}

void BezierCollectFlyMode::PlayRotate(const CollectFlyItem& flyItem, float preFlyDelay) const {
    // One positive duration is enough to run both steps; with neither, the parts keep their angle.
    if (rotateDuration1 <= 0 && rotateDuration2 <= 0) return;
    for (const Ref<Node>& part : {flyItem.Visual(), ShadowOf(flyItem)}) {
        if (!part) continue;
        TwoSteps(flyItem, preFlyDelay, rotateEase, Tween::Rotate(part, {0, 0, midEulerZ}, rotateDuration1),
                 Tween::Rotate(part, {0, 0, endEulerZ}, rotateDuration2));
    }
}

Tween DefaultCollectFlyMode::Play(CollectFlyItem& flyItem, const CollectFlyPlayContext& context) {
    if (!CheckVisual(flyItem, "DefaultCollectFlyMode 缺少 Visual: {0}")) return nullptr;
    const Ref<Node> visual = flyItem.Visual(), shadow = ShadowOf(flyItem);
    // Asks for the item's own shadow, because ShadowOf is null when the mode shows none, and the
    // node must then be switched off.
    if (flyItem.Shadow()) flyItem.Shadow()->SetActive(bool(shadow));
    visual->SetLocalScale(FlatScale(visualStartScale));
    if (shadow) shadow->SetLocalScale(FlatScale(shadowStartScale));

    const Vec3 start = context.startPos, control = CalcControlPos(start, context.isLeft), end = context.endPos;
    // Nodes and points are captured by value, since the tween goes on calling this after Play has
    // returned.
    const auto place = [=, this](float progress) {
        // The parts are placed in world space while the item's node stays put. Both curves finish
        // at `end`, so the shadow meets the visual on landing.
        visual->SetPosition(BezierU::CalculateCubicBezierPoint(progress, start, control, end));
        if (shadow)
            shadow->SetPosition(BezierU::CalculateCubicBezierPoint(progress, start + shadowStartOffset,
                                                                   control + shadowControlExtraOffset, end));
    };
    // Puts both parts at the start of their curves without waiting for the tween's first update.
    place(0);
    return Fly(flyItem, context.extraFlyDuration, 0, {this, place});
}

Tween AnimalCollectFlyMode::Play(CollectFlyItem& flyItem, const CollectFlyPlayContext& context) {
    if (!CheckVisual(flyItem, "AnimalCollectFlyMode 缺少 Visual: {0}")) return nullptr;
    const Ref<Node> shadow = ShadowOf(flyItem);
    const Vec3 start = context.startPos, control = CalcControlPos(start, context.isLeft);
    const Vec3 end = context.endPos + endPosOffset;
    const float displayTime = std::max(0.f, displayDuration);

    // Here the node itself travels and carries its parts, so the visual needs no placing of its
    // own and the shadow is moved in local space.
    node->SetPosition(start);
    flyItem.Visual()->SetLocalScale(FlatScale(visualStartScale));
    if (flyItem.Shadow()) flyItem.Shadow()->SetActive(false);
    PlaySpineAnimation();
    if (shadow) PlayDisplayShadow(flyItem, shadow, displayTime);

    const auto place = [=, this](float progress) {
        node->SetPosition(BezierU::CalculateCubicBezierPoint(progress, start, control, end));
        // The shadow's control point is shadowControlExtraOffset itself, relative to the node.
        // Ending at zero brings the shadow back to the node's position on landing.
        if (shadow)
            shadow->SetLocalPosition(
                BezierU::CalculateCubicBezierPoint(progress, shadowStartOffset, shadowControlExtraOffset, Vec3(0)));
    };
    return Fly(flyItem, context.extraFlyDuration, displayTime, {this, place});
}

void AnimalCollectFlyMode::PlaySpineAnimation() const {
    // Without a display clip the fly clip is not queued either.
    if (!skeletonAnimation || displayAnimationName.empty()) return;
    skeletonAnimation->Play(displayAnimationName);
    if (!flyAnimationName.empty()) skeletonAnimation->Queue(flyAnimationName, true);
    skeletonAnimation->Advance(0);
}

void AnimalCollectFlyMode::PlayDisplayShadow(const CollectFlyItem& flyItem, Ref<Node> shadow, float displayTime) const {
    const Ref<Drawable> fading =
        enableDisplayShadowFade ? shadow->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    const float endAlpha = Math::Clamp01(displayShadowEndAlpha);
    const auto pose = [=](Vec3 offset, float scale, float alpha) {
        shadow->SetLocalPosition(offset);
        shadow->SetLocalScale(FlatScale(scale));
        if (fading) fading->SetAlpha(alpha);
    };
    // Slide and delay share the display time: of 0.7 s, a delay of 0.2 leaves 0.5 for the slide. A
    // delay of 1 is cut to 0.7 and leaves none, so the shadow takes its final pose at once and
    // appears as the flight begins.
    const float delay = Math::Clamp(displayShadowDelay, 0, displayTime);
    const float slideTime = displayTime - delay;
    if (slideTime > 0)
        pose(displayShadowStartOffset, displayShadowStartScale, Math::Clamp01(displayShadowStartAlpha));
    else
        pose(shadowStartOffset, shadowStartScale, endAlpha);

    shadow->SetActive(delay <= 0);
    const Tween slide = Tween::Sequence().SetTarget(flyItem.node).AppendInterval(delay);
    slide.AppendCallback({shadow, [shadow] { shadow->SetActive(true); }});
    if (slideTime <= 0) return;
    // The slide ends at the offset where the flight's shadow curve begins, and its scaling ends
    // when PlayScale takes over, so the shadow does not jump.
    slide.Append(Tween::LocalMove(shadow, shadowStartOffset, slideTime).SetEase(displayShadowEase))
        .Join(Tween::Scale(shadow, FlatScale(shadowStartScale), slideTime).SetEase(displayShadowEase));
    // The fade never outlasts the slide: 0.3 s within a 0.7 s slide, but 0.2 within one of 0.2.
    // Zero or less means the whole slide.
    const float fadeTime = displayShadowFadeDuration > 0 ? std::min(displayShadowFadeDuration, slideTime) : slideTime;
    if (fading) slide.Join(Tween::Fade(fading, endAlpha, fadeTime).SetEase(displayShadowEase));
}
