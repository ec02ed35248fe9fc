// The new sign-in, opened from the console as a tester does: the window grants the day as it opens and the button
// only flies it home; a second opening that day grants nothing and lets the button answer at once; the seventh day
// finishes the event and lets the pop-up queue go on as the window closes. A kill right after the grant keeps it once.
#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "game/core/ObserverMgr.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/daily_sign/DailySignAlert.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/NewDailySignAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/BaseAlert.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::string_view kWindow = "NewDailySignAlert";
constexpr int kCoins = 1000;
// The first set's days 1 to 3 give 100, 100 and 150 coins; day 7 gives 300.
constexpr int kDayTwo = 100, kDaySeven = 300;
const int64_t kMorning = DateTime(2026, 3, 2, 9, 0).Stamp();

int State() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewDailySign).State; }

// Opens the window from the console on the day before `day` ("+1", or "day 7" for the seventh), so that the window
// signs `day`, and waits until its button answers.
Ref<BaseAlert> OpenToSign(Driver& driver, int day) {
    if (day == 7) {
        DebugInterface::Instance().NewDailySign_AddToSix();
    } else {
        PlayerData::GetNewDailySignData().weekSignCount = day - 2;
        DebugInterface::Instance().NewDailySign_Add();
    }
    const Ref<BaseAlert> window = driver.WaitForWindow(kWindow, 10);
    driver.WaitUntil("the day's card opened",
                     [&] { return driver.Find("GetBtn")->GetComponent<ButtonEx>()->Interactable(); });
    return window;
}

}

TEST(NewDailySign, TheDayIsGrantedAsItOpensOnceAndTheButtonOnlyFliesIt) {
    Driver driver({.now = kMorning});
    driver.LaunchToHome();
    PlayerData::SetGoldCoin(kCoins);
    OpenToSign(driver, 2);
    EXPECT_EQ(PlayerData::GetNewDailySignData().weekSignCount, 2) << "the console's +1, then the window's sign-in";
    EXPECT_EQ(PlayerData::GoldCoin(), kCoins + kDayTwo);
    EXPECT_EQ(State(), ActivityInfo::kOpen);
    driver.Tap("GetBtn");
    driver.Tap("GetBtn", 0.05f);
    driver.WaitForWindowToClose(kWindow);
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), kCoins + kDayTwo) << "the flight shows what was granted, once";

    // The same sign-in day again: the window opens on the signed day and grants nothing.
    ASSERT_TRUE(DebugActionsU::OpenSignWindow(NewDailySignAlert::kKey, &NewDailySignAlert::Preload));
    driver.WaitForWindow(kWindow, 10);
    driver.Step(1);
    EXPECT_TRUE(driver.Find("GetBtn")->GetComponent<ButtonEx>()->Interactable()) << "at once";
    EXPECT_EQ(PlayerData::GetNewDailySignData().weekSignCount, 2);
    EXPECT_EQ(PlayerData::GoldCoin(), kCoins + kDayTwo);
}

// Each day signed before shows its collected mark beside the day just signed; the days to come show none.
TEST(NewDailySign, TheDaysCollectedBeforeKeepTheirMark) {
    Driver driver({.now = kMorning});
    driver.LaunchToHome();
    const Ref<NewDailySignAlert> window = OpenToSign(driver, 3).As<NewDailySignAlert>();
    driver.Wait(1);
    for (size_t i = 0; i < window->dailyItemArr.size(); ++i)
        EXPECT_EQ(window->dailyItemArr[i]->geted->ActiveSelf(), i < 3) << "day " << i + 1;
}

