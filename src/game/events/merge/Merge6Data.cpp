/*
 * Turns the order event's saved strings and flags into answers about unlocked items, board-made
 * orders and pass rewards. Pass progress comes from OrderCompleteTimes, and a claim adds its
 * energy, sets its bit and is noted with MergeU before one save. Item unlocks go through
 * ActivityMgr, whose cache is asked before the saved string. ResetPeriod writes the record in
 * memory, and its caller has to save it.
 */
#include "game/events/merge/Merge6Data.h"

#include "engine/core/Strings.h"
#include "game/config/MergeTables.h"
#include "game/core/EventMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/PlayerData.h"

#include <ranges>

FIELDS(Merge6OrderData, FIELD(OrderId), FIELD(CharacterId), FIELD(RemainTime), FIELD(CanRefresh),
       FIELD(IsExtraGenerated), FIELD(IsRescueGenerated), FIELD(ExtraOrderNeedIds));
FIELDS(Merge6Data, FIELD(Merge6SaveID), FIELD(Merge6UnlockItemID), FIELD(Merge6ItemNum), FIELD(Merge6ShowScore),
       FIELD(Merge6MaxBubbleNum), FIELD(Merge6EndlessGiftCount), FIELD(Vertical6EndlessGiftStep), FIELD(Merge6Stage),
       FIELD(Merge6StageProgress), FIELD(Merge6TotalOpenTimes), FIELD(Merge6LastRecoverEndTime), FIELD(Merge6OrderData),
       FIELD(Merge6CompletedOnceOrderData), FIELD(Merge6DeadlockRefreshMode), FIELD(Merge6DeadlockRefreshFreePending),
       FIELD(OrderCompleteTimes), FIELD(FreePassRewardClaimFlag), FIELD(PaidPassRewardClaimFlag), FIELD(IsUnlockPass),
       FIELD(MergeGiftBuyTimes));

namespace {

// Level n owns bit n; bit 0 belongs to no level and bit 31 would read as negative.
int OrderPassBit(int level) { return static_cast<int>(1u << (static_cast<unsigned>(level) & 31u)); }

// Counts rows rather than reading the highest level, so the table must number its levels from 1
// without gaps.
int OrderPassLevels() { return static_cast<int>(std::ranges::distance(Merge6PassCFG::Rows())); }

constexpr size_t kMaxExtraNeeds = 3;

}

// The separator goes before every id but the first: 12, 7 gives "12|7", and an empty list gives an
// empty string, which ParseExtraOrderNeedIds reads as no ids.
std::string BuildExtraOrderNeedIdsString(const std::vector<int>& needIds) {
    std::string text;
    for (size_t i = 0; i < needIds.size(); ++i) text += (i ? "|" : "") + std::to_string(needIds[i]);
    return text;
}

// Bad pieces are dropped without rejecting the rest: "12| x |0|7" gives 12 and 7. Callers see
// either nullopt or a list of one to three ids, never an empty list.
std::optional<std::vector<int>> ParseExtraOrderNeedIds(const std::optional<std::string>& raw) {
    if (!raw || raw->empty()) return std::nullopt;
    std::vector<int> ids;
    for (const std::string& piece : Strings::Split(*raw, '|')) {
        const std::string_view trimmed = Strings::Trim(piece);
        if (trimmed.empty()) continue;
        const std::optional<int> id = Strings::ParseInt(trimmed);
        if (!id || *id < 1) continue;
        ids.push_back(*id);
        // Counts kept ids, not pieces, so skipped pieces do not use up the limit.
        if (ids.size() == kMaxExtraNeeds) break;
    }
    if (ids.empty()) return std::nullopt;
    return ids;
}

void Merge6Data::SaveData() { PlayerData::SetMerge6Data(*this); }

bool Merge6Data::IsItemUnlocked(int itemId) const {
    // A cache with entries has the last word: an id it lacks is locked, even if the saved string
    // lists it. An absent or empty cache falls through to the string.
    if (ActivityMgr::_merge6UnlockCache && !ActivityMgr::_merge6UnlockCache->empty()) {
        const auto found = ActivityMgr::_merge6UnlockCache->find(itemId);
        return found != ActivityMgr::_merge6UnlockCache->end() && found->second;
    }
    if (!Merge6UnlockItemID || Merge6UnlockItemID->empty()) return false;
    for (const std::string& entry : Strings::Split(*Merge6UnlockItemID, '|')) {
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        // An id that fails to parse is an empty optional and matches no itemId, so a damaged entry
        // is passed over. In "101_1|102_0", 101 is unlocked and 102 is not.
        if (parts.size() < 2 || Strings::ParseInt(parts[0]) != itemId) continue;
        return parts[1] == "1";
    }
    return false;
}

