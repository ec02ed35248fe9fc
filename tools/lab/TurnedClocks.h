// A device's clock turned by hand, measured against the honest road: each script of launches plays on a copy of one
// save, and the same save's control plays only the script's true moments. At each true moment after a wrong launch
// the two must agree on every event's state, end and progress; coins, lives and each booster may differ only by what
// the wrong launches paid, once: a period met early pays once, and nothing is paid twice or lost.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace TurnedClocks {

struct Launch {
    int64_t now;
    // The true date, which the control plays too and where the two are compared; else a clock that is wrong.
    bool honest = true;
};

struct Script {
    std::string name;
    // The save is played honestly to the first launch's moment, which is a true one.
    std::vector<Launch> launches;
};
// For a test's name of its case.
inline void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

// One wrong launch 2 days, a year and 8 years ahead, two wrong launches 1 and 2 days ahead, a year ahead at a month's
// end, a day ahead within a running weekend and a weekend opened a day ahead within it, a launch past the end of a
// running weekend and cup and one past a race's and a piggy bank's end, each back before that end and on past it,
// 1970 by turns and 2036 by turns,
// on the content's own dates (the pass's season of 11 to 25 March 2027, the month's end at 20:00 and 21:00).
std::vector<Script> Scripts();

// What one event's record says once home's pop-ups have passed.
struct EventLook {
    int state = 0;
    int64_t end = -1;
    // The run's look (an ActivityTheme), which its button at home shows; none while closed.
    int theme = 0;
    // The node its button at home draws (its look's picture); empty where home shows no button of it.
    std::string button;
    // Its saved progress, without what it keeps of pop-ups, tutorials and its end.
    std::string progress;
};

// What a launch left once home's pop-ups had passed.
struct Look {
    std::map<ActivityType, EventLook> events;
    // The records that no event owns and whose state the events read (the card album, whose season a mission draw
    // asks), by their names, as saved.
    std::map<std::string, std::string> records;
    // Coins, lives and every counted item by its id (2 coins, 1 lives).
    std::map<int, int> counts;
    // The pop-ups that home showed first, in order, and the texts of its first screen.
    std::vector<std::string> popups;
    std::string firstScreen;
};

struct Options {
    // A save at this level, with every event's content on the device.
    int level = 41;
    // When set, the first screen of each launch and its home once the pop-ups have passed are saved there as
    // pictures, named by the launch's moment, at this size; the control's of each true moment in its folder honest.
    std::string pictures;
    int width = 1080, height = 1920;
    // Levels won once home's pop-ups have passed, each from the start button, before the look is taken: by Play at
    // its launch, by Compare on both roads at every true moment after the first wrong launch.
    int levelsWon = 0;
    // Levels won on the day before the script's first moment, on the save that both roads start from, so that what
    // play keeps across an event's run (a collect event's count, the pass's levels) is there when the clock turns.
    int levelsBefore = 0;
    // Coins won on that day that drop into the piggy bank as a won level's do (times the bank's share), so that the
    // bank holds more than its open amount when the clock turns.
    int bankCoins = 250;
};

// Starts the game in a process of its own on `folder` with the device's clock at `now`, passes home's pop-ups by and
// answers what it left.
Look Play(const std::string& folder, int64_t now, const Options& options = {});

struct Outcome {
    // One line for each difference beyond what the rules let a period met pay once.
    std::vector<std::string> faults;
    // What each launch of the script did, a line each: its moment, its first pop-ups, what it paid.
    std::vector<std::string> journal;
};

// Plays the script on a new save and its control, and compares them; with levels to win, what play adds to the
// events after the launch back is compared too.
Outcome Compare(const Script& script, const Options& options = {});

}
