// The reward layer of the collect events and of many other events: one reward that the caller hands over flies in
// to the middle, or a set is laid out in a grid; a tap flies them out, lets them vanish or just closes.
#pragma once

#include "game/events/ActivityType.h"
#include "game/rewards/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class SingleReward;
class TextLabelEx;
enum class SingleRewardType : int;

class FlyRewardCollectActivity final : public BaseAlert {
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
    void OnTapBtnClick();
    void CloseView(bool isFly);

    static std::string TitleOf(ActivityType type);
    static SingleRewardType CellTypeOf(ActivityType type);
    // The top edge of the reward layer, the title's, the description's and the tap text's heights, and the layer's
    // scale, for n rewards on a screen of this height; nothing where the template's places stand.
    struct Layout {
        float layerRaise = 0;
        float titleY = 0;
        float descY = 0;
        float tapY = 0;
        float layerScale = 1;
    };
    static std::optional<Layout> LayoutFor(int n, int designHeight, float banner);
    // Higher priorities first: the cells, made from the end, put the lowest first.
    static void SortRewards(RewardConfigSet& rewards);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void TakeSingleObject(Ref<Node> rewardObj);
    void TakeSet(const RewardConfigSet& rewardConfigSet);
    void SetUIPosition();
    void GetRewards();
    Routine ShowMoreRewardAni();
    Routine FlyOneReward();
    void FlyItems();
    void DisappearItems();
    void Collect(bool disappear);
    Routine FlyOutRoutine();
    Routine DisappearRoutine();
    void PlayOpenCardPackAnim();
    void ShowTapToContinueText();
    void HideTapToContinueText();
    void CloseViewWithDisappear();

    Ref<Node> rewardBoxLayer;
    Ref<Node> rewardRoot;
    Ref<ButtonEx> getRewardBtn;
    Ref<TextLabelEx> title;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<TextLabelEx> descTxt;
    Ref<Animator> tapToContinueAnimator;
    Ref<Node> bgEffect;
    Ref<CanvasGroup> bgCanvasGroup;

    Ref<SingleReward> rewardObj;
    std::optional<RewardConfigSet> rewardConfigSet;
    std::shared_ptr<std::vector<Ref<SingleReward>>> singleRewardList =
        std::make_shared<std::vector<Ref<SingleReward>>>();
    bool isClicked = false;
    Vec3 startPos{0}, endPos{0};
    std::vector<Vec2> startPosList, endPosList;
    Callback<> closeCallback;
    bool isNeedFly = true;
    bool isRewardsDisappear = false;
    ActivityType activityType{};
    int initRewardCount = 0;

    COMPONENT(FlyRewardCollectActivity, BaseAlert);
};