void Merge6Data::UnlockItem(int itemId) { ActivityMgr::SetMerge6ItemUnlocked(itemId); }

// A level without a row is never complete, which lets ClaimPassReward dereference the row after
// this check.
bool Merge6Data::IsCompletePassLevel(int level) const {
    const Merge6PassVo* row = Merge6PassCFG::getVo(level);
    return row && OrderCompleteTimes >= row->CompleteOrderCount;
}

bool Merge6Data::IsClaimPassReward(int level, bool isFree) const {
    // Level 3 tests bit 3, value 8. The flag covers claims in this record, and MergeU adds rewards
    // already paid elsewhere, so either one blocks a second payment.
    return ((isFree ? FreePassRewardClaimFlag : PaidPassRewardClaimFlag) & OrderPassBit(level)) > 0 ||
           MergeU::PassRewardPaid(ActivityType::Merge6, level, isFree);
}

void Merge6Data::ClaimPassReward(int level, bool isFree) {
    if (IsClaimPassReward(level, isFree) || !IsCompletePassLevel(level)) return;
    const Merge6PassVo& row = *Merge6PassCFG::getVo(level);
    EventMgr::RuvEvent2("MergeOrderBP", isFree ? "Freereward_Claim" : "PassReward_Claim", std::to_string(level));
    const int count = isFree ? row.FreeRewardCount : row.PaidRewardCount;
    Merge6ItemNum += count;
    (isFree ? FreePassRewardClaimFlag : PaidPassRewardClaimFlag) |= OrderPassBit(level);
    // Noted with the same part and count that were just added, and before the save, so the energy,
    // the bit and the note belong to one claim.
    MergeU::NotePassRewardPaid(ActivityType::Merge6, MergeU::PassPart(level, isFree), count);
    SaveData();
}

int Merge6Data::GetUnclaimedPassRewardSlotCount() const {
    int slots = 0;
    // The first incomplete level ends the count, so this relies on required order counts that do
    // not fall from one level to the next. Two complete levels with nothing claimed give 2, or 4
    // with the pass bought.
    for (int level = 1; level <= OrderPassLevels() && IsCompletePassLevel(level); ++level) {
        if (!IsClaimPassReward(level, true)) ++slots;
        if (IsUnlockPass && !IsClaimPassReward(level, false)) ++slots;
    }
    return slots;
}

std::vector<std::pair<int, int>> Merge6Data::UnclaimedPassRewards() const {
    // The row is used without a null check, which again relies on levels numbered 1 to
    // OrderPassLevels().
    return MergeU::UnclaimedPassRewards(*this, OrderPassLevels(), [](int level) {
        const Merge6PassVo& row = *Merge6PassCFG::getVo(level);
        return std::pair(row.FreeRewardCount, row.PaidRewardCount);
    });
}

int Merge6Data::GetUnclaimedPassRewardItemNum() const {
    int energy = 0;
    for (const auto& [part, count] : UnclaimedPassRewards()) energy += count;
    return energy;
}

// Strings are emptied rather than set to null, so a record that has been through a run differs
// from a fresh one.
void Merge6Data::ResetPeriod(int energy, int64_t nowMs) {
    Merge6SaveID = std::string();
    Merge6ShowScore = std::string();
    Merge6UnlockItemID = std::string();
    Merge6ItemNum = energy;
    Merge6MaxBubbleNum = 0;
    Merge6LastRecoverEndTime = nowMs;
    Merge6Stage = 1;
    Merge6StageProgress = 0;
    OrderCompleteTimes = 0;
    FreePassRewardClaimFlag = 0;
    PaidPassRewardClaimFlag = 0;
    IsUnlockPass = false;
    MergeGiftBuyTimes = 0;
    // Inside the struct this name means the field, not the type of the same name, so the line
    // empties the list of saved orders.
    Merge6OrderData = {};
    Merge6CompletedOnceOrderData = {};
}
