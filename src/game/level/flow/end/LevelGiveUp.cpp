/*
 * Carries a given-up level from the loss to the next thing on screen. LoseLevel raises the
 * failed-game count and goes to Fail, either directly or through ShowInterstitial. Fail informs
 * the level, the daily count, the balloon events and the difficulty logic, then offers the retry,
 * after the dream-adventure page if a run is under way. None of these steps spends the life or
 * sends the level event: SpendLife and Record are separate calls for the caller to make. A
 * one-shot level leaves through LeaveOneShot instead.
 */
#include "game/level/flow/end/LevelGiveUp.h"

#include "engine/assets/Assets.h"
#include "game/ads/ADMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace LevelGiveUp {
namespace {

constexpr int kDreamUnderWay = 2, kDreamLastStage = 6;
constexpr float kInterstitialDelay = 0.3f;
constexpr float kScreenHideDelay = 0.13333334f;

std::shared_ptr<LevelConfig> RunningLevel() {
    // The static config is used only when no level logic exists. The result can be null, which is
    // why Record and Fail test it.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) return level->levelConfig;
    return LevelSceneMgr::levelConfig;
}

bool IsEventPlayable(ActivityType type) {
    return PlayerData::GetActivityData().IsActivityOpening(type) && GameMgr::IsActivityDownloaded(type);
}

void OpenDreamAdventure(DreamAdventureOpenType openType, Callback<> onGoOn) {
    // Stored before the window is requested, so it is in place whether the window opens or
    // loadFailed fires. There is one static slot: a second call replaces a continuation still
    // waiting there.
    DreamAdventureAlert::staticCallback = std::move(onGoOn);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    DreamAdventureAlert::Preload(*queue, openType);
    UIMgr::Instance()->ShowAlert<DreamAdventureAlert>(
        DreamAdventureAlert::kKey,
        Unowned([openType](Ref<DreamAdventureAlert> window) { window->SetOpenType(openType); }),
        {.openAnimation = 0,
         .showBlackBgType = kOwnMask,
         .queue = queue,
         // Without the climb's window the loss goes on as without the climb.
         .loadFailed = Unowned([](const std::string&) {
             // The exchange empties the slot before the call, so the continuation cannot be run
             // from it twice, and one that stores a new callback does not have it wiped
             // afterwards.
             if (const Callback<> next = std::exchange(DreamAdventureAlert::staticCallback, {})) next();
         })});
}

void LoadHome() { SceneMgr::Instance()->LoadScene(SceneName::kMain); }

Routine ShowInterstitial(Ref<BaseAlert> window, bool countDailyLoss) {
    Assets::ReleaseUnused();
    co_await NextFrame();
    // Two results are in play: the callback zeroes both no-advert counts whatever isSuccess says,
    // while `shown` only decides on the show events. Fail follows either way, so an advert that
    // does not show does not block the retry.
    const bool shown = ADMgr::Instance()->ShowInterstitialAd(Unowned([](bool isSuccess) {
        ADMgr::Instance()->SetNoAdGameCount(0);
        ADMgr::Instance()->SetNoAdGameFailedCount(0);
        if (isSuccess) EventMgr::RuvEvent2("Ads", "K5", "Popup_LevelFail");
    }));
    if (shown) {
        EventMgr::RuvEvent("Ads_Interstitial_Show");
        EventMgr::RuvEvent("Ads_Interstitial_Fail");
        EventMgr::RuvEvent2("Ads", "K4", "Popup_LevelFail");
    }
    // The pre-level window opens behind the advert.
    Fail(window, countDailyLoss);
}

}

bool IsDreamRunUnderWay() {
    const ActivityData& events = PlayerData::GetActivityData();
    // A win streak of 6 still counts as under way and 7 does not, the same limit as the test for
    // fewer than 7 in LevelQuitTip.
    return GameMgr::IsActivityDownloaded(ActivityType::DreamAdventure) &&
           events.DreamAdventureState == kDreamUnderWay && events.DreamAdventureWinStreakCount <= kDreamLastStage;
}

void SpendLife() {
    if (PlayerData::LifeEndlessEndTime() < TimeU::Now()) PlayerData::CostLife(1);
}

void Record(std::string_view key) {
    if (GameMgr::IsInLevelPass) return;
    // Giving up level 120 with key "K2" after bought moves sends "120" under both K2 and Fail2.
    // Without a config the event still goes out, with "0".
    const std::shared_ptr<LevelConfig> level = RunningLevel();
    const std::string levelId = std::to_string(level ? level->levelId : 0);
    OrderedMap<std::string, std::string> params;
    params[std::string(key)] = levelId;
    if (LevelSceneMgr::totalAddStepCount() > 0) params["Fail2"] = levelId;
    EventMgr::RuvEvent4("Level_Info1", std::move(params));
}

