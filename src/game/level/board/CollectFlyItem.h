// A collected thing that flies to its goal's icon. Its template has a CollectFlyItem and one flight mode.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class CollectFlyItem;
class Skeleton;
class SpriteRenderer;

struct CollectFlyPlayContext {
    Vec3 startPos{0};
    Vec3 endPos{0};
    bool isLeft = false; // which way the curve bows
    float extraFlyDuration = 0;
    int sortingOrderOffset = 0;
};

class CollectFlyMode : public Component {
public:
    virtual Tween Play(CollectFlyItem& flyItem, const CollectFlyPlayContext& context) = 0;

    COMPONENT(CollectFlyMode, Component);
};

class CollectFlyItem final : public Component {
public:
    // The tween that completes when it lands; absent when it cannot fly.
    Tween Play(const CollectFlyPlayContext& context);
    void KillFlyTweens();

    Ref<Node> Visual() const { return visual; }
    Ref<Node> Shadow() const { return shadow; }
    // It does not wait its turn behind the others.
    bool IgnoreStagger() const { return ignoreStagger; }

private:
    void OnDisable() override { KillFlyTweens(); }
    void ResetChildLocal();
    void ApplyFlyLayerAndOrder(int sortingOrderOffset);

    Ref<Node> visual;
    Ref<Node> shadow;
    bool ignoreStagger = false;

    COMPONENT(CollectFlyItem, Component);
};

// A curved flight with a swell and a tilt. Its eases are curves: the name of a stock ease, or keys. Unset is OutQuad.
class BezierCollectFlyMode : public CollectFlyMode {
protected:
    // Null unless the item has one and the mode shows it.
    Ref<Node> ShadowOf(const CollectFlyItem& flyItem) const { return hasShadow ? flyItem.Shadow() : nullptr; }
    Vec3 CalcControlPos(Vec3 startPos, bool isLeft) const;
    // Calls `place` with the progress, after standing still for `preFlyDelay`.
    Tween Fly(CollectFlyItem& flyItem, float extraFlyDuration, float preFlyDelay, Callback<float> place) const;

    Vec3 shadowStartOffset{0};
    Vec3 shadowControlExtraOffset{1, -3, 0};
    float visualStartScale = 1;
    float shadowStartScale = 0.62f;

private:
    void PlayScale(const CollectFlyItem& flyItem, float preFlyDelay) const;
    void PlayRotate(const CollectFlyItem& flyItem, float preFlyDelay) const;

    Vec3 controlOffset{5, -5, 0};
    float flyDuration = 0.8333333f;
    float scaleDuration1 = 1.0f / 3, scaleDuration2 = 0.5f;
    float rotateDuration1 = 1.0f / 3, rotateDuration2 = 0.5f;
    float midEulerZ = -20, endEulerZ = 0;
    float visualMidScale = 1.2f, visualEndScale = 1.25f;
    bool hasShadow = true;
    float shadowMidScale = 0.744f, shadowEndScale = 0.62f;
    Curve moveEase, scaleEase, rotateEase;

    COMPONENT(BezierCollectFlyMode, CollectFlyMode);
};

// Sets off at once, with its shadow on a curve of its own.
class DefaultCollectFlyMode final : public BezierCollectFlyMode {
public:
    Tween Play(CollectFlyItem& flyItem, const CollectFlyPlayContext& context) override;

    COMPONENT(DefaultCollectFlyMode, BezierCollectFlyMode);
};

// First plays a clip on the spot, while its shadow slides out from under it.
class AnimalCollectFlyMode final : public BezierCollectFlyMode {
public:
    Tween Play(CollectFlyItem& flyItem, const CollectFlyPlayContext& context) override;

private:
    void PlaySpineAnimation() const;
    void PlayDisplayShadow(const CollectFlyItem& flyItem, Ref<Node> shadow, float displayTime) const;

    Ref<Skeleton> skeletonAnimation;
    std::string displayAnimationName = "Collect";
    std::string flyAnimationName = "Fly";
    float displayDuration = 0.7f;
    Vec3 endPosOffset{0};
    float displayShadowDelay = 0;
    Vec3 displayShadowStartOffset{0};
    float displayShadowStartScale = 1;
    Curve displayShadowEase;
    bool enableDisplayShadowFade = false;
    float displayShadowStartAlpha = 0;
    float displayShadowEndAlpha = 70.0f / 255;
    float displayShadowFadeDuration = 0.3f;

    COMPONENT(AnimalCollectFlyMode, BezierCollectFlyMode);
};
