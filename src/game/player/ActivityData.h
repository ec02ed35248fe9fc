// The saved state of the live events: what every event has, and the progress of those without a record of their own.
// Change what you need, then call SaveData once.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "game/core/kinds/ActivityType.h"

#include <optional>
#include <string_view>

struct ActivityListVo;
struct SettledRuns;

struct ActivityInfo {
    int Id = 0;              // the ActivityType of the event
    int State = 0;           // 0 closed, 1 open, 2 finished
    int PopupDailyTimes = 0; // automatic pop-ups shown today
    int PopupTotalTimes = 0; // automatic pop-ups shown since the event opened
    int64_t EndTime = 0;     // end of the current run, milliseconds since 1970 UTC
    int OpenTimes = 0;       // how many times the event has opened
    int PopupCurLevel = 0;   // the highest unlocked level when the event last popped up
    int StartFailedTimes = 0;
    int GuideState = 0; // the step reached in the event's tutorial
    int Theme = 0;      // the event's ActivityTheme for this run (0 none .. 17)
    int HasShowUI = 0;  // 1 once the event's window has been shown in this run

    // Some events go on to higher states of their own.
    static constexpr int kClosed = 0, kOpen = 1, kFinished = 2;
    RECORD(ActivityInfo);
};

// A reward that is set aside for later.
struct ActivityRewards {
    std::string rewardStr;
    int64_t getTime = 0;
    RECORD(ActivityRewards);
};

struct ActivityData {
    OrderedMap<int, ActivityInfo> activityInfos;      // one entry per event type that has ever been set
    OrderedMap<int, ActivityRewards> activityRewards; // rewards an event type has set aside until they are granted
    int64_t LevelDoubleRewardEndTime = 0;             // until this time level rewards are doubled
    int CollectActivityLv = 0;                        // the collect events' stage level (collect-red and collect-plane)
    int CollectActivityNum = 0;                       // items collected in the collect events' current stage

    // Level pass
    int levelPassEndLevel = 0;    // the last level of the current pass
    int levelPassCurIdx = 0;      // index of the current step
    int levelPassRewardIdx = 0;   // index of the next reward
    int levelPassRandomSeed1 = 0; // first seed for choosing its levels
    int levelPassRandomSeed2 = 0; // second seed for choosing its levels

    // Perks
    int64_t ActivityStep2_EndTime = 0;  // until this time each level starts with two extra moves (item steps 2)
    int64_t ActivityMaxHp3_EndTime = 0; // until this time the life cap is raised by 3

    // Battle pass
    int64_t BattlePassTicketEndTime = 0;   // end time of the bought premium ticket
    int BattlePassLv = 0;                  // level reached
    int BattlePassNum = 0;                 // points within the level
    int BattlePassShowLv = 0;              // level last shown to the player
    int BattlePassShowNum = 0;             // points last shown
    std::vector<int> BattlePassGetRewards; // rewards already claimed
    int64_t BattlePassEndTime = 0;         // end of the current pass
    int64_t PreBattlePassEndTime = 0;      // end of the previous pass
    int PreBattlePassLv = 0;               // level reached in the previous pass
    int BattlePassPopState = 0;            // which purchase reminders were shown

    // Merge 1
    int MergeShowLevel = 1;          // level of the board shown
    int MergeMultiple = -1;          // chosen box multiplier (1 to 3; -1 not chosen)
    bool MergeGetBigReward = false;  // the big reward was taken
    std::string MergeSaveID;         // saved board items as text
    int MergeItemNum = 0;            // boxes held
    std::string MergeShowScore;      // saved map state as text
    int MergeMaxQiPaoNum = 0;        // most bubbles reached
    int MergeTodayOpenCount = 0;     // openings of the board today
    int MergeEndlessGiftCount = 0;   // endless-gift steps taken
    int MergeGiftClaimCount = 0;     // gifts claimed
    int MergeGiftCount = 0;          // gifts available
    int VerticalEndlessGiftStep = 1; // step of the vertical endless gift
    int MergeTotalOpenTimes = 0;     // runs of the event played

    // Merge 2
    int Merge2ShowLevel = 1;
    int Merge2Multiple = -1;
    bool Merge2GetBigReward = false;
    std::string Merge2SaveID;
    int Merge2ItemNum = 0;
    std::string Merge2ShowScore;
    int Merge2MaxQiPaoNum = 0;
    int Merge2TodayOpenCount = 0;
    int Merge2EndlessGiftCount = 0;
    int Merge2GiftClaimCount = 0;
    int Merge2GiftCount = 0;
    int Merge2GiftBuyTimes = 0; // gift packs bought
    int Vertical2EndlessGiftStep = 1;
    int Merge2TotalOpenTimes = 0;

