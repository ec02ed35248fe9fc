// Three small boards of text fields that retune, while the game runs, how pieces fall and land and how the plane
// flies. Each edit goes straight into the tuning values of QVConst, which the board reads at its next fall or flight;
// nothing is saved. The console carries them folded away (its "掉落调参", "落地抖动" and "飞机调参" buttons).
#pragma once

#include "engine/scene/Component.h"

class ButtonEx;
class Label;
class TextInput;
class Toggle;

// Fall speed, top speed, acceleration, spawn interval and the match wait. Text that does not parse is logged and
// leaves the value.
class DropTestHub final : public Component {
public:
    Ref<TextInput> dropInitSpeed, dropMaxSpeed, dropG, dropInterval, matchWaitGridCount;
    Ref<ButtonEx> closeBtn;

protected:
    void OnEnable() override;
    void OnStart() override;

    COMPONENT(DropTestHub, Component);
};

// The shake of a landed piece, at the one-cell landing speed and at the top speed. Text that does not parse is
// ignored.
class DropEndTestHub final : public Component {
public:
    Ref<TextInput> posMin, posMax, posMinT, posMaxT, rotMin, rotMax, rotMinT, rotMaxT;
    Ref<ButtonEx> closeBtn;

protected:
    void OnStart() override;

    COMPONENT(DropEndTestHub, Component);
};

// The plane special's circle, speed and flight time. In a level its close button folds the controls away and stays.
class PlaneFlyTestHub final : public Component {
public:
    static constexpr std::string_view kFoldText = "关闭调参", kUnfoldText = "打开调参";

    Ref<Node> root;
    Ref<TextInput> circleRadius, circleSpeed, flyTime, flyTimeOffset;
    Ref<Toggle> flyKeepSpeed, checkSide;
    Ref<ButtonEx> closeBtn;
    Ref<Label> closeTxt;

    void OnClose();

protected:
    void OnStart() override;

private:
    // The offset counts only while the plane does not keep its speed; otherwise the field shows "-".
    void ShowOffset();

    COMPONENT(PlaneFlyTestHub, Component);
};

namespace TuningHubs {

// Shortest text that reads back to the same float.
std::string Shown(float value);
// Invariant culture: a point, never a comma.
std::optional<float> Parsed(std::string_view text);

}
