// One reward large in the middle under a title; a tap flies it to its place on the screen and the window closes.
#pragma once

#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class CanvasGroup;
class OneReward;
class TextLabelEx;

class OneRewardPopAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/RewardNew/OneRewardPopAlert";
    static constexpr std::string_view kTempCoinBarKey = "Prefabs/UI/LevelScene/FlyCoin/TempGetFlyCoinAlert";

    static void PreLoad(const ResQueuePtr& queue, int itemId, int itemNum, int64_t itemTime);
    // Without a callback the home screen's pop-ups go on when it closes.
    void SetData(int itemId, int itemNum, int64_t itemTime, Callback<> closeCallback = {});
    void SetTitleString(std::string_view text, bool localize, bool curveTitle);

    // The upper and lower blocks on a screen of this height.
    static Vec2 AreaHeights(int designHeight);

protected:
    void OnStart() override;

private:
    Routine ShowRoutine();
    Routine FlyRoutine();
    void OnTap();

    Ref<TextLabelEx> titleTex;
    Ref<Node> rewardRoot;
    Ref<CanvasGroup> bgEffectCanvasGroup;
    Ref<OneReward> rewardItem;
    Ref<ButtonEx> rewardBtn;
    Ref<Node> tapToContinue;
    Ref<Node> areaTop;
    Ref<Node> areaCenter;
    Ref<Node> areaBottom;

    int itemId = 0;
    int itemNum = 0;
    int64_t itemTime = 0;
    Callback<> closeCallback;

    COMPONENT(OneRewardPopAlert, BaseAlert);
};
