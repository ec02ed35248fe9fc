// Reward strings, which come from tables, remote settings and mails.
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "game/config/RewardConfig.h"
#include "tests/fuzz/FuzzTargets.h"

#include <filesystem>
#include <set>

namespace Fuzz {
namespace {

// The parsed set is written out and that text is parsed again, with the result dropped: the check
// is that nothing fails, not that both sets are equal. This comes before `MergeDuplicate`, so the
// text shows the set as it was read.
void RunRewards(Input input) {
    RewardConfigSet rewards = RewardConfigSet::ParseStr(Text(input));
    RewardConfigSet::ParseStr(rewards.ToStr());
    rewards.MergeDuplicate(true);
    rewards.RandomRewardConfig();
}

// A cell needs an underscore and no character outside the list: "101_5|102_1" passes, while
// "2026-12-01" (no underscore) and an empty cell do not.
bool LooksLikeRewards(std::string_view text) {
    return text.find('_') != std::string_view::npos &&
           text.find_first_not_of("0123456789_|-") == std::string_view::npos;
}

// Every cell of the tables as authored that reads as rewards.
std::vector<Bytes> RewardSeeds(const Content& content) {
    // The set drops repeated cells and sorts the rest, so the seeds' order does not hang on the
    // order in which folders are walked.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content.source)) {
        if (entry.path().extension() != ".csv" || entry.path().parent_path().filename() != "tables") continue;
        for (const std::string& line : Strings::Split(Files::Read(entry.path().string()).value_or(""), '\n')) {
            for (const std::string& cell : Strings::Split(line, ',')) {
                const std::string_view text = Strings::Trim(cell);
                if (LooksLikeRewards(text)) found.emplace(text);
            }
        }
    }
    std::vector<Bytes> seeds;
    for (const std::string& text : found) seeds.push_back(BytesOf(text));
    return seeds;
}

}

extern const Target kRewards{"rewards", RunRewards, RewardSeeds};

}
