#include "lab/Tune.h"

#include "game/level/data/LevelText.h"
#include "lab/LevelPlay.h"
#include "lab/PlayRecord.h"
#include "lab/WinRateChart.h"

#include "engine/core/Format.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

constexpr uint64_t kNeedsSeed = 5000;
constexpr uint64_t kSeedSets[] = {1, 1001};
// A level whose count is below this is over before it starts.
constexpr int kFewestMoves = 10;
// A move changes the win rate by ten to twenty points: a limit this far from the first guess is not a limit problem.
constexpr int kMostSteps = 8;
// The worker is killed after this, and the play counts as stuck.
constexpr unsigned kMostSecondsAPlay = 300;

struct Trial {
    LevelRecord sets[2];
    int MeanPercent() const {
        const int plays = sets[0].plays + sets[1].plays;
        return (100 * (sets[0].Wins() + sets[1].Wins()) + plays / 2) / std::max(plays, 1);
    }
};

// A level on its way: first its needs, then one limit after another.
struct Tuning {
    TunedLevel result;
    std::string file, text;
    LevelRecord needs;
    std::map<int, Trial> trials; // by limit
    int limit = 0;               // 0 while the needs are being counted
    bool done = false;
    WinRateBand band;

    void Stop(std::string verdict) {
        result.verdict = std::move(verdict);
        done = true;
    }
};

// One play of a round.
struct Task {
    Tuning* level;
    int moveLimit;
    uint64_t seed;
    LevelRecord* record;
};

int DistanceFromBand(int percent, const WinRateBand& band) {
    return percent < band.least ? band.least - percent : std::max(percent - band.most, 0);
}

std::string Problem(const LevelRecord& record, int moveLimit) {
    if (record.stuck > 0)
        return Format("board problem: stuck in {0} of {1} plays at {2} moves", record.stuck, record.plays, moveLimit);
    if (record.faults > 0) return Format("board problem: {0} faults at {1} moves", record.faults, moveLimit);
    return "";
}

// The limit that the needs point to, by the level's mark.
int FirstGuess(const Tuning& level) {
    const LevelRecord& needs = level.needs;
    if (level.result.mark == "tutorial") return needs.MovesNeeded(90) + 1;
    if (level.result.mark == "intro" || level.result.mark == "reunion") return needs.MovesNeeded(90);
    if (level.result.mark == "Hard") return needs.MovesNeeded(50) - 1;
    if (level.result.mark == "SuperHard") return needs.MovesNeeded(25) - 1;
    return needs.MovesNeeded(75);
}

// Its mark and band, from what its first plays told of it. False when it is a coin level, which is then stopped.
bool SetMark(Tuning& level, const LevelRecord& plays) {
    const bool reunion = IsReunion(level.text);
    level.result.mark = level.result.level <= kLearningLevels ? "tutorial"
                        : plays.introduces                    ? "intro"
                        : reunion                             ? "reunion"
                                                              : plays.difficulty;
    level.band = TargetBand(level.result.level, plays.difficulty, plays.introduces || reunion);
    // It ends when its moves run out, and is won then whatever the limit: the limit only says how many coins.
    if (plays.difficulty != "Coin") return true;
    level.Stop("a coin level is won whatever its limit: set it by hand");
    return false;
}

void Judge(Tuning& level, const TuneOptions& options) {
    if (level.limit == 0) {
        const LevelRecord& needs = level.needs;
        level.result.needs = needs.NeedsText();
        if (const std::string problem = Problem(needs, options.generousMoves); !problem.empty()) {
            SetMark(level, needs);
            return level.Stop(problem);
        }
        if (!SetMark(level, needs)) return;
        if (needs.MovesNeeded(90) == 0)
            return level.Stop(Format("board problem: nine tenths not won in {0} moves", options.generousMoves));
        level.limit = std::max(FirstGuess(level), 1);
        if (level.result.level > 20 && level.limit < kFewestMoves)
            return level.Stop(Format("over too soon: needs under {0} moves", kFewestMoves));
        return;
    }
    const Trial& trial = level.trials.at(level.limit);
    // Started from its own limit, it has only now been played.
    if (level.result.mark.empty() && !SetMark(level, trial.sets[0])) return;
    for (const LevelRecord& set : trial.sets)
        if (const std::string problem = Problem(set, level.limit); !problem.empty()) return level.Stop(problem);
    const int mean = trial.MeanPercent();
    const int step = mean < level.band.least ? 1 : mean > level.band.most ? -1 : 0;
    const int next = level.limit + step;
    if (step != 0 && !level.trials.contains(next) && next >= 1 && next <= options.generousMoves &&
        int(level.trials.size()) < kMostSteps) {
        level.limit = next;
        return;
    }
    // In the band, or nowhere left to go: the nearest limit tried stands, the smaller of two as near.
    const auto nearest = std::ranges::min_element(
        level.trials, {}, [&](const auto& tried) { return DistanceFromBand(tried.second.MeanPercent(), level.band); });
    level.limit = nearest->first;
    const Trial& chosen = nearest->second;
    level.result.moves = level.limit;
    level.result.firstSet = chosen.sets[0].WinPercent();
    level.result.secondSet = chosen.sets[1].WinPercent();
    level.result.inBand = DistanceFromBand(chosen.MeanPercent(), level.band) == 0;
    level.Stop(level.result.inBand ? "tuned"
                                   : Format("nearest: {0}% on the mean, the band is {1}-{2}%", chosen.MeanPercent(),
                                            level.band.least, level.band.most));
}

