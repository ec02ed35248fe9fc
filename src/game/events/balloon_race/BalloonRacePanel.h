// The balloon race's panel in the pre-level window: a banner to join, to start a lost round again or to claim a won
// box, or, while a race runs, a strip of the five racers in place order; under both the event's countdown.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/events/balloon_race/RaceBanner.h"
#include "game/level/flow/GameStartAlert.h"

class ButtonEx;
class CanvasGroup;
class Image;
class PageView;
class TextLabelEx;
class Text_Time;
class TweenRectPosition;
class UserAvatar;
class UserName;
class BalloonRaceInfoNode;

// The player and the robots share this type; Fill takes plain values and does not know whose they
// are.
class BalloonRacePlayerNode final : public Component {
public:
    Ref<UserAvatar> m_userAvatar;
    Ref<Image> m_rankImg;
    Ref<UserName> m_userName;
    Ref<TextLabelEx> m_progressText;
    Ref<CanvasGroup> m_canvasGroup;

    void Fill(int headId, int borderId, const std::string& playerName, int nameStyleId, int rank, int progress,
              int maxProgress);

private:
    // What the last medal load returned, kept so that a later Fill can unload it.
    std::string rankPath;
    COMPONENT(BalloonRacePlayerNode, Component);
};

class BalloonRaceRankNode final : public Component {
public:
    float waitTime = 0.1f;
    // The player's place counted from 0. Refresh writes it and PlayShowAnim uses it as an insert
    // position, so Refresh has to come first.
    int selfRank = 0;
    Ref<BalloonRacePlayerNode> m_selfNode;
    // Filled by place, not by seat, so a robot can move to another node between two refreshes.
    std::vector<Ref<BalloonRacePlayerNode>> m_robotNodes;
    Ref<Node> m_layoutGroup;

    void Init() {}
    void Refresh(bool isClick);
    void SetAllNodesAlpha(float alpha);
    void HideAllNodes();

private:
    Routine PlayShowAnim();
    COMPONENT(BalloonRaceRankNode, Component);
};

// One button serves joining, restarting and claiming; the tap handler picks by the state of the
// race.
class BalloonRaceSwiftNode final : public RaceSwiftNode {
public:
    Ref<Node> m_startPic;
    Ref<Image> m_rewardPic;
    Ref<TextLabelEx> m_tipsText;
    Ref<TextLabelEx> m_sureBtnText;
    Ref<ButtonEx> m_sureBtn;
    Ref<Node> m_claimBtnBackLightFx;
    Ref<Node> m_rewardBoxBackLightFx;

    void Init(Callback<> updateCallback, Ref<BalloonRaceInfoNode> infoNode);
    void Refresh();
    void OnSureBtnClick();
    void ReportBannerShow();

protected:
    Ref<TweenRectPosition> Slide() const override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowStartLook(std::string_view tipsId);
    void Claim();
    void Join();

    Callback<> m_updateNodeCallback;
    // May be null: the code then redraws the banner alone and has no slide tween.
    Ref<BalloonRaceInfoNode> m_InfoNode;
    // Cleared in OnDisable, so each showing of the banner can be reported once.
    bool m_hasReportedBannerShow = false;
    // Empty until a claimable box has been drawn; Claim then leaves the picture as it is.
    std::string spriteName;
    COMPONENT(BalloonRaceSwiftNode, RaceSwiftNode);
};

class BalloonRaceInfoNode final : public GameStartPanel {
public:
    Ref<BalloonRaceSwiftNode> m_swiftNode;
    Ref<BalloonRaceRankNode> m_rankNode;
    Ref<Text_Time> m_countdownText;
    Ref<TextLabelEx> m_finishText;
    Ref<Node> m_bottomLine;
    Ref<TweenRectPosition> m_posTween;

    void Init() override;
    void SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown, Callback<> onBannerSlideUp) override;
    void SetBottomLineActive(bool active) override;
    // isClick asks for the strip's entrance animation; it has no effect while the banner shows.
    void Refresh(bool isClick) override;
    bool IsAutoPagePaused() const override { return m_swiftNode && m_swiftNode->IsAutoPagePaused(); }

    COMPONENT(BalloonRaceInfoNode, GameStartPanel);
};
