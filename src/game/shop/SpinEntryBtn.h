// The spin wheel's button on the home screen: shown while the wheel is open and has spins left in this period, it
// counts down to the next period, marks the shop tab while the free spin is unused, and opens the wheel.
#pragma once

#include "engine/scene/Component.h"

class ButtonEx;
class MainSceneUI;
class TextLabelEx;

class SpinEntryBtn final : public Component {
public:
    static constexpr std::string_view kPath = "Assets/Res/Prefabs/UI/MainScene/Main/ActivityBtn_Spin";
    static constexpr float kRedDotDelay = 1.2f;

    Ref<ButtonEx> button;
    Ref<TextLabelEx> txtTime;
    Ref<Node> redDot;

    // Puts the button in the home screen's right column; it keeps itself up to date from then on.
    static void Create(Ref<MainSceneUI> home);
    static bool MayShow();

    void UpdateSpinBtn(bool isStart);
    // The period is over: the button hides until the counters have turned.
    void SpinBtnEnd();
    void OnClick();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnUpdateActiveBtn() { UpdateSpinBtn(false); }
    void ShowTime();

    Ref<MainSceneUI> home;
    bool isSpinBtnShowed = false;
    bool listens = false;
    int64_t endTime = 0;
    int64_t shownSecond = -1;

    COMPONENT(SpinEntryBtn, Component);
};
