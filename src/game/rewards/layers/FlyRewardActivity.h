// Announces one reward of one kind, most often a booster just unlocked: its icon and count come up under a title
// with fireworks, and a tap hands the items, one by one, to the flight window. A card pack opens instead.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class ObjectPool;
class TextLabelEx;

class FlyRewardActivity final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/FlyRewardActivity";

    // Empty texts take the defaults: "New booster!" and the item's own line.
    void ShowRewardLayer(const RewardConfig& rewardConfig, std::string_view titleName, std::string_view desc,
                         Callback<> callback = {});
    void OnTapBtnClick() { FlyItem(); }
    void FlyItem();

    static std::string DescriptionId(int itemId);
    // Where the tap text stands on a short screen; nothing on a screen of 1920 or more.
    static std::optional<float> TapTextY(int designHeight);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine ShowRoutine();
    Routine FireworkRoutine();
    Routine HandOver();
    void ShowRewards();
    void ShowTapToContinueText();
    void HideTapToContinueText();
    void SetUIPosition();

    Ref<Node> rewardBoxLayer;
    Ref<ButtonEx> getRewardBtn;
    Ref<TextLabelEx> title;
    Ref<TextLabelEx> desc1Text;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;
    Ref<Node> itemRoot;
    Ref<Image> itemIcon;
    Ref<TextLabelEx> itemCount;
    Ref<ObjectPool> pool1, pool2, pool3;
    Ref<Node> P1;
    std::vector<Ref<Node>> P2Arr, P3Arr;
    Ref<Node> bgEffect;
    Ref<CanvasGroup> bgCanvasGroup;

    RewardConfig rewardConfig;
    bool isClicked = false;
    Callback<> closeCallback;

    COMPONENT(FlyRewardActivity, BaseAlert);
};
