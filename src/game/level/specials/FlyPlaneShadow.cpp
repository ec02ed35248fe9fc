/*
 * Keeps a shadow in step with a flying node: every late update advances the clock of the current
 * leg, and UpdateT places the shadow by the height reached. SetTarget starts both the leg and the
 * fade, while ChangeRoute restarts only the leg.
 */
#include "game/level/specials/FlyPlaneShadow.h"

#include "engine/render/SpriteRenderer.h"
#include "game/level/board/PoolShelf.h"

#include <algorithm>

FIELDS(FlyPlaneShadow, OPTIONAL(_spriteRenderer), FIELD(_maxOffset));

void FlyPlaneShadow::SetTarget(Ref<Node> target, float time, FlyMode mode, Ref<Node> positionTarget,
                               bool returnOnArrival) {
    _target = target;
    _positionTarget = positionTarget ? positionTarget : target;
    _returnOnArrival = returnOnArrival;
    // Must come before ChangeRoute, which draws the first frame at once and reads it for the
    // alpha.
    _shown = 0;
    ChangeRoute(time, mode);
}

void FlyPlaneShadow::ChangeRoute(float time, FlyMode mode) {
    _time = time;
    _t = 0;
    _mode = mode;
    UpdateT(0);
}

void FlyPlaneShadow::OnLateUpdate() {
    const bool gone = !_target || !_target->ActiveInHierarchy();
    // Tested before the clock advances, so the end of the route is still shown for a frame.
    if (_returnOnArrival && (gone || _t >= _time)) return MarkAndReturnToPool();
    if (gone) return;
    _t = std::min(_t + Time::Delta(), _time);
    _shown += Time::Delta();
    UpdateT(_t);
}

// A 1 s leg has ramps of 0.125 s; one of 0.1 s has ramps of 0.05 s, which just meet half way. A
// leg without length skips the division.
float FlyPlaneShadow::Height(float t) const {
    const float ramp = std::min(_time, FlyUpDownTime) / 2;
    const bool rises = _mode == FlyMode::NearFarNear || _mode == FlyMode::NearFar;
    const bool sinks = _mode == FlyMode::NearFarNear || _mode == FlyMode::FarNear;
    if (ramp <= 0) return rises || sinks ? 0 : 1;
    return std::clamp(std::min(rises ? t / ramp : 1, sinks ? (_time - t) / ramp : 1), 0.0f, 1.0f);
}

void FlyPlaneShadow::UpdateT(float t) {
    if (!_target || !_positionTarget) return;
    node->SetPosition(_positionTarget->Position() + _maxOffset * Height(t));
    node->SetLocalEulerAngles(_target->LocalEulerAngles());
    node->SetLocalScale(_target->LocalScale());
    if (_spriteRenderer)
        _spriteRenderer->SetAlpha(std::lerp(BirthAlpha, TargetAlpha, std::min(_shown / FadeTime, 1.0f)));
}

void FlyPlaneShadow::MarkAndReturnToPool() {
    if (node->GetComponent<PooledObject>()) ReturnToPool(node);
}
