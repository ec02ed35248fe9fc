// The two main buttons: the start button on the right, which leads into the next level through the pre-level window,
// and on the left the way into the decoration room.
#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "game/config/ConfigMgr.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/follow/Followers.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/MainBtn_LevelPass.h"
#include "game/home/MainScene.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameU.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Local position AddHelpBtn gives the decoration button inside its parent, with z set to 0 there.
constexpr Vec2 kHelpBtnPlace{-265, -138.5f};
constexpr std::string_view kCollectItemShowKey = "Prefabs/UI/MainScene/CollectActivity/CollectItemShowAlert";
constexpr std::string_view kLevelPassMainKey = "Prefabs_remote/UI/LevelPass/LevelPassMainAlert";

// Only four looks exist; the other difficulties start like a normal level.
LevelDifficultyType StartButtonLook(std::shared_ptr<LevelConfig> config) {
    // A null config gives the normal look, so the config callbacks can pass on what they receive
    // without a check of their own.
    if (!config) return LevelDifficultyType::Normal;
    const LevelDifficultyType type = config->levelDifficultyType;
    // The range test relies on the enum keeping the four looks next to each other, from Normal to
    // OneShot; a look added outside that range would fall back to Normal.
    return type >= LevelDifficultyType::Normal && type <= LevelDifficultyType::OneShot ? type
                                                                                       : LevelDifficultyType::Normal;
}

}

// --- The start button. ---

void MainSceneUI::CreateStartGameBtn() {
    // The old button goes at once, while the new one arrives through callbacks: the config decides
    // the look, SetStartBtnDifficulty asks for the prefab and AddStartBtn puts it in place. Until
    // then startGameBtn is null, and code that uses it has to allow for that.
    if (startGameBtn) Destroy(startGameBtn->node);
    startGameBtn = nullptr;
    if (GameMgr::IsEnterLevelPass) {
        // The level pass is asked for the level after the count: with LevelCount 4 the lookup is
        // for 5.
        const int levelId = ActivityMgr::GetLevelPassLevel2(PlayerData::GetLevelPassData().LevelCount + 1);
        ConfigMgr::Instance()->GetLevelConfig(levelId, {this, [this](std::shared_ptr<LevelConfig> config) {
                                                            SetStartBtnDifficulty(StartButtonLook(config));
                                                        }});
    } else if (GameMgr::maxLevelId() < PlayerData::MaxUnlockLevelId()) {
        // No config is looked up once the unlocked level lies beyond the last one. With maxLevelId
        // 200, an unlocked level of 201 ends here, while 200 still takes the config branch below.
        SetStartBtnDifficulty(LevelDifficultyType::Normal);
    } else {
        ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
            {this, [this](std::shared_ptr<LevelConfig> config) { SetStartBtnDifficulty(StartButtonLook(config)); }});
    }
    // Runs without waiting for the start button, whose config and prefab may still be loading.
    RefreshHelpBtn();
}

// The look picks the prefab's name within kStartBtnFolder. The path is registered for unloading
// before the load is requested, and AddStartBtn receives the result.
void MainSceneUI::SetStartBtnDifficulty(LevelDifficultyType difficultyType) {
    const std::string path = std::string(kStartBtnFolder) + DifficultyUIU::GetStartGameButtonName(difficultyType);
    AddNeedUnloadPath(path);
    ResU::Instantiate(path, bottomUI, {this, &MainSceneUI::AddStartBtn});
}

