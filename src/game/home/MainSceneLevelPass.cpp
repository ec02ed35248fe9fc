// The level pass at home: what the play buttons lead to once the player has played every level, by the state of its
// event, and the switch of the home background between the story room and the level pass's scene.
#include "engine/animation/Animator.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HelpGameConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassSceneUI.h"
#include "game/events/level_pass/LevelPassStartAlert.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The pass's state drives this whole file: 1 leads to the start window, 2 plays the entrance,
// anything above 2 opens a level or a stage scene, and 0 or less shows the notice of more to come.
// Code that compares against kJoined relies on this order.
constexpr int kJoined = 2;

struct LevelPassRequest {
    int showBlackBgType;
    Callback<> callback;
    bool usePopSkipBlack;
    Callback<const std::string&> loadFailed;
    bool fromAutoPopupQueue;

    // Only an adopted mask is closed here. The paths that call this either open a window with a
    // mask of its own or open none, so a mask still held by the caller would stay over the home
    // screen.
    void ReleaseHeldMask() const {
        if (showBlackBgType == kAdoptedMask) UIMgr::Instance()->CloseBlack();
    }
    // A request from the queue has its window marked on opening, because CheckAutoPopKeepBlackOnce
    // keeps the black mask only for windows that carry that mark.
    AlertOpened Mark(AlertOpened onOpened = {}) const {
        return fromAutoPopupQueue ? MainScene::WithAutoPopupMark(std::move(onOpened)) : onOpened;
    }
    // Without a caller's failure path there is nothing to guard: the window manager's own failure is enough.
    MainScene::AlertGuard Guard(std::string_view key) const {
        // The empty guard leaves both its callbacks unset, so the window is shown with no timer
        // and no failure callback.
        if (!loadFailed) return {};
        // Success and failure share one state: opening cancels the timer, and a failed load or the
        // timeout reports at most once, whichever comes first.
        return MainScene::CreateAlertTimeoutGuard(std::string(key), loadFailed, MainScene::kAlertTimeout);
    }
};

void ShowDisconnected(const LevelPassRequest& request) {
    request.ReleaseHeldMask();
    const std::string text = LanguageMgr::GetText("2015004");
    UIMgr::Instance()->ShowAlert(
        DisconnectAlert::kKey, request.Mark(Unowned([text](Ref<BaseAlert> alert) {
            if (const auto window = alert.As<DisconnectAlert>()) window->SetData(text);
        })),
        {.showBlackBgType = kOwnMask, .loadFailed = request.loadFailed, .usePopSkipBlack = request.usePopSkipBlack});
}

// Opens the start window for the next pass level in two steps, first the level's configuration and
// then the window. The request is captured by value because the configuration arrives through a
// callback, when the caller's reference may be gone.
void ShowLevelPassLevel(const LevelPassRequest& request) {
    // The level asked for is the one after those counted: with a LevelCount of 4 the lookup gets
    // 5, and its result is the id used below.
    const int levelId = ActivityMgr::GetLevelPassLevel2(PlayerData::GetLevelPassData().LevelCount + 1);
    ConfigMgr::Instance()->GetLevelConfig(levelId, Unowned([request](std::shared_ptr<LevelConfig> config) {
                                              const std::string key(GameStartAlert::kKey);
                                              if (!config) {
                                                  if (request.usePopSkipBlack) MainScene::CloseConsumedSkipBlack();
                                                  // No window will open, so none can ask for the next
                                                  // pop-up by closing. The caller's failure path takes
                                                  // over where there is one; otherwise the queue is
                                                  // asked directly.
                                                  if (request.loadFailed) return request.loadFailed(key);
                                                  return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                                              }
                                              const ResQueuePtr queue = ResQueueU::GetQueue();
                                              // The level's resources join the same queue that is
                                              // handed to ShowAlert below, so the preload has to
                                              // come before that call.
                                              GameStartAlert::PreLoad(*queue, config, false, true);
                                              const MainScene::AlertGuard guard = request.Guard(key);
                                              const Callback<> opened = guard.onOpened;
                                              UIMgr::Instance()->ShowAlert(
                                                  key, request.Mark(Unowned([opened, config](Ref<BaseAlert> alert) {
                                                      // The timer is stopped before the window is set up,
                                                      // so a slow Init cannot end in the timeout closing a
                                                      // window that has already opened.
                                                      opened();
                                                      if (const auto window = alert.As<GameStartAlert>())
                                                          window->Init(config, false, true, false, false, true);
                                                  })),
                                                  {.showBlackBgType = request.showBlackBgType,
                                                   .queue = queue,
                                                   .loadFailed = guard.guardedFail,
                                                   .usePopSkipBlack = request.usePopSkipBlack});
                                          }));
}

