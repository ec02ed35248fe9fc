// The dig's start and count-down windows at home: the animated header, or the still picture in its place.

#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

class DigStartWindows : public testing::TestWithParam<std::tuple<ActivityTheme, int>> {
protected:
    void SetUp() override {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge5)};
        ActivityData& events = PlayerData::GetActivityData();
        events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        events.SetActivityTheme(ActivityType::Merge5, std::get<0>(GetParam()));
        events.SaveData();
        level = DeviceU::PerformanceLevel;
        DeviceU::PerformanceLevel = std::get<1>(GetParam());
    }
    void TearDown() override { DeviceU::PerformanceLevel = level; }

    // The window by its key, once its header has had a frame to arrive.
    template <class T>
    Ref<T> Show(const std::string& key, const std::string& name) {
        UIMgr::Instance()->ShowAlert(key);
        const Ref<T> window = driver.WaitForWindow(name).As<T>();
        driver.Wait(0.2f);
        return window;
    }

    Driver driver;
    int level = 0;
};

}

// The camp's look has no header on any device, a weak device shows the still picture on either look, and only the
// plain look on a strong one plays the header, and then without the still picture over it.
TEST_P(DigStartWindows, EachWindowShowsTheHeaderOrItsStillPicture) {
    const bool camp = std::get<0>(GetParam()) == ActivityTheme::SummerCamp;
    const bool still = camp || DeviceU::IsLowDevice();
    EXPECT_EQ(MergeStartHeader::Path(ActivityType::Merge5).empty(), camp);

    const Ref<MergeStartAlert> start = Show<MergeStartAlert>(AlertName::Alert_Merge5Start(), "Merge5StartAlert");
    ASSERT_TRUE(start->staticImgGo && start->headerRoot);
    EXPECT_EQ(start->staticImgGo->ActiveSelf(), still);
    EXPECT_EQ(start->headerRoot->ChildCount(), still ? 0 : 1);
    start->OnClose();
    driver.WaitForWindowToClose("Merge5StartAlert");

    const Ref<MergeCountDownAlert> countDown =
        Show<MergeCountDownAlert>(AlertName::Alert_Merge5CountDown(), "Merge5CountDownAlert");
    ASSERT_TRUE(countDown->staticImgGo && countDown->headerRoot);
    EXPECT_EQ(countDown->staticImgGo->ActiveSelf(), still);
    EXPECT_EQ(countDown->headerRoot->ChildCount(), still ? 0 : 1);
    countDown->ClickClose();
    driver.WaitForWindowToClose("Merge5CountDownAlert");
}

INSTANTIATE_TEST_SUITE_P(, DigStartWindows,
                         testing::Combine(testing::Values(ActivityTheme::None, ActivityTheme::SummerCamp),
                                          testing::Values(0, 2)));
