// The game's button: it dips when pressed, clicks when released, and tells the bus of every click.
#pragma once

#include "engine/ui/Button.h"

class Animator;
class Label;
class TextLabelEx;

// For a window or a row that wants the raw pointer events of one of its buttons.
using IClickEx = PressHandler;

class ButtonEx : public Button {
public:
    // The payload of "OnClickUIBtnEx".
    int InstanceId() const;

    void SetActive_Text1(bool active);
    void SetActive_Text2(bool active);
    // Switches the container that the countdown caption lives in.
    void SetActive_TextTime(bool active);
    // Shows a countdown in place of the caption, unless that time has passed. It does not switch back by itself.
    void SetTimeCountdown(int64_t endTime);

    void SetPressScale(float scale) { pressScale = scale; }
    // What a press shrinks about its pivot, and to what share of its size: 1 where it plays a clip of its own or does
    // not dip. A finger released on the rim that the dip leaves bare lands beside the button and clicks nothing.
    Ref<Node> DippingNode() const { return rootTransform; }
    float DipScale() const;
    // For a button whose release may never come, as when an advert takes over the screen.
    void ForcePressRecover();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    Ref<Image> img1; // dips in place of the whole button, when set
    Ref<Label> text1;
    Ref<Label> text2;
    Ref<Label> textTime;
    Ref<TextLabelEx> labelText1;
    Ref<TextLabelEx> labelText2;
    Ref<TextLabelEx> labelTextTime;
    Ref<IClickEx> clickAni;
    bool isPlayCustomAudio = false; // the button makes no sound of its own
    bool isPlayCloseAuido = false;

protected:
    void OnCreate() override;

private:
    float pressScale = 0.95f;

    Ref<Animator> btnAnimation;
    Ref<Node> rootTransform;
    Vec3 originalScale{1}; // the size it shows when not pressed
    bool dipped = false;

    COMPONENT(ButtonEx, Button);
};