// Returns false, with nothing opened and no mask touched, once all the scenes are decorated. This
// is the one case in which OpenLevelPass returns false, and ShowDelegated answers it by closing
// the mask it had taken.
bool ShowLevelPassStart(const LevelPassRequest& request) {
    if (PlayerData::GetHelpGameData().IsAllScencesHadDecoratedFinished()) return false;
    const MainScene::AlertGuard guard = request.Guard(LevelPassStartAlert::kKey);
    const Callback<> opened = guard.onOpened;
    const Callback<> callback = request.callback;
    UIMgr::Instance()->ShowAlert(LevelPassStartAlert::kKey,
                                 request.Mark(Unowned([opened, callback](Ref<BaseAlert> alert) {
                                     opened();
                                     if (const auto window = alert.As<LevelPassStartAlert>()) window->Init(callback);
                                 })),
                                 {.showBlackBgType = request.showBlackBgType,
                                  .loadFailed = guard.guardedFail,
                                  .usePopSkipBlack = request.usePopSkipBlack});
    return true;
}

// The event is closed: this version holds nothing more to play.
void ShowMoreToCome(const LevelPassRequest& request) {
    // The notice brings its own mask, so an adopted one goes first or two would lie on top of each
    // other.
    request.ReleaseHeldMask();
    UIMgr::Instance()->ShowAlert(
        GameUpdateNoticeAlert::kKey, request.Mark(),
        {.showBlackBgType = kOwnMask, .loadFailed = request.loadFailed, .usePopSkipBlack = request.usePopSkipBlack});
}

}

// Chooses by the pass's state what a play button or the queue opens. True means that the request
// was dealt with, even where only a message or the entrance is shown. The callback reaches only
// the start window of state 1; the other branches do not run it.
bool MainScene::OpenLevelPass(int showBlackBgType, Callback<> callback, bool usePopSkipBlack,
                              Callback<const std::string&> loadFailed, bool fromAutoPopupQueue) {
    const LevelPassRequest request{showBlackBgType, std::move(callback), usePopSkipBlack, std::move(loadFailed),
                                   fromAutoPopupQueue};
    const int state = ActivityMgr::GetLevelPassState();
    // This test comes before the two branches for a joined pass, so neither the entrance nor a
    // level starts offline. States below kJoined go on without a connection.
    if (state >= kJoined && DeviceU::IsNoInternet()) {
        ShowDisconnected(request);
        return true;
    }
    if (state == kJoined) {
        // The entrance is a scene and not a masked window, so both kinds of mask are given up
        // here: the adopted one by this call, the one kept between queued windows by the next
        // line.
        request.ReleaseHeldMask();
        if (usePopSkipBlack) CloseConsumedSkipBlack();
        // The state just read is passed on, so ShowLevelPassScene does not look it up again and is
        // sure to take the entrance branch.
        if (const Ref<MainScene> home = Instance()) home->ShowLevelPassScene(false, kJoined, {});
        return true;
    }
    if (state > kJoined) {
        ShowLevelPassLevel(request);
        return true;
    }
    if (state == 1) return ShowLevelPassStart(request);
    ShowMoreToCome(request);
    return true;
}

// ---- the home background ----

namespace {

constexpr float kLayersBackDelay = 1.0f / 3;
// Both delays start together, so the queue goes on about 0.27 seconds after the layers are back
// (0.6 less 0.33). It must stay the longer one: CheckAutoShowAlert drops a request while the home
// screen's root is inactive.
constexpr float kQueueOnDelay = 0.6f;
constexpr float kRoomHandOverStep = 0.1f;

// The scene window is stored as a plain BaseAlert, so it is cast at each use, and callers test the
// result before they touch it.
Ref<LevelPassSceneUI> PassScene(const Ref<BaseAlert>& window) { return window.As<LevelPassSceneUI>(); }

}

