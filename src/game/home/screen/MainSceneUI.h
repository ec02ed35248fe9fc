// The home screen over the decoration room: the coin, life and star bars, the player's head, the settings button, the
// columns of event entry buttons, the start button and the decoration button. It opens once per home visit, sets itself
// up over four frames, presents itself when the loading screen has gone, and then lets the pop-up queue run.
//
// One source file per topic: MainSceneUI.cpp (frame, start, layout, click lock), MainSceneUIButtons.cpp (start and
// decoration buttons), MainSceneUIFlights.cpp (rewards landing on the bars), MainSceneUIHooks.cpp (head, side handle,
// decoration hooks). An event's entry button hangs in one of the two columns and is driven from the event's folder.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "game/config/HomeTables.h"
#include "game/core/Payload.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ActivityButton;
class Animator;
class ButtonEx;
class CoinBar;
class CollectActivityBar;
struct EventEntryClick;
class FlyRewardCollectActivity;
class HelpGameSceneUI;
class LifeBar;
struct LifeRequest;
class LocalFollow;
class MainBtn_Help;
class MainBtn_LevelPass;
class MainSceneBottomUI;
class UserAvatar;
class ResQueue;
class StarBar;
class StartGameBtn;
class TextLabelEx;
struct TeamData;
struct RewardConfigSet;
enum class LevelDifficultyType : int;

