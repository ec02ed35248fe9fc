// Sets the move limits of campaign levels by letting the bot play them, and writes them into the level files.
#include "lab/Tune.h"
#include "lab/PlayRecord.h"
#include "lab/Verb.h"
#include "lab/bot/Bot.h"

#include "engine/core/Format.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

class TuneVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--levels", words, "Numbers and ranges: 241-249,262")->required()->delimiter(',');
        command.add_option("--folder", tune.folder, "Where their files are, as NNNN.level")->capture_default_str();
        command.add_option("--plays", tune.plays, "On each of the seed sets 1 and 1001")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
        command.add_option("--needs-plays", tune.needsPlays, "At the generous limit, with seeds from 5000")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
        command.add_option("--generous", tune.generousMoves, "The limit at which the needs are counted")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
        command.add_flag("--from-own-limit", tune.fromOwnLimit,
                         "Starts from each level's own limit, without counting its needs at the generous limit");
        command.add_flag("--newcomer", newcomer,
                         "Plays as a person new to the game: plain swaps, and not always the best");
        command.add_flag("--beginner", beginner,
                         "Plays as a person on a first play: the first move seen, with no look-ahead");
    }

    bool Run() override {
        std::vector<int> levels;
        for (const std::string& level : ExpandLevels(words)) {
            int number = 0;
            char rest = 0;
            // The extra character catches trailing text. "241" converts one item and passes,
            // "241x" converts two and "x" none, so both of those stop the run before a level is
            // played.
            if (std::sscanf(level.c_str(), "%d%c", &number, &rest) != 1) Fail("--levels wants numbers, not {0}", level);
            levels.push_back(number);
        }
        if (newcomer && beginner) Fail("play as a newcomer or as a beginner, not both");
        // The bot's manner of play is chosen before TuneLevels starts any play. The check above
        // has ruled out both flags together, so the order of these tests decides nothing, and
        // neither flag means the skilled player.
        Bot::PlayAs(beginner ? BotPlayer::Beginner : newcomer ? BotPlayer::Newcomer : BotPlayer::Skilled);
        // The worker count and driver options are the verb's own, not options declared above, so
        // they are carried into the tuning options here, before TuneLevels receives them.
        tune.jobs = jobs;
        tune.driver = options;

        std::puts("| level | mark | moves | seed 1 | seed 1001 | needs | verdict |\n|---|---|---|---|---|---|---|");
        std::fflush(stdout);
        bool allWritten = true;
        // A line as each level settles: those of one round of plays in order, the slower ones after.
        TuneLevels(levels, tune, [&](const TunedLevel& level) {
            // A move count of zero or less marks a level that got no limit. Its row shows "-" for
            // the moves and both seed sets, but still gives its needs and verdict, so the reason
            // can be read in the table.
            const bool written = level.moves > 0;
            // One level without a limit makes the whole run report failure, yet the levels after
            // it are still tuned and printed.
            allWritten &= written;
            std::puts(Format("| {0} | {1} | {2} | {3} | {4} | {5} | {6} |", level.level, level.mark,
                             written ? std::to_string(level.moves) : "-",
                             written ? Format("{0} %", level.firstSet) : "-",
                             written ? Format("{0} %", level.secondSet) : "-", level.needs, level.verdict)
                          .c_str());
            // Flushing after each row lets a long run be followed as it goes, even when the output
            // is piped to a file.
            std::fflush(stdout);
        });
        return allWritten;
    }

    std::vector<std::string> words;
    bool newcomer = false;
    bool beginner = false;
    // Declare binds options straight to these fields and shows their initial values as the
    // defaults in the help, so changing a default in TuneOptions changes the command too.
    TuneOptions tune;
};

}

LAB_VERB(TuneVerb, "tune",
         "Sets the move limits of campaign levels by letting the bot play them, and writes them into their files");
