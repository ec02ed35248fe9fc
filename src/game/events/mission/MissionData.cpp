/*
 * Keeps the progress and claims of the two mission events and decides what can be paid. A mission
 * has one progress number, measured against a separate target for each stage, and one claim bit
 * per stage. In the first event, claiming all of a stage's missions opens that stage's box, and
 * the four boxes lead to the big reward; in the second, each claim adds to TotalProgress, which
 * opens three boxes at set totals. Changes are handed to PlayerData through SaveData, and paid
 * rewards are also noted with the run. The last-look checks go by completed missions, whether
 * claimed or not.
 */
#include "game/events/mission/MissionData.h"

#include "engine/core/Format.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <algorithm>

FIELDS(OneMissionData, FIELD(MissionId), FIELD(Progress), FIELD(ClaimRewardFlag));
FIELDS(EndedMissionRun, FIELD(EndTime), FIELD(MissionList), FIELD(ClaimFlag), FIELD(IsClaimedBigReward),
       FIELD(IsSortedByTextWidth), FIELD(TotalProgress), FIELD(PeriodEndTime), FIELD(OpenedAt),
       FIELD(RedrawnInItsPeriod), FIELD(DrawnAt), FIELD(ShortOfItAt), FIELD(RedrawnBeforeItsOpening));
FIELDS(Mission1Data, FIELD(MissionList), FIELD(StageRewardClaimFlag), FIELD(IsClaimedBigReward), FIELD(IsInited),
       FIELD(IsUseLastEnterChance), FIELD(IsSortedByTextWidth), FIELD(EndedRun), FIELD(EarlierEndedRuns));
FIELDS(Mission2Data, FIELD(MissionList), FIELD(BoxRewardClaimFlag), FIELD(IsInited), FIELD(IsUseLastEnterChance),
       FIELD(IsSortedByTextWidth), FIELD(TotalProgress), FIELD(EndedRun), FIELD(EarlierEndedRuns));

namespace {

// Bits 0 to 30 are usable, which keeps clear of the sign bit of an int. An index outside that
// range, such as a -1 for not found, reads as not set instead of shifting by a bad amount.
bool HasBit(int flag, int bit) { return bit >= 0 && bit < 31 && (flag & (1 << bit)) != 0; }
// Returns the new value and leaves the argument alone, so the caller must store it. Flag 5 (bits 0
// and 2) with bit 1 gives 7; an index out of range gives the flag back unchanged.
int WithBit(int flag, int bit) { return bit >= 0 && bit < 31 ? flag | (1 << bit) : flag; }

// The pointer leads into the list itself and holds only until the list is resized or reordered. An
// unknown id gives null, which callers test for; with a repeated id the first entry wins.
const OneMissionData* FirstOf(const std::vector<OneMissionData>& list, int missionId) {
    const auto found = std::ranges::find(list, missionId, &OneMissionData::MissionId);
    return found == list.end() ? nullptr : &*found;
}

int Count(const std::vector<OneMissionData>& list, auto predicate) {
    return int(std::ranges::count_if(list, predicate));
}

// Progress is not reset between stages: with targets of 10 and 30, a mission at 20 is complete for
// the first stage and not for the second.
bool IsComplete1(const OneMissionData& mission, int stage) {
    return mission.Progress >= ActivityMgr::GetMission1StageCount(stage, mission.MissionId);
}

bool IsComplete2(const OneMissionData& mission, int stage) {
    return mission.Progress >= ActivityMgr::GetMission2StageTargetCount(stage, mission.MissionId);
}

// Marks every entry that has the id, and does nothing if none has. It does not save; the callers
// do that.
void SetClaimedBit(std::vector<OneMissionData>& list, int stage, int missionId) {
    for (OneMissionData& mission : list)
        if (mission.MissionId == missionId) mission.ClaimRewardFlag = WithBit(mission.ClaimRewardFlag, stage);
}

}

// ---- Mission 1 ----

void Mission1Data::SaveData() { PlayerData::SetMission1Data(*this); }

bool Mission1Data::IsClaimStageReward(int stage) const { return HasBit(StageRewardClaimFlag, stage); }

void Mission1Data::SetStageRewardClaimFlag(int stage) {
    StageRewardClaimFlag = WithBit(StageRewardClaimFlag, stage);
    SaveData();
}

int Mission1Data::GetStageClaimedCount(int stage) const {
    return Count(MissionList, [stage](const OneMissionData& m) { return HasBit(m.ClaimRewardFlag, stage); });
}

// The box asks for claimed missions, not just completed ones. The count must equal kMissionCount,
// so an empty or short list never opens it.
bool Mission1Data::CanClaimStageReward(int stage) const {
    return !IsClaimStageReward(stage) && GetStageClaimedCount(stage) == kMissionCount;
}

