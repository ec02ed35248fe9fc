/*
 * Runs the home screen: it places the top and bottom groups and the side columns for the shape of
 * the display, binds the events that drive them, and shows or hides the whole. Enabling creates
 * the optional parts and binds the events; the start routine then records the rest positions, lays
 * the screen out and fills the bars over four frames. The close event of a loading screen presents
 * it. From then on each update repeats the layout when the display size changes and looks for a
 * click lock or black mask left behind. Layout offsets are taken from the rest positions, so these
 * must be recorded first.
 */
#include "game/home/screen/MainSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/follow/Followers.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/collect/CollectActivityBar.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/MainScene.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/launch/Loading_New.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameU.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(MainSceneUI, OPTIONAL(animator).Clips(MainSceneUI::kAnimState, "show", "back", "showVer", "backVer"),
       REQUIRED(topHub), REQUIRED(bottomHub), OPTIONAL(leftHub), OPTIONAL(rightHub), REQUIRED(bottomUI),
       OPTIONAL(collectActivityBarParent), OPTIONAL(LeftActivityRoot), OPTIONAL(RightActivityRoot),
       OPTIONAL(leftMoreEventsBtn), OPTIONAL(rightMoreEventsBtn), HANDLER(OnMoreLeftEvents), HANDLER(OnMoreRightEvents),
       OPTIONAL(_helpBtnPointRoot), OPTIONAL(startBtnFinger), OPTIONAL(helpRewardsPoint), OPTIONAL(startGameBtnPoint),
       REQUIRED(coinBar), REQUIRED(lifeBar), REQUIRED(starBar), OPTIONAL(playerHeadBtn), OPTIONAL(playerAvatar),
       OPTIONAL(settingBtn), OPTIONAL(lifeBarRedDot), OPTIONAL(lifeBarRedCount), HANDLER(OnLifeBarButton),
       HANDLER(OnSettingButton), HANDLER(OnGoldBarButton), HANDLER(OnHeadClick), HANDLER(OnDebugOpen));

namespace {

// The frames in which the protection checks run, out of every five.
constexpr int kProtectPeriod = 5;
// Compared with the frame number modulo kProtectPeriod: frames 2, 7 and 12 look at the black mask,
// frames 0, 5 and 10 at the click lock, so the two checks do not fall in the same frame.
constexpr int kProtectBlackFrame = 2;
constexpr int kProtectForbidFrame = 0;

// One event whose start level has been reached is enough, and an event without a config row is
// passed over. Preloading and OnEnable both ask this, so the bar is preloaded under the same level
// condition that creates it.
bool CollectEventUnlocked() {
    for (const ActivityType type : {ActivityType::CollectPlane, ActivityType::CollectRed}) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(type));
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel) return true;
    }
    return false;
}

}

void MainSceneUI::PreLoad(ResQueue& queue) {
    for (const std::string& path : PreLoadPaths()) queue.Load<Template>(path);
}

std::vector<std::string> MainSceneUI::PreLoadPaths() {
    std::vector<std::string> paths;
    // The finger is for players whose highest unlocked level is below 5, and its resource may be
    // absent, so it is queued only when it exists.
    if (PlayerData::MaxUnlockLevelId() < 5 && ResU::Exists(kFingerPath)) paths.emplace_back(kFingerPath);
    paths.emplace_back(kActivityEntryPath);
    if (CollectEventUnlocked()) paths.emplace_back(CollectActivityBar::kHomeBarPath);
    return paths;
}

void MainSceneUI::OnCreate() {
    BaseAlert::OnCreate();
    // Gives ProtectForbid its normal limit before the first call of SetForbidClick.
    _forbidCheckTime = kForbidCheckTime;
}

// --- Enabling and the events it listens to. ---

void MainSceneUI::OnEnable() {
    BaseAlert::OnEnable();
    const bool fingerWanted = NewFriendExperienceU::IsInGameStartPopTest() || PlayerData::MaxUnlockLevelId() < 5;
    if (fingerWanted && startBtnFinger && ResU::Exists(kFingerPath)) {
        AddNeedUnloadPath(kFingerPath);
        ResU::Instantiate(kFingerPath, startBtnFinger->node);
    }
    // The bar is created once and kept across later enables; the test on collectActivityBar
    // prevents a second one.
    if (CollectEventUnlocked() && collectActivityBarParent && !collectActivityBar) {
        AddNeedUnloadPath(CollectActivityBar::kHomeBarPath);
        ResU::Instantiate(CollectActivityBar::kHomeBarPath, collectActivityBarParent,
                          {this, [this](const std::string&, Ref<Node> made) {
                               // The bar arrives through this callback and may fail to load, so
                               // collectActivityBar can be null and its users test it.
                               collectActivityBar = made ? made->GetComponent<CollectActivityBar>() : nullptr;
                               if (collectActivityBar) collectActivityBar->SetSettleRewardsOnDestroy(true);
                           }});
    }
    InitEvent();
    // Clearing the flag lets the next OnLoadingClose present the screen again after it has been
    // disabled and enabled.
    animIsPlayed = false;
    _animState = 0;
    // With level items still waiting to be counted, the check is left out here.
    if (ActivityMgr::levelCollectNum < 1) ActivityMgr::CheckCollectActivity(false);
}

