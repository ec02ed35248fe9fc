// The room on screen: the first one, the next one (downloaded first when it must be), an old one looked at again from
// the story map, and the story map window itself.
#include "game/story/HelpGameSceneUI.h"
#include "game/story/StoryU.h"

#include "engine/core/Strings.h"
#include "game/config/PlayerTables.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/rewards/RewardU.h"
#include "game/shop/MailAlert.h"
#include "game/story/HGDecorateManager.h"
#include "game/story/HGProgressUI.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsU.h"
#include "game/story/ProcessGift.h"
#include "game/story/StoryScrollMapAlert.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

// Both conditions have to hold; InitScene then puts off the check after an update, and the owed
// mark stays stored for a later run.
bool ShowsLevelPassAtHome() {
    return GameMgr::IsActivityDownloaded(ActivityType::LevelPass2) && ActivityMgr::GetLevelPassState() > 2;
}

}

void HelpGameSceneUI::RunBackgroundWaiters() {
    // The list is moved out before it is run, so a waiter that adds another or starts a new load
    // fills a fresh list and does not change the one being called.
    Event<> waiters = std::move(waitBagroudLoadingAct);
    // A moved-from object need not be empty, so it is cleared explicitly.
    waitBagroudLoadingAct.Clear();
    waiters();
}

void HelpGameSceneUI::InitScene() {
    const int sceneId = GameMgr::GetShowSceneId(-1);
    if (!ShowsLevelPassAtHome()) {
        GameMgr::isNeedShowHelpMail = false;
        // The look is owed from the update's launch, in this run or, when that one was killed first, a later one;
        // it is done, and any compensation given with its mark, in one frame.
        if (GameMgr::isVersionUpdate || PrefsU::GetInt(GameMgr::kRoomCheckOwedKey, 0) != 0) {
            // Both marks go before the outcome is known, so the check runs once whether it ends in
            // success or failure.
            GameMgr::isVersionUpdate = false;
            PrefsU::DeleteKey(GameMgr::kRoomCheckOwedKey);
            // The room that can be shown is compared with the one the player has reached; a
            // difference means the current room could not be put on screen.
            if (sceneId == Record().mCurrentHelpSceneId) {
                EventMgr::RuvEvent2("HelpErrorReward", "Success");
            } else {
                EventMgr::RuvEvent2("HelpErrorReward", "Fail");
                // The preference holds the last room compensated, so each room pays at most once:
                // with 7 stored, room 7 gives nothing and room 8 does.
                if (PrefsU::GetInt("FailDownloadScene", 0) < Record().mCurrentHelpSceneId) GrantDownloadCompensation();
                if (DebugMgr::IsDevMode())
                    DebugEx::LogErrorFormat("下载场景失败{0} {1}", Record().mCurrentHelpSceneId,
                                            GameMgr::IsSceneDownloaded(Record().mCurrentHelpSceneId));
            }
        }
    }
    // While the room still has tasks left, the mark for the map's unlock animation is reset, so it
    // can play once the room is finished.
    if (!Record().IsCurSceneHadDecoratedFinished(-1)) PlayerData::SetIsHadPlayedHGScrollMapUnlockAni(false);
    UpdateBackground(sceneId, false);
}

void HelpGameSceneUI::GrantDownloadCompensation() {
    const int scene = Record().mCurrentHelpSceneId;
    // Written along with the reward below, so the test in InitScene turns down the same room next
    // time.
    PrefsU::SetInt("FailDownloadScene", scene);
    EventMgr::RuvEvent2("HelpErrorReward", "ErrorReward");
    DebugEx::LogErrorFormat("下载场景失败 满足领取补偿 HelpSceneId：{0}", scene);
    if (MainScene::Instance()) MainScene::Instance()->ClearPopMask();
    if (const Ref<MainSceneUI> home = UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey))
        home->SetForbidClick(false, 0);
    const ParameterVo* version = ParameterCFG::getVo("HelpErrorRewardVersion");
    // The fuller reward needs a table row whose version equals the app's exactly; a missing row or
    // any other version gives the lesser one.
    const bool current = version && version->Value == PlayerData::AppVersion();
    const RewardConfigSet reward =
        RewardConfigSet::ParseStr(ParameterCFG::Text(current ? "HelpErrorReward" : "HelpErrorRewardLess"));
    // Raised before the window is asked for and lowered by either ending, the mail closing or its
    // load failing, so it cannot stay up after a failed load.
    GameMgr::isNeedShowHelpMail = true;
    // Granted here and not when the mail closes, so a window that fails to load does not cost the
    // player the reward.
    RewardU::PickReward(reward);
    UIMgr::Instance()->ShowAlert<MailAlert>(
        MailAlert::kKey, Unowned([reward](Ref<MailAlert> mail) {
            mail->SetHelpSceneData("HelpErrorReward", LanguageMgr::GetText("2003218"), reward, true,
                                   Unowned([](bool) { GameMgr::isNeedShowHelpMail = false; }));
        }),
        {.loadFailed = Unowned([](const std::string&) { GameMgr::isNeedShowHelpMail = false; })});
}

