/*
 * Builds the home scene through a chain of asynchronous steps, then shows and hides its layers.
 * OnStart asks for the level config, whose callback runs BuildHome; the opened home screen leads
 * on to Start_2, which picks the level pass's scene or the story room. The story room's path ends
 * in TrySetMainSceneReady whether the room opened or failed, while the level pass's path announces
 * Scene_Prepared when its load queue ends. The bars, the home screen and the rooms are shared as
 * member references that may be empty at any step, so methods test them before use.
 */
#include "game/home/MainScene.h"

#include "engine/core/Log.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HelpGameConfig.h"
#include "game/core/DeviceU.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/LaunchScene.h"
#include "game/launch/LaunchSceneUI.h"
#include "game/launch/NewHelpSceneCtrl.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/shop/WeekGiftMgr.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(MainScene);

namespace {

// The pause put before the next start step on a low-end device, once after the home screen opens
// and once after the room's background has loaded. Other devices go straight on.
constexpr float kLowDeviceStep = 0.1f;

// Taking the larger value keeps the bar from moving backwards: with 98 on show, a call with 97
// leaves 98. Without a launch scene or its screen the call does nothing, so the start steps can
// report progress on any visit.
void SetLaunchProgress(int progress) {
    if (!LaunchScene::Instance()) return;
    if (const Ref<LaunchSceneUI> launch = Scenes::FindFirst<LaunchSceneUI>())
        launch->SetProcess(std::max(progress, launch->CurrentProgress()));
}

}

void MainScene::OnCreate() {
    ComponentSingleton::OnCreate();
    // A usable value until OnStart reads the display's own rate, since OnUpdate divides by it.
    frameRate = 60;
    _popupLimitNum = 3;
    _limitPopNum = 3;
}

void MainScene::OnStart() {
    // A player back from the first launch still owes part of start-up; readiness then waits for its end.
    NewHelpSceneCtrl::Instance()->TryEnterReturnToLobbyDeferredInit();
    GameMgr::UpdateRemoteUnlockLv(GameMgr::maxLvJson);
    // OnUpdate computes a remainder by this number, so it must stay positive. A target of 0 or -1
    // becomes 1, which makes the periodic checks run on every frame instead of dividing by zero.
    frameRate = std::max(1, Display::TargetFrameRate());
    // The home is built only inside this callback, so the statements after the request cannot
    // count on the home screen being there.
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
        {this, [this](std::shared_ptr<LevelConfig> config) {
             // A missing config counts as Normal, so the home is still built when none is found.
             const LevelDifficultyType difficulty = config ? config->levelDifficultyType : LevelDifficultyType::Normal;
             // Asks for the start button of this difficulty ahead of its use. The callback is
             // empty, and BuildHome does not wait for the result.
             ResU::LoadAsset<Template>(
                 std::string(MainSceneUI::kStartBtnFolder) + DifficultyUIU::GetStartGameButtonName(difficulty), {});
             BuildHome();
         }});
    ActivityMgr::CheckCollectActivity(false);
    PlayerData::CheckNewDay();
    // A visit can follow another without a level between (a rescue level played from a board): its walk is its own.
    GameMgr::PopAlertOver = false;
    InitPopupQueue();
    GuideMgr::CheckGuide(0);
    HelpRewardsU::MainsceneFingerGuided = false;
    AddObservers();
}

void MainScene::AddObservers() {
    // The exchange sets the flag and returns its old value, so a second call adds nothing.
    // RemoveObservers mirrors it; a name added to one list belongs in the other as well, with the
    // same method.
    if (std::exchange(_listening, true)) return;
    ObserverMgr::addObserver("MainScene_PopKeepBlackOnce", {this, &MainScene::CheckAutoPopKeepBlackOnce});
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", {this, &MainScene::CheckAutoShowAlert});
    ObserverMgr::addObserver("MainScene_OpenActivity", {this, &MainScene::OnOpenActivity});
}

void MainScene::RemoveObservers() {
    if (!std::exchange(_listening, false)) return;
    ObserverMgr::RemoveObserver("MainScene_PopKeepBlackOnce", {this, &MainScene::CheckAutoPopKeepBlackOnce});
    ObserverMgr::RemoveObserver("MainScene_CheckAutoShowAlert", {this, &MainScene::CheckAutoShowAlert});
    ObserverMgr::RemoveObserver("MainScene_OpenActivity", {this, &MainScene::OnOpenActivity});
}

