// Opens and closes the live events, and hands them what happens in the game.
// The core (registry, start-up, open and pop-up rules, level results) lives in this folder; each event keeps its own
// folder, which registers its hooks in ActivityHooks.h and defines the methods below that belong to it. The
// developer's switchboard is ActivitySwitchboard.h.
// It stays whole: the one class of the manager, whose members the folders of the events define; its sections follow
// those folders.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Enum.h"
#include "engine/core/Lists.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/mission/MissionData.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseAlert;
class Payload;
struct ActivityInfo;
struct ActivityListVo;
struct BalloonDogVo;
struct ConsecutiveWinsVo;
struct CumulativeWinsVo;
struct RewardConfigSet;
struct LadderRankData;
struct LadderRewardVo;
struct OneOnOneVo;
struct StageRewardVo;
struct BattlePassVo;
struct TeamBattleRewardVo;
struct TeamTreasureRewardVo;
struct TeamTournamentRewardVo;
struct StageRewardVo;
struct NewFriendTaskVo;
struct Rescue24Vo;
struct MergeItemVo;
struct MysteriousPalaceItemVo;
class MysteriousPalaceStageConfig;
struct Merge5StageRewardVo;
struct Merge6StageRewardVo;
struct Merge6ItemVo;
enum class Merge3ItemType : int;
enum class Merge4ItemType : int;
enum class Merge5ItemType : int;
enum class Merge6ItemType : int;
struct FiftyRewardVo;
struct LevelPassRewardVo;
struct QuillpeakVo;

// Why a race's start window shows.
ENUM(BalloonRaceStartType, Default = 0, RobotsWins = 1, PlayerWins1 = 2, PlayerWins2 = 3, PlayerWins3 = 4);
ENUM(CumulativeWinsStartType, Default = 0, RobotsWins = 1, PlayerWins1 = 2, PlayerWins2 = 3, PlayerWins3 = 4);

// Which collect event a won level feeds.
ENUM(CollectActivityType, None = 0, R = 1, P = 2);

// The piggy bank's automatic windows; each kind shows once per bank (bit 1 << kind of "PBAutoPopUpFlag").
ENUM(PiggyBankAutoPopUpType, Start = 0, Open = 1, Full = 2, FullWhenLastDay = 3, OpenWhenTimeOut = 4);

struct CoinChallengeVo;
struct IapProduct;
struct PiggyCoinChallengeTierData;
enum class PiggyCoinChallengePeriodOwner;

// The battle pass's ticket flag, which behaves as a bool; its setter lives with the pass.
struct BpTicketFlag {
    bool value = false;
    operator bool() const { return value; }
    BpTicketFlag& operator=(bool activated);
};

// The week gift's name-style flag, which behaves as a bool; its setter lives with the week gift.
struct WeekGiftNameStyleFlag {
    bool value = false;
    operator bool() const { return value; }
    WeekGiftNameStyleFlag& operator=(bool active);
};

// Which holiday series owns the shared tier period.
enum class HolidayGiftPeriodOwner { None = 0, Monthly = 1, NewYear = 2 };
struct HolidayGiftTierData;

class ActivityMgr {
public:
    // ---- Registry and start-up ----

    // The kinds whose downloaded content depends on their theme.
    static constexpr bool IsActivityTheme(ActivityType type) {
        using enum ActivityType;
        return IsAnyOf(type, BattlePass, WeekendGift, NewYearGift, Merge2, Merge, MonthlyGift, Merge4, Merge5);
    }

    // Builds the registry and the start-up caches. Runs at start-up and again on a restart; it empties what it fills.
    static void Init();
    // Marks, one request at a time, the downloaded content of the profile items, the badges and the events that are
    // not closed. Downloads nothing.
    static Routine CheckActivityResDownloadState();
    // True without internet; then, when asked, says so in a tip.
    static bool CheckNetworkDisconnection(bool showTips);
    // Hears every completed purchase for the whole run: the week gift's product is the week gift's.
    static void OnPaySuccess_WeekGift(const Payload& product);

    // Set by the remote configuration.
    static inline OrderedMap<ActivityType, int> forceCloseActivitys;
    // The rows of the events that may announce themselves at home, in the order of their pop-ups.
    static inline std::vector<const ActivityListVo*> popupActivityList;
    static inline OrderedMap<int, std::string> bpThemeTimes;

    // The stage rows of the collect events and the normal track of the battle pass, read once by Init.
    static inline std::vector<const StageRewardVo*> collectRedRewards;
    static inline std::vector<const StageRewardVo*> collectPlaneRewards;
    static inline std::vector<const BattlePassVo*> battlePassRewards;
    // The pass's level and points as the home screen last showed them.
    static inline int lastBattlePassLv = 1, lastBattlePassNum = 0;
    // The collect events' bar: the stage list of the event that drives it (red, else plane), the stage, its progress,
    // its target and its row.
    static inline std::vector<const StageRewardVo*> curCollectRewards;
    static inline int curCollectLevel = 0, curCollectNum = 0, curCollectTargetNum = 0;
    static inline const StageRewardVo* curCollectRewardVo = nullptr;
    // The same before the last level's items came: the bar animates from them.
    static inline int lastCollectLevel = 0, lastCollectNum = 0, lastCollectTargetNum = 0;
    static inline const StageRewardVo* lastCollectRewardVo = nullptr;
    static constexpr int BP_BONUS_COIN_COUNT = 5000; // coins of the battle pass's full bonus
    static inline int bpLastTargetNum = 0;
    static inline int bpLastCoinNum = 0;
    static inline int bpBonusTargetNum = 0;
    static inline int bpNormalMaxLevel = 0;
    static inline bool isCollectActivityInited = false;

    // ---- Open and pop-up rules ----

    // Whether the event may open (first check) or stay open (later check). endMs is milliseconds since 1970, -1 for
    // no end; addLevel looks ahead of the player's highest unlocked level. An event whose folder is not built yet
    // never may (ActivityHooks.h).
    static bool IsActivityCanOpen(ActivityType type, bool isFirstCheck, int64_t& endMs, bool& isCompleted,
                                  int addLevel = 0);
    static bool IsActivityCanOpen(int type, bool isFirstCheck, int64_t& endMs, bool& isCompleted, int addLevel = 0);
    static bool IsActivityCanOpen(const ActivityListVo& row, bool isFirstCheck, int64_t& endMs, bool& isCompleted,
                                  int addLevel = 0);
    // The same, and a first check that succeeds opens the event.
    static bool CheckActivityOpen(ActivityType type, bool isFirstCheck, int64_t& endMs);
    static bool CheckActivityOpen(ActivityType type, bool isFirstCheck);
    static bool CheckActivityOpen(int type, bool isFirstCheck, int64_t& endMs);
    static bool CheckActivityOpen(const ActivityListVo& row, bool isFirstCheck, int64_t& endMs);
    // What is wrong with an event's row: an open condition outside 0 to 12 or without the dates, weekdays, levels or
    // period it needs, a pop-up timing outside 1 to 11 or without its count, a blackout that is no pair of dates.
    // Empty for a well-formed row. The rules read a malformed part as never.
    static std::string ActivityRowProblem(const ActivityListVo& row);
    // The event's own pop-up rules. False while it is closed, unless ignoreState.
    static bool CheckActivityPopup(ActivityType type, bool ignoreState);
    static bool CheckActivityPopup(int type, bool ignoreState);

    // ---- Level start, level results, new day ----

    static inline bool isLevelFirstFailedToday = false; // the day's first failed level has just happened
    static inline bool isDoubleTime = false;            // level rewards count twice: fixed when the level starts
    static inline bool isDoubleReward = false;          // copied from isDoubleTime when the win is handed out
    // How many times a won level's gains count: the rules' doubling while rewards count double, else once.
    static int DoubleFactor(bool doubled);
    static int DoubleFactor() { return DoubleFactor(isDoubleReward); }
    static inline int lastNewFriendTaskLv = 0; // the highest unlocked level when the last level started
    static inline int lastCoinChallengeCount = 0;

    // What the last won level gave each event, before doubling (the hamburger cup's includes its multiplier).
    static inline int levelCollectNum = 0;
    static inline int levelBpNum = 0;
    static inline int levelMergeNum = 0;
    static inline int levelMerge2Num = 0;
    static inline int levelMerge3Num = 0;
    static inline int levelMerge4Num = 0;
    static inline int levelMerge5Num = 0;
    static inline int levelMerge6Num = 0;
    static inline int levelOneOnOneNum = 0;
    static inline int LevelPassCollectKeyNum = 0;
    static inline int LevelCupAddNum = 0;
    static inline int LevelHamburgerCupAddNum = 0;
    static inline int Rescue24CollectNum = 0;
    static inline int TeamTreasureAddNum = 0;
    static inline int TeamBattleAddNum = 0;
    static inline int TeamTournamentAddNum = 0;
    static inline int MPGottenPickCount = 0;
    static inline bool IsMPGottenPickDouble = false;

