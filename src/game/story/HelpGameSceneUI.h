// The story room behind the home screen and, in decoration mode, the controls for decorating it: the star bar, the
// room's progress with its markers and chest, the exit, the story map and decorate-all, and the talk panel.
//
// The home scene opens it on the Scene layer and adds to waitBagroudLoadingAct what must wait for the room; it
// switches the mode with HelpGameData::mHelpModule and "HelpGame_ModuleChange", and asks for the closing talk with
// ShowEndTalk. One source for each topic: lifecycle and mode here, HelpGameSceneStars.cpp (flights, decorate-all),
// HelpGameSceneRoom.cpp (the room and old rooms), HelpGameSceneTalk.cpp, HelpGameSceneRewards.cpp (markers and chest),
// HelpGameSceneGuide.cpp (fingers and the photograph).
#pragma once

#include "engine/core/Callback.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/Payload.h"
#include "game/story/IHGDecorateManager.h"
#include "game/ui/windows/BaseAlert.h"

#include <map>

class Animator;
class ButtonEx;
class CanvasGroup;
class HGProgressUI;
class HGSceneTalk;
class Image;
class LocalFollow;
class ProcessGift;
class Skeleton;
class StarBar;
class TextLabelEx;

class HelpGameSceneUI final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Main/HelpSceneUI";
    static constexpr std::string_view kScenePath = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_";
    static constexpr std::string_view kRolePath = "Assets/Res/Textures/NotAtlas/HelpGameRoles/";

    // Runs once when the room's background has loaded, or at once when it already has.
    Event<> waitBagroudLoadingAct;
    Ref<IHGDecorateManager> decorateManager; // of the room on screen
    int curLoadedSceneId = -1;               // its chapter

    // --- For the home screen.
    void SetBlockDecorateBtnFingerUntilStarFlyEnd(bool block);
    void ShowDecorateBtnsAfterLevelStarFly();
    void TryShowDecorateBtnFingerByCurrentState();
    void ShowPhotograph();
    void StopAllDecorationSound();
    void ShowEndTalk();
    void OnExit(bool isAllDecorateOver);
    void RefreshToRewardScene(const Payload& data);
    void HelpRewardsBoxFlyEnd();

    // --- Decoration mode.
    int animState() const { return _animState; }
    void SetAnimState(int state);
    bool CheckIsNeedShowGuideFinger() const;
    void ShowDecorations(bool isFirstEnterScene);
    void RefreshHelpProgress(bool isAnimation, int finishCount);
    void UpdateDecrateAllBtnShow();
    void InitDecrateAllBtnShow() { UpdateDecrateAllBtnShow(); }

    // --- The room.
    void UpdateBackground(int sceneId, bool isViewOld);
    void CloseRoot(bool close);
    void CancleHideRoot();
    void OnUpdateSceneOnly();
    void BackToCurrentMap();
    void SetNodeActive_IsReviewOldScene(bool isReview);

    // --- Talks.
    bool ShowTalk(int sceneId);
    void ShowBubbleTalk(int decorationid);
    void RandomClickTalk();
    void PreloadEndRoleTexture();
    void FinishStartTalk();
    void FinishEndTalk();

    // --- Middle rewards and the chest.
    bool HasPickRewards(int finishCount) const;
    void TryPickRewards(int finishCount);
    void ShowMidRewards();
    void PlayShowMidRewards(float delay);
    void HideAllMidRewards();
    void CheckAutoShowBoxRewards(float delay);
    void ShowGetRewardLayer();
    int MidRewardCount() const { return int(_midRewards.size()); }
    // Grants the middle rewards whose counts lie after `before`, up to `after`, in the current room.
    static void GrantMidRewardsReached(int before, int after);

