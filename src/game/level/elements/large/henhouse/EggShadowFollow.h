// On the egg that a henhouse throws: once the egg has passed the top of its arc, its shadow slides back under it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class SpriteRenderer;

class EggShadowFollow final : public Component {
public:
    Ref<Node> _shadow; // the component's own node when unset
    Ref<SpriteRenderer> _shadowRenderer;
    float _duration = 0.3f;
    float _delay = 0;
    bool _useUnscaledTime = false;
    bool _animatePosition = true;
    bool _animateScale = false;
    bool _animateRotation = false;
    bool _animateAlpha = false;
    float _endAlpha = 1;
    Ease _ease = Ease::OutQuad;
    bool _killPreviousOnPlay = true;
    bool _killOnDisable = true;
    bool _snapToEndOnComplete = true;

    Ref<Node> ShadowTransform() const { return _shadow ? _shadow : node; }
    bool IsPlaying() const { return _activeSequence && _activeSequence.IsPlaying(); }

    void Play(Callback<> onComplete = {}) { Play(_duration, std::nullopt, std::move(onComplete)); }
    // A duration of 0 or less is the component's own, and no ease its own.
    void Play(float playDuration, std::optional<Ease> playEase, Callback<> onComplete = {});
    void Stop(bool complete);
    void SnapToEnd();
    // Right under the egg, whatever is animated.
    void ApplyEndState();

protected:
    void OnDisable() override;

private:
    Tween _activeSequence;

    COMPONENT(EggShadowFollow, Component);
};