void MainSceneUI::InitEvent() {
    // Sets the flag and returns if it was already set, so a repeated call does not bind a handler
    // twice. Each binding below has its counterpart in RemoveEvent with the same event name and
    // the same method; a new one has to be added in both places, or the observer list keeps a
    // handler of a disabled screen.
    if (std::exchange(eventsBound, true)) return;
    // The coin bar has no button field here, so the button is looked up on its node and may be
    // missing.
    if (coinBar) {
        if (const auto button = coinBar->node->GetComponent<ButtonEx>())
            button->OnClick({this, &MainSceneUI::OnGoldBarButton});
    }
    if (playerHeadBtn) playerHeadBtn->OnClick({this, &MainSceneUI::OnHeadClick});
    ObserverMgr::addObserver("Coin_ShowReward", {this, &MainSceneUI::OnShowRewardCoin});
    ObserverMgr::addObserver("Coin_ShowChange", {this, &MainSceneUI::OnShowCoinChange});
    ObserverMgr::addObserver("Life_ShowReward", {this, &MainSceneUI::OnShowRewardLife});
    ObserverMgr::addObserver("Life_ShowChange", {this, &MainSceneUI::OnShowLifeChange});
    ObserverMgr::addObserver("HelpGame_ModuleChange", {this, &MainSceneUI::OnChangeHelpModule});
    ObserverMgr::addObserver("StoryScrollMap_ClickCloseBtn", {this, &MainSceneUI::CloseStoryScrollMap});
    ObserverMgr::addObserver("StoryScrollMap_LevelPassBtn",
                             {this, &MainSceneUI::OnStoryScrollMapLevelPassButtonClicked});
    ObserverMgr::addObserver("HelpGame_PhotoOver", {this, &MainSceneUI::ExitPhoto});
    ObserverMgr::addObserver("MainSceneUI_FlyToStarBar", {this, &MainSceneUI::FlyToStarBarDone});
    ObserverMgr::addObserver("MainSceneUI_FlyToCoinBar", {this, &MainSceneUI::FlyToCoinBarDone});
    ObserverMgr::addObserver("MainSceneUI_FlyToLifeBar", {this, &MainSceneUI::FlyToLifeBarDone});
    ObserverMgr::addObserver("MainSceneUI_FlyToLevelBtn", {this, &MainSceneUI::FlyToLevelBtnDone});
    ObserverMgr::addObserver("MainSceneUI_FlyToBtn", {this, &MainSceneUI::FlyToBtnDone});
    ObserverMgr::addObserver("MainSceneUI_EnterNextDecorateScene", {this, &MainSceneUI::EnterNextDecorateScene});
    ObserverMgr::addObserver("MainSceneUI_RefreshStartBtn", {this, &MainSceneUI::CreateStartGameBtn});
    // Either loading screen can be the one that closes, so both events lead to the same handler;
    // animIsPlayed makes it ignore the second.
    ObserverMgr::addObserver("LaunchScene_Close", {this, &MainSceneUI::OnLoadingClose});
    ObserverMgr::addObserver("LoadingUI_Close", {this, &MainSceneUI::OnLoadingClose});
    ObserverMgr::addObserver("MainSceneUI_HideBtn", {this, &MainSceneUI::OnHideBtn});
    ObserverMgr::addObserver("MainSceneUI_ShowGameStartFinger", {this, &MainSceneUI::OnShowGameStartFinger});
    ObserverMgr::addObserver("PlayerAvatar_Change", {this, &MainSceneUI::RefreshHead});
    ObserverMgr::addObserver("ProfileItemDownloaded", {this, &MainSceneUI::RefreshHead});
    ObserverMgr::addObserver("HelpGame_HideMainSceneUI", {this, &MainSceneUI::HelpGame_HideMainSceneUI});
    ObserverMgr::addObserver("EnterHelpModule", {this, &MainSceneUI::OnEnterHelpModule});
    ObserverMgr::addObserver("HelpGame_FlyBoxRewards", {this, &MainSceneUI::OnHelpGameFlyBox});
    ObserverMgr::addObserver("HelpGame_FlyGiftRewards", {this, &MainSceneUI::OnFlyGiftRewards});
    ObserverMgr::addObserver("HelpGame_FlyGiftRewardsDone", {this, &MainSceneUI::OnFlyGiftRewardsDone});
    ObserverMgr::addObserver("MainSceneUI_ShowHGSceneDecorateDone", {this, &MainSceneUI::ShowHGSceneCongratulateAlert});
    ObserverMgr::addObserver("MainSceneUI_HideHGSceneDecorateDone", {this, &MainSceneUI::HideHGSceneCongratulateAlert});
    ObserverMgr::addObserver("MainSceneUI_FlyRewardGiftBox", {this, &MainSceneUI::FlyRewardGiftBox});
    ObserverMgr::addObserver("MainSceneUI_FlyRewardBox", {this, &MainSceneUI::FlyRewardBox});
    ObserverMgr::addObserver("MainSceneUI_NewFriendTaskRewards", {this, &MainSceneUI::FlyNewFriendTaskRewards});
    ObserverMgr::addObserver("MainSceneUI_CollectActivityItems", {this, &MainSceneUI::FlyCollectActivityItems});
    ObserverMgr::addObserver("MainSceneUI_CollectActivityRewards", {this, &MainSceneUI::FlyCollectActivityRewards});
    ObserverMgr::addObserver("MainSceneUI_CollectActivityRewardsFinished",
                             {this, &MainSceneUI::FlyCollectActivityRewardsFinished});
    ObserverMgr::addObserver("MainSceneUI_CollectActivityFinished", {this, &MainSceneUI::FlyCollectActivityFinished});
    ObserverMgr::addObserver("MainSceneUI_MergeActivityRewards", {this, &MainSceneUI::FlyMergeActivityRewards});
    ObserverMgr::addObserver("MainSceneUI_Merge2ActivityRewards", {this, &MainSceneUI::FlyMerge2ActivityRewards});
    ObserverMgr::addObserver("MainSceneUI_Merge3ActivityRewards", {this, &MainSceneUI::FlyMerge3ActivityRewards});
    ObserverMgr::addObserver("Item_Change", {this, &MainSceneUI::OnItemChange});
    ObserverMgr::addObserver("LanguageChange", {this, &MainSceneUI::OnChangeLanguage});
    ObserverMgr::addObserver("Team_FreeLives_Change", {this, &MainSceneUI::RefreshLifeBarRedPoint});
    ObserverMgr::addObserver("HelpRewardsTriggered", {this, &MainSceneUI::OnHelpRewardsTriggered});
    ObserverMgr::addObserver("HelpRewardsPicked", {this, &MainSceneUI::OnHelpRewardsPicked});
    ObserverMgr::addObserver("Iap_PurchaseRemoveAds", {this, &MainSceneUI::OnRemoveAds});
    ObserverMgr::addObserver("UpdateActiveBtn", {this, &MainSceneUI::OnUpdateActiveBtn});
    // A shared handler is still registered per event name, so RemoveEvent has to name both events.
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &MainSceneUI::OnUpdateActiveBtn});
    ObserverMgr::addObserver("UpdateActivityBtn_WithoutCheck", {this, &MainSceneUI::OnUpdateActiveBtn_WithoutCheck});
    ObserverMgr::addObserver("UpdateActivityBtn_OnDownload", {this, &MainSceneUI::OnUpdateActiveBtn_OnDownload});
    // A gift presented in an earlier run and never claimed waits here with its button: the queue presents only a
    // gift just triggered, and the finger points at this one.
    if (PlayerData::GetHelpRewardsData().state == 2 && helpRewardsPoint && helpRewardsPoint->ChildCount() == 0)
        OnHelpRewardsTriggered();
    // If the launch scene has closed and no loading screen is up, the close event may have passed
    // before this binding. Calling the handler directly keeps the screen from waiting for an event
    // that has already gone by.
    if (GameMgr::LaunchScene_Closed && !Loading_New::isOnShow()) OnLoadingClose();
}

