// The path that conveyor toys ride: its cells, its order and where each toy heads.
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/core/ElementU.h"

#include <gtest/gtest.h>

namespace {

using enum DirectionType;

class ToyConveyorBeltTest : public testing::Test {
protected:
    void SetUp() override { ElementU::SetMapSize(9, 9); }
    static int At(int row, int col) { return row * 9 + col; }
};

TEST_F(ToyConveyorBeltTest, AnOpenRunCarriesItsLastToyBackToTheStart) {
    const int a = At(2, 1), b = At(2, 4);
    const ToyConveyorBelt belt({a, b}, 3);
    EXPECT_EQ(belt.groupIdx(), 3);
    EXPECT_FALSE(belt.isCycle());
    EXPECT_EQ(belt.elementIndexList(), (std::vector<int>{a, a + 1, a + 2, b}));
    for (int cell : belt.elementIndexList()) EXPECT_EQ(belt.GetMoveDir(cell), Right) << cell;
    EXPECT_EQ(belt.GetNextIndex(b), a);
    EXPECT_EQ(belt.GetNextIndex(a), a + 1);
    EXPECT_TRUE(belt.IsEndIndex(b));
    EXPECT_FALSE(belt.IsEndIndex(a));
    EXPECT_EQ(belt.GetFirstEnterDir(), Right);
    EXPECT_EQ(belt.GetNextIndex(At(5, 5)), -1);
}

TEST_F(ToyConveyorBeltTest, ALoopListsItsClosingCornerOnceAndNeverEnds) {
    const int a = At(1, 1), b = At(1, 3), c = At(3, 3), d = At(3, 1);
    const ToyConveyorBelt belt({a, b, c, d, a}, 0);
    EXPECT_TRUE(belt.isCycle());
    EXPECT_EQ(belt.elementIndexList(), (std::vector<int>{a, At(1, 2), b, At(2, 3), c, At(3, 2), d, At(2, 1)}));
    for (int cell : belt.elementIndexList()) EXPECT_FALSE(belt.IsEndIndex(cell)) << cell;
    EXPECT_EQ(belt.GetNextIndex(At(2, 1)), a);
    EXPECT_EQ(belt.GetMoveDir(At(2, 1)), Up);
    EXPECT_EQ(belt.GetMoveDir(b), Down);
    EXPECT_EQ(belt.GetMoveDir(d), Up);
}

TEST_F(ToyConveyorBeltTest, AnOpenBeltsEndCarriesOnItsLastRunAndCrookedCornersAddNothing) {
    const int a = At(0, 0), b = At(0, 2), c = At(3, 2);
    const ToyConveyorBelt belt({a, b, At(5, 5), c}, 0);
    // The run towards the crooked corner and the one away from it share no row or column.
    EXPECT_EQ(belt.elementIndexList(), (std::vector<int>{a, At(0, 1), b}));
    const ToyConveyorBelt bent({a, b, c}, 0);
    EXPECT_EQ(bent.GetMoveDir(b), Down);
    EXPECT_EQ(bent.GetMoveDir(c), Down);
    EXPECT_EQ(bent.GetNextIndex(c), a);
    // A belt written cell by cell is the same belt.
    EXPECT_EQ(ToyConveyorBelt({a, At(0, 1), b, At(1, 2), At(2, 2), c}, 0).elementIndexList(), bent.elementIndexList());
}

TEST_F(ToyConveyorBeltTest, AppendingARunGrowsTheLastRunOrTurns) {
    struct Case {
        std::vector<int> corners;
        int end;
        std::vector<int> after;
    };
    const int a = At(4, 0), b = At(4, 3);
    for (const auto& [corners, end, after] : std::vector<Case>{
             {{a, b}, At(4, 6), {a, At(4, 6)}},    // straight on: the last corner moves
             {{a, b}, At(7, 3), {a, b, At(7, 3)}}, // a turn adds a corner
             {{a, b}, At(6, 6), {a, b}},           // off the row and the column: nothing
             {{a, b}, b, {a, b}},                  // the same cell: nothing
             {{a}, At(4, 2), {a, At(4, 2)}},       // the first run of a belt
         }) {
        std::vector<int> list = corners;
        ConveyorToyU::AppendLine(list, end);
        EXPECT_EQ(list, after) << end;
    }
}

TEST_F(ToyConveyorBeltTest, AToyFindsTheBeltItStandsOnOrNone) {
    const std::vector<std::vector<int>> belts{{At(0, 0), At(0, 4)}, {At(2, 2), At(5, 2), At(5, 6)}};
    EXPECT_EQ(ConveyorToyU::FindBelt(belts, At(0, 0)), 0);
    EXPECT_EQ(ConveyorToyU::FindBelt(belts, At(0, 4)), 0);
    EXPECT_EQ(ConveyorToyU::FindBelt(belts, At(5, 2)), 1); // the corner
    EXPECT_EQ(ConveyorToyU::FindBelt(belts, At(5, 5)), 1);
    EXPECT_EQ(ConveyorToyU::FindBelt(belts, At(0, 5)), -1); // just past an end
    EXPECT_EQ(ConveyorToyU::FindBelt(belts, At(3, 3)), -1); // inside the bend, on no run
    EXPECT_EQ(ConveyorToyU::FindBelt({{At(1, 1)}}, At(1, 1)), -1);
}

TEST_F(ToyConveyorBeltTest, AnOpenRunShowsItsPortsAtBothEndsOnly) {
    const ToyConveyorBelt belt({At(2, 1), At(2, 4)}, 0);
    const std::vector<int>& cells = belt.elementIndexList();
    std::vector<DirectionType> ports;
    for (int k = 0; k < int(cells.size()); ++k) ports.push_back(TileBeltPiece(cells, false, k).port);
    EXPECT_EQ(ports, (std::vector<DirectionType>{Left, None, None, Right}));
    // A straight run: the quadrants touch the run's two sides only, and no bend is drawn.
    const BeltPieceTiles middle = TileBeltPiece(cells, false, 1);
    EXPECT_EQ(middle.quadrants[0], (std::array{false, false, true, true})); // left-up: joined to the left only
    EXPECT_EQ(middle.quadrants[3], (std::array{true, true, false, false})); // right-down: joined to the right
    EXPECT_EQ(middle.lineCorner, None);
    EXPECT_TRUE(middle.error.empty());
}

TEST_F(ToyConveyorBeltTest, ASmallLoopHidesTheQuadrantsFacingItsMiddleAndBendsOnce) {
    const int topLeft = At(1, 1), topRight = At(1, 2), bottomRight = At(2, 2), bottomLeft = At(2, 1);
    const ToyConveyorBelt belt({topLeft, topRight, bottomRight, bottomLeft, topLeft}, 0);
    const std::vector<int>& cells = belt.elementIndexList();
    ASSERT_EQ(cells, (std::vector<int>{topLeft, topRight, bottomRight, bottomLeft}));
    // The quadrant of each cell that faces the middle: right-down, left-down, left-up, right-up.
    const std::array<int, 4> inward{3, 2, 0, 1};
    const std::array<DirectionType, 4> bends{Left, None, None, None};
    for (int k = 0; k < 4; ++k) {
        const BeltPieceTiles tiles = TileBeltPiece(cells, true, k);
        EXPECT_EQ(tiles.quadrants[inward[k]], (std::array{true, true, true, true})) << k;
        EXPECT_EQ(tiles.lineCorner, bends[k]) << k;
        EXPECT_EQ(tiles.port, None) << k;
        EXPECT_TRUE(tiles.error.empty()) << k;
    }
}

} // namespace
