// A player who turns the device's clock by hand, with no time server to tell the true time, gets nothing twice: the
// game keeps the furthest time it has seen, so a clock set back grants nothing already granted, and a jump forward
// counts from that mark.
#include "lab/Driver.h"
#include "lab/Workers.h"

#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/PlayerData.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int64_t kEpoch = 1'804'680'000'000; // a Wednesday noon
constexpr int64_t kDay = TimeU::kMsPerDay;

struct Paid {
    int welcomeBacks = 0;
    int signIns = 0;

    Paid& operator+=(const Paid& start) {
        welcomeBacks += start.welcomeBacks;
        signIns += start.signIns;
        return *this;
    }
};

int DaysSigned() { return PlayerData::GetDailySignData().toatalSignCount; }

// One start of the game on the device's clock at `now`, to the home screen and its pop-ups. A sign-in counts by the
// days the record has signed, which a save restored from its copy brings back as they were.
Paid Start(const std::string& folder, int64_t now) {
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder, .now = now});
        driver.Launch();
        driver.WaitForHome();
        const int signedBefore = DaysSigned();
        driver.Wait(8);
        const bool welcomeBack = GameMgr::ReturnPhase != 0;
        const bool signedIn = DaysSigned() != signedBefore;
        std::_Exit(20 + welcomeBack + 2 * signedIn);
    });
    EXPECT_TRUE(exit >= 20 && exit < 24) << "the start ended with " << exit;
    return {(exit - 20) & 1, ((exit - 20) >> 1) & 1};
}

// A player at level 40 who has started at kEpoch and been paid that day's sign-in, and whose cloud copy followed.
std::string PlayedAtTheEpoch() {
    const std::string folder = Files::CreateTemporaryFolder() + "/save";
    EXPECT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder, .now = kEpoch});
                  driver.LaunchToHome(40);
              }),
              0);
    Start(folder, kEpoch);
    return folder;
}

void LoseTheSave(const std::string& folder) {
    for (const char* suffix : {"", "-wal", "-shm"}) Files::Remove(folder + "/prefs.db" + suffix);
}

}

TEST(TurnedClock, FiveTurnsBackAndForthPayOneWelcomeBackAndOneSignInAtMost) {
    const std::string folder = Files::CreateTemporaryFolder();
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder, .now = kEpoch});
                  driver.LaunchToHome(40);
              }),
              0);
    Paid paid;
    for (int turn = 0; turn < 5; ++turn) {
        for (const int64_t now : {kEpoch + 61 * kDay, kEpoch}) {
            paid += Start(folder, now);
        }
    }
    EXPECT_EQ(paid.welcomeBacks, 1) << "61 days away are welcomed back once";
    EXPECT_EQ(paid.signIns, 1) << "and signed in once";
}

// A device whose clock falls back to 1970 at every other start (a flat clock battery, say): however far the device's
// clock lies behind the furthest time the game has seen, it is no new day.
TEST(TurnedClock, ADeviceClockIn1970AtEveryOtherStartPaysNothingAgain) {
    const std::string folder = PlayedAtTheEpoch();
    Paid paid;
    for (int turn = 1; turn <= 3; ++turn) {
        paid += Start(folder, kDay / 2);
        paid += Start(folder, kEpoch + turn * TimeU::kMsPerHour);
    }
    EXPECT_EQ(paid.signIns, 0);
    EXPECT_EQ(paid.welcomeBacks, 0);
}

// The save lost with the clock set back a day, and restored from its cloud copy at each start: the copy's time, and
// the mark that the install keeps beside its record of accounts, hold the clock where it was.
TEST(TurnedClock, ASaveLostWithTheClockSetBackPaysNothingAgainAtEachRestore) {
    const std::string folder = PlayedAtTheEpoch();
    Paid paid;
    for (int turn = 1; turn <= 3; ++turn) {
        LoseTheSave(folder);
        paid += Start(folder, kEpoch - kDay + turn * TimeU::kMsPerHour);
    }
    EXPECT_EQ(paid.signIns, 0);
}
