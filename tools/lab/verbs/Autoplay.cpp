// The developers' automatic player, run off screen at the lab's fixed step: a line for each play, and a failure when
// a play hangs or the game faults, for soak runs.
#include "lab/LevelPlay.h"
#include "lab/Verb.h"

#include "engine/core/Format.h"
#include "game/debug/AutoGameTest.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

// Plays a range of levels through the game's own AutoGameTest instance and passes only if the
// expected number of plays ended. Declare binds the options to the fields, whose initial values
// are the defaults shown in the help. Run then configures the player, enters the first level and
// waits, while a callback counts and prints the plays.
class AutoplayVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--levels", range, "The first and last level: 1-10")->required();
        command.add_option("--speed", speed, "How much faster than the clock the game runs")->capture_default_str();
        command.add_option("--plays", plays, "Plays of each level")->capture_default_str();
        command.add_option("--moves", moveCap, "Moves after which a play counts as not won (0: no cap)")
            ->capture_default_str();
        command.add_flag("--random", random, "Random swipes only, rather than moves that match");
        command.add_option("--play-seconds", playSeconds, "Game seconds that one play may take at most")
            ->capture_default_str();
    }

    bool Run() override {
        int first = 0, last = 0;
        // One number is enough: "7" leaves `last` at 0, which the next line raises to 7. A
        // reversed range such as "9-3" likewise plays level 9 alone.
        if (std::sscanf(range.c_str(), "%d-%d", &first, &last) < 1) Fail("--levels wants A-B, not {0}", range);
        if (last < first) last = first;
        Driver driver(options);
        driver.LaunchToHome(first);
        const Ref<AutoGameTest> player = AutoGameTest::Instance();
        player->ConfigureRange(AutoGameTest::TestMode::MinMaxAllLevel, first, last, plays, !random, 0.1f, 0.5f, speed);
        player->moveCap = moveCap;
        int won = 0, ended = 0;
        // Set before the first level is entered, so that no play ends uncounted.
        player->onPlayEnded = [&](const AutoGameTest::PlayEnd& end) {
            ++ended;
            won += end.won;
            std::printf("level %d play %d: %s in %d moves\n", end.level, end.play, end.won ? "won" : "not won",
                        end.moves);
            // Output to a pipe or file is buffered, and a crash would lose the lines of the plays
            // before it.
            std::fflush(stdout);
        };
        LevelPlay::Enter(driver, first);
        // One allowance for the whole run: levels 1-10 with 2 plays each get 600 * 20 = 12000
        // seconds.
        const float patience = playSeconds * float((last - first + 1) * std::max(1, plays));
        driver.WaitUntil("the automatic player's last level", [&] { return player->Finished(); }, patience);
        std::printf("%d plays of levels %d-%d at speed %d: %d won, %d not won\n", ended, first, last, speed, won,
                    ended - won);
        // Plays not won still count as ended, so losing doesn't fail the verb.
        return ended == (last - first + 1) * std::max(1, plays);
    }

    std::string range;
    int speed = 5;
    int plays = 1;
    int moveCap = 300;
    bool random = false;
    float playSeconds = 600;
};

}

LAB_VERB(AutoplayVerb, "autoplay",
         "Lets the developers' automatic player play a range of levels, with a line for each play");