// Makes no check of its own, so the caller must ask CanClaimStageReward first or the box is paid
// again. Stage 0 is reported as "101" and noted as part 1. The claim bit is set and saved before
// the reward is picked, so code that runs during the payment already sees the box as claimed.
void Mission1Data::ClaimStageReward(int stage) {
    EventMgr::RuvEvent2("Task1", "Task_Reward", Format("10{0}", stage + 1));
    SetStageRewardClaimFlag(stage);
    const RewardConfigSet rewards = ActivityMgr::GetMission1RewardConfigSet(stage);
    RewardU::PickReward(rewards);
    NotePaid(rewards, stage + 1);
    SaveData();
}

// Noted with the run, by the box (the big reward's part is 5), in the frame that pays it: a copy of the save on
// another device that opens the same box apart is paid once when the copies meet.
void Mission1Data::NotePaid(const RewardConfigSet& rewards, int part) {
    // An empty reward set leaves no note, so IsRunPaid can't be relied on to show that such a box
    // was opened.
    if (rewards.Count() > 0) PlayerData::NoteRunPaid(ActivityType::Mission1, rewards.ToStr(), part);
}

// The current stage is the first whose box is unclaimed: with bits 0 and 1 set it is stage 2. Once
// all are claimed it stays on the last stage, so the result is always a valid stage.
int Mission1Data::GetCurStage() const {
    for (int stage = 0; stage < kStageCount; ++stage)
        if (!IsClaimStageReward(stage)) return stage;
    return kStageCount - 1;
}

int Mission1Data::GetCurProgress(int missionId) const {
    const OneMissionData* mission = FirstOf(MissionList, missionId);
    return mission ? mission->Progress : 0;
}

void Mission1Data::SetMissionRewardClaimed(int stage, int missionId) {
    if (MissionList.empty()) return;
    SetClaimedBit(MissionList, stage, missionId);
    SaveData();
}

bool Mission1Data::IsClaimMissionReward(int stage, int missionId) const {
    return IsClaimMissionReward(stage, FirstOf(MissionList, missionId));
}

bool Mission1Data::IsClaimMissionReward(int stage, const OneMissionData* missionData) const {
    return missionData && HasBit(missionData->ClaimRewardFlag, stage);
}

bool Mission1Data::CanClaimMissionReward(int stage, int missionId) const {
    const OneMissionData* mission = FirstOf(MissionList, missionId);
    return mission && !IsClaimMissionReward(stage, mission) && IsComplete1(*mission, stage);
}

int Mission1Data::GetCompleteMissionRewardCount(int stage) const {
    return Count(MissionList, [stage](const OneMissionData& m) { return IsComplete1(m, stage); });
}

int Mission1Data::GetUnclaimedMissionRewardCount(int stage) const {
    return Count(MissionList, [stage](const OneMissionData& m) {
        return IsComplete1(m, stage) && !HasBit(m.ClaimRewardFlag, stage);
    });
}

// A claimed mission is left out even if its progress is below the target, so this is not simply
// kMissionCount less the completed ones.
int Mission1Data::GetUncompletedMissionCount(int stage) const {
    return Count(MissionList, [stage](const OneMissionData& m) {
        return !IsComplete1(m, stage) && !HasBit(m.ClaimRewardFlag, stage);
    });
}

bool Mission1Data::IsCompleteThisStage(int stage) const {
    return GetCompleteMissionRewardCount(stage) == kMissionCount;
}

// 0xF is bits 0 to 3, one for each stage box. With 0xB the box of stage 2 is still closed and the
// answer is false.
bool Mission1Data::CanClaimBigReward() const { return !IsClaimedBigReward && (StageRewardClaimFlag & 0xF) == 0xF; }

// Looks at completion instead of claims, so a box counts here although its missions were never
// claimed by hand. Each stage is judged by itself; a gap in an early stage does not hide a later
// one.
bool Mission1Data::HasLastLookRewards() const {
    for (int stage = 0; stage < kStageCount; ++stage)
        if (GetCompleteMissionRewardCount(stage) == kMissionCount && !IsClaimStageReward(stage)) return true;
    return CanAutoClaimBigReward();
}

// Differs from CanClaimBigReward in asking for completed missions in all stages, not for claimed
// boxes.
bool Mission1Data::CanAutoClaimBigReward() const {
    if (IsClaimedBigReward) return false;
    for (int stage = 0; stage < kStageCount; ++stage)
        if (!IsCompleteThisStage(stage)) return false;
    return true;
}