    // Merge 3
    int Merge3ShowLevel = 1;               // level of the board shown
    bool Merge3GetBigReward = false;       // the big reward was taken
    std::string Merge3SaveID;              // saved board items as text
    int Merge3ItemNum = 0;                 // boxes held
    std::string Merge3ShowScore;           // saved map state as text
    std::string Merge3Handbook;            // handbook entries as text
    int Merge3HandbookRewardClaimFlag = 0; // bit per handbook reward type claimed
    int Merge3UnlockCloudIdx = 1;          // index of the next cloud to unlock
    int Merge3LandNum = 1;                 // land (seed) count
    int Merge3WoolNum = 0;                 // wool count
    int Merge3MaxBubbleNum = 0;            // most bubbles reached
    int Merge3TodayOpenCount = 0;          // openings today
    int Merge3EndlessGiftCount = 0;        // endless-gift steps taken
    int Merge3GiftBuyTimes = 0;            // gift packs bought
    int Vertical3EndlessGiftStep = 1;      // step of the vertical endless gift
    int Merge3TotalOpenTimes = 0;          // runs played
    bool IsMerge3AutoActivated = false;    // automatic merging is switched on
    bool IsMerge3AutoBtnUnlocked = false;  // the automatic-merge button is unlocked
    bool IsMerge3AutoFreeConsumed = false; // the free automatic-merge use is spent

    // Merge 4
    int Merge4ShowLevel = 1;               // level of the board shown
    bool Merge4GetBigReward = false;       // the big reward was taken
    std::string Merge4SaveID;              // saved board items as text
    std::string Merge4RepositoryID;        // saved storage items as text
    int Merge4ItemNum = 0;                 // boxes held
    std::string Merge4ShowScore;           // saved map state as text
    std::string Merge4Handbook;            // handbook entries as text
    int Merge4HandbookRewardClaimFlag = 0; // bit per handbook reward type claimed
    int Merge4MaxBubbleNum = 0;            // most bubbles reached
    int Merge4EndlessGiftCount = 0;        // endless-gift steps taken
    int Merge4GiftBuyTimes = 0;            // gift packs bought
    int Vertical4EndlessGiftStep = 1;      // step of the vertical endless gift
    bool Merge4NeedOpenDoor = false;       // a door waits to be opened
    int Merge4TotalOpenTimes = 0;          // runs played

    // Winning streak
    int WinningStreakStartLv = 0;  // highest unlocked level when the streak event started
    int WinningStreakCount = -1;   // current streak (-1 not started)
    int WinningStreakPreCount = 0; // streak before the last level (-1 while the event is closed)

    // Super colour
    int SuperColorState = 0;                // state (2 active)
    int SuperColorWinStreakCount = 0;       // wins in a row
    int SuperColorRecordWinStreakCount = 0; // recorded streak

    // Dream adventure
    int DreamAdventureState = 0;          // state
    int DreamAdventureWinStreakCount = 0; // wins in a row
    int64_t DreamAdventureNextTime = 0;   // time of the next attempt
    bool DreamAdventureInGame = false;    // a level of it is being played

    // New-player tasks
    int64_t newFriendTaskMask = 0; // bit per task done

    // Coin challenge
    int coinChallengeCount = 0;                  // progress count
    int64_t coinChallengeMask = 0;               // bit per reward taken
    int coinChallengeState = 0;                  // state
    bool IsTriggerCoinChallengeDiscount = false; // its discount offer was triggered

    // Level cup
    int LevelCupState = 0;   // state
    std::string CupRankId;   // the player's leaderboard group id
    int LevelCupNum = 0;     // cups won
    int LevelCupStart = 0;   // 1 once the player has been assigned a cup group
    int LevelCupVersion = 0; // version of the cup run the data belongs to

    // Second level cup
    int LevelHamburgerCupState = 0;          // state
    std::string HamburgerCupRankId;          // leaderboard group id
    int LevelHamburgerCupNum = 0;            // cups won
    int LevelHamburgerLastCupNum = 0;        // cups last shown
    int LevelHamburgerCupStart = 0;          // 1 once the player has been assigned a cup group
    int LevelHamburgerCupVersion = 0;        // version of the run
    int LevelHamburgerCupStreakCount = -1;   // current win streak (-1 none)
    int LevelHamburgerCupStreakPreCount = 0; // streak before the last level

    // One-on-one race
    int OneOnOneState = 0;               // state
    int OneOnOneRobotId = 0;             // the opponent
    int OneOnOneRobotCfgId = 2;          // the opponent's configuration row
    int OneOnOneStreakCount = 0;         // races won in a row
    int OneOnOneEnergyCount = 0;         // the player's energy
    int OneOnOneRobotEnergyCount = 0;    // the opponent's energy
    int64_t OneOnOneRobotUpdateTime = 0; // time of the opponent's last update

