// A season of honest play through two servers on one database: games of the game's own code, each a process of its
// own played by the lab's driver, come back day after day with the servers' clock moved to each day. Slow and fast
// players, players away for days who come back, a player on two devices each on its own server, a
// guest who signs in, members who join a team in the middle of a window and leave it; their chat typed, lives asked
// and given, and the cups, the level pass and the ladder as the content's calendar brings them. Every write the
// rules judge is counted, and every one they refuse (or the server turns away) is named: an honest season has none.
// After each day the jobs run and what the servers hold (the rank copy, the player board, the ladder row, the team's
// entry) is held to what each game holds. At the end forged writes of the kinds the servers were built against are
// sent beside it, and each must be refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Server;

namespace Season {

struct Plan {
    int games = 6;
    int days = 2;
    // The first day's morning, UTC.
    int64_t start = 0;
    // Games that play at once, each a process.
    int jobs = 6;
    // The days between two sittings of each player but the fast one, who sits down every day.
    int every = 1;
    // The levels a fast player wins in a sitting, at a level every 15 s; the others win one or two.
    int fastLevels = 2;
    // The servers' and the games' seconds to one of the wall's: the whole world runs that much faster, so every span
    // the servers judge is as long as the games', while what they bound by the wall's seconds (a connection's
    // requests and bytes a second, chat a minute) sees play that much denser.
    double pace = 4;
    // Where the games' data folders go.
    std::string folder;
    // The team players ask for cards of the album by turns and give a mate's asked card where they hold a spare.
    bool cards = false;
    // The last of the games have won every level of the campaign and play the level pass while it is open.
    int veterans = 0;
    // A line for every turn as it ends.
    bool verbose = false;
};

struct Servers {
    Server* one = nullptr;
    std::string oneAddress;
    Server* two = nullptr;
    std::string twoAddress;
};

struct Figures {
    int games = 0;
    int days = 0;
    long turns = 0;
    long levelsWon = 0;
    // The sittings in which a level was given up, not won with 20 moves more.
    long levelsLost = 0;
    // The sittings past the last level whose level pass had ended, with nothing to play until the next update.
    long nothingToPlay = 0;
    // The cards the players asked of their teams, and those they gave a mate who asked.
    long cardsAsked = 0;
    long cardsGiven = 0;
    // The writes the servers' rules judged, and those they refused; the requests turned away otherwise (too fast, too
    // large, a session refused, a database error).
    long writes = 0;
    long refused = 0;
    long turnedAway = 0;
    // What the games wrote where, by the first step of the path (UserData, TeamData, LadderTournamentData, ...).
    std::vector<std::pair<std::string, long>> writesByRoot;
    long boardChecks = 0;
    long forged = 0;
    long forgedRefused = 0;
    double seconds = 0;
    // Each as a line: what was refused and why, which board differs from which game, which turn failed.
    std::vector<std::string> refusals;
    std::vector<std::string> differences;
    std::vector<std::string> failures;
    std::vector<std::string> forgedTaken;

    bool IsHonest() const {
        return refused == 0 && turnedAway == 0 && differences.empty() && failures.empty() && forgedTaken.empty() &&
               forged > 0 && forgedRefused == forged;
    }
    std::string Text() const;
};

// Plays the season. Call it before this process has started a game.
Figures Play(const Plan& plan, const Servers& servers);

}
