// Presents one reward: its cell flies in on a curve and settles with a squash under a title and a line; a tap sends
// it to its place on the home screen. The colour power-up rises from below with a glow and a burst of stars.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class SingleReward;
class TextLabelEx;

class FlyOneRewardAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/FlyOneRewardAlert";

    static void PreLoad(const ResQueuePtr& queue, int itemId, int itemCount);
    void ShowRewardLayer(const RewardConfig& rewardConfig, Vec3 fromPos, float fromScale, std::string_view titleId = {},
                         std::string_view infoId = {}, std::string_view taptoId = {}, Callback<> callback = {});
    void ShowRewardLayer(Ref<Node> rewardObj, std::string_view titleId = {}, std::string_view infoId = {},
                         std::string_view taptoId = {}, Callback<> callback = {});
    void OnTapBtnClick();
    void FlyItems();
    void CloseView(bool isFly = true);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine FlightRoutine();
    Routine HideAndFly();
    void ShowText(Ref<TextLabelEx> label, std::string_view textId);

    Ref<Node> rewardBoxLayer;
    Ref<Node> rewardRoot;
    Ref<ButtonEx> getRewardBtn;
    Ref<TextLabelEx> title;
    Ref<TextLabelEx> infoTxt;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;
    Ref<Node> bgEffect;
    Ref<CanvasGroup> bgCanvasGroup;

    Ref<SingleReward> rewardObj;
    bool isClicked = false;
    Vec3 startPos{0}, endPos{0};
    Callback<> closeCallback;
    bool isNeedFly = true;

    COMPONENT(FlyOneRewardAlert, BaseAlert);
};
