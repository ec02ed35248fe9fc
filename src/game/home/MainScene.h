// The controller of the home scene: it builds the tab bar, the home screen and the decoration room behind them, reports
// when the scene is ready, and runs the queue of automatic pop-ups of each home visit. It exists only while the home
// scene is loaded, so callers test Instance() first.
//
// One source file per topic: MainScene.cpp (start and layers), MainScenePopupQueue.cpp (the queue), and a file for each
// group of pop-up entries, which registers its kinds through PopupEntry.h.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Delay.h"
#include "game/core/Payload.h"
#include "game/core/Singleton.h"
#include "game/home/PopupEntry.h"

class BaseAlert;
class HelpGameSceneUI;
class MainSceneBottomBgUI;
class MainSceneBottomUI;
class MainSceneUI;
class ResQueue;
struct ActivityListVo;

class MainScene final : public ComponentSingleton<MainScene> {
public:
    static constexpr std::string_view kBottomUIPath = "Assets/Res/Prefabs/UI/MainScene/Main/MainSceneBottomUI";
    static constexpr std::string_view kBottomBgUIPath = "Assets/Res/Prefabs/UI/MainScene/Main/MainSceneBottomBgUI";
    static constexpr std::string_view kHelpSceneKey = "Prefabs/UI/MainScene/Main/HelpSceneUI";
    static constexpr float kAlertTimeout = 10;
    static constexpr float kKeptMaskTimeout = 5;
    // How often a request refused because another window was open is tried again.
    static constexpr float kRefusedRetryPeriod = 0.5f;
    // How often a guide that the queue started is looked at, to go on once it has ended.
    static constexpr float kGuideWatchPeriod = 0.25f;

    Ref<HelpGameSceneUI> helpSceneUI;
    Ref<MainSceneUI> mainSceneUI;
    Ref<MainSceneBottomBgUI> mainSceneBottomBgUI;
    Ref<MainSceneBottomUI> mainSceneBottomUI;
    Ref<BaseAlert> levelPassSceneUI;
    int frameRate = 60;
    bool isReady = false;

    // --- Start and readiness. ---

    // The templates that every start of the home loads, whoever the player is: the home screen and its bars. The
    // launch has their pictures decoded while it still has waits of its own to run.
    static std::vector<std::string> ScreenTemplates();
    // And those that it loads for the player as saved: the parts of the screen that the player has reached, and the
    // room of the player's scene unless the level pass's scene stands in for it.
    static std::vector<std::string> PlayerTemplates();

    void TrySetMainSceneReady();
    void ApplyMainSceneReady();
    // Takes the step to being ready, which waits while the first launch still owes part of start-up.
    void OnDeferredLaunchInitCompleted();

    // --- The home layers. ---

    void ShowMainUI(bool isShow, bool isBottomUI);
    void ShowMainUILoading(bool isShow);
    void SetMainBottomTitle(std::string_view txt, bool isStore);
    void SetTopTitleActive(bool isShow);
    // Disables the home screen's component, and says whether it was enabled.
    bool DisableHomeScreen();
    void CloseMainBottomUI();
    // What the play buttons open once every level is played, or in the level pass: by the pass's state, the notice of
    // levels to come (closed), its start window (open), its entrance (joined) or its next level. A `showBlackBgType`
    // of kAdoptedMask is a mask that the caller holds open. `loadFailed` hears of a window that did not open. Answers
    // whether something opens.
    static bool OpenLevelPass(int showBlackBgType, Callback<> callback = {}, bool usePopSkipBlack = false,
                              Callback<const std::string&> loadFailed = {}, bool fromAutoPopupQueue = false);
    // The level pass's scene in place of the story room, for a state (-1: the current one); `queue` may be empty.
    void ShowLevelPassScene(bool isInit, int state, std::shared_ptr<ResQueue> queue);
    void ShowLevelPassScene_WithoutCheck(Callback<> callback);
    void ShowLevelPassScene_NotDownloaded();
    // The level pass's scene moves on to its next stage (-1: the current state), as its rank-up window closes.
    void EnterNewLevelPassScene(int state);
    // The scene's report that a transition has ended: the first advances the state by one, the second leaves it.
    void EnterLevelPassSceneComplete();
    void EnterLevelPassSceneComplete_NotDownloaded();
    // The entrance or the next stage scene could not be built: the home layers come back over what is on show.
    void LevelPassSceneMoveFailed();
    // After the pass's main window has closed the season: back to the story room.
    void FinishedLevelPass();
    // The story room in place of the level pass's scene, which goes once the room's background has loaded.
    void LevelPassToHelpScene(Callback<> callback);
    // These two are missing without a home screen. A reward flies to its bar (life, coins, stars), to the player's
    // head (a profile item), to its merge board's button (merge items), to the rank or team tab (the ladder's and the
    // pass's team items), or else to the start button.
    Ref<Node> HomeScreenRoot() const;
    Ref<Node> RewardTarget(int itemId) const;

