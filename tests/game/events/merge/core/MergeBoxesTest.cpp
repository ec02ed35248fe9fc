// Boxes on the board: the drop's level, cost and multiplier, its cell, the multiplier button, and the top item's tap.
#include "game/events/merge/core/MergeBoxes.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using namespace MergeCore;
using testing::ElementsAre;
using testing::IsEmpty;

class BoxRows final : public ItemRows {
public:
    bool Find(int id, ItemFacts& facts) const override {
        if (id < 1 || id > 21) return false;
        facts = {.type = id <= 11 ? 1 : 2, .level = id == 11 ? 1 : 0};
        return true;
    }
};

// Answers each draw with one value clamped into the asked range, so a single number serves lists
// of different lengths: 7 drawn from 0..2 (end excluded) gives 1. The range must hold at least one
// value, as std::clamp needs its low bound no higher than its high one.
class Fixed final : public RandomSource {
public:
    explicit Fixed(int value) : value(value) {}
    int Range(int min, int end) override { return std::clamp(value, min, end - 1); }
    int value;
};

const DateTime kBoxNow(2026, 3, 1, 8, 0, 0);

TEST(MergeBoxes, DropLevelCostAndMultiplierFollowShowLevelAndBoxes) {
    struct Case {
        int showLevel, multiple, boxes, roll;
        BoxDrop expected;
    };
    // Expected values read level, boxes spent, multiplier kept. From shown level 5, x1, x2 and x4
    // start at levels 1, 2 and 3, and the roll adds 0, 1 (from 88) or 2 (from 96): x4 with roll 96
    // gives 3 + 2 = 5. Below level 5 one box is spent, yet the chosen multiplier comes back
    // unchanged.
    const Case cases[] = {
        {1, kMultipleX4, 10, 99, {1, 1, kMultipleX4}}, // level 1 shown: always level 1
        {2, kMultipleX4, 10, 79, {1, 1, kMultipleX4}}, {2, kMultipleX4, 10, 80, {2, 1, kMultipleX4}}, // never above 2
        {4, kMultipleX4, 10, 96, {3, 1, kMultipleX4}}, // the multiplier waits for level 5
        {0, kMultipleX2, 10, 88, {2, 1, kMultipleX2}}, {5, -1, 10, 87, {1, 1, -1}},
        {5, kMultipleX2, 2, 88, {3, 2, kMultipleX2}},  {5, kMultipleX2, 1, 0, {1, 1, kMultipleX1}},
        {5, kMultipleX4, 4, 96, {5, 4, kMultipleX4}}, // the highest a box gives
        {5, kMultipleX4, 3, 0, {2, 2, kMultipleX2}},  // x4 with 3 boxes pays as x2
        {5, kMultipleX4, 1, 0, {1, 1, kMultipleX1}},
    };
    for (const Case& c : cases) {
        const BoxDrop drop = DrawBoxDrop(kOdds88, c.showLevel, c.multiple, c.boxes, c.roll);
        const std::string what = std::to_string(c.showLevel) + "/" + std::to_string(c.multiple) + "/" +
                                 std::to_string(c.boxes) + "/" + std::to_string(c.roll);
        EXPECT_EQ(drop.level, c.expected.level) << what;
        EXPECT_EQ(drop.spent, c.expected.spent) << what;
        EXPECT_EQ(drop.multiple, c.expected.multiple) << what;
    }
    // With these odds 94 still adds just one level, where the table above already splits at 88.
    EXPECT_EQ(DrawBoxDrop(kOdds80, 3, 1, 1, 94).level, 2);
}

TEST(MergeBoxes, MultiplierCyclesWhileTwoBoxesAreHeld) {
    // Values that name no multiplier, -1 and 0, start the cycle at x1.
    EXPECT_EQ(NextMultiple(-1, 0), kMultipleX1);
    EXPECT_EQ(NextMultiple(0, 0), kMultipleX1);
    EXPECT_EQ(NextMultiple(kMultipleX1, 2), kMultipleX2);
    EXPECT_EQ(NextMultiple(kMultipleX2, 2), kMultipleX4); // two boxes are enough to pick x4
    // Wrapping back to x1 needs no boxes; only a step up does.
    EXPECT_EQ(NextMultiple(kMultipleX4, 0), kMultipleX1);
    EXPECT_EQ(NextMultiple(kMultipleX1, 1), kMultipleX1);
    // With one box x2 stays selected; it is the drop itself that falls back to x1.
    EXPECT_EQ(NextMultiple(kMultipleX2, 1), kMultipleX2);
}

