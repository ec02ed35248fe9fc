// Small components that start a skeleton's animations or answer to them.
#pragma once

#include "engine/animation/Skeleton.h"

// Its node's skeleton is clipped for as long as this is enabled.
class AllowSpineClipping final : public Component {
    void OnEnable() override { SetClipping(true); }
    void OnDisable() override { SetClipping(false); }
    void SetClipping(bool on);
    COMPONENT(AllowSpineClipping, Component);
};

// Enables the AllowSpineClipping beside it only while one animation plays on track 0.
class AllowSpineClippingOnAnim final : public Component {
public:
    std::string animationName;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimationStart(TrackEntry& entry);
    void SetClipping(bool on);

    Ref<Skeleton> _graphic;
    COMPONENT(AllowSpineClippingOnAnim, Component);
};

// Keeps a node hidden until the animation reaches an event.
class SpineEventShow final : public Component {
public:
    Ref<Skeleton> _spine;
    std::string _eventKey;
    Ref<Node> _showObj;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimationEvent(TrackEntry& entry, const std::string& name);
    void Show(bool shown);
    COMPONENT(SpineEventShow, Component);
};

// Plays an effect again and again, each time somewhere else in a rectangle.
class SpineRandomRangeEffect final : public Component {
public:
    Ref<Node> _range;
    Ref<Skeleton> _bgEffect;
    float _bgEffectInterval = 0.5f;

private:
    void OnEnable() override;
    void OnUpdate() override;

    float _nextBgEffectTime = 0;
    COMPONENT(SpineRandomRangeEffect, Component);
};

// Plays "active" whenever it is enabled.
class AutoPlaySpine final : public Component {
public:
    Ref<Skeleton> skeletonAnimation;

private:
    void OnEnable() override;
    COMPONENT(AutoPlaySpine, Component);
};

// Restarts its skeleton's animation whenever it is enabled.
class SpineAnimAutoReset final : public Component {
    void OnEnable() override;
    COMPONENT(SpineAnimAutoReset, Component);
};

// Plays "active" once in its life, and then loops "idle".
class DecoratedSpineOnceAnim final : public Component {
    void OnStart() override;
    COMPONENT(DecoratedSpineOnceAnim, Component);
};
