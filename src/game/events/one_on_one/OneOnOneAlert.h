// The one-on-one race window: before joining, an unknown opponent and the join button with its hour of lives; while
// racing, both energies moving on from what was last shown, and the play button; once the clock has run out, who
// won, with the claim of the prize or the way on to the next race.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>

class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class ResQueue;
class RewardBoxContentTip;
class Skeleton;
class TextLabelEx;
class Text_Time;
class UserAvatar;
struct PlayerNameVo;

class OneOnOneAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/OneOnOne/OneOnOneAlert";

    Ref<Node> rootContent;
    Ref<TextLabelEx> txtTitle;
    Ref<RewardBoxContentTip> rewardTip;
    Ref<ButtonEx> closeBtn, helpBtn;
    Ref<Text_Time> cdTime;
    Ref<TextLabelEx> txtFinished;
    Ref<ButtonEx> startBtn, claimBtn, continueBtn, rewardBtn;
    Ref<TextLabelEx> blueName, redName, blueNum, redNum;
    Ref<Node> redNumRect, energyProgress, blueCrown, redCrown;
    Ref<UserAvatar> blueHeadIcon, redHeadIcon;
    Ref<Node> redHeadNoneIcon;
    Ref<Skeleton> redHeadSpine;
    Ref<Animator> redHeadAni;
    Ref<Node> colorBg, redBg, blueBg;
    Ref<Skeleton> boxSpine;
    Ref<Node> lightningEff, playBtnEff, playBtnLifeObj, playBtnTxt, playBtnTxt2;
    Ref<Node> tableRoot, roleRoot, groundBg, redRole, blueRole, normalFrame;
    Ref<Image> colorFrame;
    Ref<Node> winTxt, failTxt, winEff, Mask;

    bool isFinished = false;
    float bgPosx1 = 1150, bgPosx2 = 386;
    float groundHeight1 = 454, groundHeight2 = 410;
    float tablePosy1 = -160, tablePosy2 = -220;
    float tableScale1 = 0.85f, tableScale2 = 1;
    float roleScale1 = 0.85f, roleScale2 = 1, roleScale3 = 1.06f, roleScale4 = 0.8f;
    bool isFailed = false;
    std::optional<RewardConfigSet> rewardCfgSet;

    static void PreLoad(ResQueue*) {}
    void UnloadPreloadPath() {}
    ActivityType activityType() const override { return ActivityType::OneOnOne; }
    bool useGM() const override { return true; }

    void InitView();
    // The help window shows this window again as it closes.
    void RefreshView();
    void OnStartBtnClick();
    void OnClaimBtnClick();
    void OnContinueBtnClick();
    void OnRewardBtnClick();
    void PlaceRewardTip();
    void OnHelpClick();
    void OnCloseBtn() override;
    void OnEscape() override;
    void OnCountdownFinishCD();

protected:
    void OnStart() override;

private:
    void ShowClock();
    void SetClockFontSize(float size);
    void ShowNotJoined();
    void ShowJoined();
    void DrawBar(int blue, int red);
    void UpdateBeforProgress();
    void UpdateProgress();
    void ShowProgress();
    void ShowIconAni();
    void OnMatchingDone();
    Routine StartSequence();
    Routine ResultSequence(bool win);
    void OpenJoinReward();

    COMPONENT(OneOnOneAlert, BaseAlert);
};

// How the race goes: its explanation lines pop in one after another; closing shows the race window again.
class OneOnOneGuideAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/OneOnOne/OneOnOneGuideAlert";

    Ref<Node> normalRoot, layouGroup;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask, blackBg;
    Ref<Animator> tapToContinue;
    std::vector<Ref<Node>> aniObjs;
    Ref<OneOnOneAlert> showAlert;

    void ShowNormal(Ref<OneOnOneAlert> alert);
    void OnClose();
    void OnEscape() override;
    // The pause before item k of n pops in.
    static float PauseBefore(int k, int n);
    // The gap between the lines for a design height, with the advert banner or without.
    static float Spacing(float designHeight, bool bannerShows);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    COMPONENT(OneOnOneGuideAlert, BaseAlert);
};
