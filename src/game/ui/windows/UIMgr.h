// The window manager: it opens, queues, layers and closes every window, and keeps the black masks behind them.
// A window's key is its template's path under "Assets/Res/".
//
//     UIMgr::Instance()->ShowAlert(SettingAlert::kKey);
//     UIMgr::Instance()->ShowAlert<TipView>(key, {this, [this](Ref<TipView> view) { view->Init(tip); }},
//                                           {.showBlackBgType = kNoMask, .queue = queue});
#pragma once

#include "game/core/Singleton.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

class Camera;
class Canvas;
class LevelConfig;
struct MissionTipsData;

using AlertOpened = Callback<Ref<BaseAlert>>;

struct AlertExConfig {
    bool blur = false;
    // True: a new mask is clear until its window appears. False: it is dark at once.
    bool blackMaskAlpha = true;
    // Added to the key, so that one template can be open several times.
    std::string multName;
};

struct AlertOptions {
    // Without one, the window opens on SceneLevelAlert in a level and on Alert1 elsewhere, and not at all while a
    // scene is loading.
    std::optional<UIOrder> uiOrder;
    int openAnimation = 1;
    int showBlackBgType = kOwnMask;
    AlertExConfig alertExConfig;
    // The window appears once everything counted on it has arrived.
    ResQueuePtr queue;
    // The same for a queued window, asked when its turn comes.
    Query<ResQueuePtr> getResQueue;
    // A request that was taken ends in exactly one of `onOpened` and this: its template could not be made, its canvas
    // was missing or went, a level was entered while it loaded, it was closed before it arrived, or it was dropped
    // from the queue. A flag, a count or a hidden node held across the open is given back here.
    Callback<const std::string&> loadFailed;
    // Takes over the top mask instead of making one.
    bool usePopSkipBlack = false;
};

// What a message box says and does.
struct CommonAlertData {
    std::string content;
    int btnCount = 1;
    std::string title;
    std::string button;
    std::string buttonCancel;
    AlertOpened onOpened;
    Callback<> onSure;
    Callback<> onClose;
    Callback<> onCancel;
};

struct GameStartOptions {
    bool forceReload = false;
    int openAnimation = 1;
    int showBlackBgType = kOwnMask;
    // In place of the window's own preloading, and of its own Init.
    Callback<ResQueuePtr, std::shared_ptr<LevelConfig>> callbackOnOpen;
    Callback<Ref<BaseAlert>, std::shared_ptr<LevelConfig>> callbackOnOpened;
    AlertExConfig alertExConfig;
};

class UIMgr final : public ComponentSingleton<UIMgr> {
public:
    Ref<Camera> uiCamera;
    Ref<Canvas> canvas_SceneBottomUI;
    Ref<Canvas> canvas_Scene;
    Ref<Canvas> canvas_SceneUI;
    Ref<Canvas> canvas_Alert1;
    Ref<Canvas> canvas_Alert2;
    Ref<Canvas> canvas_Alert3;
    Ref<Canvas> canvas_Launch;

    // The back key is ignored while this is not 0.
    int lockAlertCount = 0;
    // Set while a full-screen advert or a web page covers the game.
    bool isWebviewOut = false;
    bool debugUI = false;

    // --- Opening. A key that is open, loading or queued is refused, and no callback runs: a caller that holds
    // something across the open asks HoldsKey first. ---

    void ShowAlert(std::string_view uiKey, AlertOptions options = {}) {
        ShowAlert(uiKey, AlertOpened(), std::move(options));
    }
    void ShowAlert(std::string_view uiKey, AlertOpened onOpened, AlertOptions options = {});
    template <class T>
    void ShowAlert(std::string_view uiKey, std::type_identity_t<Callback<Ref<T>>> onOpened, AlertOptions options = {}) {
        ShowAlert(uiKey, Opened<T>(std::move(onOpened)), std::move(options));
    }
    // Queued windows show one at a time. For a key that is open already, `onOpened` gets that window.
    void PushAlertQueue(std::string_view uiKey, AlertOpened onOpened, AlertOptions options = {});
    void TryPopAlertQueue();
    void ClearQueue();
    // Starts loading a window's template, and returns its path.
    std::string PreLoadUI(std::string_view uiKey, ResQueuePtr queue = {});

