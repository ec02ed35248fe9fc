// Celebrates one profile reward, a head border: it grows in the middle under its name in the border's colours, and a
// tap flies it to the player's head. It can also take over a cell that another layer shows.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class SingleReward;
class TextLabelEx;

class FlyHeadBorderRewardAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/FlyHeadBorderRewardAlert";

    static void PreLoad(const ResQueuePtr& queue, int itemId, int itemCount);
    // The name is the profile item's, or the text `info1`.
    void ShowRewardLayer(const RewardConfig& rewardConfig, Callback<> callback, bool isNeedFly = true);
    void ShowRewardLayer(const RewardConfig& rewardConfig, std::string_view info1, Callback<> callback,
                         bool isNeedFly = true);
    void ShowRewardLayer(Ref<SingleReward> rewardObj, Callback<> callback, bool isNeedFly = true);
    // Takes over another layer's cell and its black background, and flies the cell into the middle.
    void ShowRewardLayer(Ref<Node> rewardObj, Ref<Image> blackBg, std::string_view taptoId, Callback<> callback);
    void OnTapBtnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void MakeCell(const RewardConfig& rewardConfig);
    void ColourName(int profileItemId);
    Routine AppearRoutine();
    Routine FlightRoutine();
    Routine ClosingRoutine();
    void ShowTapText(float growTime);

    Ref<Node> rewardBoxLayer;
    Ref<Node> rewardRoot;
    Ref<ButtonEx> getRewardBtn;
    Ref<TextLabelEx> title;
    Ref<TextLabelEx> infoTxt1;
    Ref<TextLabelEx> infoTxt2;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;
    Ref<Node> bgEffect;
    Ref<CanvasGroup> bgCanvasGroup;
    Ref<Node> bindPoint;
    Ref<Node> appearAnimObj;
    Ref<Animator> appearAnim;
    Ref<Node> starEffect;
    Ref<Node> rayEffect;
    Ref<Node> infoTxtContent;

    Vec3 startPos{0}, endPos{0};
    Callback<> closeCallback;
    bool isNeedFly = true;
    bool isClicked = false;
    Ref<SingleReward> rewardObj;
    Ref<Image> blackBg;

    COMPONENT(FlyHeadBorderRewardAlert, BaseAlert);
};
