// What a level hands the live events: the snapshots taken when it starts, the gains of a won level (each event gets
// the difficulty's multiplier, doubled in double time), and the daily reset. Each gain is kept undoubled for the win
// window and the home screen's reward flights.
#include "game/config/ConfigMgr.h"
#include "game/config/LevelTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_cup/LevelCupHelper.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "services/rules/Rules.h"

namespace {

ActivityData& Record() { return PlayerData::GetActivityData(); }
ActivityInfo Info(ActivityType type) { return Record().GetActivityInfo(type); }
bool IsOpen(ActivityType type) { return Info(type).State == ActivityInfo::kOpen; }
bool IsNotClosed(ActivityType type) { return Info(type).State != ActivityInfo::kClosed; }
// Stricter than IsOpen: an event still marked open fails once its end time is reached, the exact
// moment of the end included.
bool IsRunning(ActivityType type) {
    const ActivityInfo info = Info(type);
    return info.State == ActivityInfo::kOpen && info.EndTime > TimeU::Now();
}
bool IsDownloaded(ActivityType type) { return GameMgr::IsActivityDownloaded(type); }

// The difficulty's multiplier; 1 where the table gives none.
int Multiplier(LevelDifficultyType difficulty) {
    // A missing row is logged, while a row with a Multiply of 0 or less is not. Both fall back to
    // 1, so neither can wipe out a gain or turn it negative.
    const LevelRewardVo* row = LevelRewardCFG::getVo(int(difficulty));
    if (!row) DebugEx::LogErrorFormat("LevelRewardCFG 缺少难度 {0}", int(difficulty));
    return row && row->Multiply > 0 ? row->Multiply : 1;
}

// Without a running level or its configuration the win counts as Normal difficulty.
LevelDifficultyType RunningDifficulty() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && level->levelConfig ? level->levelConfig->levelDifficultyType : LevelDifficultyType::Normal;
}

// Runs for fresh and resumed levels alike. Besides zeroing gains it notes the highest unlocked
// level and the coin challenge count as they stand before the win, and lowers isDoubleReward, so
// that DoubleFactor() answers 1 until a win is handed out.
void ClearGains() {
    ActivityMgr::levelCollectNum = 0;
    ActivityMgr::levelBpNum = 0;
    ActivityMgr::levelMergeNum = 0;
    ActivityMgr::levelMerge2Num = 0;
    ActivityMgr::levelMerge3Num = 0;
    ActivityMgr::superColorAddNum = 0;
    ActivityMgr::levelOneOnOneNum = 0;
    ActivityMgr::LevelPassCollectKeyNum = 0;
    ActivityMgr::LevelCupAddNum = 0;
    ActivityMgr::LevelHamburgerCupAddNum = 0;
    ActivityMgr::Rescue24CollectNum = 0;
    ActivityMgr::lastNewFriendTaskLv = PlayerData::MaxUnlockLevelId();
    ActivityMgr::isDoubleReward = false;
    ActivityMgr::lastCoinChallengeCount = Record().coinChallengeCount;
}

// Keeps the streak from before the level, which the cup's multiplier goes by, and starts the live
// count again at 1: a streak of 4 becomes a pre-count of 4 and a count of 1. The order of the two
// lines matters, and the caller saves.
void ShiftHamburgerStreak() {
    ActivityData& data = Record();
    data.LevelHamburgerCupStreakPreCount = data.LevelHamburgerCupStreakCount;
    data.LevelHamburgerCupStreakCount = 1;
}

// What a won level feeds, in this order. A step's gate is read from the event's state; its hook does the rest.
enum class Gate { Open, NotClosed, Running, Any };
// A collect step that took ends its group; of the team steps only the first whose gate holds is asked.
enum class Group { None, Collect, Team };
struct FeedStep {
    ActivityType type;
    Gate gate;
    Group group = Group::None;
};

