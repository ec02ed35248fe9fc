/*
 * Changes item counts and periods of unlimited use in memory; SaveData then hands the whole record
 * to PlayerData.
 */
#include "game/player/ItemData.h"

#include "game/core/DebugMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"

#include <algorithm>
#include <limits>

FIELDS(ItemInfo, FIELD(itemId), FIELD(itemCount), FIELD(endlessEndTime));
FIELDS(ItemData, FIELD(itemInfoDic));

void ItemData::SaveData() { PlayerData::SetItemData(*this); }

ItemInfo& ItemData::GetItemInfo(int itemId) { return itemInfoDic.try_emplace(itemId, ItemInfo{itemId}).first->second; }

// A count at the top of its range stays there rather than wrapping round to nothing.
void ItemInfo::AddItemCount(int count) {
    // Summed in 64 bits, so that the sum cannot overflow before it is clamped. Holding 2 and
    // adding -5 leaves 0.
    itemCount = int(std::clamp<int64_t>(int64_t(itemCount) + count, 0, std::numeric_limits<int>::max()));
}

void ItemInfo::CostItemCount(int count) {
    const bool isFree = DebugMgr::IsDevMode() && DebugSetting::debugItem && !IsCardPackItem(itemId);
    if (!isFree) AddItemCount(-count);
}

void ItemInfo::AddItemTime(int64_t milliseconds) {
    // Counts from the later of now and the present end: 10 minutes left plus 30 gives 40, while a
    // lapsed period gives 30 from now.
    endlessEndTime = std::max(TimeU::Now(), endlessEndTime) + milliseconds;
}
void ItemInfo::AddItemTimeSecond(int64_t seconds) { AddItemTime(seconds * TimeU::kMsPerSecond); }
