// Kills the game with SIGKILL at random frames of play, purchases and claims, starts it again on the same save, and
// checks that the save holds exactly what the game had committed: no coin, star, life, item or level lost or doubled,
// and a playable screen after every start. Each game runs in a child process; the caller must not have opened one.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "lab/Driver.h"

#include <map>
#include <string>
#include <vector>

struct KillOptions {
    // Its data folder holds the save that every run continues; empty: a fresh temporary one.
    DriverOptions game;
    int runs = 500;
    // The returning player whom the first run starts as, unless the folder holds a save already.
    int level = Driver::kSampleLevel;
    // Frames of play at most before a kill, counted from a playable screen.
    int longestPlay = 3600;
    // Then one more run on a disk that fills up while it plays.
    bool fullDisk = false;
    // Every live event forced open at each start, through the developer's switchboard, each start holding the next
    // round of rivals; the player is then at least at the level from which every event can be open.
    bool everyEvent = false;
    // A line on the standard error for each run.
    bool trace = false;
};

struct KillReport {
    int runs = 0;
    // Where the kills landed: during start-up, at a random frame of play, or straight after a cost or grant.
    int killsInLaunch = 0;
    int killsInPlay = 0;
    int killsAfterAChange = 0;
    // A level that the start resumed, killed again after its first calm; and how many of those the next start resumed
    // once more as they stood (a start killed before it is playable shows neither).
    int killsAfterAResumedCalm = 0;
    int resumedAgain = 0;
    // Changes of coins, stars, lives, items or levels that the game committed, over all runs.
    int changes = 0;
    // The commits that changed the wallet together with an event's own saved state, by event.
    std::map<ActivityType, int> claims;
    std::vector<std::string> faults;
    // What the full disk run saw, when there was one.
    std::string fullDisk;

    std::string Summary() const;
};

KillReport RunKills(const KillOptions& options);

// Whether a record in memory (JSON) and its save part only in what holds no value: the pop-up counts, tutorials and
// shown flags of the events' entries, the ends that their checks move on, the day's counts, and the states that an
// event's own check keeps in memory alone and works out again at its next check. A frame that commits the wallet
// while a record it changed parts from its save otherwise is a fault of the kill runs.
bool PartOnlyInWhatHoldsNoValue(const std::string& memory, const std::string& saved);
