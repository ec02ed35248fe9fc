// The rules of the obstacles that lie along a row or a column, which playing their showcases cannot show.
#include "game/level/board/TilePool.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/large/stone_column/StoneColumn.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace line_rules {

// Stone columns are opened on a still board from level text, hit directly instead of through
// matches, and followed by asking the running level which column lies on a cell. A hit starts a
// movement, so a cell is freed only after time has passed, on the driver's clock or in a frame
// passed by hand. A column is looked up by its end cell, which it keeps until it breaks.
constexpr int kCols = 4;
// Rows and columns count from zero, while the level text has a letter for the column and a row
// from one: b6 is Cell(5, 1), 5 * 4 + 1 = 21.
int Cell(int row, int col) { return row * kCols + col; }

// A board of four columns and six rows with no match, and the given columns.
void OpenBoard(Driver& driver, const char* columns) {
    LevelPlay::Open(driver, LevelText::Parse(std::string("moves 20\ngoal StoneColumn\nboard\n g y p b\n p b g y\n"
                                                         " b g y p\n g y p b\n p b g y\n b g y p\n") +
                                             columns));
}

Ref<StoneColumn> ColumnAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell, true).As<StoneColumn>(); }

// Compares identity: a cell with no column and one with another column both read as not covered.
bool Covers(const Ref<StoneColumn>& column, int cell) { return ColumnAt(cell) == column; }

void Hit(const Ref<StoneColumn>& column) { column->Attacked(column->headTileIndex, false, 0, false, false); }

TEST(StoneColumn, EachHitGivesBackTheNextCellFromTheStartAndTheLastBreaksTheDrill) {
    Driver driver;
    OpenBoard(driver, "column a1-a3");
    const Ref<StoneColumn> column = ColumnAt(Cell(2, 0));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->elementIndex, Cell(2, 0)) << "it stands on its end cell";
    EXPECT_EQ(column->showHp(), 2) << "every cell but the head's";

    Hit(column);
    EXPECT_TRUE(Covers(column, Cell(0, 0))) << "the cell is given back once the body has moved";
    driver.Wait(0.8f);
    EXPECT_FALSE(Covers(column, Cell(0, 0)));
    EXPECT_TRUE(Covers(column, Cell(1, 0)));
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::StoneColumn), 0);

    Hit(column);
    // The goal's count is already up at this point; the head's cell is asked about only after the
    // second wait, 1.1 seconds after the hit.
    driver.Wait(0.6f); // arrived, but the drill has not broken yet
    EXPECT_FALSE(Covers(column, Cell(1, 0)));
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::StoneColumn), 1);
    driver.Wait(0.5f);
    EXPECT_FALSE(Covers(column, Cell(2, 0))) << "the head's cell goes with the drill";
    EXPECT_FALSE(ILevelLogic::Instance()->Board().stoneColumnDic.contains(Cell(0, 0)));
}

// Three lines from the same start: the footprint runs from the start to the end, and the first hit frees the start.
struct Drawn {
    const char* line;
    // Cell numbers in drawing order, so start may be the greater: b6-b3 runs from 21 to 9.
    int start, end;
};

class StoneColumnDrawn : public testing::TestWithParam<Drawn> {};

TEST_P(StoneColumnDrawn, ItsFirstHitFreesItsStartCell) {
    Driver driver;
    OpenBoard(driver, GetParam().line);
    const Ref<StoneColumn> column = ColumnAt(GetParam().end);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->areaIndexList.front(), GetParam().start);
    EXPECT_EQ(column->areaIndexList.back(), GetParam().end);
    // The lines cover three or four cells, so one hit leaves the column standing and its end still
    // covered.
    Hit(column);
    driver.Wait(0.8f);
    EXPECT_FALSE(Covers(column, GetParam().start));
    EXPECT_TRUE(Covers(column, GetParam().end));
}

INSTANTIATE_TEST_SUITE_P(, StoneColumnDrawn,
                         testing::Values(Drawn{"column b6-b3", Cell(5, 1), Cell(2, 1)},
                                         Drawn{"column d2-a2", Cell(1, 3), Cell(1, 0)},
                                         Drawn{"column a5-c5", Cell(4, 0), Cell(4, 2)}));

TEST(StoneColumn, AFrameOfALongPauseMovesTheBodyByHalfASecondAtMost) {
    Driver driver;
    OpenBoard(driver, "column c1-c6");
    const Ref<StoneColumn> column = ColumnAt(Cell(5, 2));
    ASSERT_TRUE(column);
    // Six cells less the head's take five hits, so three leave the column unbroken.
    for (int i = 0; i < 3; ++i) Hit(column);
    // The whole pause comes as one frame. Counted in full it would give 1.16 * 0.8 = 0.928 times
    // kSpeed; the cap of half a second gives 0.58.
    column->Advance(0.8f);
    EXPECT_NEAR(column->totalMoveDis, 1.16f * 0.5f * StoneColumn::kSpeed, 1e-4f);
}

TEST(StoneColumn, OneTakenAgainFromThePoolGivesBackItsOwnCells) {
    Driver driver;
    OpenBoard(driver, "column a1-a2");
    const Ref<StoneColumn> first = ColumnAt(Cell(1, 0));
    ASSERT_TRUE(first);
    // Two cells leave one hit to take, so this one finishes the column and sends it back to the
    // pool.
    Hit(first);
    driver.Wait(1.5f);
    ASSERT_FALSE(Covers(first, Cell(1, 0)));

    const Ref<StoneColumn> again = TilePool::Instance()->Take<StoneColumn>(LargeElementType::StoneColumn);
    ASSERT_EQ(again, first) << "the pool hands out the finished column";
    again->Init(StoneColumnConfig(Cell(3, 3), Cell(5, 3)));
    // The same object has already counted a freed cell; unless Init sets both indexes back, its
    // next hits would not begin at the new start, Cell(3, 3).
    EXPECT_EQ(again->unlockIndex, 0);
    EXPECT_EQ(again->recordUnlockedIndex, -1);
}

} // namespace line_rules
