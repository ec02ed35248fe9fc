#include "game/launch/LaunchScene.h"

#include "engine/assets/Bundles.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ConfigsU.h"
#include "game/config/language/FontMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AppsFlyerMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GlobalU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/RandomU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/debug/GMMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/MainScene.h"
#include "game/launch/LaunchRefusal.h"
#include "game/launch/LaunchSceneUI.h"
#include "game/launch/LaunchWaits.h"
#include "game/launch/NewHelpSceneCtrl.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/specials/HomingSpecialSelect.h"
#include "game/level/specials/PropellerTempConfigSet.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/AppSetting.h"
#include "game/player/DBU.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/resources/ResU.h"
#include "game/shop/IapMgr.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameNewTempFixedData.h"
#include "game/story/HelpGameU.h"
#include "game/ui/windows/SceneMgr.h"

FIELDS(LaunchScene);

namespace {

constexpr float kLaunchCloseDelay = 0.5f;
constexpr float kDecorationHintDelay = 1.f / 12;
constexpr int kFreeNameEdits = 2;

template <void (ADMgr::*step)()>
void AdvertStep() {
    if (const auto ads = ADMgr::Instance()) ((*ads).*step)();
}

void InitDebugEx() {
    if (Prefs::GetInt("GM_Open") == 1) {
        DebugEx::LogErrorFormat("OpenGMObject ret:{0}", GMMgr::OpenGMObject(true));
        QVConst::kDebugMode = 0;
    }
    if (DebugMgr::IsDevMode()) DebugEx::SetLogLevel(DebugEx::kLevelWrite);
    if (DebugMgr::IsReleaseMode()) DebugEx::SetLogLevel(DebugEx::kLevelSilent);
    const Rect safeArea = Display::SafeArea();
    DebugEx::LogErrorFormat("DesignSize   :{0}x{1}", ScreenU::ds_weight(), ScreenU::ds_height());
    DebugEx::LogErrorFormat("RealSize     :{0}x{1}", Display::Size().x, Display::Size().y);
    DebugEx::LogErrorFormat("NotchArea    :{0}x{1} height:{2}", safeArea.x, safeArea.y, safeArea.height);
}

void JoinTestGroups() {
    GameMgr::InitABTestGroups();
    GameMgr::InitRemotwABTestGroup();
    HelpGameNewTempFixedData::FixedData();
    if (!GameMgr::IsInABTest(ABTestGroup::PropellerB)) return;
    PropellerTempConfigSet::ReplaceConfig();
    HomingSpecialSelect::CurrentKind = HomingSpecialSelect::Kind::Propeller;
}

std::string DrawPlayerName() {
    std::string name = "user_";
    for (int letter = 0; letter < 3; ++letter) name += char(RandomU::randomInt('a', 'z'));
    for (int digit = 0; digit < 3; ++digit) name += char(RandomU::randomInt('0', '9'));
    return name;
}

void GivePlayerDefaults() {
    if (GameMgr::isNewPlayer) {
        PlayerData::SetStarCount(ConfigParseU::ParseNewPlayerDefaultData(ItemId::Star));
        PlayerData::SetLifeCount(ConfigParseU::ParseNewPlayerDefaultData(ItemId::Life));
        PlayerData::SetGoldCoin(ConfigParseU::ParseNewPlayerDefaultData(ItemId::GoldCoin));
        GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
    }
    if (PlayerData::NameStr().empty()) {
        PlayerData::SetEditNameCount(kFreeNameEdits);
        PlayerData::SetNameStr(DrawPlayerName());
    }
    GameMgr::RecordItemNumber();
}

void CountLoginDay() {
    if (!PlayerData::CheckNewDay() || !NewFriendExperienceU::IsInGameStartPopTest()) return;
    PlayerData::SetTotalLoginCount(PlayerData::TotalLoginCount() + 1);
    Prefs::Save();
}

// The album's seasons are read before any reward string is: a card pack read while the album knows none of them is
// taken for a hidden album's pack, and left out (the packs of a collect stage kept for the next start among them).
void ReadTheAlbumsSeasons() { CardMgr::Instance()->InitDownloadedSeasonList(); }

void GrantKeptRewards() {
    ActivityData& events = PlayerData::GetActivityData();
    events.AddSaveRewards(ActivityType::CollectRed);
    events.AddSaveRewards(ActivityType::CollectPlane);
    GameMgr::lastDoubleEndlessTime = events.LevelDoubleRewardEndTime;
    GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
}

void StartCards() {
    CardMgr* cards = CardMgr::Instance();
    cards->InitDownloadedSeasonList();
    cards->CheckCardRes();
    cards->CheckBadgeRes();
    cards->CheckCardPackReissue();
    cards->CheckProfileCardData();
}

}