// The older sign-in, as the home visit opens it on the third day: the same marks.
TEST(DailySign, TheDaysCollectedBeforeKeepTheirMark) {
    Driver driver;
    driver.SaveAtSecondRoom();
    DailySignData& sign = PlayerData::GetDailySignData();
    sign = {.toatalSignCount = 2,
            .weekSignCount = 2,
            .monthSignCount = 2,
            .lastSignTime = Driver::kEpochMs - 24 * 3600 * 1000};
    sign.SaveData();
    driver.Launch();
    const Ref<DailySignAlert> window = driver.WaitForWindow("DailySignAlert", 20).As<DailySignAlert>();
    driver.Wait(3);
    ASSERT_EQ(sign.weekSignCount, 3);
    for (size_t i = 0; i < window->dailyItemArr.size(); ++i)
        EXPECT_EQ(window->dailyItemArr[i]->geted->ActiveSelf(), i < 3) << "day " << i + 1;
}

TEST(NewDailySign, TheSeventhDayFinishesTheEventAndTheQueueGoesOnAsItCloses) {
    Driver driver({.now = kMorning});
    driver.LaunchToHome();
    PlayerData::SetGoldCoin(kCoins);
    const Ref<Node> listener = Node::Create("Listener");
    auto queueAsked = std::make_shared<int>(0);
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", {listener, [queueAsked] { ++*queueAsked; }});
    OpenToSign(driver, 7);
    EXPECT_EQ(State(), ActivityInfo::kFinished) << "as the seventh day is granted";
    EXPECT_EQ(PlayerData::GoldCoin(), kCoins + kDaySeven);
    EXPECT_TRUE(driver.Find("DailySignFireworks")) << "the seventh day's fireworks";
    const int asked = *queueAsked;
    driver.Tap("GetBtn");
    driver.WaitForWindowToClose(kWindow);
    EXPECT_GT(*queueAsked, asked);
    driver.Wait(7);
    EXPECT_FALSE(driver.Find("DailySignFireworks")) << "they outlive the window and end by themselves";
}

TEST(NewDailySign, AKillRightAfterTheGrantKeepsTheDayAndItsCoinsOnce) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins_before.txt";
    if (fork() == 0) {
        alarm(120);
        Driver driver({.dataFolder = folder, .now = kMorning});
        driver.LaunchToHome();
        driver.Wait(3);
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        PlayerData::GetNewDailySignData().weekSignCount = 0;
        DebugInterface::Instance().NewDailySign_Add();
        driver.WaitForWindow(kWindow, 10);
        driver.Step(1);
        raise(SIGKILL);
    }
    int status = 0;
    wait(&status);
    ASSERT_TRUE(WIFSIGNALED(status));
    int coinsBefore = -1;
    std::ifstream(coinsFile) >> coinsBefore;
    ASSERT_GT(coinsBefore, 0);
    Driver driver({.dataFolder = folder, .now = kMorning + 60000});
    driver.Launch();
    EXPECT_EQ(PlayerData::GetNewDailySignData().weekSignCount, 2);
    EXPECT_EQ(PlayerData::GoldCoin(), coinsBefore + kDayTwo);
}

// The stamp that marks the day signed sits in its cell's corner, clear of each reward's count, on every day of the
// week.
TEST(NewDailySign, ASignedDaysStampLeavesItsRewardCountsInSight) {
    Driver driver({.now = kMorning});
    driver.LaunchToHome();
    const Ref<NewDailySignAlert> window = OpenToSign(driver, 7).As<NewDailySignAlert>();
    ASSERT_TRUE(window);
    driver.Wait(2);
    for (const Ref<DailySignItem>& day : window->dailyItemArr) {
        ASSERT_TRUE(day->geted);
        const Rect stamp = day->geted->WorldRect();
        for (const Ref<TextLabelEx>& count : {day->Count1, day->Count2, day->Count3}) {
            if (!count->node->ActiveInHierarchy() || count->TextStr().empty()) continue;
            const Rect text = count->TextComponent()->WorldBounds();
            EXPECT_FALSE(text.Overlaps(stamp))
                << "day " << day->day << " " << count->node->Name() << " \"" << count->TextStr() << "\" " << text.x
                << "," << text.y << " " << text.Max().x << "," << text.Max().y << " stamp " << stamp.x << "," << stamp.y
                << " " << stamp.Max().x << "," << stamp.Max().y;
        }
    }
}