void MainSceneUI::RemoveEvent() {
    // Does nothing unless InitEvent has bound, and clears the flag so that the next enable can
    // bind again.
    if (!std::exchange(eventsBound, false)) return;
    // Removes just this object's own method, so other listeners on the coin button stay.
    if (coinBar) {
        if (const auto button = coinBar->node->GetComponent<ButtonEx>())
            button->onClick.Remove({this, &MainSceneUI::OnGoldBarButton});
    }
    if (playerHeadBtn) playerHeadBtn->onClick.Remove({this, &MainSceneUI::OnHeadClick});
    ObserverMgr::RemoveObserver("Coin_ShowReward", {this, &MainSceneUI::OnShowRewardCoin});
    ObserverMgr::RemoveObserver("Coin_ShowChange", {this, &MainSceneUI::OnShowCoinChange});
    ObserverMgr::RemoveObserver("Life_ShowReward", {this, &MainSceneUI::OnShowRewardLife});
    ObserverMgr::RemoveObserver("Life_ShowChange", {this, &MainSceneUI::OnShowLifeChange});
    ObserverMgr::RemoveObserver("HelpGame_ModuleChange", {this, &MainSceneUI::OnChangeHelpModule});
    ObserverMgr::RemoveObserver("StoryScrollMap_ClickCloseBtn", {this, &MainSceneUI::CloseStoryScrollMap});
    ObserverMgr::RemoveObserver("StoryScrollMap_LevelPassBtn",
                                {this, &MainSceneUI::OnStoryScrollMapLevelPassButtonClicked});
    ObserverMgr::RemoveObserver("HelpGame_PhotoOver", {this, &MainSceneUI::ExitPhoto});
    ObserverMgr::RemoveObserver("MainSceneUI_FlyToStarBar", {this, &MainSceneUI::FlyToStarBarDone});
    ObserverMgr::RemoveObserver("MainSceneUI_FlyToCoinBar", {this, &MainSceneUI::FlyToCoinBarDone});
    ObserverMgr::RemoveObserver("MainSceneUI_FlyToLifeBar", {this, &MainSceneUI::FlyToLifeBarDone});
    ObserverMgr::RemoveObserver("MainSceneUI_FlyToLevelBtn", {this, &MainSceneUI::FlyToLevelBtnDone});
    ObserverMgr::RemoveObserver("MainSceneUI_FlyToBtn", {this, &MainSceneUI::FlyToBtnDone});
    ObserverMgr::RemoveObserver("MainSceneUI_EnterNextDecorateScene", {this, &MainSceneUI::EnterNextDecorateScene});
    ObserverMgr::RemoveObserver("MainSceneUI_RefreshStartBtn", {this, &MainSceneUI::CreateStartGameBtn});
    ObserverMgr::RemoveObserver("LaunchScene_Close", {this, &MainSceneUI::OnLoadingClose});
    ObserverMgr::RemoveObserver("LoadingUI_Close", {this, &MainSceneUI::OnLoadingClose});
    ObserverMgr::RemoveObserver("MainSceneUI_HideBtn", {this, &MainSceneUI::OnHideBtn});
    ObserverMgr::RemoveObserver("MainSceneUI_ShowGameStartFinger", {this, &MainSceneUI::OnShowGameStartFinger});
    ObserverMgr::RemoveObserver("PlayerAvatar_Change", {this, &MainSceneUI::RefreshHead});
    ObserverMgr::RemoveObserver("ProfileItemDownloaded", {this, &MainSceneUI::RefreshHead});
    ObserverMgr::RemoveObserver("HelpGame_HideMainSceneUI", {this, &MainSceneUI::HelpGame_HideMainSceneUI});
    ObserverMgr::RemoveObserver("EnterHelpModule", {this, &MainSceneUI::OnEnterHelpModule});
    ObserverMgr::RemoveObserver("HelpGame_FlyBoxRewards", {this, &MainSceneUI::OnHelpGameFlyBox});
    ObserverMgr::RemoveObserver("HelpGame_FlyGiftRewards", {this, &MainSceneUI::OnFlyGiftRewards});
    ObserverMgr::RemoveObserver("HelpGame_FlyGiftRewardsDone", {this, &MainSceneUI::OnFlyGiftRewardsDone});
    ObserverMgr::RemoveObserver("MainSceneUI_ShowHGSceneDecorateDone",
                                {this, &MainSceneUI::ShowHGSceneCongratulateAlert});
    ObserverMgr::RemoveObserver("MainSceneUI_HideHGSceneDecorateDone",
                                {this, &MainSceneUI::HideHGSceneCongratulateAlert});
    ObserverMgr::RemoveObserver("MainSceneUI_FlyRewardGiftBox", {this, &MainSceneUI::FlyRewardGiftBox});
    ObserverMgr::RemoveObserver("MainSceneUI_FlyRewardBox", {this, &MainSceneUI::FlyRewardBox});
    ObserverMgr::RemoveObserver("MainSceneUI_NewFriendTaskRewards", {this, &MainSceneUI::FlyNewFriendTaskRewards});
    ObserverMgr::RemoveObserver("MainSceneUI_CollectActivityItems", {this, &MainSceneUI::FlyCollectActivityItems});
    ObserverMgr::RemoveObserver("MainSceneUI_CollectActivityRewards", {this, &MainSceneUI::FlyCollectActivityRewards});
    ObserverMgr::RemoveObserver("MainSceneUI_CollectActivityRewardsFinished",
                                {this, &MainSceneUI::FlyCollectActivityRewardsFinished});
    ObserverMgr::RemoveObserver("MainSceneUI_CollectActivityFinished",
                                {this, &MainSceneUI::FlyCollectActivityFinished});
    ObserverMgr::RemoveObserver("MainSceneUI_MergeActivityRewards", {this, &MainSceneUI::FlyMergeActivityRewards});
    ObserverMgr::RemoveObserver("MainSceneUI_Merge2ActivityRewards", {this, &MainSceneUI::FlyMerge2ActivityRewards});
    ObserverMgr::RemoveObserver("MainSceneUI_Merge3ActivityRewards", {this, &MainSceneUI::FlyMerge3ActivityRewards});
    ObserverMgr::RemoveObserver("Item_Change", {this, &MainSceneUI::OnItemChange});
    ObserverMgr::RemoveObserver("LanguageChange", {this, &MainSceneUI::OnChangeLanguage});
    ObserverMgr::RemoveObserver("Team_FreeLives_Change", {this, &MainSceneUI::RefreshLifeBarRedPoint});
    ObserverMgr::RemoveObserver("HelpRewardsTriggered", {this, &MainSceneUI::OnHelpRewardsTriggered});
    ObserverMgr::RemoveObserver("HelpRewardsPicked", {this, &MainSceneUI::OnHelpRewardsPicked});
    ObserverMgr::RemoveObserver("Iap_PurchaseRemoveAds", {this, &MainSceneUI::OnRemoveAds});
    ObserverMgr::RemoveObserver("UpdateActiveBtn", {this, &MainSceneUI::OnUpdateActiveBtn});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &MainSceneUI::OnUpdateActiveBtn});
    ObserverMgr::RemoveObserver("UpdateActivityBtn_WithoutCheck", {this, &MainSceneUI::OnUpdateActiveBtn_WithoutCheck});
    ObserverMgr::RemoveObserver("UpdateActivityBtn_OnDownload", {this, &MainSceneUI::OnUpdateActiveBtn_OnDownload});
}

