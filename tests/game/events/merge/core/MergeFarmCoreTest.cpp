// What the farm board adds to the board core: clouds over blocks of cells, click rewards from the made item's row,
// items put down by a producer, and the board merging by itself in waves.
#include "engine/core/Strings.h"
#include "game/events/merge/core/MergeAutoMerge.h"
#include "game/events/merge/core/MergeClouds.h"
#include "game/events/merge/core/MergeRewards.h"

#include <gmock/gmock.h>

#include <deque>
#include <map>

namespace {

using namespace MergeCore;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// The farm's chains: wheat 1 to 13 (13 the top), coins 14 to 17, boxes 18 to 22, food 23 to 27, wool 28 to 31,
// seeds 36 and 37.
class FarmRows final : public ItemRows {
public:
    FarmRows() {
        const auto chain = [this](int first, int last, int type) {
            for (int id = first; id <= last; ++id)
                rows[id] = {.type = type, .level = id == last ? 1 : 0, .idx = id - first + 1};
        };
        chain(1, 13, 1), chain(14, 17, 2), chain(18, 22, 3), chain(23, 27, 4), chain(28, 31, 5), chain(36, 37, 6);
    }
    bool Find(int id, ItemFacts& facts) const override {
        const auto found = rows.find(id);
        if (found == rows.end()) return false;
        facts = found->second;
        return true;
    }
    std::vector<int> ClickRewards(int id) const override {
        const auto found = clicks.find(id);
        return found == clicks.end() ? std::vector<int>{} : found->second;
    }
    std::map<int, ItemFacts> rows;
    std::map<int, std::vector<int>> clicks;
};

class FarmDraws final : public RandomSource {
public:
    explicit FarmDraws(std::initializer_list<int> draws = {}) : draws(draws) {}
    int Range(int min, int end) override {
        if (draws.empty()) return min;
        const int value = draws.front();
        draws.pop_front();
        EXPECT_TRUE(value >= min && value < end) << value << " outside " << min << ".." << end;
        return value;
    }
    std::deque<int> draws;
};

const MergeTraits& Farm = TraitsOf(3);
const DateTime kFarmNow(2026, 3, 1, 8, 0, 0);

// A farm board from "grid:token" pairs; the other cells empty.
Board MakeFarm(const FarmRows& rows, std::initializer_list<std::pair<int, std::string>> cells,
               std::string stored = {}) {
    std::vector<std::string> tokens(Farm.Cells(), "0");
    for (const auto& [grid, token] : cells) tokens.at(grid) = token;
    const std::string text = Strings::Join(tokens, "|");
    Board board(Farm, rows, Farm.Cells());
    board.Load(text, stored, kFarmNow);
    return board;
}

// --- Clouds ---

TEST(MergeFarmClouds, ABlockCoversItsCellsRowByRowAndCentresOnItsCorners) {
    const CloudRow cloud{.id = 1, .level = 3, .pos = 1, .width = 3, .height = 2};
    EXPECT_THAT(CloudCells(Farm, cloud), ElementsAre(0, 1, 2, 7, 8, 9));
    const GridPoint centre = CloudCentre(Farm, cloud, 142);
    EXPECT_FLOAT_EQ(centre.x, -284);
    EXPECT_FLOAT_EQ(centre.y, 355);

    const struct {
        int n;
        float x, y;
    } points[] = {{1, -426, 426}, {25, 0, 0}, {49, 426, -426}, {7, 426, 426}};
    for (const auto& point : points) {
        EXPECT_FLOAT_EQ(GridPos(Farm, point.n, 142).x, point.x) << point.n;
        EXPECT_FLOAT_EQ(GridPos(Farm, point.n, 142).y, point.y) << point.n;
    }
    // A block running past the last cell keeps what lies on the board.
    EXPECT_THAT(CloudCells(Farm, {.pos = 47, .width = 2, .height = 2}), ElementsAre(46, 47));
}

TEST(MergeFarmClouds, OnlyTheClosedCloudsArePlacedAndTheKeyStandsAtTheNextLevel) {
    const std::vector<CloudRow> rows = {{1, 3, 1, 2, 2}, {2, 6, 6, 2, 2}, {3, 9, 43, 3, 1}};
    EXPECT_THAT(ClosedClouds(rows, 4), IsEmpty());
    const std::vector<CloudRow> closed = ClosedClouds(rows, 2);
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0].id, 2);
    EXPECT_EQ(closed[1].id, 3);

    EXPECT_EQ(CloudOfLevel(rows, 6)->id, 2);
    EXPECT_FALSE(CloudOfLevel(rows, 5));
    EXPECT_EQ(NextKeyCloud(rows, 3)->id, 2);
    EXPECT_FALSE(NextKeyCloud(rows, 9));
}

