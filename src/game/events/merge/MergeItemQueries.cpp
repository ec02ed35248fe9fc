// What the later boards ask of their item tables, and generation 5's stages of progress. Every query scans its
// table in table order and takes the first row that fits; a missing row answers -1, None, null or false.
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <limits>

namespace {

// Finds the item at place `index` of a chain, as the settling of leftovers does for the coin that
// stands in for a bubble.
template <class Table>
int ChainItemId(int type, int index) {
    for (const auto& row : Table::Rows())
        if (row.Type == type && row.Idx == index) return row.Id;
    return -1;
}

// An unknown item gives 0, which the callers cast to their enum's `None`.
template <class Table>
int ChainItemType(int itemId) {
    const auto* row = Table::getVo(itemId);
    return row ? row->Type : 0;
}

// Levels count down along a chain, so the row with Level 1 is its last item.
template <class Table>
int ChainItemMaxId(int type) {
    for (const auto& row : Table::Rows())
        if (row.Type == type && row.Level == 1) return row.Id;
    return -1;
}

// Progress is one running total over all stages; the current stage and the part done in it are
// worked out from it at each call.
int Merge5Total() { return PlayerData::GetMerge5Data().Merge5RewardTotalProgress; }

}

int ActivityMgr::GetMerge4ItemId(Merge4ItemType type, int index) {
    return ChainItemId<Merge4ItemCFG>(int(type), index);
}
int ActivityMgr::GetMerge5ItemId(Merge5ItemType type, int index) {
    return ChainItemId<Merge5ItemCFG>(int(type), index);
}
int ActivityMgr::GetMerge6ItemId(Merge6ItemType type, int index) {
    return ChainItemId<Merge6ItemCFG>(int(type), index);
}
Merge4ItemType ActivityMgr::GetMerge4ItemType(int itemId) {
    return Merge4ItemType(ChainItemType<Merge4ItemCFG>(itemId));
}
Merge5ItemType ActivityMgr::GetMerge5ItemType(int itemId) {
    return Merge5ItemType(ChainItemType<Merge5ItemCFG>(itemId));
}
Merge6ItemType ActivityMgr::GetMerge6ItemType(int itemId) {
    return Merge6ItemType(ChainItemType<Merge6ItemCFG>(itemId));
}
int ActivityMgr::GetMerge4ItemMaxId(Merge4ItemType type) { return ChainItemMaxId<Merge4ItemCFG>(int(type)); }
int ActivityMgr::GetMerge5ItemMaxId(Merge5ItemType type) { return ChainItemMaxId<Merge5ItemCFG>(int(type)); }
int ActivityMgr::GetMerge6ItemMaxId(Merge6ItemType type) { return ChainItemMaxId<Merge6ItemCFG>(int(type)); }

// The next stage's unlock place bounds the chain; the last two stages have no bound.
int ActivityMgr::GetMerge4MaxItemIDThisStage(int stage, int maxStage) {
    // With `maxStage` 5, stage 3 is bounded by the row of stage 4, while stages 4 and 5 are open.
    // A missing row leaves the stage open too.
    if (stage + 1 < maxStage)
        if (const Merge4StageVo* next = Merge4StageCFG::getVo(stage + 1)) return next->UnlockLevel;
    return std::numeric_limits<int>::max();
}

// --- Generation 5's stages: each row's NeedProgress counts from the stage's own start. ---

int ActivityMgr::GetMerge5MaxStage() { return int(std::ranges::distance(Merge5StageRewardCFG::Rows())); }

int ActivityMgr::GetMerge5CurStage() {
    const int total = Merge5Total();
    int sum = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) {
        sum += row.NeedProgress;
        // The comparison is strict, so a total that just fills a stage belongs to the next. With
        // needs of 10, 20 and 30, a total of 10 is stage 2 and one of 60 falls through to the last
        // stage. The fallback is a row count used as an id, so ids must run from 1 without gaps.
        if (total < sum) return row.Id;
    }
    return GetMerge5MaxStage();
}

int ActivityMgr::GetMerge5CurStageProgress() {
    int progress = Merge5Total();
    int before = GetMerge5CurStage() - 1;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) {
        // Takes off the needs of the stages before the current one: a total of 35 against 10, 20
        // and 30 is stage 3 with 35 - 10 - 20 = 5. Once the last stage is full, the result keeps
        // growing past its need.
        if (before-- <= 0) break;
        progress -= row.NeedProgress;
    }
    return progress;
}

int ActivityMgr::GetMerge5NeedProgressThisStage(int stage) {
    const Merge5StageRewardVo* row = GetMerge5StageRewardVo(stage);
    return row ? row->NeedProgress : -1;
}

int ActivityMgr::GetMerge5PreCumulativeProgress(int stage) {
    int sum = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) {
        // Stops at the first id not below `stage`, so the rows must be in rising order. Stage 3 of
        // 10, 20, 30 gives 30; stage 1 gives 0.
        if (row.Id >= stage) break;
        sum += row.NeedProgress;
    }
    return sum;
}

int ActivityMgr::GetMerge5NeedProgressCompleteThisStage(int stage) {
    const int pre = GetMerge5PreCumulativeProgress(stage);
    const int total = Merge5Total();
    const Merge5StageRewardVo* row = GetMerge5StageRewardVo(stage);
    // A stage whose start was not reached yet, or which has no row, answers -1.
    if (total - pre < 0 || !row) return -1;
    // What is still missing: with a total of 15, stage 2 of 10, 20, 30 needs 20 + 10 - 15 = 15
    // more. A finished stage gives 0 or less.
    return row->NeedProgress + pre - total;
}

bool ActivityMgr::IsMerge5CompleteThisStage(int stage) {
    int sum = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) {
        sum += row.NeedProgress;
        // The sum includes the stage's own need, so reaching it exactly completes the stage.
        if (row.Id == stage) return Merge5Total() >= sum;
    }
    return false;
}

// The sum up to the last stage covers every row; an empty table answers false.
bool ActivityMgr::IsMerge5CompleteAllStage() { return IsMerge5CompleteThisStage(GetMerge5MaxStage()); }

const Merge5StageRewardVo* ActivityMgr::GetMerge5StageRewardVo(int stage) {
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows())
        if (row.Id == stage) return &row;
    // The pointer leads into the table's own row, so the caller does not own it.
    return nullptr;
}

std::optional<RewardConfigSet> ActivityMgr::GetMerge5StageReward(int stage) {
    const Merge5StageRewardVo* row = GetMerge5StageRewardVo(stage);
    if (!row) return std::nullopt;
    return RewardConfigSet::ParseStr(row->Rewards);
}

// Does not check that the stage was reached; the caller must.
void ActivityMgr::PickMerge5StageReward(int stage) {
    const std::optional<RewardConfigSet> rewards = GetMerge5StageReward(stage);
    // Reached on the account's other device too, whose copy brought what it paid: nothing more here.
    if (!rewards || PlayerData::IsRunPaid(ActivityType::Merge5, stage)) return;
    RewardU::PickReward(*rewards);
    // The note carries the stage number that the check above looks for, so the same stage pays
    // once a run.
    MergeU::NotePaidOnce(ActivityType::Merge5, *rewards, stage);
}

// The lines dug away and the seven of the board.
int ActivityMgr::GetMerge5Depth() { return PlayerData::GetMerge5Data().Merge5Depth + 7; }