    // The hamburger cup's multiplier, by the streak before the level (1 to 5).
    static constexpr std::array<int, 5> LevelHamburgerMultipleArr{1, 5, 10, 20, 100};

    static void CheckDoubleTime();
    static void CheckDoubleTimeByCache();
    // A fresh level starts: clears the gains and takes the streak snapshots.
    static void EntryInNewLevel();
    // A level resumed from the cache, whose start was already counted.
    static void EntryInNewLevelByCache();
    // Every won level, before the distribution.
    static void UnlockNewLevel();
    // Hands a won level to the open events. True when the level pass took keys.
    static bool CollectActivityItems();
    // The same for a finished rescue row.
    static bool CollectActivityItems_Rescue();
    static void SetNewDay();

    // Each feeds one event.
    static void AddMergeActivityItems(int num);
    static void AddMerge2ActivityItems(int num);
    static void AddMerge3ActivityItems(int num);
    static void AddMerge4ActivityItems(int num);
    static void AddMerge5ActivityItems(int num);
    static void AddMerge6ActivityItems(int num);
    static void AddSuperColorActivityItems();
    static void AddOneOnOneItems(int num);
    static void NotifyMysteriousPalaceSuccess(int count, bool isDouble);
    static bool AddLevelPass(int keyNum);
    static void AddRescue24Items(int num);

    // ---- The 24-hour rescue: its reward rows, its head start, its end, its continues and its big reward ----

    // Its own check: opens a run by its row of the event list (a fresh record, the row's hours), and otherwise runs
    // CheckRescue24Activity(false).
    static void CheckRescue24Open();
    // With isFinished, also ends a run whose time is past: the record reset, the event closed.
    static void CheckRescue24Activity(bool isFinished);
    static void InitRescue24Rewards(bool isForce);
    static void CheckRescue24Rewards();
    // Eight more hours, free; the record counts the continue.
    static void Rescue24Continue();
    // The first big reward is claimed: the time left shrinks.
    static void Rescue24ClaimFirstBigRewards();
    static void UpdateRescue24Rewards();
    // The story row to present, or -1.
    static int GetCurRescue24ItemId();
    // The row whose count was just met exactly, or -1.
    static int GetCurRescue24NormalItemId();
    static std::vector<int> GetUnclaimRescue24Items();
    static bool IsRescue24ItemCompleted(int id);
    static void SetRescue24ItemCompleted(int id);

    // Rows of every type but the two big rewards, by Count; a row's place is its id everywhere.
    static const std::vector<const Rescue24Vo*>& Rescue24RewardList() { return _rescue24RewardList; }
    static const Rescue24Vo* Rescue24BigReward() { return _rescue24BigReward; }
    static const Rescue24Vo* Rescue24BigReward2() { return _rescue24BigReward2; }
    static int Rescue24ItemId1() { return _rescue24ItemId1; }
    static int Rescue24ItemId2() { return _rescue24ItemId2; }
    static int Rescue24ItemId3() { return _rescue24ItemId3; }
    static inline bool IsRescue24InitCfg = false;
    static inline std::vector<const Rescue24Vo*> _rescue24RewardList;
    static inline const Rescue24Vo* _rescue24BigReward = nullptr;
    static inline const Rescue24Vo* _rescue24BigReward2 = nullptr;
    static inline int _rescue24ItemId1 = -1, _rescue24ItemId2 = -1, _rescue24ItemId3 = -1;
    static void AddLevelCupItems(int num);
    static void AddLevelHamburgerCupItems(int num);
    static void AddCollectActivityItems(CollectActivityType collectType, int num);
    static void AddBattlePassActivityItems(int num);
    // Whether the remote configuration has shut the team tournament.
    static bool IsTeamTournamentForceClosed();
    // Whether the player may not score in the running team event (joined too late, or left the team).
    static bool IsTeamTreasureNotAllowed();
    static bool IsTeamBattleNotAllowed();
    static bool IsTeamTournamentNotAllowed();

    // ---- Team events, as the team backend drives them ----

    // The team tournament's ladder of collect steps: steps 1 to 3 and the end of stage 1 (the first chef title),
    // steps 5 to 7 and the end of stage 2 (the second title), then step 9, paid again for every so many further items.
    // A step's Reward is its points, "|", and its reward string.
    static inline std::vector<const TeamTournamentRewardVo*> TeamTournamentCollectRewards, TeamTournamentTeamRewards,
        TeamTournamentPlayerRewards;
    // The counts of steps 1 to 8; 0 while unknown.
    static inline int TeamTournamentCollectStage1Step1Count = 0, TeamTournamentCollectStage1Step2Count = 0,
                      TeamTournamentCollectStage1Step3Count = 0, TeamTournamentCollectStage1Count = 0,
                      TeamTournamentCollectStage2Step1Count = 0, TeamTournamentCollectStage2Step2Count = 0,
                      TeamTournamentCollectStage2Step3Count = 0, TeamTournamentCollectStage2Count = 0;
    // The points of steps 1 to 8 together, and step 9's size and points.
    static inline int TeamTournamentCollectStage2Score = 0, TeamTournamentLastStepCount = 0,
                      TeamTournamentLastStepScore = 0;
    // The points that a raw tournament count is worth.
    static int GetTeamTournamentScore(int rawScore);
    // The count that the boards show: a count that is worth no point yet shows as 0.
    static int GetTeamTournamentListScore(int rawScore);
    // The tournament's issue: its end date in UTC as yyyyMMdd.
    static int GetTeamTournamentScoreIssue(int64_t endTime);
    static void InitTeamTournamentRewards();
    // The tournament issue whose scores the member rows' chef titles show.
    static int GetTeamTournamentChefDisplayIssue();
    // A step's points, and its reward string in rewardStr.
    static int ParseTeamTournamentRewardScore(const std::string& reward, std::string& rewardStr);
    // The step reached by a count, 0 to 8; a negative count asks for the player's own.
    static int GetTeamTournamentRewardIdx(int count);
    // The reward string and the points of the step at index; "" and 0 outside the steps.
    static std::string GetTeamTournamentRewards(int index, int& score);
    // The home button's animation for the player's count.
    static std::string GetTeamTournamentEntryAnim(int rawScore, bool isFinished);
    // The home button's bar: how far the count is into the step after the one last shown. current == total: a step
    // passed that the button has not shown yet.
    static void GetTeamTournamentEntryProgress(int score, int& current, int& total);
    // The step span around a shown count.
    static bool TryGetTeamTournamentNextStage(int shown, int& prev, int& next);
    static void InitTeamTreasureRewards();
    static void InitTeamBattleRewards();
    // Work out the rewards the player is due and answer the team's total.
    static int CheckTeamTreasureUnClaimRewards();
    static int CheckTeamBattleUnClaimRewards();
    static int CheckTeamTournamentUnClaimRewards();
    // Boxes the team total has opened; -1 without the team document or box rows.
    static int CheckTeamTreasureCompletedRewards();
    // The player takes part in the running battle or tournament once the team is placed in its group or is big
    // enough to be placed.
    static void SetTeamBattleState(int64_t endTime);
    static void SetTeamTournamentState(int64_t endTime);

    // The team battle: reward rows by rank (Type 1 team, 2 member), the places due at its end (from 1; 0 none),
    // the new-event mark of its button (1 opened this run, 2 shown) and when its group was last read (-1 never).
    static inline std::vector<const TeamBattleRewardVo*> TeamBattleTeamRewards, TeamBattlePlayerRewards;
    static inline int TeamBattleTeamRank = 0, TeamBattlePlayerRank = 0, TeamBattleCheckFlag = 0;
    static inline int64_t TeamBattleLoadDataTime = -1;
    // The team treasure: the box rows of the team's tier and the rank rows, both by rank; the tier they were built
    // for (0 after a reset, -1 to rebuild); the rewards due; the new-event mark.
    static inline std::vector<const TeamTreasureRewardVo*> TeamTreasureRewards, TeamTreasureRankRewards;
    static inline int TeamTreasureTierType = 0, TeamTreasureUnClaimBoxRewards = 0, TeamTreasureUnClaimRankRewards = 0,
                      TeamTreasureCheckFlag = 0;
    // The team tournament's places due at its end, its new-event mark and its group's last read.
    static inline int TeamTournamentTeamRank = 0, TeamTournamentPlayerRank = 0, TeamTournamentCheckFlag = 0;
    static inline int64_t TeamTournamentLoadDataTime = -1;
    static void ResetTeamTreasure();
    static void ResetTeamBattle();
    static void ResetTeamTournament();
    static void CheckTeamTreasureActivity(bool isFinished);
    static void CheckTeamBattleActivity(bool isFinished);
    static void CheckTeamTournamentActivity(bool isFinished);