TEST(MergeFarmClouds, CloudedCellsRefuseDragsDropsAndMergesBeside) {
    FarmRows rows;
    // Cells 0, 1, 7, 8 under the cloud: 1 a full cover with 4 on it, 8 a free 4; 2 and 3 two free 4s.
    Board board = MakeFarm(rows, {{1, "4_0_2"}, {8, "4"}, {2, "4"}, {3, "4"}});
    const std::vector<CloudRow> clouds = {{1, 3, 1, 2, 2}};
    PlaceClouds(board, clouds, 1);

    EXPECT_FALSE(board.CanDrag(8));
    EXPECT_FALSE(board.AcceptsDrop(2, 8, false));
    EXPECT_FALSE(board.WouldMerge(2, 8));
    EXPECT_EQ(board.ChangeTwoItem(2, 8).result, DropResult::Refused);
    // A merge on cell 2 beside the clouded full cover leaves it whole.
    const MergeOutcome merged = board.ChangeTwoItem(3, 2);
    EXPECT_EQ(merged.result, DropResult::Merged);
    EXPECT_THAT(merged.coversWornAway, IsEmpty());
    EXPECT_EQ(board.At(1).cover, 2);

    // Lifted, the cells take part again; only the uncovered ones count as discovered.
    EXPECT_THAT(LiftCloud(board, clouds[0]), ElementsAre(0, 7, 8));
    EXPECT_TRUE(board.CanDrag(8));
    EXPECT_EQ(board.ChangeTwoItem(8, 7).result, DropResult::Moved);
}

TEST(MergeFarmClouds, CloudsWhoseLevelWasReachedLiftWhenTheBoardIsBuilt) {
    const std::vector<CloudRow> rows = {{1, 3, 1, 2, 2}, {2, 6, 6, 2, 2}, {3, 9, 43, 3, 1}};
    // The board was left at level 6 before the second key landed.
    int unlockIdx = 2;
    const std::vector<CloudRow> behind = CloudsLeftBehind(rows, unlockIdx, 6);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0].id, 2);
    EXPECT_EQ(unlockIdx, 3);
    // Nothing is behind at a level below the next cloud's.
    EXPECT_THAT(CloudsLeftBehind(rows, unlockIdx, 8), IsEmpty());
    EXPECT_EQ(unlockIdx, 3);
    // A run that had reached the top lifts all that were left.
    int fresh = 1;
    EXPECT_EQ(CloudsLeftBehind(rows, fresh, 13).size(), 3u);
    EXPECT_EQ(fresh, 4);
}

// --- The farm's merges ---

TEST(MergeFarmMerge, TheMadeItemTakesItsRowsClickRewardsWhateverItsChain) {
    FarmRows rows;
    rows.clicks[13] = {55, 17, 17};
    rows.clicks[31] = {14};
    Board board = MakeFarm(rows, {{0, "12"}, {1, "12"}, {2, "30"}, {3, "30"}, {4, "5"}, {5, "5"}});
    ASSERT_EQ(board.ChangeTwoItem(0, 1).result, DropResult::Merged);
    EXPECT_THAT(board.At(1).top, ElementsAre(55, 17, 17));
    ASSERT_EQ(board.ChangeTwoItem(2, 3).result, DropResult::Merged);
    EXPECT_THAT(board.At(3).top, ElementsAre(14));
    // A made item whose row has none gets none and is not listed.
    ASSERT_EQ(board.ChangeTwoItem(4, 5).result, DropResult::Merged);
    EXPECT_THAT(board.mergeSaveMaxItems, ElementsAre(1, 3));
    EXPECT_EQ(board.SaveStoredItems(), "1_+55,17,17|3_+14");
}