// Hides the layers without closing them. CompleteLevelPassEntrance and LevelPassSceneMoveFailed
// switch the home screen on again, so whoever calls this must be sure that one of them follows.
void MainScene::HideHomeLayers() {
    if (mainSceneUI) {
        if (mainSceneUI->rootObj) mainSceneUI->rootObj->SetActive(false);
        if (mainSceneBottomBgUI) mainSceneBottomBgUI->node->SetActive(false);
        if (mainSceneBottomUI) mainSceneBottomUI->node->SetActive(false);
    }
    if (helpSceneUI && helpSceneUI->rootObj) helpSceneUI->rootObj->SetActive(false);
}

// Puts the pass's scene behind the home screen, reusing the window if it is already open. A
// negative state means that the current one is looked up. The queue may be null; if given, it
// counts the window's opening as one of its loads.
void MainScene::ShowLevelPassScene(bool isInit, int state, std::shared_ptr<ResQueue> queue) {
    if (state < 0) state = ActivityMgr::GetLevelPassState();
    // At the home screen's start a pass that was only joined shows the room: the entrance plays on request.
    if (state < kJoined || (isInit && state == kJoined)) return DebugEx::LogError("ShowLevelPassScene Error 1");
    // Both refusals come before AddQueueLoad, so a refused call leaves no open load on the queue.
    if (!GameMgr::IsActivityDownloaded(ActivityType::LevelPass2))
        return DebugEx::LogError("ShowLevelPassScene Error 2");
    if (const Ref<LevelPassSceneUI> view = PassScene(levelPassSceneUI)) {
        // A joined pass only hides the room, which stays until CompleteLevelPassEntrance closes
        // it. A pass already in its stages closes the room at once.
        if (state == kJoined) {
            HideHomeLayers();
            return view->ShowEnterScene(std::move(queue));
        }
        // The member is emptied before the window is closed, so code that runs during the closing
        // no longer finds the room through helpSceneUI.
        if (helpSceneUI) UIMgr::Instance()->CloseAlert(Ref<BaseAlert>(std::exchange(helpSceneUI, nullptr)));
        return view->ShowScene(state, std::move(queue));
    }
    // This load is given back exactly once, by OnLevelPassSceneOpened on success or by loadFailed
    // below. A new way out between them has to give it back too.
    if (queue) queue->AddQueueLoad();
    UIMgr::Instance()->ShowAlert(
        LevelPassSceneUI::kKey,
        {this, [this, state, queue](Ref<BaseAlert> alert) { OnLevelPassSceneOpened(alert, state, queue); }},
        {.uiOrder = UIOrder::Scene,
         .openAnimation = 0,
         .showBlackBgType = kNoMask,
         .loadFailed = Unowned([queue](const std::string& path) {
             if (queue) queue->RemoveQueueLoad(path, false);
         })});
}

void MainScene::OnLevelPassSceneOpened(Ref<BaseAlert> alert, int state, std::shared_ptr<ResQueue> queue) {
    levelPassSceneUI = alert;
    if (const Ref<LevelPassSceneUI> view = PassScene(alert)) {
        if (state == kJoined) {
            HideHomeLayers();
            view->ShowEnterScene(queue);
        } else {
            if (helpSceneUI) UIMgr::Instance()->CloseAlert(Ref<BaseAlert>(std::exchange(helpSceneUI, nullptr)));
            view->ShowScene(state, queue);
            // Set only when a stage scene is shown directly; the entrance of a joined pass leaves
            // isReady as it is.
            isReady = true;
        }
    }
    // The window's own load is dropped last, after the view has received the queue, so loads the
    // view adds are counted before this one goes. It is dropped even if the window is not the
    // expected type.
    if (queue) queue->RemoveQueueLoad();
}

