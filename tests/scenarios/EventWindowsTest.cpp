// Every event window that a player opens from its button at home, on a phone, a tall phone under a notch and a tablet:
// it shows nothing clipped, overlapping or off screen, each of its lists brings every row into reach by a drag, and
// once it is closed home looks as it did before it opened (no cover, banner or piece of it left behind, nothing of
// home lost).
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

namespace {

struct Shape {
    const char* name;
    Vec2Int size;
    int notch;
};

constexpr Shape kShapes[] = {
    {"Phone", {1080, 1920}, 0}, {"TallPhoneUnderANotch", {1080, 2400}, 90}, {"Tablet", {1536, 2048}, 0}};

using Case = std::tuple<EventWindows::Door, Shape>;

class EventWindowFromHome : public testing::TestWithParam<Case> {};

TEST_P(EventWindowFromHome, ShowsWholeAndLeavesHomeAsItFoundIt) {
    const auto& [door, shape] = GetParam();
    Driver driver({.draw = true, .size = shape.size, .notch = shape.notch});
    EventWindows::HomeWithEvent(driver, door);
    driver.RememberScreen();
    EventWindows::OpenWindow(driver, door);
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty()) << door.window;
    EXPECT_THAT(driver.ListsOutOfReach(), testing::IsEmpty()) << door.window;
    // The back key closes it, and whatever window it was reached through.
    driver.PressBack();
    driver.WaitForWindowToClose(door.window);
    for (int window = 0; window < 2 && driver.PopupCount() > 0; ++window) {
        driver.Wait(1);
        driver.PressBack();
    }
    driver.Wait(2);
    EXPECT_EQ(driver.PopupCount(), 0) << driver.Describe();
    try {
        driver.ExpectScreenAsRemembered();
    } catch (const std::exception& e) {
        ADD_FAILURE() << door.window << " left home changed: " << e.what();
    }
}

}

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
            wrong.push_back(row.NodeName + " has no door, nor a row that says why it has none");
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

namespace {

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return std::string(std::get<0>(info.param).window) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EventWindows, EventWindowFromHome,
                         testing::Combine(testing::ValuesIn(EventWindows::Doors().begin(), EventWindows::Doors().end()),
                                          testing::ValuesIn(kShapes)),
                         NameOf);

}
