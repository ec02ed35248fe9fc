// The spin wheel: eight reward segments, six spins in each eight-hour period of the UTC day (the first free, the
// others each for a rewarded video), six lamps that count them and a gift box after the last. The reward of a spin is
// granted, and the spin counted and saved, the moment the wheel starts; the turning only shows what was drawn.
//
// One source file per topic: SpinAlert.cpp (opening, buttons, lamps, closing), SpinAlertRotation.cpp (a spin, its
// reward view, the lamp flight and the box), SpinItem.cpp (one segment).
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/shop/SpinWheel.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class Image;
class RewardBoxContentTip;
class SingleReward;
class Skeleton;
class TextLabelEx;
class Text_TimeCountdown;

// One segment of the wheel.
class SpinItem final : public Component {
public:
    Ref<Image> imgIcon;
    Ref<Image> endlessIcon;
    Ref<TextLabelEx> txtCount;
    bool isEndless = false;
    RewardConfig rewardCfg;
    std::string targetPath;

    void InitUI(const SpinRewardVo& data, bool isJackpot);
    // Dims while the wheel turns fast, and brightens as it slows.
    void ShowFast();
    void ShowNormal();
    // The item table's icon name, with "Endless" for unlimited lives.
    static std::string GetRewardsIcon(int itemId, int64_t itemTime);

protected:
    void OnDestroy() override;

private:
    COMPONENT(SpinItem, Component);
};

class SpinAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Spin/SpinAlert";
    static constexpr std::string_view kBoxPath = "Assets/Res/Effects/Spine/UI/MainScene/GiftBox6";
    static constexpr std::string_view kTrailPath = "Assets/Res/Effects/Particle/UI/MainScene/DailyBonusTrail";
    static constexpr std::string_view kHitPath =
        "Assets/Res/Effects/Particle/UI/MainScene/SpinRewardCollectParticle_Hit";
    static constexpr std::string_view kCoinStoreKey = "Prefabs/UI/CommonUI/CoinStoreAlert/CoinStoreAlert";
    static constexpr std::string_view kRollSound = "MainScene/Wheel_rolling_Short";
    // Nine full turns and a little, over eleven seconds; the last stretch is a slow walk to the segment.
    static constexpr float kSpinTime = 11;
    static constexpr float kTurns = 3240;
    static constexpr float kOvershoot = 35;
    static constexpr float kSettleTime = 1.8f;
    static constexpr float kSwaySpeed = 0.05f;
    static constexpr float kSwayRange = 5;

    NESTED_ENUM(SpinReturnType, Normal = 0, CoinStore = 1, CoinStoreMain = 2);

    // --- Linked in the template. ---

    std::vector<Ref<SpinItem>> spinItemList;
    std::vector<Ref<Node>> progressList;
    Ref<Node> tfSpin;
    Ref<ButtonEx> closeBtn;
    Ref<ButtonEx> startSpinBtn;
    Ref<ButtonEx> freeSpinBtn;
    Ref<ButtonEx> startSpinGrayBtn;
    Ref<ButtonEx> getRewardBtn;
    Ref<ButtonEx> spinGrayBtn;
    Ref<ButtonEx> startSpinBtn_B;
    Ref<Node> btnB_LoadingIcon;
    Ref<Node> btnB_ReadyIcon;
    Ref<TextLabelEx> txtAdBtn;
    Ref<TextLabelEx> txtAdBtn_B;
    Ref<TextLabelEx> txtAdGrayBtn;
    Ref<TextLabelEx> txtTimeCount;
    Ref<Text_TimeCountdown> txtTimeCountdown;
    Ref<Animator> lightAnimator;
    Ref<Animator> pointAnimator;
    Ref<Animator> rewardAni;
    Ref<Image> rewardBlurObj;
    Ref<Node> innerBlurObj;
    Ref<Node> rewardTran;
    Ref<Node> jackPotEffect;
    Ref<Node> bgEff;
    Ref<Node> rewardBoxRoot;
    Ref<ButtonEx> giftBoxBtn;
    Ref<RewardBoxContentTip> rewardBoxContentTip;
    Ref<Node> flyRoot;

    // --- State. ---

    SpinWheel wheel;
    RewardConfigSet boxRewardCfg;
    int rewardIndex = -1;
    std::optional<RewardConfig> spinReward;
    bool isPlaying = false;
    bool isShowBoxReward = false;
    bool isGetBoxReward = false;
    bool isRewardBoxShow = false;
    std::string boxResPath;
    Ref<Node> boxSpine;
    SpinReturnType m_spinReturnType = SpinReturnType::Normal;
    int64_t resetTime = 0;
    int64_t lastResetSecond = -1;
    Ref<SingleReward> singleReward;
    std::string singleRewardPath;

    ActivityType activityType() const override { return ActivityType::Spin; }
    bool ignoreTimeScaleInLevel() const override { return true; }

    // Set by the opener right after the window has opened; from the shop the wheel spins at once.
    void SetReturnType(SpinReturnType type);
    void OnClickSpin();
    void OnClickSpin_B();
    void OnGetRewardBtnClick();
    void OnCloseBtn() override;
    void OnEscape() override;
    void OnGiftBoxClick();
    static void RefreshSpinData();

    // The segment that this spin lands on.
    int GetRewardIndex() const;
    // What the buttons show: 1 video spin, 2 free spin, 3 and 6 grey, 4 collect, 5 grey wheel.
    int ButtonState() const;
    void SetButtonState(int state);
    void UpdateButton();
    void ShowProgress();
    void SetProgressItem(int index, bool lit);
    // The next period boundary, counted down by the window.
    int64_t ResetTime() const { return resetTime; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void FillSpinData();
    void RefreshBoxTip();
    void RefreshCountdown(bool force);
    void StartIdleSway();
    void StopIdleSway();
    void OnVideoLoaded();
    void OnVideoEnd(bool completed);
    void StartRotate(bool completed);
    void LogAdSpin(std::string_view format) const;
    Routine Rotate();
    void OnRotateFinish();
    void ShowReward();
    void OnRewardShown(const std::string& path, Ref<Node> made);
    Routine FlyToProgress(int idx);
    void OnLampReached(int idx, Ref<Node> trail);
    Routine GrantBox();
    void GrantBoxRewards();
    void OnShowBoxClose();
    void OnClickClose();
    void OnRotateStep();
    bool IsVideoMissing() const;

    void CloseAnimated(bool removeBlackBg);

    void ResumeAfterHiding();

    Tween idleTween;
    Tween spinTween;
    RoutineHandle rotation;
    RoutineHandle boxRoutine;
    RoutineHandle flight;
    int flightLamp = -1;
    bool opened = false;
    float idleStartAngle = 0;
    float idleSpeed = kSwaySpeed;
    int lastRollSegment = 0;
    bool listensForVideo = false;
    bool isWaitingVideo = false;
    Ref<Node> trailObj;
    bool started = false;

    COMPONENT(SpinAlert, BaseAlert);
};
