// The one screen of the rescue scene. Its top bar holds two hubs that take turns: the decoration hub (stars, the
// room's progress and its chest, the finger that shows new players what to tap) while the player decorates the room,
// and the level-play hub (the goal or the energy countdown, the moves and a small avatar) while a board is played.
// It also plays the room's opening talk, the stars that pay for a task, and the end of a level.
//
// One source file for each topic: RescueSceneUI.cpp (life, set-up, the hubs), RescueSceneDecorate.cpp (the decoration
// hub and the mini levels), RescueSceneTalk.cpp, RescueSceneStars.cpp, RescueSceneEnd.cpp, RescueScenePlayHub.cpp.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/Payload.h"
#include "game/level/data/LevelTarget.h"
#include "game/rescue/RescueLevelScreen.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class AspectScaleFitter;
class ButtonEx;
class CollectItemPanel;
class ElementSprite;
class HGDecorateNewManager;
class HGProgressUI;
class Image;
class LocalFollow;
class ProgressEx;
class RescueGoalItem;
class RescueHelpScene;
class RewardBoxContentTip;
class SingleReward;
class Skeleton;
class StarBar;
class TextLabelEx;
class Text_Time;
class UIEnableMove;

class RescueSceneUI final : public BaseAlert, public RescueLevelScreen {
public:
    static constexpr std::string_view kKey = RescueLevelScreen::kKey;
    static Ref<RescueSceneUI> Instance() { return instance; }
    // The countdown dial's share of time left.
    static constexpr std::string_view Progress = "_Progress";
    // The last room whose opening talk was shown or passed over; the rooms' own screen shares it.
    static constexpr std::string_view kTalkPrefsKey = "HadShowHelpSceneTalk";

    bool useGM() const override { return true; }

    Ref<AspectScaleFitter> AspectRoot() const { return _aspectRoot; }
    Ref<TextLabelEx> StepText() const { return _stepText; }
    Ref<RescueGoalItem> UiGoalItem() const { return _uiGoalItem; }
    bool ShowSettingButton() const { return false; }
    // What the level reads: where goal pieces land, where the moves are shown, and how the screen is scaled.
    Ref<Node> GoalItemNode() const override;
    Ref<Node> StepTextNode() const override;
    float AspectRootScale() const override;

    // ---- RescueSceneUI.cpp ----
    // For each board that is built: a mini level, or a retry.
    void Init() override;
    void ShowDecorateHud() override;
    void ShowLevelPlayHud();
    void HideUI() override;
    void ShowFinished();
    Ref<Node> GetMiniCollectFlyTarget(int idx) const override;
    void HideLevelPlayHub(bool instant, Callback<> onComplete = {});
    void HideDecorateHubRoot(bool instant, Callback<> onComplete = {});
    void ShowDecorateHubRoot(bool playEnter, bool refreshStarBar);
    void OnCloseBtn() override;
    void OnSettingButton();
    void ShowCollectItemAni(int elementIndex, int num) override;
    void ShowOneOnOneCollectAni_Step(int elementIndex, int num) override;
    void ShowOneOnOneCollectAni(Ref<ElementSprite> element, int num) override;
    void AddOneOnOneCollectAni(Ref<ElementSprite> element, int num) override;
    void HideOneOnOneCollectAni(Ref<ElementSprite> element) override;
    // Tells a rescue story over the room: its choices play the levels of the row, and each end goes back to it.
    void ShowStory(int sceneId);
    Ref<RescueHelpScene> Story() const { return story; }

    // ---- RescueSceneDecorate.cpp ----
    void BindDecorateManager(Ref<HGDecorateNewManager> manager) override;
    void OnEnterTempMiniLevel() override;
    void OnTempMiniLevelFailedOrAbort() override;
    void OnTempMiniLevelSuccessAfterFly() override;
    void RefreshHelpProgress(bool isAnimation, int finishCount);
    bool CheckIsNeedShowGuideFinger() const;
    void ShowGuideFinger();
    void TryShowDecorateBtnFingerByCurrentState();
    void GiftBoxBtnCallback();
    static bool TryApplyAutoDecorateData(int decorationId);

    // ---- RescueSceneTalk.cpp ----
    void InitTalk();
    bool TryBeginOpeningTalkAfterFirstEntrance();
    void OnFirstDecorateEntranceEnd();
    bool ShowOpeningTalk(int sceneId);
    void OnNextTalkBtnClick();
    void OnSkipTalkBtnClick();
    void FinishOpeningTalk();
    void ContinueDecorateButtonAfterTalk();
    bool IsTalkRunning() const { return _curTalkId != -1; }

