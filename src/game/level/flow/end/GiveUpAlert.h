// The windows that ask before something is left: the running level, or the game itself.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class Image;
class LevelQuitTip;
class ResQueue;
class TextLabelEx;

// Abandoning the running level costs a life and records the loss; then the level is offered again.
class GiveUpAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/GiveUp/GiveUpAlert";

    Ref<TextLabelEx> desc;
    Ref<TextLabelEx> btnTxt;
    Ref<Node> timeLifeObj;
    Ref<Image> LifeIcon;
    Ref<LevelQuitTip> levelQuitTip;

    static void PreLoad(ResQueue& queue);

    void OnExitButtonPressed();
    // Once the player has given up, the way back into the level is shut: the window waits for the retry.
    void OnResumeButtonPressed() {
        if (!closed) OnCloseBtn();
    }
    void OnCloseButtonPressed() {
        if (!closed) OnCloseBtn();
    }
    void OnEscape() override;

    bool IsConfirmed() const { return closed; }

private:
    void OnEnable() override;
    void LeaveOneShot();

    // The give-up was confirmed: later presses count for nothing.
    bool closed = false;

    COMPONENT(GiveUpAlert, BaseAlert);
};

// Asks whether to quit the game.
class LeaveGameAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Tips/LeaveGameAlert";

    Ref<TextLabelEx> title;
    Ref<TextLabelEx> desc;
    Ref<TextLabelEx> btnTxt;
    Ref<Node> closeBtn;
    Ref<Node> quitBtn;

    void Leave();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

    COMPONENT(LeaveGameAlert, BaseAlert);
};

// Confirms signing out of the account that the save is bound to.
class SignOutView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/SignOutView";

    Ref<TextLabelEx> tile;
    Ref<TextLabelEx> logoutDesc1;
    Ref<TextLabelEx> logoutDesc2;
    Ref<Node> closeBtn;
    Ref<Node> YesBtn;
    Ref<Node> NoBtn;

    void OnClickYes();
    void OnClickNo();
    void OnOut();
    void OnEscape() override { OnOut(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OpenSettings();

    COMPONENT(SignOutView, BaseAlert);
};

// A plain message with up to two buttons.
class CommonView final : public BaseAlert {
public:
    Ref<TextLabelEx> tile;
    Ref<TextLabelEx> desc;
    Ref<TextLabelEx> okBtnTxt;
    Ref<TextLabelEx> cancleBtnTxt;
    Ref<Node> okBtn;
    Ref<Node> cancleBtn;
    Ref<Node> layoutGridCenter;

    void SetData(std::string_view tile_, std::string_view desc_, bool showOk, bool showCancle, Callback<> okCallBack_,
                 Callback<> cancleCallBack_);
    void OnOkClick();
    void OnCancleClick();

private:
    void OnEnable() override;

    Callback<> okCallBack;
    Callback<> cancleCallBack;

    COMPONENT(CommonView, BaseAlert);
};