// Opens the scene without asking whether the event is downloaded. The state is read before the
// window loads and used when it opens, so a change in between is not seen.
void MainScene::ShowLevelPassScene_WithoutCheck(Callback<> callback) {
    const int state = ActivityMgr::GetLevelPassState();
    UIMgr::Instance()->ShowAlert(LevelPassSceneUI::kKey,
                                 {this,
                                  [this, state, callback](Ref<BaseAlert> alert) {
                                      levelPassSceneUI = alert;
                                      const Ref<LevelPassSceneUI> view = PassScene(alert);
                                      // On this way out the callback does not run and
                                      // Scene_Prepared is not sent; both follow only once the view
                                      // has been told what to show.
                                      if (!view || state < kJoined) return;
                                      if (state == kJoined) {
                                          HideHomeLayers();
                                          view->ShowEnterScene({});
                                      } else {
                                          if (helpSceneUI)
                                              UIMgr::Instance()->CloseAlert(
                                                  Ref<BaseAlert>(std::exchange(helpSceneUI, nullptr)));
                                          view->ShowScene(state, {});
                                      }
                                      ObserverMgr::notifyObserver("Scene_Prepared");
                                      if (callback) callback();
                                  }},
                                 {.uiOrder = UIOrder::Scene, .openAnimation = 0, .showBlackBgType = kNoMask});
}

// Plays the entrance that does without the downloaded event, for any state from kJoined up.
void MainScene::ShowLevelPassScene_NotDownloaded() {
    if (ActivityMgr::GetLevelPassState() < kJoined) return;
    if (const Ref<LevelPassSceneUI> view = PassScene(levelPassSceneUI)) {
        HideHomeLayers();
        return view->ShowEnterScene_NotDownloaded();
    }
    UIMgr::Instance()->ShowAlert(LevelPassSceneUI::kKey,
                                 {this,
                                  [this](Ref<BaseAlert> alert) {
                                      levelPassSceneUI = alert;
                                      const Ref<LevelPassSceneUI> view = PassScene(alert);
                                      if (!view) return;
                                      // The layers are hidden only now that the window is there,
                                      // so a window that fails to load leaves the home screen in
                                      // view.
                                      HideHomeLayers();
                                      view->ShowEnterScene_NotDownloaded();
                                  }},
                                 {.uiOrder = UIOrder::Scene, .openAnimation = 0, .showBlackBgType = kNoMask});
}

// Only a stage scene on show moves on to the next, and only the end of that move brings the home layers back: without
// one the layers stay, where they were hidden for good and the home screen took no more taps.
void MainScene::EnterNewLevelPassScene(int state) {
    if (state < 0) state = ActivityMgr::GetLevelPassState();
    // State 3 is the first with a stage to move to; a pass still at 2 has its entrance instead.
    if (state < 3) return;
    const Ref<LevelPassSceneUI> view = PassScene(levelPassSceneUI);
    if (!view || !view->CurScene()) return;
    HideHomeLayers();
    view->EnterNewScene();
}

void MainScene::EnterLevelPassSceneComplete() { CompleteLevelPassEntrance(true); }

void MainScene::EnterLevelPassSceneComplete_NotDownloaded() { CompleteLevelPassEntrance(false); }

// The home layers come back over the new scene a third of a second after it has settled, and the queue, or the pass's
// guide, goes on a little later.
void MainScene::CompleteLevelPassEntrance(bool advance) {
    // The entrance moves the pass on through LevelPassEnterScene and uses the state that it
    // returns; without the download the state is only read. This happens even when there is no
    // home screen to bring back.
    const int state = advance ? ActivityMgr::LevelPassEnterScene() : ActivityMgr::GetLevelPassState();
    if (const Ref<MainSceneUI> screen = mainSceneUI) {
        if (screen->animator) screen->animator->SetTrigger("back");
        if (mainSceneBottomUI && mainSceneBottomUI->animator()) mainSceneBottomUI->animator()->SetTrigger("back");
        screen->DelayedCall(kLayersBackDelay, {this, [this] {
                                                   // The screen is fetched again because it may have
                                                   // gone during the delay.
                                                   const Ref<MainSceneUI> ui = mainSceneUI;
                                                   if (!ui) return;
                                                   ui->RefreshMainBtns();
                                                   if (ui->rootObj) ui->rootObj->SetActive(true);
                                                   if (mainSceneBottomBgUI) mainSceneBottomBgUI->node->SetActive(false);
                                                   if (mainSceneBottomUI) mainSceneBottomUI->node->SetActive(true);
                                                   if (ui->animator) ui->animator->SetTrigger("show");
                                                   if (mainSceneBottomUI && mainSceneBottomUI->animator())
                                                       mainSceneBottomUI->animator()->SetTrigger("show");
                                               }});
        // A pass at state 3 gets the level pass's music, while from 4 on the current background
        // music is continued.
        if (state < 4)
            AudioMgrU::PlayBGM_InLevelPass();
        else
            AudioMgr::ContinueBgMusic();
        // Either the pass's guide starts or the queue is asked for its next pop-up, never both, so
        // the two do not compete for the screen.
        screen->DelayedCall(kQueueOnDelay, Unowned([] {
                                if (!GuideMgr::ShowActiviyGuide(int(ActivityType::LevelPass2)))
                                    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                            }));
    }
    if (helpSceneUI) UIMgr::Instance()->CloseAlert(Ref<BaseAlert>(std::exchange(helpSceneUI, nullptr)));
}

