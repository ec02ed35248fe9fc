/*
 * Checks the arithmetic that turns a flat cell index into rows, columns, neighbours, directions
 * and lines, then the drop timing, the value graph and the prefab paths. The board size is shared
 * static state: tests that need a board set 11 rows of 9 columns first, where a cell's index is
 * row * 9 + column.
 */
#include "game/core/BirthU.h"
#include "game/core/ElementU.h"
#include "game/core/QVAssetPath.h"
#include "game/core/QVConst.h"
#include "game/core/UndirectedGraph.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(ElementU, RowsAndColumnsHoldForEveryInteger) {
    // Has to run before a size is set, while there are no columns to divide by.
    EXPECT_EQ(ElementU::GetRow(5), -1) << "no board";
    EXPECT_EQ(ElementU::GetCol(5), -1);

    ElementU::SetMapSize(11, 9);
    // Division rounds down, not toward zero as in C++: -1 is row -1, column 8, since -1 * 9 + 8 =
    // -1.
    for (const auto [index, row, col] : {std::array{0, 0, 0}, {9, 1, 0}, {-1, -1, 8}, {-9, -1, 0}, {-10, -2, 8}}) {
        EXPECT_EQ(ElementU::GetRow(index), row) << index;
        EXPECT_EQ(ElementU::GetCol(index), col) << index;
    }
    EXPECT_EQ(ElementU::GetIndex(2, 9, true), -1);
    // Unchecked, column 9 runs over into the next row: 2 * 9 + 9 = 27, the first cell of row 3.
    EXPECT_EQ(ElementU::GetIndex(2, 9, false), 27);
}

TEST(ElementU, NeighboursStopAtTheEdges) {
    ElementU::SetMapSize(11, 9);
    // The order is up, down, left, right, with -1 holding the place of a missing neighbour, so a
    // position in the list always means the same side.
    EXPECT_THAT(ElementU::GetNear4(0), ElementsAre(-1, 9, -1, 1));
    EXPECT_THAT(ElementU::GetNear8(17), ElementsAre(8, 26, 16, -1, 7, -1, 25, -1));
    // 8 ends row 0 and 9 starts row 1: indices that follow each other need not touch.
    EXPECT_FALSE(ElementU::IsNear4(8, 9));
    EXPECT_TRUE(ElementU::IsNear4(8, 17));
    EXPECT_EQ(ElementU::GetIndexByDirection(40, DirectionType::Horizontal, false), -1);
}

TEST(ElementU, NamesDirections) {
    using enum DirectionType;
    ElementU::SetMapSize(11, 9);
    // From row 5, column 5 to row 2, column 6: only the signs of the two differences count for
    // eight directions, while four directions need a shared row or column.
    EXPECT_EQ(ElementU::GetDirection8(50, 24), RightUp);
    EXPECT_EQ(ElementU::GetDirection4(50, 24), None);
    EXPECT_EQ(ElementU::GetDirection4(50, 46), Left);
    EXPECT_EQ(ElementU::GetDirection8(50, 50), None);
    // A straight pair at right angles makes a diagonal, the later of two opposite directions wins,
    // and a diagonal combines with nothing.
    for (const auto [last, next, both] :
         {std::array{Left, Up, LeftUp}, {Up, Up, Up}, {Up, Down, Down}, {Down, Right, RightDown}, {LeftUp, Up, None}}) {
        EXPECT_EQ(ElementU::GetCombineDir(last, next), both);
    }
    EXPECT_FALSE(DirectionU::IsXiangFan(LeftUp, Up));
}

TEST(ElementU, ListsLinesAndAreasInWalkingOrder) {
    ElementU::SetMapSize(11, 9);
    std::vector<int> cells;
    // The corners may come in either order: the walk starts at the smallest cell, down the columns
    // with true and along the rows with false. A line keeps the order it is asked in.
    ElementU::GetAreaBetweenTwoIndex(11, 0, cells, true);
    EXPECT_THAT(cells, ElementsAre(0, 9, 1, 10, 2, 11));
    ElementU::GetAreaBetweenTwoIndex(11, 0, cells, false);
    EXPECT_THAT(cells, ElementsAre(0, 1, 2, 9, 10, 11));
    ElementU::GetLineBetweenTwoIndex(6, 3, cells);
    EXPECT_THAT(cells, ElementsAre(6, 5, 4, 3));
    ElementU::GetLineBetweenTwoIndex_WithoutFromTo(1, 28, cells);
    // A line from a cell to itself leaves the list as it was, so the 10 and 19 of the call before
    // remain. Two cells that share no row or column empty it instead.
    ElementU::GetLineBetweenTwoIndex(4, 4, cells);
    EXPECT_THAT(cells, ElementsAre(10, 19));
    ElementU::GetLineBetweenTwoIndex(0, 10, cells);
    EXPECT_THAT(cells, ElementsAre());
}

