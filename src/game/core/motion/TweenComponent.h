// The timing of the tweens that are set up in templates rather than in code. A subclass maps the factor to a property.
#pragma once

#include <any>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

ENUM(TweenMoveType, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut);
ENUM(TweenStyle, Once, Loop, PingPong);

// A pause between the turns of the looping tween on its node.
class TweenLoopSpaceDuration final : public Component {
public:
    float spaceDuration = 0;

private:
    void OnEnable() override;
    COMPONENT(TweenLoopSpaceDuration, Component);
};

// It runs while enabled, and disables itself when it finishes.
class TweenComponent : public Component {
public:
    using FinishArgs = std::vector<std::any>;

    TweenMoveType moveType = TweenMoveType::Linear;
    TweenStyle style = TweenStyle::Once;
    Curve curve;   // applied after `moveType`; without keys, a straight ramp
    int times = 0; // turns of a loop or ping-pong; 0 is endless
    bool ignoreTimeScale = false;
    float delay = 0;
    float duration = 1;

    void SetFinishFunc(Callback<const FinishArgs&> callback, FinishArgs callbackArgs = {});
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    virtual void ResetToBeginning(bool sample) { ResetTo(0, sample); }
    virtual void ResetToEnd(bool sample) { ResetTo(1, sample); }
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    void Sample(float factor);
    void UpdateStyle();

    static float BounceLogic(float v);

protected:
    // The eased factor, which a curve may take outside 0 to 1.
    virtual void OnFactor(float factor) = 0;
    void OnDisable() override;
    void OnUpdate() override;

private:
    static constexpr float kInstantRate = 1000;

    void ResetTo(float factor, bool sample);
    float Rate();
    // False while the pause swallows the frame. Otherwise `delta` is what is left of it.
    bool PassSpacing(float& delta);
    void UpdateFactor(float factor);
    void TurnAround();
    void Finish();

    Callback<const FinishArgs&> onFinished;
    FinishArgs args;
    bool mStarted = false;
    double mStartTime = 0;
    float mDuration = 0;                  // that the rate was worked out for
    float mAmountPerDelta = kInstantRate; // factor a second; its sign is the direction
    float mFactor = 0;
    double realtime = -1;
    int runTimes = 0;
    Ref<TweenLoopSpaceDuration> _spaceTool;
    bool _isInSpacing = false;
    float _curSpaceDuration = 0;
    COMPONENT(TweenComponent, Component);
};