void LeaveOneShot() {
    if (!IsDreamRunUnderWay()) return LoadHome();
    // LoadHome is the page's continuation, so it is reached even if the page fails to load.
    OpenDreamAdventure(DreamAdventureOpenType::LoseAnim, Unowned([] { LoadHome(); }));
}

void LoseLevel(Ref<BaseAlert> window, bool countDailyLoss) {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Raised before the test below, so this loss is already in the count when the advert manager
    // decides.
    ads->SetNoAdGameFailedCount(ads->NoAdGameFailedCount() + 1);
    if (!ads->IsCanShowInterstitialAd(true)) return Fail(window, countDailyLoss);
    AudioMgr::StopAllSound();
    // The 0.3 second wait hangs on the window's node and the coroutine runs on the window, so
    // closing it early could keep the loss from reaching Fail.
    TweenCallU::DelayCall(
        window->node, kInterstitialDelay,
        {window, [window, countDailyLoss] { window->StartRoutine(ShowInterstitial(window, countDailyLoss)); }});
}

void Fail(Ref<BaseAlert> window, bool countDailyLoss) {
    const std::shared_ptr<LevelConfig> level = RunningLevel();
    // Only these two calls need a live level; the rest of the loss is counted without one.
    if (const Ref<ILevelLogic> logic = ILevelLogic::Instance()) {
        logic->HideChess();
        logic->RealLoseEvent();
    }
    if (countDailyLoss) {
        // Raised before the comparison, so 1 means this is the day's first loss. A second loss
        // makes it 2 and leaves the flag alone.
        PlayerData::SetDailyLevelFailedCount(PlayerData::DailyLevelFailedCount() + 1);
        if (PlayerData::DailyLevelFailedCount() == 1) ActivityMgr::isLevelFirstFailedToday = true;
    }
    if (IsEventPlayable(ActivityType::BalloonDog)) ActivityMgr::NotifyBalloonDogFailed();
    if (IsEventPlayable(ActivityType::BalloonRace)) ActivityMgr::NotifyBalloonRaceFailed();
    if (level) DynamicDifficultyMgr::LevelFail(level->levelId);

    if (!IsDreamRunUnderWay()) return ShowGameStart(window);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The pre-level window is preloaded while the dream-adventure page is still to be shown,
    // because it comes straight after it.
    GameStartAlert::PreLoad(*queue, level, true, GameMgr::IsInLevelPass);
    UIMgr::Instance()->PreLoadUI(GameStartAlert::kKey, queue);
    const int64_t endTime = PlayerData::GetActivityData().GetActivityInfo(ActivityType::DreamAdventure).EndTime;
    // The end time itself still counts as in time; only a later clock gives TimeOutLose.
    const auto openType =
        TimeU::Now() > endTime ? DreamAdventureOpenType::TimeOutLose : DreamAdventureOpenType::LoseAnim;
    // Runs after the page and also when it failed to load, in which case there is no page for
    // CloseAlert to close.
    OpenDreamAdventure(openType, Unowned([window] {
                           UIMgr::Instance()->CloseAlert(DreamAdventureAlert::kKey);
                           ShowGameStart(window);
                       }));
}

void ShowGameStart(Ref<BaseAlert> window) {
    // An advert or the dream-adventure page may have come in between, so the window can be closed
    // by now. Its mask goes with it because the retry window brings its own.
    if (window && !window->IsClosed()) window->OnCloseBtn_RemoveBlackBg();
    const std::shared_ptr<LevelConfig> level = RunningLevel();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    GameStartAlert::PreLoad(*queue, level, true, GameMgr::IsInLevelPass);
    // The capture shares ownership of the config, which keeps it alive until the window has loaded
    // and Init receives it.
    const auto onOpened = [level](Ref<GameStartAlert> start) {
        // The level screen is looked up when the wait is over, not now, because it may be gone by
        // then.
        start->DelayedCall(kScreenHideDelay, Unowned([] {
                               if (const auto screen = UIMgr::Instance()->GetAlert<LevelSceneUI>(LevelSceneUI::kKey))
                                   screen->FailHideUI();
                           }));
        start->Init(level, true, true, false, false, GameMgr::IsInLevelPass);
    };
    UIMgr::Instance()->ShowAlert<GameStartAlert>(
        GameStartAlert::kKey, Unowned(onOpened),
        {.showBlackBgType = kOwnMask,
         .alertExConfig = {.blackMaskAlpha = false},
         .queue = queue,
         // The board is hidden and the level given up: without the retry, the way on is home.
         .loadFailed = Unowned([](const std::string&) { LoadHome(); })});
}

}
