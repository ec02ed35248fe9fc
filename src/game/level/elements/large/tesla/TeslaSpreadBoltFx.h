// The bolt of a Tesla's spark: one looping figure, whose art spans one world unit along x, moved, turned and stretched
// from one point towards the next as the spark travels.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string_view>

class Skeleton;

namespace TeslaSpreadBoltAnimScale {
// The bolt's width across its way: thin from the Tesla, broad between targets.
Vec3 GetBaseLocalScale(std::string_view animationName);
} // namespace TeslaSpreadBoltAnimScale

class TeslaSpreadBoltFx final : public Component {
public:
    static constexpr float ReferenceWorldLength = 1.0f;

    // False, with the bolt left idle, when it has no figure or no such clip.
    bool TryBegin(Vec3 start, Vec3 end, std::string_view animationName);
    void SetSpreadProgress(float progress);
    void Stop();

private:
    void ApplyBoltTransform();

    Ref<Skeleton> skeletonAnimation;
    Ref<Node> spineTransform;
    Vec3 baseLocalScale{1, 1, 1};
    Vec3 from{}, to{};
    float spreadProgress = 0;

    COMPONENT(TeslaSpreadBoltFx, Component);
};