    // Weekend gift
    int WeekendGiftNormalThemeIdx = 0; // index of the normal theme
    int WeekEndGiftIdx = 0;            // the current gift (type plus offer index)

    // Monthly gift
    int MothlyGiftClaimCount = 0;              // gifts claimed
    std::string MonthlyGiftReissueProductName; // product whose free reward is to be handed out again

    // Super colour
    bool SuperColorHasFailedAfterActivation = false; // a level was lost while it was active

    // Balloon dog
    int BalloonDogStageIdx = 0;       // stage
    int BalloonDogProgress = 0;       // progress in the stage
    int BalloonDogLifePoint = 0;      // life points
    bool IsBalloonDogChecked = false; // the player has seen the current state
    int64_t BalloonDogRewardFlag = 0; // bit (index − 1) per reward claimed
    int BalloonDogType = 0;           // variant of the event

    // Balloon race
    std::vector<int> BRRobotIds;             // the opponents
    std::vector<int> BRPLayerData;           // the opponents' player data
    std::vector<int> BRProgress;             // progress per racer
    std::vector<int64_t> BRCompleteDateline; // completion time per racer
    int BRRound = 0;                         // round
    int BRPerformanceScore = 0;              // performance score
    int BRPickReward = 0;                    // rewards taken, by round bit
    bool BRIsShowCanClaimReward = false;     // the claimable-reward hint is due

    // Cumulative wins
    std::vector<int> CWRobotIds;             // the opponents
    std::vector<int> CWPLayerData;           // the opponents' player data
    std::vector<int> CWProgress;             // progress per racer
    std::vector<int64_t> CWCompleteDateline; // completion time per racer
    int CWRound = 0;                         // round
    int CWPerformanceScore = 0;              // performance score
    int CWPickReward = 0;                    // rewards taken, by round bit
    bool CWIsShowCanClaimReward = false;     // the claimable-reward hint is due

    // Mysterious palace
    int MPStage = 0;                  // stage
    uint64_t MPStateFlag1 = 0;        // bit per unlocked block, first 64
    uint64_t MPStateFlag2 = 0;        // bit per unlocked block, next 64
    int MPPickCount = 0;              // picks available
    int MPDailyPickTimes = 0;         // daily free picks taken
    int64_t MPLastDailyPickTime = 0;  // time of the last daily pick
    std::vector<int> MPItemsPosition; // positions of the stage's items
    int64_t MPRewardFlag = 0;         // bit per reward claimed

    // Piggy bank
    int PBProgress = 0;               // coins in the bank
    bool IsTriggerPBDiscount = false; // its discount offer was triggered

    // A copy; all zeros for an event that has no entry.
    ActivityInfo GetActivityInfo(ActivityType type) const { return activityInfos.ValueOr(static_cast<int>(type)); }
    bool IsActivityClosed(ActivityType type) const { return GetActivityInfo(type).State == ActivityInfo::kClosed; }
    bool IsActivityOpening(ActivityType type) const { return GetActivityInfo(type).State == ActivityInfo::kOpen; }
    bool IsActivityFinished(ActivityType type) const { return GetActivityInfo(type).State == ActivityInfo::kFinished; }
    ActivityTheme GetActivityTheme(ActivityType type) const { return ActivityTheme{GetActivityInfo(type).Theme}; }

    // These change memory only. SetActivityState creates a missing entry; the others then do nothing.
    void SetActivityState(ActivityType type, int state);
    void SetActivityEndTime(ActivityType type, int64_t endTime);
    void SetActivityPopupLevel(ActivityType type, int level);
    void SetActivityDailyPopupTimes(ActivityType type, int times);
    void AddActivityDailyPopupTimes(ActivityType type, int times = 1);
    void SetActivityTotalPopupTimes(ActivityType type, int times);
    void AddActivityTotalPopupTimes(ActivityType type, int times = 1);
    void SetActivityOpenTimes(ActivityType type, int times);
    void AddActivityTotalShouUITimes(ActivityType type);
    void SetActivityStartFailedTimes(ActivityType type, int times);
    void SetActivityGuideState(ActivityType type, int step);
    void SetActivityTheme(ActivityType type, ActivityTheme theme);
    void ConsumeAutoMergeFreeIfMissed();
    // Offers the discounts of the piggy bank and the coin challenge to a player who has let a run pass and never paid.
    void SetDiscountFlag();
    // Also credits the missions.
    void SetCollectActivityLv(int level);
    void SetLevelCupRankId(const std::string& rankId);
    void SetHamburgerCupRankId(const std::string& rankId);
    // The index runs from 1 to 64.
    bool IsBalloonDogRewardClaimed(int index) const;
    void SetBalloonDogRewardClaimed(int index);

