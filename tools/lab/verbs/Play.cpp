/*
 * Has a bot play each level a number of times in workers, prints a line of results for each level,
 * and can plot the win rates. Run spreads levels and plays over one range of tasks; PlayOnce plays
 * a single task and returns its outcome as text, which a LevelRecord gathers until the level has
 * all its plays. Print then writes the line and adds the level's row to chart, which is merged and
 * drawn once the workers are done.
 */
#include "lab/PlayRecord.h"
#include "lab/Verb.h"
#include "lab/WinRateChart.h"
#include "lab/bot/Bot.h"

#include "engine/core/Format.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// A reunion says so in its file's comments, which the baked level does not keep: the campaign's own file is read.
bool IsReunionLevel(const std::string& level) {
    int number = 0;
    char rest = 0;
    // The %c finds out whether anything follows the number. "12" fills only number, returns 1 and
    // gives content/levels/main/0012.level; "12b" fills both and returns 2, and a showcase name
    // returns 0, so neither is taken for a campaign level.
    const std::string file = level.ends_with(".level") ? level
                             : std::sscanf(level.c_str(), "%d%c", &number, &rest) == 1
                                 ? Format("content/levels/main/{0:D4}.level", number)
                                 : "";
    std::ifstream text(file);
    return text && IsReunion(std::string(std::istreambuf_iterator(text), {}));
}

class PlayVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--levels", words, "Numbers, ranges (1-20), showcase names or .level files")
            ->required()
            ->delimiter(',');
        // Run divides by plays to find a task's level, so zero must not get through.
        command.add_option("--plays", plays, "Of each level, with seeds counting up from --seed")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
        command.add_option("--moves", moveLimit,
                           "In place of each level's own limit. Adds the moves that win 25/50/75/90% of the plays");
        command.add_option("--chart", chartFile,
                           "Also plots the win rate of each level into this PNG, with the numbers beside it in a CSV");
        command.add_flag("--update", update,
                         "Keeps the chart's rows of the levels not played, and draws the whole chart again");
        command.add_flag("--newcomer", newcomer,
                         "Plays as a person new to the game: plain swaps, and not always the best");
        command.add_flag("--beginner", beginner,
                         "Plays as a person on a first play: the first move seen, with no look-ahead");
    }

    bool Run() override {
        if (newcomer && beginner) Fail("play as a newcomer or as a beginner, not both");
        // Set before the workers start, as PlayOnce does not choose the player itself.
        Bot::PlayAs(beginner ? BotPlayer::Beginner : newcomer ? BotPlayer::Newcomer : BotPlayer::Skilled);
        const std::vector<std::string> levels = ExpandLevels(words);
        bool allWell = true;
        LevelRecord record;
        // Tasks count through all plays of one level before the next: with 10 plays each, task 23
        // is play 3 of levels[2].
        RunInWorkers(
            int(levels.size()) * plays, jobs, [&](int task) { return PlayOnce(levels[task / plays], task % plays); },
            [&](int task, const WorkerResult& result) {
                allWell &= record.Note(result, levels[task / plays], options.seed + task % plays);
                // One record serves the levels in turn, so it relies on results coming in the
                // order of the tasks. The exchange empties it for the next level.
                if (record.plays == plays) Print(levels[task / plays], std::exchange(record, {}));
            });
        // Merged before the drawing, so that the chart shows the kept rows together with the new
        // ones.
        if (update) chart = MergeWinRates(ReadWinRateTable(WinRateTableOf(chartFile)), chart);
        if (!chartFile.empty()) WriteWinRateChart(chart, chartFile);
        return allWell;
    }

    std::string PlayOnce(const std::string& level, int play) {
        // The seed depends on the play and not on the level, so a level plays the same seeds
        // whichever others are asked for.
        options.seed += play;
        Driver driver(options);
        OpenLevelOrFile(driver, level);
        return PlayToTheEnd(driver, moveLimit);
    }

    void Print(const std::string& level, LevelRecord record) {
        const int wins = record.Wins();
        chart.push_back({level, record.difficulty, record.moveLimit, record.plays, wins,
                         record.introduces || IsReunionLevel(level)});
        // The moves left are averaged over the wins: 24 moves over 8 wins print as 3.0. With no
        // win the divisor is 1 instead of 0.
        std::printf("level=%s plays=%d wins=%d moves_left=%.1f stuck=%d faults=%zu", level.c_str(), record.plays, wins,
                    double(record.movesLeft) / std::max(wins, 1), record.stuck, record.faults);
        // A coin level is won whatever the bot does: what it earns is the measure.
        if (record.difficulty == "Coin") std::printf(" coins=%.1f", double(record.coins) / std::max(record.plays, 1));
        if (moveLimit > 0) std::fputs((" needs=" + record.NeedsText()).c_str(), stdout);
        if (const int tries = record.MedianTries(); tries > 0 && record.difficulty != "Coin")
            std::printf(" tries=%d", tries);
        std::puts("");
        // Shows each level's line as soon as it is complete, even when the output goes to a file
        // or a pipe.
        std::fflush(stdout);
    }

    std::vector<std::string> words;
    bool newcomer = false;
    bool beginner = false;
    int plays = 10;
    int moveLimit = 0;
    std::string chartFile;
    bool update = false;
    std::vector<LevelWinRate> chart;
};

}

LAB_VERB(PlayVerb, "play", "Lets a bot play levels by touch, and reports how often it wins");