// Plays every level that is not done once more: its needs, or the two seed sets at its limit.
void PlayRound(std::vector<Tuning>& levels, const TuneOptions& options) {
    std::vector<Task> tasks;
    for (Tuning& level : levels) {
        if (level.done) continue;
        if (level.limit == 0) {
            for (int play = 0; play < options.needsPlays; ++play)
                tasks.push_back({&level, options.generousMoves, kNeedsSeed + play, &level.needs});
            continue;
        }
        Trial& trial = level.trials[level.limit];
        for (int set = 0; set < 2; ++set)
            for (int play = 0; play < options.plays; ++play)
                tasks.push_back({&level, level.limit, kSeedSets[set] + play, &trial.sets[set]});
    }
    RunInWorkers(
        int(tasks.size()), options.jobs,
        [&](int index) {
            // A play takes seconds; one that has not ended in minutes has hung, and would hold up the whole round.
            alarm(kMostSecondsAPlay);
            const Task& task = tasks[index];
            DriverOptions driverOptions = options.driver;
            driverOptions.seed = task.seed;
            Driver driver(driverOptions);
            LevelPlay::Open(driver, LevelText::Parse(task.level->text, task.level->result.level));
            return PlayToTheEnd(driver, task.moveLimit);
        },
        [&](int index, const WorkerResult& result) {
            const Task& task = tasks[index];
            task.record->Note(result, std::to_string(task.level->result.level), task.seed);
        });
}

}

std::vector<TunedLevel> TuneLevels(const std::vector<int>& numbers, const TuneOptions& options,
                                   const std::function<void(const TunedLevel&)>& onTuned) {
    std::vector<Tuning> levels;
    for (const int number : numbers) {
        std::ifstream file(Format("{0}/{1:D4}.level", options.folder, number));
        if (!file) continue;
        Tuning& level = levels.emplace_back();
        level.result.level = number;
        level.file = Format("{0}/{1:D4}.level", options.folder, number);
        level.text.assign(std::istreambuf_iterator(file), {});
        try {
            const auto config = LevelText::Parse(level.text, number);
            LevelText::CheckPlayable(*config);
            if (options.fromOwnLimit) level.limit = config->stepLimit;
        } catch (const LevelText::Mistake& mistake) {
            level.Stop(Format("the file has a mistake on line {0}: {1}", mistake.line, mistake.what()));
        }
    }
    // Each level is written and told as soon as it is settled, so that a long run that is cut short keeps them.
    const auto settle = [&](const Tuning& level) {
        if (level.result.moves > 0) {
            std::ofstream file(level.file, std::ios::binary);
            file << WithMoves(level.text, level.result.moves);
            if (!file) Fail("cannot write {0}", level.file);
        }
        if (onTuned) onTuned(level.result);
    };
    for (const Tuning& level : levels)
        if (level.done) settle(level);
    while (std::ranges::any_of(levels, [](const Tuning& level) { return !level.done; })) {
        PlayRound(levels, options);
        for (Tuning& level : levels)
            if (!level.done) {
                Judge(level, options);
                if (level.done) settle(level);
            }
    }
    std::vector<TunedLevel> results;
    for (const Tuning& level : levels) results.push_back(level.result);
    return results;
}

std::string WithMoves(const std::string& levelText, int moves) {
    std::string text = levelText;
    size_t afterComments = std::string::npos;
    for (size_t line = 0; line < text.size();) {
        const size_t end = std::min(text.find('\n', line), text.size());
        const size_t word = text.find_first_not_of(" \t", line);
        if (word < end && text.compare(word, 6, "moves ") == 0) {
            const size_t number = text.find_first_not_of(" \t", word + 5);
            const size_t numberEnd = std::min(text.find_first_not_of("0123456789", number), end);
            return text.replace(number, numberEnd - number, std::to_string(moves));
        }
        if (afterComments == std::string::npos && (word >= end || text[word] != '#')) afterComments = line;
        line = end + 1;
    }
    // None yet: after the comments that open the file.
    if (afterComments == std::string::npos) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        afterComments = text.size();
    }
    return text.insert(afterComments, Format("moves {0}\n", moves));
}
