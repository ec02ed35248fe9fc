/*
 * Decides whether a level is over, then records the result and pays its coins. CheckToEndGame
 * separates a win, a loss and play that goes on; a loss brings up the out-of-moves tips and is
 * counted once per level. EndGameSetData moves progress, streaks and events forward after a win.
 * The reward functions pay their separate shares through PayLevelCoins, which keeps a running
 * total for the level. GetLevelBaseReward clears that total, so it has to run before the other
 * payments.
 */
#include "engine/core/Time.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/level/board/MapU.h"
#include "game/level/flow/MilestoneU.h"
#include "game/level/flow/OutOfStepTips.h"
#include "game/level/flow/end/OutOfStepOffer.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/TeamHelper.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Shared by the payment for moves left and the one for specials on the board, so a change here
// shifts both.
constexpr int kPlaneCoins = 1, kRocketCoins = 2, kBombCoins = 3, kColorBallCoins = 3;

bool IsEventOpen(ActivityType type) { return PlayerData::GetActivityData().IsActivityOpening(type); }
bool IsEventPlayable(ActivityType type) { return IsEventOpen(type) && GameMgr::IsActivityDownloaded(type); }

void PayLevelCoins(int coins) {
    // Zero or less changes neither the total nor the balance, and the piggy bank is not told.
    if (coins <= 0) return;
    GameMgr::lastLevelHadGetCoinCount += coins;
    PlayerData::GrantCoins(coins);
    if (IsEventPlayable(ActivityType::PiggyBank)) ActivityMgr::NotifyPiggyBankSuccess(coins);
}

// ---- A level that is not won ----

void LogOpenGoals(const LevelConfig& level, int movesLeft) {
    constexpr float kInterval = 5;
    // Static, so the five seconds between reports are counted across levels. The time is not
    // renewed while debug writing is off.
    static Time::Moment lastDebugT = 0;
    if (!DebugEx::IsWriting() || Time::Now() < lastDebugT + kInterval) return;
    lastDebugT = Time::Now();
    DebugEx::LogError("目标未完成并且步数也还有！但是不会再检测结束");
    DebugEx::LogErrorFormat("剩余步数：{0}", movesLeft);
    for (const LevelTarget& goal : level.levelTargetConfig.levelTargetList)
        DebugEx::LogErrorFormat("收集目标 类型：{0} 还差数量：{1}    0已完成，-1表示不收集", goal.collectType,
                                CollectTargetU::GetNeedCollectCount(goal.collectType));
}

void ShowOutOfMoves(const ILevelLogic& level) {
    DebugEx::LogError("判断为失败： getRemainStep_IncludeExtra == 0");
    ObserverMgr::notifyObserver("LevelFailed");
    UIMgr::Instance()->CloseAllAlert();
    if (const auto screen = LevelSceneUI::Instance(); screen && level.isOpenSetting) screen->OpenSettingView();
    // The preload and the alert share this queue, so the alert is opened with the queue that
    // carries its assets.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    OutOfStepTips::Preload(*queue);
    // A banner that cannot be shown leaves the offer all the same.
    const auto bannerFailed = [](const std::string&) { OutOfStepTips::OpenOffer(); };
    UIMgr::Instance()->ShowAlert(
        OutOfStepTips::kKey,
        {.openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue, .loadFailed = Unowned(bannerFailed)});
}

// True when at most a tenth of what was asked is missing. With 30 asked, 3 missing gives 30 <= 30
// and passes, 4 gives 40 and fails. Multiplying avoids the rounding of an integer division.
bool WasCloseLoss(const LevelConfig& level) {
    int asked = 0, missing = 0;
    for (const LevelTarget& goal : level.levelTargetConfig.levelTargetList) {
        asked += goal.RealCollectCount();
        // A goal that is not collected reports -1; without the clamp it would hide a piece missing
        // elsewhere.
        missing += std::max(0, CollectTargetU::GetNeedCollectCount(goal.collectType));
    }
    return asked > 0 && missing * 10 <= asked;
}

void CountFailedAttempt(const LevelConfig& level) {
    PlayerData::SetDailyLevelFailedCount(PlayerData::DailyLevelFailedCount() + 1);
    // The count has just been raised, so 1 means the first loss of the day.
    if (PlayerData::DailyLevelFailedCount() == 1) ActivityMgr::isLevelFirstFailedToday = true;
    // While a discounted continue lies ahead the loss earns no free moves later; a player who began before discounts
    // has none ahead, and so counts every loss.
    if (!OutOfStepOffer::Discount()) PlayerData::SetLastPlayLevelPlayCount(PlayerData::LastPlayLevelPlayCount() + 1);

    const std::string levelId = std::to_string(level.levelId);
    // A level pass loss is reported under its own event and returns here, so it is not checked for
    // being close.
    if (GameMgr::IsInLevelPass)
        return EventMgr::RuvEvent2("Quillpeak", "Fail", Format("{0}_{1}", ActivityMgr::GetLevelPassLevel(), levelId));
    EventMgr::RuvEvent2("Level_Info1", "Fail", levelId);
    if (WasCloseLoss(level)) EventMgr::RuvEvent2("Fail_Remain", "K1", levelId);
}

