#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/Verb.h"
#include "lab/WinRateChart.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// "3-7" stands for five levels, and anything else for one.
std::vector<std::string> ExpandLevels(const std::vector<std::string>& words) {
    std::vector<std::string> levels;
    for (const std::string& word : words) {
        int first = 0, last = 0;
        char rest = 0;
        if (std::sscanf(word.c_str(), "%d-%d%c", &first, &last, &rest) != 2) {
            levels.push_back(word);
            continue;
        }
        for (int level = first; level <= last; ++level) levels.push_back(std::to_string(level));
    }
    return levels;
}

void OpenLevelOrFile(Driver& driver, const std::string& level) {
    if (!level.ends_with(".level")) return LevelPlay::Open(driver, level);
    std::ifstream file(level);
    if (!file) Fail("cannot read {0}", level);
    LevelPlay::Open(driver, LevelText::Parse(std::string(std::istreambuf_iterator(file), {})));
}

struct LevelRecord {
    int plays = 0, stuck = 0, movesLeft = 0, moveLimit = 0;
    std::string difficulty;
    size_t faults = 0;
    std::vector<int> movesOfWins;

    // What that share of all the plays were won within.
    std::string MovesNeeded(int percent) {
        std::ranges::sort(movesOfWins);
        const size_t rank = (plays * percent + 99) / 100;
        return rank <= movesOfWins.size() ? std::to_string(movesOfWins.at(rank - 1)) : "-";
    }
};

class PlayVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--levels", words, "Numbers, ranges (1-20), showcase names or .level files")
            ->required()
            ->delimiter(',');
        command.add_option("--plays", plays, "Of each level, with seeds counting up from --seed")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
        command.add_option("--moves", moveLimit,
                           "In place of each level's own limit. Adds the moves that win 25/50/75/90% of the plays");
        command.add_option("--chart", chartFile,
                           "Also plots the win rate of each level into this PNG, with the numbers beside it in a CSV");
    }

    bool Run() override {
        const std::vector<std::string> levels = ExpandLevels(words);
        bool allWell = true;
        LevelRecord record;
        RunInWorkers(
            int(levels.size()) * plays, jobs, [&](int task) { return PlayOnce(levels[task / plays], task % plays); },
            [&](int task, const WorkerResult& result) {
                allWell &= Note(record, levels[task / plays], task % plays, result);
                if (record.plays == plays) Print(levels[task / plays], std::exchange(record, {}));
            });
        if (!chartFile.empty()) WriteWinRateChart(chart, chartFile);
        return allWell;
    }

    // "OUTCOME MOVES_MADE MOVES_LEFT MOVE_LIMIT DIFFICULTY"
    std::string PlayOnce(const std::string& level, int play) {
        options.seed += play;
        Driver driver(options);
        OpenLevelOrFile(driver, level);
        if (moveLimit > 0) LevelSceneMgr::levelConfig->stepLimit = moveLimit;
        Bot bot(driver);
        const BotOutcome outcome = bot.Play();
        if (outcome == BotOutcome::Stuck) Fail("{0}", bot.WhyStuck());
        const LevelConfig& config = *LevelSceneMgr::levelConfig;
        return Format("{0} {1} {2} {3} {4}", outcome, bot.MovesMade(), LevelSceneMgr::getRemainStep_IncludeExtra(),
                      config.stepLimit, config.levelDifficultyType);
    }

    bool Note(LevelRecord& record, const std::string& level, int play, const WorkerResult& result) const {
        ++record.plays;
        record.faults += result.faults;
        std::string outcome;
        int made = 0, left = 0;
        if (!result.succeeded) {
            ++record.stuck;
        } else if (std::istringstream(result.text) >> outcome >> made >> left >> record.moveLimit >>
                       record.difficulty &&
                   outcome == "Won") {
            record.movesOfWins.push_back(made);
            record.movesLeft += left;
        }
        if (result.succeeded && result.faults == 0) return true;
        std::fprintf(stderr, "level %s with --seed %d: %s\n", level.c_str(), int(options.seed) + play,
                     result.text.c_str());
        return false;
    }

    void Print(const std::string& level, LevelRecord record) {
        const int wins = int(record.movesOfWins.size());
        chart.push_back({level, record.difficulty, record.moveLimit, record.plays, wins});
        std::printf("level=%s plays=%d wins=%d moves_left=%.1f stuck=%d faults=%zu", level.c_str(), record.plays, wins,
                    double(record.movesLeft) / std::max(wins, 1), record.stuck, record.faults);
        if (moveLimit > 0) {
            std::fputs(Format(" needs={0}/{1}/{2}/{3}", record.MovesNeeded(25), record.MovesNeeded(50),
                              record.MovesNeeded(75), record.MovesNeeded(90))
                           .c_str(),
                       stdout);
        }
        std::puts("");
        std::fflush(stdout);
    }

    std::vector<std::string> words;
    int plays = 10;
    int moveLimit = 0;
    std::string chartFile;
    std::vector<LevelWinRate> chart;
};

}

LAB_VERB(PlayVerb, "play", "Lets a bot play levels by touch, and reports how often it wins");