void MainScene::OnDisable() {
    RemoveObservers();
    // This handler is not among those that AddObservers registers, so its removal does not depend
    // on _listening.
    ObserverMgr::RemoveObserver("OnClickUIBtnEx", {this, &MainScene::OnClickUIBtnEx});
}

void MainScene::OnDestroy() {
    // Releases what the pop-up walk had preloaded, in case the scene goes before the walk is over.
    ResU::UnloadNoted(_preloadedPaths);
    helpSceneUI = nullptr;
    mainSceneUI = nullptr;
    levelPassSceneUI = nullptr;
    ComponentSingleton::OnDestroy();
}

// The two bars and the home screen share one load queue. The home screen is opened with that
// queue, and OnHomeScreenOpened hands the bar to it.
void MainScene::BuildHome() {
    SetLaunchProgress(96);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // Ties the asset's path to this component for automatic unloading and gives the node a fixed
    // name. It is captured by value below because the load callbacks can run after BuildHome has
    // returned.
    const auto place = [this](Ref<Node> made, std::string_view path, std::string_view name) {
        AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), path);
        made->SetName(std::string(name));
    };
    // Without this canvas the bar is not made and mainSceneBottomUI stays empty, which the title
    // and tab methods allow for.
    if (const Ref<Canvas> bottom = UIMgr::Instance()->canvas_SceneBottomUI) {
        // The load is counted before it starts, so that a callback which came at once could not
        // take away a count not yet added.
        queue->AddQueueLoad();
        ResU::Instantiate(kBottomUIPath, bottom->node,
                          {this, [this, queue, place](const std::string& path, Ref<Node> made) {
                               if (made) {
                                   place(made, kBottomUIPath, "MainSceneBottomUI");
                                   mainSceneBottomUI = made->GetComponent<MainSceneBottomUI>();
                               }
                               // Reported for a failed load too, with false as the result;
                               // otherwise the queue would go on counting a load that has already
                               // ended.
                               queue->RemoveQueueLoad(path, bool(made));
                           }});
    }
    if (const Ref<Canvas> sceneUI = UIMgr::Instance()->GetCanvas(UIOrder::SceneUI)) {
        queue->AddQueueLoad();
        ResU::Instantiate(kBottomBgUIPath, sceneUI->node,
                          {this, [this, queue, place](const std::string& path, Ref<Node> made) {
                               if (made) {
                                   place(made, kBottomBgUIPath, "MainSceneBottomBgUI");
                                   mainSceneBottomBgUI = made->GetComponent<MainSceneBottomBgUI>();
                               }
                               queue->RemoveQueueLoad(path, bool(made));
                           }});
    }
    MainSceneUI::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(
        MainSceneUI::kKey, {this, &MainScene::OnHomeScreenOpened},
        {.uiOrder = UIOrder::SceneUI, .openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
}

void MainScene::OnHomeScreenOpened(Ref<BaseAlert> alert) {
    // The cast gives nothing for a missing window or one of another type. The start then goes no
    // further, and ApplyMainSceneReady has the same precondition.
    mainSceneUI = alert.As<MainSceneUI>();
    if (!mainSceneUI) return;
    mainSceneUI->node->SetAsFirstSibling();
    if (mainSceneBottomUI) mainSceneUI->InitMainBottomUI(mainSceneBottomUI);
    if (DeviceU::IsLowDevice())
        Delay(node, kLowDeviceStep, {this, &MainScene::Start_2});
    else
        Start_2();
}

// These paths must match what BuildHome opens, or the early load serves nothing. Window keys leave
// out the "Assets/Res/" prefix, so it is added here, while the two bar paths already carry it.
std::vector<std::string> MainScene::ScreenTemplates() {
    return {std::string(kBottomUIPath), std::string(kBottomBgUIPath), Format("Assets/Res/{0}", MainSceneUI::kKey)};
}

std::vector<std::string> MainScene::PlayerTemplates() {
    std::vector<std::string> paths = MainSceneUI::PreLoadPaths();
    // The same test as in Start_2, so the templates loaded early belong to the scene that the
    // start will choose.
    if (StartsInLevelPassScene()) return paths;
    // A room without a background asset is left out, as OpenHelpScene also goes on without one.
    if (const std::string room = RoomBackgroundPath(StartingRoom()); ResU::Exists(room)) paths.push_back(room);
    paths.push_back(Format("Assets/Res/{0}", kHelpSceneKey));
    return paths;
}

bool MainScene::StartsInLevelPassScene() {
    const ActivityInfo levelPass = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2);
    // Both conditions are needed: state 3 with the content downloaded starts in the pass's scene,
    // while state 2, or state 3 without the download, starts in the story room.
    return levelPass.State > 2 && GameMgr::IsActivityDownloaded(ActivityType::LevelPass2);
}

