// Producers that shut for good once the goal has what they make: they stay on the board, and must not hold back
// the pieces that fall round them.
#include "game/level/board/ElementInterfaces.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/LevelLogic.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace {

// Runs one scenario against each producer: open its board, let it settle, empty the two cells
// under the producer, let it settle again, then check that the column has refilled. The producer
// stays in its cell throughout, so pieces can't drop straight down past it and have to come in
// from the neighbouring columns.
struct ClosedProducer {
    // Becomes the test's name suffix, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    const char* level; // the producer stands on d3, over an open column
};

class ClosedProducers : public testing::TestWithParam<ClosedProducer> {};

TEST_P(ClosedProducers, LetTheCellsBelowFillFromTheSides) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(GetParam().level));
    LevelPlay::WaitUntilCalm(driver);
    const Ref<LevelLogic> level = LevelLogic::Instance();
    // Indices count from zero, row first: d3 is row 2, column 3.
    const Ref<ElementSprite> producer = level->GetElementSprite(2, 3, true);
    // Stops the test here on a missing or different element, so the cast below can't yield null.
    ASSERT_TRUE(producer && producer.Is<ICantBrokenCreatElement>());
    producer.As<ICantBrokenCreatElement>()->SetIsEnough(false);

    // Both gaps open with no driver call in between, so play resumes with the two cells empty
    // together.
    for (const int row : {3, 4}) {
        const Ref<ElementSprite> piece = level->GetElementSprite(row, 3, true);
        ASSERT_TRUE(piece) << row;
        // Off the board first, while the piece still holds its own index; only then back to the
        // pool.
        level->RemoveElementSprite(piece->elementIndex);
        piece->MarkAndReturnToPool();
    }
    LevelPlay::WaitUntilCalm(driver);
    // Compares the reference itself, so a new producer of the same kind in that cell would fail
    // too.
    EXPECT_EQ(level->GetElementSprite(2, 3, true), producer);
    for (const int row : {3, 4, 5, 6})
        EXPECT_TRUE(level->GetElementSprite(row, 3, true)) << "the cell below on row " << row + 1 << " stays empty\n"
                                                           << LevelPlay::BoardText();
}

// A new case must keep its producer in the third line, fourth cell, because the test looks it up
// there.
INSTANTIATE_TEST_SUITE_P(, ClosedProducers,
                         testing::Values(ClosedProducer{"bedside_table", "moves 30\ncolors r g b y\ngoal p 3; r 99\n"
                                                                         "let 3 BedsideTable3\nboard\n . . . . . . .\n"
                                                                         " . . . . . . .\n . . . 3 . . .\n"
                                                                         " . . . . . . .\n . . . . . . .\n"
                                                                         " . . . . . . .\n . . . . . . .\n"},
                                         ClosedProducer{"bread_machine",
                                                        "moves 30\ncolors r g b y\ngoal Bread 2; r 99\n"
                                                        "let t BreadMachine\nboard\n . . . . . . .\n"
                                                        " . . . . . . .\n . . . t . . .\n"
                                                        " . . . . . . .\n . . . . . . .\n"
                                                        " . . . . . . .\n . . . . . . .\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}
