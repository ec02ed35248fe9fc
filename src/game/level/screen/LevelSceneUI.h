// The screen round the board: the level number, the goals, the moves, the player's avatar, the settings and the
// booster bar. It asks for the board once it has been fitted to the display, and declares the level won when the
// last goal lands.
#pragma once

#include "engine/tween/Tween.h"
#include "game/core/Payload.h"
#include "game/core/QVConst.h"
#include "game/level/data/LevelTarget.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class Canvas;
class CollectItemPanel;
class Toggle;
class ElementSprite;
class GoalItem;
class Image;
class LevelBoosterButton;
class Skeleton;
class TextLabelEx;
class UIEnableMove;

class LevelSceneUI final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/Main/LevelSceneUI";
    static constexpr int kPulseFromStep = 5; // the counter breathes from here down to 1
    static constexpr float kNervousFromStep = QVConst::girlAvatar_Nervous_LimitStep; // the avatar frets
    static constexpr int kMostCountUpTicks = 5;
    static constexpr float kCountUpTick = 0.25f;

    static Ref<LevelSceneUI> Instance() { return instance; }

    Ref<Node> aspectRoot;

    // ---- The avatar ----
    void PlayAvatarAnimation(std::string anim);
    const std::string& AvatarAnimation() const { return curAvararAniNamePlaying; }
    // The avatar's head, which a tutorial lifts above its dimming.
    Ref<Node> AvatarHead() const { return newHead; }

    // ---- The bars ----
    void HideUI();
    // Hides the screen behind the pre-level window that offers the level again.
    void FailHideUI();
    void ShowBottomUI(bool isShow, float delay);
    void ForbidClickBottomAndLeftButton();
    void HideAllGameStartItemTip();

    // ---- Where the board goes ----
    Vec3 GetCenterPoint();
    float GetOffsetY();
    float ConvertScreenToWorld(float pixle);

    // ---- Goals and moves, for the board's flights ----
    Ref<Node> GoalIcon(int goalIndex) const;
    Ref<Node> MoveCounter() const;
    Ref<GoalItem> GoalAt(int goalIndex) const;
    int RemainStep() const { return remainStep; }
    bool GoalsComplete() const { return goalsComplete; }
    int LevelRewardCoin() const { return levelRewardCoin; }
    // What the counters show, as a player reads them.
    Ref<TextLabelEx> StepLabel() const { return stepText; }
    Ref<Animator> StepAnimation() const { return stepAnimation; }
    Ref<Node> GoalPanel() const { return uiGoalTran; }
    // The moves and their caption.
    Ref<Node> MovesPanel() const;
    // The level's name on its ribbon under the heroine.
    Ref<Node> LevelNamePanel() const;
    const std::vector<Ref<LevelBoosterButton>>& BoosterButtons() const { return levelBoosterList; }

    // ---- The collect panels of live events ----
    void ShowCollectItemAni(int elementIndex, int num);
    void ShowOneOnOneCollectAni_Step(int elementIndex, int num);
    void ShowOneOnOneCollectAni(Ref<ElementSprite> element, int num);
    void AddOneOnOneCollectAni(Ref<ElementSprite> element, int num);
    void HideOneOnOneCollectAni(Ref<ElementSprite> element);

    // ---- Settings ----
    // Opens the panel, or closes it when it is open.
    void OpenSettingView();
    void OnShowLevelSetting(bool state);
    void OnExitButtonPressed(bool isEsc);
    // The back key: asks whether to give the level up.
    void OnCloseBtn() override;
    // The back key closes the open panel first.
    void OnEscape() override;
    bool IsSettingOpen() const { return !isSettingOpen; }

    // ---- The end of a won level ----
    void ShowLevelDoneCongratulateAlert();
    void TapToContinueButtonCallback();
    bool IsGameOver() const { return isGameOver; }

    // ---- Development builds ----
    void AddSpeed();
    void ReduceSpeed();
    void AddMatchSpan();
    void ReduceMatchSpan();
    void DeubgBtnDebug1();
    void DeubgBtnDebug2();
    void PassGame();

    // ---- The win streak's boosters ----
    // The colour booster shows as the super colour while that is on; it still makes a colour special.
    static int StreakBoosterPicture(int itemId);
    void ShowWinningStreakBooster(std::vector<int> items, std::vector<Ref<ElementSprite>> tiles);

    bool useGM() const override { return true; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void Listen(bool listening);
    void InitView();
    void SetDifficultyPictures();
    void AspectUpdate();
    Routine RequestBoard();

    // ---- Goals ----
    void SetGoals();
    void SetGoals_Cache();
    void UpdateGoals(const Payload& payload);
    void OnAllGoalsMet();

    // ---- Moves ----
    void SetLimit(const Payload& payload);
    void UpdateStepCount();
    Routine CountUpMoves(int added);
    void OnFailed();
    void OnRemoveAds();

    // ---- Layout ----
    void SetUiPosition();
    float BottomMargin(bool withBanner) const;
    void PlaceBottomBar(float bottom);
    void RaiseWithBottomBar(float bottom);
    void SetBottomUIShow();
    void SetBottomUIHide();
    void HideCollectPanel();
    void HideSetting();

    // ---- Settings ----
    void InitSettings();
    void ShowToggleIcon(Ref<Image> icon, std::string_view name);
    Routine PlaySettingParts(bool opening);
    void OpenGiveUp();
    void OnSpeedButton();
    void OnQuitButton() { OnExitButtonPressed(false); }
    void ToggleGuideTipShow(bool show);
    void OnSoundToggle(bool noSound);
    void OnMusicToggle(bool noMusic);

    // ---- The end of a won level ----
    void OnCongratulationMade(const std::string& path, Ref<Node> made);
    void GameOver();
    Routine ShowSkipHint();
    void OnLevelRewardCoin(Ref<ElementSprite> special);
    void FlyBonusCoin(Vec3 cell, int index, int coins);
    void OnCoinLvCoin(int cell);
    void ShowAnimationCoinLv(int cell);
    void OnLevelFinalRewardCoin(int coins);
    void PrepareTapToContinue();
    void ShowTapToContinue();
    void CancelPendingSkipTextShow();
    void HideTapToContinueText();

    // ---- The win streak's boosters ----
    Routine WinningStreakBoosters(std::vector<int> items, std::vector<Ref<ElementSprite>> tiles);

    static inline Ref<LevelSceneUI> instance;

    Ref<TextLabelEx> lvText, stepText, bottomNameTxt;
    Ref<Node> stepSmallEffect, stepBigEffect;
    Ref<Animator> stepAnimation;
    Ref<Node> uiGoalTran;
    std::vector<Ref<GoalItem>> uiGoalItems;
    Ref<Skeleton> headAnim;
    Ref<Node> headObj, newHead;
    std::vector<Ref<Image>> levelTypeChangeList;
    Ref<Node> topHub, bottomHub, topHubPos, bottomHubPos, setting;
    Ref<UIEnableMove> topMove, bottomMove;
    Ref<Node> bottomLine, forbidClickBtnLayer;
    std::vector<Ref<LevelBoosterButton>> levelBoosterList;
    Ref<Node> testSkipLevelBtn;
    Ref<TextLabelEx> addSpeedTxt, reduceSpeedTxt;
    Ref<CollectItemPanel> collectItemPanel, oneOnOnecollectItemPanel;

    // The settings panel.
    Ref<Image> imgVoiceIcon, imgMusicIcon;
    Ref<Toggle> noSoundButton, noMusicButton;
    Ref<ButtonEx> _lvSpeedButton, settingButton, quitButton;
    Ref<TextLabelEx> _lvSpeedTex;
    Ref<Node> _speedGuideTip;
    Ref<Image> imgSettingMask;
    Ref<ButtonEx> btnSettingMask;
    Ref<Animator> animSettingMask;
    std::vector<Ref<Animator>> animationOpenList, animationCloseList;
    const std::vector<std::string_view> animationOpenNameList{"SettingLevelOpen", "SettingLevelOpen",
                                                              "SettingLevelQuitOpen"};
    const std::vector<std::string_view> animationCloseNameList{"SettingLevelClose", "SettingLevelClose",
                                                               "SettingLevelQuitClose"};
    const std::vector<std::string_view> spriteName{"SoundClose", "SoundOpen", "MusicClose", "MusicOpen"};
    RoutineHandle gameSetAniCorutine;
    DelayHandle _guideTipsShowLtd;

    // The tap that skips the bonus.
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<ButtonEx> tapToContinueButton;
    Ref<Animator> tapToContinueAnimator;
    RoutineHandle skipHint;
    Tween skipTextFadeTween;
    int coinCollectFrame = -1, coinCollectFrameIndex = 0;
    float mindis = 0, maxdis = 0;

    // The gift box of the win streak's boosters.
    Ref<Node> winningStreakRoot, winningStreakFlyRoot, winningStreakBoxEff;
    Ref<Animator> winningStreakAni;
    Ref<Image> winningStreakBack, winningStreakFront;
    Ref<Canvas> winningStreakBoxBack;
    std::vector<Ref<Animator>> winningStreakItemAnis;
    std::vector<Ref<Image>> winningStreakItemImgs;
    std::vector<Ref<Node>> winningStreakItemObjs, winningStreakItemTrails;

    const std::vector<std::string_view> fileNameList{"LevelSceneBgUI", "LevelSceneBgUI", "LevelSceneBgUI",
                                                     "LevelSceneBgUI", "LevelSceneBgUI", "LevelSceneUI",
                                                     "LevelSceneUI"};
    const std::vector<std::string_view> resNameList{"Top1_",    "Top2_",      "Top2_",   "Bottom_",
                                                    "Bottom2_", "SettingBG_", "Setting_"};

    LevelDifficultyType levelDifficultyType = LevelDifficultyType::Normal;
    int remainStep = 0;
    int levelRewardCoin = 0;
    LevelTarget coinGoal;
    bool isSettingOpen = true; // the next press of the settings button opens the panel
    bool goalsComplete = false;
    bool isGameOver = false;
    bool isLowDevice = false;
    std::string curAvararAniNamePlaying;
    bool isLevelMapCreated = false;
    bool hasMapOffset = false;
    float mapOffsetY = 0;
    Vec3 centerPoint{0};
    Vec3 bottom_Pos{0}, bottomHub_Pos{0};
    RoutineHandle boardRequest, countUp;
    DelayHandle bottomDelay;
    float placedBottom = 0; // the bottom margin that the gear and the skip hint stand on

    COMPONENT(LevelSceneUI, BaseAlert);
};
