// The five-seat race against four robots that the balloon race and cumulative wins both are: the seats, the robots'
// simulated levels, the ranking, the rounds, the claim and what the race window last showed. The two differ in a few
// rules, written in their RaceKind: a lost level pops the balloons; one racer or three reach the target; the reward's
// card packs are once per round or once per place; their names in analytics and in the preferences.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/events/balloon_race/RaceMatch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ActivityData;
struct RewardConfigSet;

// The saved fields of one race in the live-event record.
struct RaceRecord {
    std::vector<int>& robotIds; // per seat the robot row, -1 for the player (seat 0)
    std::vector<int>& names;    // per seat the PlayerName row of a robot's profile, -1 for the player
    std::vector<int>& progress;
    std::vector<int64_t>& times; // per seat the time of its last change; the robots simulate on from it
    int& round;
    int& score; // the hidden strength that picks the robots' tier
    int& pickReward;
    bool& canClaimShown;
};

// One round's reward for a place.
struct RaceReward {
    std::string rewards;
    int score = 0; // added to the strength when claimed
    int fail = 0;  // taken from it when the robots win the round (the first place's row)
};

struct RaceKind {
    ActivityType type = ActivityType::None;
    std::string_view analytics;                        // the analytics event
    std::string_view logName;                          // in the log, "BalloonRace" or "CumulativeWins"
    std::string_view positionKey, roundKey, failedKey; // preference keys; no failed bits without the last
    // A lost level empties the player's progress, and a robot's lost simulated level its own.
    bool lossEmpties = false;
    // How many racers reach the target before the rest stop one short, by round.
    int (*finishersOf)(int round) = nullptr;
    // Card packs are granted once per round number (balloon) or, from round 3 on, once per place (cumulative).
    bool cardsByRound = true;
    // Claims and lost races are told by these words in analytics; an empty one sends nothing.
    std::string_view claimWord, scoreWord, failWord;
    RaceRecord (*record)(ActivityData& data) = nullptr;
    std::optional<RaceReward> (*rewardOf)(int round, int rank) = nullptr;
    // The manager's flags of this race: the start window is due, the player has gained a step this run, and why the
    // start window shows (BalloonRaceStartType or CumulativeWinsStartType, which share their values).
    bool* showPic = nullptr;
    bool* gottenProgress = nullptr;
    void (*setStartType)(int startType) = nullptr;
    // Racers at the target that end the race.
    int finishedAt = 1;
};

class FiveSeatRace {
public:
    static constexpr int kSeats = 5;

    explicit FiveSeatRace(const RaceKind& kind) : kind(kind) {}

    const RaceKind& Kind() const { return kind; }
    RaceRecord Record() const;

    void InitConfig();
    bool CheckDownload(int activityId) const;
    void Check();
    bool TryStart(bool showTips, bool needInit);
    void Initialize();
    bool IsInitialized() const;
    void Update();
    void NotifySuccess();
    void NotifyFailed();

    int MaxProgress(int round);
    int PlayerIndex() const;
    int CompleteCount();
    bool IsFinished();
    bool IsPlayerComplete();
    int Rank(int index, bool updateRaceData);
    std::vector<int> RankList(bool updateRaceData);
    bool HasReward();
    // The round (balloon) or the place (cumulative) claimed, or -1.
    int Claim(RewardConfigSet& rewards);
    void DropClaimedCards(RewardConfigSet& rewards, int bit) const;
    void SetRewardState(int bit);
    bool IsGetReward(int bit) const;
    void StartNextRound();
    bool CheckRestartRound();
    void ClearRaceData();
    void Reset();
    void ResetData();

    std::vector<int> LastShownPositions();
    void SyncLastShownPositions();
    bool ShouldShowFirstEnterTips();
    int LastShownRound();
    void SetLastShownRound(int round);
    bool ShouldShowFail(int index);
    void SetShouldShowFail(int index, bool shouldShow);
    int ShownFailedFlag();
    void SetShownFailedFlag(int flag);

    int CalcRobotId(int performanceScore);
    void InitRankList();
    void UpdateRank();
    int CalcRobotProgress(int robotId, int64_t srcTime, int64_t dstTime, int curProgress, int maxProgress,
                          int64_t& lastTime, bool& failed) const;

private:
    const RaceKind& kind;
    std::vector<RaceMatch> matches;
    std::vector<int> roundTargets;
    std::vector<int> rankList; // the seats in rank order
    std::vector<int> rankDict; // per seat its place
    std::optional<std::vector<int>> lastShownPositions;
    int lastShownRound = -1;
    int shownFailedFlag = -1;
};
