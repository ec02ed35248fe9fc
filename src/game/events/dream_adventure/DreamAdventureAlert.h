// The dream adventure's climb window: a tower of eight platforms, the player and up to ten rivals on the one they stand
// on, the step and climbers' counters and the climb's countdown. Opened after a level it plays what happened: the
// winners jump up while the losers fall and the platform left behind breaks, the player falls, or the time ran out.
// At the top it grants the share of the pot and opens the reward window.
#pragma once

#include "engine/core/Enum.h"
#include "engine/tween/Tween.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class ResQueue;
class TextLabelEx;
class Text_Time;
class UserAvatar;

ENUM(DreamAdventureOpenType, StaticProcess = 0, WinStepAnim = 1, LoseAnim = 2, TimeOutLose = 3, StaticWin = 4,
     StaticLose = 5, StaticTimeOutLose = 6);

// One platform of the tower: where the climbers stand and where fallers end.
class DreamJumpPlatform final : public Component {
public:
    Ref<Node> root;
    Ref<Animator> animtor;
    std::vector<Ref<Node>> posArr;
    std::vector<Ref<Node>> loseArr;
    Ref<ButtonEx> btn;
    COMPONENT(DreamJumpPlatform, Component);
};

// One avatar slot: slot 0 is the player.
class DreamHeadItem final : public Component {
public:
    Ref<Node> root;
    Ref<Animator> animtor;
    Ref<UserAvatar> userAvatar;
    Ref<ButtonEx> btn;
    COMPONENT(DreamHeadItem, Component);
};

class DreamAdventureAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/DreamAdventure/DreamAdventureAlert";
    static constexpr std::string_view kRewardsKey = "Prefabs_remote/UI/DreamAdventure/DreamAdventureRewardsAlert";
    static constexpr std::string_view kInfoKey = "Prefabs_remote/UI/DreamAdventure/DreamAdventureInfoAlert";
    static constexpr int kPlatforms = 8, kSlots = 11, kWinPositions = 11, kLosePositions = 3;
    using JumpPlatform = DreamJumpPlatform;
    using HeadItem = DreamHeadItem;

    // Runs when the player goes on from the window (the level's continuation).
    static inline Callback<> staticCallback;

    Ref<Node> _bg;
    std::vector<Ref<DreamJumpPlatform>> platforms;
    std::vector<Ref<DreamHeadItem>> heads;
    Ref<Node> tapToContinue;
    Ref<ButtonEx> tapToContinueBtn;
    Ref<CanvasGroup> headsGroup;
    Ref<Node> startStageHigh;
    Ref<Node> BottomLayout;
    Ref<Node> TopLayout;
    Ref<Node> TopAnimRoot;
    Ref<Node> winPage;
    Ref<ButtonEx> infoBtn;
    Ref<ButtonEx> winCloseBtn;
    Ref<TextLabelEx> winMsgTex;
    Ref<TextLabelEx> stepTex;
    Ref<TextLabelEx> playerTex;
    Ref<Text_Time> timeTex;
    Ref<TextLabelEx> finishTex;
    Ref<Node> numParticleRoot1;
    Ref<Node> numParticleRoot2;
    Ref<ButtonEx> BoxBtn;
    Ref<Node> losePage;
    Ref<ButtonEx> loseCloseBtn;
    Ref<TextLabelEx> loseMsgTex;
    bool playHeadIconAnim = true;

    static void Preload(ResQueue& queue, DreamAdventureOpenType openType);
    static void PreAddAllNeedUnloadPath(DreamAdventureOpenType openType) {}
    void SetOpenType(DreamAdventureOpenType openType);
    void Hide(bool hide);

    ActivityType activityType() const override { return ActivityType::DreamAdventure; }
    bool ignoreTimeScaleInLevel() const override { return true; }
    float openBlackMaskAlphaValue() const override { return 0; }
    bool useAutoOpenGuide() const override { return false; }

    void OnInfoClick();
    void OnWinCloseClick();
    void OnLoseCloseClick();
    void OnContinueClick();
    void OnEscape() override;
    void OnEnd();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckTemplate() const;
    void InitStep(int step);
    void InitHeadIcon(int step, bool isInitFail);
    void ShowRival(int slot, int index, Ref<Node> place);
    void ShowCounters(int step);
    void RunCountdown();
    void ShowTheEnd(bool ended);
    void PreparePrompt();
    void ShowPrompt();
    void PlayShowStep();
    void PlayShowPlayerCount();
    Routine PlayerCountStartChange();
    void PlayJumpWin(int step);
    void PlayJumpFail(int step);
    void Jump(int slot, Ref<Node> target, float delay, bool withSound);
    void Fall(int slot, Ref<Node> target, Ref<Node> platform, float delay);
    void PlayPlatformAnim(int k);
    void PreLoadNumParticle();
    void SetWinData();
    void SetLoseData();
    void SetTimeOutLoseData();
    void AutoGetRewards();
    void SetUIPosition();

    int _curStep = 0;
    DreamAdventureOpenType _openType = DreamAdventureOpenType::StaticProcess;
    COMPONENT(DreamAdventureAlert, BaseAlert);
};
