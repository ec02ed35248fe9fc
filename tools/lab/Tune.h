// Sets the move limits of campaign levels by letting the bot play them (docs/CAMPAIGN.md, "Tuning a level"):
//
// 1. It plays the level at a generous limit, which gives the moves that won a quarter, a half, three quarters and
//    nine tenths of the plays.
// 2. It picks a limit from them by the level's mark: the nine-tenths count and a move for the first twenty levels,
//    the nine-tenths count for an introduction (a level that shows its new kind before it starts) or a reunion, the
//    three-quarters count for a normal level, one under the half for a hard one, one under the quarter for a super
//    hard one.
// 3. It plays the level at that limit on the seed sets 1 and 1001, and moves the limit by one until the mean win rate
//    of both sits in the mark's band, or until no step is left that it has not tried: then the nearest limit stands.
//
// With `fromOwnLimit` it skips the first two steps and starts from the limit in the file: quicker, for levels whose
// limit is near already, and it gives no needs.
//
// A level that the bot leaves stuck (a play that has not ended in five minutes counts as stuck), that faults, whose
// nine-tenths count is out of reach even at the generous limit, or that is over in under ten moves has a board problem,
// not a limit problem: it is reported and not written. So is a coin level, which is won whenever its moves run out. The
// same files always give the same limits.
#pragma once

#include "lab/Driver.h"

#include <functional>
#include <string>
#include <vector>

struct TuneOptions {
    std::string folder = "content/levels/main"; // NNNN.level
    int generousMoves = 80;
    int needsPlays = 60; // with seeds from 5000
    int plays = 20;      // on each of the two seed sets
    int jobs = 1;
    bool fromOwnLimit = false; // start from the file's limit, without counting the needs
    DriverOptions driver;      // all but its seed
};

struct TunedLevel {
    int level = 0;
    std::string mark;  // "tutorial", "intro", "reunion", or the level's difficulty: Normal, Hard, SuperHard...
    std::string needs; // "13/16/21/23"
    int moves = 0;     // the limit written into the file; 0 when nothing was
    int firstSet = 0;  // the win rate in percent at that limit, on the seeds from 1
    int secondSet = 0; // and from 1001
    bool inBand = false;
    std::string verdict;
};

// Tunes each level that has a file in the folder, and writes its new limit there as soon as it is settled; the rest
// of the file stays as it is. A level without a file is left out. `onTuned` hears each level once it is settled.
std::vector<TunedLevel> TuneLevels(const std::vector<int>& levels, const TuneOptions& options,
                                   const std::function<void(const TunedLevel&)>& onTuned = {});

// The text of a level file with its limit set to `moves`, and nothing else changed.
std::string WithMoves(const std::string& levelText, int moves);
