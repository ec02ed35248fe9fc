// The saved state of the two mission events. A mission's id is its Mission1Type or Mission2Type.
//
// Mission 1 has four missions and four stages: a mission that reaches a stage's target gives a drop, four drops of
// one stage open that stage's box, and the four boxes unlock the big reward. Mission 2 has five missions and five
// stages: each claim pays tickets by the mission's place in the list, and the tickets open three boxes on one bar.
#pragma once

#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

struct RewardConfigSet;

ENUM(Mission1Type, LevelCup = 101, MysteriousPalace, CumulativeWins, CollectRed, Coins, PassSuperHardLevels,
     CollectCards, Decoration, FirstTryPass, CreateColorBalls, Merge1, Merge2, Merge3, Merge4, Merge5, Merge6);
ENUM(Mission2Type, LevelHamburgerCup = 201, BalloonDog, BalloonRace, CollectPlane, Coins, PassHardLevels, CollectCards,
     Decoration, FirstTryPass, CreateColorBalls, Merge1, Merge2, Merge3, Merge4, Merge5, Merge6);

struct OneMissionData {
    int MissionId = 0;
    int Progress = 0;
    int ClaimRewardFlag = 0; // a bit for each stage
    RECORD(OneMissionData);
};

// The record of a mission run that was let go once its end had passed, kept until another such run is let go: a clock
// that stood ahead lets the running period's run go early, and when it comes back inside that period the run opens
// again with the same missions, their progress and what they paid, where it would otherwise draw new ones. A kept
// run whose end the clock has not reached is not put aside for a later one, which is a run opened ahead.
struct EndedMissionRun {
    static constexpr size_t kEarlierKept = 3;

    int64_t EndTime = -1; // the end of the run it kept; -1: none kept
    std::vector<OneMissionData> MissionList;
    int ClaimFlag = 0; // Mission 1's stage boxes, Mission 2's boxes
    bool IsClaimedBigReward = false;
    bool IsSortedByTextWidth = false;
    int TotalProgress = 0; // Mission 2's tickets
    // Where a launch gave the run that end, ending it before its opening: its period's own end and its opening.
    int64_t PeriodEndTime = 0, OpenedAt = 0;
    // That launch's clock stood inside the run's own period, and drew a run of the same period in its place.
    bool RedrawnInItsPeriod = false;
    // The moment the run opened, where it ran to its period's own end; 0 where not known.
    int64_t DrawnAt = 0;
    // The first launch since whose clock stood short of its opening (that moment, or `OpenedAt`): a clock set back
    // before a true opening, or the true clock, reached after a launch ahead had drawn the run. 0 while none has.
    int64_t ShortOfItAt = 0;
    // A launch short of that opening, inside the run's own period, drew another run of the period in its place.
    bool RedrawnBeforeItsOpening = false;
    RECORD(EndedMissionRun);
};

struct Mission1Data {
    static constexpr int kMissionCount = 4, kStageCount = 4;
    static constexpr int kBigRewardPart = 5; // the big reward's part of the run's paid notes, after the four boxes

    std::vector<OneMissionData> MissionList; // in display order
    int StageRewardClaimFlag = 0;            // a bit for each stage's box
    bool IsClaimedBigReward = false;
    bool IsInited = false;             // missions were drawn for this run
    bool IsUseLastEnterChance = false; // the window was opened once after the end
    bool IsSortedByTextWidth = true;
    EndedMissionRun EndedRun;
    // The runs put aside before it, latest last: a clock set ahead twice let the true run go, and then one of its own.
    std::vector<EndedMissionRun> EarlierEndedRuns;

    void SaveData();