// The caller checks the right to claim. The flag is set before the paid test so that both ways out
// save it; setting it later would leave the early return with the reward still open.
void Mission1Data::ClaimBigReward() {
    IsClaimedBigReward = true;
    // Paid already in the run: the last look after the end pays it with the boxes, and the claim that then only marks
    // it can be cut off by a kill, leaving it to claim again once a clock that stood ahead is back inside the run.
    if (PlayerData::IsRunPaid(ActivityType::Mission1, kBigRewardPart)) return SaveData();
    EventMgr::RuvEvent2("Task1", "Task_Reward", "105");
    const RewardConfigSet rewards = ActivityMgr::GetMission1BigRewardConfigSet();
    RewardU::PickReward(rewards);
    NotePaid(rewards, kBigRewardPart);
    SaveData();
}

// Gives a position in MissionList, not a mission id, so it holds only for the list's present
// order. An empty list starts the loop at -1 and falls through to the -1 for none.
int Mission1Data::GetLastCanClaimMissionIndex(int stage) const {
    for (int p = std::min(int(MissionList.size()), kMissionCount) - 1; p >= 0; --p)
        if (CanClaimMissionReward(stage, MissionList[size_t(p)].MissionId)) return p;
    return -1;
}

// The empty test sits in the loop condition, so a list not yet filled gives -1 without asking for
// any stage.
int Mission1Data::GetFirstUnclaimedStage() const {
    for (int stage = 0; stage < kStageCount && !MissionList.empty(); ++stage)
        if (GetUnclaimedMissionRewardCount(stage) > 0) return stage;
    return -1;
}

int Mission1Data::GetFirstUncompletedStage() const {
    for (int stage = 0; stage < kStageCount && !MissionList.empty(); ++stage)
        if (GetUncompletedMissionCount(stage) > 0) return stage;
    return -1;
}

int Mission1Data::GetLastUnclaimedStage() const {
    for (int stage = kStageCount - 1; stage >= 0 && !MissionList.empty(); --stage)
        if (GetUnclaimedMissionRewardCount(stage) > 0) return stage;
    return -1;
}

// ---- Mission 2 ----

void Mission2Data::SaveData() { PlayerData::SetMission2Data(*this); }

// Zero and negative amounts return before the save, so the total can't go down through here.
void Mission2Data::AddTotalProgress(int progress) {
    if (progress <= 0) return;
    TotalProgress = SumOfCounts(TotalProgress, progress);
    SaveData();
}

void Mission2Data::SetBoxRewardClaimFlag(int boxIndex) {
    BoxRewardClaimFlag = WithBit(BoxRewardClaimFlag, boxIndex);
    SaveData();
}

bool Mission2Data::IsClaimBoxReward(int rewardBoxIndex) const { return HasBit(BoxRewardClaimFlag, rewardBoxIndex); }

bool Mission2Data::IsClaimedAllBoxRewards() const { return (BoxRewardClaimFlag & 0x7) == 0x7; }

// The total is rebuilt from completed missions, claimed or not, and not read from TotalProgress.
// The first unfinished stage still adds its completed missions before the break, but later stages
// add nothing. If each mission gave 10, a full stage 0 and three missions in stage 1 would reach
// 80, enough for an unclaimed box that needs 80.
bool Mission2Data::HasLastLookRewards() const {
    int reached = 0;
    for (int stage = 0; stage < kStageCount; ++stage) {
        reached += GetCanClaimProgressThisStage(stage);
        if (GetCompleteMissionRewardCount(stage) != kMissionCount) break;
    }
    for (int box = 0; box < kBoxCount; ++box)
        if (ActivityMgr::GetMission2BoxRewardNeedProgress(box) <= reached && !IsClaimBoxReward(box)) return true;
    return false;
}

// Reads the total held by PlayerData, not this object's own, so changes not yet saved don't count.
// A box is locked only while its need is above the total: with needs of 50, 100 and 150, a total
// of 100 gives index 2. When all are reached it gives -1.
int Mission2Data::GetFirstLockBoxIndex() {
    const int total = PlayerData::GetMission2Data().TotalProgress;
    for (int box = 0; box < kBoxCount; ++box)
        if (ActivityMgr::GetMission2BoxRewardNeedProgress(box) > total) return box;
    return -1;
}

int Mission2Data::GetStageMissionClaimedCount(int stage) const {
    return Count(MissionList, [stage](const OneMissionData& m) { return HasBit(m.ClaimRewardFlag, stage); });
}

// Box 0 is row 201. An index without a row is refused by the null test, which must come before the
// row is read.
bool Mission2Data::CanClaimBoxReward(int boxIndex) const {
    const MissionRewardBoxVo* row = MissionRewardBoxCFG::getVo(201 + boxIndex);
    return !IsClaimBoxReward(boxIndex) && row && TotalProgress >= row->TargetProgress;
}