    // ---- The weekly ladder tournament (ladder/) ----

    static constexpr int LADDER_TIER_COUNT = 26;
    static constexpr int64_t LADDER_PLAYER_DAY_MS = 86'400'000;
    static constexpr int LADDER_PLAYER_RANK_USE_DAYS = 14;
    static constexpr int LADDER_PLAYER_SEED_BASE = 19'553;
    // The first day of the shown tier counts, 2026-08-26 00:00 UTC.
    static constexpr int64_t LADDER_PLAYER_START_MS = 1'787'702'400'000;
    // One tier's made-up count: a base that grows by a daily step, more slowly past its cap; each with its spread.
    struct LadderTierPlayerCfg {
        int Base = 0;
        double BaseFloat = 0;
        int DailyInc = 0;
        double IncFloat = 0;
        int Cap = 0;
        int CapInc = 0;
        double CapIncFloat = 0;
    };
    static const std::array<LadderTierPlayerCfg, LADDER_TIER_COUNT + 1>& LadderTierPlayerCfgs();

    // 1 once a level added an item in this run; the home screen plays its ladder tip and sets it back.
    static inline int LadderAddNum = 0;
    // The player's place in the two ladder boards, from 0; -1 when not on it, -99 while nothing is loaded.
    static inline int LadderGlobalRank = -99;
    static inline int LadderLocalRank = -99;
    // Opens, refreshes and ends the week; isFinished once the player has claimed the ended week's rank rewards.
    static void CheckLadderTournamentActivity(bool isFinished);
    // Splits the reward table into its three lists once a run; isFirst also sets the tier from the player's total.
    static void InitLadderTournamentRewards(bool isFirst);
    static void ResetLadderTournament() {}
    // The three reward lists, each in the order of its Idx; tier row i describes tier i + 1.
    static const std::vector<const LadderRewardVo*>& LadderGlobalRankRewards();
    static const std::vector<const LadderRewardVo*>& LadderLocalRankRewards();
    static const std::vector<const LadderRewardVo*>& LadderTierRewards();
    // The tier of the player's total, or of that many tier items.
    static int GetLadderTierByItemCount();
    static int GetLadderTierByItemCount(int count);
    // Null when there is none.
    static const LadderRewardVo* GetLadderTierReward(int tierId);
    static const LadderRewardVo* GetLadderRankReward(int rank, bool isLocalRank);
    static const LadderRewardVo* GetLadderGlobalRankReward(int rank);
    static const LadderRewardVo* GetLadderLocalRankReward(int rank);
    // The league 0 to 5, the stars 1 to 5 within it, and the name of a tier.
    static int GetLadderTierIdxById(int tierId);
    static int GetLadderTierStarById(int tierId);
    static std::string GetLadderTierNameById(int tierId);
    // How many players each tier shows today: made up alike on every device, truer where the boards know better.
    static int GetLadderTierPlayerCount(int tierId);
    static const OrderedMap<int, int>& GetAllLadderTierPlayerCounts();
    // The made-up count of a tier on a day since the start of the counts.
    static int LadderMadeUpPlayerCount(int tierId, int day);
    // A ladder board has loaded: counts the players of each tier on it.
    static void SetLadderRankTierCounts(bool isGlobal, const std::vector<LadderRankData>& rows);

    // ---- Simple feature checks: daily sign-in, spin, remove ads, store review, win streak, super colour, tasks ----

    static void CheckDailySignActivity();
    static void CheckSpinActivity();
    static void CheckRemoveAdsActivity();
    static void CheckStoreReviewActivity();
    static void CheckNewDailySignActivity() {}

    static void CheckWinningStreakActivity();
    // A level starts: the streak's boosters for it. By cache: the boosters the saved level had.
    static void SetWinningStreakRewards();
    static void SetWinningStreakRewardsByCache();

    // The super colour: what the last level added, and what was before it.
    static inline int superColorAddNum = 0;
    static inline int lastSuperColorState = 0;
    static inline int lastSuperColorNum = 0;
    static inline bool superColorLossOfferShown = false;
    static inline bool superColorLobbyLossOfferPending = false;
    static void CheckSuprColorActivity();
    static void RecordSuperColorFailure();
    // The player gives a level up.
    static void SuperColorFailure();

    // The new player's tasks, sorted by id, and the final bonus.
    static inline std::vector<const NewFriendTaskVo*> newFriendTaskVos;
    static inline const NewFriendTaskVo* newFriendTaskBounsVo = nullptr;
    static inline int newFriendTaskCurId = -1;
    static void CheckNewFriendTaskActivity();
    static void InitNewFriendTaskCfg();
    // The task list and the current task of the open event, from the saved marks and the player's level; the event
    // finishes once every task is claimed. A level entered straight from the launch needs them before home is seen.
    static void CountNewFriendTasks();
    static int GetNewFriendTaskUnClaimRewardCount();
    // The level at which a task counts as done; `previous` for a kind without one.
    static int GetNewFriendTaskTarget(const NewFriendTaskVo& task, int previous);

    // The remove-ads button: hidden when its column is full; and when the player last looked at the offer from a
    // banner (kept in the preferences).
    static bool IsRemoveAdsBtnHidden();
    static void SetIsRemoveAdsBtnHidden(bool hidden);
    static int64_t LastLookRemoveAdsFromBannerTime();
    static void SetLastLookRemoveAdsFromBannerTime(int64_t time);

    // ---- Sections of later events ----

    // ---- The gift offers (gifts/) ----

    // The newbie gift on offer, and whether the second one may come back for a player who never paid (once a run).
    static inline ActivityType newbieType = ActivityType::None;
    static inline bool newbieGift2AllowLoginReopen = true;
    // activityType None checks both newbie gifts, NewbieGift1 or NewbieGift2 only that one.
    static void CheckNewbieActivity(ActivityType activityType);
    static void BuyCurNewBieActivitySale();

    // The weekend gift's looks by season (0 plain, then winter, spring, summer and autumn).
    static constexpr std::array<ActivityTheme, 5> weekendThemes = {ActivityTheme::None, ActivityTheme::Carnival,
                                                                   ActivityTheme::Spring, ActivityTheme::Anniversary,
                                                                   ActivityTheme::Autumn};
    // activityType None checks the whole series, a tier only the base and that tier.
    static void CheckWeekendActivity(bool isFinished, ActivityType activityType);
    static int GetCurWeekendGiftThemeIdx();
    static void SetCurWeekendActivity();
    static ActivityType GetCurWeekendActivity();
    static void BuyCurWeekendActivitySale();

    static void CheckWeekGiftActivity();
    // The week gift's name style is worn; switching it off takes the style off unless day 7 was claimed.
    static inline WeekGiftNameStyleFlag isWeekGiftNameStyleActive;

    static void CheckThreeRowGiftActivity(bool isFinished);
    // The bundle ("Deal_4") was bought: the offer ends until its rule opens it again.
    static void PickThreeRowGiftRewards();
    static void DebugResetThreeRowGiftData();

    // ---- The holiday gift series (holiday_gifts/): the new-year and the monthly gifts ----

    static constexpr int HolidayGiftTierMax = 8;
    static constexpr int64_t HolidayGiftTwoDayMs = 172'800'000;
    static void CheckNewYearActivity(bool isFinished, ActivityType activityType);
    static void CheckMonthlyGiftActivity(bool isFinished, ActivityType activityType);
    static bool SyncHolidayGiftSeries(HolidayGiftPeriodOwner owner);
    static bool TryOpenHolidayGiftPeriod(HolidayGiftPeriodOwner owner, int64_t endTime, int& tier);
    static void ApplyHolidayGiftTierToSeries(HolidayGiftPeriodOwner owner, int tier, int64_t endTime);
    static void MarkHolidayGiftBaseInPeriod(ActivityType baseType, int64_t endTime);
    static void CloseHolidayGiftSeries(HolidayGiftPeriodOwner owner);
    static std::array<ActivityType, 8> GetHolidayGiftTierTypes(HolidayGiftPeriodOwner owner);
    static void FillHolidayGiftTierFromOpeningGift(HolidayGiftTierData& data);
    static bool TryGetOpeningHolidayGiftTier(HolidayGiftPeriodOwner owner, int& tier, int64_t& endTime);
    static bool IsHolidayGiftSeriesAlive(HolidayGiftPeriodOwner owner);
    static int GetHolidayGiftMinTier();
    static int ResolveHolidayGiftOpenTier(HolidayGiftTierData& data);
    static int ClampHolidayGiftTier(int tier);
    // The spending band of a week's purchases, 1 to 6.
    static int GetWPaidType(float weekAmount);
    static ActivityType GetCurNewYearActivity();
    static void SetCurNewYearActivity();
    static ActivityType GetCurMonthlyGiftActivity();
    static void SetCurMonthlyGiftActivity();
    static void BuyCurNewYearActivitySale();
    // false: a "Gift_" pack was bought; true: its free follow-up was claimed.
    static void BuyCurMonthlyGiftActivitySale(bool isFree);
    static void OnHolidayGiftBought();
    static bool TryAdvanceHolidayGiftTierAfterBought(HolidayGiftPeriodOwner owner);
    static bool TryHalfDowngradeHolidayGiftOnEnterLobby();
    static void ClearNeedHalfDowngradePopup();
    static void TryClearNeedHalfDowngradePopupIfNoShowChance();
    static void TrySaveMonthlyGiftFreeReissueOnExpire();

