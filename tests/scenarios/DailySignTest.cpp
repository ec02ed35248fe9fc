// The daily sign-in at home, as a player meets it: the first visit of a day opens the window, which has granted the
// day before it moves; the get button flies the rewards home; a later visit that day grants nothing, and the next day
// brings the next cell. A kill right after the grant neither loses nor doubles it. Each visit is a launch of its own.
#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "game/config/RewardConfig.h"
#include "game/core/ObserverMgr.h"
#include "game/debug/DebugActionsU.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kCoins = 1000;
// Day 1 of the first week gives 100 coins; day 2 gives 100 more and a hammer.
constexpr int kDayOne = 100, kDayTwo = 100;
constexpr int64_t kDayMs = 24 * 3600000;
const int64_t kMorning = DateTime(2026, 3, 1, 9, 0).Stamp();

struct Visit {
    bool window = false;
    int coinsAtOpen = 0, coinsAfter = 0, total = 0, week = 0;
    std::string daysShown = "-"; // the window's count of days, before its get button
};

// One launch to home on that save at `now`: whether the sign-in came, the coins as it opened and once it had flown
// and closed, and the counts. `fresh` makes the save first; `kill` ends the game right after the window opened.
Visit VisitHome(const std::string& folder, int64_t now, bool fresh, bool kill = false) {
    const std::string report = folder + "/visit.txt";
    std::remove(report.c_str());
    if (fork() == 0) {
        alarm(120);
        Driver driver({.dataFolder = folder, .now = now});
        if (fresh) {
            driver.SaveAtSecondRoom();
            PlayerData::SetGoldCoin(kCoins);
            PlayerData::GetDailySignData() = {}; // a player who has not yet come today
            PlayerData::GetDailySignData().SaveData();
        }
        driver.Launch();
        driver.WaitForHome();
        Visit seen;
        for (int i = 0; i < 40 && !seen.window; ++i) {
            driver.Wait(0.1f);
            seen.window = bool(driver.Window("DailySignAlert"));
        }
        seen.coinsAtOpen = PlayerData::GoldCoin();
        if (kill) {
            driver.Step(1);
            raise(SIGKILL);
        }
        if (seen.window) {
            driver.Wait(3);
            seen.daysShown = driver.TextOf("TotalDaysText");
            driver.Tap("GetBtn");
            driver.WaitForWindowToClose("DailySignAlert");
            driver.Wait(3);
        }
        seen.coinsAfter = PlayerData::GoldCoin();
        const DailySignData& sign = PlayerData::GetDailySignData();
        std::ofstream(report) << seen.window << ' ' << seen.coinsAtOpen << ' ' << seen.coinsAfter << ' '
                              << sign.toatalSignCount << ' ' << sign.weekSignCount << ' ' << seen.daysShown;
        _exit(0);
    }
    int status = 0;
    wait(&status);
    Visit seen;
    std::ifstream(report) >> seen.window >> seen.coinsAtOpen >> seen.coinsAfter >> seen.total >> seen.week >>
        seen.daysShown;
    return seen;
}

}

TEST(DailySignHome, TheFirstVisitOfADaySignsItOnceAndTheNextDayBringsTheNextCell) {
    const std::string folder = Files::CreateTemporaryFolder();
    const Visit first = VisitHome(folder, kMorning, true);
    EXPECT_TRUE(first.window);
    EXPECT_EQ(first.coinsAtOpen, kCoins + kDayOne) << "granted as the window opens";
    EXPECT_EQ(first.coinsAfter, kCoins + kDayOne) << "the flight only shows it";
    EXPECT_EQ(first.total, 1);

    const Visit again = VisitHome(folder, kMorning + 3600000, false);
    EXPECT_FALSE(again.window) << "a second visit that day";
    EXPECT_EQ(again.coinsAfter, kCoins + kDayOne);
    EXPECT_EQ(again.total, 1);

    const Visit next = VisitHome(folder, kMorning + kDayMs, false);
    EXPECT_TRUE(next.window);
    EXPECT_EQ(next.coinsAfter, kCoins + kDayOne + kDayTwo);
    EXPECT_EQ(next.total, 2);
    EXPECT_EQ(next.week, 2);
}

// A day signed while the clock stood two days ahead pays then; back on the true date the streak goes back a day, and
// when the clock truly reaches that day the window counts it, paying nothing, and shows the count at once.
TEST(DailySignHome, ADaySignedAheadOfTheClockShowsInTheStreakWhenTheClockReachesIt) {
    const std::string folder = Files::CreateTemporaryFolder();
    VisitHome(folder, kMorning, true);
    const Visit ahead = VisitHome(folder, kMorning + 2 * kDayMs, false);
    EXPECT_EQ(ahead.total, 2);
    const Visit back = VisitHome(folder, kMorning + 3600000, false);
    EXPECT_EQ(back.total, 1) << "the day ahead leaves the streak";
    const Visit met = VisitHome(folder, kMorning + 2 * kDayMs + 3600000, false);
    EXPECT_TRUE(met.window);
    EXPECT_EQ(met.coinsAfter, ahead.coinsAfter) << "paid when it was signed ahead";
    EXPECT_EQ(met.total, 2);
    EXPECT_EQ(met.daysShown, "2") << "the window shows the day it counted";
}