// ---- Handing a win on ----

void UnlockNextLevel(int wonLevelId) {
    // Compared before the maximum is raised below. Replaying an older level leaves the maximum
    // alone and clears the flag.
    const bool isNewest = wonLevelId == PlayerData::MaxUnlockLevelId();
    if (isNewest) {
        MilestoneU::TryGrantOnLevelClear(wonLevelId);
        PlayerData::SetMaxUnlockLevelId(wonLevelId + 1);
    }
    GameMgr::unlockedNextLevelId = isNewest;
    // Reached when the last level is won: with 500 levels, winning number 500 raises the maximum
    // to 501, past the end.
    if (isNewest && PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId()) PlayerData::FixedAllStar();
}

void CountWinInARow(bool isFirstTry) {
    // A win after earlier tries starts a new streak at 1, since this win already belongs to it.
    if (!isFirstTry) return PlayerData::SetWinStreakCount(1);
    PlayerData::SetFirstTryWinLevelCount(PlayerData::FirstTryWinLevelCount() + 1);
    PlayerData::SetWinStreakCount(PlayerData::WinStreakCount() + 1);
    PlayerData::GetLadderData().AddLadderItemCount();
    // Runs after the streak has grown, so the record includes this win.
    PlayerData::SetMaxWinStreakCount(std::max(PlayerData::MaxWinStreakCount(), PlayerData::WinStreakCount()));
    ActivityMgr::CreditMissions(Mission1Type::FirstTryPass, Mission2Type::FirstTryPass, 1);
}

// The new count is built from the count before the level, so a repeated call gives the same
// result. With 3 stages, 1 before gives 2, while 3 or 7 before gives 3.
void AdvanceStreak(int& count, int& countBefore, int stages) {
    countBefore = std::min(countBefore, stages);
    count = std::min(countBefore + 1, stages);
}

void AdvanceSuperColor(ActivityData& events) {
    constexpr int kCharging = 1, kCharged = 2, kWinsToCharge = 10;
    // Built from the recorded streak, which is only read here. While charging, a record of 4 shows
    // 5, and a record of 9 reaches 10 and switches to charged. Once charged, the shown count does
    // not fall below 10. Other states are left as they are.
    const int wins = events.SuperColorRecordWinStreakCount + 1;
    if (events.SuperColorState == kCharged) {
        events.SuperColorWinStreakCount = std::max(wins, kWinsToCharge);
    } else if (events.SuperColorState == kCharging) {
        events.SuperColorWinStreakCount = std::min(wins, kWinsToCharge);
        if (wins >= kWinsToCharge) events.SuperColorState = kCharged;
    }
}

void AdvanceDreamAdventure(ActivityData& events) {
    constexpr int kUnderWay = 2, kOutOfTime = 8, kStages = 7;
    if (events.DreamAdventureState != kUnderWay || !GameMgr::IsActivityDownloaded(ActivityType::DreamAdventure)) return;
    events.DreamAdventureInGame = false;
    // A win that arrives after the end time closes the event instead of adding a stage.
    if (TimeU::Now() >= events.GetActivityInfo(ActivityType::DreamAdventure).EndTime) {
        events.DreamAdventureState = kOutOfTime;
        events.DreamAdventureNextTime = 0;
    } else if (events.DreamAdventureWinStreakCount < kStages) {
        ++events.DreamAdventureWinStreakCount;
    }
}

void CountWinForEvents() {
    ActivityData& events = PlayerData::GetActivityData();
    AdvanceStreak(events.WinningStreakCount, events.WinningStreakPreCount, 3);
    // This streak grows only in a cup that has been started, whereas the one above grows with any
    // win.
    if (IsEventOpen(ActivityType::LevelCup2) && events.LevelHamburgerCupStart > 0)
        AdvanceStreak(events.LevelHamburgerCupStreakCount, events.LevelHamburgerCupStreakPreCount, 5);
    AdvanceSuperColor(events);
    AdvanceDreamAdventure(events);
    // Saved once the four updates above are done; a new counter belongs before this line.
    events.SaveData();

    if (IsEventPlayable(ActivityType::BalloonDog)) ActivityMgr::NotifyBalloonDogSuccess();
    if (IsEventPlayable(ActivityType::CumulativeWins)) ActivityMgr::NotifyCumulativeWinsSuccess();
    if (IsEventPlayable(ActivityType::BalloonRace)) ActivityMgr::NotifyBalloonRaceSuccess();
}