    // A callback for a window of one class.
    template <class T>
    static AlertOpened Opened(std::type_identity_t<Callback<Ref<T>>> onOpened) {
        return Unowned([onOpened](Ref<BaseAlert> window) { onOpened(window.As<T>()); });
    }

    // --- Windows that the whole game opens. ---

    void ShowCommonAlert(CommonAlertData data, AlertOptions options = {});
    void ShowCommonAutoFitAlert(CommonAlertData data, AlertOptions options = {});
    // That the game cannot be saved for want of room. It opens by itself when a save finds the disk full.
    void ShowDiskIsFull();
    // The plain window of a save that cannot be written, for any reason: the disk's own words when it is full. One
    // at a time; the failure counts as told once the player answers it.
    void ShowSaveFails();
    // What a player whose save was damaged, and who begins anew, is told at home.
    void ShowSaveWasDamaged(bool searchIsOwed = false);
    void ShowSaveWasLost(bool searchIsOwed);
    void ShowSaveWasRestored(int level, bool damagedIsKept);
    void TellWhatBecameOfTheSave();
    // That the cloud copy no longer follows the save, with the way to sign in again.
    void ShowCloudSaveRefused();
    // A message the player is owed until they answer it (by the ids of its title and its words), kept in the save with
    // whatever it tells of: told when no level runs and no scene loads, once another message box has gone, in the
    // order owed. Each goes with the player's answer, so that a kill before it tells it again at the next start.
    static void OweMessage(std::string_view titleId, std::string_view contentId);
    void ShowTip(std::string content, float startY = 0, float endY = 250, float fontSize = 0);
    // Level 0 is the highest unlocked one.
    void ShowGameStart(int levelId = 0, GameStartOptions options = {});
    void ShowGameStart(std::shared_ptr<LevelConfig> willCfg, GameStartOptions options = {});
    void ShowMissionTips(const MissionTipsData& data);

    // --- Looking up. A window that is still loading is not showing. ---

    Ref<BaseAlert> GetAlert(std::string_view key) const;
    template <class T>
    Ref<T> GetAlert(std::string_view key) const {
        return GetAlert(key).As<T>();
    }
    bool IsAlertShowing(std::string_view uiKey, const AlertExConfig& alertExConfig = {}) const;
    // Whether an ordinary window other than `ex` covers the home screen.
    bool HasAlert1(std::string_view ex = {}) const;
    // Whether an ordinary window asked for is still loading: it will cover the home screen.
    bool HasAlert1Loading() const;
    // Oldest first.
    const std::vector<Ref<BaseAlert>>& AlertList() const { return alertList; }
    // The keys that are open, loading or queued.
    const std::vector<std::string>& KeyList() const { return keyList; }
    // Whether `key` is among them: a second window asked for under it is refused, and its answer never comes.
    bool HoldsKey(std::string_view key) const { return std::ranges::find(keyList, key) != keyList.end(); }

    // --- Closing. ---

    // Through the window's OnCloseBtn. One that is still loading is discarded when it arrives.
    void CloseAlert(std::string_view uikey, const AlertExConfig& alertExConfig = {});
    void CloseAlert_KeepBlack(std::string_view uikey, const AlertExConfig& alertExConfig = {});
    void CloseAlert(Ref<BaseAlert> baseAlert);
    // Without PreClose, AfterClose or advancing the queue.
    void CloseAlertOnly(Ref<BaseAlert> baseAlert);
    // Unless `closeMainView`, the scene screens, the home tabs and `ex` stay.
    void CloseAllAlert(bool closeMainView = false, std::string_view ex = {});
    void HideAlert(std::string_view uikey, const AlertExConfig& alertExConfig = {});
    void CancleHideAlert(std::string_view uikey, const AlertExConfig& alertExConfig = {});

    // --- Masks and canvases. ---

    void CloseBlack(float closeBlackMaskAlphaTime = -1);
    void CloseBlack(int showBlackBgType, float closeBlackMaskAlphaTime);
    Ref<Node> PopCurrentBlackBg();
    Ref<Node> PeekCurrentBlackBg() const;
    // A window has closed keeping its mask, and no window has taken it over yet: the next one opens with type 2.
    bool HasKeptBlackBg() const;
    void ShowCurrentBlackBg(bool isShow = true);
    Ref<Canvas> GetCanvas(UIOrder uiOrder);
    Vec2 CanvasSize() const;