    // ---- The balloon dog (balloon_dog/) ----

    static constexpr int DEFAULT_LIFE_POINT = 3;
    static constexpr std::string_view BDLastShownShownStageKey = "kBD_LastShownStageIdx";
    static constexpr std::string_view BDLastShownProgressKey = "kBD_LastShownProgress";
    static constexpr std::string_view BDLastShownLifePointKey = "kBD_LastShownLifePoint";
    // What the home button and the road last drew, and what changed since; not saved, but the road's last picture.
    static inline bool IsBalloonDogFall = false;
    static inline bool BalloonDogHasNewReward = false;
    static inline bool IsBalloonDogGottenProgress = false;
    static inline float LastBalloonDogDisplayProgressInEnter = 0;
    static inline int LastBalloonDogDisplayLifeInEnter = 0;
    static inline int LastBalloonDogDisplayRewardInEnter = 0;
    static inline int m_lastShownStageIdx = -1, m_lastShownProgress = -1, m_lastShownLifePoint = -1;
    static inline int m_balloonDogGearLevel = -1;
    static inline OrderedMap<int, std::vector<const BalloonDogVo*>> m_balloonDogConfigDict;

    static void CheckBalloonDog();
    static void InitBalloonDogConfig();
    static bool CheckDownloadBalloonDogResource(int activityId);
    // The ladder of a type, by stage; empty for a type without rows.
    static const std::vector<const BalloonDogVo*>& GetBalloonDogStageList(int type);
    static int GetStageOriginLifePoint(int actType, int stageIdx);
    static int GetLevelCountInStage(int actType, int stageIdx);
    static void RestoreBalloonDogLifePoint();
    static int CalcCurrentBalloonDogType();
    // Grants the chest of the stage row with this id; false when it cannot be claimed now.
    static bool ClaimBalloonDogReward(int id);
    static bool CheckNotGainedBalloonDogGifts();
    // Grants every passed stage's chest not claimed yet, and shows them; false when there was none.
    static bool GetNotGainedBalloonDogGifts(Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                            bool fromAutoPopupQueue);
    static int GetBalloonDogUnclaimedRewardCount();
    static bool IsBalloonDogAllRewardClaimed();
    static bool NeedBalloonDogGuide();
    static void SetLastShownStageIdx(int value, bool force);
    static void SetLastShownProgress(int value, bool force);
    static void SetLastShownLifePoint(int value, bool force);
    static int GetLastShownStageIdx() { return m_lastShownStageIdx; }
    static int GetLastShownProgress() { return m_lastShownProgress; }
    static int GetLastShownLifePoint() { return m_lastShownLifePoint; }

    // ---- The two five-seat races against robots (balloon_race/, cumulative_wins/) ----

    static constexpr int BRPlayerCount = 5, CWPlayerCount = 5;
    // Presentation flags the windows and the home button read; not saved.
    static inline bool IsBalloonRaceGottenProgress = false;
    static inline bool ShouldBalloonRaceShowPic = false;
    static inline BalloonRaceStartType BRStartType = BalloonRaceStartType::Default;
    static inline bool IsCumulativeWinsGottenProgress = false;
    static inline bool ShouldCumulativeWinsShowPic = false;
    static inline CumulativeWinsStartType CWStartType = CumulativeWinsStartType::Default;

    static void CheckBalloonRaceActivity();
    static void InitBalloonRaceConfig();
    static bool CheckDownloadBalloonRaceResource(int activityId);
    static bool TryStartBRRace(bool showTips, bool needInit);
    static void InitializeBalloonRaceRace();
    static bool IsBalloonRaceRaceInitialized();
    static void UpdateBalloonRaceRaceData();
    static void NotifyBalloonRaceSuccess();
    static void NotifyBalloonRaceFailed();
    static int GetBalloonRaceMaxProgress(int round);
    static int GetBRPlayerIndex();
    static int GetBRCompleteCount();
    static bool IsBRRaceFinished();
    static bool IsBRPlayerCompleteRace();
    static int GetBRRank(int index, bool updateRaceData);
    static std::vector<int> GetBRRankList(bool updateRaceData);
    // Null when the round has no row for that place (0 = first).
    static const ConsecutiveWinsVo* GetBalloonRaceVo(int round, int rank);
    static bool HasBRReward();
    // Grants the won round and moves on; the round claimed, or -1 with nothing granted.
    static int ClaimBRReward(RewardConfigSet& rewardConfigSet);
    static void CheckBRCardRewardAvailable(RewardConfigSet& rewardCfgSet, int round);
    static void SetBRRewardState(int round);
    static bool IsGetBRReward(int round);
    static void BRStartNextRound();
    static bool CheckBRRestartRound();
    static void ClearBalloonRaceRaceData();
    static void ResetBalloonRace();
    static void ResetBalloonRaceData();
    static void EnterBalloonRaceActivity(Callback<Ref<BaseAlert>> callback, Callback<const std::string&> loadFailed,
                                         bool showDisconnectTips, bool needShowMainUI);
    static std::vector<int> GetLastShownBRPositions();
    static void NotifySyncLastShownBRPosition();
    static bool ShouldShowBRFirstEnterTips();
    static int GetBRLastShownRound();
    static void SetBRLastShownRound(int round);
    static bool GetBRShouldShowFail(int index);
    static void SetBRShouldShowFail(int index, bool shouldShow);
    static int GetBRShownFailedFlag();
    static void SetBRShownFailedFlag(int flag);
    static void ClearBRShownFailed();
    static int CalcBRRobotId(int performanceScore);
    static void InitBRRankList();
    static void UpdateBRRank();
    static int CalcRobotProgress(int robotId, int64_t srcTime, int64_t dstTime, int curProgress, int maxProgress,
                                 int64_t& lastTime, bool& failed);
    // Counts an unclaimed win once for the mission event.
    static void CheckAddBalloonRaceMissionProgress();

    static void CheckCumulativeWinsActivity();
    static void InitCumulativeWinsConfig();
    static bool CheckDownloadCumulativeWinsResource(int activityId);
    static bool TryStartCWRace(bool showTips, bool needInit);
    static void InitializeCumulativeWinsRace();
    static bool IsCumulativeWinsRaceInitialized();
    static void UpdateCumulativeWinsRaceData();
    static void NotifyCumulativeWinsSuccess();
    static int GetCumulativeWinsMaxProgress(int round);
    static int GetCWPlayerIndex();
    static int GetCWCompleteCount();
    static bool IsCWRaceFinished();
    static bool IsCWPlayerCompleteRace();
    static int GetCWRank(int index, bool updateRaceData);
    static std::vector<int> GetCWRankList(bool updateRaceData);
    static const CumulativeWinsVo* GetCumulativeWinsVo(int round, int rank);
    static bool HasCWReward();
    // Grants the player's place and moves on; the place claimed (0 = first), or -1 with nothing granted.
    static int ClaimCWReward(RewardConfigSet& rewardConfigSet);
    // The place here is 1-based.
    static void CheckCWCardRewardAvailable(RewardConfigSet& rewardCfgSet, int rank);
    static void SetCWRewardState(int rank);
    static bool IsGetCWReward(int rank);
    static void CWStartNextRound();
    static bool CheckCWRestartRound();
    static void ClearCumulativeWinsRaceData();
    static void ResetCumulativeWins();
    static void ResetCumulativeWinsData();
    static void EnterCumulativeWinsActivity(Callback<Ref<BaseAlert>> callback, Callback<const std::string&> loadFailed,
                                            bool showDisconnectTips, bool showMainUI);
    static std::vector<int> GetLastShownCWPositions();
    static void NotifySyncLastShownCWPosition();
    static bool ShouldShowCWFirstEnterTips();
    static int GetCWLastShownRound();
    static void SetCWLastShownRound(int round);
    static int CalcCWRobotId(int performanceScore);
    static void InitCWRankList();
    static void UpdateCWRank();
    static int CalcCWRobotProgress(int robotId, int64_t srcTime, int64_t dstTime, int curProgress, int maxProgress,
                                   int64_t& lastTime);
    static void CheckAddCumulativeMissionProgress();

