// Cumulative wins' panel in the pre-level window: a banner to join, to start a lost round again or to claim a place's
// box, or, while a race runs, the five racers in place order with a finish marker between those home and the rest.
#pragma once

#include "game/events/balloon_race/RaceBanner.h"
#include "game/level/flow/GameStartAlert.h"

class ButtonEx;
class CanvasGroup;
class Image;
class TextLabelEx;
class Text_Time;
class TweenRectPosition;
class UserAvatar;
class UserName;

class CumulativeWinsPlayerNode final : public Component {
public:
    Ref<UserAvatar> m_userAvatar;
    Ref<Image> m_rankImg;
    Ref<UserName> m_userName;
    Ref<TextLabelEx> m_progressText;
    Ref<CanvasGroup> m_canvasGroup;

    void Fill(int profile, int rank, int progress, int maxProgress);

private:
    std::string rankPath;
    COMPONENT(CumulativeWinsPlayerNode, Component);
};

class CumulativeWinsRankNode final : public Component {
public:
    float waitTime = 0.1f;
    Ref<CumulativeWinsPlayerNode> m_selfNode;
    std::vector<Ref<CumulativeWinsPlayerNode>> m_robotNodes;
    Ref<Node> m_endingTrans;
    Ref<Node> m_layoutGroup;

    void Init() {}
    void Refresh(bool isClick);

private:
    std::vector<Ref<Node>> m_byPlace;
    COMPONENT(CumulativeWinsRankNode, Component);
};

class CumulativeWinsInfoNode;

class CumulativeWinsSwiftNode final : public RaceSwiftNode {
public:
    Ref<TextLabelEx> m_tipsText;
    Ref<ButtonEx> m_sureBtn;
    Ref<ButtonEx> m_claimBtn;
    Ref<Image> m_claimBoxImg;
    Ref<Node> m_dogImg;
    Ref<Node> m_dogBackLight;
    Ref<Node> m_boxStaticBackLight;
    Ref<Node> m_boxBackLightFx;
    Ref<Node> m_claimBtnLightFx;

    void Init(Ref<CumulativeWinsInfoNode> infoNode);
    void Refresh();
    void OnSureBtnClick();
    void OnClaimBtnClick();

protected:
    Ref<TweenRectPosition> Slide() const override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetState(bool hasReward);
    void ReportBannerShow();
    Ref<CumulativeWinsInfoNode> m_InfoNode;
    bool m_hasReportedBannerShow = false;
    std::string spriteName; // the won box's, which opens when it is claimed
    COMPONENT(CumulativeWinsSwiftNode, RaceSwiftNode);
};

class CumulativeWinsInfoNode final : public GameStartPanel {
public:
    Ref<CumulativeWinsSwiftNode> m_swiftNode;
    Ref<CumulativeWinsRankNode> m_rankNode;
    Ref<Text_Time> m_countdownText;
    Ref<TextLabelEx> m_finishText;
    Ref<Node> m_bottomLine;
    Ref<TweenRectPosition> m_posTween;

    void Init() override;
    void SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown, Callback<> onBannerSlideUp) override;
    void SetBottomLineActive(bool active) override;
    void Refresh(bool isClick) override;
    bool IsAutoPagePaused() const override { return m_swiftNode && m_swiftNode->IsAutoPagePaused(); }
    COMPONENT(CumulativeWinsInfoNode, GameStartPanel);
};