class MainSceneUI final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Main/MainSceneUI";
    static constexpr std::string_view kStartBtnFolder = "Assets/Res/Prefabs/UI/MainScene/Main/";
    static constexpr std::string_view kHelpBtnPath = "Assets/Res/Prefabs/UI/MainScene/Main/MainButton_Help";
    static constexpr std::string_view kFingerPath = "Assets/Res/Prefabs/UI/MainScene/Main/GameStartGuideFinger";
    static constexpr std::string_view kSingleRewardPath = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
    static constexpr std::string_view kAnimState = "MainSceneUI";
    static constexpr std::string_view kRewardFlyAlertKey = "Prefabs/UI/MainScene/Reward/RewardFlyAlert";
    static constexpr float kForbidCheckTime = 5;
    static constexpr float kProtectBlackTime = 10;
    // The show animation's length, after which the pop-up queue starts.
    static constexpr float kShowDelay = 49.0f / 60;
    static constexpr float kFirstShowDelay = 0.4f;

    static void PreLoad(ResQueue& queue);
    // The templates that PreLoad loads, for the player as saved.
    static std::vector<std::string> PreLoadPaths();

    // --- Linked in the template. ---

    Ref<Animator> animator;
    Ref<Node> topHub;
    Ref<Node> bottomHub;
    Ref<Node> leftHub;
    Ref<Node> rightHub;
    Ref<Node> bottomUI;
    Ref<Node> collectActivityBarParent;
    Ref<Node> LeftActivityRoot;
    Ref<Node> RightActivityRoot;
    // Under each column, shown while its cap keeps some of the events due out of sight: a tap turns the column to
    // the next five of them, and from the last back to the first.
    Ref<Node> leftMoreEventsBtn;
    Ref<Node> rightMoreEventsBtn;
    Ref<Node> _helpBtnPointRoot;
    Ref<LocalFollow> startBtnFinger;
    Ref<Node> helpRewardsPoint;
    // Where boosters land at the start button; it steps down with the button while the room flies its rewards.
    Ref<Node> startGameBtnPoint;
    Ref<CoinBar> coinBar;
    Ref<LifeBar> lifeBar;
    Ref<StarBar> starBar;
    Ref<ButtonEx> playerHeadBtn;
    Ref<UserAvatar> playerAvatar;
    Ref<ButtonEx> settingBtn;
    Ref<Node> lifeBarRedDot;
    Ref<TextLabelEx> lifeBarRedCount;

    // --- State. ---

    Ref<MainSceneBottomUI> mainBottomUI;
    Ref<HelpGameSceneUI> curHelpScene;
    Ref<StartGameBtn> startGameBtn;
    Ref<CollectActivityBar> collectActivityBar;
    Ref<MainBtn_Help> mainBtn_Help;
    Ref<MainBtn_LevelPass> mainBtn_LevelPass;
    bool animIsPlayed = false;
    static inline bool firstOpened = false;
    Vec3 topHubPos{0};
    Vec3 bottomHubPos{0};
    // The screen that the layout was made for: a window dragged to another shape is laid out again, from the hubs'
    // places within their anchors as the start found them.
    Vec2 laidOutFor{0};
    Vec2 topHubAnchored{0}, bottomHubAnchored{0};
    float mainBtnScale = 1;
    int recordBtnClickFrame = 0;
    double autoPopupReadyTime = 0;
    bool isLevelPassDownloaded = false;
    bool isHaveHGGuide = false;
    bool successGuidedEnterHelp = false;
    int unlockNoAdsLevel = 1;
    int helpRewardsBtnInstanceId = 0;
    int guideActivityBtnInstanceId = 0;

    // --- The frame. ---

    void InitMainBottomUI(Ref<MainSceneBottomUI> mainSceneBottomUI);
    void SetForbidClick(bool isForbid, float checkTime);
    bool IsForbidClick() const;
    void SetClickCD();
    // The click cool-down of the home buttons: true, and remembered, two frames after the last accepted click.
    bool AcceptClick();
    void SetUIPosition(bool isRefresh);
    void SetResLock(std::string_view path, bool isLock);
    int animState() const { return _animState; }
    void SetAnimState(int value);
    void HideAnim();
    void OnLoadingClose();
    const std::set<std::string>& LockKeys() const { return lockKeys; }

    // --- The main buttons. ---

    void CreateStartGameBtn();
    void RefreshStartBtn();
    void RefreshMainBtns();
    void SetStartBtnDifficulty(LevelDifficultyType difficultyType);
    void RefreshHelpBtn();
    void StartGame() { OnStartGame(kOwnMask); }
    void OnStartGame(int showBlackBgType);
    void OnStartLevelPassGame(int showBlackBgType);
    void OnShowGameStartFinger(bool enterDecoration);
    void OnGameStartClick_Finger() const;
    void ShowGameStartFinger();
    void CheckGameStartRewards();
    void OnHelpButtonClicked();
    void EnterHelpModule(bool isNeedRefreshBg);
    void exitHelpModule(float delay);
    void OnChangeHelpModule();
    void CloseStoryScrollMap();
    // The level pass's button, in the decoration button's place once every room is decorated
    // (MainSceneUILevelPass.cpp).
    void OnLevelPassButtonClicked();
    void OnStoryScrollMapLevelPassButtonClicked();
    void ExitPhoto();

    // --- Rewards landing, and the level's coins and stars. ---

    void ShowPreCoinCount(int count);
    void ShowPreCoinCountForLevelFly();
    void FlyNeedCoinAndStarToTopBar(bool isLevelPassUpgrade);
    void FlyToCoinBarDone(int coins);
    void FlyToStarBarDone();
    void FlyToLifeBarDone();
    void FlyToLevelBtnDone(int itemId);
    void FlyToBtnDone(int itemId, Ref<Node> target);
    void OnShowRewardCoin();
    void OnShowCoinChange();
    void OnShowRewardLife() { OnShowLifeChange(); }
    void OnShowLifeChange();
    void RefreshLifeBarRedPoint();
    void OnItemChange(std::optional<int> itemId);
    void OnChangeLanguage();

    // --- Head, side handle and decoration hooks. ---

    void RefreshHead();
    void OnHeadClick();
    void PlayHitHead();
    void OnHideBtn(const Payload& payload);
    void ToggleSideHandle(bool show);
    void EnterNextDecorateScene();
    void OnEnterHelpModule();
    void HelpGame_HideMainSceneUI();
    float GetSuperColorScale() const;
    void SetIsHaveHGGuide(bool isHave) { isHaveHGGuide = isHave; }
    void OnHelpRewardsTriggered();
    void OnHelpRewardsPicked();
    // The debug hub, in development builds only.
    void OnDebugOpen();
    void ShowFingerGuide(int fingerGuideMask, bool show);
    void OnGoldBarButton();
    void OnLifeBarButton();
    void OnSettingButton();

    // --- The decoration room's moments. ---

    void OnHelpGameFlyBox();
    void OnFlyGiftRewards();
    void OnFlyGiftRewardsDone();
    void ShowHGSceneCongratulateAlert(std::optional<float> delay);
    void HideHGSceneCongratulateAlert(Ref<Node> banner);
    void FlyRewardGiftBox(const Payload& payload);
    void FlyRewardBox(const Payload& payload);

    // --- The columns of event entry buttons. ---

    static constexpr int maxLeftShowActivityCount = 5;
    static constexpr int maxRightShowActivityCount = 5;
    static constexpr std::string_view RemoveAdsBtnName = "RemoveAdsBtn";
    static constexpr std::string_view kActivityEntryPath = "Assets/Res/Prefabs/UI/MainScene/Main/ActivityEntry";
    static constexpr float kActivitySlotHeight = 240;
    static constexpr float kActivityNodeX = 125;
    // Built the first time a home screen places its buttons, and kept for the run.
    static inline bool initedActivityCFG = false;
    // Copies of the rows: a table read again later, as a restart of the game does, moves no button.
    static inline std::vector<ActivityLayoutVo> leftActivityList;
    static inline std::vector<ActivityLayoutVo> rightActivityList;
    static inline std::vector<ActivityLayoutVo> topActivityList;
    static void _InitActivityCFG();
    static int _ComparePriority(const ActivityLayoutVo& a, const ActivityLayoutVo& b);

    // The nodes of each column by their hide priority; an empty slot holds null.
    std::vector<Ref<Node>> leftBtnList;
    std::vector<Ref<Node>> rightBtnList;
    OrderedMap<ActivityType, Ref<ActivityButton>> activityBtns;
    Ref<ActivityButton> ActivityBtn(ActivityType type) const;

    void RefreshActivityIndex();
    void RefreshActivityBtnVisible();
    // The column's "more" button: the next five of its events due.
    void OnMoreLeftEvents() { TurnActivityPage(true); }
    void OnMoreRightEvents() { TurnActivityPage(false); }
    void TurnActivityPage(bool left);
    // The five of each column on show: 0 the first five, as the cap keeps them.
    int leftActivityPage = 0;
    int rightActivityPage = 0;
    // True for a hidden button of a column that its "more" button turns to.
    bool ReachedByTurningItsColumn(const Ref<Node>& button) const;
    // The remove-ads offer's button: shown while the offer runs and adverts still show.
    void UpdateRemoveAdsBtn();
    void ShowRemoveAdsBtn(bool isShow);
    // Adverts bought away: the banner's room goes back to the tab bar, and the offer's button goes.
    void OnRemoveAds();
    void OnRemoveAdsBtnClick();
    void CheckActivity(bool isInit);
    // Once the pop-ups have walked: an event open when this visit began whose run is over or closed has handed over
    // what its period owed, and is looked at again, so that the period running now opens; then the offers, which
    // open beside such a period (a board's gift chains), are looked at again as at any refresh.
    void CheckActivityAfterWalk();
    // Content that comes once the walk is over, for an event still closed, has every closed event looked at again
    // in the next frame, as after the walk: what the rows open opens in this visit.
    void CheckActivityOnLateContent();
    // The events open at the visit's start whose run is over or closed, and every closed one while content that came
    // this visit has left an event closed, each by its own check.
    void LookAgainAtEvents(const std::vector<ActivityType>& open);
    void OnUpdateActiveBtn();
    // All buttons, or one event's.
    void OnUpdateActiveBtn_WithoutCheck(std::optional<ActivityType> type = std::nullopt);
    void OnUpdateActiveBtn_OnDownload(std::optional<ActivityType> type);
    // The spin wheel's button opens the wheel.
    void OnSpinButton();
    // The earlier level pass's button opens its window of boxes.
    void OnLevelPassButton();
    // The new player's task list: its button, its tap, and a task's reward opening over the screen.
    void UpdateNewFriendTaskActivity(bool isStart);
    // The battle pass's button: running, ended and waiting for its end, and its countdown's end.
    void UpdateBattlePassActivity();
    void InitBpBtn();
    void InitBpBtn_End();
    void UpdateBattlePassBtn();
    void OnBattlePassBtnClick();
    bool isBpCdEnd = false;                     // the pass's countdown ended on this screen
    std::vector<ActivityType> openAtVisitStart; // the events not closed when this visit first looked at them
    std::vector<ActivityType> arrivedThisVisit; // the closed events whose content came during this visit
    bool walkLooked = false;                    // this visit's look after the walk has run
    DelayHandle lateContentLook;                // the look asked for by content that came after it
    std::vector<Ref<Node>> leftCapHidden;       // the buttons the cap hid, not shown again since
    std::vector<Ref<Node>> rightCapHidden;
    bool refreshingAllActivityBtns = false; // the refresh of all buttons is drawing them
    bool drawingAllActivityBtns = false;    // and now caps them, over every event due
    bool allActivityBtnsAgain = false;      // asked for again while it drew them
    DelayHandle turnedColumnRefresh;        // a column turned on: its events drawn whole in the next frame
    void OnNewFriendTaskBtnClick();
    void FlyNewFriendTaskRewards(const Payload& payload);
    // A reward shown by another window, copied over the home screen for the reward layer to fly; the original hides.
    Ref<Node> CopyRewardOverHome(Ref<Node> reward);
    // The collect reward layer over such a copy, whose cell takes the original's data; `show` fills the layer once
    // it has opened. A layer that fails to come destroys the copy.
    void OpenCollectRewardLayer(Ref<Node> reward, bool usePopSkipBlack,
                                std::function<void(Ref<FlyRewardCollectActivity> layer, Ref<Node> copy)> show);
    // A tap on an event's entry button, by the event's description of it.
    void OnEventEntryClick(const EventEntryClick& click);
    // The two races' buttons (events/balloon_race, events/cumulative_wins), the climb's (events/dream_adventure) and
    // the one-on-one race's (events/one_on_one).
    void UpdateOneOnOneActivity();
    void InitOneOnOneBtn();
    void UpdateOneOnOneBtn();
    void UpdateBalloonRaceActivity();
    void UpdateBalloonRaceBtn();
    void UpdateBalloonRaceOpen();
    void OnBalloonRaceTimeOut();
    void OnBalloonRaceBtnClick();
    void ShowBRPicOrEnterMainView();
    void UpdateCumulativeWinsActivity();
    void UpdateCumulativeWinsBtn();
    void UpdateCumulativeWinsOpen();
    void OnCumulativeWinsTimeOut();
    void OnCumulativeWinsBtnClick();
    void ShowCWPicOrEnterMainView();
    void UpdateDreamAdventureActivity();
    void InitDreamAdventureBtn();
    void OnDreamAdventureBtnClick();
    void OnDreamAdventureReceive();
    void OnDreamAdventureEnd();
    void SetDreamAdventureFinish();
    void OnDreamAdventureTimeEnd();
    void OnDreamAdventureCDEnd();
    void OnDreamAdventureCDUpdate();
    void PrefetchTeamTournamentMembers();
    // The player's team, as the screen starts: the team events' standings and the team mates' requests for lives.
    void FetchTeamAtStart();
    void OnGetTeamInfo(const TeamData* curTeamData);
    void OnGetTeamInfoCallback();
    void OnLifeRequestBack(const std::vector<LifeRequest>& requests);

    // --- What the last level earned for the events, shown at home (MainSceneUIRewards.cpp). ---

    // Walks the columns top down, left before right, lets each event's gain jump into its button, and tells the
    // pop-up queue to go on once the longest presentation has ended.
    void PlayActivityRewards();
    // One event's gain, by its button's node name: the seconds it still needs, 0 when it showed nothing.
    float _TryPlayActivityRewards(Ref<Node> activityRoot, std::string_view nodeName);
    // Items jump into the button: false for a count below 1, an inactive button or one without its node. `callback`
    // runs when the last item has finished, `callback2` when it hits the button.
    bool _TryPlayActsssivityRewards(Ref<ActivityButton> activityButton, int count, bool isDouble,
                                    Callback<> callback = {}, Callback<> callback2 = {});
    // The same for a node found by name under `parent`, or under its child `key2` when that is given.
    bool _TryPlayActsssivityRewards(Ref<Node> parent, std::string_view key, std::string_view key2, int count,
                                    bool isDouble, Callback<> callback = {}, Callback<> callback2 = {});
    // How long a jump of `count` items takes to land: one second, and a tenth more for each item up to ten.
    static float JumpTime(int count, bool isDouble);
    // The collect event's count flying into its bar: begun, and cut off when a tab hides the home screen.
    void MarkCollectActivityPresentationStarted() { _collectActivityPresentationStarted = true; }
    void InterruptCollectActivityPresentation();
    void RefreshInterruptedCollectActivity();
    // What the collect event's windows and bar send; and the reward boxes of the collect and merge events.
    void FlyCollectActivityItems(const Payload& payload);
    void FlyCollectActivityRewards(const Payload& payload);
    void FlyCollectActivityRewardsFinished();
    void FlyCollectActivityFinished();
    void FlyMergeActivityRewards(const Payload& payload);
    void FlyMerge2ActivityRewards(const Payload& payload);
    void FlyMerge3ActivityRewards(const Payload& payload);
    bool _collectActivityPresentationStarted = false;
    bool _collectActivityPresentationInterrupted = false;

