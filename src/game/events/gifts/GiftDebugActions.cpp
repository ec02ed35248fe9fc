// The console's entries for the weekend gift and the three-row gift: each series wiped so that its next check starts
// it afresh.
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

void DebugInterface::ThreeRowGift_ResetData() { ActivityMgr::DebugResetThreeRowGiftData(); }

void DebugInterface::WeekendGift_Reset() {
    ActivityData& data = PlayerData::GetActivityData();
    for (int type = int(ActivityType::WeekendGift); type <= int(ActivityType::WeekendGift8); ++type)
        data.SetActivityState(ActivityType(type), ActivityInfo::kClosed);
    data.WeekendGiftNormalThemeIdx = 0;
    data.WeekEndGiftIdx = 0;
    data.SaveData();
    ActivityMgr::weekendType = ActivityType::None;
}
