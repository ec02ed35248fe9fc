// A game killed where a test's play leaves it, as the system does (SIGKILL), and started again on what it saved.
#pragma once

#include "engine/storage/Files.h"
#include "lab/Driver.h"
#include "lab/Workers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

class KilledGame {
public:
    // With the deal of every level's boards that its games meet.
    explicit KilledGame(uint64_t boardDeal = 0) : boardDeal(boardDeal) {}

    // The save that the killed game leaves behind and the next one starts from; a test may keep notes beside it.
    const std::string folder = Files::CreateTemporaryFolder();

    // Plays `play` as a game of its own over that folder, in another process, and kills it there the moment `play`
    // returns: nothing more runs or is saved. Fails unless the kill is what ended it. With `now`, its clock starts
    // there. Each level's board is dealt by its level and try (`boardsByLevel`), in this game's deal of them, so
    // that a save killed along its way and a copy of it played in one launch meet the same boards.
    testing::AssertionResult Play(const std::function<void(Driver&)>& play, std::optional<int64_t> now = {}) const {
        const int ended = InAnotherProcess([&] {
            alarm(120); // a game that hangs is ended instead of the test
            Driver driver({.dataFolder = folder, .now = now, .boardsByLevel = true, .boardDeal = boardDeal});
            play(driver);
            // A check of the play that failed ends it otherwise than the kill, so that the test fails with it.
            if (testing::Test::HasFailure()) {
                std::fflush(nullptr);
                _exit(kPlayFailed);
            }
            raise(SIGKILL);
        });
        if (ended == -SIGKILL) return testing::AssertionSuccess();
        if (ended == kPlayFailed) return testing::AssertionFailure() << "a check of the killed game failed (above)";
        return testing::AssertionFailure() << "the game ended with " << ended << " before its kill";
    }

    // The game started again on that save, here: through its whole start-up, as the player opens it again.
    Driver& Launch() {
        Driver& driver =
            next.emplace(DriverOptions{.dataFolder = folder, .boardsByLevel = true, .boardDeal = boardDeal});
        driver.Launch();
        return driver;
    }
    // Or with only its tables, texts and that save, for reading what was kept.
    Driver& OpenStage() {
        Driver& driver = next.emplace(DriverOptions{.dataFolder = folder});
        driver.OpenStage();
        return driver;
    }

private:
    static constexpr int kPlayFailed = 86; // the play's own exit when one of its checks failed
    uint64_t boardDeal;
    std::optional<Driver> next;
};
