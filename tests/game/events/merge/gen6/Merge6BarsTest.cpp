// The order board's bars along its top: on every shape of screen, the energy's add button lies whole within the
// energy's tap, and neither the coins beside it nor the time to the next unit cover any of it. Below the board, the
// advert's reminder keeps off the cells.
#include "Merge6Fixture.h"
#include "tests/game/ads/RewardAdvert.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
    Vec2Int size;
    int notch;
};

class Merge6Bars : public testing::TestWithParam<Shape> {
protected:
    Driver driver{{.size = GetParam().size, .notch = GetParam().notch}};

    Rect Place(std::string_view node) {
        const Ref<Node> found = driver.Find(node);
        EXPECT_TRUE(found) << node;
        return found ? driver.ScreenRectOf(found) : Rect();
    }
};

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.Min().x >= outer.Min().x && inner.Min().y >= outer.Min().y && inner.Max().x <= outer.Max().x &&
           inner.Max().y <= outer.Max().y;
}

bool Apart(const Rect& a, const Rect& b) {
    return a.Max().x <= b.Min().x || b.Max().x <= a.Min().x || a.Max().y <= b.Min().y || b.Max().y <= a.Min().y;
}

}

TEST_P(Merge6Bars, TheEnergysAddButtonTakesItsTapsWholeAndNothingCoversIt) {
    OpenEvent(driver, Cells({{0, "1"}}), {});
    OpenBoard(driver);
    const Rect add = Place("Merge6View/EnergyAdd");
    EXPECT_TRUE(Inside(add, Place("Merge6View/EnergyBtn"))) << "the add button reaches past the energy's tap";
    EXPECT_TRUE(Apart(add, Place("Merge6View/coinBar/Icon"))) << "the coins' icon lies over the add button";
    EXPECT_TRUE(Apart(add, Place("Merge6View/energyTime"))) << "the time lies over the add button";
}

// The reminder pops beside the advert button every so often; on a short screen the board's last row comes down to the
// button's top, and a reminder standing above the button hid the foot of those cells (a bubble's time there).
TEST_P(Merge6Bars, TheAdvertsReminderKeepsOffTheBoard) {
    OpenEvent(driver, Cells({{0, "1"}}), {});
    LoadRewardAdvert(driver);
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.WaitUntil("the reminder", [&] { return window->adTipShowCount > 0; }, 2);
    driver.Wait(0.3f);
    const Rect tip = driver.ScreenRectOf(window->adTip);
    for (int grid = 0; grid < MergeOrder::kGridCount; ++grid)
        EXPECT_TRUE(Apart(tip, driver.ScreenRectOf(window->CellAt(grid)->node)))
            << "the reminder lies over cell " << grid;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Merge6Bars,
                         testing::Values(Shape{{1080, 1920}, 0}, Shape{{1080, 2400}, 90}, Shape{{1536, 2048}, 0}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });
