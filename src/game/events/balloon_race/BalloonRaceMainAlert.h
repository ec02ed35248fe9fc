// The balloon race window: five balloons on their roads, one step a won level, the round's box at the top for the
// first to arrive. It first shows what it showed last, then plays what happened since: balloons that popped fall,
// balloons rise, the winner crosses the line. The winner claims here; a round lost to a robot starts again on closing.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <array>

class BalloonRaceRoadNode;
class ButtonEx;
class CanvasGroup;
class Image;
class ResQueue;
class RewardBoxContentTip;
class TextLabelEx;
class Text_Time;

class BalloonRaceMainAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/BalloonRace/BalloonRaceMainAlert";
    static constexpr std::string_view kHelpKey = "Prefabs_remote/UI/BalloonRace/BalloonRaceHelpAlert";
    static constexpr std::array<std::string_view, 3> ReferredSpritesList{
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox1",
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox2",
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox11"};

    Ref<CanvasGroup> m_rootCanvasGroup;
    Ref<Node> m_contentTrans;
    Ref<Node> m_mask;
    Ref<ButtonEx> m_closeBtn;
    Ref<ButtonEx> m_helpBtn;
    Ref<Text_Time> m_countdownText;
    Ref<TextLabelEx> m_tipsText;
    Ref<TextLabelEx> m_titleText;
    Ref<TextLabelEx> m_finishText;
    Ref<Node> m_roadContainer;
    Ref<Node> m_rewardBoxContainer;
    Ref<RewardBoxContentTip> m_rewardTips;
    Ref<ButtonEx> m_closeTipsBtn;
    Ref<BalloonRaceRoadNode> m_playerRoad;
    std::vector<Ref<BalloonRaceRoadNode>> m_robotRoadList;
    Ref<ButtonEx> m_rewardBoxBtn;
    Ref<Image> m_rewardBoxImage;
    RewardConfigSet m_rewardConfigSet;
    bool m_shouldShowAutoPicAfterClose = true;

    static void PreLoad(ResQueue* queue);

    ActivityType activityType() const override { return ActivityType::BalloonRace; }
    bool useGM() const override { return true; }

    void OnHelpBtnClick();
    void OnCloseBtnClick() { OnCloseBtn(); }
    void OnCloseTipsBtnClick();
    void OnRewardBoxBtnClick();
    void OnClaimBtnClick();
    void ShowRewardTips(int rank, Vec3 position, DirectionType direction, Ref<Node> go);
    void AutoShowRewardTips(int rank, Vec3 position, DirectionType direction, Ref<Node> go);
    // Blocks the input below (true) or frees it.
    void SetMaskActive(bool active);
    void OnTimeOut();
    void OnCloseBtn() override;
    void OnEscape() override;
    // Draws the race: with showAction, as it was last shown, so that the replay can move it on.
    void RefreshUI(bool showAction);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static bool IsShowBanner();
    void HideBannerOnShortScreen();
    void UpdateLayout();
    void RefreshCountdown();
    void RefreshRoads(bool showAction);
    Ref<BalloonRaceRoadNode> RoadOfSeat(int seat) const;
    bool IsReplayDue();
    Routine DoPlayProgressAnimation();
    void ShowFirstEnterTips();
    DirectionType TipDirection(Vec3 world) const;
    void ShowTipsOf(int rank, Vec3 position, DirectionType direction, Ref<Node> go, bool automatic);
    void OnBoxLoaded(int round, const std::string& path, Ref<Node> box);
    void OnRewardFinish();
    void OnHelpViewClosed();

    bool replaying = false;
    bool listensForBanner = false;

    COMPONENT(BalloonRaceMainAlert, BaseAlert);
};
