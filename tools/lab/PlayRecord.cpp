/*
 * Turns level words into plays and plays into figures: a worker opens a level, lets the bot play
 * it and returns one line of text, which the parent parses into a LevelRecord. The level must be
 * open before PlayToTheEnd, which works on the shared LevelSceneMgr state. The record's figures
 * are worked out on demand from what Note has gathered.
 */
#include "lab/PlayRecord.h"

#include "game/config/LevelTables.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/bot/Bot.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

std::vector<std::string> ExpandLevels(const std::vector<std::string>& words) {
    std::vector<std::string> levels;
    for (const std::string& word : words) {
        int first = 0, last = 0;
        char rest = 0;
        // The trailing %c catches whatever follows the second number: "3-7" converts two values,
        // "3-7x" three and "12" one, so only a bare range is expanded and other words pass through
        // as they stand.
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
    // A draft is held to what the bake asks of a level, so that one the game would refuse is never played and tuned.
    std::shared_ptr<LevelConfig> config;
    try {
        config = LevelText::Parse(std::string(std::istreambuf_iterator(file), {}));
        LevelText::CheckPlayable(*config);
    } catch (const LevelText::Mistake& mistake) {
        Fail("{0}: {1}", level, mistake.what());
    }
    LevelPlay::Open(driver, config);
}

// "OUTCOME MOVES_MADE MOVES_LEFT MOVE_LIMIT DIFFICULTY INTRODUCES COINS"
std::string PlayToTheEnd(Driver& driver, int moveLimit) {
    if (moveLimit > 0) LevelSceneMgr::levelConfig->stepLimit = moveLimit;
    Bot bot(driver);
    const BotOutcome outcome = bot.Play();
    if (outcome == BotOutcome::Stuck) Fail("{0}", bot.WhyStuck());
    const LevelConfig& config = *LevelSceneMgr::levelConfig;
    // Note reads these seven words back by position, so the two must change together.
    return Format("{0} {1} {2} {3} {4} {5} {6}", outcome, bot.MovesMade(), LevelSceneMgr::getRemainStep_IncludeExtra(),
                  config.stepLimit, config.levelDifficultyType, ElementalGuidanceCFG::getVo(config.levelId) ? 1 : 0,
                  LevelSceneMgr::collectCoins);
}

bool LevelRecord::Note(const WorkerResult& result, const std::string& level, uint64_t seed) {
    ++plays;
    faults += result.faults;
    std::string outcome;
    int made = 0, left = 0, introduction = 0, collected = 0;
    if (!result.succeeded) {
        ++stuck;
    } else if (std::istringstream(result.text) >> outcome >> made >> left >> moveLimit >> difficulty >> introduction >>
               collected) {
        introduces = introduction != 0;
        coins += collected;
        if (outcome == "Won") {
            movesOfWins.push_back(made);
            movesLeft += left;
        }
    }
    // A stuck play is entered as a loss, which keeps one entry for each play, as MedianTries
    // needs.
    wonBySeed.emplace_back(seed, result.succeeded && outcome == "Won");
    if (result.succeeded && result.faults == 0) return true;
    std::fprintf(stderr, "level %s with --seed %llu: %s\n", level.c_str(), static_cast<unsigned long long>(seed),
                 result.text.c_str());
    return false;
}

int LevelRecord::MovesNeeded(int percent) const {
    std::vector<int> sorted = movesOfWins;
    std::ranges::sort(sorted);
    // Rounds up to a rank among all the plays, not just the wins: with 10 plays and 6 wins, 25
    // percent gives rank 3, the third fewest moves, while 75 percent gives rank 8, past the last
    // win, hence 0.
    const size_t rank = (plays * percent + 99) / 100;
    return rank >= 1 && rank <= sorted.size() ? sorted[rank - 1] : 0;
}

std::string LevelRecord::NeedsText() const {
    std::string text;
    for (const int percent : {25, 50, 75, 90}) {
        const int moves = MovesNeeded(percent);
        text += (text.empty() ? "" : "/") + (moves > 0 ? std::to_string(moves) : "-");
    }
    return text;
}

int LevelRecord::MedianTries() const {
    std::vector<std::pair<uint64_t, bool>> bySeed = wonBySeed;
    std::ranges::sort(bySeed);
    const size_t count = bySeed.size();
    // Without a win the search below would circle for ever; an empty record leaves here too.
    if (std::ranges::none_of(bySeed, [](const auto& play) { return play.second; })) return 0;
    std::vector<int> tries;
    for (size_t first = 0; first < count; ++first) {
        // Loss, win, loss, loss in seed order gives 2, 1, 4 and 3 tries; of an even count the
        // upper middle is taken, here 3.
        int made = 1;
        while (!bySeed[(first + made - 1) % count].second) ++made;
        tries.push_back(made);
    }
    std::ranges::nth_element(tries, tries.begin() + count / 2);
    return tries[count / 2];
}