// Tweens stop first and the handlers go next, the bottom UI's included, so neither acts on the
// screen while it is disabled. The base class comes last, the reverse of OnEnable.
void MainSceneUI::OnDisable() {
    CancelAllTween();
    RemoveEvent();
    if (mainBottomUI) mainBottomUI->RemoveEvent();
    BaseAlert::OnDisable();
}

void MainSceneUI::OnDestroy() {
    // The start button's node is destroyed explicitly, and the reference is cleared so that
    // nothing later in the teardown uses it.
    if (startGameBtn) Destroy(startGameBtn->node);
    startGameBtn = nullptr;
    // Gives back the locks that SetResLock still has on record, such as the one StartInFrames
    // takes on kSingleRewardPath. Each path is unlocked before it is unloaded.
    for (const std::string& path : lockKeys) {
        ResU::LockAsset(path, false);
        ResU::UnloadAsset(path);
    }
    lockKeys.clear();
    BaseAlert::OnDestroy();
}

// Hands over the bottom UI and binds its events, which OnDisable removes. The screen can run
// before this call or with a null argument, which is why the methods here test mainBottomUI before
// using it.
void MainSceneUI::InitMainBottomUI(Ref<MainSceneBottomUI> mainSceneBottomUI) {
    mainBottomUI = mainSceneBottomUI;
    if (mainBottomUI) mainBottomUI->InitEvent();
}

