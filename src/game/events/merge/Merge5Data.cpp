/*
 * Applies the claiming rules of the event's rewards and clears its record between periods. A pass
 * claim adds its shovels, sets its bit and is noted with MergeU before a single save covers the
 * change. The slot count uses the same complete and claimed checks as the claim itself.
 * ResetPeriod changes memory only and leaves saving to its caller.
 */
#include "game/events/merge/Merge5Data.h"

#include "game/config/MergeTables.h"
#include "game/core/EventMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/PlayerData.h"

#include <ranges>

FIELDS(Merge5Data, FIELD(Merge5ShowLevel), FIELD(Merge5SaveID), FIELD(Merge5RepositoryID), FIELD(Merge5ItemNum),
       FIELD(Merge5ShowScore), FIELD(Merge5Handbook), FIELD(Merge5HandbookRewardClaimFlag), FIELD(Merge5MaxBubbleNum),
       FIELD(Merge5EndlessGiftCount), FIELD(Vertical5EndlessGiftStep), FIELD(Merge5RewardTotalProgress),
       FIELD(Merge5TotalOpenTimes), FIELD(Merge5Depth), FIELD(FreePassRewardClaimFlag), FIELD(PaidPassRewardClaimFlag),
       FIELD(IsUnlockPass), FIELD(IsAutoMergeActivated), FIELD(IsAutoMergeBtnUnlocked), FIELD(IsAutoMergeFreeConsumed),
       FIELD(MergeGiftBuyTimes));

namespace {

// Must match the mask in IsClaimedMerge5HandbookReward. Indexes 32 apart share a bit: 33 would
// land on bit 1.
int Bit(int index) { return 1 << (index & 31); }

// The row count serves as the highest level, so the table's levels must run from 1 without gaps.
int PassLevels() { return static_cast<int>(std::ranges::distance(Merge5PassCFG::Rows())); }

}

void Merge5Data::SaveData() { PlayerData::SetMerge5Data(*this); }

void Merge5Data::SetMerge5HandbookRewardClaimFlag(int type) {
    if (IsClaimedMerge5HandbookReward(type)) return;
    Merge5HandbookRewardClaimFlag |= Bit(type);
    SaveData();
}

bool Merge5Data::IsCompletePassLevel(int level) const {
    const Merge5PassVo* row = Merge5PassCFG::getVo(level);
    return row && Merge5ShowLevel >= row->NeedItemLevel;
}

bool Merge5Data::IsClaimPassReward(int level, bool isFree) const {
    // Compared with != 0 because a flag using bit 31 is negative as an int.
    return ((isFree ? FreePassRewardClaimFlag : PaidPassRewardClaimFlag) & Bit(level)) != 0 ||
           MergeU::PassRewardPaid(ActivityType::Merge5, level, isFree);
}

void Merge5Data::ClaimPassReward(int level, bool isFree) {
    if (IsClaimPassReward(level, isFree) || !IsCompletePassLevel(level)) return;
    // The row can be dereferenced because IsCompletePassLevel is false for a level without one.
    const Merge5PassVo& row = *Merge5PassCFG::getVo(level);
    EventMgr::RuvEvent2("MergeDigBP", isFree ? "Freereward_Claim" : "PassReward_Claim", std::to_string(level));
    const int count = isFree ? row.FreeRewardCount : row.PaidRewardCount;
    Merge5ItemNum += count;
    (isFree ? FreePassRewardClaimFlag : PaidPassRewardClaimFlag) |= Bit(level);
    MergeU::NotePassRewardPaid(ActivityType::Merge5, MergeU::PassPart(level, isFree), count);
    SaveData();
}

int Merge5Data::GetUnclaimedPassRewardSlotCount() const {
    int slots = 0;
    // Stops at the first incomplete level. With levels 1 to 3 complete, the pass bought and only
    // level 1's free reward claimed, the result is 5.
    for (int level = 1; level <= PassLevels() && IsCompletePassLevel(level); ++level) {
        if (!IsClaimPassReward(level, true)) ++slots;
        if (IsUnlockPass && !IsClaimPassReward(level, false)) ++slots;
    }
    return slots;
}

std::vector<std::pair<int, int>> Merge5Data::UnclaimedPassRewards() const {
    return MergeU::UnclaimedPassRewards(*this, PassLevels(), [](int level) {
        const Merge5PassVo& row = *Merge5PassCFG::getVo(level);
        return std::pair(row.FreeRewardCount, row.PaidRewardCount);
    });
}

int Merge5Data::GetUnclaimedPassRewardItemNum() const {
    int shovels = 0;
    for (const auto& [part, count] : UnclaimedPassRewards()) shovels += count;
    return shovels;
}

void Merge5Data::ResetPeriod(int shovels) {
    Merge5ShowLevel = 1;
    // Reset strings become empty rather than null, so null still marks a record never written.
    Merge5SaveID = std::string();
    Merge5ItemNum = shovels;
    Merge5ShowScore = std::string();
    Merge5Handbook = std::string();
    Merge5HandbookRewardClaimFlag = 0;
    Merge5MaxBubbleNum = 0;
    Merge5RewardTotalProgress = 0;
    Merge5RepositoryID = std::string();
    Merge5Depth = 0;
    FreePassRewardClaimFlag = 0;
    PaidPassRewardClaimFlag = 0;
    IsUnlockPass = false;
    // Must come before IsAutoMergeBtnUnlocked is cleared, since it reads that flag to decide
    // whether the free use is forfeited.
    ConsumeAutoMergeFreeIfMissed();
    IsAutoMergeActivated = false;
    IsAutoMergeBtnUnlocked = false;
}