void LaunchScene::BeginStartup() {
    if (std::exchange(startupStarted, true)) return;
    if (DebugMgr::IsDevMode()) {
        DebugMgr::IsTestWeakInternet = Prefs::GetInt("WeakInternet") > 0;
        DebugEx::LogErrorFormat("isLocalEmpty:{0}", PlayerServer::SocialAccountId().empty());
    }
    GameMgr::lastSceneName = SceneName::kLaunch;
    GlobalU::Last_Play_Game_Time = TimeU::Now();
    TimeU::GetServerTime();
    ObserverMgr::addObserver("Scene_Prepared", {this, &LaunchScene::OnScenePrepared});
    StartRoutine(InitSteps());
}

Routine LaunchScene::InitSteps() {
    std::string failure;
    try {
        co_await NextFrame();
        co_await PrepareTexts();
        co_await StartServices();
        SetProcess(35);
        co_await LoadConfig();
        co_await LoadPlayer();
        co_await StartFeatures();
        co_await EnterFirstScene();
    } catch (const std::exception& error) {
        Abort(error);
        failure = error.what();
    }
    if (failure.empty()) co_return;
    // The launch screen shows why before the system's box holds the game still; closing the box ends the game.
    co_await NextFrame(2);
    LaunchRefusal::End(failure);
}

// A frame ends each step, so that its value is drawn before the next one's work.
Routine LaunchScene::ShowStep(int progress, Callback<> work) {
    SetProcess(progress);
    work();
    co_await NextFrame();
}

// The first scene may report ready while its road still has values to show.
void LaunchScene::SetProcess(int progress) {
    if (launchSceneUI) launchSceneUI->SetProcess(std::max(progress, launchSceneUI->CurrentProgress()));
}

void LaunchScene::Abort(const std::exception& error) {
    Faults::RecordException("start-up", error);
    if (launchSceneUI) launchSceneUI->ShowFailure(error.what());
}

Routine LaunchScene::PrepareTexts() {
    InitDebugEx();
    GameMgr::isLoadUserData = GameMgr::isNewPlayer = GameMgr::isLaunchProgressFinish = false;
    FontMgr::Instance()->LoadDefaultLabelFont({});
    co_await LaunchWaits::Poll([] { return FontMgr::Instance()->IsLabelFontDefaultLoaded(); });
    co_await NextFrame();
    LanguageMgr::Init();
    launchSceneUI->SetData();
    co_await LaunchWaits::Poll(&LanguageMgr::LanguageReady);
    co_await ShowStep(0, {});
}