// --- The start over four frames. ---

void MainSceneUI::OnStart() {
    BaseAlert::OnStart();
    StartRoutine(StartInFrames());
}

// Spreads the start over four frames, with a wait after each of the first three, so that the work
// does not land in one. Layout and bars come first because they are visible at once; activities
// and the start button follow, then cards and activity buttons, and last the team requests and the
// flying rewards.
Routine MainSceneUI::StartInFrames() {
    animIsPlayed = false;
    _animState = 0;
    lockKeys.clear();
    PlayerData::RefreshSpinData();
    // The rest positions must be read before SetUIPosition moves the groups, since it subtracts
    // its offsets from them. Read afterwards, a notch of 80 would be taken off twice. The anchored
    // copies serve OnUpdate, which puts the groups back to rest after the display changes size.
    bottomHubPos = bottomHub->LocalPosition();
    topHubPos = topHub->LocalPosition();
    bottomHubAnchored = bottomHub->AnchoredPosition();
    topHubAnchored = topHub->AnchoredPosition();
    RefreshActivityIndex();
    SetUIPosition(false);
    RefreshHead();
    coinBar->Refresh();
    starBar->Refresh();
    CheckGameStartRewards();
    // Starts with clicks allowed and the lock's time limit at its normal value.
    SetForbidClick(false, 0);
    GameMgr::gameStartPoped = false;
    // Nothing recorded yet (-1) would show a negative count.
    if (GameMgr::lastLifeCount >= 0 && (PlayerData::LifeCount() >= GameMgr::lastLifeCount ||
                                        GameMgr::lastLifeEndlessTime < PlayerData::LifeEndlessEndTime()))
        lifeBar->Refresh(GameMgr::lastLifeCount, GameMgr::lastLifeEndlessTime);
    else
        lifeBar->Refresh();
    RefreshLifeBarRedPoint();
    co_await NextFrame();

    CheckActivity(true);
    PlayerData::GetTeamData().CheckTeamActivityTime();
    CreateStartGameBtn();
    co_await NextFrame();

    CardMgr::Instance()->CheckCardRes();
    CardMgr::Instance()->CheckBadgeRes();
    TeamHelper::AddFreeCards();
    // Only a bar that the layout has left active gets data. It receives SetResLock as a callback,
    // so the locks it takes through it are recorded in lockKeys and released in OnDestroy with the
    // others.
    if (collectActivityBar && collectActivityBar->node->ActiveSelf())
        collectActivityBar->SetData({this, &MainSceneUI::SetResLock});
    OnUpdateActiveBtn_WithoutCheck();
    co_await NextFrame();

    PlayerData::GetProfileData().CheckLadderRankBadge();
    PrefetchTeamTournamentMembers();
    FetchTeamAtStart();

    // An alert is about to open by itself, so clicks are blocked beforehand to keep a tap from
    // getting in first. If none appears, ProtectForbid lifts the block after its limit.
    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->CheckHasAutoShowAlert())
        SetForbidClick(true, 0);
    // Below help scene 2 the stars have their own flight to the help bar; from there on, coins and
    // stars fly to the top bar, and only when a flight is due.
    if (PlayerData::GetHelpGameData().mCurrentHelpSceneId < 2) {
        StartRoutine(CheckNeedFlyStarToHelpTopBar());
    } else if (GameMgr::isNeedFlyCoinOrStar) {
        ShowPreCoinCountForLevelFly();
        // The bar first shows the count without the stars just won, so the flight can bring them
        // in: with 30 stars of which 3 were won, it reads 27.
        if (StarsFly())
            starBar->SetStarCountTextStr(PlayerData::StarCount() -
                                         PlayerData::GetHelpGameData().mLastLevelWinStarCount);
        StartRoutine(CheckNeedFlyCoinAndStarToTopBar());
    }
    ActivityMgr::SetLevelPassActivityData();
    // Held from here until OnDestroy, unless something releases it through SetResLock earlier.
    SetResLock(kSingleRewardPath, true);
    AudioMgrU::PlayBGM_InHelpSceneOrMain();
}

// --- Presenting, and the show and hide states. ---