    // The open rules of an event, read from its row of the event list. endTime is in calendar ticks, -1 for no end;
    // addLevel looks ahead of the highest unlocked level. A later check closes an event past its end, in memory.
    bool CheckActivityOpenConditions(const ActivityListVo& activityVo, bool isFirstCheck, int64_t& endTime,
                                     bool& isCompleted, int addLevel = 0);
    bool CheckActivityOpenCondition(const ActivityListVo& activityVo, std::string_view condition, int64_t& endTime,
                                    int addLevel = 0);
    // Starts the clock of an event that runs from the player's joining. Memory only.
    void JoinActivity(ActivityType type);
    // The pop-up rules: by kind (false while closed unless ignoreState), by row, and for one timing code.
    bool CheckActivityPopup(ActivityType type, bool ignoreState);
    bool CheckActivityPopup(int type, bool ignoreState);
    bool CheckActivityPopup(const ActivityListVo& activityVo);
    bool CheckActivityPopup(const ActivityListVo& activityVo, std::string_view showTiming);

    // These save.
    void SaveData();
    // Begins a new run of an event that has an entry.
    void OpenActivity(ActivityType type, int64_t endTime, bool isCompleted = false);
    // Sets a reward aside, in place of an earlier one,
    void SaveRewards(ActivityType type, const std::string& rewardStr);
    // and grants it. False when there is none. Granted, it is noted paid among the settled runs (its kind
    // PaidNotes::kSetAsidePaidKinds + the event's, its moment set aside for the run's end, PaidNotes::PartOf its
    // rewards for the part), so that one set aside in a copy of the save that the account's two devices share is paid
    // once: the other device, whose notes came with its copy, takes it for nothing more, and one granted on each apart
    // is paid once when their copies meet.
    bool AddSaveRewards(ActivityType type);
    void ResetBalloonDogActivityData();
    RECORD(ActivityData);
};

// No run of an event lasts longer than this beyond what its row gives it (a week gift's own two weeks, a month's run).
inline constexpr int64_t kLongestEventRunMs = 35 * 86'400'000LL;
// What a clock turned since the last launch leaves in the events' record: a run whose end lies further ahead than any
// run of its kind lasts, or after the end of one of its kind that ran out and that the clock has not reached again, or
// whose opening is noted at a moment the clock has not reached, opened while the device's clock stood ahead of where
// it is now: it ends a moment ago, so that
// its section settles it once as it settles any ended run, and the running period opens. A later run of a period
// that ran out before (the record of settled runs, PlayerData's SettledRuns), which has run out again, ends without
// being settled again, and may open once more when the clock comes back inside it. A run that began to wait once the
// clock had passed its end (its results, a last chance, its chests), whose end the clock has not reached now, runs
// again in the state it had. Saves when one changed.
void EndRunsAheadOfTheClock(ActivityData& data);
// Whether the kind's run is one that a launch ended before its opening, its clock set back before the moment the run
// opened: no run begun yet. The launch that finds the clock past that opening again gives it back its own end. One
// that a launch met further ahead than any run lasts was opened by a clock set ahead, and ends as it stands.
bool IsRunBeforeItsOpening(ActivityType type);
// The moment at which the run of the kind that ends at `endMs` first opened, where that was before now: a run the
// clock stands in again after a launch ended it or let it go (the clock set back before its opening, or past its
// end and back). Nothing for a run opened now for the first time.
std::optional<int64_t> RunFirstOpenedAt(ActivityType type, int64_t endMs);
// Whether the clock stands more than an hour before `opened`, the opening of a run it finds still running: a clock
// set back before the run began (before the install too, where a launch settles nothing). That clock's calendar is not
// the run's, and the look the run opened in stays, so that the true clock finds it as the honest road has it.
bool ClockBeforeOpening(int64_t opened);
// The kind's run of the period that ends at `end`, just opened (its section's own opening done), goes on from what
// its section put aside of that period's run that a launch ended before its opening (a clock set ahead opened it, or
// a clock set back ended it): taken out, once. Answers whether it did.
bool TakeBackRunPutAside(ActivityType type, int64_t end);
// Whether the kind's latest opening, of the run that ends at `endMs`, opened that period again as one counted among its
// openings before (OpenActivity counted it no more): what counts the kind's runs of its own counts it no more either.
bool OpenedAgainAsCounted(ActivityType type, int64_t endMs);
// The runs whose end has passed and is noted among the settled runs, settled before (on this device, or on another
// device of the account, whose record the save has taken in): each closes without being settled again, as the device
// that settled it closed it, so that its end window or its prizes pay once; a kind whose check settles a run met
// again (its hooks say so) is left to it, and so is a kind whose every opening begins its run afresh where the run's
// end is among `settledHere`, the runs this device settled itself: the run it holds is one that a clock turned back
// opened again since. Saves when one closed; answers whether one did.
bool EndRunsSettledBefore(ActivityData& data, const SettledRuns* settledHere = nullptr);
