// The merge events' reward layer: a granted set in a grid under a title and a line, or merge boxes won in levels,
// one box cell that counts down and gives way to its rewards. The cells wear the look of the event that asks; a tap
// flies them home, or opens the card packs first. It only shows: the caller has granted everything.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/rewards/layers/FlyRewardGridLayer.h"

class FlyRewardMergeActivity final : public FlyRewardGridLayer {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/FlyRewardMergeActivity";

    // A set, in the look of one generation. An empty title takes the generation's own; an empty line stays hidden.
    void ShowRewardLayer(const RewardConfigSet& rewardConfigSet, std::string_view titleName, std::string_view desc,
                         bool isNeedFly, Callback<> callback = {});
    void ShowMerge2RewardLayer(const RewardConfigSet& rewardConfigSet, std::string_view titleName,
                               std::string_view desc, bool isNeedFly, Callback<> callback = {});
    void ShowMerge3RewardLayer(const RewardConfigSet& rewardConfigSet, std::string_view titleName,
                               std::string_view desc, bool isNeedFly, Callback<> callback = {});
    void ShowMerge4RewardLayer(const RewardConfigSet& rewardConfigSet, std::string_view titleName,
                               std::string_view desc, bool isNeedFly, Callback<> callback = {});
    void ShowMerge5RewardLayer(const RewardConfigSet& rewardConfigSet, std::string_view titleName,
                               std::string_view desc, bool isNeedFly, Callback<> callback = {});
    void ShowMerge6RewardLayer(const RewardConfigSet& rewardConfigSet, std::string_view titleName,
                               std::string_view desc, bool isNeedFly, Callback<> callback = {});
    // Boxes won in levels: a box cell counts them down, then the set shows.
    void ShowMergeBoxRewardLayer(int boxNum, const RewardConfigSet& rewardConfigSet, bool isNeedFly,
                                 Callback<> callback = {});
    void ShowMerge2BoxRewardLayer(int boxNum, const RewardConfigSet& rewardConfigSet, bool isNeedFly,
                                  Callback<> callback = {});
    void ShowMerge3BoxRewardLayer(int boxNum, const RewardConfigSet& rewardConfigSet, bool isNeedFly,
                                  Callback<> callback = {});
    void ShowMerge4BoxRewardLayer(int boxNum, const RewardConfigSet& rewardConfigSet, bool isNeedFly,
                                  Callback<> callback = {});
    void ShowMerge5BoxRewardLayer(int boxNum, const RewardConfigSet& rewardConfigSet, bool isNeedFly,
                                  Callback<> callback = {});
    void ShowMerge6BoxRewardLayer(int boxNum, const RewardConfigSet& rewardConfigSet, bool isNeedFly,
                                  Callback<> callback = {});

    void FlyItems();
    void PreLoadAssets();
    void ResetMergeFlag();

    // The generation whose look the cells wear, from the flags; Merge for none.
    ActivityType Generation() const;
    SingleRewardType CellType() const;
    // What a generation's set window calls itself when the caller names nothing.
    static std::string DefaultTitle(ActivityType generation);
    // The line under a generation's boxes, already in words.
    static std::string BoxDescription(ActivityType generation);

private:
    void ShowSet(ActivityType generation, const RewardConfigSet& rewards, std::string_view titleName,
                 std::string_view desc, bool needFly, Callback<> callback);
    void ShowBoxes(ActivityType generation, int boxNum, const RewardConfigSet& rewards, bool needFly,
                   Callback<> callback);
    void SetFlags(ActivityType generation);
    void ShowRewards();
    Routine ShowMoreRewardAni();
    Routine ShowMergeBoxRewards(int boxNum);
    Routine FlyOutRoutine() override;
    void PlayOpenCardPackAnim() override;

    bool isMerge2 = false, isMerge3 = false, isMerge4 = false, isMerge5 = false, isMerge6 = false;

    COMPONENT(FlyRewardMergeActivity, FlyRewardGridLayer);
};