void MainSceneUI::OnLoadingClose() {
    // The screen is presented once until the flag is cleared, however many close events arrive.
    if (animIsPlayed) return;
    DebugEx::LogError("ShowMainUI");
    // Without an animator the method ends before setting the flag, so neither the ready time nor
    // the request for automatic alerts follows.
    if (!animator) return;
    animIsPlayed = true;
    float delay = kFirstShowDelay;
    // In the help module the main screen stays as it is. It still counts as opened, so the next
    // presentation outside the module plays the show animation.
    if (PlayerData::GetHelpGameData().mHelpModule) {
        firstOpened = true;
    } else {
        // Comes before the clips because it cancels a pending hide and activates the root they
        // play on.
        SetAnimState(1);
        if (firstOpened) {
            animator->SetTrigger("show");
            if (mainBottomUI && mainBottomUI->animator()) mainBottomUI->animator()->SetTrigger("show");
            delay = kShowDelay;
        } else {
            firstOpened = true;
            // The first presentation starts the state at its end (normalized time 1), so the
            // screen is simply there, while later ones play the show clip. The bottom UI gets the
            // same treatment to stay in step, and the delay for automatic alerts differs between
            // the two cases.
            animator->Play(kAnimState, 0, 1);
            if (mainBottomUI && mainBottomUI->animator()) mainBottomUI->animator()->Play(kAnimState, 0, 1);
        }
        // The first two levels lead into decorating.
        if (PlayerData::MaxUnlockLevelId() == 2) HelpGameU::TriggerGuide(HelpGameGuideStep::HelpGameGuideStep_4);
        if (PlayerData::MaxUnlockLevelId() == 1) HelpGameU::TriggerGuide(HelpGameGuideStep::HelpGameGuideStep_3);
    }
    autoPopupReadyTime = Time::Now() + delay;
    // While coins or stars still have to fly, alerts are not requested here, so they do not cover
    // the flight; the ready time is stored either way.
    if (!GameMgr::isNeedFlyCoinOrStar) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert", delay);
}

// Value 2 hides the screen after a second's delay; other values show it at once. Only 1 also
// cancels a hide already scheduled, so showing the screen for good needs 1: with another value,
// the pending HideAnim still runs.
void MainSceneUI::SetAnimState(int value) {
    _animState = value;
    if (value == 2) {
        // Replaces an earlier pending hide, so the delay counts from the latest request and a
        // single call remains.
        animShow.Cancel();
        animShow = DelayedCall(1, {this, &MainSceneUI::HideAnim});
        return;
    }
    if (value == 1) {
        animShow.Cancel();
        animShow = nullptr;
    }
    if (rootObj) rootObj->SetActive(true);
    if (mainBottomUI && mainBottomUI->forbidRoot() && mainBottomUI->forbidRoot()->Parent())
        mainBottomUI->forbidRoot()->Parent()->SetActive(true);
    // The guide needs the root active, so it is shown after the lines above have switched it on.
    if (value == 1 && HelpRewardsU::CheckFingerGuide()) HelpRewardsU::ShowFingerGuide();
}

// Switches off the same two nodes that SetAnimState switches on; the pair has to stay matched, or
// a part would remain hidden or visible alone. The handle is cleared because the call has run.
void MainSceneUI::HideAnim() {
    if (rootObj) rootObj->SetActive(false);
    if (mainBottomUI && mainBottomUI->forbidRoot() && mainBottomUI->forbidRoot()->Parent())
        mainBottomUI->forbidRoot()->Parent()->SetActive(false);
    animShow = nullptr;
}

// --- Layout. ---

