// The console's piggy bank entries: coins dropped in up to its capacity, the bank wiped, the one-time discount.
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace {

void AddProgress(int coins) {
    ActivityData& data = PlayerData::GetActivityData();
    data.PBProgress = std::min(data.PBProgress + coins, ActivityMgr::GetPBFullProgress());
    data.SaveData();
}

}

void DebugInterface::PiggyBank_Add100Progress() { AddProgress(100); }
void DebugInterface::PiggyBank_Add1000Progress() { AddProgress(1000); }

void DebugInterface::PiggyBank_Reset() {
    ActivityData& data = PlayerData::GetActivityData();
    data.SetActivityState(ActivityType::PiggyBank, ActivityInfo::kClosed);
    data.SetActivityEndTime(ActivityType::PiggyBank, -1);
    data.PBProgress = 0;
    data.SaveData();
}

void DebugInterface::PiggyBank_SetDiscountState() {
    PlayerData::GetIapData().totalPurchaseAmount = 0;
    PlayerData::GetActivityData().SetActivityOpenTimes(ActivityType::PiggyBank, 3);
}
