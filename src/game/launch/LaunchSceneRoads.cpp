// The three roads into the first scene: the first launch, an unfinished level, and home.
#include "game/launch/LaunchScene.h"

#include "engine/scene/Template.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/launch/LaunchWaits.h"
#include "game/launch/NewHelpSceneCtrl.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResUnloadMgr.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr int kFirstLaunchRescueId = 6;
constexpr std::string_view kGuideViewKey = "Prefabs/UI/CommonUI/Guide/GuideView";

// A saved level is offered once, in case it is what brought the game down: every save of the level, the first calm
// of the resumed board's included, resets the count, so a level that saved again is offered again.
LevelCacheDataType TakeCachedLevel(std::shared_ptr<LevelCacheData>& cacheData) {
    constexpr std::string_view kKey = "cacheUseTimes";
    const LevelCacheDataType type = LevelCacheData::CachedLevelUseable(cacheData);
    if (type == LevelCacheDataType::None) return type;
    const int usedTimes = PrefsU::GetInt(kKey);
    DebugEx::LogErrorFormat("cache level UsedTimes: {0}", usedTimes);
    PrefsU::SetInt(kKey, usedTimes + 1);
    // A level thrown away or started again from its start keeps nothing of its board: what was struck on that board
    // comes back.
    if (type == LevelCacheDataType::StartOnly || usedTimes > 0) LevelCacheData::GiveBackBoostersSpentSince(*cacheData);
    if (usedTimes <= 0) return type;
    LevelCacheData::Delet();
    return LevelCacheDataType::None;
}

void FlushUnloads() {
    if (ResU::UnloadDelay) ResUnloadMgr::Instance()->UnloadAll();
}

void SettleSave() {
    GameMgr::isLaunchProgressFinish = true;
    DebugEx::LogError("PlayerData.SaveCoinAndItem");
    PlayerData::SaveCoinAndItem();
}

}

// What can wait until the player is looking at the game.
Routine LaunchScene::FinishAfterLaunchScreen() {
    co_await Until([] { return GameMgr::LaunchScene_Closed; });
    // What the home draws, it holds by now.
    homePictures.clear();
    FlushUnloads();
    Assets::ReleaseUnused();
    co_await NextFrame();
    DebugEx::LogError("ADMgr.Instance.InitAd");
    if (const auto ads = ADMgr::Instance()) ads->InitAd(GameMgr::isNewPlayer);
}

Routine LaunchScene::EnterFirstScene() {
    if (NewHelpSceneCtrl::ShouldEnterTempDecorateOnLaunch())
        co_return NewHelpSceneCtrl::Instance()->FSM().ChangeState<FirstLaunchEnterState>();

    std::shared_ptr<LevelCacheData> cacheData;
    const LevelCacheDataType useType = TakeCachedLevel(cacheData);
    GameMgr::CheckReturnPlayer();
    if (useType != LevelCacheDataType::None) co_await EnterCacheLevel(useType, cacheData);
    if (!GameMgr::FromCacheLevel) co_await EnterHome();

    FlushUnloads();
    co_await NextFrame();
    SettleSave();
    co_await FinishAfterLaunchScreen();
}

// Sets GameMgr::FromCacheLevel when the level is on its way. A cache whose level cannot be loaded is dropped.
Routine LaunchScene::EnterCacheLevel(LevelCacheDataType type, std::shared_ptr<LevelCacheData> cacheData) {
    ReadDownloadLists();
    co_await ShowStep(90, {});
    const int levelId = cacheData->readLevel;
    EventMgr::RuvEvent3("EnterCacheLevel", "K1", std::to_string(levelId));
    GameMgr::IsInLevelPass = cacheData->isLevelPass;

    const auto isFound = std::make_shared<std::optional<bool>>();
    ConfigMgr::Instance()->GetLevelConfig(
        levelId, Unowned([isFound](std::shared_ptr<LevelConfig> level) { *isFound = level != nullptr; }));
    co_await Until([&] { return isFound->has_value(); });
    if (!**isFound) {
        GameMgr::IsInLevelPass = false;
        LevelCacheData::GiveBackBoostersSpentSince(*cacheData);
        co_return LevelCacheData::Delet();
    }

    GameMgr::FromCacheLevel = true;
    // What the home's pass over the events would have counted before the level, its windows read.
    ActivityMgr::CountNewFriendTasks();
    GameMgr::CacheData = cacheData;
    GameMgr::UseCacheLevelType = type;
    GameMgr::unlockedNextLevelId = false;
    GameMgr::IsRescueLevel = false;
    GameMgr::lastSelectLevelId = levelId;
    LevelSceneMgr::usingGameStartItemIds.assign(cacheData->startItemIdArr.begin(), cacheData->startItemIdArr.end());
    SceneMgr::Instance()->LoadScene(SceneName::kLevel);
    ResMgr::Instance()->SetCanFreeLoad();
    co_await NextFrame();
}

Routine LaunchScene::EnterHome() {
    SetProcess(86);
    ReadDownloadLists();
    SetProcess(87);
    co_await DownloadHomeContent("下载装修场景超时（3s），先跳过");

    GuideMgr::ResetScene();
    SetProcess(88);
    co_await LoadFirstScene(SceneName::kMain);
    UpdateRemoteMaxLeveIdAndMaxDecorateSceneID();
    co_await NextFrame();
    DebugEx::LogError("UIMgr.Instance.CloseAllAlert");
    UIMgr::Instance()->CloseAllAlert(false, kGuideViewKey);
    co_await NextFrame();
}

Routine LaunchScene::EnterFirstLaunchScene() {
    GameMgr::IsRescueLevel = true;
    GameMgr::lastSelectRescueId = kFirstLaunchRescueId;
    GameMgr::lastSelectRescueLevelId = PlayerData::MaxUnlockLevelId();
    GameMgr::isInLevelScene = true;
    try {
        co_await LoadFirstScene(SceneName::kRescue);
    } catch (const std::exception& error) {
        co_return Abort(error);
    }
    SettleSave();
    co_await NextFrame();
    ObserverMgr::notifyObserver("Scene_Prepared");
    co_await FinishAfterLaunchScreen();
}

Routine LaunchScene::LoadFirstScene(std::string_view name) {
    AssetResult result;
    co_await LaunchWaits::Load(SceneName::PathOf(name), &result);
    const Template scene = result.asset.As<TemplateData>();
    if (!scene) Fail("The scene {0} cannot be loaded: {1}", name, result.error);
    Scenes::Replace(name, scene.Root());
    co_await ShowStep(95, {});
}

void LaunchScene::ReadDownloadLists() {
    GameMgr::InitDownloadProfileItems();
    GameMgr::InitDownloadScenes();
    GameMgr::InitDownloadActivities();
    GameMgr::InitDownloadRescue();
    HelpRewardsU::InitDownloadHelpRewards();
}

Routine LaunchScene::DownloadHomeContent(std::string timeOutNote) {
    const Ref<ResMgr> downloads = ResMgr::Instance();
    downloads->CheckSceneDownload();
    downloads->SetCanFreeLoad();
    downloads->CheckDownloadProfileItem();
    if (!DeviceU::IsLowDevice()) HelpRewardsU::CheckDownloadRemote();
    co_await LaunchWaits::Poll([] { return ResMgr::Instance()->isLaunchDownloadHelpSceneEnd; },
                               LaunchWaits::kDownloadPolls);
    if (!downloads->isLaunchDownloadHelpSceneEnd) DebugEx::LogError(timeOutNote);
    GameMgr::LaunchIgnoreFirstPop = true;
    co_await NextFrame();
}