void MainSceneUI::AddStartBtn(const std::string& path, Ref<Node> obj) {
    // A failed load gives its asset back and leaves startGameBtn as it is.
    if (!obj) return ResU::UnloadAsset(path);
    // A rebuild may have overtaken this one.
    if (startGameBtn) Destroy(startGameBtn->node);
    obj->SetName("startBtn");
    // Goes ahead of bottomUI's other children. AddHelpBtn does the same under its own parent.
    obj->SetAsFirstSibling();
    if (const auto button = obj->GetComponentInChildren<ButtonEx>()) button->OnClick({this, &MainSceneUI::StartGame});
    startGameBtn = obj->GetComponent<StartGameBtn>();
    if (!startGameBtn) return;
    startGameBtn->InitUI(mainBtnScale, false);
    // Without an argument when the remembered end time still matches the player's data; when the
    // two differ, the remembered, older time is handed to the tips.
    if (GameMgr::lastDoubleEndlessTime == PlayerData::GetActivityData().LevelDoubleRewardEndTime)
        startGameBtn->RefreshTips();
    else
        startGameBtn->RefreshTips(GameMgr::lastDoubleEndlessTime);
}

// Chooses the look by the same three cases as CreateStartGameBtn, but keeps a button that already
// has it. A change to the cases has to be made in both methods.
void MainSceneUI::RefreshStartBtn() {
    // The config callbacks hold a copy of this lambda, so it may run after RefreshStartBtn has
    // returned. It therefore captures just this and reads startGameBtn when it is called.
    const auto rebuildFor = [this](LevelDifficultyType look) {
        // The same look needs a refresh in place and no load. If a Normal button stands and the
        // next level is OneShot, the button is destroyed and the other prefab requested.
        if (startGameBtn && startGameBtn->levelDifficultyType == look) return startGameBtn->Refresh();
        if (startGameBtn) Destroy(startGameBtn->node);
        startGameBtn = nullptr;
        SetStartBtnDifficulty(look);
    };
    if (GameMgr::IsEnterLevelPass) {
        const int levelId = ActivityMgr::GetLevelPassLevel2(PlayerData::GetLevelPassData().LevelCount + 1);
        ConfigMgr::Instance()->GetLevelConfig(levelId, {this, [rebuildFor](std::shared_ptr<LevelConfig> config) {
                                                            rebuildFor(StartButtonLook(config));
                                                        }});
    } else if (GameMgr::maxLevelId() < PlayerData::MaxUnlockLevelId()) {
        rebuildFor(LevelDifficultyType::Normal);
    } else {
        ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
            {this, [rebuildFor](std::shared_ptr<LevelConfig> config) { rebuildFor(StartButtonLook(config)); }});
    }
}

void MainSceneUI::RefreshMainBtns() {
    RefreshStartBtn();
    RefreshHelpBtn();
}

// The order of the tests matters: blocked taps are dropped first, then the level pass takes over,
// then the case with no level left, and what remains opens the pre-level window for the highest
// unlocked level.
void MainSceneUI::OnStartGame(int showBlackBgType) {
    // A press can begin before taps are blocked and be released afterwards, so the block is tested
    // again here. The log text describes this same case.
    if (IsForbidClick()) {
        DebugEx::LogError("提前按下等屏蔽后再松开会出现这种情况");
        return;
    }
    if (GameMgr::IsEnterLevelPass) return OnStartLevelPassGame(showBlackBgType);
    // Every level of this version is played: the level pass, or the notice that more is to come.
    if (GameMgr::maxLevelId() < PlayerData::MaxUnlockLevelId()) {
        MainScene::OpenLevelPass(showBlackBgType, {this, &MainSceneUI::OnHelpButtonClicked});
        return;
    }
    // Has to come while the finger still shows, since the event is sent just for a visible one.
    OnGameStartClick_Finger();
    UIMgr::Instance()->CloseAllAlert(false, kCollectItemShowKey);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // Counts the config request as a load of the queue before it is made. The callback takes the
    // count back, whether it answers at once or later.
    queue->AddQueueLoad();
    // A shared slot that the config callback fills and the window callback reads. Both lambdas
    // hold it, so it outlives this method; it stays null if no config is found.
    const auto willCfg = std::make_shared<std::shared_ptr<LevelConfig>>();
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(Unowned([queue, willCfg](std::shared_ptr<LevelConfig> config) {
        *willCfg = config;
        // The window's own loads join the queue before the config's count is removed, so the queue
        // doesn't run empty in between. A null config skips the preload but still reaches the
        // removal, or the count would stay up.
        if (config) GameStartAlert::PreLoad(*queue, config, false, false);
        queue->RemoveQueueLoad();
    }));
    // Init reads the slot, so this callback must come after the config has been stored; the queue
    // in the options ties the window to that load.
    UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey, Unowned([willCfg](Ref<GameStartAlert> window) {
                                                     if (window)
                                                         window->Init(*willCfg, false, true, false, false, false);
                                                 }),
                                                 {.showBlackBgType = showBlackBgType, .queue = queue});
}

