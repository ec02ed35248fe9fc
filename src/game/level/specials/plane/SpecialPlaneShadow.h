// A drop shadow that follows something flying: under it at the start, furthest off half way, and back under it at
// the end, when it removes itself. Added to a copy of the flier's own shadow picture.
#pragma once

#include "engine/scene/Component.h"

class SpecialPlaneShadow : public Component {
public:
    Vec3 maxOffset{0.2f, -1, 0};
    float scale = 0.8f;

    // Follows `target` for `time` seconds.
    void SetTarget(Ref<Node> target, float time);
    bool IsDestroyed() const { return destroyed; }

private:
    void OnLateUpdate() override;
    void Follow(float k);

    Ref<Node> target;
    float time = 0;
    float t = 0;
    bool destroyed = false;

    COMPONENT(SpecialPlaneShadow, Component);
};
