// Shows a head border the player has won under a title and a line; a tap makes the texts shrink away and the border
// fly to a place the opener chooses, where a small hit plays.
#pragma once

#include "game/rewards/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class SingleReward;
class TextLabelEx;
enum class SingleRewardType : int;

class ShowHeadBorderAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/ShowHeadBorderAlert";

    // Empty text ids take the usual title and line.
    void ShowBorder(std::optional<RewardConfig> rewardConfig, Ref<Node> flyTarget, float endScale,
                    std::string_view titleKey, std::string_view descKey, Callback<> endCallback);
    void OnTapBtnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void StartShow();
    Routine ShowRoutine();
    Routine TapRoutine();
    void PopBorder(float seconds);
    void ShowGlow();
    void FlyBorder();
    void PlayFlyHit();

    Ref<Node> _rewardRoot;
    Ref<ButtonEx> _getRewardBtn;
    Ref<TextLabelEx> _title;
    Ref<TextLabelEx> _descTxt;
    Ref<TextLabelEx> _tapToContinueTxt;
    Ref<Animator> _tapToContinueAnimator;
    Ref<Node> _bgEffect;
    Ref<CanvasGroup> _bgCanvasGroup;
    Ref<SingleReward> _rewardObj;
    Ref<Node> _flyTarget;
    float _endScale = 1;
    Callback<> _endCallback;
    bool _isClicked = false;
    RoutineHandle _showRoutine;

    COMPONENT(ShowHeadBorderAlert, BaseAlert);
};

// Lays a whole reward set out in a grid under a title; a tap lets every cell vanish where it stands, and the bars
// refresh. With card packs, the packs open and then the whole set flies.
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
