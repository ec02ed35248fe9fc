/*
 * Works out from the layout table which event buttons would come before those a test wants to see,
 * and closes their events between the launch and the wait for home.
 */
#include "lab/HomeColumns.h"

#include "game/config/HomeTables.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/player/DebugSetting.h"
#include "lab/Driver.h"

#include <algorithm>
#include <map>

// Takes each column's lowest slot among the wanted kinds, then collects the other kinds above it.
// With wanted kinds at 20 and 40 and others at 10 and 30, only the one at 30 is returned. Columns
// without a wanted kind add nothing, and a kind with several rows can come more than once.
std::vector<ActivityType> HomeColumns::KindsAbove(const std::vector<ActivityType>& kinds) {
    const auto listed = [&](ActivityType type) { return std::ranges::find(kinds, type) != kinds.end(); };
    std::map<int, int> lowest; // by column, the lowest slot of these kinds
    for (const auto& [key, row] : ActivityLayoutCFG::items) {
        if (!listed(ActivityEntries::ButtonType(row.NodeName))) continue;
        const auto [at, added] = lowest.try_emplace(row.Layout, row.HidePriority);
        if (!added) at->second = std::min(at->second, row.HidePriority);
    }
    std::vector<ActivityType> above;
    for (const auto& [key, row] : ActivityLayoutCFG::items) {
        const ActivityType type = ActivityEntries::ButtonType(row.NodeName);
        const auto column = lowest.find(row.Layout);
        if (type == ActivityType::None || listed(type) || column == lowest.end()) continue;
        if (row.HidePriority > column->second) above.push_back(type);
    }
    return above;
}

std::vector<ActivityType> HomeColumns::LeaveRoomFor(const std::vector<ActivityType>& kinds) {
    // Comes before the closing, which relies on the switches being held.
    DebugSetting::HoldEventSwitches(true);
    std::vector<ActivityType> open;
    for (const ActivityType type : KindsAbove(kinds))
        if (!ActivitySwitchboard::Close(type)) open.push_back(type);
    return open;
}

std::vector<ActivityType> HomeColumns::LaunchToHomeWithRoomFor(Driver& driver, int level,
                                                               const std::vector<ActivityType>& kinds) {
    driver.SaveAtSecondRoom(level);
    driver.Launch();
    // Must stay between the launch, which loads the layout table, and the wait for home.
    const std::vector<ActivityType> open = LeaveRoomFor(kinds);
    driver.WaitForHome();
    driver.Wait(1);
    return open;
}