// Inside a group the order decides who is offered the level first: red before plane, and treasure
// before battle before tournament. Steps with Gate::Any are called whatever the state of their
// event, which leaves that check to their hooks.
constexpr FeedStep kLevelFeed[] = {
    {ActivityType::CollectRed, Gate::Open, Group::Collect},
    {ActivityType::CollectPlane, Gate::Open, Group::Collect},
    {ActivityType::BattlePass, Gate::Open},
    {ActivityType::Merge, Gate::NotClosed},
    {ActivityType::Merge2, Gate::NotClosed},
    {ActivityType::Merge3, Gate::NotClosed},
    {ActivityType::Merge4, Gate::NotClosed},
    {ActivityType::Merge5, Gate::NotClosed},
    {ActivityType::Merge6, Gate::NotClosed},
    {ActivityType::SuperColor, Gate::NotClosed},
    {ActivityType::OneOnOne, Gate::Running},
    {ActivityType::MysteriousPalace, Gate::Open},
    {ActivityType::LevelPass2, Gate::Any}, // its keys are what the backend hears of
    {ActivityType::Rescue24, Gate::Any},
    {ActivityType::LevelCup, Gate::Running},
    {ActivityType::LevelCup2, Gate::Running},
    {ActivityType::TeamTreasure, Gate::Running, Group::Team},
    {ActivityType::TeamBattle, Gate::Running, Group::Team},
    {ActivityType::TeamTournament, Gate::Running, Group::Team},
};

bool Passes(Gate gate, ActivityType type) {
    switch (gate) {
    case Gate::Open: return IsOpen(type);
    case Gate::NotClosed: return IsNotClosed(type);
    case Gate::Running: return IsRunning(type);
    case Gate::Any: return true;
    }
    // Reached only by a value outside the enum, whose step is then not fed.
    return false;
}

// Feeds every event in the order above, each once. Answers whether the level pass took keys.
bool FeedEvents(const LevelWin& win) {
    bool tookKeys = false;
    bool collectTook = false;
    bool teamAsked = false;
    bool teamTook = false;
    for (const FeedStep& step : kLevelFeed) {
        // The two groups end differently. A red event that was asked but took nothing still lets
        // the plane event try, while a team treasure that was asked and took nothing keeps the
        // battle and the tournament from being asked.
        if ((step.group == Group::Collect && collectTook) || (step.group == Group::Team && teamAsked)) continue;
        const ActivityHooks* hooks = ActivityHookTable::Of(step.type);
        // Comes before teamAsked is set, so a team event without a feed hook or with a failed gate
        // leaves the turn to the next one in its group.
        if (!hooks || !hooks->feedLevel || !Passes(step.gate, step.type)) continue;
        const bool took = hooks->feedLevel(win);
        if (step.group == Group::Collect) collectTook = took;
        if (step.group == Group::Team) teamAsked = true, teamTook = took;
        if (step.type == ActivityType::LevelPass2) tookKeys = took;
    }
    // The player's team counts the level alone when no team event took it.
    if (!teamTook) PlayerData::GetTeamData().AddPassLvCount(1, -1, -1, -1);
    // Saved once after all hooks have run, whether or not any of them took something.
    Record().SaveData();
    return tookKeys;
}

}

std::vector<ActivityType> ActivityLevelFeed::Order() {
    std::vector<ActivityType> order;
    // Gates and groups are left out of the answer, so a kind listed here can still be skipped for
    // a given win.
    for (const FeedStep& step : kLevelFeed) order.push_back(step.type);
    return order;
}

void ActivityMgr::CheckDoubleTime() { isDoubleTime = TimeU::Now() < Record().LevelDoubleRewardEndTime; }

// Takes the flag saved with the level instead of the clock, so a resumed level keeps the double
// time it began with even if that time has since run out. Without a cache it is false.
void ActivityMgr::CheckDoubleTimeByCache() { isDoubleTime = GameMgr::CacheData && GameMgr::CacheData->isDoubleTime; }