    // ---- RescueSceneStars.cpp ----
    float FlyOneStarAction(Ref<Node> starNode, float duration, Vec3 startPos, Vec3 controlPos, Vec3 endPos,
                           float endScale);
    void PlayObtainStarFlyToDecorateBtn(Ref<Node> flyParent, Ref<Node> targetBtn, Callback<> onComplete);
    static void SetLayerRecursively(Ref<Node> go, int layer);
    // The flight times of a paid task: the gap between stars and the shortest flight.
    static float StarGap(int cost);
    static float StarMinFlight(int cost);

    // ---- RescueSceneEnd.cpp ----
    void ShowSuccess() override;
    void ShowFail() override;
    bool IsLevelDecided() const override { return _isFinished; }
    void GameOver();
    void OnLevelRewardCoin(Ref<ElementSprite> special);
    void OnLevelFinalRewardCoin(int coins);
    void OnCoinLvCoin(int elementIndex);
    // How much longer a coin-level coin takes for being farther away, from 25/30 to 1.2.
    static float CoinDistanceFactor(float distance, float minDistance, float maxDistance);

    // ---- RescueScenePlayHub.cpp ----
    void SetLimit(const Payload& args);
    void SetGoals();
    void UpdateGoals();
    void OnUpdateEnergy(const Payload& args);
    void OnElementRepeat(const Payload& args);
    void OnCdGuideOver(const Payload& args);
    void OnCountdownUpdate();
    void OnCountdownFinishCD();
    void UpdateStepCount();
    void ShowRedTip(bool show);
    Vec3 GetNextPorgressPoint(int endIdx) const;
    void PlayAvatarAnimation(std::string name);
    // What the counter shows at step i (from 0) of counting `addStep` moves up to `remain`.
    static int ExtraStepShown(int remain, int addStep, int i);

    // Read by the tests.
    bool IsFinished() const { return _isFinished; }
    bool IsCd() const { return _isCd; }
    int CurEnergy() const { return _curEnergy; }
    int RemainStep() const { return _remainStep; }
    int LevelRewardCoin() const { return _levelRewardCoin; }
    bool IsDecorateIntroPlayed() const { return _decorateHubIntroEnterPlayed; }

private:
    // ---- RescueSceneUI.cpp ----
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void ListenToLevel(bool listening);
    void OnAvatarMade(const std::string& path, Ref<Node> made);
    void SetUiPosition();
    void InitData();
    void InitView();
    void StartCountdown();
    void EnsureDecorateTopMoveHub();
    void FlushLevelHidden();
    void FlushDecorateHidden();
    void OnLevelHubOut();
    void OnDecorateHubOut();
    void PlayLevelPlayHubEnter();
    void SyncTempMiniLevelHubMoveParams();
    void EnterLevelPlayHub();
    void AfterLevelHubHiddenForDecorate();
    void OnStoryMade(int sceneId, const std::string& path, Ref<Node> made);
    void ReturnToStory(bool isWon);
    bool ShouldHideDecorateHubForever() const;
    bool ShouldDeferDecorateHubForIntro() const;
    void HideDecorateHubForIntro();

    // ---- RescueSceneDecorate.cpp ----
    void InitDecorateModule();
    void ListenToDecorations(bool listening);
    void EnsureRewardBoxSpine();
    void OnRewardBoxMade(const std::string& path, Ref<Node> made);
    void ShowBoxTips();
    void FlyStarToDecorateBtnPosition(const Payload& args);
    void OnDecorateBtnShowEnd(const Payload& args);
    void ShowFingerAt(Ref<Node> button, const std::string& id);
    void HideFinger();
    bool FingerShows() const;
    void OnDecorateBtnClick(const Payload& args);
    void OnDecorateClose();
    void ScheduleUnblockDecorateBtnFingerAfterFirstIntro();
    void UnblockFingerAfterIntro();
    void ResetCurrentMiniDecorateClickLock();
    Routine StartTempMiniSuccessAutoDecorate();
    void SettleTempMini();

    // ---- RescueSceneTalk.cpp ----
    void OnRolePictureLoaded(const std::string& path, Sprite sprite);
    Routine ShowTalkContent(float delay);
    void OnLineTyped();
    void AfterTalkPanelLeft();
    void AfterTalkUnblockFinger();
    bool HasLine(int index) const;
    std::string LineText(int index) const;

    // ---- RescueSceneStars.cpp ----
    Routine FlyStar(Payload args);
    void OnStarHit(int id, bool isLast, bool allDone);
    void OnObtainStarMade(Ref<Node> flyParent, Ref<Node> targetBtn, Callback<> onComplete, const std::string& path,
                          Ref<Node> made);
    void RunObtainStarFlySequence(Ref<SingleReward> reward, Ref<Node> targetBtn, Vec3 appearPos, Callback<> onComplete);

