// Sits on a carrier and drags another node along, as the plane carries a special piece to its cell.
#pragma once

#include "engine/scene/Component.h"

class LocalBring : public Component {
public:
    static constexpr float MAX_FOLLOW_ROTATION_ANGLE = 30;

    // Each returns the component, so calls chain.
    Ref<LocalBring> SetTarget(Ref<Node> target);
    // In the carrier's local space.
    Ref<LocalBring> SetFollowPoint(Vec3 followPoint);
    Ref<LocalBring> SetWorldOffset(Vec3 worldOffset);
    Ref<LocalBring> SetLerpWorldOffset(Vec3 from, Vec3 to, float duration, float delay = 0);
    // A ratio of 1 holds the target exactly; a smaller one is the share of the way it catches up in 1/120 s.
    Ref<LocalBring> SetPositionLerpRatio(float fromRatio, float toRatio, float duration, float delay = 0);
    // The share of the carrier's turn from now on that the target takes.
    Ref<LocalBring> SetFollowRotationRatio(float ratio);

protected:
    void OnEnable() override { RecordBindRotations(); }

private:
    template <class T>
    struct TimedChange {
        T from{}, to{};
        float duration = 0, delay = 0, elapsed = 0;
        bool running = false;

        void Start(T& value, T start, T end, float seconds, float wait);
        void Step(T& value);
    };

    void OnLateUpdate() override;
    Ref<LocalBring> PlaceIfRunning();
    void RecordBindRotations();
    void FollowPosition();
    void FollowRotation();

    Ref<Node> _target;
    Vec3 _followPoint{0};
    Vec3 _worldOffset{0};
    float _followRotationRatio = 0;
    float _positionLerpRatio = 1;
    // Shrinks and at last reverses the offset as the carrier turns upside down.
    bool _isRotateDownReduceWorldOffset = false;
    Quat _selfRotAtBind{1, 0, 0, 0};
    Quat _targetRotAtBind{1, 0, 0, 0};
    TimedChange<float> ratioChange;
    TimedChange<Vec3> offsetChange;

    COMPONENT(LocalBring, Component);
};
