// The farm's tests start from a run of the farm on its first land, three days from its end.
#pragma once

#include <cstdint>

#include "game/core/TimeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

// The player's farm running on its first land with `boxes` boxes to open, not yet saved.
inline ActivityData& OpenFarmRun(int boxes) {
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(ActivityType::Merge3)].Id = int(ActivityType::Merge3);
    data.OpenActivity(ActivityType::Merge3, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.Merge3ItemNum = boxes;
    data.Merge3ShowLevel = 1;
    data.Merge3LandNum = 1;
    data.Merge3UnlockCloudIdx = 1;
    return data;
}