private:
    friend class HelpGameScreenTest;

    bool useGM() const override { return true; }
    // Its debug button goes on its child "GM", shown while the screen is.
    void OpenGM() override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void TopAjust() override;

    // Lifecycle and mode.
    void SetUIPosition();
    void InitEvent();
    void RemoveEvent();
    void InitView();
    void RefreshBottomShow();
    void RefreshProgressRootShow();
    void RefreshSettingBtnShow();
    void LockButtons();
    void UnlockButtons();
    void HideAnim();
    void OnChangeHelpModule();
    void OnChangeHelpSceneModule();
    void OnSystemEscape();
    void OnRemoveAds();
    void OnLanguageChange();
    void OnBgBtnClick();
    void HideAllDialog();
    void OnSettingButton();
    void ExitButtonCallback() { OnExit(false); }
    void OnStarChange();
    void OnChestLoaded(Ref<Node> made);

    // Stars and decorate-all.
    void FlyStarToDecorateBtnPosition(const Payload& obj);
    Routine FlyStar(Payload obj);
    float FlyOneStarAction(Ref<Node> starNode, float duration, Vec3 startPos, Vec3 controlPos, Vec3 endPos,
                           float endScale);
    float FlyEnergyToProgressBar(Vec3 startPos);
    void ShowDecorationLoadFailure(Callback<> retry);
    void FlyToStarBarDone();
    void BounceStarBar();
    Routine FinishScene();
    void CheckDecrateAllNeedHide();
    void PlayDecrateAllBtnSDisappear();
    void PlayDecrateAllBtnSmallBigAni();
    void OnDecrateAllClick();
    Routine FlyStarToDecrateAllBtn();
    Routine PlayChangeAnimFromAll(int decorationid, int finishCount, bool isLast);
    Ref<Node> MakeFlyingStar(Vec3 start);

    // The room.
    void InitScene();
    void GrantDownloadCompensation();
    void OnBackgroundArrived(Ref<Node> made, int sceneId, bool isViewOld, const std::string& path);
    void UnloadAssets(bool withoutDelay, bool dontDestory);
    void OnUpdateScene(const Payload& data);
    void RefreshToOldScene(int sceneId);
    void ExitReviewOldBtnCallback();
    void BackToMainScene();
    void StoryMapBtnCallback();
    void LoadStoryMapAssets();
    void CheckDecrateBtnShow();
    Routine ShowDecorateBtnsLater();
    void RunBackgroundWaiters();

    // Talks.
    void InitTalk();
    void ResetTalks();
    void StartTalkPanel(const DecorationChapterVo& chapter, const std::string& image, const std::string& name,
                        int talkType);
    Routine ShowTalkContent(float delay);
    void OnTalkTyped();
    void OnNextTalkBtnClick();
    void OnSkipTalkBtnClick();
    void EndTalk(bool startDecorations);
    void LoadRole(const std::string& image, bool show);

    // Middle rewards and the chest.
    void ReleaseMidRes();
    Routine InitMidRewardsNextFrame();
    void InitMidRewards();
    void PlayShowOneMiniReward(Ref<Node> marker, float delay);
    void GiftBoxBtnCallback();
    void PrepareBoxTips();
    void ShowBoxTips();
    void ShowAutoBoxTips();
    // With the chest's own toggle it shrinks away; a press elsewhere closes it at once.
    void HideBoxTips(bool isAni);
    // Like every tip of the game, the chest's closes on a press anywhere but on the chest.
    void CheckBoxTipsOutsidePress();

    // The gift scene.
    void OnGetRewards();
    void ShowRewardTalk(int oldSceneId);
    void ShowRewardsTalkContent();
    void FinishRewardTalk();
    void RandomRewardsTalk(const std::string& textId);
    void ShowGiftSceneExit();

    // Fingers and the photograph.
    void ShowGuideFinger();
    void OnDecorateBtnShowEnd(Ref<Node> button, const std::string& decorationId);
    bool ShouldShowDecorateBtnWeakFinger() const;
    void ApplyDecorateBtnFinger(Ref<Node> target, const std::string& orderId);
    void HideDecorateFinger();
    bool IsFingerShowing() const;
    // After a purchase: the finger on the way on, when no appearing button has taken it.
    void PointTheWayOn();
    void OnDecorateBtnClick(const std::string& decorationId);
    void OnDecorateClose();
    void ReportDecorateClose();
    void OnClickStar();
    void AbandonFingerGuide();
    bool ShouldShowPhotoFinger() const;
    Routine ShowFingerOnFirstShowPhotograph();
    void OnPhotographBtnClick();
    void SetBlur(float size);

    // --- Set in the template.
    Ref<Node> topHub;
    Ref<Node> bottomHub;
    Ref<ButtonEx> storyMapBtn;
    Ref<ButtonEx> giftBoxBtn;
    Ref<ButtonEx> _decrateAllBtn;
    Ref<TextLabelEx> _decrateAllTex;
    Ref<StarBar> starBar;
    Ref<ButtonEx> settingBtn;
    Ref<HGProgressUI> progress;
    Ref<Node> starFlyPosNode;
    Ref<Node> rewardBoxRoot;
    Ref<Node> forbidTouchObj;
    Ref<ButtonEx> exitBtn;
    Ref<Node> rewardBoxContentTip;
    Ref<Node> rewardBoxTipList;
    Ref<ButtonEx> exitReviewOldBtn;
    Ref<Animator> animator;
    Ref<Node> sceneRoot;
    Ref<ButtonEx> bgBtn;
    Ref<Animator> photographAnim;
    Ref<Node> photographObj;
    Ref<Node> photographFocusObj;
    Ref<Image> photographBlur;
    Ref<ButtonEx> photographBgBtn;
    Ref<ButtonEx> photographBtn;
    Ref<LocalFollow> decorateBtnFinger;
    Ref<Node> _midRewardObj;
    // The talk panel.
    Ref<Node> talkRoot;
    Ref<Animator> talkAnim;
    Ref<Node> talkObj;
    Ref<ButtonEx> skipTalkBtn;
    Ref<ButtonEx> nextTalkBtn;
    Ref<Node> nextTalkObj;
    Ref<Image> roleImg;
    Ref<TextLabelEx> roleNameTxt;
    Ref<TextLabelEx> talkContent;
    Ref<TextLabelEx> talkContentTemp;
    Ref<TextLabelEx> skipTxt;
    Ref<Node> _rewardsRoot;
    Ref<TextLabelEx> _rewardsTxt;
    Ref<ButtonEx> _getRewardsBtn;
    Ref<Node> _rewardsContent;
    Ref<Node> _CompleteContent;
    Ref<ProcessGift> _helpRewardsProcess;

    // --- Run-time state.
    std::string recordFingerDecorateOrderId;
    bool _blockDecorateBtnFingerUntilStarFlyEnd = false;
    Ref<Node> background;
    std::string backgroundPath;
    int _animState = 0; // 0 hidden, 1 shown, 2 hiding
    DelayHandle animShow;
    bool isFirst = true;
    Ref<Node> fingerObj;
    Vec2 bottomPos{0};
    Vec2 exitReviewPos{0};
    Vec3 topHubPos{0}, talkPos{0}; // the template's places, taken at start
    // The screen that the layout was made for: a window dragged to another shape is laid out again.
    Vec2 laidOutFor{0};
    bool isOpenStroyMapByPhoto = false;
    int64_t catchedLastHelpSceneTime = 0;
    float m_originPhotoBtnPositionY = 0;
    std::map<int, Ref<Node>> _midRewards;
    std::optional<std::map<int, RewardConfigSet>> _midRewardConfigSetDic;
    bool _midRewardsShowed = false;
    float _oriDecrateAllBtnScale = 0.77f;
    Tween _decrateAllBtnSequence;
    float clickCD = -10;
    int currentShowSceneId = 0;
    bool isGroudLoading = false;
    int loadingSceneId = 0;
    Ref<Node> rewardBoxSpineAni;
    Ref<Node> oldBackground;
    bool boxTipShowing = false;
    DelayHandle boxTipsAutoHide;
    // The talk panel.
    int _curTalkIdx = -1;
    std::vector<std::string> _curTalks;
    Tween _textTween;
    int _curTalkId = -1;
    bool _isFinished = false;
    RoutineHandle _showTalkRoutine;
    float _originFontSize = 55;
    int _talkAnimState = 0;
    int _talkType = 0;
    DelayHandle talkShowDelay;
    bool _helpRewardsPicked = false;
    std::vector<std::string> uiRewardsTalks;
    std::vector<std::string> tipsRewardsTalks;

    COMPONENT(HelpGameSceneUI, BaseAlert);
};
