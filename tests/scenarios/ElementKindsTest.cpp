// Every kind of element, each on its own showcase level: the bot wins it without a fault, and the level, left at a calm
// moment and resumed, comes back with the same board, hit points, kept state and goals.
//
// A kind joins by adding its showcase to the table.
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace element_kinds {

struct Kind {
    const char* showcase;
    int movesBeforeResume; // to reach a moment where some of the kind has been hit but not all is gone
};

// One a line, so that kinds added side by side merge cleanly.
// clang-format off
const Kind kKinds[] = {
    {"wood_box", 3},
    {"paint_can", 2},
    {"penguin", 3},
    {"owl_statue", 3},
    {"biscuit", 3},
    {"donut", 2},
    {"coin", 2},
    {"lucky_clover", 2},
    {"color_box", 3},
    {"vending_machine", 2},
    {"ring_box", 3},
    {"tv", 3},
    {"moving_frame", 2},
    {"magic_box", 1},
    {"conveyor", 2},
    {"picnic_cloth", 3},
    {"vine", 3},
    {"candlestick", 1},
    {"ladybug", 3},
    {"chocolate_bomb", 4},
    {"cross_carpet", 3},
    {"clockwork_box", 2},
    {"cotton_candy_maker", 3},
    {"pizza", 3},
    {"nut_fruit", 4},
    {"locket", 1},
    {"lamp", 3},
    {"top_hat_flower", 3},
    {"jigsaw_piece", 3},
    {"milk_basket", 4},
    {"safe_box", 3},
    {"snowman", 3},
    {"shooting_target_box", 5},
    {"candy_jar", 2},
    {"balloon_box", 4},
    {"bear_box", 4},
    {"tnt", 4},
    {"dog_house", 4},
    {"gummy", 5},
    {"key_cabinet", 3},
    {"mole", 2},
    {"magic_lamp", 3},
    {"potted_plant", 3},
    {"top_hat", 3},
    {"stone_column", 4},
    {"whale_box", 3},
    {"neon_light", 3},
    {"bedside_table", 4},
    {"tape_measure", 2},
    {"bread_machine", 2},
    {"punch_box", 4},
    {"bow_tie", 2},
    {"incubator", 4},
    {"train", 4},
    {"gacha", 4},
    {"tesla", 3},
    {"tesla_battery", 3},
    {"slot_machine", 2},
    {"conveyor_toy", 3},
    {"henhouse", 4},
    {"duck", 3},
    {"hive", 3},
    {"slabstone", 3},
    {"lamp_generator", 3},
    {"snow_cannon", 3},
    {"glass", 3},
    {"carpet", 3},
    {"origami", 3},
    {"clover_leaf", 3},
    {"marble", 1},
    {"chain_lock", 3},
    {"ice_cube", 3},
    {"blinds", 3},
    {"cotton_candy", 3},
    {"roof_tile", 3},
    {"portal", 3},
};
// clang-format on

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

INSTANTIATE_TEST_SUITE_P(, ElementKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& kind) { return std::string(kind.param.showcase); });

} // namespace element_kinds