    // ---- The dream adventure, a climb of seven won levels in a row (dream_adventure/) ----

    // checkType 1 from the home screen's check, 0 after a download.
    static void CheckDreamAdventureActivity(int checkType);
    // Draws the simulated field again when the run's end has changed.
    static void CheckRandomChange();
    static const std::array<int, 30>& dreamAdventureHeadIconArr();
    static const std::array<int, 30>& dreamAdventureHeadBorderArr();
    static const std::array<int, 8>& dreamAdventureStepWinPlayerCountArr();
    // The coins of a climb that reached the top: the pot shared with those still in after the last step.
    static int DreamAdventureRewardCoins();
    static inline int64_t lastDreamAdventureEndTime = -1;
    static inline std::array<int, 30> _dreamAdventureHeadIconArr{};
    static inline std::array<int, 30> _dreamAdventureHeadBorderArr{};
    static inline std::array<int, 8> _dreamAdventureStepWinPlayerCountArr{};

    // ---- The battle pass (events/battle_pass) ----

    // The season check: opens a season, keeps its theme and ticket, notes an ended season for its end window, and
    // closes it once that window was handled.
    static void CheckBattlePassActivity();
    // Forgets the last level's points; at a level's start also notes the level and points it starts from.
    static void ResetBattlePassActivity(bool isEnterLevel);
    static void ResetBattlePassActivityByCache() { ResetBattlePassActivity(true); }
    // Row idx of the normal track, or null outside it.
    static const BattlePassVo* GetBattlePassVo(int idx);
    // The row that `num` points reach from `startLv`; `num` keeps the progress inside it.
    static int GetBattlePassLevel(const std::vector<const BattlePassVo*>& list, int startLv, int& num);
    // Bonus coins of the running season, and those of the ended season that its ticket earned.
    static int GetBattlePassBonus();
    static int GetBattlePassUnClaimBonus();
    // The ended season's rewards that were not claimed, joined by "|".
    static std::string GetBattlePassUnClaimRewards(bool isFinished);
    // The paid rewards of rows 0 to lv - 1 (lv < 0: the pass level), joined by "|".
    static std::string GetBattlePassPaidRewards(int lv);
    // The count on the pass button's red badge.
    static int GetBattlePassUnClaimRewardsCount(int lv);
    // Grants one reward of a row once and records it in the same frame. True when it granted.
    static bool ClaimBattlePassRewards(const BattlePassVo& bpVo, bool isPaid);
    // Opens the season-end notice or the last-chance offer; its caller has granted what they show.
    static void ShowBattlePassFinished(int bounsCoins, int unClaimbounsCoins, const RewardConfigSet* rewards,
                                       Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                       bool fromAutoPopupQueue);
    // Pays an ended season's unclaimed bonus coins and rewards, then shows its end window. False when no ended
    // season waits.
    static bool SettleBattlePassFinished(Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                         bool fromAutoPopupQueue);
    static void ResetLastBattlePass();
    static void RuvUnClaimRewardsEvents();
    static void RuvUnClaimRewardsEvents_LastChance();
    // Grants after a completed purchase: the ticket, and the last-chance offer at its discount or at full price.
    static void BuyBattlePassActivitySale();
    static void BuyBattlePassActivityDiscountSale();
    static void BuyBattlePassLastOriginSale();

    // An ended season whose end window is due: its level (-1 none, 9999 handled), points, end and ticket.
    static inline int preBattlePassLv = -1, preBattlePassNum = 0;
    static inline int64_t preBattlePassEndTime = -1;
    static inline bool isPreBpTicketActivated = false;
    static inline std::vector<int> lastBattlePassGetRewards;
    // The level that the handled end window showed, for the season's closing analytics.
    static inline int finishedBattlePassLv = 0;
    static inline int _preBattlePassLv = 0;
    static inline std::vector<int> _lastBattlePassGetRewards;

    static void CheckCollectActivity(bool isInLevel);
    static void CheckCollectActivityByCache() { CheckCollectActivity(true); }
    static void InitCollectActivity();
    // Closes an expired collect event and clears the progress that both share.
    static void CheckOldCollectActivity();
    // The bar's countdown has ended.
    static void UpdateCollectActivity();
    // The stage that `num` items reach from `startLv`; `num` keeps what is left over in it.
    static int GetCollectLevel(const std::vector<const StageRewardVo*>& list, int startLv, int& num);
    static const StageRewardVo* GetCollectActivityReward(int idx);
    static void SetCollectActivityEndTime(int64_t endTime);
    // The collect event's level values: what was shown becomes the last, and the level's count goes.
    static void ResetCollectActivity();

    // ---- The level pass (level_pass/) ----

    static int GetLevelPassState();
    // Stores the pass state (0 to 5) and the two flags of the game that follow it.
    static void SetLevelPassState(int state);
    // The next scene stage: the state + 1, stored; returns it.
    static int LevelPassEnterScene();
    // At start-up: a state of 3 or more follows the tier of the key count.
    static void CheckLevelPassState();
    // The season check; true once the pass's window has shown the end.
    static void CheckLevelPassActivity2(bool isFinished);
    static void InitLevelPassRewards();
    // The pools of levels that the pass plays, the same for every player of one pass.
    static void InitLevelPassData2(bool isForce);
    // The level id of the n-th level of the level pass (from 1), -1 when there is none.
    static int GetLevelPassLevel2(int passLevel);
    // Joins the season's leaderboard, or reloads it when joined.
    static void LevelPassJoin(Callback<bool> callback);
    // The level-pass tier, 0 to 2, of a key count; a negative count takes the player's own.
    static int GetLevelPassLv(int count);
    // The highest collect step (from 0) reached with a key count, -1 for none; a negative count takes the player's.
    static int GetLevelPassCollectLv(int count);
    // The keys of collect step `level` (from 1), 0 outside the list.
    static int GetLevelPassCollectNum(int level);
    // An opening of the pass's window without the internet; true on every eleventh.
    static bool LevelPassEntryAlert();
    static const QuillpeakVo* GetQuillpeakVo(int index);
    static const std::vector<const LevelPassRewardVo*>& LevelPassRankRewards();
    static const std::vector<const LevelPassRewardVo*>& LevelPassCollectRewards();
    static inline std::vector<const LevelPassRewardVo*> levelPassRankRewards1, levelPassRankRewards2,
        levelPassCollectRewards;
    static inline const LevelPassRewardVo* OldLevelPassReward = nullptr;
    static inline int LevelPassUpgradeKeyNum1 = 0, LevelPassUpgradeKeyNum2 = 0;
    static inline int64_t LevelPassRankLoadDataTime = -1; // when the leaderboard was last read
    static inline int levelPassEntryAlertTimes = 0;
    // The earlier level pass: its levels, and its open rule.
    static void SetLevelPassActivityData();
    static int GetLevelPassLevel(int index);
    static int GetLevelPassLevel();
    static int GetLevelPassProgress();
    static void CheckLevelPassActivity();

    // ---- The level cup and the hamburger cup (level_cup/) ----

    static void InitCupRewards();
    // The season checks; true once the cup's window has shown the end.
    static void CheckLevelCupActivity(bool isFinished);
    static void CheckLevelHamburgerCupActivity(bool isFinished);
    // An opening of a cup's window (kind 32 or 33) without the internet; true on every eleventh.
    static bool LevelCupEntryAlert(int kind);
    static void CheckJoinLevelCupActivityRewards();
    static void CheckJoinLevelHamburgerCupActivityRewards();
    // The hamburger cup's collect milestones: reached with a count (-1: the player's), cups of one, its row.
    static int GetLevelHamburgerCollectLv(int count);
    static int GetLevelHamburgerCollectNum(int level);
    static const FiftyRewardVo* GetLevelHamburgerCollectReward(int index);
    // The milestones reached since the bar last showed that are still to pay: one the account's other device paid
    // (noted with the running cup's end) pays nothing more.
    static int LevelHamburgerUnclaimRewardCount();
    // The join reward of both cups; reading it builds the lists.
    static const std::string& JoinCupReward();
    static inline std::vector<const FiftyRewardVo*> LevelCupRewards, HamburgerCupRewards, HamburgerCupCollectRewards;
    static inline std::string joinCupReward;
    static inline bool IsLevelCupJoinPresentationDeferred = false;
    static inline bool IsLevelHamburgerCupJoinPresentationDeferred = false;
    static inline int64_t LevelCupLoadDataTime = -1, LevelHamburgerCupLoadDataTime = -1; // last group reads
    static inline int LevelCupInAlertTimeoutTimes = 0, LevelHamburgerInAlertTimeoutTimes = 0;
    static inline int LevelHamburgerShowOpenLv = 0;