TEST(MergeBoxes, UnlockNeedsLevelBoxesAndOnCoveredBoardsFreeCells) {
    BoxRows rows;
    Board first(TraitsOf(1), rows, 25);
    EXPECT_TRUE(CanUnlockMultiple(first, 5, 30));
    EXPECT_FALSE(CanUnlockMultiple(first, 4, 30));
    EXPECT_FALSE(CanUnlockMultiple(first, 5, 29));

    // Covered cells count against it, full or empty; 14 free of snow are not enough.
    const auto covered = [](int count) {
        // The first count cells are empty ones under one cover layer, the rest plain empty; thirty
        // tokens match the board's size.
        std::string cells;
        for (int i = 0; i < 30; ++i) cells += (i ? "|" : "") + std::string(i < count ? "0_0_1" : "0");
        return cells;
    };
    Board second(TraitsOf(2), rows, 30);
    second.Load(covered(16), {}, kBoxNow);
    EXPECT_EQ(second.UncoveredCount(), 14);
    EXPECT_FALSE(CanUnlockMultiple(second, 5, 30));
    // 30 - 15 leaves 15 uncovered cells, the lowest count that passes.
    second.Load(covered(15), {}, kBoxNow);
    EXPECT_TRUE(CanUnlockMultiple(second, 5, 30));
}

TEST(MergeBoxes, TheTutorialDropTakesItsPlaceWhileTheListIsLongEnough) {
    BoxRows rows;
    Board board(TraitsOf(2), rows, 30);
    Fixed random(7);
    // The tutorial ignores the draw of 7 and takes cell 2; without it the draw indexes the empty
    // cells.
    EXPECT_EQ(PickDropCell(board, true, random).cell, 2);
    EXPECT_EQ(PickDropCell(board, false, random).cell, 7);
    std::string cells;
    for (int i = 0; i < 30; ++i) cells += (i ? "|" : "") + std::string(i == 4 || i == 9 ? "0_0_2" : "3");
    board.Load(cells, {}, kBoxNow); // two empty cells, both covered: a drop may still land there
    // The list is now just cells 4 and 9, too short for the tutorial's place, so the draw decides:
    // 7 clamps to index 1, which is cell 9.
    const DropCell fallback = PickDropCell(board, true, random);
    EXPECT_EQ(fallback.cell, 9);
    EXPECT_TRUE(fallback.guideEnds);
    board.Place(4, 3);
    board.Place(9, 3);
    EXPECT_EQ(PickDropCell(board, false, random).cell, -1);
}

TEST(MergeBoxes, TopItemGivesOneRewardATapAndLeavesWhenSpent) {
    BoxRows rows;
    Board board(TraitsOf(1), rows, 3);
    // Stored text reads cell_stored+top: cell 0 holds only top rewards 13 and 17, while cell 1 has
    // 14 stored ahead of its top reward 15.
    board.Load("11|11|0", "0_+13,17|1_14+15", kBoxNow);
    Fixed random(0);

    // Stored items must leave before top rewards, so this tap changes nothing and cell 1's entry
    // is saved intact at the end.
    EXPECT_EQ(ClickOnMaxItem(board, 1, random).result, TopTap::StoredFirst);
    TopRelease first = ClickOnMaxItem(board, 0, random);
    EXPECT_EQ(first.result, TopTap::Released);
    EXPECT_EQ(first.cell, 2);
    EXPECT_EQ(first.id, 13);
    EXPECT_FALSE(first.removed);
    // No empty cell: nothing moves and the item stays.
    EXPECT_EQ(ClickOnMaxItem(board, 0, random).result, TopTap::NoFreeCell);
    EXPECT_THAT(board.At(0).top, ElementsAre(17));

    board.Clear(2);
    // The last reward lands in cell 2 and cell 0 empties, which must also drop it from the list of
    // top holders.
    const TopRelease last = ClickOnMaxItem(board, 0, random);
    EXPECT_EQ(last.id, 17);
    EXPECT_TRUE(last.removed);
    EXPECT_EQ(board.SaveCells(), "0|11|17");
    EXPECT_THAT(board.mergeSaveMaxItems, ElementsAre(1));
    EXPECT_EQ(board.SaveStoredItems(), "1_14+15");
}

}
