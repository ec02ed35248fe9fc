// Decorative figures that idle, and do one trick at a time when asked.
#pragma once

#include "engine/scene/Component.h"

class Skeleton;

class FishAnimation : public Component {
public:
    virtual void PlayIdle();
    // Ignored while a trick is playing.
    virtual void Play(std::string_view animationName);

protected:
    void OnCreate() override;
    void PlayOnce(std::string_view clip);

    Ref<Skeleton> skeletonGraphic;
    bool isPlaying = false;

    COMPONENT(FishAnimation, Component);
};

// Each trick leaves it in the other of two poses.
class FishAnimation2 final : public FishAnimation {
public:
    void PlayIdle() override;
    void Play(std::string_view animationName) override;

private:
    int state = 0;

    COMPONENT(FishAnimation2, FishAnimation);
};

// Marks, in a reward's template, the part that shows its multiplier, and the area that holds its rewards.
class MultiplicityReward final : public Component {
    COMPONENT(MultiplicityReward, Component);
};
class RewardArea final : public Component {
    COMPONENT(RewardArea, Component);
};
