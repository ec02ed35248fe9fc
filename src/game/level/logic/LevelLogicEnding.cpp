// The end of a normal level: waiting for the board and the goal flights to settle, the congratulation, the award of
// the moves left over, the advert between the board and the results, the streak's badge and the won window.
#include "game/level/logic/LevelLogic.h"

#include "engine/assets/Assets.h"
#include "game/ads/ADMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/MapU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/level/flow/end/WinningStreakBadgeAlert.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Carries an ended level from its last movement to the results. Update_GameEnd waits for flights
// and repairs to settle, pays the leftover reward of a win and starts the end check; after the
// final award, CheckEndLevelReward hides the board, may show an advert, pays the last coins and
// opens the streak badge or the won window. Flags such as preEndShow and isEndLevelRewardStarted
// keep the steps from running twice, and one timer, successWaitCalmTime, serves both waits after a
// win. Those waits and the advert have time limits, so that a lost flight or callback cannot hold
// back the results.
constexpr float kLongestSettle = 10;         // for goal flights before the congratulation, and for calm after it
constexpr float kCongratulationDelay = 0.9f; // once the last goal has landed
constexpr float kFinalAwardDelay = 0.2f;
constexpr float kAdvertPause = 0.3f;
// An advert that never says it has ended must not keep the player from the results.
constexpr double kLongestAdvert = 90;
constexpr float kStuckReport = 30;

bool IsStreakWorthReporting(int streak) {
    // Reports 5, 20, 50 and then every full hundred: 200 counts, 150 does not.
    return streak == 5 || streak == 20 || streak == 50 || (streak >= 100 && streak % 100 == 0);
}

void ShowCongratulation() {
    // Looks the screen up only when called, because the call can come after a delay in which the
    // screen has closed.
    if (const auto screen = UIMgr::Instance()->GetAlert<LevelSceneUI>(LevelSceneUI::kKey))
        screen->ShowLevelDoneCongratulateAlert();
}

}

void LevelLogic::Update_GameEnd() {
    if (DebugMgr::IsDevMode()) DebugGameState();
    const bool isWon = overType == LevelGameOverType::Success;
    const bool isCoinLevel = levelConfig->levelDifficultyType == LevelDifficultyType::Coin;

    // First stage of an ordinary win: the goal flights land, then the congratulation is scheduled.
    // Setting preEndShow sends the following updates to the next branch.
    if (isWon && !isCheckingToEndGame && !preEndShow && !isCoinLevel) {
        if (AreGoalsInFlight() &&
            IsStillWaiting(true, "触发保护：Success 等待飞行物归零 10s 后强制触发祝贺UI - 防止不弹出结算"))
            return;
        // Gives the wait for calm its own ten seconds; otherwise it would begin with the time
        // already spent on the flights.
        successWaitCalmTime = 0;
        preEndShow = true;
        Delay(node, kCongratulationDelay, Unowned(&ShowCongratulation));
    } else if (preEndShow) {
        const bool isBusy = IsRepairingMap() || AreGoalsInFlight();
        isAllCalm = !IsStillWaiting(isBusy, "触发保护：over + Success 状态 10后还不稳定按稳定处理 - 防止不自动结算");
    } else {
        successWaitCalmTime = 0;
        // A loss, or a coin level before its congratulation, waits here without a time limit.
        isAllCalm = !IsRepairingMap() && flights.movingGoals == 0;
    }
    if (!isAllCalm) return;

    if (Time::Now() > play.checkEndGameDelayTime && !isCheckingToEndGame) {
        if (isWon) {
            // Only a coin level still finds the flag unset here, having skipped the first stage,
            // so its congratulation appears without the delay. For other wins the exchange changes
            // nothing.
            if (!std::exchange(preEndShow, true)) ShowCongratulation();
            MapU::GetLevelLeftReward(*levelConfig);
        }
        gameEnd = MapU::CheckToEndGame();
    }
    // Repeats on each calm update once the normal award is over, until FinalAwardSpecialCandies
    // sets isFinalAwardTimeEnd.
    if (isNormalAwardTimeEnd && !isFinalAwardTimeEnd) {
        isCheckingToFinalEndGame = false;
        MapU::FinalCheckToEndGame();
    }
}

// Counts the time spent waiting; after ten seconds the wait is given up, with a note in development builds.
bool LevelLogic::IsStillWaiting(bool isBusy, std::string_view timeoutLog) {
    if (!isBusy) {
        successWaitCalmTime = 0;
        return false;
    }
    successWaitCalmTime += Time::Delta();
    // Giving up does not zero the timer, so later calls also answer false at once until the board
    // is calm or the caller resets it.
    if (successWaitCalmTime < kLongestSettle) return true;
    if (DebugMgr::IsDevMode()) DebugEx::LogError(std::string(timeoutLog));
    return false;
}

void LevelLogic::FinalAwardSpecialCandies() {
    // Set before the delay, so that Update_GameEnd makes no further final checks while it runs.
    isFinalAwardTimeEnd = true;
    Delay(node, kFinalAwardDelay, {this, &LevelLogic::FinalAwardSpecialCandiesAsync});
}

void LevelLogic::FinalAwardSpecialCandiesAsync() {
    // The level can be destroyed or passed during the delay.
    if (!IsDestroyed && !isLevelPass) CheckEndLevelReward();
}

