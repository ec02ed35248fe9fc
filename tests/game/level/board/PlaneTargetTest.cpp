// Where a plane lands: the best cells of the board, never its own, and never a hit point that is already booked.
#include "game/level/board/PlaneTargetU.h"
#include "tests/game/level/board/BareLevel.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<int> Draws(int from, PlaneWeightType type, int times = 60) {
    std::set<int> drawn;
    for (int i = 0; i < times; ++i) {
        bool lockGround = true;
        drawn.insert(PlaneTargetU::GetTargetElement(from, lockGround, type));
        EXPECT_FALSE(lockGround) << "no ground to claim on a plain board";
    }
    return drawn;
}

TEST(PlaneTargets, DrawAmongTheBestButNeverThePlanesOwnCellNorABookedHit) {
    const auto level = BareLevel::Start("board\n r g b\n g b r\n b r g");
    EXPECT_EQ(Draws(4, PlaneWeightType::Single), (std::set{0, 1, 2, 3, 5, 6, 7, 8}));

    for (const int cell : {0, 1, 2, 3, 5, 6, 7}) ASSERT_TRUE(level->GetElementSprite(cell)->PreReduceHp(false));
    EXPECT_EQ(Draws(4, PlaneWeightType::Single), std::set{8});
    bool lockGround = false;
    EXPECT_EQ(PlaneTargetU::GetTargetElement_Random(4, lockGround), 8);

    // The plane's own cell is a target of last resort, but a plane books its own hit before it looks.
    ASSERT_TRUE(level->GetElementSprite(8)->PreReduceHp(false));
    EXPECT_EQ(Draws(4, PlaneWeightType::Single), std::set{4});
    ASSERT_TRUE(level->GetElementSprite(4)->PreReduceHp(false));
    EXPECT_EQ(Draws(4, PlaneWeightType::Single), std::set{0}) << "nothing left: cell 0";
    EXPECT_EQ(PlaneTargetU::GetTargetElement_Random(4, lockGround), -1);
}

TEST(PlaneTargets, ACarriedRocketLandsOnTheFullestLine) {
    // The middle row has lost two of its pieces' hit points, so either other row, and any column, is worth more.
    const auto level = BareLevel::Start("board\n r g b\n g b r\n b r g");
    for (const int cell : {3, 5}) ASSERT_TRUE(level->GetElementSprite(cell)->PreReduceHp(false));
    const std::set<int> rows = Draws(4, PlaneWeightType::Row);
    for (const int cell : rows) EXPECT_NE(cell / 3, 1) << cell;
    const std::set<int> columns = Draws(4, PlaneWeightType::Col);
    for (const int cell : columns) EXPECT_NE(cell % 3, 1) << "the middle column holds the plane's own cell";
}

TEST(PlaneTargets, ACarriedRocketsLineEndsAtABiscuit) {
    // A rocket's blast stops at a biscuit, so what lies beyond it on that side is worth nothing to the plane.
    const auto level = BareLevel::Start("board\n r g b\n g o r\n b r g");
    const Ref<ElementSprite> biscuit = TilePool::Instance()->Take<ElementSprite>(FlexElementType::Biscuit1);
    biscuit->Init(4);
    level->SetElementSprite(4, biscuit, false);
    const auto single = [](int cell) {
        return PlaneTargetU::GetTargetWeight_Single(MapGridU::GetMapGrid(cell), 8, false);
    };
    ASSERT_GT(single(5), 0);
    EXPECT_EQ(PlaneTargetU::GetTargetWeight_Row(MapGridU::GetMapGrid(3), 8, false), single(3) + single(4));
    EXPECT_EQ(PlaneTargetU::GetTargetWeight_Col(MapGridU::GetMapGrid(1), 8, false), single(1) + single(4));
    EXPECT_EQ(PlaneTargetU::GetTargetWeight_Row(MapGridU::GetMapGrid(0), 8, false), single(0) + single(1) + single(2))
        << "a row without a biscuit is weighed whole";
}

TEST(PlaneTargets, AimingCountsRiseAndFallPerCell) {
    PlaneTargetU::AddLock(7);
    PlaneTargetU::AddLock(7);
    PlaneTargetU::RemoveLock(7);
    EXPECT_EQ(PlaneTargetU::LockCount(7), 1);
    PlaneTargetU::RemoveLock(7);
    PlaneTargetU::RemoveLock(7);
    EXPECT_EQ(PlaneTargetU::LockCount(7), 0);
    PlaneTargetU::AddLock(3);
    PlaneTargetU::ClearAll();
    EXPECT_EQ(PlaneTargetU::LockCount(3), 0);
}

}
