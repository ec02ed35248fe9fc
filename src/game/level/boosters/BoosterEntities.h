// The pictures of the line boosters, which play themselves from the moment their pooled object is taken.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"

class Animator;
class Skeleton;
class SortingGroup;

// The arrow that crosses a row from the left, into a target at the right edge of the screen.
class HBoosterEntity final : public Component {
public:
    void StartFire();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    Ref<Animator> target;
    Ref<Node> arrow;
    Ref<SortingGroup> meshRenderer;
    Tween arrowTween;
    DelayHandle boosterTween, targetTween1, targetTween2;

    COMPONENT(HBoosterEntity, Component);
};

// The cannon under a column, and the ball that it fires up the column.
class VBoosterEntity final : public Component {
public:
    void StartFire();
    void ShowFireEffect();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    Ref<Skeleton> cannon;
    Ref<Node> cannonball, fogEffect, fireEffect;
    Tween ballTween;
    DelayHandle boosterTween, effectTween;

    COMPONENT(VBoosterEntity, Component);
};