TEST(DailySignHome, AKillRightAfterTheSignInKeepsTheDayAndItsRewardTogether) {
    const std::string folder = Files::CreateTemporaryFolder();
    VisitHome(folder, kMorning, true, true);
    const Visit after = VisitHome(folder, kMorning + 60000, false);
    EXPECT_EQ(after.total, 1);
    EXPECT_EQ(after.coinsAfter, kCoins + kDayOne) << (after.window ? "signed again after the kill" : "kept");
}

// A sign-in window that claims a box closes keeping its black background and hands the box to the home screen's box
// flight; the flight's end lifts that background and lets the pop-up queue go on.
TEST(DailySignBox, TheBoxFlightLiftsTheKeptBackgroundAndTheQueueGoesOn) {
    Driver driver;
    driver.LaunchToHome();
    const Ref<Node> listener = Node::Create("Listener");
    auto queueAsked = std::make_shared<int>(0);
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", {listener, [queueAsked] { ++*queueAsked; }});

    ASSERT_TRUE(DebugActionsU::ShowDailySign(3, 3, 7));
    const Ref<BaseAlert> sign = driver.WaitForWindow("DailySignAlert", 10);
    driver.Wait(0.5f);
    sign->OnCloseBtn_KeepBlackBg();
    driver.WaitForWindowToClose("DailySignAlert");
    ASSERT_TRUE(UIMgr::Instance()->PeekCurrentBlackBg()) << "the window kept its background for the flight";

    const Ref<Node> box = Node::Create("Box", MainScene::Instance()->mainSceneUI->node);
    ObserverMgr::notifyObserver("MainSceneUI_FlyRewardBox", box, RewardConfigSet::ParseStr("2_200|11_1"),
                                std::string("DailySignBox"));
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen", 10);
    const int asked = *queueAsked;
    driver.WaitUntil("the box's rewards flown and the layer gone", [&] {
        if (!driver.Window("FlyRewardGiftBoxAndOpen")) return true;
        if (driver.ReachablePoint(driver.Find("getRewardBtn"))) driver.Tap("getRewardBtn", 1);
        driver.Wait(0.5f);
        return false;
    });
    driver.Wait(1);
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << "no background is left over the home screen";
    EXPECT_GT(*queueAsked, asked) << "the pop-up queue was asked to go on";
}

// The sign-in box handed to the gift-box flight: its rewards, granted with the day, vanish where they stand and
// grant nothing more, and the sign-in window comes back with the box claimed and its button ready.
TEST(DailySignBox, TheGiftBoxFlightOfTheSignInBoxBringsTheWindowBack) {
    Driver driver;
    driver.LaunchToHome();
    ASSERT_TRUE(DebugActionsU::ShowDailySign(3, 3, 7));
    const Ref<BaseAlert> sign = driver.WaitForWindow("DailySignAlert", 10);
    driver.Wait(0.5f);
    sign->OnCloseBtn_KeepBlackBg();
    driver.WaitForWindowToClose("DailySignAlert");
    const int coins = PlayerData::GoldCoin();

    const Ref<Node> box = Node::Create("Box", MainScene::Instance()->mainSceneUI->node);
    ObserverMgr::notifyObserver("MainSceneUI_FlyRewardGiftBox", box, RewardConfigSet::ParseStr("2_200|11_1"),
                                std::string("DailySignBox"));
    driver.WaitForWindow("FlyRewardGiftBox", 10);
    driver.WaitUntil("the box's rewards gone and the sign-in back", [&] {
        if (driver.Window("DailySignAlert")) return true;
        if (driver.ReachablePoint(driver.Find("FlyRewardGiftBox/getRewardBtn")))
            driver.Tap("FlyRewardGiftBox/getRewardBtn", 1);
        driver.Wait(0.5f);
        return false;
    });
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("FlyRewardGiftBox"));
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "the flight shows what the day granted, and grants nothing";
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("DailySignAlert/GetBtn")));
    driver.PressBack();
    driver.WaitForWindowToClose("DailySignAlert");
    driver.Wait(1);
    const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg();
    EXPECT_FALSE(mask && mask->ActiveInHierarchy()) << "no background is left over the home screen";
}

// The first window reads what it gave once it has settled: one day signed, in the word for one day, and a Collect
// that takes the tap.
TEST(DailySignHome, TheFirstWindowCountsOneDayInTheWordForOneDay) {
    Driver driver({.now = kMorning});
    driver.SaveAtSecondRoom();
    PlayerData::GetDailySignData() = {};
    PlayerData::GetDailySignData().SaveData();
    driver.Launch();
    driver.WaitForHome();
    driver.WaitForWindow("DailySignAlert", 10);
    driver.Wait(4);
    EXPECT_EQ(driver.TextOf("DailySignAlert/TotalDaysText"), "1");
    EXPECT_EQ(driver.TextOf("DailySignAlert/TotalDaysWord"), "day");
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("DailySignAlert/GetBtn")));
}