    // The debug tools' resets: each closes its event and wipes its run, so that the next check starts it afresh.
    static void ResetBalloonDogData();
    static void ResetMysteriousPalaceData();
    static void ResetMission1Data();
    static void ResetMission2Data();
    // The data window's: the dog's ladder restarted without closing it, and a win or a loss as a level would tell it.
    static void DebugClearBalloonDogData();
    static void DebugSimulateBalloonDogSuccess();
    static void DebugSimulateBalloonDogFail();
    // The one-on-one race (one_on_one/): the open, end and close check (isFinished once the window's claim or
    // continue has settled a finished match), and the opponent's gains up to now.
    static void CheckOneOnOneActivity(bool isFinished);
    static void UpdateOneOnOneRobotData(bool isForce);
    // The opponent's strength row as last loaded; null before the first match update.
    static const OneOnOneVo* OneOnOneRobotVo();

    // The win code tells these of a won level,
    static void NotifyPiggyBankSuccess(int coins);
    static void NotifyBalloonDogSuccess();
    // and these of a level that is given up.
    static void NotifyBalloonDogFailed();

    // The offers that are running, for the windows that show their banners.
    // The premium ticket of the running season. Setting it false also takes off the pass's border and name style.
    static inline BpTicketFlag isBpTicketActivated;
    static inline ActivityType newYearType = ActivityType::None;
    static inline ActivityType monthlyGiftType = ActivityType::None;
    static inline ActivityType weekendType = ActivityType::None;
    static bool IsPBFull();

    // The gift pack of the first two boards: one half recorded (the paid one, or the free one, which finishes the
    // pack), saved; its open rule, in the board's last 72 hours; and a free copy left waiting, granted now (shown in
    // the merge reward window unless `isPop`), false when none waited.
    static void BuyCurMergeGiftActivitySale(bool isFree);
    static void BuyCurMerge2GiftActivitySale(bool isFree);
    static void CheckMergeGiftActivity();
    static void CheckMerge2GiftActivity();
    static bool GetMergeUnClaimGifts(bool isPop);
    static bool GetMerge2UnClaimGifts(bool isPop);

    // Merge items for each merge event; each sets the event's red dot and saves its record.
    static void AddMergeItems(int count);
    static void AddMerge2Items(int count);
    static void AddMerge3Items(int count);
    static void AddMerge4Items(int count);
    static void AddMerge5Items(int count);
    static void AddMerge6Items(int count);

    // ---- The later merge boards' item tables, stages and handbooks (events/merge) ----

    // The id of the item at a place (from 1) of a chain, the type of an id, the top of a chain: the first row in table
    // order that fits; -1 or None without one.
    static int GetMerge4ItemId(Merge4ItemType type, int index);
    static int GetMerge5ItemId(Merge5ItemType type, int index);
    static int GetMerge6ItemId(Merge6ItemType type, int index);
    static Merge4ItemType GetMerge4ItemType(int itemId);
    static Merge5ItemType GetMerge5ItemType(int itemId);
    static Merge6ItemType GetMerge6ItemType(int itemId);
    static int GetMerge4ItemMaxId(Merge4ItemType type);
    static int GetMerge5ItemMaxId(Merge5ItemType type);
    static int GetMerge6ItemMaxId(Merge6ItemType type);
    // How far a chain may grow in a stage of generation 4; without a limit, the largest int.
    static int GetMerge4MaxItemIDThisStage(int stage, int maxStage);

    // Generation 5's stages of progress.
    static int GetMerge5MaxStage();
    static int GetMerge5CurStage();
    static int GetMerge5CurStageProgress();
    static int GetMerge5NeedProgressThisStage(int stage);
    static int GetMerge5PreCumulativeProgress(int stage);
    static int GetMerge5NeedProgressCompleteThisStage(int stage);
    static bool IsMerge5CompleteThisStage(int stage);
    static bool IsMerge5CompleteAllStage();
    static const Merge5StageRewardVo* GetMerge5StageRewardVo(int stage);
    static std::optional<RewardConfigSet> GetMerge5StageReward(int stage);
    static void PickMerge5StageReward(int stage);
    static int GetMerge5Depth();

    // The handbooks of generations 3 to 5: item id to 0 not found, 1 found, 2 opened in the book, in table order.
    static inline OrderedMap<int, int> merge3HandbookDataDic, merge4HandbookDataDic, Merge5HandbookDataDic;
    static inline std::optional<std::vector<Merge3ItemType>> Merge3UnclaimedHandbookRewardTypes;
    static inline std::optional<std::vector<Merge4ItemType>> Merge4UnclaimedHandbookRewardTypes;
    static inline std::optional<std::vector<Merge5ItemType>> Merge5UnclaimedHandbookRewardTypes;
    static void InitMerge3Handbook();
    static void InitMerge4Handbook();
    static void InitMerge5Handbook();
    static void SaveMerge3Handbook();
    static void SaveMerge4Handbook();
    static void SaveMerge5Handbook();
    static void UpdateMerge3Handbook(int id, int state);
    static void UpdateMerge4Handbook(int id, int state);
    static void UpdateMerge5Handbook(int id, int state);
    static bool IsCompleteMerge3HandbookCells(Merge3ItemType type);
    static bool IsCompleteMerge4HandbookCells(Merge4ItemType type);
    static bool IsCompleteMerge5HandbookCells(Merge5ItemType type);
    static bool IsClaimMerge3HandbookCells(Merge3ItemType type);
    static bool IsClaimMerge4HandbookCells(Merge4ItemType type);
    static bool IsClaimMerge5HandbookCells(Merge5ItemType type);
    static bool IsClaimedMerge3HandbookReward(Merge3ItemType type);
    static bool IsClaimedMerge4HandbookReward(Merge4ItemType type);
    static void SetMerge3HandbookRewardClaimFlag(Merge3ItemType type);
    static void SetMerge4HandbookRewardClaimFlag(Merge4ItemType type);
    static bool IsMerge3HaveUnclaimedHandbookReward(Merge3ItemType& type);
    static bool IsMerge4HaveUnclaimedHandbookReward(Merge4ItemType& type);
    static bool IsMerge5HaveUnclaimedHandbookReward(Merge5ItemType& type);
    static bool IsMerge3OnlyHaveUnclaimedHandbookReward(Merge3ItemType& type);
    static bool IsMerge4OnlyHaveUnclaimedHandbookReward(Merge4ItemType& type);
    static bool IsMerge5OnlyHaveUnclaimedHandbookReward(Merge5ItemType& type);
    static void CalcUnclaimedMerge3HandbookRewardTypes();
    static void CalcUnclaimedMerge4HandbookRewardTypes();
    static void CalcUnclaimedMerge5HandbookRewardTypes();
    static std::optional<RewardConfigSet> GetMerge3HandbookRewardConfigSet(Merge3ItemType type);
    static std::optional<RewardConfigSet> GetMerge4HandbookRewardConfigSet(Merge4ItemType type);
    static std::optional<RewardConfigSet> GetMerge5HandbookRewardConfigSet(Merge5ItemType type);
    static std::optional<std::string> GetMerge3HandbookRewardStr(Merge3ItemType type);
    static std::optional<std::string> GetMerge4HandbookRewardStr(Merge4ItemType type);
    static std::optional<std::string> GetMerge5HandbookRewardStr(Merge5ItemType type);
    // After an update that moved generation 3's item ids 12 to 53 up by one: its saved board, stores and handbook.
    static void RecoverMerge3Data();
    // Once an installation: a generation-4 chain already opened in full before claim bits were kept counts as claimed.
    static void MigrateMerge4HandbookRewardClaimFlag();
    static bool IsMerge5NewInHandbook(int id);

    // ---- The merge boards' life (events/merge) ----

    // Fetches the art, opens a run with a fresh board, notes the leftovers of an ended one, and with isFinished (its
    // board window closing after the end) closes it with its offers and clears the board.
    static void CheckMergeActivity(bool isFinished);
    static void CheckMerge2Activity(bool isFinished);
    static void CheckMerge3Activity(bool isFinished);
    static void CheckMerge5Activity(bool isFinished);
    static void CheckMerge6Activity(bool isFinished);
    static void CheckMerge4Activity(bool isFinished);
    // The entry button's red dot.
    static void SetMergeRedPoint(bool show);
    static void SetMerge2RedPoint(bool show);
    static void SetMerge3RedPoint(bool show);
    static void SetMerge4RedPoint(bool show);
    static void SetMerge5RedPoint(bool show);
    static void SetMerge6RedPoint(bool show);
    // Which items of the sixth board the player has met, mirrored from its record ("id_1|id_0").
    static inline std::optional<OrderedMap<int, bool>> _merge6UnlockCache;
    static void InitMerge6UnlockCache();
    static void RefreshMerge6UnlockCache();
    // Marks it met and rewrites the record's string; the caller saves.
    static void SetMerge6ItemUnlocked(int itemId);

