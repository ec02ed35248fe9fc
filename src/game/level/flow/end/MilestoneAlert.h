// The presentation of a milestone's reward at home, and the coin counter that the rewards of a level fly to.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CoinBar;
class CanvasGroup;
class Particles;
class SingleReward;
class Skeleton;
class TextLabelEx;
struct MilestoneVo;

class MilestoneAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Milestone/MilestoneAlert";
    static constexpr int kLongestRewardWait = 300;

    Ref<Node> _titleTrans;
    Ref<Node> _descTrans;
    Ref<Node> _medalTrans;
    Ref<TextLabelEx> _descText;
    Ref<TextLabelEx> _levelText;
    Ref<Skeleton> _skeleton;
    Ref<Skeleton> _effectSpine;
    Ref<Node> _rewardParentTrans;
    Ref<Particles> _ribbonParticle;
    Ref<Particles> _fireworkParticle;
    Ref<Particles> _starParticle;
    Ref<CanvasGroup> _backLightCanvasGroup;
    Ref<Animator> _tapToContinueAnimator;
    Ref<ButtonEx> _continueBtn;

    void Init(const MilestoneVo* milestoneVo);
    void OnContinueClick();
    void OnOneRewardLoadFinished();

    bool CanContinue() const;
    int RewardCount() const { return int(_singleRewards->size()); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Routine ShowAnim();
    Routine FlyRewardsAndClose();

    const MilestoneVo* _milestoneVo = nullptr;
    RewardConfigSet _configSet;
    std::shared_ptr<std::vector<Ref<SingleReward>>> _singleRewards = std::make_shared<std::vector<Ref<SingleReward>>>();
    std::vector<Vec2> _endPosList;
    int _rewardLoadFinishedCount = 0;
    bool _isClicked = false;
    bool _didFadeOutMusic = false;

    COMPONENT(MilestoneAlert, BaseAlert);
};

// A copy of the home coin bar at the top of the level's screen, for coins that fly during a level.
class TempGetFlyCoinAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/FlyCoin/TempGetFlyCoinAlert";
    static constexpr std::string_view kHitEffect = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";

    Ref<Node> topNode;
    Ref<CanvasGroup> group;
    Ref<CoinBar> coinBar;

    Ref<Node> GetFlyTargetTransform() const;
    // With the coins that the coming flight adds.
    void DoShow(int totalAddCoins);
    void FlyCoinOneDone(int count);
    void FlyCoinAllDone();

    int ShownCoins() const;
    // What the bar shows once everything has landed.
    static int DerivedCoins();

private:
    void OnEnable() override;
    void OnDisable() override;
    void AddCoinHitEffectObj(const std::string& path, Ref<Node> effect);

    COMPONENT(TempGetFlyCoinAlert, BaseAlert);
};