    bool IsClaimStageReward(int stage) const;
    void SetStageRewardClaimFlag(int stage);
    // Missions whose drop of the stage has been collected.
    int GetStageClaimedCount(int stage) const;
    bool CanClaimStageReward(int stage) const;
    // Grants the stage's box and saves it as claimed; callers test CanClaimStageReward first.
    void ClaimStageReward(int stage);
    // The first stage whose box is not claimed; the last stage once all are.
    int GetCurStage() const;
    int GetCurProgress(int missionId) const;
    void SetMissionRewardClaimed(int stage, int missionId);
    bool IsClaimMissionReward(int stage, int missionId) const;
    bool IsClaimMissionReward(int stage, const OneMissionData* missionData) const;
    bool CanClaimMissionReward(int stage, int missionId) const;
    int GetCompleteMissionRewardCount(int stage) const;
    int GetUnclaimedMissionRewardCount(int stage) const;
    int GetUncompletedMissionCount(int stage) const;
    bool IsCompleteThisStage(int stage) const;
    bool CanClaimBigReward() const;
    bool CanAutoClaimBigReward() const;
    // What the window's look after the end would grant: a stage box whose missions are all complete, or the big reward.
    bool HasLastLookRewards() const;
    // Grants the big reward and saves it as claimed; once paid in the run, it is only marked.
    void ClaimBigReward();
    // Notes a box's (part = stage + 1) or the big reward's rewards as paid in the run.
    void NotePaid(const RewardConfigSet& rewards, int part);
    int GetLastCanClaimMissionIndex(int stage) const;
    int GetFirstUnclaimedStage() const;
    int GetFirstUncompletedStage() const;
    int GetLastUnclaimedStage() const;

    RECORD(Mission1Data);
};

struct Mission2Data {
    static constexpr int kMissionCount = 5, kStageCount = 5, kBoxCount = 3;

    std::vector<OneMissionData> MissionList; // in display order; the place sets a claim's tickets
    int BoxRewardClaimFlag = 0;              // a bit for each box
    bool IsInited = false;
    bool IsUseLastEnterChance = false;
    bool IsSortedByTextWidth = true;
    int TotalProgress = 0; // tickets collected
    EndedMissionRun EndedRun;
    // The runs put aside before it, latest last: a clock set ahead twice let the true run go, and then one of its own.
    std::vector<EndedMissionRun> EarlierEndedRuns;

    void SaveData();

    void AddTotalProgress(int progress);
    void SetBoxRewardClaimFlag(int boxIndex);
    bool IsClaimBoxReward(int rewardBoxIndex) const;
    bool IsClaimedAllBoxRewards() const;
    // What the window's look after the end would grant: a box whose progress the complete stages reach.
    bool HasLastLookRewards() const;
    // The first box that the saved tickets do not reach; -1 when they reach all three.
    static int GetFirstLockBoxIndex();
    int GetStageMissionClaimedCount(int stage) const;
    bool CanClaimBoxReward(int boxIndex) const;
    // Grants the box and saves it as claimed, once: false, and nothing granted, when it cannot be claimed.
    bool ClaimBoxReward(int boxIndex);
    // Notes a box's rewards as paid in the run.
    void NotePaid(const RewardConfigSet& rewards, int boxIndex);
    int GetCurStage() const;
    bool IsClaimedAllMissionReward(int stage) const;
    int GetCurProgress(int missionId) const;
    void SetMissionRewardClaimed(int stage, int missionId);
    bool IsClaimMissionReward(int stage, int missionId) const;
    bool CanClaimMissionReward(int stage, int missionId) const;
    // Marks the mission's reward of the stage claimed and adds its tickets, in one save; false when it cannot be.
    bool ClaimMissionReward(int stage, int missionId);
    int GetCompleteMissionRewardCount(int stage) const;
    bool IsCompleteThisStage(int stage) const;
    int GetCanClaimProgressThisStage(int stage) const;
    int GetLastCanClaimMissionIndex(int stage) const;

    RECORD(Mission2Data);
};

// A mission tip: a mission passed a stage, and its bar fills from StartProgress to MaxProgress. MissionId / 100 is
// the event, 1 or 2.
struct MissionTipsData {
    int Stage = 0;
    int MissionId = 0;
    int StartProgress = 0;
    int MaxProgress = 0;
    bool operator==(const MissionTipsData&) const = default;
};