    // ---- RescueSceneEnd.cpp ----
    Routine StartCollectTarget();
    void OnFail();
    void ShowRetry();
    void ShowAnimation(Vec3 position, int elementIndex, int i, int addNum);
    void ShowAnimationCoinLv(int elementIndex);

    // ---- RescueScenePlayHub.cpp ----
    Routine AddExtraStep(int addStep);
    void FinishByEnergy();

    static inline Ref<RescueSceneUI> instance;

    // The level-play hub.
    Ref<AspectScaleFitter> _aspectRoot;
    Ref<Node> _goalObj;
    Ref<Node> _cdObj;
    Ref<ButtonEx> _closeBtn;
    Ref<TextLabelEx> _stepText;
    Ref<Node> _stepSmallEffect, _stepBigEffect;
    Ref<RescueGoalItem> _uiGoalItem;
    Ref<Animator> _stepAnimation;
    Ref<Node> _topObj;
    Ref<UIEnableMove> _topMoveHub;
    Ref<UIEnableMove> _decorateTopMoveHub;
    Ref<ProgressEx> _goalProgress;
    Ref<Image> _goalImg;
    Ref<Text_Time> _cdTxt;
    Ref<CollectItemPanel> _collectItemPanel;
    Ref<CollectItemPanel> _oneOnOnecollectItemPanel;
    Ref<Node> _failObj;
    Ref<Animator> _failAni;
    Ref<Node> _redTipObj;
    Ref<Image> _cdImg;
    Ref<Node> _collectObj, _collectEff;
    Ref<Image> _collectMaskImg, _collectImg;
    Ref<Node> _headObj, _headAnimObj;
    Ref<RescueHelpScene> story;

    // The decoration hub.
    Ref<HGDecorateNewManager> decorateManager;
    Ref<StarBar> starBar;
    Ref<ButtonEx> settingBtn;
    Ref<HGProgressUI> progress;
    Ref<Node> starFlyPosNode, starFlyParent;
    Ref<Node> forbidTouchObj;
    Ref<LocalFollow> decorateBtnFinger;
    Ref<ButtonEx> giftBoxBtn;
    Ref<Node> rewardBoxRoot;
    Ref<RewardBoxContentTip> rewardBoxContentTip;
    Ref<Node> miniCollectFlyTarget1, miniCollectFlyTarget2, miniCollectFlyTarget3;

    // The opening talk.
    Ref<Animator> talkAnim;
    Ref<Node> talkObj;
    Ref<ButtonEx> skipTalkBtn, nextTalkBtn;
    Ref<Node> nextTalkObj;
    Ref<Image> roleImg;
    Ref<TextLabelEx> roleNameTxt, talkContent, talkContentTemp, skipTxt;

    // The avatar and the end of a level.
    Ref<Skeleton> _headAnim;
    std::string _curAvararAniNamePlaying;
    int _coinCollectFrame = 0, _coinCollectFrameIndex = 0;
    float _mindis = 0, _maxdis = 0;
    int _levelRewardCoin = 0;
    int _remainStep = 0;
    RoutineHandle _routine;
    int _redTipSound = 0;

    // The running level.
    bool _goalsComplete = false;
    bool _isLowDevice = false;
    LevelTarget _levelTarget;
    int _totalEnergy = 0, _curEnergy = 0;
    int64_t _cdEndtime = 0;
    bool _isFinished = false;
    bool _isCd = false;
    bool _isCdGuide = false;

    // The decoration hub's state.
    std::string recordFingerDecorateOrderId;
    bool _blockDecorateBtnFingerUntilStarFlyEnd = false;
    int _lastMiniDecorateId = 0;
    Vec2 _topObjBaseAnchoredPos{0};
    bool _topObjBasePosInited = false;
    bool _decorateHubExiting = false, _levelHubExiting = false;
    Callback<> _pendingAfterDecorateHidden, _pendingAfterLevelHidden;
    Ref<Skeleton> _rewardBoxSpineAni;
    bool _rewardBoxSpineLoading = false;
    bool _decorateHubIntroEnterPlayed = false;

    // The talk's state.
    int _curTalkIdx = -1;
    std::vector<std::string> _curTalks;
    Tween _textTween;
    int _curTalkId = -1;
    bool _talkFinished = false;
    RoutineHandle _showTalkRoutine;
    float _originFontSize = 55;
    int _talkAnimState = 0; // 0 out, 1 "show" played, 2 "back" played
    int _talkType = 0;      // 1: the opening talk

    COMPONENT(RescueSceneUI, BaseAlert);
};