// Checks for itself, so a second call for the same box returns false and pays nothing. The bit is
// set before the reward is picked, as for the first event's boxes.
bool Mission2Data::ClaimBoxReward(int boxIndex) {
    if (!CanClaimBoxReward(boxIndex)) return false;
    EventMgr::RuvEvent2("Task2", "Task_Reward", Format("20{0}", boxIndex + 1));
    SetBoxRewardClaimFlag(boxIndex);
    const RewardConfigSet rewards = ActivityMgr::GetMission2RewardConfigSet(boxIndex);
    RewardU::PickReward(rewards);
    NotePaid(rewards, boxIndex);
    SaveData();
    return true;
}

// Noted with the run, by the box, in the frame that pays it: a copy of the save on another device that opens the
// same box apart is paid once when the copies meet.
void Mission2Data::NotePaid(const RewardConfigSet& rewards, int boxIndex) {
    // Parts count from 1 while boxes count from 0, so box 0 is noted as part 1.
    if (rewards.Count() > 0) PlayerData::NoteRunPaid(ActivityType::Mission2, rewards.ToStr(), boxIndex + 1);
}

// Here a stage is passed by claiming its missions, not by opening a box. The loop stops short of
// the last stage, which is returned whether or not it is finished; IsClaimedAllMissionReward tells
// the two apart.
int Mission2Data::GetCurStage() const {
    for (int stage = 0; stage < kStageCount - 1; ++stage)
        if (GetStageMissionClaimedCount(stage) != kMissionCount) return stage;
    return kStageCount - 1;
}

bool Mission2Data::IsClaimedAllMissionReward(int stage) const {
    return GetStageMissionClaimedCount(stage) == kMissionCount;
}

int Mission2Data::GetCurProgress(int missionId) const {
    const OneMissionData* mission = FirstOf(MissionList, missionId);
    return mission ? mission->Progress : 0;
}

// Sets the claim bit only and adds nothing to TotalProgress; ClaimMissionReward does both.
void Mission2Data::SetMissionRewardClaimed(int stage, int missionId) {
    if (MissionList.empty()) return;
    SetClaimedBit(MissionList, stage, missionId);
    SaveData();
}

bool Mission2Data::IsClaimMissionReward(int stage, int missionId) const {
    const OneMissionData* mission = FirstOf(MissionList, missionId);
    return mission && HasBit(mission->ClaimRewardFlag, stage);
}

bool Mission2Data::CanClaimMissionReward(int stage, int missionId) const {
    const OneMissionData* mission = FirstOf(MissionList, missionId);
    return mission && !HasBit(mission->ClaimRewardFlag, stage) && IsComplete2(*mission, stage);
}

// The bit and the added progress go out in one save, so neither is stored without the other. The
// total already holds the mission's tickets on return; passing them to AddTotalProgress as well
// would count them twice.
bool Mission2Data::ClaimMissionReward(int stage, int missionId) {
    if (!CanClaimMissionReward(stage, missionId)) return false;
    SetClaimedBit(MissionList, stage, missionId);
    // A negative count from the table is taken as 0, so a claim never lowers the bar.
    TotalProgress += std::max(0, ActivityMgr::GetMission2RewardCount(stage, missionId));
    SaveData();
    return true;
}

int Mission2Data::GetCompleteMissionRewardCount(int stage) const {
    return Count(MissionList, [stage](const OneMissionData& m) { return IsComplete2(m, stage); });
}

bool Mission2Data::IsCompleteThisStage(int stage) const {
    return GetCompleteMissionRewardCount(stage) == kMissionCount;
}

// Claimed missions are included, which HasLastLookRewards depends on because it starts its sum
// from 0. Adding this result to TotalProgress would count claimed missions twice.
int Mission2Data::GetCanClaimProgressThisStage(int stage) const {
    int sum = 0;
    for (size_t p = 0; p < MissionList.size() && p < size_t(kMissionCount); ++p)
        if (IsComplete2(MissionList[p], stage))
            sum += ActivityMgr::GetMission2RewardCount(stage, MissionList[p].MissionId);
    return sum;
}

// Walks back from the end, so the first hit is the last claimable one: with positions 1 and 3
// claimable it returns 3.
int Mission2Data::GetLastCanClaimMissionIndex(int stage) const {
    for (int p = std::min(int(MissionList.size()), kMissionCount) - 1; p >= 0; --p)
        if (CanClaimMissionReward(stage, MissionList[size_t(p)].MissionId)) return p;
    return -1;
}
