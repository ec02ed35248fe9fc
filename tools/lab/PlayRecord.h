// What the bot's plays of a level come to. A play runs in a worker of its own (lab/Workers.h) and passes back a line
// of text, which the parent gathers into a record of the level.
#pragma once

#include "lab/Driver.h"
#include "lab/Workers.h"

#include <string>
#include <vector>

// "3-7" stands for five levels, and anything else for one.
std::vector<std::string> ExpandLevels(const std::vector<std::string>& words);

// A level's number or showcase name, or an unbaked `.level` file (played as a level that introduces nothing).
void OpenLevelOrFile(Driver& driver, const std::string& level);

// In a worker, once the level is open: the bot plays it to the end, `moveLimit` in place of the level's own limit
// unless it is 0. Throws if the bot is left stuck.
std::string PlayToTheEnd(Driver& driver, int moveLimit = 0);

struct LevelRecord {
    int plays = 0, stuck = 0, movesLeft = 0, moveLimit = 0;
    std::string difficulty;
    bool introduces = false; // the level has a row that shows its new kind before it starts
    size_t faults = 0;
    int coins = 0; // collected over all the plays, which only a coin level counts
    std::vector<int> movesOfWins;
    std::vector<std::pair<uint64_t, bool>> wonBySeed; // in the order they came back

    // Adds the play that a worker passed back. False, with the reason told on stderr, when it was stuck or faulted.
    bool Note(const WorkerResult& result, const std::string& level, uint64_t seed);

    int Wins() const { return int(movesOfWins.size()); }
    int WinPercent() const { return 100 * Wins() / std::max(plays, 1); }
    // What that share of all the plays were won within; 0 if too few were won.
    int MovesNeeded(int percent) const;
    // Those of a quarter, a half, three quarters and nine tenths: "13/16/21/-".
    std::string NeedsText() const;
    // How many tries a player takes to win it, at the median: each play in the order of its seed starts a player who
    // plays on through the next seeds, round to the first again, until a win. 0 if no play was won.
    int MedianTries() const;
};