int MainScene::StartingRoom() {
    const int sceneId = HelpGameConfig::GetDeveloperSceneIdByIndexSceneId(GameMgr::GetShowSceneId(-1));
    // Zero or a negative id falls back to room 1, so the path built from it always names a
    // numbered room: 0 gives HelpScene_1 and 7 gives HelpScene_7.
    return sceneId > 0 ? sceneId : 1;
}

std::string MainScene::RoomBackgroundPath(int sceneId) {
    return Format("Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_{0}", sceneId);
}

void MainScene::Start_2() {
    // A step marker for the error report, set before each step. The values are plain labels: an
    // exception from StartingRoom is reported with 153, one from OpenHelpScene with 163.
    int line = 124;
    try {
        line = 127;
        if (StartsInLevelPassScene()) {
            line = 130;
            SetLaunchProgress(97);
            line = 133;
            // The home screen is ready once the pass's scene has arrived, not its room.
            const ResQueuePtr queue = ResQueueU::GetQueue();
            ShowLevelPassScene(true, -1, queue);
            // Set after ShowLevelPassScene has received the queue, so the scene's loads can be
            // counted first. The handler captures nothing from this object and therefore needs no
            // owner.
            queue->SetQueueEnd(Unowned([] { ObserverMgr::notifyObserver("Scene_Prepared"); }));
            return;
        }
        line = 148;
        SetLaunchProgress(98);
        line = 153;
        const int sceneId = StartingRoom();
        line = 163;
        OpenHelpScene(sceneId);
    } catch (const std::exception& error) {
        // Logs the last marker, then throws again as GameError so that the failure still reaches
        // the caller. Only what runs before Start_2 returns is covered; errors in later load
        // callbacks do not pass through here.
        const std::string message = Format("MainScene.Start_2 崩溃行数:{0}", line);
        FirebaseMgr::LogException(Format("{0} {1}", message, error.what()));
        DebugEx::LogError(message);
        throw GameError(message + " " + error.what());
    }
}

// Loads the room's background before opening the room's window, so that the window finds it
// already loaded.
void MainScene::OpenHelpScene(int sceneId) {
    const std::string background = RoomBackgroundPath(sceneId);
    // Serves both as the load callback and as a direct call. It ignores its arguments, so a
    // background that failed to load still leads to the window being opened.
    const auto open = [this](const std::string&, const auto&) {
        SetLaunchProgress(99);
        // A missing window asset takes the failure path at once; one that exists but does not load
        // reaches the same path through loadFailed.
        if (!ResU::Exists(Format("Assets/Res/{0}", kHelpSceneKey)))
            return OnHelpSceneFailed(std::string(kHelpSceneKey));
        UIMgr::Instance()->ShowAlert(kHelpSceneKey, {this, &MainScene::OnHelpSceneOpened},
                                     {.uiOrder = UIOrder::Scene,
                                      .openAnimation = 0,
                                      .showBlackBgType = kNoMask,
                                      .loadFailed = {this, &MainScene::OnHelpSceneFailed}});
    };
    if (ResU::Exists(background))
        ResU::LoadAsset<Template>(background, {this, open});
    else
        open(background, Template());
}

