// Lays a whole reward set out in a grid under a title; a tap lets every cell vanish where it stands, and the bars
// refresh. With card packs, the packs open and then the whole set flies.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class SingleReward;
class TextLabelEx;
enum class SingleRewardType : int;

class ShowRewardAndDisappear final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/ShowRewardAndDisappear";

    void ShowRewardLayer(const RewardConfigSet& rewardConfigSet, SingleRewardType singleRewardType,
                         std::string_view titleName, std::string_view desc, Callback<> endCallback = {});
    void PreLoadAssets();
    void OnTapBtnClick();

    // Three to a row, the top edge raised to the layer's top when there is room.
    static void GetRewardsPos(int n, float layerHeight, std::vector<Vec2>& starts, std::vector<Vec2>& ends);
    // Highest priority first, ties by item id; the cells take them from the end.
    static void SortRewards(RewardConfigSet& rewards);
    // The level of every pack that the cells show, once for each of its count.
    static std::vector<int> PacksToOpen(const std::vector<Ref<SingleReward>>& cells);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine ShowRoutine(SingleRewardType type);
    void ShowRewards(SingleRewardType type);
    void ShowBoxRewards(Ref<SingleReward> cell, int index);
    Routine VanishRoutine();
    Routine CardPackRoutine();
    void Vanish(Ref<SingleReward> cell);

    Ref<Node> rewardBoxLayer;
    Ref<Node> rewardRoot;
    Ref<ButtonEx> getRewardBtn;
    Ref<TextLabelEx> title;
    Ref<TextLabelEx> descTxt;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;
    Ref<Node> bgEffect;
    Ref<CanvasGroup> bgCanvasGroup;

    std::optional<RewardConfigSet> rewardConfigSet;
    std::vector<Ref<SingleReward>> singleRewardList;
    bool isClicked = false;
    std::vector<Vec2> startPosList, endPosList;
    Callback<> endCallback;

    COMPONENT(ShowRewardAndDisappear, BaseAlert);
};