TEST(MergeFarmMerge, EveryChainsMergeJoinsTheStoredItems) {
    FarmRows rows;
    // Two food items, each holding stored items: the target's come first, and the target is named once.
    Board board = MakeFarm(rows, {{0, "24"}, {1, "24"}}, "1_23|0_28");
    ASSERT_EQ(board.ChangeTwoItem(0, 1).result, DropResult::Merged);
    EXPECT_THAT(board.At(1).stored, ElementsAre(23, 28));
    EXPECT_THAT(board.At(0).stored, IsEmpty());
    EXPECT_THAT(board.mergeSaveItems, ElementsAre(1));
}

TEST(MergeFarmMerge, AnItemPutOnACoveredCellKeepsTheCoverAcrossAReload) {
    FarmRows rows;
    Board board = MakeFarm(rows, {{3, "0_0_2"}, {4, "0_0_1"}});
    board.Place(3, 1);
    board.Place(4, 23);
    board.Place(5, 1);
    EXPECT_EQ(board.SaveCells().substr(0, 20), "0|0|0|1_0_2|23_0_1|1");
    Board again(Farm, rows, Farm.Cells());
    again.Load(board.SaveCells(), {}, kFarmNow);
    EXPECT_EQ(again.At(3).cover, 2);
    EXPECT_EQ(again.At(4).cover, 1);
    EXPECT_FALSE(again.CanDrag(3));
}

// --- Producers ---

TEST(MergeFarmProduce, ItemsBeyondTheEmptyCellsWaitOnTheFirstCellFilled) {
    FarmRows rows;
    // Two empty cells: 5 and 9 (under a cover, which producers do not mind).
    std::initializer_list<std::pair<int, std::string>> full;
    Board board = MakeFarm(rows, full);
    for (int grid = 0; grid < board.Size(); ++grid)
        if (grid != 5 && grid != 9) board.Place(grid, 2);
    board.At(9).cover = 1;
    FarmDraws draws{1};
    ProduceRun run(board, draws);
    ASSERT_FALSE(run.NoRoom());
    EXPECT_EQ(run.Put(1).cell, 9);
    EXPECT_EQ(run.Put(1).cell, 5);
    const ProduceRun::Drop third = run.Put(1);
    EXPECT_TRUE(third.stored);
    EXPECT_EQ(run.Put(23).cell, -1);
    EXPECT_THAT(board.At(9).stored, ElementsAre(1, 23));
    EXPECT_THAT(board.mergeSaveItems, ElementsAre(9));
    EXPECT_EQ(board.SaveStoredItems(), "9_1,23");
    EXPECT_TRUE(run.StoredAny());
}

TEST(MergeFarmProduce, TheTutorialsPlaceOverridesTheDrawAndAFullBoardGivesNothing) {
    FarmRows rows;
    Board board = MakeFarm(rows, {{0, "1"}, {1, "1"}});
    FarmDraws draws;
    ProduceRun run(board, draws);
    EXPECT_EQ(run.Put(1, 5).cell, 7); // the sixth empty cell
    EXPECT_EQ(run.First(), 7);

    for (int grid = 0; grid < board.Size(); ++grid)
        if (board.At(grid).token.IsEmpty()) board.Place(grid, 3);
    ProduceRun none(board, draws);
    EXPECT_TRUE(none.NoRoom());
    EXPECT_FALSE(none.Put(1).stored);
}

// --- Auto-merge ---