void MainScene::OnHelpSceneOpened(Ref<BaseAlert> alert) {
    helpSceneUI = alert.As<HelpGameSceneUI>();
    if (!helpSceneUI) return OnHelpSceneFailed(std::string(kHelpSceneKey));
    // An open window is not enough: readiness waits for the room to report that its background has
    // loaded.
    helpSceneUI->waitBagroudLoadingAct.Add({this, &MainScene::OnHelpSceneBackgroundLoaded});
}

void MainScene::OnHelpSceneBackgroundLoaded() {
    if (DeviceU::IsLowDevice())
        Delay(node, kLowDeviceStep, {this, &MainScene::TrySetMainSceneReady});
    else
        TrySetMainSceneReady();
}

// Without a room the home screen still works over the scene's own garden; waiting for it would hold the loading
// screen for ever.
void MainScene::OnHelpSceneFailed(const std::string& path) {
    DebugEx::LogErrorFormat("MainScene: the decoration room did not open, Path:{0}", path);
    TrySetMainSceneReady();
}

void MainScene::TrySetMainSceneReady() {
    const Ref<NewHelpSceneCtrl> firstLaunch = NewHelpSceneCtrl::Instance();
    if (firstLaunch && firstLaunch->NeedsDeferredLaunchInit()) {
        // Remembers that the scene itself is done. If the first launch finishes before the scene,
        // this flag is still false, OnDeferredLaunchInitCompleted returns without effect, and the
        // later call here goes straight to ApplyMainSceneReady.
        _pendingReadyAfterDeferredLaunch = true;
        return;
    }
    ApplyMainSceneReady();
}

void MainScene::OnDeferredLaunchInitCompleted() {
    if (!std::exchange(_pendingReadyAfterDeferredLaunch, false)) return;
    ApplyMainSceneReady();
}

void MainScene::ApplyMainSceneReady() {
    // Makes the announcement a single one, however many of the paths above arrive here.
    if (isReady || !mainSceneUI) return;
    // Set before the announcement so that its listeners can already use the room. It is empty when
    // the room did not open.
    mainSceneUI->curHelpScene = helpSceneUI;
    ObserverMgr::notifyObserver("Scene_Prepared");
    isReady = true;
}

void MainScene::OnUpdate() {
    const int frame = Time::FrameCount();
    // Counted in frames, not time: at a rate of 60 these checks run on every 60th frame and the
    // download check on every 600th, so they come later when frames are slow.
    if (frame % frameRate == 0) {
        PlayerData::CheckNewDay();
        WeekGiftMgr::TryUnlockNextDay();
    }
    if (frame % (10 * frameRate) == 0) {
        if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->CheckPreDownloadScene();
    }
}

void MainScene::ShowMainUI(bool isShow, bool isBottomUI) {
    if (mainSceneUI) {
        // The running presentation is interrupted while its nodes are still active, and refreshed
        // only after the root is active again; the order around SetActive matters.
        if (isBottomUI && !isShow) mainSceneUI->InterruptCollectActivityPresentation();
        if (mainSceneUI->rootObj) mainSceneUI->rootObj->SetActive(isShow);
        if (isBottomUI && isShow) mainSceneUI->RefreshInterruptedCollectActivity();
        if (isBottomUI) {
            // The bottom background and the top title are the reverse of the home screen:
            // ShowMainUI(false, true) hides the home and shows both. With isBottomUI false they
            // stay as they are.
            if (mainSceneBottomBgUI) mainSceneBottomBgUI->node->SetActive(!isShow);
            if (mainSceneBottomUI && mainSceneBottomUI->bgTopContent())
                mainSceneBottomUI->bgTopContent()->SetActive(!isShow);
        }
    }
    if (helpSceneUI && helpSceneUI->rootObj) helpSceneUI->rootObj->SetActive(isShow);
    if (levelPassSceneUI && levelPassSceneUI->rootObj) levelPassSceneUI->rootObj->SetActive(isShow);
}

void MainScene::ShowMainUILoading(bool isShow) {
    if (!mainSceneBottomBgUI || !mainSceneBottomBgUI->bgLoading) return;
    if (mainSceneBottomBgUI->bgLoading->ActiveSelf() != isShow) mainSceneBottomBgUI->bgLoading->SetActive(isShow);
}

void MainScene::SetMainBottomTitle(std::string_view txt, bool isStore) {
    if (!mainSceneBottomUI) return;
    mainSceneBottomUI->SetTitle(txt, isStore);
}