// Streaks are given up at the start of the level, not at its end: the winning streak moves to its
// pre-count and drops to 0, so 4 becomes a pre-count of 4 and a count of 0. A level that is left
// without a result has therefore already cost the streak, and the earlier value remains for
// whatever settles a win.
void ActivityMgr::EntryInNewLevel() {
    ClearGains();
    PlayerData::GetRescue24Data().SetLastRescue24ItemCount();

    ActivityData& data = Record();
    data.WinningStreakPreCount = data.WinningStreakCount;
    data.WinningStreakCount = 0;

    GameMgr::isSuperColor = data.SuperColorState == 2;
    superColorLobbyLossOfferPending = false;
    if (data.SuperColorState == 2) superColorLossOfferShown = false;
    if (data.SuperColorState < 1) {
        lastSuperColorState = 0;
        lastSuperColorNum = 0;
    } else {
        lastSuperColorState = data.SuperColorState;
        // Must be read before the count is zeroed below. A streak of 3 leaves 3 here and in the
        // record's copy, and 0 as the live count.
        lastSuperColorNum = data.SuperColorWinStreakCount;
        data.SuperColorRecordWinStreakCount = data.SuperColorWinStreakCount;
        data.SuperColorWinStreakCount = 0;
    }

    // The climb joins this level only with its content on the device, its event not closed, its
    // state at 2 and at most 6 wins so far, that is before the seventh and last step. The flag is
    // raised here and never lowered.
    if (IsDownloaded(ActivityType::DreamAdventure) && IsNotClosed(ActivityType::DreamAdventure) &&
        data.DreamAdventureState == 2 && data.DreamAdventureWinStreakCount <= 6)
        data.DreamAdventureInGame = true;
    if (IsOpen(ActivityType::LevelCup2)) ShiftHamburgerStreak();
    data.SaveData();
}

// Leaves the winning and super colour streaks alone: the fresh start has already moved them, and
// moving them again would overwrite the kept counts with 0.
void ActivityMgr::EntryInNewLevelByCache() {
    ClearGains();
    ActivityData& data = Record();
    GameMgr::isSuperColor = data.SuperColorState == 2;
    // Shifts only while no pre-level count is held and the live count is above 0. The shift makes
    // the pre-count at least 1, so resuming the same level again does not shift twice and lose the
    // streak.
    if (IsOpen(ActivityType::LevelCup2) && data.LevelHamburgerCupStreakPreCount < 1 &&
        data.LevelHamburgerCupStreakCount > 0) {
        ShiftHamburgerStreak();
        data.SaveData();
    }
    if (const auto& cache = GameMgr::CacheData) {
        GameMgr::clearRedJewelCountInOneLevel = cache->clearRedJewelCount;
        GameMgr::generatePlaneCountInOneLevel = cache->clearPlaneCount;
        GameMgr::oneOnOneEnergyCountInOneLevel = cache->oneOnOneEnergyCount;
    }
}

// Clears the failed starts of every event whose state is above 0. The coin challenge count rises
// by one while that event is in such a state, and lastCoinChallengeCount keeps the value from the
// level's start: 7 there against 8 here shows one level gained. Nothing is saved when no event
// qualified.
void ActivityMgr::UnlockNewLevel() {
    ActivityData& data = Record();
    bool touched = false;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        const ActivityType type{kind};
        if (data.GetActivityInfo(type).State <= 0) continue;
        data.SetActivityStartFailedTimes(type, 0);
        if (type == ActivityType::CoinChallenge) ++data.coinChallengeCount;
        touched = true;
    }
    if (touched) data.SaveData();
}

int ActivityMgr::DoubleFactor(bool doubled) { return doubled ? int(Rules::kDoubledRewards) : 1; }

bool ActivityMgr::CollectActivityItems() {
    // Set before the feed because DoubleFactor() without an argument reads it. The other way
    // round, a level won in double time would still be fed with the factor 1 left by ClearGains.
    isDoubleReward = isDoubleTime;
    return FeedEvents({.multiplier = Multiplier(RunningDifficulty()), .doubling = ActivityMgr::DoubleFactor()});
}

bool ActivityMgr::CollectActivityItems_Rescue() {
    isDoubleReward = isDoubleTime;
    // The multiplier comes from the table's Rescue row, not from the difficulty of the level that
    // is running.
    return FeedEvents({.multiplier = Multiplier(LevelDifficultyType::Rescue),
                       .doubling = ActivityMgr::DoubleFactor(),
                       .isRescue = true});
}

void ActivityMgr::SetNewDay() {
    PrefsU::SetInt("kOpen1v1Times", 0);
    isLevelFirstFailedToday = false;
    ActivityData& data = Record();
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        // Only events with a state above 0 get their daily pop-up count back to 0; a closed one
        // keeps its count. The open count of the one-on-one below is reset whatever its state.
        if (data.GetActivityInfo(ActivityType{kind}).State > 0) data.SetActivityDailyPopupTimes(ActivityType{kind}, 0);
    }
    data.SetActivityOpenTimes(ActivityType::OneOnOne, 0);
    data.SaveData();
}
