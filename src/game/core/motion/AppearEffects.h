// Small motions that make an element arrive, point the way or answer a press.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"

class ButtonEx;

// An endless move, with an arrow that swells and fades along it.
class UIMove final : public Component {
public:
    Ref<Node> direct;
    Ref<Graphic> directImage;

    void SetMove(Vec3 offsetPos, float duration, LoopType loopType);

private:
    void OnDisable() override { KillTweens(); }
    void KillTweens();
    // For templates and clip events: "SetMove(-30,0 0.6 Yoyo)".
    void SetMoveFromText(const std::string& arguments);
    COMPONENT(UIMove, Component);
};

// Jumps up from a fifth of its size, lands with a squash and settles at the local origin.
class JumpScaleAppear final : public Component {
public:
    float speed = 1;

private:
    void OnEnable() override;
    void OnUpdate() override;

    float t = 0;
    bool end = false;
    COMPONENT(JumpScaleAppear, Component);
};

// Fades its node's graphic in whenever it is enabled.
class GraphicAppear final : public Component {
public:
    float fadeTime = 0.5f;

private:
    void OnEnable() override;
    COMPONENT(GraphicAppear, Component);
};

// The same for a canvas group: its own, unless another is given.
class CanvasGroupFadeEnter final : public Component {
public:
    Ref<CanvasGroup> group;
    float duration = 0.5f;

private:
    void OnCreate() override;
    void OnEnable() override;
    COMPONENT(CanvasGroupFadeEnter, Component);
};

// Shrinks its target a little while pressed.
class BtnScaleAnim final : public Component, public PressHandler {
public:
    Ref<ButtonEx> button;
    Ref<Node> target;
    float scale = 0.98f;

    void OnPointerDown(const PointerEvent&) override { ShowScale(scale); }
    void OnPointerUp(const PointerEvent&) override { ShowScale(1); }

private:
    void OnCreate() override;
    void ShowScale(float factor);

    Vec3 oriScale{1};
    COMPONENT(BtnScaleAnim, Component);
};
