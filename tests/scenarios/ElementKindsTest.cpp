// Every kind of element, each on its own showcase level: the bot wins it without a fault, and the level, left at a calm
// moment and resumed, comes back with the same board, hit points, kept state and goals.
//
// The kinds are the element folders of the content that hold a showcase level of their own name: a new kind joins
// with its showcase.
#include "engine/core/Fault.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/Workers.h"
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

// Nor do taps on what stands on a board at rest that make no move (a box's shake, the moles' idle, a layer's wobble):
// they draw nothing from play's streams, and the next moves meet the falls of the untouched board.
TEST_P(ElementKinds, TapsOnABoardAtRestLeaveTheNextFallsAsTheyWere) {
    const std::string notes = Files::CreateTemporaryFolder() + "/falls";
    const auto play = [&](bool tap) {
        Files::Remove(notes);
        EXPECT_EQ(InAnotherProcess([&] {
                      Driver driver;
                      LevelPlay::Open(driver, GetParam().showcase);
                      Bot bot(driver);
                      if (bot.Play(GetParam().movesBeforeResume) != BotOutcome::Playing) Fail("{0}", bot.WhyStuck());
                      LevelPlay::WaitUntilCalm(driver);
                      const uint64_t drawn = Random::Drawn();
                      for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
                          const Ref<ElementSprite> element = grid->isInMapNotNullGrid() ? grid->elementSprite : nullptr;
                          const bool plain = !element || element->IsSpecial() || element->IsFiveColorBaseElement();
                          // A tap that sets the element off is a move.
                          // Each cell has its frames, tapped or not: the time that play reads is the same.
                          const int slot = Time::FrameCount() + 8;
                          if (tap && grid->isInMapNotNullGrid() && !(element && element->IsCanClickToActive) &&
                              (!plain || grid->HasLayerAbove()))
                              LevelPlay::TapCell(driver, grid->row, grid->col);
                          driver.Step(slot - Time::FrameCount());
                      }
                      driver.Wait(3);
                      LevelPlay::WaitUntilCalm(driver);
                      std::string falls = std::to_string(Random::Drawn() - drawn) + " drawn, " +
                                          std::to_string(LevelSceneMgr::usedStep) + " moves\n" +
                                          LevelPlay::BoardText() + "\n";
                      bot.Play(2);
                      LevelPlay::WaitUntilCalm(driver);
                      Files::Write(notes, falls + LevelPlay::BoardText());
                  }),
                  0);
        return Files::Read(notes).value_or("");
    };
    const std::string untouched = play(false);
    ASSERT_TRUE(untouched.starts_with("0 drawn")) << untouched;
    EXPECT_EQ(play(true), untouched);
}

// A board at rest meets the same falls whichever frame the next move starts at: a player who looks one frame longer,
// or a level resumed at another moment of its launch, is dealt what the others are.
TEST_P(ElementKinds, AMoveMadeAFrameLaterMeetsTheSameFalls) {
    const std::string notes = Files::CreateTemporaryFolder() + "/falls";
    const auto play = [&](int framesLater) {
        Files::Remove(notes);
        EXPECT_EQ(InAnotherProcess([&] {
                      Driver driver;
                      LevelPlay::Open(driver, GetParam().showcase);
                      Bot bot(driver);
                      // Some showcases are won in fewer moves than two.
                      if (bot.Play(std::min(2, GetParam().movesBeforeResume)) != BotOutcome::Playing)
                          Fail("{0}", bot.WhyStuck());
                      LevelPlay::WaitUntilCalm(driver);
                      driver.Step(60 + framesLater);
                      bot.Play(2);
                      LevelPlay::WaitUntilCalm(driver);
                      Files::Write(notes, LevelPlay::BoardText());
                  }),
                  0);
        return Files::Read(notes).value_or("");
    };
    const std::string first = play(0);
    for (const int later : {1, 2}) EXPECT_EQ(play(later), first) << later << " frames later";
}

INSTANTIATE_TEST_SUITE_P(, ElementKinds, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<Kind>& kind) { return kind.param.showcase; });

} // namespace element_kinds