void HelpGameSceneUI::UpdateBackground(int sceneId, bool isViewOld) {
    // Nothing needs loading, but the waiters must still run: callers put the hiding of their
    // loading window there, and it would otherwise stay up.
    if (sceneId == curLoadedSceneId) return RunBackgroundWaiters();
    StopAllDecorationSound();
    // Two numberings meet here. The path, currentShowSceneId and loadingSceneId use the developer
    // id, while curLoadedSceneId and the chapter table use the index id, so they must not be
    // compared with each other.
    const int developerId = HelpGameConfig::GetDeveloperSceneIdByIndexSceneId(sceneId);
    currentShowSceneId = loadingSceneId = developerId;
    isGroudLoading = true;
    const std::string path = std::string(kScenePath) + std::to_string(developerId);
    ResU::Instantiate(path, sceneRoot, {this, [this, sceneId, isViewOld](const std::string& loaded, Ref<Node> made) {
                                            OnBackgroundArrived(made, sceneId, isViewOld, loaded);
                                        }});
}

void HelpGameSceneUI::OnBackgroundArrived(Ref<Node> made, int sceneId, bool isViewOld, const std::string& path) {
    // The old room is kept aside and stays on screen until the new one has finished preloading.
    const Ref<Node> old = background;
    curLoadedSceneId = sceneId;
    // Called with dontDestory set, this releases the old asset and clears the members but leaves
    // the old node standing for the queue's end to destroy.
    UnloadAssets(!isViewOld, true);
    isGroudLoading = false;
    const int loaded = std::exchange(loadingSceneId, 0);
    if (IsDestroyed() || loaded != currentShowSceneId) {
        // On this path no queue will follow to take over either room, so both nodes and the new
        // path are given up here.
        if (made) Destroy(made);
        if (old) Destroy(old);
        ResU::UnloadAsset(path);
        return;
    }
    AddNeedUnloadPath(path);
    background = made;
    backgroundPath = path;
    // Looking at an old room leaves the current room's reward set alone; only a move to the
    // current room resets it.
    if (!isViewOld) Record().ResetSceneRewardSet();
    ResQueuePtr queue = ResQueueU::GetQueue();
    if (background) {
        // Cleared first, so a room without a manager does not keep the last one; if several
        // components match, the last is used.
        decorateManager = {};
        for (const Ref<Component>& component : background->ComponentSpan()) {
            if (Ref<IHGDecorateManager> manager = component.As<IHGDecorateManager>()) decorateManager = manager;
        }
        if (decorateManager) {
            decorateManager->SetSceneId(sceneId);
            // The manager loads through the shared queue, so the end set below waits for its
            // assets too. It is told its room first.
            decorateManager->Preload(queue);
        }
    }
    const HelpGameData& record = Record();
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(sceneId);
    // The speaker's picture is fetched ahead only when the room's opening talk is still to come:
    // nothing is decorated yet, the talk is neither marked as shown nor running, and the chapter
    // has a dialog.
    if (currentShowSceneId != 1 && record.GetHadDecoratedCount() == 0 &&
        PrefsU::GetInt("HadShowHelpSceneTalk", -1) < record.mCurrentHelpSceneId &&
        _curTalkId != record.mCurrentHelpSceneId && chapter && !chapter->Dialog.empty()) {
        const std::string role = std::string(kRolePath) + chapter->CharacterImage;
        // Counted before the load starts and taken off in the callback whether or not the sprite
        // came; without that the queue would wait for ever on a missing picture.
        queue->AddQueueLoad();
        ResU::LoadAssetByLocation<Sprite>(role, {this, [this, queue](const std::string& loaded, Sprite sprite) {
                                                     if (sprite) AddNeedUnloadPath(loaded);
                                                     queue->RemoveQueueLoad(loaded, bool(sprite));
                                                 }});
    }
    queue->SetQueueEnd({this, [this, isViewOld, old, queue] {
                            if (isViewOld) CancleHideRoot();
                            // The manager is made ready before the waiters run, because some of
                            // them, such as the one from RefreshToOldScene, call it.
                            if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->OnPreloadReady();
                            RunBackgroundWaiters();
                            RefreshBottomShow();
                            RefreshProgressRootShow();
                            RefreshSettingBtnShow();
                            // Destroyed only now that the new room is ready, so the screen is not
                            // left empty in between.
                            if (old && old != background) Destroy(old);
                            // The queue goes back to its pool last and must not be used after
                            // this.
                            ResQueueU::Recycle(queue);
                        }});
}