// Moves left count as if they had been played: 4 of them add 20 red jewels, 4 planes and 12
// energy, each only when its event is active in this level.
void CreditMovesLeft(const ILevelLogic& level) {
    const int moves = LevelSceneMgr::getRemainStep_IncludeExtra();
    if (level.isCollectRedGloveActive) GameMgr::clearRedJewelCountInOneLevel += 5 * moves;
    if (level.isCollectPlaneActive) GameMgr::generatePlaneCountInOneLevel += moves;
    if (level.isOneOnOneActive) GameMgr::oneOnOneEnergyCountInOneLevel += 3 * moves;
}

}

namespace MapU {

// Returns true when the level has ended, won or lost.
bool CheckToEndGame() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Stays set once the level has ended; only the branch that lets play go on clears it.
    level->isCheckingToEndGame = true;
    if (level->overType == LevelGameOverType::Success) {
        DebugEx::LogError("allGoalIsFinish");
        level->AwardSpecialCandies();
        return true;
    }
    if (const int movesLeft = LevelSceneMgr::getRemainStep_IncludeExtra(); movesLeft != 0) {
        level->isCheckingToEndGame = false;
        LogOpenGoals(*level->levelConfig, movesLeft);
        return false;
    }
    ShowOutOfMoves(*level);
    // The tips appear whenever the moves run out, but the loss is counted the first time only, so
    // running out again in the same level adds nothing.
    if (!std::exchange(level->isFailedOnce, true)) CountFailedAttempt(*level->levelConfig);
    return true;
}

void FinalCheckToEndGame() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // The exchange lets the first call through and turns later ones away, so the final award
    // starts once.
    if (!std::exchange(level->isCheckingToFinalEndGame, true)) level->FinalAwardSpecialCandies();
}

void EndGameSetData() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int levelId = level->levelConfig->levelId;
    // Read at the top, before the calls below change the player's records.
    const bool isFirstTry = PlayerData::LastPlayLevelEnterCount() < 1;

    GameMgr::recordLastGameSuccess = true;
    if (GameMgr::ReturnPhase == -1) GameMgr::ReturnPhase = 0;
    GuideMgr::FinishLevel(levelId);
    PlayerData::SetMaxUnlockLevelPlayCount(0);
    ActivityMgr::UnlockNewLevel();
    UnlockNextLevel(levelId);
    CountWinInARow(isFirstTry);
    PlayerData::SetDailyLevelSuccessCount(PlayerData::DailyLevelSuccessCount() + 1);
    CountWinForEvents();
    CreditMovesLeft(*level);
    // The moves left are credited just before this, so the per-level counters already include them
    // when the items are collected.
    const bool levelPassAdvanced = ActivityMgr::CollectActivityItems();
    // Relies on UnlockNextLevel having set the flag above. Replaying an old level sends nothing
    // unless the level pass moved on.
    if (levelPassAdvanced || GameMgr::unlockedNextLevelId) TeamHelper::UpdateUserData(true, isFirstTry);
}

// Sets the flag that UnlockNextLevel sets for a newest win, without raising the highest unlocked
// level.
void OneShotLevelFail() { GameMgr::unlockedNextLevelId = true; }

void GetLevelBaseReward() {
    const LevelDifficultyType difficulty = ILevelLogic::Instance()->levelConfig->levelDifficultyType;
    const bool isCoinLevel = difficulty == LevelDifficultyType::Coin;
    GameMgr::isNeedFlyCoinOrStar = true;
    // Marks the coins collected so far as paid for; GetMoreCoinLevelReward moves the mark again
    // after its own payment.
    if (isCoinLevel) LevelSceneMgr::baseCollectCoin = LevelSceneMgr::collectCoins;
    int coins = isCoinLevel ? LevelSceneMgr::collectCoins : GetStepCoins();
    if (!GameMgr::IsInLevelPass) PlayerData::GetHelpGameData().PassOneStage();

    // A difficulty without a row is only logged, and the coins worked out so far are still paid.
    if (const LevelRewardVo* reward = LevelRewardCFG::getVo(difficulty))
        coins += reward->BaseCoins;
    else
        DebugEx::LogErrorFormat("LevelRewardCFG has no row for {0}", difficulty);
    // Cleared just before paying, so the total starts with this payment.
    GameMgr::lastLevelHadGetCoinCount = 0;
    PayLevelCoins(coins);
}