void MainScene::SetTopTitleActive(bool isShow) {
    if (mainSceneBottomUI && mainSceneBottomUI->bgTopContent()) mainSceneBottomUI->bgTopContent()->SetActive(isShow);
}

bool MainScene::DisableHomeScreen() {
    if (!mainSceneUI || !mainSceneUI->Enabled()) return false;
    mainSceneUI->SetEnabled(false);
    return true;
}

void MainScene::CloseMainBottomUI() {
    if (mainSceneBottomUI) Destroy(mainSceneBottomUI->node);
    if (mainSceneBottomBgUI) Destroy(mainSceneBottomBgUI->node);
    // With the references cleared, the title methods do nothing and RewardTarget finds no tabs.
    mainSceneBottomUI = nullptr;
    mainSceneBottomBgUI = nullptr;
}

Ref<Node> MainScene::HomeScreenRoot() const { return mainSceneUI ? mainSceneUI->node : Ref<Node>(); }

namespace {

// Merge items land on the button of the merge board they went to: the first open of the later boards, else the first
// board's.
Ref<Node> MergeButton(const MainSceneUI& home) {
    using enum ActivityType;
    const ActivityData& events = PlayerData::GetActivityData();
    // The order of the list decides: with Merge3 and Merge5 both open and both having a button,
    // the item goes to Merge3.
    for (const ActivityType board : {Merge2, Merge3, Merge4, Merge5, Merge6})
        if (const Ref<ActivityButton> button = home.ActivityBtn(board); button && !events.IsActivityClosed(board))
            return button->node;
    // The first board's button is taken even if its event is closed; only a missing button gives
    // an empty node.
    const Ref<ActivityButton> first = home.ActivityBtn(Merge);
    return first ? first->node : Ref<Node>();
}

}

Ref<Node> MainScene::RewardTarget(int itemId) const {
    if (!mainSceneUI) return {};
    // Gives an empty node when the bar is missing or has too few buttons, so callers can test the
    // result.
    const auto tab = [this](int index) {
        return mainSceneBottomUI && int(mainSceneBottomUI->btnList().size()) > index
                   ? mainSceneBottomUI->btnList()[size_t(index)]->node
                   : Ref<Node>();
    };
    // The ladder's item goes to the rank tab and the pass's team item to the team tab, wherever the player is.
    if (ItemId(itemId) == ItemId::Item_LadderItem) return tab(MainSceneBottomUI::kRankTab);
    if (ItemId(itemId) == ItemId::Item_BpTeamItem) return tab(MainSceneBottomUI::kTeamTab);
    // While another tab or the room is in front, the others land on the home tab.
    const bool hidden = mainSceneUI->rootObj && !mainSceneUI->rootObj->ActiveInHierarchy();
    // Without a home tab to land on, the choice falls through to the home screen's own targets
    // although they are hidden.
    if (hidden && tab(MainSceneBottomUI::kHomeTab)) return tab(MainSceneBottomUI::kHomeTab);
    switch (ItemId(itemId)) {
    case ItemId::Item_MedicalKit:
    case ItemId::Item_MergeGift: return MergeButton(*mainSceneUI);
    case ItemId::Life:
    case ItemId::Item_ActivityMaxLife_3:
        return mainSceneUI->lifeBar ? mainSceneUI->lifeBar->GetFlyTargetTransform() : Ref<Node>();
    case ItemId::GoldCoin: return mainSceneUI->coinBar ? mainSceneUI->coinBar->GetFlyTargetTransform() : Ref<Node>();
    case ItemId::Star: return mainSceneUI->starBar ? mainSceneUI->starBar->GetFlyTargetTransform() : Ref<Node>();
    case ItemId::Item_ProfileItem: return mainSceneUI->playerHeadBtn ? mainSceneUI->playerHeadBtn->node : Ref<Node>();
    // Any other item prefers the dedicated landing point and uses the button's own target only
    // without one.
    default:
        if (mainSceneUI->startGameBtnPoint) return mainSceneUI->startGameBtnPoint;
        if (mainSceneUI->startGameBtn) return mainSceneUI->startGameBtn->FlyTarget();
        return {};
    }
}