void HelpGameSceneUI::UnloadAssets(bool withoutDelay, bool dontDestory) {
    if (background) {
        // With dontDestory set the caller has to hold its own reference, since the member is
        // cleared next.
        if (!dontDestory) Destroy(background);
        background = {};
        if (!backgroundPath.empty()) {
            // Taken off the screen's list as it is released here, so that the same path is not
            // released a second time when the list is worked through.
            RemoveNeedUnloadPath(backgroundPath);
            withoutDelay ? ResU::UnloadAssetWithoutDelay(backgroundPath) : ResU::UnloadAsset(backgroundPath);
        }
        backgroundPath.clear();
    }
    decorateManager = {};
}

void HelpGameSceneUI::OnUpdateScene(const Payload& data) {
    // Both flags are optional, and a missing one counts as false.
    const bool isModuleChange = data.size() > 0 && data.Get<bool>(0);
    const bool isEnterNewHelpScene = data.size() > 1 && data.Get<bool>(1);
    const int current = Record().mCurrentHelpSceneId;
    if (current != curLoadedSceneId) {
        WaitingAlert::ShowLoading(false, 1);
        // The loading window closes when the new background is ready, not when the download ends.
        waitBagroudLoadingAct.Add(Unowned([] { WaitingAlert::HideLoading(); }));
        if (!GameMgr::IsSceneDownloaded(current)) {
            ResMgr::Instance()->DownloadHelpScene(
                current, {this, [this, current, isModuleChange, isEnterNewHelpScene](bool ok) {
                              if (ok) {
                                  if (DebugMgr::IsDevMode())
                                      DebugEx::LogErrorFormat("下载场景成功{0} {1}", current, ok);
                                  // The room is switched before the module change is announced, so
                                  // observers hear of it after the new load has been started.
                                  OnUpdateSceneOnly();
                                  if (isEnterNewHelpScene) AudioMgr::PlaySound("MainScene/SFX_FurnishChange");
                                  if (isModuleChange) ObserverMgr::notifyObserver("HelpGame_ModuleChange");
                                  return;
                              }
                              DelayedCall(0.05f,
                                          {this, [this, current, isModuleChange] {
                                               // No background load was started on this path, so
                                               // nothing would run the waiters, and the loading
                                               // window is hidden directly.
                                               WaitingAlert::HideLoading();
                                               DebugEx::LogErrorFormat("下载场景失败{0} {1}", current, false);
                                               // Home has already stepped aside for decorating, which cannot begin
                                               // without the room: the player is taken back to it.
                                               if (isModuleChange && Record().mHelpModule) OnExit(false);
                                               const std::string text = LanguageMgr::GetFormatText("2015006", current);
                                               UIMgr::Instance()->ShowAlert<DisconnectAlert>(
                                                   DisconnectAlert::kKey, Unowned([text](Ref<DisconnectAlert> window) {
                                                       if (window) window->SetData(text);
                                                   }));
                                           }});
                          }});
            // The download's callback sends the module change itself; going on would announce it
            // before the room has arrived.
            return;
        }
        OnUpdateSceneOnly();
        if (isEnterNewHelpScene) AudioMgr::PlaySound("MainScene/SFX_FurnishChange");
    }
    if (isModuleChange) ObserverMgr::notifyObserver("HelpGame_ModuleChange");
}

void HelpGameSceneUI::OnUpdateSceneOnly() {
    // Asks which room can be shown and does not take the current one for granted, as InitScene
    // does.
    const int sceneId = GameMgr::GetShowSceneId(-1);
    if (!Record().IsCurSceneHadDecoratedFinished(-1)) PlayerData::SetIsHadPlayedHGScrollMapUnlockAni(false);
    UpdateBackground(sceneId, false);
}

void HelpGameSceneUI::RefreshToOldScene(int sceneId) {
    WaitingAlert::ShowLoading(false, 1);
    // Added before UpdateBackground, which runs the waiters at once when the chosen room is
    // already on screen.
    waitBagroudLoadingAct.Add({this, [this] {
                                   if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->ExitHelpModule();
                                   HideAllMidRewards();
                                   WaitingAlert::HideLoading();
                                   UIMgr::Instance()->HideAlert(StoryScrollMapAlert::kKey);
                                   if (!IsDestroyed()) CloseRoot(false);
                                   if (IHGDecorateManagerEx::Exist(decorateManager))
                                       Delay(decorateManager->gameObject(), 0.2f,
                                             {this, &HelpGameSceneUI::RandomClickTalk});
                               }});
    UpdateBackground(sceneId, true);
    // The buttons change straight away, without waiting for the room behind the loading window.
    SetNodeActive_IsReviewOldScene(true);
}

