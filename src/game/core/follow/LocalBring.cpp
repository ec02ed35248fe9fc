/*
 * Places _target relative to this node. Some setters also move the target at once if the component
 * is active; each late update advances the timed ratio and offset first, so that the placement
 * uses this frame's values. Rotation is measured from the two rotations recorded at binding, which
 * is why a new target or ratio records them again.
 */
#include "game/core/follow/LocalBring.h"

FIELDS(LocalBring, FIELD(_target), FIELD(_followPoint), FIELD(_worldOffset), FIELD(_followRotationRatio),
       FIELD(_positionLerpRatio), FIELD(_isRotateDownReduceWorldOffset));

namespace {

constexpr float kRatioStepsPerSecond = 120;
constexpr float kUpsideDownReduction = 1.5f;

Quat PartOfTurn(Quat turn, float share) { return glm::slerp(Quat(1, 0, 0, 0), turn, Math::Clamp01(share)); }

float DegreesOfTurn(Quat turn) {
    // A quaternion and its negative are the same turn, hence abs. The check below keeps acos from
    // a w rounded above 1, which would give NaN.
    const float w = std::abs(turn.w);
    return w > 0.999999f ? 0 : 2 * std::acos(w) * Math::kRadToDeg;
}

}

template <class T>
void LocalBring::TimedChange<T>::Start(T& value, T start, T end, float seconds, float wait) {
    *this = {start, end, seconds, std::max(wait, 0.f), 0, seconds > 0};
    // A duration of 0 or less jumps to the end at once, ignoring the wait.
    value = running ? from : to;
}

template <class T>
void LocalBring::TimedChange<T>::Step(T& value) {
    if (!running) return;
    elapsed += Time::Delta();
    running = elapsed < delay + duration;
    // With delay 1 and duration 2, an elapsed time of 2 gives a share of 0.5, and at 3 the value
    // is set to exactly `to`.
    value = running ? Math::Lerp(from, to, (elapsed - delay) / duration) : to;
}

Ref<LocalBring> LocalBring::SetTarget(Ref<Node> target) {
    _target = target;
    if (_target) RecordBindRotations();
    return PlaceIfRunning();
}

Ref<LocalBring> LocalBring::SetFollowPoint(Vec3 followPoint) {
    _followPoint = followPoint;
    return PlaceIfRunning();
}

Ref<LocalBring> LocalBring::SetWorldOffset(Vec3 worldOffset) {
    _worldOffset = worldOffset;
    return PlaceIfRunning();
}

Ref<LocalBring> LocalBring::SetLerpWorldOffset(Vec3 from, Vec3 to, float duration, float delay) {
    offsetChange.Start(_worldOffset, from, to, duration, delay);
    return this;
}

Ref<LocalBring> LocalBring::SetPositionLerpRatio(float fromRatio, float toRatio, float duration, float delay) {
    ratioChange.Start(_positionLerpRatio, fromRatio, toRatio, duration, delay);
    return this;
}

Ref<LocalBring> LocalBring::SetFollowRotationRatio(float ratio) {
    _followRotationRatio = ratio;
    RecordBindRotations();
    return this;
}

Ref<LocalBring> LocalBring::PlaceIfRunning() {
    if (IsActiveAndEnabled()) FollowPosition();
    return this;
}

void LocalBring::RecordBindRotations() {
    _selfRotAtBind = node->Rotation();
    if (_target) _targetRotAtBind = _target->Rotation();
}

void LocalBring::OnLateUpdate() {
    ratioChange.Step(_positionLerpRatio);
    offsetChange.Step(_worldOffset);
    FollowPosition();
    FollowRotation();
}

void LocalBring::FollowPosition() {
    if (!_target) return;
    // Up to a 90 degree tilt this is 0 and the offset stays whole; at 180 it is 1, and the
    // reduction of 1.5 leaves -0.5 of the offset.
    const float upsideDown = std::max(0.f, -std::cos(node->EulerAngles().z * Math::kDegToRad));
    const float reduction = _isRotateDownReduceWorldOffset ? kUpsideDownReduction * upsideDown : 0;
    const Vec3 goal = node->TransformPoint(_followPoint) + (1 - reduction) * _worldOffset;
    if (_positionLerpRatio >= 1) return _target->SetPosition(goal);
    // Compounds the ratio over steps of 1/120 s, so the pace does not depend on the frame rate:
    // 0.1 over 1/60 s gives 1 - 0.81 = 0.19.
    const float share = 1 - std::pow(1 - _positionLerpRatio, Time::Delta() * kRatioStepsPerSecond);
    _target->SetPosition(Math::Lerp(_target->Position(), goal, share));
}

void LocalBring::FollowRotation() {
    if (_followRotationRatio <= 0 || !_target) return;
    Quat turn = PartOfTurn(node->Rotation() * glm::inverse(_selfRotAtBind), _followRotationRatio);
    const float degrees = DegreesOfTurn(turn);
    // A turn of 80 degrees at a ratio of 0.5 gives 40, and taking 30 / 40 of that leaves 30.
    if (degrees > MAX_FOLLOW_ROTATION_ANGLE) turn = PartOfTurn(turn, MAX_FOLLOW_ROTATION_ANGLE / degrees);
    _target->SetRotation(turn * _targetRotAtBind);
}
