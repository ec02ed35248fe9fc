// The lab's doors to the event windows, held against the home screen's content; the windows themselves are opened
// through them in tests/scenarios/EventWindowsTest.cpp.
#include "lab/gallery/EventWindows.h"

#include "engine/core/Enum.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/home/activity/ActivityEntries.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// The lab's doors held against the content: every button of the home layout table whose event has a row of the event
// list has its row, under its own event's name, and every row is such a button's. A new event's button without its
// door is named.
TEST(EventWindows, EveryButtonAtHomeOfAnEventWithARowHasItsDoor) {
    CfgFiles::LoadAll();
    std::vector<std::string> wrong;
    std::set<std::string> buttons;
    for (const auto& [key, row] : ActivityLayoutCFG::items) {
        const ActivityType type = ActivityEntries::ButtonType(row.NodeName);
        if (type == ActivityType::None || !ActivityListCFG::getVo(int(type))) continue;
        buttons.insert(row.NodeName);
        if (std::ranges::none_of(EventWindows::AllDoors(), [&](const EventWindows::Door& door) {
                return door.button == row.NodeName && door.through.empty();
            }))
            wrong.push_back(row.NodeName + " has no door, nor a row that says why it has none: add its row to kDoors "
                                           "in tools/lab/gallery/EventWindows.cpp (its window, or why it opens none)");
    }
    for (const EventWindows::Door& door : EventWindows::AllDoors()) {
        const ActivityType type = ActivityEntries::ButtonType(door.button);
        if (!buttons.contains(std::string(door.button)))
            wrong.push_back(std::string(door.button) + " is the button at home of no event with a row");
        else if (EnumName(type) != door.kind)
            wrong.push_back(std::string(door.button) + " is the button of " + std::string(EnumName(type)) +
                            ", not of " + std::string(door.kind));
        if (door.window.empty() == door.none.empty())
            wrong.push_back(std::string(door.button) + " must name its window or say why it opens none");
    }
    EXPECT_THAT(wrong, testing::IsEmpty());
}
