// The dream adventure's panel in the pre-level window: the climb's step and climbers while climbing, or a start
// button (during a cool-down an advert button) so that a climb can start from there.
#pragma once

#include "game/level/flow/GameStartAlert.h"

class ButtonEx;
class TextLabelEx;
class Text_Time;
class TweenRectPosition;
class UserAvatar;

class DreamAdventureInfo final : public GameStartPanel {
public:
    Ref<TweenRectPosition> _tweenPos;
    Ref<Text_Time> _cdTime;
    Ref<TextLabelEx> _txtFinished;
    Ref<Node> _bottomLine;
    Ref<Node> _startGo;
    Ref<Node> _playingGo;
    Ref<Node> _adStartGo;
    Ref<ButtonEx> _startBtn;
    Ref<ButtonEx> _adStartBtn;
    Ref<Node> _adLoading;
    std::vector<Ref<UserAvatar>> _avatars;
    Ref<TextLabelEx> _playerNumText;
    Ref<TextLabelEx> _progressText;
    std::vector<Ref<Node>> _staticGoArray;
    bool _isFinished = false;
    float _clickT = -1;

    void Init() override;
    void SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown, Callback<> onBannerSlideUp) override;
    void SetBottomLineActive(bool active) override;
    bool IsAutoPagePaused() const override { return _pageViewAutoPagePaused; }
    void ResetReportState() { _hasReportedBannerShow = _hasReportedBannerAdsShow = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshHeadIcons(int step);
    void UpdateCDButton();
    void ReportBannerShow();
    void ReportBannerAdsShow();
    void OnStartBtnClick();
    void OnAdStartBtnClick();
    void Join();
    void PlayJoinBannerAnim();
    void PausePageViewAutoPage();
    void ResumePageViewAutoPage();
    void OnCountdownFinishCD();
    void OnDreamAdventureCDEnd();
    void OnDreamAdventureCDUpdate();

    Ref<PageView> _pageView;
    Callback<> _onBannerSlideDown;
    Callback<> _onBannerSlideUp;
    bool _pageViewAutoPagePaused = false;
    bool _hasReportedBannerShow = false;
    bool _hasReportedBannerAdsShow = false;
    COMPONENT(DreamAdventureInfo, GameStartPanel);
};