    // --- The pop-up queue. ---

    void InitPopupQueue();
    void ClearPopMask() { InitPopupQueue(); }
    void BuildPopupQueue();
    void AddEntry(PopupEntryPtr e);
    void ApplyCfgToEntry(AutoPopupEntry& e) const;
    // An ActivityPopup entry of a live event's row, after AddEntry.
    void AddActivityEntry(PopupEntryPtr e, const ActivityListVo& row);
    bool CheckHasAutoShowAlert();
    void CheckForbidClick() const;
    void ShowAutoShowAlert();
    void CheckAutoShowAlert(const Payload& obj);
    void CheckAutoPopKeepBlackOnce(Ref<BaseAlert> alert);
    void WaitLock(bool waitLock) const;
    PopupEntryType GetNextMarkedPopupEntryType() const;
    bool CheckNextPopNeedBlack() const;
    void TryPreLoadFollowingMarkedEntries();
    static bool PreLoadUIOnly(std::string_view alertName);
    bool UseSkipBlack();
    void ErrorCloseSkipBlack();
    static void CloseConsumedSkipBlack();
    void OnAutoPopAlertLoadFailed(const std::string& path);
    void DebugResetAutoPopAlertType() { _curDisplayIndex = 0; }
    // An entry whose check waits for a record that the backend sends later (an ended team event's standings) is asked
    // again once the record has come: still ahead in the walk, at its turn; its turn gone or the walk over, as the
    // next window of this visit.
    void OfferAgain(PopupEntryType type);

    struct AlertGuard {
        Callback<> onOpened;
        Callback<const std::string&> guardedFail;
    };
    // The failure path runs at most once, from a load failure or after `timeoutSeconds`, when the window is closed.
    static AlertGuard CreateAlertTimeoutGuard(std::string alertName, Callback<const std::string&> failCallback,
                                              float timeoutSeconds);
    static Callback<Ref<BaseAlert>> WithAutoPopupMark(Callback<Ref<BaseAlert>> onOpened = {});
    // Opens a window of the queue: marked as queued, guarded for 10 s, taking over a kept mask when it has one.
    // `setUp` runs once it has opened. Answers true.
    bool ShowQueuedWindow(std::string_view key, int openAnimation, int maskType, Callback<Ref<BaseAlert>> setUp = {},
                          std::shared_ptr<ResQueue> queue = {}, bool releaseMaskOnFail = false);
    // Hands a pop-up to the feature that opens it, with the kept mask and a failure path that releases it. When
    // nothing opens, `error` is logged, the mask released and the answer false, so that the walk goes on.
    using DelegatedShow = bool (*)(Callback<const std::string&> loadFailed, bool usePopSkipBlack);
    bool ShowDelegated(std::string_view error, DelegatedShow open);

    // A guide started by the queue: once it has ended, the queue goes on unless the guide's own end already moved it.
    void ContinueAfterGuide();

    bool hasPopSkipBlack = false;
    DelayHandle autoCloseSkipBlack;
    DelayHandle autoCheckCall;

    // For tests and the debug panel.
    const std::vector<PopupEntryPtr>& DisplayList() const { return _displayList; }
    const std::vector<PopupEntryPtr>& CheckList() const { return _checkList; }
    // Where the walk through the display list stands: the entries from here on are still to come.
    int CurDisplayIndex() const { return _curDisplayIndex; }
    PopupEntryPtr EntryOf(int key) const;
    int PopNum() const { return _popNum; }
    int PopupLimitNum() const { return _popupLimitNum; }
    void SetPopupLimitNum(int limit) { _popupLimitNum = limit; }

    // --- The conditions of the scene's own entries. ---

