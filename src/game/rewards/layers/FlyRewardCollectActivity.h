// The reward layer of the collect events and of many other events: one reward that the caller hands over flies in
// to the middle, or a set is laid out in a grid; a tap flies them out, lets them vanish or just closes.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/rewards/layers/FlyRewardGridLayer.h"

class FlyRewardCollectActivity final : public FlyRewardGridLayer {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/FlyRewardCollectActivity";

    // A collect event's stage reward: its cell, or else the set.
    void ShowRewardLayer(Ref<Node> rewardObj, const RewardConfigSet& rewardConfigSet, ActivityType activityType,
                         Callback<> callback = {});
    void ShowRewardLayer(Ref<Node> rewardObj, const RewardConfigSet& rewardConfigSet, ActivityType activityType,
                         bool isLevelPassReward3, Callback<> callback);
    void ShowRewardLayer(const RewardConfigSet& rewardConfigSet, ActivityType activityType, bool isNeedFly,
                         Callback<> callback, bool isRewardsDisappear);
    void ShowRewardLayer(const RewardConfigSet& rewardConfigSet, std::string_view titleName, Callback<> callback,
                         bool isNormalTitle);
    void OnTapBtnClick() override;

    static std::string TitleOf(ActivityType type);
    static SingleRewardType CellTypeOf(ActivityType type);

protected:
    void OnDestroy() override;

private:
    void TakeSingleObject(Ref<Node> rewardObj);
    void TakeSet(const RewardConfigSet& rewardConfigSet);
    Routine ShowMoreRewardAni();
    Routine FlyOneReward();
    Routine FlyOutRoutine() override;
    Routine DisappearRoutine();
    void PlayOpenCardPackAnim() override;
    void CloseViewWithDisappear();

    Ref<Node> rewardRoot;
    Ref<SingleReward> rewardObj;
    Vec3 startPos{0}, endPos{0};
    bool isRewardsDisappear = false;
    ActivityType activityType{};

    COMPONENT(FlyRewardCollectActivity, FlyRewardGridLayer);
};
