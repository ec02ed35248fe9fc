// The one-on-one race's banner in the pre-level window: before joining it offers the race; after, it shows both
// sides' energies moving on from what was last shown, and the race clock.
#pragma once

#include "game/level/flow/GameStartAlert.h"

class ButtonEx;
class PageView;
class TextLabelEx;
class Text_Time;
class TweenRectPosition;
class UserAvatar;

class OneOnOneInfo final : public GameStartPanel {
public:
    Ref<Node> Bg;
    Ref<TextLabelEx> txtTitle;
    Ref<Text_Time> cdTime;
    Ref<TextLabelEx> txtFinished;
    Ref<ButtonEx> startBtn;
    Ref<TextLabelEx> blueName, redName, blueNum, redNum;
    Ref<Node> redNumRect, energyProgress, blueCrown, redCrown;
    Ref<UserAvatar> blueHeadIcon, redHeadIcon;
    Ref<Node> bottomLine;
    Ref<TextLabelEx> bottomTxt;
    Ref<Node> roleRoot, progressRoot;
    Ref<TweenRectPosition> posTween;

    bool isFinished = false;
    int oneOnOneEnergyCount = 0, oneOnOneRobotEnergyCount = 0; // the energies last shown
    bool hasReportedShowBanner = false;

    void SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown, Callback<> onBannerSlideUp) override;
    void SetBottomLineActive(bool active) override;
    void Init() override;
    bool IsAutoPagePaused() const override { return pageViewAutoPagePaused; }
    void OnClaimBtnClick();
    void PausePageViewAutoPage();
    void ResumePageViewAutoPage();

protected:
    void OnDisable() override;

private:
    void ShowClock();
    void DrawBar(int blue, int red);
    void UpdateBeforProgress();
    void UpdateProgress();
    void SaveEnergyData();
    void ShowProgress();
    void PlayJoinBannerAnim();
    void SetPaging(bool paused);

    Ref<PageView> pageView;
    Callback<> onBannerSlideDown, onBannerSlideUp;
    bool pageViewAutoPagePaused = false;

    COMPONENT(OneOnOneInfo, GameStartPanel);
};
