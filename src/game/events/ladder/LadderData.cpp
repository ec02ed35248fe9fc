/*
 * Keeps the player's ladder state: tier, items gathered this week, region, and last week's and
 * last shown values. Init with isInit set rolls the state into a new week, then each item gained
 * recomputes the tier while the activity runs. Changes go through SaveData, which hands the whole
 * object to PlayerData.
 */
#include "game/events/ladder/LadderData.h"

#include "engine/core/Format.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"

#include <algorithm>

FIELDS(LadderData, FIELD(LadderEndTime), FIELD(LadderLastShowTierId), FIELD(LadderLastShowItemCount),
       FIELD(LadderTierId), FIELD(LadderRegionId), FIELD(LadderItemCount), FIELD(LadderLastTierId),
       FIELD(LadderLastRegionId), FIELD(LadderLastItemCount), FIELD(LadderClaimRewardIdx));

namespace {

// A week at the top that gathered too few items drops to tier 25 and swaps the top badge for tier 25's.
void DropFromTheTop(LadderData& data) {
    data.LadderTierId = GameMgr::LadderMaxId - 1;
    // Tier badges run from the start id at tier 1, so tier 25 wears start + 24.
    const int badge = GameMgr::LadderMaxId + GameMgr::LadderTierBadgeStartId - 2;
    PlayerData::GetProfileData().AddProfileItem(badge);
    // The item is granted regardless, but a worn badge numbered below the ladder range stays on.
    if (PlayerData::BadgeId() < GameMgr::LadderTierBadgeStartId) return;
    PlayerData::SetBadgeId(badge);
    ObserverMgr::notifyObserver("PlayerAvatar_Change", Payload());
}

}

void LadderData::SaveData() { PlayerData::SetLadderData(*this); }

// Judged by the activity's own end time, not by LadderEndTime.
bool LadderData::IsWeekRunning() {
    const ActivityInfo week = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament);
    return week.State >= 1 && TimeU::Now() < week.EndTime;
}

// Without isInit nothing changes, `time` is ignored and the state is just saved.
void LadderData::Init(bool isInit, int64_t time) {
    if (isInit) {
        if (LadderTierId < 1) LadderTierId = 1;
        // Taken before the drop, so a player falling from 26 to 25 still has 26 as last tier.
        LadderLastTierId = LadderTierId;
        if (LadderTierId >= GameMgr::LadderMaxId && LadderItemCount < GameMgr::LadderKeepMaxTierCount)
            DropFromTheTop(*this);
        LadderEndTime = time;
        LadderLastShowTierId = LadderTierId;
        LadderRegionId = PlayerData::RemoteCountryCode();
        if (LadderTierId > 1) {
            if (ActivityMgr::LadderTierRewards().empty()) ActivityMgr::InitLadderTournamentRewards(false);
            // The base is the score of the tier below: tier 5 reads index 3. Tier 1 has none,
            // hence the 0 branch.
            const auto& tiers = ActivityMgr::LadderTierRewards();
            // A week above the table's tiers keeps the base it had.
            if (int(tiers.size()) >= LadderTierId) LadderLastItemCount = tiers.at(size_t(LadderTierId - 2))->Score;
        } else {
            LadderLastItemCount = 0;
        }
        // Cleared only now because the drop check above needs the finished week's count.
        LadderItemCount = 0;
        LadderLastShowItemCount = 0;
    }
    SaveData();
}

void LadderData::UpdateLadderData(int64_t time, int region) {
    LadderEndTime = time;
    LadderRegionId = region;
    SaveData();
}

// Call before Init or UpdateLadderData replaces LadderRegionId, or the old region is lost.
void LadderData::SetLadderLastRegion() {
    LadderLastRegionId = LadderRegionId;
    SaveData();
}

void LadderData::AddLadderItemCount() {
    if (!IsWeekRunning()) return;
    ++LadderItemCount;
    ActivityMgr::LadderAddNum = 1;
    const int tier = std::max(1, ActivityMgr::GetLadderTierByItemCount(GetLadderTierItemCount()));
    // Logged only on a rise, so it must compare before the tier is overwritten.
    if (LadderTierId < tier) EventMgr::RuvEvent2("Ladder", "K1", Format("Upgrade_{0}", tier));
    LadderTierId = tier;
    SaveData();
}

void LadderData::AddLadderItemCount_Debug(int count) {
    if (!IsWeekRunning()) return;
    LadderItemCount = SumOfCounts(LadderItemCount, count);
    LadderTierId = std::max(1, ActivityMgr::GetLadderTierByItemCount(GetLadderTierItemCount()));
    SaveData();
}

void LadderData::SetLadderTierId(int tierId) {
    LadderTierId = tierId;
    SaveData();
}

// Tier and count are stored together, as one snapshot of what was shown.
void LadderData::SetLadderLastShowTierId() {
    LadderLastShowTierId = LadderTierId;
    LadderLastShowItemCount = LadderItemCount;
    SaveData();
}

void LadderData::SetLadderClaimRewardIdx(int idx) {
    LadderClaimRewardIdx = idx;
    SaveData();
}

// Tier restarts at 1, while both region ids keep their values.
void LadderData::Reset() {
    LadderItemCount = 0;
    LadderEndTime = 0;
    LadderLastShowTierId = 0;
    LadderLastShowItemCount = 0;
    LadderLastTierId = 0;
    LadderTierId = 1;
    LadderLastItemCount = 0;
    LadderClaimRewardIdx = 0;
    SaveData();
}
