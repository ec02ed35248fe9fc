/*
 * Moves a factor between 0 and 1 at a signed rate and hands it, eased, to the subclass. Each
 * update waits out the delay, lets PassSpacing take any pause out of the frame's time, then has
 * UpdateFactor deal with the ends and sample. The rate is shared state: Rate() renews its size
 * when the duration changes, while Play and TurnAround set its direction.
 */
#include "game/core/motion/TweenComponent.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"

FIELDS(TweenLoopSpaceDuration, FIELD(spaceDuration));
FIELDS(TweenComponent, FIELD(moveType), FIELD(style), FIELD(curve), FIELD(times), FIELD(ignoreTimeScale), FIELD(delay),
       FIELD(duration));

namespace {

float EasedByMoveType(TweenMoveType type, float a) {
    using Math::kPi;
    switch (type) {
    case TweenMoveType::EaseIn: return 1 - std::sin((1 - a) * kPi / 2);
    case TweenMoveType::EaseOut: return std::sin(a * kPi / 2);
    case TweenMoveType::EaseInOut: return a - std::sin(2 * kPi * a) / (2 * kPi);
    case TweenMoveType::BounceIn: return TweenComponent::BounceLogic(a);
    case TweenMoveType::BounceOut: return 1 - TweenComponent::BounceLogic(1 - a);
    default: return a;
    }
}

float FractionOf(float value) { return value - std::floor(value); }

}

void TweenLoopSpaceDuration::OnEnable() {
    if (const Ref<TweenComponent> tween = node->GetComponent<TweenComponent>()) tween->UpdateStyle();
}

// Four parabolas, each continuing about where the last one stops. At 0.5 the second applies:
// 7.5625 * 0.045454² + 0.75 is about 0.766.
float TweenComponent::BounceLogic(float v) {
    const auto arc = [v](float middle, float floor) { return 7.5625f * (v - middle) * (v - middle) + floor; };
    if (v < 0.363636f) return 7.5685f * v * v;
    if (v < 0.727272f) return arc(0.545454f, 0.75f);
    if (v < 0.90909f) return arc(0.818181f, 0.9375f);
    return arc(0.9545454f, 0.984375f);
}

void TweenComponent::SetFinishFunc(Callback<const FinishArgs&> callback, FinishArgs callbackArgs) {
    onFinished = std::move(callback);
    args = std::move(callbackArgs);
}

void TweenComponent::Play(bool forward) {
    mAmountPerDelta = std::copysign(Rate(), forward ? 1.f : -1.f);
    // Makes the next update count the delay anew.
    mStarted = false;
    mFactor = forward ? 0 : 1;
    SetEnabled(true);
}

void TweenComponent::ResetTo(float factor, bool sample) {
    mStarted = false;
    runTimes = 0;
    mFactor = factor;
    // A duration of 2 differs from this 0, so the next Rate() gives 0.5. A duration of 0 matches
    // it and keeps the instant rate set below.
    mDuration = 0;
    mAmountPerDelta = kInstantRate;
    if (sample) Sample(factor);
}

void TweenComponent::Sample(float factor) {
    // The clamp comes before the easing, so only the curve can push the result past the ends.
    OnFactor(curve.Evaluate(EasedByMoveType(moveType, Math::Clamp01(factor))));
}

void TweenComponent::UpdateStyle() {
    if (style != TweenStyle::Once) _spaceTool = node->GetComponent<TweenLoopSpaceDuration>();
}

void TweenComponent::OnDisable() {
    mStarted = false;
    runTimes = 0;
}

float TweenComponent::Rate() {
    if (std::exchange(mDuration, duration) != duration)
        mAmountPerDelta = std::copysign(duration > 0 ? 1 / duration : kInstantRate, mAmountPerDelta);
    return mAmountPerDelta;
}

void TweenComponent::OnUpdate() {
    const double now = ignoreTimeScale ? Time::RealNow() : Time::PreciseNow();
    float delta = Time::Delta();
    if (ignoreTimeScale) {
        // The first frame has no earlier reading to subtract, so it counts as 0.
        delta = realtime < 0 ? 0 : static_cast<float>(now - realtime);
        realtime = now;
    }
    if (!std::exchange(mStarted, true)) mStartTime = now + delay;
    // PassSpacing must run first, as it may shorten the delta that is used after it.
    if (now >= mStartTime && PassSpacing(delta)) UpdateFactor(mFactor + Rate() * delta);
}

bool TweenComponent::PassSpacing(float& delta) {
    if (!_spaceTool || _spaceTool->spaceDuration <= 0) return true;
    if (!_isInSpacing) {
        const float factor = mFactor + delta * Rate();
        const bool crosses = (factor > 1 && style != TweenStyle::Once) || (factor < 0 && style == TweenStyle::PingPong);
        if (!crosses) return true;
        const float boundary = factor > 1 ? 1 : 0;
        // With factor 0.9, rate 1 and delta 0.3, the end is passed by 0.2 seconds. The end itself
        // is sampled now and those 0.2 seconds count towards the pause; time left after the pause
        // carries the factor past the end, where it turns.
        delta = (factor - boundary) / Rate();
        UpdateFactor(boundary);
        _curSpaceDuration = _spaceTool->spaceDuration;
    }
    _isInSpacing = delta < _curSpaceDuration;
    const float spent = std::min(delta, _curSpaceDuration);
    _curSpaceDuration -= spent;
    delta -= spent;
    return !_isInSpacing;
}

void TweenComponent::UpdateFactor(float factor) {
    mFactor = factor;
    if (style == TweenStyle::Once && (duration == 0 || factor > 1 || factor < 0)) {
        // Clamped so that the last sample is exactly an end, however long the frame was.
        mFactor = Math::Clamp01(factor);
        Sample(mFactor);
        return Finish();
    }
    if (factor > 1 || (factor < 0 && style == TweenStyle::PingPong)) TurnAround();
    Sample(mFactor);
    if (times > 0 && runTimes >= times) Finish();
}

void TweenComponent::TurnAround() {
    const bool above = mFactor > 1;
    // At 1.2 a loop goes on from 0.2, and a ping-pong from 0.8 with its rate reversed. Below zero,
    // -0.3 becomes 0.3.
    mFactor = FractionOf(std::abs(mFactor));
    if (style == TweenStyle::PingPong) {
        mAmountPerDelta = -mAmountPerDelta;
        if (above) mFactor = 1 - mFactor;
    }
    // Each end reached is one turn, so there and back is two. The last turn stays at the end it
    // reached.
    if (times > 0 && ++runTimes >= times) mFactor = above ? 1 : 0;
}

void TweenComponent::Finish() {
    // Disabled before the callback, so that a callback which plays the tween again is not undone.
    SetEnabled(false);
    onFinished(FinishArgs(args)); // a copy, as the callback may set others
}