void LevelLogic::CheckEndLevelReward() {
    if (std::exchange(isEndLevelRewardStarted, true)) return;
    HideUIandChess();
    ObserverMgr::notifyObserver("LevelDone_HideTapToCointiue");
    StartRoutine(TryShowInterstitialAd({this, &LevelLogic::GetMoreLevelReward}));
}

// The interstitial that may come between the board and the results.
Routine LevelLogic::TryShowInterstitialAd(Callback<> callback) {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->IsCanShowInterstitialAd(false)) {
        AudioMgr::StopAllSound();
        co_await Seconds(kAdvertPause);
        Assets::ReleaseUnused();
        // Shared with the callback, which may still come after the wait has timed out and this
        // routine's own variables are gone.
        const auto ended = std::make_shared<bool>(false);
        const bool shown = ads->ShowInterstitialAd(Unowned([ended](bool success) {
            // A repeated report must not reset the counters or send the event again.
            if (std::exchange(*ended, true)) return;
            if (const Ref<ADMgr> manager = ADMgr::Instance()) {
                manager->SetNoAdGameCount(0);
                manager->SetNoAdGameFailedCount(0);
            }
            if (success) EventMgr::RuvEvent("Ads", "K5", "Popup_LevelPass");
        }));
        if (shown) {
            EventMgr::RuvEvent("Ads_Interstitial_Show", "", "");
            EventMgr::RuvEvent("Ads", "K4", "Popup_LevelPass");
            const double started = Time::RealNow();
            // An advert that starts at second 100 and stays silent is given up just after second
            // 190.
            co_await Until([&] { return *ended || Time::RealNow() - started > kLongestAdvert; });
            if (!*ended) DebugEx::LogError("插屏广告没有回调，继续结算");
        } else {
            co_await NextFrame();
        }
    }
    // Reached with an advert, without one and after a timeout alike, since the payment and the
    // results hang on this call.
    if (!IsDestroyed) callback();
}

void LevelLogic::GetMoreLevelReward() {
    MapU::GetMoreCoinLevelReward(levelConfig->levelDifficultyType);
    MapU::EndGetMoreReward(levelConfig->levelDifficultyType);
    // Announced after both payments; the won window later reads the same count.
    ObserverMgr::notifyObserver("LevelFinalRewardCoin", GameMgr::lastLevelHadGetCoinCount);
    const int streak = PlayerData::WinStreakCount();
    if (IsStreakWorthReporting(streak)) EventMgr::RuvEvent("Streaks", "count", std::to_string(streak));
    // Only one window opens from here. The badge leads on to the won window by itself, when it is
    // done or when it fails to load.
    if (WinningStreakBadgeAlert::IsStageStart(streak))
        ShowStreakBadge(streak);
    else
        ShowLevelSuccessAlert();
}

void LevelLogic::ShowStreakBadge(int streak) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    WinningStreakBadgeAlert::PreLoad(*queue, streak);
    UIMgr::Instance()->ShowAlert<WinningStreakBadgeAlert>(
        WinningStreakBadgeAlert::kKey,
        {this,
         [this, streak](Ref<WinningStreakBadgeAlert> badge) {
             // The level can go away while the badge is loading. The badge is then closed without
             // being given the next step.
             if (IsDestroyed) return badge->OnCloseBtn();
             badge->Init(streak, {this, &LevelLogic::ShowLevelSuccessAlert});
         }},
        {.queue = queue, .loadFailed = {this, [this](const std::string&) { ShowLevelSuccessAlert(); }}});
}

void LevelLogic::ShowLevelSuccessAlert() {
    if (IsDestroyed) return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LevelSucessAlert::PreLoad(*queue, levelConfig);
    // Copied out so that the callback below, which is not tied to this level, has no need of it.
    const LevelDifficultyType type = levelConfig->levelDifficultyType;
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(
        LevelSucessAlert::kKey,
        Unowned([type](Ref<LevelSucessAlert> won) { won->ShowSucessFlow(type, GameMgr::lastLevelHadGetCoinCount); }),
        {.queue = queue,
         // The level is won and paid: without its window the player would be left on a finished board.
         .loadFailed = Unowned([](const std::string& path) {
             DebugEx::LogErrorFormat("LevelSucessAlert did not open, going home: {0}", path);
             AudioMgr::StopAllSound();
             SceneMgr::Instance()->LoadScene(SceneName::kMain);
         })});
}

// In development builds: says, every thirty seconds, what keeps an ended level from being settled.
void LevelLogic::DebugGameState() {
    // A finished normal award counts as stuck by itself, even on a calm board, because the level
    // should have been settled by then.
    const bool isStuck = isNormalAwardTimeEnd || IsRepairingMap() || flights.movingGoals > 0 ||
                         Time::Now() <= play.checkEndGameDelayTime;
    if (!isStuck) {
        // A single update with nothing in the way starts the thirty seconds afresh, so only an
        // unbroken hold-up is reported.
        debugGameEndTime = 0;
        return;
    }
    debugGameEndTime += Time::Delta();
    if (debugGameEndTime <= kStuckReport) return;
    debugGameEndTime = 0;
    play.inEndDebug = true;
    DebugEx::LogErrorFormat("游戏状态结束又过了{0}s还没有结算", kStuckReport);
    LogUnsettledEnd();
    if (Time::Now() <= play.checkEndGameDelayTime)
        DebugEx::LogErrorFormat(
            "IsRepairingMap设为false时间隔0.5s时间才能检测结束 checkEndGameDelayTime:{0} Time.time:{1}",
            play.checkEndGameDelayTime, Time::Now());
}
