// The start and count-down windows at home of the boards with an animated title: the title, or the still picture in
// its place.

#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gtest/gtest.h>

namespace {

// Runs one check over triples of board, look and performance level. SetUp opens the board under
// test with the given look and sets the device's level, Show brings up a window by its key, and
// the test compares the still picture and the header's children in the start window, then in the
// count-down window. The performance level is shared by the whole program, so TearDown puts the
// old one back.
class StartWindows : public testing::TestWithParam<std::tuple<ActivityType, ActivityTheme, int>> {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(Board())});
        ActivityData& events = PlayerData::GetActivityData();
        // The run ends three days from now, so it is still open while both windows are shown.
        events.OpenActivity(Board(), TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        events.SetActivityTheme(Board(), std::get<1>(GetParam()));
        events.SaveData();
        // Kept before the next line overwrites it; the other way round, TearDown would restore the
        // test's own value and later tests would run on it.
        level = DeviceU::PerformanceLevel;
        DeviceU::PerformanceLevel = std::get<2>(GetParam());
    }
    static ActivityType Board() { return std::get<0>(GetParam()); }
    void TearDown() override { DeviceU::PerformanceLevel = level; }

    // The window by its key, once its header has had a frame to arrive.
    template <class T>
    Ref<T> Show(const std::string& key, const std::string& name) {
        // The key opens the window, while the name is what the driver waits for, so the two must
        // belong to the same window.
        UIMgr::Instance()->ShowAlert(key);
        const Ref<T> window = driver.WaitForWindow(name).As<T>();
        driver.Wait(0.2f);
        return window;
    }

    Driver driver;
    int level = 0;
};

}

// The dig's camp look has no header on any device, a weak device shows the still picture on any look, and every
// other look on a strong one plays the header, and then without the still picture over it.
TEST_P(StartWindows, EachWindowShowsTheHeaderOrItsStillPicture) {
    const bool camp = std::get<1>(GetParam()) == ActivityTheme::SummerCamp;
    // The camp look forces the still picture at either level: Merge5 with SummerCamp at level 2
    // expects an active picture and no header child.
    const bool still = camp || DeviceU::IsLowDevice();
    EXPECT_EQ(MergeStartHeader::Path(Board()).empty(), camp);
    // Here and in the two keys below, a board that is neither Merge5 nor Merge4 falls through to
    // Merge6, so a further board needs its own branch in all three.
    const std::string board = Board() == ActivityType::Merge5   ? "Merge5"
                              : Board() == ActivityType::Merge4 ? "Merge4"
                                                                : "Merge6";
    const std::string startKey = Board() == ActivityType::Merge5   ? AlertName::Alert_Merge5Start()
                                 : Board() == ActivityType::Merge4 ? AlertName::Alert_Merge4Start()
                                                                   : AlertName::Alert_Merge6Start();
    const std::string countDownKey = Board() == ActivityType::Merge5   ? AlertName::Alert_Merge5CountDown()
                                     : Board() == ActivityType::Merge4 ? AlertName::Alert_Merge4CountDown()
                                                                       : AlertName::Alert_Merge6CountDown();

    const Ref<MergeStartAlert> start = Show<MergeStartAlert>(startKey, board + "StartAlert");
    // A missing node ends the test here, before the lines below dereference it; TearDown still
    // runs.
    ASSERT_TRUE(start->staticImgGo && start->headerRoot);
    EXPECT_EQ(start->staticImgGo->ActiveSelf(), still);
    EXPECT_EQ(start->headerRoot->ChildCount(), still ? 0 : 1);
    start->OnClose();
    // The start window must be gone before the count-down window is asked for.
    driver.WaitForWindowToClose(board + "StartAlert");

    const Ref<MergeCountDownAlert> countDown = Show<MergeCountDownAlert>(countDownKey, board + "CountDownAlert");
    ASSERT_TRUE(countDown->staticImgGo && countDown->headerRoot);
    EXPECT_EQ(countDown->staticImgGo->ActiveSelf(), still);
    EXPECT_EQ(countDown->headerRoot->ChildCount(), still ? 0 : 1);
    countDown->ClickClose();
    driver.WaitForWindowToClose(board + "CountDownAlert");
}

// Each suite crosses one board with two looks and two levels, four cases. The boards stay in
// separate suites because a single Combine would also pair each board with the other boards'
// looks.
INSTANTIATE_TEST_SUITE_P(Dig, StartWindows,
                         testing::Combine(testing::Values(ActivityType::Merge5),
                                          testing::Values(ActivityTheme::None, ActivityTheme::SummerCamp),
                                          testing::Values(0, 2)));
INSTANTIATE_TEST_SUITE_P(Doors, StartWindows,
                         testing::Combine(testing::Values(ActivityType::Merge4),
                                          testing::Values(ActivityTheme::None, ActivityTheme::ThanksgivingDay),
                                          testing::Values(0, 2)));
INSTANTIATE_TEST_SUITE_P(Orders, StartWindows,
                         testing::Combine(testing::Values(ActivityType::Merge6),
                                          testing::Values(ActivityTheme::None, ActivityTheme::Dessert),
                                          testing::Values(0, 2)));
