// The bubble with an arrow that a window opens next to a control: a chest, a reward button, an info button. It pops
// open, may close itself after a while, and closes on a press anywhere but on the control that opened it.
#pragma once

#include "engine/scene/Component.h"
#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"

class Button;
class TextLabelEx;

class ContentBaseTip : public Component {
public:
    Ref<Node> content;
    Ref<Node> downArrow, upArrow, leftArrow, rightArrow;
    Ref<TextLabelEx> descTxt;
    Ref<Node> descTxtPos;
    Ref<Button> bgBtn;
    float autoHideTime = 3;
    DirectionType directionType = DirectionType::Up;
    float ARROW_OFFSET_X = 80;
    float ARROW_OFFSET_Y = 80;
    float MIN_CONTENT_WIDTH = 200;
    float OFFSET_X_BETWEEN_CONTENT_AND_ARROW = 6;
    float OFFSET_X_BETWEEN_CONTENT_AND_ARROW_DOWN = 2.6f;
    float OFFSET_Y_BETWEEN_CONTENT_AND_ARROW = 2.5f;
    bool IS_CLOSE_ON_CLICK = true;
    bool isOnShow = false;
    // The size it grows to as it shows, in its layer: a tip over a window that a screen fits smaller takes its size.
    float shownScale = 1;
    float arrowOffsetX = 0, arrowOffsetY = 0;
    Ref<Node> clickBtnObj;

    // None keeps the direction it has.
    virtual void Init(DirectionType direction);
    virtual void Show(Ref<Node> go);
    virtual void Show();
    // Hides itself `autoHideTime` later.
    virtual void AutoShow(Ref<Node> go);
    virtual void Hide(bool isAni = true);
    virtual void ToggleShow(Ref<Node> go);
    virtual void ToggleShow();
    virtual void SetDescTxt(std::string_view desc);

    void SetWorldPosition(Vec3 position) { node->SetPosition(position); }
    void SetLocalPosition(Vec3 position) { node->SetLocalPosition(position); }
    void SetAnchoredPosition(Vec2 position) { node->SetAnchoredPosition(position); }
    void SetDescLayoutPreferredWidth(float width);

    void PlayIContentTipBorderShow();
    void StopIContentTipBorderShow();
    void InitIContentTipBorderShow();

    // The shift that brings a body from minX to maxX inside a canvas from left to left + width.
    static float ShiftInside(float minX, float maxX, float left, float width);

protected:
    // Moves the body sideways (narrowing it when it must) so that it lies inside the screen, the arrow staying on
    // the control; for a tip that opens near the screen's edge.
    void ClampContentInsideScreen();
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;
    void UpdateRect();
    void Open(Ref<Node> go, bool playsBorders);

private:
    bool isAutoHide = false;
    float autoHideCd = 0;

    COMPONENT(ContentBaseTip, Component);
};

// A tip that says something.
class TxtContentTip final : public ContentBaseTip {
public:
    // With a card pack among the rewards, the tip explains the pack.
    void Init(std::string_view textId, DirectionType direction, Ref<Node> relativeGo,
              const RewardConfigSet& rewardConfigSet = {});
    void InitWithText(std::string_view descText, DirectionType direction, Ref<Node> relativeGo);
    // Keeps the body inside the screen before it first shows.
    void ShowAdaptive(Ref<Node> go);
    using ContentBaseTip::Init;

private:
    void SetPadding(float across, float upDown);

    Ref<Node> _cardPackTxtTips;
    Ref<Node> _bgLayoutGroup;

    COMPONENT(TxtContentTip, ContentBaseTip);
};
