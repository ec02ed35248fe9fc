// Every kind of element, each on its own showcase level: the bot wins it without a fault, and the level, left at a calm
// moment and resumed, comes back with the same board, hit points, kept state and goals.
//
// The kinds are the element folders of the content that hold a showcase level of their own name: a new kind joins
// with its showcase.
#include "engine/core/Random.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Named, as the scenarios are compiled together.
namespace element_kinds {

constexpr const char* kElementFolders = "content/level/elements";

struct Kind {
    std::string showcase;
    int movesBeforeResume = 3; // to reach a moment where some of the kind has been hit but not all is gone
};

// The kinds that need other than three moves to reach such a moment. One a line, so that kinds added side by side
// merge cleanly.
// clang-format off
const std::map<std::string, int> kMovesBeforeResume = {
    {"paint_can", 2},
    {"donut", 2},
    {"coin", 2},
    {"lucky_clover", 2},
    {"vending_machine", 2},
    {"moving_frame", 2},
    {"magic_box", 1},
    {"conveyor", 2},
    {"candlestick", 1},
    {"chocolate_bomb", 4},
    {"clockwork_box", 2},
    {"nut_fruit", 4},
    {"locket", 1},
    {"milk_basket", 4},
    {"shooting_target_box", 5},
    {"candy_jar", 2},
    {"balloon_box", 4},
    {"bear_box", 4},
    {"tnt", 4},
    {"dog_house", 4},
    {"gummy", 5},
    {"mole", 2},
    {"stone_column", 4},
    {"bedside_table", 4},
    {"tape_measure", 2},
    {"bread_machine", 2},
    {"punch_box", 4},
    {"bow_tie", 2},
    {"incubator", 4},
    {"train", 4},
    {"gacha", 4},
    {"slot_machine", 2},
    {"henhouse", 4},
    {"marble", 1},
};
// clang-format on

std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    std::error_code error;
    for (const auto& folder : std::filesystem::directory_iterator(kElementFolders, error)) {
        const std::string name = folder.path().filename().string();
        if (!std::filesystem::is_regular_file(folder.path() / (name + ".level"))) continue;
        const auto moves = kMovesBeforeResume.find(name);
        kinds.push_back({name, moves == kMovesBeforeResume.end() ? 3 : moves->second});
    }
    std::ranges::sort(kinds, {}, &Kind::showcase);
    return kinds;
}

// The folders are read from the project's own folder; a run from elsewhere would play no kind at all.
TEST(ElementShowcases, AreEveryElementFolderWithALevelAndTheMovesNameOnlyThose) {
    const std::vector<Kind> kinds = Kinds();
    ASSERT_GT(kinds.size(), 50u) << "no element folders under " << kElementFolders << ": run from the project's folder";
    for (const auto& [name, moves] : kMovesBeforeResume)
        EXPECT_NE(std::ranges::find(kinds, name, &Kind::showcase), kinds.end()) << name << " has no showcase level";
}

class ElementKinds : public testing::TestWithParam<Kind> {};

TEST_P(ElementKinds, TheBotWinsTheShowcase) {
    Driver driver;
    LevelPlay::Open(driver, GetParam().showcase);
    Bot bot(driver);
    ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
}

TEST_P(ElementKinds, AResumedShowcaseComesBackAsItWasLeft) {
    Driver driver;
    LevelPlay::Open(driver, GetParam().showcase);
    Bot bot(driver);
    ASSERT_EQ(bot.Play(GetParam().movesBeforeResume), BotOutcome::Playing) << bot.WhyStuck();
    LevelPlay::WaitUntilCalm(driver);
    const std::string before = LevelResume::Snapshot();
    LevelResume::SaveAndWait(driver);

    LevelResume::ReenterFromSave(driver);
    EXPECT_EQ(LevelResume::Snapshot(), before);
}

// A board at rest draws nothing that play draws from, however long the player looks and whatever it shows meanwhile
// (the hint of a move, an idle, a shake): the falls after the next move do not hang on the pause before it.
TEST_P(ElementKinds, ABoardAtRestDrawsNothingThatPlayDrawsFrom) {
    Driver driver;
    LevelPlay::Open(driver, GetParam().showcase);
    Bot bot(driver);
    ASSERT_EQ(bot.Play(GetParam().movesBeforeResume), BotOutcome::Playing) << bot.WhyStuck();
    LevelPlay::WaitUntilCalm(driver);
    const uint64_t drawn = Random::Drawn();
    driver.Wait(15);
    EXPECT_EQ(Random::Drawn(), drawn);
}

INSTANTIATE_TEST_SUITE_P(, ElementKinds, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<Kind>& kind) { return kind.param.showcase; });

} // namespace element_kinds