    // The decoration guide is started by the room itself; the queue never marks it.
    bool CheckHelpGameGuideAlert() const { return false; }
    bool CheckReturnReward() const;
    bool CheckMailPick() const;
    bool CheckBoosterPick() const;
    // Opens the window of the booster unlocked at the highest level reached, when its gift is still owed; answers
    // whether it opened it. The queue grants the same gift through its own entry, so nothing calls this yet.
    bool CheckUnlockItemAlert();
    bool CheckSuperColorActive() const;
    bool CanAutoShowGameStartAfterWin() const;
    bool PreLoadGameStartAfterWinEntry() const;
    static bool CheckNewDailySignStartAlert() { return false; }
    // The guides the visit may start by itself.
    bool CheckEditName() const;
    bool CheckTeamGuide() const;
    bool CheckShopSpin() const;
    bool CheckBattlePassGuide() const;
    bool CheckRescue24Guide() const;
    bool CheckLadderGuide() const;
    // Whether the live events have rewards to present at home.
    bool CheckActivityJumpItems() const;

    // A finger hint hears one click, whichever button it was: the one it points at counts as followed.
    void OnClickUIBtnEx(const Payload& args);

    // --- Live events' own pop-ups. ---

    bool CheckActivityPopup(const ActivityListVo& activityVo, int& index);
    bool RunActivityPopup(const ActivityListVo& activityVo, bool usePopSkipBlack, AutoPopupEntry& actEntry);
    bool PreLoadActivityPopupEntry(const ActivityListVo* activityVo) const;
    // Opens an event's pop-up window in the usual form; answers true.
    bool ShowActivityWindow(const ActivityListVo& row, const ActivityPopupWindow& window, bool usePopSkipBlack);
    // For an event whose first pop-up and later ones open different windows: the count of its pop-ups so far, or -1,
    // logged, when it has had `choices` or more and none is left to show.
    static int PopupChoice(ActivityType type, int choices);
    static void UpdatePopupData(ActivityType activityType);
    void OnOpenActivity(ActivityType type);
    bool CheckSpinAlert();
    bool CheckRemoveAdsAlert();
    bool CheckStoreReviewAlert();
    // The once-per-visit answer of an event's condition: a true answer is given once, a false one asks again.
    bool& VisitFlag(ActivityType type) { return _visitFlags[int(type)]; }
    bool OncePerVisit(ActivityType type, bool due);

    // --- Level limits from the remote schedule. ---

    static void CheckCurMaxLv();
    static void CheckNextMaxLv();

private:
    // Whether the home starts with the level pass's scene in place of the story room.
    static bool StartsInLevelPassScene();
    // The story room that the home starts with: the player's scene.
    static int StartingRoom();
    static std::string RoomBackgroundPath(int sceneId);

    void HideHomeLayers();
    // The queue's own failure path: the next entry, after the kept mask when it `releasesMask`.
    Callback<const std::string&> FailurePath(bool releasesMask);
    void OnLevelPassSceneOpened(Ref<BaseAlert> alert, int state, std::shared_ptr<ResQueue> queue);
    void CompleteLevelPassEntrance(bool advance);

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void BuildHome();
    void OnHomeScreenOpened(Ref<BaseAlert> alert);
    void Start_2();
    void OpenHelpScene(int sceneId);
    void OnHelpSceneOpened(Ref<BaseAlert> alert);
    void OnHelpSceneBackgroundLoaded();
    void OnHelpSceneFailed(const std::string& path);
    void AddObservers();
    void RemoveObservers();
    void EndOfWalk();
    void RetryOnceWindowsClose();
    void WatchGuide(int position);

    bool _pendingReadyAfterDeferredLaunch = false;
    bool _listening = false;

    std::vector<PopupEntryPtr> _checkList;
    std::vector<PopupEntryPtr> _displayList;
    int _curDisplayIndex = 0;
    // The entry whose show step runs, while it runs.
    PopupEntryPtr _showingEntry;
    // What the walk's preloads brought into the asset cache, released when the walk is over or the home screen goes:
    // a window that opens holds what it shows, and one that never does must not keep its assets for the whole game.
    std::vector<std::string> _preloadedPaths;
    int _popupLimitNum = 3;
    int _limitPopNum = 3;
    int _popNum = 0;
    bool _autoAlertChecked = false;
    // A window in the way holds back the walk's end, or a request that came after it.
    bool _endWaitsForWindows = false;
    OrderedMap<int, Callback<>> _activityClearMark;
    OrderedMap<int, PopupEntryPtr> _entryDic;

    OrderedMap<int, bool> _visitFlags;
    DelayHandle _refusedRetry;
    DelayHandle _guideWatch;

    COMPONENT(MainScene, Component);
};