void HelpGameSceneUI::SetNodeActive_IsReviewOldScene(bool isReview) {
    topHub->SetActive(!isReview);
    progress->node->SetActive(!isReview);
    if (giftBoxBtn->node->Parent()) giftBoxBtn->node->Parent()->SetActive(!isReview);
    storyMapBtn->node->SetActive(!isReview);
    exitBtn->node->SetActive(!isReview);
    exitReviewOldBtn->node->SetActive(isReview);
    if (isReview) {
        // Decorating is not offered in an old room. On the way back the button is not simply
        // shown: UpdateDecrateAllBtnShow decides.
        _decrateAllBtn->node->SetActive(false);
    } else {
        UpdateDecrateAllBtnShow();
    }
}

void HelpGameSceneUI::ExitReviewOldBtnCallback() {
    const float now = Time::Now();
    // Presses closer than half a second to the last accepted one are dropped, and a dropped press
    // does not restart the wait: of presses at 10.0, 10.3 and 10.6 the first and third count.
    if (now - clickCD < 0.5f) return;
    clickCD = now;
    if (_talkType == 3) return BackToMainScene();
    UIMgr::Instance()->CancleHideAlert(StoryScrollMapAlert::kKey);
    // The story map comes back in front, so the root stays hidden until the map's close call shows
    // it again.
    CloseRoot(true);
    OnUpdateSceneOnly();
    SetNodeActive_IsReviewOldScene(false);
}

void HelpGameSceneUI::BackToCurrentMap() {
    // Unlike the exit button's path, this neither brings the map window back nor hides the root.
    OnUpdateSceneOnly();
    SetNodeActive_IsReviewOldScene(false);
}

void HelpGameSceneUI::BackToMainScene() {
    HelpRewardsU::ShowExitLoading(true,
                                  {this, [this] {
                                       if (HelpRewardsU::CheckBackToLevelPass()) {
                                           // The flag is cleared and saved before the notice goes
                                           // out, so observers that read it see the module already
                                           // left.
                                           Record().mHelpModule = false;
                                           Record().SaveData();
                                           ObserverMgr::notifyObserver("HelpGame_ModuleChange");
                                           return;
                                       }
                                       // Added before OnUpdateSceneOnly, which may run the waiters
                                       // at once if the current room is already loaded.
                                       waitBagroudLoadingAct.Add(Unowned([] { HelpRewardsU::ShowExitLoading(false); }));
                                       CloseRoot(false);
                                       if (_helpRewardsProcess) _helpRewardsProcess->Hide();
                                       // Reset so that the next press on the review exit goes back
                                       // to the story map and not here again.
                                       _talkType = 0;
                                       OnUpdateSceneOnly();
                                       SetNodeActive_IsReviewOldScene(false);
                                       OnExit(false);
                                   }});
}

void HelpGameSceneUI::CloseRoot(bool close) {
    rootObj->SetActive(!close);
    // The manager is told only when the root hides; showing it again sends nothing.
    if (close && IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->OnRootHide();
}

void HelpGameSceneUI::CancleHideRoot() {
    // Runs from a window's close call or a queue's end, when the screen may already be destroyed.
    if (!IsDestroyed()) CloseRoot(false);
}

void HelpGameSceneUI::StoryMapBtnCallback() {
    isOpenStroyMapByPhoto = false;
    LoadStoryMapAssets();
    AbandonFingerGuide();
}

void HelpGameSceneUI::LoadStoryMapAssets() {
    ResQueuePtr queue = ResQueueU::GetQueue();
    StoryScrollMapAlert::Preload(queue, isOpenStroyMapByPhoto);
    // Copied because the window opens later, and the member could have changed by then.
    const bool isPhoto = isOpenStroyMapByPhoto;
    UIMgr::Instance()->ShowAlert<StoryScrollMapAlert>(
        StoryScrollMapAlert::kKey,
        {this,
         [this, isPhoto](Ref<StoryScrollMapAlert> map) {
             // Hidden only once the map exists, so a map that fails to open leaves the screen as
             // it was.
             CloseRoot(true);
             map->SetData(isPhoto);
             map->onCloseCall.Add({this, &HelpGameSceneUI::CancleHideRoot});
             map->onCloseCall.Add({this, &HelpGameSceneUI::CheckDecrateBtnShow});
         }},
        {.openAnimation = 1, .showBlackBgType = kNoMask, .queue = queue});
}

void HelpGameSceneUI::CheckDecrateBtnShow() {
    if (!IsDestroyed()) StartRoutine(ShowDecorateBtnsLater());
}

Routine HelpGameSceneUI::ShowDecorateBtnsLater() {
    co_await NextFrame(2);
    // The player may have left the decorating module during the two frames, and then nothing is
    // shown.
    if (!Record().mHelpModule) co_return;
    ObserverMgr::notifyObserver("HelpGame_ShowMaxUnlockSceneDecorateBtns");
    // The markers come back at full size with no animation.
    ShowMidRewards();
}
