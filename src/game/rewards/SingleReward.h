// One reward's picture, with its count or time.
#pragma once

#include "engine/scene/Component.h"
#include "game/rewards/RewardConfig.h"

class Animator;
class CanvasGroup;
class Skeleton;

ENUM(SingleRewardType, None, Normal);

class SingleReward final : public Component {
public:
    Ref<Node> root;
    Ref<CanvasGroup> canvasGroup;
    Ref<Animator> animator;
    Ref<Skeleton> coinSpine;
    Ref<Skeleton> coinShadowSpine;

    void SetData(const RewardConfig& reward, SingleRewardType type, Callback<> callback, float delay,
                 bool isBirthScale);

    COMPONENT(SingleReward, Component);
};
