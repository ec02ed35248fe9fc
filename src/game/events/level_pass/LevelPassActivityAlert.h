// The earlier level pass's window: a cycle of fifteen pass levels whose boxes pay out at three, eight and fifteen.
// An opening grants at most one box that has become due, and reopens itself once its reward has been shown; its
// button starts the next pass level through the pre-level window.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class RewardBoxContentTip;
class TextLabelEx;

class LevelPassActivityAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/LevelPassActivity/LevelPassActivityAlert";
    static constexpr int kCycle = 15;
    static constexpr int kBoxLevels[3] = {3, 8, 15};

    Ref<ButtonEx> closeBtn, sureBtn;
    Ref<Node> startBg, rewardBg;
    Ref<TextLabelEx> startDesTxt, rewardDesTxt, keyNumTxt;
    Ref<Node> giftBox1, giftBox2, giftBox3;
    Ref<ButtonEx> giftBtn1, giftBtn2, giftBtn3;
    Ref<RewardBoxContentTip> rewardTip1, rewardTip2, rewardTip3;
    Ref<Image> rewardBox1, rewardBox2, rewardBox3;
    Ref<Node> mask;
    bool isActivityStart = false;
    int showBlackType = 1;

    ActivityType activityType() const override;
    void SetData(bool isStart, int showBlackType);
    void OnCloseBtn() override;
    // While a box is given, its show runs to the window's return: the back key waits for it, as a tap does.
    void OnEscape() override;
    void OnSureBtn();
    void OnGiftBtn1() { ToggleTip(0); }
    void OnGiftBtn2() { ToggleTip(1); }
    void OnGiftBtn3() { ToggleTip(2); }

private:
    void ShowRewardPage();
    void ShowBoxes(int openBelow, int closedAt);
    void Grant(int box);
    void ToggleTip(int box);
    void ShowTipSoon(int box);
    void LoadBox(int box, std::string_view sprite);
    COMPONENT(LevelPassActivityAlert, BaseAlert);
};
