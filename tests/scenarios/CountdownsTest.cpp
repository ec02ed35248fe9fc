// What a countdown reads when its end is days away: days and hours on every clock face, and on the lives bar for
// unlimited lives, whose next life still reads in minutes.
#include "game/core/TimeU.h"
#include "game/home/bars/ResourceBars.h"
#include "lab/ContentCheck.h"
#include "lab/Driver.h"

#include "game/player/PlayerData.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kSecondMs = 1000;
// 43:59:43 to go, as a clock would put it.
constexpr int64_t kLongWayOff = (43 * 3600 + 59 * 60 + 43) * kSecondMs;

}

TEST(Countdowns, EveryClockFaceReadsInDaysAndHoursFromADayOn) {
    Driver driver;
    driver.OpenStage();
    EXPECT_TRUE(ContentCheck::Run("Countdowns"));
}

TEST(Countdowns, TheLivesBarReadsUnlimitedLivesInDaysAndTheNextLifeInMinutes) {
    Driver driver;
    driver.LaunchToHome();
    const Ref<Node> bar = driver.Find("MainSceneUI/LifeBar");
    ASSERT_TRUE(bar);
    const Ref<LifeBar> lives = bar->GetComponent<LifeBar>();
    ASSERT_TRUE(lives);
    lives->Refresh(5, TimeU::Now() + kLongWayOff);
    EXPECT_EQ(driver.TextOf("MainSceneUI/LifeBar/Countdown"), "1d 19h");
    PlayerData::SetLifeEndlessEndTime(0);
    PlayerData::SetLifeCount(3);
    PlayerData::SetLifeRecoverStartTime(TimeU::Now());
    lives->Refresh();
    const std::string next = driver.TextOf("MainSceneUI/LifeBar/Countdown");
    EXPECT_EQ(next.size(), 5u) << next << ": minutes and seconds";
}