// Once the pass has ended, its main window tells how it went; its content may still have to be fetched.
void MainSceneUI::OnStartLevelPassGame(int showBlackBgType) {
    const ActivityInfo pass = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2);
    // The end time itself already counts as over: with EndTime 1000, a tap at 999 opens the
    // running pass and one at 1000 goes on to the cases below.
    if (TimeU::Now() < pass.EndTime) {
        MainScene::OpenLevelPass(showBlackBgType, {this, &MainSceneUI::OnHelpButtonClicked});
        return;
    }
    // Three cases for an ended pass: its content is present and the main window opens, it is
    // absent with a connection and the home scene takes over, or there is no connection and a
    // notice says so.
    if (GameMgr::IsActivityDownloaded(ActivityType::LevelPass2)) {
        UIMgr::Instance()->ShowAlert(kLevelPassMainKey, {.showBlackBgType = showBlackBgType});
        return;
    }
    if (!DeviceU::IsNoInternet()) {
        if (const Ref<MainScene> home = MainScene::Instance()) home->ShowLevelPassScene_NotDownloaded();
        return;
    }
    UIMgr::Instance()->ShowAlert<DisconnectAlert>(DisconnectAlert::kKey, Unowned([](Ref<DisconnectAlert> window) {
                                                      if (window) window->SetData(LanguageMgr::GetText("2015004"));
                                                  }),
                                                  {.showBlackBgType = showBlackBgType});
}

// Records the tap for the guide just when the finger is visible, as the counterpart of the Show
// event in ShowGameStartFinger.
void MainSceneUI::OnGameStartClick_Finger() const {
    if (startBtnFinger && startBtnFinger->node->ActiveInHierarchy())
        EventMgr::RuvEvent("New_Guide", "K4", Format("Click_{0}", PlayerData::MaxUnlockLevelId()));
}

// Without decoration the finger shows at once. Otherwise the player enters the room first, and
// successGuidedEnterHelp makes OnChangeHelpModule show the finger on the way back.
void MainSceneUI::OnShowGameStartFinger(bool enterDecoration) {
    if (!enterDecoration) return ShowGameStartFinger();
    if (const auto flight = UIMgr::Instance()->GetAlert(kRewardFlyAlertKey)) flight->OnCloseBtn();
    EnterHelpModule(true);
    // Players up to unlocked level 4 get the finger after decorating; from 5 on the flag is not
    // set here.
    if (PlayerData::MaxUnlockLevelId() < 5) successGuidedEnterHelp = true;
}

void MainSceneUI::ShowGameStartFinger() {
    // While the start button is being rebuilt there is nothing to point at, so the finger stays as
    // it was and no event is sent.
    if (!startBtnFinger || !startGameBtn) return;
    startBtnFinger->SetData(startGameBtn->FlyTarget());
    startBtnFinger->node->SetActive(true);
    EventMgr::RuvEvent("New_Guide", "K3", Format("Show_{0}", PlayerData::MaxUnlockLevelId()));
}

