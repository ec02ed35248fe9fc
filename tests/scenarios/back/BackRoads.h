// The roads of the Back check: each file of roads holds a table of them and instantiates the check over it, so that
// the roads of one part of the game live beside each other and every road is known to the check of which reward
// windows no road plays.
#pragma once

#include "engine/core/Fault.h"
#include "lab/Driver.h"
#include "lab/RewardBacks.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace BackRoads {

// The moments of a road's play are tried in four shares, each a test of its own: every fourth moment, from the
// first, the second, the third or the fourth, so that the shares run beside each other and none outlasts a test's
// time on a busy machine.
constexpr int kShares = 4;

struct Case {
    RewardBacks::Road road;
    int presses;
    int share;
};

// Set to 1, every share of every road is walked (`make backs`); otherwise the suite's sample of them.
inline constexpr char kEveryShare[] = "LARKBLOOM_EVERY_BACK";

// Each road pressed once in all its shares and twice in every other one, or the suite's sample of those; the roads
// are kept for `All`.
std::vector<Case> Cases(std::span<const RewardBacks::Road> roads);
// Every road of every table.
const std::vector<RewardBacks::Road>& All();
std::string CaseName(const testing::TestParamInfo<Case>& info);

// Home's first visit opens the events that the day and the level bring, each drawing what it holds from the moment it
// opens (the missions): a road waits for them before it earns, so that every play meets them alike.
inline void Settle(Driver& driver) { driver.Wait(10); }

// Home at `level` after the visit's pop-ups, with nothing over it, settled.
inline void HomeAtRest(Driver& driver, int level) {
    driver.LaunchToHome(level);
    driver.PassTheVisitsPopups();
    Settle(driver);
}

// A board the bot wins in a move or two.
inline constexpr char kQuickWin[] =
    "moves 20\ngoal r 3\ncolors r g b y\nboard\n"
    " g b y g b y\n b y g b y g\n y g b y g b\n g b y g b y\n b y g b y g\n r r b r g b\n";

// The bot wins the board, up to the won level's window.
inline void WinTheBoard(Driver& driver) {
    if (Bot(driver).Play() != BotOutcome::Won) Fail("the bot did not win the level");
    driver.WaitForWindow("LevelSucessAlert", 20);
}

}

class BackThroughRewards : public testing::TestWithParam<BackRoads::Case> {};

// A table's instantiation: `BACK_ROADS(Cards, kCardRoads);`.
#define BACK_ROADS(prefix, table)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(prefix, BackThroughRewards, testing::ValuesIn(BackRoads::Cases(table)),                   \
                             BackRoads::CaseName)