    // Generation 6's stages of smiles, and after the last one a coin reward for every 200 smiles.
    static constexpr int Merge6InfiniteStageNeedProgress = 200;
    static constexpr std::string_view Merge6InfiniteStageRewardConfigStr = "2_100";
    static int GetMerge6MaxStage();
    static int GetMerge6CurStage();
    static int GetMerge6DisplayStage();
    static int GetMerge6CurStageProgress();
    static int GetMerge6CurrentStageSegmentNeedProgress();
    static const Merge6StageRewardVo* GetMerge6StageRewardVo(int stage);
    static std::optional<RewardConfigSet> GetMerge6StageReward(int stage);
    static const RewardConfigSet& GetMerge6InfiniteStageRewardCached();
    static bool IsMerge6CompleteThisStage(int stage);
    static bool IsMerge6CompleteAllStage();
    static void AddMerge6SmileProgress(int delta);
    static void PickMerge6StageReward(int stage);
    static void PickMerge6InfiniteStageReward();
    static void TryStoreStageGeneratorReward(const Merge6StageRewardVo* completedStageVo, int completedStageId);
    static bool TryParseBoardItemId(std::string_view slotData, int& itemId);
    static void TryParseBoardCoverId(std::string_view slotData, int& coverId);
    // The first three foods a generator makes; false, and zeros, for an id that is none or makes nothing.
    static bool TryGetMerge6FirstThreeFoodIdsForGenerator(int generatorItemId, std::array<int, 3>& firstThreeFoodIds);
    static bool Merge6Path_IsFoodItemType(int type) { return type >= 3 && type <= 6; }
    static bool Merge6Path_IsGeneratorVo(const Merge6ItemVo* itemVo);
    static bool Merge6Path_TryResolveGeneratorItemId(const Merge6ItemVo& focusVo, int& generatorItemId);
    static void Merge6Path_CollectSameTypeSortedByIdx(int mergeItemType, std::vector<const Merge6ItemVo*>& output);
    static int Merge6Path_CompareItemVoByIdx(const Merge6ItemVo& a, const Merge6ItemVo& b);
    static bool CheckMergeRedPoint();
    static bool CheckMerge2RedPoint();
    static bool CheckMerge3RedPoint();
    static bool CheckMerge5RedPoint(bool = false);
    static bool CheckMerge6RedPoint();
    static bool CheckMerge4RedPoint();
    // An ended board's leftovers: granted at once and shown; false when there was nothing to show (the callback has
    // then run). The boxes never spent become a timed booster, shown by the second window.
    static bool ShowPreMergeRewards(Callback<> callback);
    static bool ShowPreMerge2Rewards(Callback<> callback);
    static bool ShowPreMerge3Rewards(Callback<> callback);
    static bool ShowPreMerge4Rewards(Callback<> callback);
    static bool ShowPreMergeBoxRewards();
    static bool ShowPreMerge2BoxRewards();
    static bool ShowPreMerge3BoxRewards();
    static bool ShowPreMerge5Rewards(Callback<> callback);
    static bool ShowPreMerge5BoxRewards();
    static bool ShowPreMerge6Rewards(Callback<> callback);
    static bool ShowPreMerge6BoxRewards();
    static bool ShowPreMerge4BoxRewards();
    static std::string GetPreMergeRewards();
    static std::string GetPreMerge2Rewards();
    static std::string GetMergeSettleRewardStr(const MergeItemVo& row);
    static std::string GetPreMergeBoxRewardStr(int itemNum);
    static int GetPreMergeBoxRewardIdx(int itemNum);
    static void GrantPreMergeBoxRewards(ActivityType type);
    // The vertical chain's gifts never taken, granted and shown; true when a window opened.
    static bool GetNotGainedVerticalEndlessGifts(ActivityType type);
    // The free cells that a board's closed endless chain still owes, granted, saved and shown in one go; false when it
    // owes none. The board or its chain.
    static bool GetMergeUnClaimEndlessGifts(ActivityType type, Callback<const std::string&> loadFailed = {},
                                            bool usePopSkipBlack = false, bool fromAutoPopupQueue = false);

    // The end of the collect event that is not closed, red first; -1 without one.
    static int64_t GetCollectActivityEndTime();

    // ---- The two mission events (mission/) ----

    static constexpr std::string_view kMission1RedPointKey = "Mission1RedPoint";
    static constexpr std::string_view kMission2RedPointKey = "Mission2RedPoint";
    // Open, finish and close: opens when the rules allow and enough missions qualify, and closes once the run has
    // ended and its top reward is claimed or its window's last look has been used.
    static void CheckMission1();
    static void CheckMission2();
    static bool CheckDownloadMission1Resource(int activityId);
    static bool CheckDownloadMission2Resource();
    // Draws the run's missions, once a run.
    static void InitMission1Data();
    static void InitMission2Data();
    static bool IsInitMission1Data();
    static bool IsInitMission2Data();
    // How many missions could be drawn now; with needMutex, at most one of each group.
    static int GetCanAddMission1Count(bool needMutex);
    static int GetCanAddMission2Count(bool needMutex);
    static bool CanAddToMission1(int missionId, const std::vector<int>& mutexList, bool needMutex);
    static bool CanAddToMission2(int missionId, const std::vector<int>& mutexList, bool needMutex);
    static bool CanAddLevelCupMission();
    static bool CanAddMysteriousPalaceMission();
    static bool CanAddCumulativeWinsMission();
    static bool CanAddCollectRedMission();
    static bool CanAddLevelPassHardestMission();
    static bool CanAddCardMission();
    static bool CanAddHelpGameMission();
    static bool CanAddMergeMission(ActivityType missionType, int mergeActivityId);
    static bool CanAddLevelCup2Mission();
    static bool CanAddBalloonDogMission();
    static bool CanAddBalloonRaceMission();
    static bool CanAddCollectPlaneMission();
    static bool CanAddLevelPassHardMission();
    static int GetMission1InitProgress(int missionId);
    static int GetMission2InitProgress(int missionId);
    // The stage targets of the drawn missions, read once a run.
    static void ParseMission1TargetCount();
    static void ParseMission2TargetCount();
    static void EnsureMission1TargetCount(int missionId);
    static void EnsureMission2TargetCount(int missionId);
    // A mission's target at a stage: 0 without targets, the last one past them.
    static int GetMission1StageCount(int stage, int missionId);
    static int GetMission2StageTargetCount(int stage, int missionId);
    static int GetMission1CurStageCount(int missionId);
    static int GetMission2CurStageTargetCount(int missionId);
    static bool IsIgnoreMissionEndTime(int missionId);
    // Progress of one kind, from wherever the game makes it.
    static void AddMission1Progress(Mission1Type type, int progress);
    static void AddMission2Progress(Mission2Type type, int progress);
    static void CreditMissions(Mission1Type first, Mission2Type second, int progress) {
        AddMission1Progress(first, progress);
        AddMission2Progress(second, progress);
    }
    static void SetMission1RedPoint(bool isShow);
    static void SetMission2RedPoint(bool isShow);
    static RewardConfigSet GetMission1RewardConfigSet(int stage);
    static std::string GetMission1StageRewardBoxDesc(int stage);
    static RewardConfigSet GetMission1BigRewardConfigSet();
    static std::string GetMission1BigRewardBoxDesc();
    static RewardConfigSet GetMission2RewardConfigSet(int rewardBoxIndex);
    static std::string GetMission2RewardBoxDesc(int rewardBoxIndex);
    static int GetMission2BoxRewardNeedProgress(int boxIndex);
    // The tickets that a claim pays: by the mission's place in the list and the stage.
    static int GetMission2RewardCount(int stage, int missionId);
    static void ReplaceMission1(int index, int newMissionId);
    static void ReplaceMission2(int index, int newMissionId);
    // Mission 1's table of targets by kind, and Mission 2's.
    static inline OrderedMap<int, std::vector<int>> _mission2StageTargetProgressList;
    static inline OrderedMap<int, std::vector<int>> _mission2ToStageTargetProgressList;
    static inline bool _isParseMission1TargetCount = false, _isParseMission2TargetCount = false;