Routine LaunchScene::StartServices() {
    FirebaseMgr::InitCrashlitics();
    CleanBundleCacheOnUpgrade();
    SetProcess(5);
    co_await ResU::LoadResourceData();
    co_await LaunchWaits::Poll(&FirebaseMgr::IsInited);
    if (!FirebaseMgr::IsInited()) {
        DebugEx::LogError("The cloud services' set-up timed out after 2 s.");
        firebaseBacked = true;
    }
    co_await NextFrame();
    co_await ShowStep(10, &AppsFlyerMgr::Init);
    co_await NextFrame();

    SetProcess(15);
    FirebaseMgr::Init({this, &LaunchScene::OnServicesAnswered});
    co_await LaunchWaits::Poll({this, [this] { return firebaseBacked; }});
    if (!firebaseBacked) DebugEx::LogError("The cloud services' answer timed out.");
    co_await NextFrame();
    co_await ShowStep(20, &GameMgr::InitDeviceAdSettings);
    co_await ShowStep(25, &AdvertStep<&ADMgr::InitUMP>);
    co_await ShowStep(30, &AdvertStep<&ADMgr::PassOnConsent>);
}

void LaunchScene::OnServicesAnswered(bool isReady) {
    firebaseBacked = true;
    firebaseIsReady = isReady;
    SendLoginEventsOnce();
}

void LaunchScene::SendLoginEventsOnce() {
    if (firebaseIsReady && GameMgr::isLoadUserData && !std::exchange(hasLaunchEvent, true)) SendLoginEvents();
}

Routine LaunchScene::LoadPlayer() {
    co_await RecoverDamagedSave();
    co_await ShowStep(40, &PlayerServer::Init);
    SetProcess(45);
    // A returning player mostly goes home, so the home screen's pictures are decoded meanwhile, to arrive within the
    // loading of the save, a step a frame; the player's own once the save is in.
    constexpr int kFramesOfTheSave = 30;
    constexpr int kFramesBeforeTheHome = 10; // the launch's steps from here to the home's scene, at the least
    if (PrefsU::HasKey(PlayerData::kHasSaveKey)) {
        std::vector<std::string> screen = MainScene::ScreenTemplates();
        screen.insert(screen.begin(), SceneName::PathOf(SceneName::kMain));
        DecodeHomePicturesAhead(std::move(screen), kFramesOfTheSave);
    }
    // A value of the save read as another than it says comes back from the cloud copy before the save is loaded, so
    // that nothing of the launch works from what the game would read in its place; its report waits for the copy's
    // answer.
    DBU::AwaitTheCloudCopy();
    co_await TakeBackDamagedValues();
    co_await PlayerData::FirstInit();
    DebugEx::LogErrorFormat("{0} player in ab test group:{1}", GameMgr::isNewPlayer ? "new" : "old",
                            PlayerData::AbTestState());
    GameMgr::isLoadUserData = true;
    // All in the frame that marks the save as begun, so that a kill cannot leave a new player without them.
    SetProcess(50);
    JoinTestGroups();
    InitLevelLimits();
    GivePlayerDefaults();
    mayGoHome = !NewHelpSceneCtrl::ShouldEnterTempDecorateOnLaunch() && !LevelCacheData::IsOnDevice();
    if (mayGoHome)
        DecodeHomePicturesAhead(MainScene::PlayerTemplates(), kFramesBeforeTheHome);
    else
        homePictures.clear();
    co_await NextFrame();

    co_await ShowStep(55, &AdvertStep<&ADMgr::PreInit>);
    co_await ShowStep(60, &SetMaXLeveIdAndMaxDecorateSceneID);
    co_await ShowStep(65, [] {
        AppSetting::Init();
        DebugSetting::Init();
    });
    SetProcess(70);
    SendLoginEventsOnce();
    co_await ChooseSave();
    co_await ShowStep(75, [] {
        if (GameMgr::isNewPlayer && NewFriendExperienceU::IsInGameStartPopTest()) PlayerData::SetStarCount(1);
    });
}

// The pages of the pictures that the home's start draws are the largest part of the frames on which it arrives. They
// are decoded on workers while the launch runs its own steps, to arrive before it asks for the home's scene.
void LaunchScene::DecodeHomePicturesAhead(std::vector<std::string> templates, int frames) {
    Assets::Prefetch(templates, "atlas", frames, {this, [this](std::vector<AnyAsset> pictures) {
                                                      if (mayGoHome)
                                                          std::ranges::move(pictures, std::back_inserter(homePictures));
                                                  }});
}

