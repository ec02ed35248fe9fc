// The cumulative-wins window: five dogs running along their roads, one step a won level, a box for each of the first
// three to reach the finish. It shows what it showed last, then runs the dogs on to where they are now; the player
// claims a place's box here, and starts the next level from it.
#pragma once

#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <array>

class ButtonEx;
class CanvasGroup;
class Image;
class Particles;
class ResQueue;
class RewardBoxContentTip;
class Skeleton;
class TextLabelEx;
class Text_Time;
class UserAvatar;
class UserName;

// One racer's road, used for the player and the robots alike; m_isPlayer sets the dog's colour,
// and the claim callback is what the player's road has in addition.
class CumulativeWinsRoadNode final : public Component {
public:
    // DogStartX counts from the road's left edge, the others from its width. In running order they
    // are the last waiting step (-212), the line that sets off the finish (-150) and the final
    // stop outside the road (200); that order must hold for the finish to play.
    static constexpr float DogStartX = 278, DogEndOffsetX = -212, DogCompleteOffsetX = -150, DogOutOffsetX = 200;

    Ref<ButtonEx> m_claimBtn;
    Ref<Node> m_completeNode;
    Ref<Image> m_rankIconInButton;
    Ref<Image> m_rankIconInEnding;
    Ref<Image> m_rewardBoxIcon;
    Ref<UserName> m_userName;
    Ref<Skeleton> m_dogSpine;
    Ref<TextLabelEx> m_indexText;
    Ref<UserAvatar> m_userAvatar;
    Ref<ButtonEx> m_endingBtn;
    Ref<Particles> m_completeEffect;
    Ref<Node> m_smokeEffect;
    Ref<Node> m_rankLightContainer;
    // The finish panel slides from the first x to the second in the given seconds; the second is
    // also its resting place in Fill.
    float m_completeNodeStartX = 515, m_completeNodeEndX = 85, m_completeNodeMoveDuration = 0.6f;

    using TipsCallback = Callback<int, Vec3, DirectionType, Ref<Node>>;
    // To be called once before Fill, as it attaches the button handlers and sets the side.
    void Init(bool isPlayer, Callback<> claimCallback, TipsCallback showTipsCallback);
    void Fill(int robotId, int displayProgress, int maxProgress, int rank);
    // Returns the run's length in seconds, 0 when there is nothing to run.
    float PlayProgressAnimation(int progressTo);
    float GetDogPositionX(int progress, int maxProgress) const;
    Vec3 GetRewardBoxPosition() const;
    Vec3 GetTipPosition() const;
    // Counts from zero, so 0 is first place.
    int Rank() const { return m_rank; }
    void KillAllTween();

protected:
    void OnDestroy() override;

private:
    void Play(std::string_view what, bool loop);
    void OnUpdateMove();
    void OnReachEndpoint();
    void PlayCompleteNodeAnimation();
    void ShowIndex(int progress);

    // Set when the finish has been played, cleared at the start of a run.
    bool m_isDogCompleteAnimation = false;
    bool m_isPlayer = false;
    int m_rank = 0;
    // The step the dog stands on or is running to. m_shownProgress is the number on the label,
    // which trails it during a run.
    int m_curProgress = 0;
    int m_shownProgress = 0;
    int m_maxProgress = 0;
    Callback<> m_claimCallback;
    TipsCallback m_showRewardTipsCallback;
    std::vector<Tween> m_tweeners;
    // One entry for each sprite load, unloaded in OnDestroy.
    std::vector<std::string> loadedPaths;
    COMPONENT(CumulativeWinsRoadNode, Component);
};

// Holds the player's road apart from the robot roads; seats are matched to them by RoadOfSeat and
// not by list index.
class CumulativeWinsMainAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/CumulativeWins/CumulativeWinsMainAlert";
    // ShowPlayButtonHeight is compared with the screen height after 100 has been taken off for a
    // possible banner.
    static constexpr float SafeHeight = 2000, ShowPlayButtonHeight = 2250;
    static constexpr std::array<std::string_view, 6> ReferredSpritesList{
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox8",
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox9",
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox10",
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox8_2",
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox9_2",
        "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox10_2"};

    Ref<CanvasGroup> m_rootCanvasGroup;
    Ref<Node> m_contentTran;
    Ref<Node> m_mask;
    Ref<ButtonEx> m_closeBtn;
    Ref<ButtonEx> m_playBtn;
    Ref<Text_Time> m_countdownText;
    Ref<TextLabelEx> m_tipsText;
    Ref<TextLabelEx> m_titleText;
    Ref<TextLabelEx> m_finishText;
    Ref<Node> m_rewardBoxContainer;
    Ref<RewardBoxContentTip> m_rewardTips;
    Ref<ButtonEx> m_closeTipsBtn;
    Ref<CumulativeWinsRoadNode> m_playerRoad;
    std::vector<Ref<CumulativeWinsRoadNode>> m_robotRoadList;
    std::vector<Ref<ButtonEx>> m_rewardBoxBtnList;
    // Filled by the claim and copied into the callback that opens the reward layer.
    RewardConfigSet m_rewardConfigSet;
    int m_rewardRank = 0;
    // Decided once in OnStart from the screen height; later refreshes only combine it with the
    // race state.
    bool m_playBtnAvailable = true;
    // Cleared on the ways out that lead to something else, a claimed reward or the next level, so
    // that OnCloseBtn leaves isNextAutoPop alone.
    bool m_shouldShowAutoPicAfterClose = true;
    bool listensForBanner = false;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::CumulativeWins; }
    bool useGM() const override { return true; }

    // True draws the roads at the last shown positions, ready for Replay; false draws them where
    // they are now.
    void RefreshUI(bool showAction);
    void ShowRewardTips(int rank, Vec3 position, DirectionType direction, Ref<Node> go);
    // OnEscape reads the mask's state, so raising it holds off the back key as well.
    void SetMaskActive(bool active) { m_mask->SetActive(active); }
    void OnClaimBtnClick();
    void OnCloseTipsBtnClick();
    void ShowGameStartAlert();
    void OnCloseBtn() override;
    void OnEscape() override;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A short screen keeps the banner away while the race shows, as the balloon race does.
    static void HideBannerOnShortScreen();
    // An automatic tip uses AutoShow and comes without the closing button; ShowRewardTips is the
    // tapped form.
    void ShowTipsOf(int rank, Vec3 position, DirectionType direction, Ref<Node> go, bool automatic);
    void RefreshPlayBtn();
    void RefreshCountdown();
    Ref<CumulativeWinsRoadNode> RoadOfSeat(int seat) const;
    // Needs the roads to have been filled from the last shown positions first.
    Routine Replay();
    void ShowFirstEnterTips();
    void OnRewardFinish();
    COMPONENT(CumulativeWinsMainAlert, BaseAlert);
};