void MainSceneUI::SetUIPosition(bool isRefresh) {
    // Works out five values from the screen height, the notch and the banner, then applies them: s
    // scales the main buttons, a lowers the bottom group, y is the collect bar's height, and n and
    // e are the insets of the top group and the side columns. With isRefresh the two groups stay
    // where they are and only the rest is applied.
    const float ds = float(ScreenU::ds_height());
    const float notch = float(ScreenU::GetNotchHeight());
    // Without the advert manager the layout goes on without a banner.
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads) {
        FirebaseMgr::LogError("错误！MainSceneUI.SetUIPosition ADMgr.Instance == null");
        DebugEx::LogError("错误！ADMgr.Instance == null");
    }
    const bool banner = ads && ads->isCanShowBanner();
    for (const Ref<Node>& column : {LeftActivityRoot, RightActivityRoot}) {
        if (column) column->SetLocalScale(Vec3(ScreenU::getPadActivityScale(true)));
    }
    // These starting values are the layout for heights from 2400 up, so that branch is empty.
    float s = 1, a = 0, y = banner ? -208.0f : -207.0f, n = notch, e = notch;
    if (ds >= 2400) {
    } else if (ds >= 2300) {
        // Eases the columns' inset in towards 2400: at 2350 with a notch of 80, e is 80 - 10 = 70.
        if (banner && notch >= 1) e = notch - 20 * (1 - (ds - 2300) / 100);
    } else if (ds > 1920) {
        // Blends between the short layout at 1920 and the tall one at 2300, so no value jumps at
        // either edge. At 2110, t is 0.5: s is 0.95 and a is 18; with a banner and a notch of 80,
        // y is -202, n is 75 and e is 75 - 20 - 15 = 40.
        const float t = (ds - 1920) / 380;
        s = 0.9f + 0.1f * t;
        a = 36 * (1 - t);
        y = banner ? -196 - 12 * t : -207;
        n = banner && notch >= 1 ? notch - 10 * (1 - t) : notch;
        e = banner ? (n > 0 ? n - 20 - 30 * (1 - t) : -30 * (1 - t)) : notch - 20 * (1 - t);
    } else {
        // Up to 1920 the values are fixed and equal the blend at t = 0; a change to one branch
        // needs the same change in the other.
        s = 0.9f;
        a = 36;
        y = banner ? -196.0f : -207.0f;
        n = banner && notch >= 1 ? notch - 10 : notch;
        e = banner ? (n > 0 ? n - 50 : -30) : notch - 20;
    }
    mainBtnScale = s;
    // The collect bar hangs under the top group's bars, so it comes down with them below the notch.
    if (collectActivityBarParent) collectActivityBarParent->SetAnchoredPosition({0, y - n});
    // Records the size this layout was made for, which OnUpdate compares with the current one.
    // Both groups are placed from their recorded rest positions, not from where they are now, so
    // repeated calls do not add up.
    if (!isRefresh) {
        laidOutFor = Display::Size();
        topHub->SetLocalPosition({0, topHubPos.y - n, 0});
        const float lift = banner ? ScreenU::BannerRoom(ScreenU::kTabBarBannerRise, *bottomHub->Parent()) : 0;
        // From a rest height of 0, a of 36 and a lift of 100 give 64. The bottom UI's own group
        // gets the same position to stay aligned.
        const Vec3 bottom{0, bottomHubPos.y - a + lift, 0};
        bottomHub->SetLocalPosition(bottom);
        if (mainBottomUI && mainBottomUI->bottomHub()) mainBottomUI->bottomHub()->SetLocalPosition(bottom);
    }
    if (mainBottomUI) mainBottomUI->SetUIPosition(rootObj ? rootObj->LocalScale().x : 1, mainBtnScale);
    // With the collect bar the columns start 120 lower: an e of 40 gives -160 instead of -40. The
    // question also switches the bar on or off, so it is asked on a refresh too.
    const float columnTop = CollectBarWanted() ? -120 - e : -e;
    for (const Ref<Node>& column : {leftHub, rightHub}) {
        if (column) column->SetOffsetMax({column->OffsetMax().x, columnTop});
    }
    // A start button created before this layout is brought to the new scale here.
    if (startGameBtn) startGameBtn->InitUI(mainBtnScale, true);
    if (_helpBtnPointRoot) _helpBtnPointRoot->SetLocalScale(Vec3(mainBtnScale));
}

// The collect events' bar shows while one runs, or while one has ended with items still to count; without it the
// columns start at the top.
bool MainSceneUI::CollectBarWanted() const {
    const ActivityData& data = PlayerData::GetActivityData();
    const bool opened =
        data.IsActivityOpening(ActivityType::CollectRed) || data.IsActivityOpening(ActivityType::CollectPlane);
    const bool finished =
        data.IsActivityFinished(ActivityType::CollectRed) || data.IsActivityFinished(ActivityType::CollectPlane);
    const bool wanted = opened || (finished && ActivityMgr::levelCollectNum > 0);
    // Although const, the method also sets the bar's visibility, so calling it is enough to bring
    // the bar up to date.
    if (collectActivityBar) {
        collectActivityBar->node->SetActive(wanted);
    } else if (wanted) {
        // A bar that is wanted but absent is only reported. The answer stays true, so the columns
        // still leave its gap.
        const std::string note =
            Format("不应该存在需要collectActivityBar,却没有加载的情况！isActivityOpened:{0} isActivityShow:{1}", opened,
                   wanted);
        FirebaseMgr::LogError("错误！MainSceneUI.SetUIPosition " + note);
        DebugEx::LogError("错误！" + note);
    }
    return wanted;
}

// Holds at most one lock per path, recorded in lockKeys. Locking a path twice has no further
// effect, so a single unlock releases it, and an unlock for a path not on record is ignored, which
// leaves locks taken elsewhere alone.
void MainSceneUI::SetResLock(std::string_view path, bool isLock) {
    const std::string key(path);
    if (isLock) {
        if (!lockKeys.insert(key).second) return;
        ResU::LockAsset(key, true);
    } else if (lockKeys.erase(key) > 0) {
        ResU::LockAsset(key, false);
    }
}

// --- The click lock, and the protection against one that nobody lifts. ---

void MainSceneUI::SetForbidClick(bool isForbid, float checkTime) {
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat("isForbid:{0}", isForbid);
    // The lock is simply this node being active, so without a bottom UI there is nothing to block
    // and IsForbidClick answers false.
    if (mainBottomUI && mainBottomUI->forbidClickNode()) mainBottomUI->forbidClickNode()->SetActive(isForbid);
    if (isForbid) {
        // Each new lock restarts the protection's clock. checkTime can only lengthen the limit: a
        // value below kForbidCheckTime, such as 0, leaves the current limit, including a longer
        // one from an earlier lock. Unlocking brings the normal limit back.
        _forbidTime = 0;
        if (checkTime >= kForbidCheckTime) _forbidCheckTime = checkTime;
    } else {
        _forbidCheckTime = kForbidCheckTime;
    }
}