void GetLevelLeftReward(const LevelConfig& cfg) {
    // Coin levels get nothing for the specials left on the board.
    if (cfg.levelDifficultyType != LevelDifficultyType::Coin) PayLevelCoins(GetPreExtraRewardCoin());
}

void GetMoreCoinLevelReward(LevelDifficultyType levelDifficultyType) {
    if (levelDifficultyType == LevelDifficultyType::Coin) PayLevelCoins(LevelSceneMgr::GetMoreCollectCoinCount());
    LevelSceneMgr::baseCollectCoin = LevelSceneMgr::collectCoins;
}

void EndGetMoreReward(LevelDifficultyType levelDifficultyType) {
    if (levelDifficultyType != LevelDifficultyType::Coin) PayLevelCoins(LevelSceneMgr::GetMoreExtraCoinCount());
    LevelSceneMgr::paidMoreExtraCoins = LevelSceneMgr::moreExtraCoins;
    // From here on PayAwardCoins refuses further coins.
    LevelSceneMgr::isAwardSettled = true;
}

// Returns false when the level is not won, has been settled or is a rescue level. True means the
// payment was accepted, even if coins is zero and nothing changes.
bool PayAwardCoins(int coins) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || level->overType != LevelGameOverType::Success || LevelSceneMgr::isAwardSettled ||
        level->levelConfig->levelDifficultyType == LevelDifficultyType::Rescue)
        return false;
    PayLevelCoins(coins);
    return true;
}

int GetStepCoins() {
    const int moves = LevelSceneMgr::getRemainStep_IncludeExtra();
    // The key and the event flag are kept in RandomU, so the same draws can be repeated from them.
    // A second call draws a new key and may give another sum, so the result should be kept and not
    // asked for again.
    RandomU::Coin_Random_Key = Random::Range(1, 32767);
    RandomU::Coin_Random_isCollectPlane = IsEventOpen(ActivityType::CollectPlane);
    if (RandomU::Coin_Random_isCollectPlane) return moves * kPlaneCoins;

    SeededRandom draws(RandomU::Coin_Random_Key);
    int coins = 0;
    // One draw per move, with equal chances of 3 and 2 coins: 4 moves bring between 8 and 12.
    for (int move = 0; move < moves; ++move) coins += draws.Next(100) < 50 ? kBombCoins : kRocketCoins;
    return coins;
}

int GetPreExtraRewardCoin() {
    using namespace LevelSceneMgr;
    // The counters live outside this function, so counts from an earlier call would otherwise be
    // added in.
    resetCompoundSpecialElementCount();
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        if (grid->elementSprite && ILevelLogic::Instance()->IsEffectElement(grid->elementSprite))
            addCompoundSpecialElementCount(grid->elementSprite);

    // Raises the energy as well as counting coins, so each call adds it again. Two colour balls
    // give 40, or 80 with the super colour.
    if (IsEventPlayable(ActivityType::OneOnOne) && PlayerData::GetActivityData().OneOnOneState >= 1)
        GameMgr::oneOnOneEnergyCountInOneLevel += compoundColorBallTotalCount * (GameMgr::isSuperColor ? 40 : 20);
    // For example 3 planes, 2 rockets, 1 bomb and 1 colour ball give 3 + 4 + 3 + 3 = 13 coins.
    return compoundPlaneTotalCount * kPlaneCoins + compoundColAndRowTotalCount * kRocketCoins +
           compoundBombTotalCount * kBombCoins + compoundColorBallTotalCount * kColorBallCoins;
}

int GetSpecialSpriteToCoinCount(Ref<ElementSprite> sp) {
    // A missing sprite is treated as an ordinary element and is worth nothing.
    switch (sp ? sp->GetSpecialElementType() : SpecialElementType::None) {
    case SpecialElementType::SpecialBomb: return kBombCoins;
    case SpecialElementType::SpecialRow:
    case SpecialElementType::SpecialCol: return kRocketCoins;
    case SpecialElementType::SpecialPlane: return kPlaneCoins;
    case SpecialElementType::SpecialColor: return kColorBallCoins;
    default: return 0;
    }
}

float GetLevelMapOffsetY() {
    constexpr float kRescueOffsetY = -0.6f;
    static float recordOffY = 0; // serves while there is no screen
    // Returns before anything is recorded, so the remembered offset comes from other levels.
    if (GameMgr::IsRescueLevel) return kRescueOffsetY;
    if (const auto screen = LevelSceneUI::Instance()) recordOffY = screen->GetCenterPoint().y;
    return recordOffY;
}

}
