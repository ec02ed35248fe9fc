/*
 * Tweens a shadow node's local position, scale, rotation and alpha to a rest pose, in whichever of
 * these parts the settings switch on. Play builds one sequence and keeps its handle in
 * _activeSequence, which Stop and the completion callback empty again. ApplyEndState writes the
 * same rest pose without a tween, and both Play and SnapToEnd make use of it.
 */
#include "game/level/elements/large/henhouse/EggShadowFollow.h"

#include "engine/render/SpriteRenderer.h"

FIELDS(EggShadowFollow, OPTIONAL(_shadow),
       LEFT_OUT(_shadowRenderer, "only a fading shadow needs its picture, and no egg's settings fade it"),
       FIELD(_duration), FIELD(_delay), FIELD(_useUnscaledTime), FIELD(_animatePosition), FIELD(_animateScale),
       FIELD(_animateRotation), FIELD(_animateAlpha), FIELD(_endAlpha), FIELD(_ease), FIELD(_killPreviousOnPlay),
       FIELD(_killOnDisable), FIELD(_snapToEndOnComplete));

void EggShadowFollow::Play(float playDuration, std::optional<Ease> playEase, Callback<> onComplete) {
    if (_killPreviousOnPlay) Stop(false);
    const float duration = playDuration > 0 ? playDuration : _duration;
    const Ease ease = playEase.value_or(_ease);
    const Ref<Node> shadow = ShadowTransform();

    Tween parts = Tween::Sequence();
    bool any = false;
    const auto join = [&](Tween tween) {
        parts.Join(tween);
        any = true;
    };
    if (_animatePosition) join(Tween::LocalMove(shadow, Vec3(0), duration));
    if (_animateScale) join(Tween::Scale(shadow, Vec3(1), duration));
    if (_animateRotation) join(Tween::LocalRotate(shadow, Vec3(0), duration));
    if (_animateAlpha && _shadowRenderer) join(Tween::Fade(_shadowRenderer, _endAlpha, duration));

    // With no part switched on or no time to run, the sequence is killed and onComplete runs
    // before Play returns, so a caller must be ready for it at once.
    if (!any || duration <= 0) {
        parts.Kill();
        if (_snapToEndOnComplete) ApplyEndState();
        onComplete();
        return;
    }
    parts.SetEase(ease);
    Tween outer = Tween::Sequence();
    if (_delay > 0) outer.AppendInterval(_delay);
    outer.Append(parts);
    // The id is the shadow node, the same key that Stop passes to KillAll when it has no active
    // handle.
    outer.SetId(Ref<Object>(shadow.Get()));
    if (_useUnscaledTime) outer.SetUnscaled();
    outer.OnComplete({this, [this, onComplete] {
                          _activeSequence = {};
                          if (_snapToEndOnComplete) ApplyEndState();
                          onComplete();
                      }});
    _activeSequence = outer;
}

void EggShadowFollow::ApplyEndState() {
    const Ref<Node> shadow = ShadowTransform();
    shadow->SetLocalPosition(Vec3(0));
    shadow->SetLocalScale(Vec3(1));
    shadow->SetLocalEulerAngles(Vec3(0));
    if (_shadowRenderer) {
        Color color = _shadowRenderer->GetColor();
        color.a = _endAlpha;
        _shadowRenderer->SetColor(color);
    }
}

void EggShadowFollow::Stop(bool complete) {
    if (_activeSequence.IsActive()) {
        // The member is emptied before the kill, so whatever the kill calls back finds no active
        // sequence here.
        const Tween running = std::exchange(_activeSequence, {});
        running.Kill(complete);
    } else {
        _activeSequence = {};
        Tween::KillAll(Ref<Object>(ShadowTransform().Get()));
    }
}

void EggShadowFollow::SnapToEnd() {
    Stop(false);
    ApplyEndState();
}

void EggShadowFollow::OnDisable() {
    if (_killOnDisable) Stop(false);
    Component::OnDisable();
}
