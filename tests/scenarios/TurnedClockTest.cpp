// A player who turns the device's clock by hand, with no time server to tell the true time, gets nothing twice: the
// game keeps the furthest time it has seen, so a clock set back grants nothing already granted, and a jump forward
// counts from that mark.
#include "lab/Driver.h"
#include "lab/Workers.h"

#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/TimeU.h"
#include "game/launch/GameMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int64_t kEpoch = 1'804'680'000'000; // a Wednesday noon
constexpr int64_t kDay = TimeU::kMsPerDay;

struct Paid {
    int welcomeBacks = 0;
    int signIns = 0;
};

// One start of the game on the device's clock at `now`, to the home screen and its pop-ups.
Paid Start(const std::string& folder, int64_t now) {
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder, .now = now});
        const std::string signIn = Prefs::GetString("kDailySignData");
        driver.Launch();
        driver.WaitForHome();
        driver.Wait(8);
        const bool welcomeBack = GameMgr::ReturnPhase != 0;
        const bool signedIn = Prefs::GetString("kDailySignData") != signIn;
        std::_Exit(20 + welcomeBack + 2 * signedIn);
    });
    EXPECT_TRUE(exit >= 20 && exit < 24) << "the start ended with " << exit;
    return {(exit - 20) & 1, ((exit - 20) >> 1) & 1};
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
            const Paid start = Start(folder, now);
            paid.welcomeBacks += start.welcomeBacks;
            paid.signIns += start.signIns;
        }
    }
    EXPECT_EQ(paid.welcomeBacks, 1) << "61 days away are welcomed back once";
    EXPECT_EQ(paid.signIns, 1) << "and signed in once";
}