    // The tips of passed stages: pending until their screen lets them through, then queued and shown one by one.
    static inline std::vector<MissionTipsData> _allNeedPopMissionTips;
    static inline std::deque<MissionTipsData> _missionTipsQueue;
    static inline bool _isPlayingMissionTipsPop = false;
    // A tip window is open or on its way.
    static inline bool IsShowingMissionTips = false;
    // The kinds whose tips the home screen lets through.
    static constexpr std::array<int, 11> _mainSceneCheckMissionIds{101, 104, 106, 109, 110, 201,
                                                                   202, 204, 206, 209, 210};
    static void AddAllNeedPopMissionTips(MissionTipsData data);
    static void CheckMissionTips(int missionId);
    static void CheckMainSceneMissionTips();
    static bool IsMissionTipsActivityOpening(int missionId);
    static Routine PlayMissionTipsPop();
    static void ClearAllMissionTips();
    static void ClearMissionTipsByMissionType(int missionType);
    static void DiscardClosedActivityMissionTips(int missionId);

    // ---- The mysterious palace (mysterious_palace/): stages of blocks dug with picks over hidden gems ----

    // The open and close check; the home screen runs it at set-up and when its content arrives.
    static void CheckMysteriousPalaceActivity();
    // True once its content is here; otherwise fetches it when the player is near its level.
    static bool CheckDownloadMysteriousPalaceResource(int activityId);
    static void InitMysteriousPalaceConfig();
    static int GetMPInitialPickCount();
    static int GetMPDailyPickCountPerTimes();
    static int GetMPDailyPickMaxTimes();
    static int GetMPMaxStageCount();
    static const std::vector<MysteriousPalaceStageConfig>& GetMPStageConfigList();
    // Null for an index outside the stages.
    static const MysteriousPalaceStageConfig* GetMPStageConfig(int stage);
    static const MysteriousPalaceStageConfig* GetMPCurrentStageConfig();
    static int GetMPCurrentStageWidth();
    // Scatters the current stage's gems; without a stage the layout goes.
    static void GenerateMPStage();
    static std::optional<std::vector<int>> CalcMPItemPosition(int width, int height,
                                                              const std::vector<const MysteriousPalaceItemVo*>& items);
    // Blocks by cell; the caller keeps to the board.
    static bool GetMPBlockUnlock(int x, int y);
    static void SetMPBlockUnlock(int x, int y, bool isUnlock);
    // One pick for one block; every block at once for as many picks as are closed.
    static bool UnlockMPBlock(int x, int y);
    static bool UnlockMPAllBlock();
    // Closed blocks over a gem of the current stage; 0 for a gem without a place.
    static int GetMPItemLockCount(int itemIndex);
    static bool IsMPItemUnlock(int itemIndex) { return GetMPItemLockCount(itemIndex) < 1; }
    static int GetMPUnlockedItemCount();
    // The current stage's uncovered gems, a bit each.
    static int64_t GetItemUnlockFlag();
    static int GetMPLockBlockCount();
    // The picks still needed to uncover every gem of the stage.
    static int GetMPAllItemRequiredPickCount();
    // The picks open every closed block of this stage and every block of the stages after it.
    static bool IsMPPickAbsolutelyEnough();
    static bool IsMPStageBlockFull();
    // Moves on when every gem of the stage is uncovered.
    static bool CheckStartMPNextStage();
    static bool IsMPRewardClaimed(int rewardIndex);
    static void SetMPRewardClaimed(int rewardIndex, bool isClaimed);
    static bool CheckMPReward(int rewardIndex);
    static bool ClaimMPReward(int rewardIndex, RewardConfigSet& rewardConfig);
    // The stages claimed, a bit each; their rewards merged into the set.
    static int64_t ClaimMPAllReward(RewardConfigSet& rewardConfigSet);
    static bool IsMPAllRewardClaimed();
    static bool IsMPExistReward();
    static bool CheckMPAllReward();
    static int GetMPDailyPickTimes();
    static void CheckMPDailyPick();
    static bool ClaimMPDailyPick();
    static void EnterMysteriousPalaceActivity();
    static bool ShouldMPLastConfirm(bool ignorePickCount);
    static bool ConfirmMPQuit();
    static void ClearMysteriousPalaceData();
    static void SyncMysteriousPalaceMissionProgress(int progress);
    static int GetMPBlockIndex(int x, int y, int width) { return x + y * width; }
    static bool GetMPBlockFlag(uint64_t flag, int index) { return (flag >> (unsigned(index) % 64)) & 1; }
    static void SetMPBlockFlag(uint64_t& flag, int index, bool value) {
        const uint64_t bit = uint64_t(1) << (unsigned(index) % 64);
        flag = value ? flag | bit : flag & ~bit;
    }
    // The console's: a fresh run on its first stage, the current board drawn anew, and the board as a grid in the log.
    static void DebugResetMPData();
    static void DebugRegenerateBoard();
    static void DebugPrintPositionData();

    // ---- The piggy bank and the coin challenge, which take turns to own a price period (piggy_bank/,
    // coin_challenge/) ----

    static constexpr int PiggyCoinChallengeTierMax = 3;
    // Adopts an offer that runs while the period record has never been used.
    static void FillPiggyCoinChallengeTierFromOpening();
    // A new period for `owner` ending at endTime, or the owner's own period continued; false while the other offer
    // owns a live period, or when endTime is already past.
    static bool TryOpenPiggyCoinChallengePeriod(PiggyCoinChallengePeriodOwner owner, int64_t endTime, int& tier);
    static bool TryOpenPiggyCoinChallengePeriod(PiggyCoinChallengePeriodOwner owner, int64_t endTime);
    static int ResolvePiggyCoinChallengeOpenTier(const PiggyCoinChallengeTierData& data);
    static int GetPiggyCoinChallengeMinTier();
    static int ClampPiggyCoinChallengeTier(int tier);
    static bool IsPiggyCoinChallengeOnSaleForFill(PiggyCoinChallengePeriodOwner owner);
    static bool IsPiggyCoinChallengePeriodAlive(PiggyCoinChallengePeriodOwner owner);
    static int GetPiggyCoinChallengeOpenTier();
    static void OnPiggyCoinChallengeBought();

    // The piggy bank: a share of the coins won in levels, bought whole once it holds its open amount.
    static void CheckPiggyBankActivity();
    static void InitPiggyBankConfig();
    static void InvalidatePiggyBankConfigCache();
    static bool CheckDownloadPiggyBankResource(int activityId);
    static bool IsPBOpen();
    static int GetPBOpenProgress();
    static int GetPBFullProgress();
    static int GetPBOffPercent();
    static bool IsPBDiscount();
    static void ResetPiggyBank();
    // The kind of automatic window due now; false while the bank is closed or bought.
    static bool GetPBCurPopUpType(PiggyBankAutoPopUpType& type);
    static bool ShouldPBPopUp();
    static void NotifyPBPopUpComplete();
    static bool GetPBAutoPopUp(PiggyBankAutoPopUpType type);
    static void SetPBAutoPopUp(PiggyBankAutoPopUpType type, bool value);
    static void InitPBAutoPopUp();
    static void ClearPBAutoPopUp();
    static void SendTimeOutEvent();
    static std::string GetPBIapKeyByTier();
    static IapProduct* GetPBIapProduct();
    static IapProduct* GetPBDiscountIapProduct();
    // The grant of a bought bank: every coin in it, once. Empty when the bank cannot be sold now.
    static RewardConfigSet GetPBReward();
    // Coins that entered the bank since the home screen last flew them to its button.
    static inline int PBLastGottenProgress = 0;

    static inline int m_pbOpenProgress = -1, m_pbFullProgress = -1, m_pbOffPercent = 60, m_pbProgressRatio = -1,
                      m_pbConfigTier = -1, m_pbAutoPopUpFlag = -1;
    static inline IapProduct* m_pbIapProduct = nullptr;

    // The coin challenge: tiers reached by new levels, claimable once its pack is bought.
    static void CheckCoinChallengeActivity(bool isFinished);
    static void InitCoinChallengeCfg();
    static int GetCoinChallengeUnlockId();
    static std::string GetCoinChallengeVoRewardByTier(const CoinChallengeVo* vo);
    static std::string GetCoinChallengeRewardStr();
    static bool IsCoinChallengeDiscount();
    static bool CheckCoinChallengeRedPoint(int num = -1);
    // Pays out the reached, unclaimed tiers of a bought, ended challenge; false when there are none.
    static bool GetCoinChallengeRewards(Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                        bool fromAutoPopupQueue);
    static void PickCoinChallengeRewards(const IapProduct& product);
    // The claim of one reached tier in the window, after the pack was bought; false when it may not be claimed.
    static bool ClaimCoinChallengeTier(int id);
    static bool IsCoinChallengeTierClaimed(int id);
    static inline std::vector<const CoinChallengeVo*> coinChallengeVos;
    static inline int coinChallengeMaxCount = 0;
    static inline bool isCoinChallengeBuyInLevel = false;
};