protected:
    bool useGM() const override { return true; }
    // The home screen opens its own panel at once, without the small button of other windows.
    void OpenGM() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void InitEvent();
    void RemoveEvent();
    Routine StartInFrames();
    Routine CheckNeedFlyStarToHelpTopBar();
    Routine CheckNeedFlyCoinAndStarToTopBar();
    Routine _PlayActivityRewards();
    void OnLevelFlightLanded(bool isLevelPassUpgrade);
    bool StarsFly() const;
    void Update_Protect();
    bool IsIdle() const;
    void ProtectForbid(float elapsed);
    void ProtectBlack(float elapsed);
    void AddStartBtn(const std::string& path, Ref<Node> obj);
    void AddHelpBtn(const std::string& path, Ref<Node> obj);
    void AddLevelPassBtn(const std::string& path, Ref<Node> obj);
    void ShowLevelPassButton(int state);
    bool HelpRewardsWaiting() const;
    void PulseNode(Ref<Node> target, float scale, float down, float up, Vec3 rest);
    // The effect under `under`, at `placeAt` when given, gone after a while; none on a weak device unless asked.
    void AddHitEffect(std::string_view path, Ref<Node> under, Ref<Node> placeAt = {}, bool evenOnLowDevice = false);
    void AddHitAtHomeTab();
    void PulseStartButton();
    bool IsRootShown() const;
    static bool IsLevelPassUpgrade();
    bool CollectBarWanted() const;
    void PlaceStartButton(float y);
    void OpenMergeBox(const Payload& payload, ActivityType type);
    void OpenRewardBox(Ref<Node> box, const RewardConfigSet& rewards, ActivityType type);
    // The tap's road once the event's content is on the device; `straight` when nothing had to be fetched.
    void EnterEventEntry(const EventEntryClick& click, bool straight);
    void MakeActivityButtons(Ref<Node> column, const std::vector<ActivityLayoutVo>& rows);
    void PlaceColumn(Ref<Node> column, const std::vector<ActivityLayoutVo>& rows, std::vector<Ref<Node>>& slots,
                     bool logMissing);
    // Hides the bars and side buttons for a flight of the room, or shows again those it hid.
    void SetDecorationHidden(bool hidden, bool giftFlight);

    int _animState = 0;
    DelayHandle animShow;
    std::set<std::string> lockKeys;
    float _forbidTime = 0;
    float _forbidCheckTime = kForbidCheckTime;
    float _protect_blackTime = 0;
    bool eventsBound = false;
    bool _isLifeTmpHide = false;
    bool _isStarTmpHide = false;
    bool _isSettingTmpHide = false;
    bool _isCollectBarTmpHide = false;
    bool _isHelpBtnTmpHide = false;
    bool _isLevelPassBtnTmpHide = false;
    bool _isHelpRewardsPointTmpHide = false;
    bool _isPlayerHeadBtnTmpHide = false;

    COMPONENT(MainSceneUI, BaseAlert);
};