    // --- The back key. ---

    // Whether Back is to leave the tab pages be: a window over them that takes no Back (a reward on show or in its
    // flight; a passing notice aside), or a dark kept for a window still on its way. A tab page's Back goes home and
    // closes every window: it would close the reward unfinished.
    bool HoldsBackOverTabs() const;
    // Whether a window asked for is still loading, not waiting in the queue.
    bool AWindowIsOnItsWay() const;
    // The window Back goes to: the newest on show that takes it, or one waiting for an answer, at which Back stops.
    Ref<BaseAlert> BackKeyTaker() const;

private:
    friend class BaseAlert;

    // One request to open a window.
    struct AlertAllConfig {
        std::string uiKey;
        AlertOpened onOpened;
        AlertOptions options;
        Ref<Node> mask;

        std::string Key() const { return uiKey + options.alertExConfig.multName; }
        std::string TemplatePath() const { return "Assets/Res/" + uiKey; }
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool pause) override;
    void OnAppQuit() override;

    void ShowAlert_(AlertAllConfig request);
    Ref<Node> PrepareMask(const AlertAllConfig& request, Ref<Canvas> canvas);
    void OnQueueEnd(const AlertAllConfig& request, Ref<Canvas> canvas);
    void InstantiateWindow(const AlertAllConfig& request, Ref<Canvas> canvas);
    void OnInstanceArrived(const AlertAllConfig& request, const std::string& path, Ref<Node> instance);
    void Open(const AlertAllConfig& request, Ref<BaseAlert> window);
    void Abandon(const AlertAllConfig& request, float maskFadeTime);
    // Frees a reservation. A queued window that closes lets the next one open; one that fails to open, or is
    // discarded, leaves the rest waiting for the next push.
    enum class QueueMove { Advance, Wait };
    void ReleaseKey(const std::string& key, QueueMove move);
    void ForgetDestroyed(Ref<BaseAlert> window);
    bool LeavesKeptMaskBehind(const BaseAlert& window) const;
    void LogQueueState(const std::string& pushedKey) const;

    void OnBackKey();
    void OnBackKeyWithoutWindow();
    void OnPaused();
    void OnResumed();
    void WatchTheSave();
    void TellSaveFails(CommonAlertData message);
    void TellOwedMessage();

    // A message of the game's own, from its asking to the player's answer, asked for once at a time.
    struct OwnMessage {
        bool asked = false;
        bool opened = false;
        Ref<BaseAlert> window;
        // A window that a scene change closed before the player answered it has told nothing: it may be asked again.
        void ForgetUnanswered() {
            if (asked && opened && (!window || window->IsClosed())) asked = false;
        }
    };
    // Shows it; either answer of the player's lets it go and then runs `answered`. One that never opens lets it go.
    void AskOwnMessage(OwnMessage& message, CommonAlertData data, std::function<void()> answered);

    Ref<Canvas> canvas_LevelScene;
    Ref<Canvas> canvas_LevelSceneAlert;
    Ref<Node> blackBgTemplate;
    std::vector<std::string> keyList;
    std::vector<Ref<BaseAlert>> alertList;
    // Keys of ordinary windows whose loading has begun, until they open or are given up.
    std::vector<std::string> loadingAlert1;
    std::string currQueueAlertKey;
    std::deque<AlertAllConfig> alertConfigQueue;
    std::vector<Ref<Node>> blackBgStack;
    Ref<Node> keptBlackBg;
    // Windows asked for that will take over the kept mask when they open.
    int adoptersOnTheWay = 0;
    float _recordTimeScale = -1;
    // When the player last answered the window that the game cannot save.
    std::optional<double> toldSaveFails;
    // That window.
    OwnMessage saveFails;
    bool toldCloudSaveRefused = false;
    bool toldSaveWasDamaged = false;
    // The save was written again from memory: owed until the player answers the window that says so.
    bool rewriteOwed = false;
    OwnMessage rewrite;
    // The first owed message.
    OwnMessage owed;

    COMPONENT(UIMgr, Component);
};
