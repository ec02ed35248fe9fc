// The developer's list of every level, which starts any of them through the pre-level window, and two older level
// windows that nothing opens any more.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class Image;
class ScrollView;
class TextLabelEx;
class ButtonEx;

// One row: a level's number. The rescue mode's list marks its rows, which open the level editor instead.
class LevelItem final : public Component {
public:
    Ref<TextLabelEx> txt;
    Ref<ButtonEx> btn;
    Ref<Image> image;
    // Run after the level is picked; the list closes itself through it.
    std::vector<Callback<>> closeEvent;
    int level = 0;
    bool isRescue = false;
    int rescueId = 0;

    void SelectLevel();

private:
    void OnStart() override;

    COMPONENT(LevelItem, Component);
};

class LevelSelectView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/LevelSelectView";
    static constexpr float DefaultRowCount = 10.0f;
    static inline int LastSelectedLevelId = 0;

    void InitLevelItem();
    void JumpCurrentLevel();
    // The row of the list that holds a level, from the top; a one-shot level stands after the campaign.
    static int RowOf(int levelId, int maxLevelId);

private:
    void OnStart() override;

    Ref<Node> levelItem;
    Ref<ScrollView> rect;
    Ref<Node> content;

    COMPONENT(LevelSelectView, BaseAlert);
};

// A win window of an older design. It counts its rewards up and sparkles until it is closed, which goes home.
class LevelWinAlert final : public BaseAlert {
public:
    void SetData(int coin, int fish, int medal, int diamond);
    void ShowReward();
    void OnCloseBtn() override;

private:
    void OnEnable() override;
    void OnUpdate() override;
    Routine ShowAnimation();
    void CountUp(Ref<TextLabelEx> label, int to);

    Ref<TextLabelEx> rewardCoinValue, rewardFishValue, rewardMedalValue, rewardDiamondValue;
    Ref<Node> coinObj, fishObj, medalObj, diamondObj, rewardObj;
    Ref<ButtonEx> continueBtn;
    Ref<TextLabelEx> continueBtnTxt;
    Ref<Node> effectPos;
    std::vector<std::string> effects;
    Ref<class Skeleton> skeletonGraphic, lightSkeleton;
    Ref<Node> layoutGridCenter;

    int rewardCoinNum = 0, reawrdFishNum = 0, rewardMedalNum = 0, rewardDiamondNum = 0;
    float effectTime = 0;

    COMPONENT(LevelWinAlert, BaseAlert);
};

// Closes itself a moment after it appears.
class LevelResultAwardView final : public BaseAlert {
private:
    void OnStart() override;

    COMPONENT(LevelResultAwardView, BaseAlert);
};
