// Every event window that a player opens from its button at home, on a phone, a tall phone under a notch and a tablet:
// it shows nothing clipped, overlapping or off screen, each of its lists brings every row into reach by a drag, and
// once it is closed home looks as it did before it opened (no cover, banner or piece of it left behind, nothing of
// home lost).
#include "lab/gallery/EventWindows.h"

#include "engine/core/Enum.h"
#include "engine/core/Strings.h"
#include "lab/Gallery.h"
#include "lab/Workers.h"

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

// A row that opens no door because its button does not show at home: the button stays away, or its window would stand
// unchecked before any player who meets the button.
class DoorWithoutAWindow : public testing::TestWithParam<EventWindows::Door> {};

TEST_P(DoorWithoutAWindow, HasNoButtonToTap) {
    const EventWindows::Door& door = GetParam();
    Driver driver({});
    try {
        EventWindows::HomeWithEvent(driver, door);
    } catch (const std::exception& e) {
        return; // the switchboard cannot open it beside the others, so no button comes: "did not open", "stayed open"
    }
    const Ref<Node> button = driver.Find("MainSceneUI/" + std::string(door.button));
    EXPECT_FALSE(button && driver.ReachablePoint(button))
        << door.button << " shows at home: give its row the window it opens";
}

// A row that opens no door because the gallery shows its window from its own feature's screens: one of the gallery's
// screens named after its event or its window really opens that window (a window is known by its template's name), or
// the row is named. A window left unshown behind such a row stands unchecked before every player who taps its button.
TEST(EventWindows, EveryDoorShownElsewhereHasAScreenThatOpensItsWindow) {
    struct Try {
        EventWindows::Door door;
        std::string screen;
    };
    std::vector<Try> tries;
    std::vector<EventWindows::Door> excused;
    for (const EventWindows::Door& door : EventWindows::AllDoors()) {
        if (!door.elsewhere) continue;
        excused.push_back(door);
        for (const std::string& screen : Gallery::Names())
            if (screen.starts_with(door.kind) || screen.find(door.window) != std::string::npos)
                tries.push_back({door, screen});
    }
    // Each screen in a game of its own; one that does not open is the gallery's own test's to name.
    std::set<std::string_view> shown;
    RunInWorkers(
        int(tries.size()), 3,
        [&](int task) {
            Driver driver({});
            Gallery::Open(driver, tries[task].screen);
            driver.Wait(1);
            return std::string(driver.Window(tries[task].door.window) ? "opens" : "");
        },
        [&](int task, const WorkerResult& result) {
            if (result.succeeded && result.text == "opens") shown.insert(tries[task].door.button);
        });
    std::vector<std::string> unshown;
    for (const EventWindows::Door& door : excused) {
        if (shown.contains(door.button)) continue;
        std::vector<std::string> tried;
        for (const Try& t : tries)
            if (t.door.button == door.button) tried.push_back(t.screen);
        unshown.push_back(std::string(door.button) + " is said to be shown elsewhere, but no screen opens " +
                          std::string(door.window) + " (tried: " + Strings::Join(tried, ", ") + ")");
    }
    EXPECT_THAT(unshown, testing::IsEmpty());
}

std::vector<EventWindows::Door> DoorsSaidWithoutAButton() {
    std::vector<EventWindows::Door> doors;
    for (const EventWindows::Door& door : EventWindows::AllDoors())
        if (door.none == EventWindows::kButtonHidden || door.none == EventWindows::kSwitchAlone) doors.push_back(door);
    return doors;
}

}

namespace {

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return std::string(std::get<0>(info.param).window) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EventWindows, EventWindowFromHome,
                         testing::Combine(testing::ValuesIn(EventWindows::Doors().begin(), EventWindows::Doors().end()),
                                          testing::ValuesIn(kShapes)),
                         NameOf);

INSTANTIATE_TEST_SUITE_P(EventWindows, DoorWithoutAWindow, testing::ValuesIn(DoorsSaidWithoutAButton()),
                         [](const testing::TestParamInfo<EventWindows::Door>& info) {
                             return std::string(info.param.button);
                         });

}
