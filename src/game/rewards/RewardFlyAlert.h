// The window that makes rewards that were granted fly from the middle of the screen to the bars and buttons that
// count them, and then closes and calls back. Open it through RewardU::FlyReward.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class SingleReward;
enum class SingleRewardType : int;

class RewardFlyAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/RewardFlyAlert";
    static constexpr float kSafetyClose = 6;

    void InitUI(const RewardFlyConfigSet& flyConfigSet, Callback<> callback, SingleRewardType rewardType);
    void InitUI(const std::vector<CommonRewardConfig>& rewardConfigList, Callback<> callback,
                SingleRewardType rewardType, bool isMainRewardFly);
    void InitUI(const CommonRewardConfig& commonReward, Callback<> callback, SingleRewardType rewardType);
    // Before InitUI.
    void SetPropPos(float propStartY, float propSpaceX, float propSpaceY);
    void OnCloseBtn() override;

    // Stars, coins, the boosters and other props, lives, and (in a list) ladder items, leaving out empty groups.
    // Only items that have somewhere to fly are kept.
    static std::vector<RewardFlyConfig> SortRewardConfigs(const std::vector<RewardConfig>& entries, bool isList);
    // Where the first cell stands on a screen of this design height.
    static float StartPosY(int designHeight, bool canShowBanner);
    // Where the k-th prop stands: three to a row, the middle one first.
    static Vec2 PropPos(int k, float startY, float spaceX, float spaceY);

    float propStartPosY = -400;
    float propPosSpaceY = 140;
    float propPosSpaceX = 120;

protected:
    void OnDestroy() override;

private:
    void Begin(std::vector<RewardFlyConfig> groups, Callback<> callback);
    void Fly();
    void FlySingleReward();
    void OnCellArrived();
    void SetUIPosition();

    std::vector<RewardFlyConfig> rewardFlyConfigList;
    Ref<SingleReward> rewardItem;
    Callback<> finishCallback;
    RewardFlyConfig rewardFlyConfig;
    SingleRewardType curRewardType{1};
    int curIdx = -1;
    int rewardListLen = 0;
    bool isDone = false;
    int flyRewardNum = 0;
    bool isPosSet = false;
    bool isMainFly = false;
    bool hasFinished = false;

    COMPONENT(RewardFlyAlert, BaseAlert);
};