// Undoes HideHomeLayers at once, without animation or delay. The layers must be active before the
// queue is asked, because CheckAutoShowAlert ignores requests while the home screen's root is
// hidden.
void MainScene::LevelPassSceneMoveFailed() {
    if (const Ref<MainSceneUI> ui = mainSceneUI) {
        ui->RefreshMainBtns();
        if (ui->rootObj) ui->rootObj->SetActive(true);
        if (mainSceneBottomBgUI) mainSceneBottomBgUI->node->SetActive(false);
        if (mainSceneBottomUI) mainSceneBottomUI->node->SetActive(true);
    }
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

void MainScene::FinishedLevelPass() {
    // A pass above kJoined, at 3 for example, keeps its scene; at 2 or less the room comes back.
    if (ActivityMgr::GetLevelPassState() > kJoined) return;
    GameMgr::UpdateRemoteUnlockLv(GameMgr::maxLvJson);
    LevelPassToHelpScene({});
}

// Brings the room back in place of the pass's scene. The room's background and its window share
// one queue, and the pass's window stays open until the room reports its background loaded.
void MainScene::LevelPassToHelpScene(Callback<> callback) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    queue->AddQueueLoad();
    const int sceneId = HelpGameConfig::GetDeveloperSceneIdByIndexSceneId(GameMgr::GetShowSceneId(-1));
    // An id of 0 or less falls back to the first room: 7 gives HelpScene_7, while 0 gives
    // HelpScene_1.
    const std::string background =
        Format("Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_{0}", sceneId > 0 ? sceneId : 1);
    // A background that does not exist is reported as a failed load, which balances the
    // AddQueueLoad above just as the load's callback does.
    if (ResU::Exists(background))
        ResU::LoadAsset<Template>(background, Unowned([queue](const std::string& path, const Template& loaded) {
                                      queue->RemoveQueueLoad(path, bool(loaded));
                                  }));
    else
        queue->RemoveQueueLoad(background, false);
    UIMgr::Instance()->ShowAlert(
        kHelpSceneKey,
        {this,
         [this, callback](Ref<BaseAlert> alert) {
             helpSceneUI = alert.As<HelpGameSceneUI>();
             // If the window is of another type, the pass's scene stays, since only the handler
             // added below closes it.
             if (!helpSceneUI) return;
             const Callback<> handOver = {this, [this, callback] {
                                              if (mainSceneUI) mainSceneUI->curHelpScene = helpSceneUI;
                                              if (callback) callback();
                                          }};
             // The pass's scene goes only once the room stands behind the home screen.
             helpSceneUI->waitBagroudLoadingAct.Add(
                 {this, [this, handOver] {
                      // On a low device the hand-over runs 0.1 seconds later, after the pass's
                      // window has been told to close. Elsewhere the hand-over comes first and the
                      // closing second, so the callback must not count on either order.
                      if (DeviceU::IsLowDevice())
                          Delay(node, kRoomHandOverStep, handOver);
                      else
                          handOver();
                      if (levelPassSceneUI)
                          UIMgr::Instance()->CloseAlert(Ref<BaseAlert>(std::exchange(levelPassSceneUI, nullptr)));
                  }});
         }},
        {.uiOrder = UIOrder::Scene, .openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
}