// Boosters given once per save, at the first home visit from the level that unlocks them.
void MainSceneUI::CheckGameStartRewards() {
    if (PlayerData::GameStartRewardTimes() > 0) return;
    // If the parameter is missing, the default INT32_MAX keeps the boosters locked at every real
    // level.
    if (PlayerData::MaxUnlockLevelId() < ParameterCFG::Int("UnlockGameStartItemLevel", INT32_MAX)) return;
    const ParameterVo* items = ParameterCFG::getVo("GameStartItems");
    // Returns before the counter is raised, so a later call can still hand the boosters out.
    if (!items) return;
    for (const std::string& entry : Strings::Split(items->Value, ',')) {
        // Entries are split by commas and their parts by underscores. "3_2,5_1" is picked up as
        // "3_2_0" and "5_1_0"; an entry without an underscore is skipped, and parts after the
        // second are ignored.
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        if (parts.size() < 2) continue;
        RewardU::PickReward(RewardConfigSet::ParseStr(Format("{0}_{1}_0", parts[0], parts[1])));
    }
    // Raising the counter is what makes the first test stop later calls.
    PlayerData::SetGameStartRewardTimes(PlayerData::GameStartRewardTimes() + 1);
}

// --- The decoration button. ---

void MainSceneUI::AddHelpBtn(const std::string& path, Ref<Node> obj) {
    // On a failed load the previous decoration button and the level pass's button stay as they
    // are.
    if (!obj) return ResU::UnloadAsset(path);
    if (mainBtn_Help) Destroy(mainBtn_Help->node);
    // Hidden, not destroyed. SetDecorationHidden then finds it inactive, leaves it unmarked and so
    // doesn't bring it back after a flight.
    if (mainBtn_LevelPass) mainBtn_LevelPass->node->SetActive(false);
    obj->SetName("helpBtn");
    mainBtn_Help = obj->GetComponent<MainBtn_Help>();
    if (const auto button = obj->GetComponentInChildren<ButtonEx>())
        button->OnClick({this, &MainSceneUI::OnHelpButtonClicked});
    obj->SetAsFirstSibling();
    obj->SetLocalScale(Vec3(mainBtnScale));
    obj->SetLocalPosition(Vec3(kHelpBtnPlace, 0));
}

void MainSceneUI::OnHelpButtonClicked() {
    if (!AcceptClick()) return;
    HelpGameData& data = PlayerData::GetHelpGameData();
    // Already decorating: a further tap must not count again in the funnel or start another
    // download.
    if (data.mHelpModule) return;
    EventMgr::RuvEvent("UI_funnel", "Decoration", "Help_Button_Click");
    if (data.IsAllScencesHadDecoratedFinished()) {
        UIMgr::Instance()->ShowAlert("Prefabs/UI/MainScene/Main/GameUpdateNoticeAlert");
        return;
    }
    if (isHaveHGGuide) ObserverMgr::notifyObserver("HelpGame_HideGuideAlert");
    if (const auto flight = UIMgr::Instance()->GetAlert(kRewardFlyAlertKey)) flight->OnCloseBtn();
    // A finished room leads on to the next one, which may still have to be fetched.
    const bool isNewScene = data.IsCurSceneHadDecoratedFinished(-1);
    if (isNewScene) EventMgr::RuvEvent("UI_funnel", "Decoration", "NewStory_Button_Click");
    // With room 3 finished the target is 4; with room 3 still open it is 3 again.
    const int target = data.mCurrentHelpSceneId + (isNewScene ? 1 : 0);
    if (GameMgr::IsSceneDownloaded(target)) {
        // Unlocking comes before entering, so that the background notice goes out with the new
        // room already unlocked.
        if (isNewScene) data.UnlockNewHelpScene();
        return EnterHelpModule(true);
    }
    // The loading display ends on both ways out: EnterHelpModule clears it on success, the delayed
    // call on failure.
    WaitingAlert::ShowLoading(true, 1);
    if (mainBtn_Help) mainBtn_Help->ShowLoading(true);
    ResMgr::Instance()->DownloadHelpScene(
        target, {this, [this, target, isNewScene](bool ok) {
                     if (ok) {
                         // The room is unlocked only after its download has succeeded. A failure
                         // changes no progress, so the next tap works out the same target.
                         if (isNewScene) PlayerData::GetHelpGameData().UnlockNewHelpScene();
                         return EnterHelpModule(true);
                     }
                     DelayedCall(0.05f, {this, [this, target] {
                                             WaitingAlert::HideLoading();
                                             if (mainBtn_Help) mainBtn_Help->ShowLoading(false);
                                             const std::string text = LanguageMgr::GetFormatText("2015006", target);
                                             UIMgr::Instance()->ShowAlert<DisconnectAlert>(
                                                 DisconnectAlert::kKey, Unowned([text](Ref<DisconnectAlert> window) {
                                                     if (window) window->SetData(text);
                                                 }));
                                         }});
                 }});
}