Routine LaunchScene::StartFeatures() {
    SetProcess(80);
    co_await ReloadElementTestConfigs();
    ReadTheAlbumsSeasons();
    ActivityMgr::Init();
    if (GameMgr::isVersionUpdate && !DeviceU::IsLowDevice()) co_await ActivityMgr::CheckActivityResDownloadState();
    ConfigMgr::Instance()->InitRewards();
    CountLoginDay();
    PlayerData::GetHelpGameData().ResetData_OnLaunch();
    AbilityScoreMgr::Instance()->Launch();
    co_await NextFrame();

    co_await ShowStep(85, [] {
        IapMgr::InitCfg();
        GrantKeptRewards();
        StartCards();
        GuideMgr::InitGuide();
    });
    co_await ShowStep(85, &AdvertStep<&ADMgr::CheckBannerAd>);
}

void LaunchScene::OnScenePrepared() {
    ObserverMgr::RemoveObserver("Scene_Prepared", {this, &LaunchScene::OnScenePrepared});
    SetProcess(100);
    // The scene is drawn once more beneath the launch screen, on this frame, so that its pictures reach the graphics
    // card while they are hidden; after that the launch screen covers it until it closes.
    StartRoutine(CoverTheSceneOnNextFrame());
    if (PlayerData::GetHelpGameData().mCurrentHelpSceneId > 1 && HelpGameU::HasNewUserHelpGameGuide())
        Delay(node, kDecorationHintDelay, [] { ObserverMgr::notifyObserver("EnterHelpModule"); });
    // Bound to no node, or a scene switch in between would leave the launch screen up for good.
    Delay(kLaunchCloseDelay, [] {
        const ScopeExit closed([] { GameMgr::LaunchScene_Closed = true; });
        ObserverMgr::notifyObserver("LaunchScene_Close");
    });
}

Routine LaunchScene::CoverTheSceneOnNextFrame() {
    co_await NextFrame();
    if (launchSceneUI) launchSceneUI->CoverWhatLiesBeneath();
}

Routine LaunchScene::RestartGame() {
    AdvertStep<&ADMgr::HideBannerView>();
    co_await LoadConfig();
    ReadTheAlbumsSeasons();
    GrantKeptRewards();
    GameMgr::isBpBuyPopuped = false;
    co_await NextFrame();
    ConfigMgr::Instance()->Init();
    CardMgr::Instance()->CheckCardPackReissue();
    co_await NextFrame();
    AdvertStep<&ADMgr::PreInit>();
    co_await NextFrame();

    co_await ReloadElementTestConfigs();
    // The tables were read afresh: the propeller's players see it again where the plane would be.
    if (GameMgr::IsInABTest(ABTestGroup::PropellerB)) PropellerTempConfigSet::ReplaceConfig();
    ActivityMgr::Init();
    if (!DeviceU::IsLowDevice()) co_await ActivityMgr::CheckActivityResDownloadState();
    GuideMgr::ResetGuideCfg();
    co_await NextFrame();
    AbilityScoreMgr::Instance()->Launch();
    co_await NextFrame();
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
}

void LaunchScene::CleanBundleCacheOnUpgrade() {
    constexpr std::string_view kKey = "BundleCacheAppVersion";
    const std::string_view running = Os::AppVersion();
    const auto remember = [&](std::string_view version) {
        Prefs::SetString(kKey, version);
        Prefs::Save();
    };
    if (Prefs::GetString(kKey).empty()) {
        const std::string saved = DBU::GetString("kAppVersion");
        remember(saved.empty() ? running : saved);
    }
    const std::string cleanVersion = Prefs::GetString(kKey);
    if (cleanVersion == running) return;
    const bool isUpgrade = !GameMgr::CheckVersions(cleanVersion, running);
    if (!isUpgrade || Guard("cleaning the bundle cache", Bundles::ClearStaleCache)) remember(running);
}
