// Cumulative wins' panel in the pre-level window: a banner to join, to start a lost round again or to claim a place's
// box, or, while a race runs, the five racers in place order with a finish marker between those home and the rest.
#pragma once

#include "game/level/flow/GameStartAlert.h"

class ButtonEx;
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

    void Fill(int profile, int rank, int progress, int maxProgress);

private:
    std::string rankPath;
    COMPONENT(CumulativeWinsPlayerNode, Component);
};

class CumulativeWinsRankNode final : public Component {
public:
    Ref<CumulativeWinsPlayerNode> m_selfNode;
    std::vector<Ref<CumulativeWinsPlayerNode>> m_robotNodes;
    Ref<Node> m_endingTrans;

    void Init() {}
    void Refresh(bool isClick);
    COMPONENT(CumulativeWinsRankNode, Component);
};

class CumulativeWinsInfoNode;

class CumulativeWinsSwiftNode final : public Component {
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
    void OnDisable() override { m_hasReportedBannerShow = false; }

private:
    void SetState(bool hasReward);
    void ReportBannerShow();
    Ref<CumulativeWinsInfoNode> m_InfoNode;
    bool m_hasReportedBannerShow = false;
    COMPONENT(CumulativeWinsSwiftNode, Component);
};

class CumulativeWinsInfoNode final : public GameStartPanel {
public:
    Ref<CumulativeWinsSwiftNode> m_swiftNode;
    Ref<CumulativeWinsRankNode> m_rankNode;
    Ref<Text_Time> m_countdownText;
    Ref<TextLabelEx> m_finishText;
    Ref<Node> m_bottomLine;

    void Init() override;
    void SetBottomLineActive(bool active) override;
    void Refresh(bool isClick) override;
    COMPONENT(CumulativeWinsInfoNode, GameStartPanel);
};