TEST(MergeFarmAutoMerge, OneWaveFliesEveryPairInChainOrder) {
    FarmRows rows;
    // Main 1 four times and 3 twice, food 24 twice; a box pair after them; a top item and a bubble pair left out.
    const std::string bubble = CellToken::Bubble(2, kFarmNow.AddSeconds(60)).ToString();
    Board board = MakeFarm(rows, {{0, "24"},
                                  {1, "3"},
                                  {2, "1"},
                                  {3, "1"},
                                  {4, "19"},
                                  {5, "1"},
                                  {6, "24"},
                                  {7, "1"},
                                  {8, "3"},
                                  {9, "19"},
                                  {10, "13"},
                                  {11, "13"},
                                  {12, bubble},
                                  {13, "2"}});
    const auto wave = PlanAutoMergeWave(board, kFarmAutoMerge, {});
    EXPECT_THAT(wave, ElementsAre(Pair(2, 3), Pair(5, 7), Pair(1, 8), Pair(0, 6), Pair(4, 9)));
    EXPECT_TRUE(HasAutoMergePair(board, kFarmAutoMerge));
}

TEST(MergeFarmAutoMerge, APairThatMustMergeAloneFliesFirstOrWaits) {
    FarmRows rows;
    Board board = MakeFarm(rows, {{0, "1"}, {1, "1"}, {2, "4"}, {3, "4"}, {4, "6"}, {5, "6"}});
    // Level 4 reached: the pair of 4 opens a new level and must merge alone.
    const MustMergeAlone newLevel = [&](int source) { return board.At(source).token.id + 1 > 4; };
    EXPECT_THAT(PlanAutoMergeWave(board, kFarmAutoMerge, newLevel), ElementsAre(Pair(0, 1)));
    board.ChangeTwoItem(0, 1);
    board.Clear(1);
    EXPECT_THAT(PlanAutoMergeWave(board, kFarmAutoMerge, newLevel), ElementsAre(Pair(2, 3)));
}

TEST(MergeFarmAutoMerge, CoversDecideWhoFliesAndAHalfCoveredTwinIsTheTarget) {
    FarmRows rows;
    // Two free 5s and a half-covered 5: the free one flies onto the covered one, whose cover goes.
    Board board =
        MakeFarm(rows, {{0, "5"}, {1, "5"}, {2, "5_0_1"}, {20, "7_0_2"}, {22, "7"}, {40, "8_0_1"}, {42, "8_0_1"}});
    const auto wave = PlanAutoMergeWave(board, kFarmAutoMerge, {});
    EXPECT_THAT(wave, ElementsAre(Pair(0, 2)));
    EXPECT_EQ(board.ChangeTwoItem(0, 2).result, DropResult::Merged);
    EXPECT_EQ(board.At(2).cover, 0);
    // A full cover never pairs, a half-covered item never flies, a cloud keeps its item out.
    EXPECT_FALSE(CanPairForAutoMerge(board, 22, 20));
    EXPECT_FALSE(CanPairForAutoMerge(board, 40, 42));
    EXPECT_TRUE(IsAutoMergeCandidate(board, 2, kFarmAutoMerge));
    PlaceClouds(board, std::vector<CloudRow>{{1, 9, 3, 1, 1}}, 1);
    EXPECT_FALSE(IsAutoMergeCandidate(board, 2, kFarmAutoMerge));
}

TEST(MergeFarmAutoMerge, NothingToPairAndTheFlightsLength) {
    FarmRows rows;
    Board board = MakeFarm(rows, {{0, "1"}, {1, "2"}, {2, "13"}, {3, "13"}, {4, "37"}, {5, "37"}});
    EXPECT_FALSE(HasAutoMergePair(board, kFarmAutoMerge));
    EXPECT_THAT(PlanAutoMergeWave(board, kFarmAutoMerge, {}), IsEmpty());
    EXPECT_FLOAT_EQ(AutoMergeFlightSeconds(0, 0, 142), 0.1f);
    EXPECT_FLOAT_EQ(AutoMergeFlightSeconds(426, 0, 142), 0.3f);
}

}