// Looks at the hierarchy, so an active lock under a hidden parent does not count.
bool MainSceneUI::IsForbidClick() const {
    return mainBottomUI && mainBottomUI->forbidClickNode() && mainBottomUI->forbidClickNode()->ActiveInHierarchy();
}

// Starts the pause of AcceptClick without a click having been accepted.
void MainSceneUI::SetClickCD() { recordBtnClickFrame = Time::FrameCount(); }

bool MainSceneUI::AcceptClick() {
    // Refuses clicks in the recorded frame and the one after it: with 100 recorded, 100 and 101
    // are refused and 102 is accepted. This keeps two buttons hit at nearly the same moment from
    // both acting.
    if (recordBtnClickFrame + 1 >= Time::FrameCount()) return false;
    SetClickCD();
    return true;
}

void MainSceneUI::OnUpdate() {
    // The banner's room and the tab bar's width follow the shape of the screen, also while another tab hides home:
    // the root's fitter, which rests while hidden, fits first.
    if (laidOutFor != Vec2(0) && laidOutFor != Display::Size() && rootObj) {
        if (!rootObj->ActiveInHierarchy())
            if (const Ref<AspectScaleFitter> fitter = rootObj->GetComponent<AspectScaleFitter>()) fitter->Refit();
        // The groups go back to rest before their local positions are read again, because those
        // depend on the parent's new size. Without this step the old offsets would be recorded as
        // part of the rest position and applied a second time. SetUIPosition then stores the new
        // size, so this runs once per change.
        bottomHub->SetAnchoredPosition(bottomHubAnchored);
        topHub->SetAnchoredPosition(topHubAnchored);
        bottomHubPos = bottomHub->LocalPosition();
        topHubPos = topHub->LocalPosition();
        SetUIPosition(false);
    }
    Update_Protect();
    HelpRewardsU::UpdateTime();
}

void MainSceneUI::Update_Protect() {
    const int frame = Time::FrameCount() % kProtectPeriod;
    // Each check runs every fifth frame, so the time since its last run is estimated as five times
    // the current frame: at 0.02 s a frame, it adds 0.1 s.
    const float elapsed = Time::Delta() * kProtectPeriod;
    if (frame == kProtectBlackFrame) ProtectBlack(elapsed);
    if (frame == kProtectForbidFrame) ProtectForbid(elapsed);
}

// True only when the screen is visible, no alert is open and the alert canvas exists and has no
// children. A missing canvas counts as busy, which keeps the protection from acting on incomplete
// information.
bool MainSceneUI::IsIdle() const {
    if (!node->ActiveInHierarchy() || !rootObj || !rootObj->ActiveInHierarchy()) return false;
    const Ref<UIMgr> ui = UIMgr::Instance();
    if (ui->HasAlert1()) return false;
    const Ref<Canvas> alerts = ui->GetCanvas(UIOrder::Alert1);
    return alerts && alerts->node->ChildCount() == 0;
}

void MainSceneUI::ProtectForbid(float elapsed) {
    // Time counts only while nothing is open, since a lock under an alert is normal; the clock
    // starts over when the screen becomes idle again.
    if (!IsIdle()) {
        _forbidTime = 0;
        return;
    }
    if (!IsForbidClick()) {
        _forbidTime = 0;
        // An idle, unlocked screen is also the moment to show received cards, once the automatic
        // alerts are over and no black mask is up.
        if (GameMgr::PopAlertOver && !UIMgr::Instance()->PeekCurrentBlackBg()) CardMgr::Instance()->ShowReceiveCard();
        return;
    }
    _forbidTime += elapsed;
    // The limit is _forbidCheckTime, which the caller of SetForbidClick may have raised for a
    // longer wait.
    if (_forbidTime < _forbidCheckTime) return;
    _forbidTime = 0;
    // Goes through SetForbidClick so that the limit returns to normal along with the lock.
    SetForbidClick(false, 0);
    DebugEx::LogError("主界面无弹框禁止点击超过5秒，防止卡死，解禁点击");
}

void MainSceneUI::ProtectBlack(float elapsed) {
    const Ref<UIMgr> ui = UIMgr::Instance();
    const Ref<Canvas> alerts = ui->GetCanvas(UIOrder::Alert1);
    const Ref<Node> mask = ui->PeekCurrentBlackBg();
    // A mask is stray when it lies on the alert canvas of the visible screen and no alert is open.
    // IsIdle cannot be used here: it needs an empty canvas, and the mask itself is a child of it.
    const bool stray = node->ActiveInHierarchy() && rootObj && rootObj->ActiveInHierarchy() && !ui->HasAlert1() &&
                       mask && alerts && mask->Parent() == alerts->node;
    if (!stray) {
        _protect_blackTime = 0;
        return;
    }
    // The mask has to stay stray for kProtectBlackTime in a row, so one that is briefly alone
    // while an alert opens or closes is left in place.
    _protect_blackTime += elapsed;
    if (_protect_blackTime < kProtectBlackTime) return;
    _protect_blackTime = 0;
    // Popping takes the mask out of the manager's record first, and the node returned is then
    // destroyed here; nothing is logged when there was none to pop.
    if (const Ref<Node> popped = ui->PopCurrentBlackBg()) {
        DebugEx::LogError("触发保护：关闭黑幕");
        Destroy(popped);
    }
}