// The story map's way on: the next room is unlocked and shown, and the player stays in decorating.
void MainSceneUI::EnterNextDecorateScene() {
    HelpGameData& data = PlayerData::GetHelpGameData();
    data.UnlockNewHelpScene();
    // The flag is set here because EnterHelpModule would return early when it is already true.
    // Unlock and flag both precede the notice, so observers read the new state.
    data.mHelpModule = true;
    ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", true, true);
}

void MainSceneUI::EnterHelpModule(bool isNeedRefreshBg) {
    // Comes before the early return, as this method also ends a download's loading display.
    WaitingAlert::HideLoading();
    if (mainBtn_Help) mainBtn_Help->ShowLoading(false);
    // State 2 stands for the home screen stepped back, state 1 for it being shown. The test keeps
    // the "back" trigger from firing twice.
    if (animator && animState() != 2) {
        SetAnimState(2);
        animator->SetTrigger("back");
        if (mainBottomUI && mainBottomUI->animator()) mainBottomUI->animator()->SetTrigger("back");
    }
    HelpGameData& data = PlayerData::GetHelpGameData();
    if (data.mHelpModule) return;
    // Set before the notice, so that observers asking for the flag find it true; the test above
    // keeps repeated calls from notifying again.
    data.mHelpModule = true;
    if (isNeedRefreshBg)
        ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", true);
    else
        ObserverMgr::notifyObserver("HelpGame_ModuleChange");
}

// Responds to a changed flag. On leaving, "show" fires after 0.4 seconds and the guide's finger
// follows at 0.5, once the buttons have begun to return.
void MainSceneUI::OnChangeHelpModule() {
    if (!PlayerData::GetHelpGameData().mHelpModule) {
        exitHelpModule(0.4f);
        if (successGuidedEnterHelp) DelayedCall(0.5f, {this, &MainSceneUI::ShowGameStartFinger});
    }
    starBar->Refresh();
}

// The story map closed outside decorating, as after a finished room: the home screen's bars and buttons come back,
// and take taps once a completed card deck, if any, has been told of.
void MainSceneUI::CloseStoryScrollMap() {
    if (PlayerData::GetHelpGameData().mHelpModule) return;
    // Taps stay blocked until CheckCompleteDeckNotify calls back, so that callback has to come
    // even when no deck was completed.
    SetForbidClick(true, 0);
    exitHelpModule(0.2f);
    CardMgr::Instance()->CheckCompleteDeckNotify({this, [this] { SetForbidClick(false, 0); }});
}

void MainSceneUI::exitHelpModule(float delay) {
    if (!animator || animState() == 1) return;
    // The state changes at once though the animation waits, so a second call during the delay
    // returns above and "show" isn't triggered twice.
    SetAnimState(1);
    DelayedCall(delay, {this, [this] {
                            animator->SetTrigger("show");
                            if (mainBottomUI && mainBottomUI->animator()) mainBottomUI->animator()->SetTrigger("show");
                            if (PlayerData::MaxUnlockLevelId() == 1)
                                HelpGameU::TriggerGuide(HelpGameGuideStep::HelpGameGuideStep_3);
                        }});
}