TEST(ElementU, DamagedIdsReplaceEveryOccurrenceOfTheFullHealth) {
    // Both 3s become 1, not just the last. Full health and zero have no damaged id and give an
    // empty text.
    EXPECT_EQ(ElementU::GetVoIdByHp("10303", 3, 1), "10101");
    EXPECT_EQ(ElementU::GetVoIdByHp("10303", 3, 3), "");
    EXPECT_EQ(ElementU::GetVoIdByHp("10303", 3, 0), "");
}

TEST(BirthU, AColumnSpeedsUpToItsTopSpeed) {
    for (const auto [index, fadeIn, speed] :
         {std::tuple{0, 0.1534, 5.0}, {1, 0.0986, 10.124}, {6, 0.0507, 22.134}, {9, 0.05, 23.2}}) {
        EXPECT_NEAR(BirthU::GetFadeInTime(index), fadeIn, 1e-4);
        EXPECT_NEAR(BirthU::GetBirthSpeed(index), speed, 1e-3);
    }
    QVConst::kBaseDropSpeedMax = 11.6f;
    // Comes after the new limit, so that nothing kept from the old one can answer the next call.
    BirthU::ClearCatch();
    EXPECT_NEAR(BirthU::GetNextBirthDuretion(9), 0.1424, 1e-4);
}

TEST(UndirectedGraph, ARepeatedValueCollectsTheNeighboursOfBothPlaces) {
    UndirectedGraph<int> graph, other;
    graph.Init({5, 6, 5, 7});
    other.Init({7, 1, 5});
    ASSERT_EQ(graph.Nodes.size(), 3u);
    // Values next to each other in the list are linked: the first 5 brings 6, the second brings 6
    // and 7, and the repeat is kept.
    EXPECT_THAT(graph.Nodes[0].Neighbors, ElementsAre(6, 6, 7));
    // The shared values come in the first graph's order, although the other starts with 7.
    EXPECT_THAT(UndirectedGraphU::GetTwoGraphIntersect(graph, other), ElementsAre(5, 7));
}

TEST(QVAssetPath, KindsLieInTheirFamilysFolders) {
    using QVAssetPath::GetPrefabFullPath;
    const std::pair<std::string, std::string> cases[] = {
        {GetPrefabFullPath(FlexElementType::TV_Pink), "Flex/TV/TV_Pink"},
        {GetPrefabFullPath(FlexElementType::Jewel_Rescue2), "Flex/Rescue/Jewel_Rescue2"},
        {GetPrefabFullPath(FlexElementType::BubbleMachine_Red), "Flex/BubbleMachine_Red"},
        {GetPrefabFullPath(SpecialElementType::SpecialBomb), "Special/Total/SpecialBomb_B"},
        {GetPrefabFullPath(BarrierElementType::DuckRoad), "Barrier/Duck/DuckRoad"},
        {GetPrefabFullPath(BarrierElementType::HamsterBox1), "Barrier/HamsterBox1/HamsterBox1"},
        {GetPrefabFullPath(LargeElementType::MidGummy), "Large/BigGummy/MidGummy"},
        {GetPrefabFullPath(GroundType::LuckyCloverLeaf), "Ground/LuckyClover/LuckyCloverLeaf"},
        {GetPrefabFullPath(SkyType{4}), "Sky/4/4"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(path, "Assets/Res/Prefabs/Element/" + expected);
    // A kind without a folder gives an empty text instead of failing.
    EXPECT_EQ(QVAssetFolder::GetPrefabFolder(BoosterType::Booster_HV), "");
    EXPECT_EQ(QVEffectFolder::GetParticleEffectFolder(FlexElementType::ClockworkBox_SpecialRow), "");
}
