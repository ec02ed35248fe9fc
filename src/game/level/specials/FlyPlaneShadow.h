// The shadow of something in the air: it lies under its target near the ground, and off to one side at full height.
#pragma once

#include "engine/scene/Component.h"

class SpriteRenderer;

class FlyPlaneShadow : public Component {
public:
    enum class FlyMode { NearFarNear, StayFar, FarNear, NearFar };

    static constexpr float FlyUpDownTime = 0.25f;
    static constexpr float BirthAlpha = 30.0f / 256;
    static constexpr float TargetAlpha = 110.0f / 256;
    static constexpr float FadeTime = 1.0f / 12;

    Ref<SpriteRenderer> _spriteRenderer;

    // It lasts `time` seconds, and fades in. It takes the turn and the size of `target` and lies under
    // `positionTarget` (the target itself when none). One that does not return on arrival waits at the end of its
    // route for the next leg, and leaves only when its owner sends it back.
    void SetTarget(Ref<Node> target, float time, FlyMode mode, Ref<Node> positionTarget = nullptr,
                   bool returnOnArrival = true);
    // The same target on a new leg of `time` seconds: it does not fade in again.
    void ChangeRoute(float time, FlyMode mode);
    void UpdateT(float t);
    // Does nothing to one that is part of a piece.
    void MarkAndReturnToPool();

private:
    void OnLateUpdate() override;
    float Height(float t) const;

    Ref<Node> _target;
    Ref<Node> _positionTarget;
    bool _returnOnArrival = true;
    Vec3 _maxOffset{0.2f, -1, 0};
    float _time = 0;
    float _t = 0;
    float _shown = 0; // since SetTarget, for the fade
    FlyMode _mode = FlyMode::NearFarNear;

    COMPONENT(FlyPlaneShadow, Component);
};
