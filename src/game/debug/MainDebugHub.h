// The console's button board: it opens the debug windows, changes coins, lives, stars and boosters, drives the
// adverts and the cloud save, replays a few reward presentations, and shows the game's clock.
#pragma once

#include "engine/scene/Component.h"

class ButtonEx;
class TextLabelEx;

class MainDebugHub final : public Component {
public:
    static constexpr std::string_view kFuncKey = "Prefabs/UI/MainScene/Debug/MainDebugFuncAlert";
    static constexpr std::string_view kLevelListKey = "Prefabs/UI/MainScene/Debug/LevelSelectView";
    static constexpr std::string_view kResolutionKey = "Prefabs/UI/MainScene/Debug/MainDebugResolutionAlert";

    // Wired when the hub starts.
    void OnDebugShowBtn();
    void OnDebugFuncBtn();
    void OnDebugLevelBtn();
    void OnDebugAutoTestLevelBtn();
    void OnPickRewardBtn();
    void OnClearItemBtn();
    void OnAdLoadBtn();
    void OnAdShowVideoBtn();
    void OnAdSwitchBtn();
    void OnAdShowBannerBtn();
    void OnAdHideBannerBtn();
    void OnDataQuery();
    void OnDataCommit();
    void OnDataForceQuery();
    void OnDataForceCommit();
    // For the template's own controls.
    void OnSebugDataBtn();
    void OnDebugResolutionBtn();
    void OnActivityOpenBtn();
    void OnAddCoinBtn();
    void OnReduceCoinBtn();
    void OnAddLifeBtn();
    void OnReduceLifeBtn();
    void OnAddStarBtn();
    void OnReduceStarBtn();
    void OnDebugDailySignBtn();
    void OnDebugBtn1();
    void OnDebugBtn2();
    void OnDebugBtn3();
    void OnDebugBtn4();
    void OnDebugBtn5();
    void OnDebugBtn6();
    void OnDebugBtn7();
    void OnDebugBtn8();
    void OnDebugBtn9();
    void OnDebugBtn11();
    void OnDebugBtn12();
    // Unfolds one of the tuning boards that the console carries under its panels.
    void ShowTool(const std::string& name);

    Ref<ButtonEx> debugShowBtn, debugFuncBtn, debugLevelBtn, debugAutoLevelBtn;
    Ref<TextLabelEx> timeStr;
    Ref<ButtonEx> receiveRewardBtn, cleanItemBtn, adLoadBtn, adShowVideoBtn, adSwitchBtn, adShowBannerBtn,
        adHideBannerBtn, dataQuery, dataCommit, dataForceQuery, dataForceCommit;
    Ref<Node> debugLevelGo;
    Ref<Node> autoRunTest;
    // Where tool panels open.
    Ref<Node> popContent;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ApplyExpand();

    int switchState = 0;
    int total = 0;

    COMPONENT(MainDebugHub, Component);
};
