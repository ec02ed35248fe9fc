// The merge board core: cell tokens, stored items, moves, swaps and merges, covers, bubbles and merge rewards, once
// over the six generations' traits and then by each rule's edge cases.
#include "engine/core/Strings.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/core/MergeRewards.h"

#include <gmock/gmock.h>

#include <deque>
#include <map>

namespace {

using namespace MergeCore;
using testing::ElementsAre;
using testing::IsEmpty;

// A chain like the first boards': 1 to 11 main items (11 the top), 13 to 16 coins, 17 to 21 props gifts.
class Rows final : public ItemRows {
public:
    Rows() {
        for (int id = 1; id <= 11; ++id) rows[id] = {.type = 1, .level = id == 11 ? 1 : 0};
        for (int id = 13; id <= 16; ++id) rows[id] = {.type = 2, .level = id == 16 ? 1 : 0};
        for (int id = 17; id <= 21; ++id) rows[id] = {.type = 3, .level = id == 21 ? 1 : 0};
    }
    bool Find(int id, ItemFacts& facts) const override {
        const auto found = rows.find(id);
        if (found == rows.end()) return false;
        facts = found->second;
        return true;
    }
    std::map<int, ItemFacts> rows;
};

// Hands out the given draws in order, then the lowest value.
class Script final : public RandomSource {
public:
    explicit Script(std::initializer_list<int> draws = {}) : draws(draws) {}
    int Range(int min, int end) override {
        ++calls;
        if (draws.empty()) return min;
        const int value = draws.front();
        draws.pop_front();
        EXPECT_TRUE(value >= min && value < end) << value << " outside " << min << ".." << end;
        return value;
    }
    std::deque<int> draws;
    int calls = 0;
};

const DateTime kNow(2026, 3, 1, 8, 0, 0);
const MergeTraits& Gen1 = TraitsOf(1);
const MergeTraits& Gen2 = TraitsOf(2);

std::string Bubble(int id, DateTime end) { return CellToken::Bubble(id, end).ToString(); }

// A board of the generation's size, loaded from tokens for its first cells; the rest empty.
Board Make(const MergeTraits& traits, const Rows& rows, std::vector<std::string> tokens, std::string stored = {}) {
    Board board(traits, rows, traits.Cells());
    tokens.resize(traits.Cells(), "0");
    const std::string text = Strings::Join(tokens, "|");
    board.Load(text, stored, kNow);
    return board;
}

std::vector<std::string> Tokens(const Board& board, std::initializer_list<int> grids) {
    std::vector<std::string> out;
    for (int grid : grids) out.push_back(board.At(grid).token.ToString());
    return out;
}

// --- The same rules over every generation's traits ---

class EveryGeneration : public testing::TestWithParam<MergeTraits> {};

TEST_P(EveryGeneration, BoardKeepsItsShapeAndAppliesItsOwnDifferences) {
    const MergeTraits& traits = GetParam();
    EXPECT_EQ(FindTraits(traits.type), &kMergeTraits[traits.generation - 1]);
    if (traits.odds) EXPECT_EQ(traits.odds->base + traits.odds->plusOne + traits.odds->plusTwo, 100);

    Rows rows;
    Board board(traits, rows, traits.Cells());
    board.bubbleLeftover = traits.bubbleLeftover ? traits.bubbleLeftover : 13;
    // Cell 0 a live bubble under two covers, cell 1 a bubble that ran out, cell 2 a live one, cell 3 an end of 0.
    const std::string live = std::to_string(EncodeBubbleEnd(kNow.AddSeconds(60)));
    const std::string saved =
        "5_" + live + "_2|3_" + std::to_string(EncodeBubbleEnd(kNow.AddSeconds(-1))) + "|4_" + live + "|6_0";
    board.Load(saved, "2_1,13", kNow);

    EXPECT_EQ(board.Size(), traits.Cells());
    EXPECT_EQ(board.At(0).cover, traits.covers ? 2 : 0);
    EXPECT_EQ(board.At(0).token.ToString(), "5_" + live + (traits.covers ? "_2" : ""));
    EXPECT_EQ(board.At(1).token.ToString(), std::to_string(board.bubbleLeftover));
    EXPECT_TRUE(board.InBubble(2));
    // An end of 0 is no bubble where the generation says so, else one long gone.
    EXPECT_EQ(board.At(3).token.ToString(), traits.zeroEndMeansNoBubble ? "6_0" : std::to_string(board.bubbleLeftover));
    EXPECT_EQ(board.LiveBubbles(), 2);
    EXPECT_EQ(board.SaveStoredItems(), "2_1,13");
    EXPECT_THAT(board.mergeSaveItems, ElementsAre(2));

    // The first tutorial takes drops only on its own cells.
    board.Place(10, 2);
    board.Place(11, 2);
    const int guideCell = traits.guideDrop[0];
    EXPECT_FALSE(board.AcceptsDrop(10, 11, true));
    ASSERT_LT(guideCell, board.Size());
    EXPECT_TRUE(board.AcceptsDrop(10, guideCell, true));
    EXPECT_EQ(board.ChangeTwoItem(10, 11).result, DropResult::Merged);
    EXPECT_EQ(board.At(11).token.ToString(), "3");
}

// Whatever was tapped before, a drop leaves nothing selected: one tap on what landed only selects it, so a single
// tap after a merge never collects a coin or opens a box.
TEST_P(EveryGeneration, ADropLeavesNothingSelectedAndTheNextTapOnlySelects) {
    Rows rows;
    struct Case {
        const char* what;
        std::vector<std::string> cells;
        DropResult result;
    };
    const Case cases[] = {
        {"a merge of two coins", {"14", "14"}, DropResult::Merged},
        {"a move onto an empty cell", {"14", "0"}, DropResult::Moved},
        {"a swap", {"14", "17"}, DropResult::Swapped},
        {"two top items changing places", {"16", "16"}, DropResult::Exchanged},
    };
    for (const Case& c : cases) {
        for (const int tapped : {-1, 0, 1}) {
            SCOPED_TRACE(std::string(c.what) + ", tapped before: " + std::to_string(tapped));
            Board board = Make(GetParam(), rows, c.cells);
            if (tapped >= 0 && !board.At(tapped).token.IsEmpty()) board.SaveSelectItem(tapped);
            ASSERT_EQ(board.ChangeTwoItem(0, 1).result, c.result);
            EXPECT_EQ(board.Selected(), -1);
            EXPECT_FALSE(board.SaveSelectItem(1)) << "the first tap after the drop";
            EXPECT_TRUE(board.SaveSelectItem(1)) << "the second tap acts";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MergeCore, EveryGeneration, testing::ValuesIn(kMergeTraits),
                         [](const auto& info) { return "Gen" + std::to_string(info.param.generation); });

TEST(MergeCoreTraits, OddsSplitTheRollAtTheirBounds) {
    EXPECT_EQ(kOdds88.LevelFor(3, 87), 3);
    EXPECT_EQ(kOdds88.LevelFor(3, 88), 4);
    EXPECT_EQ(kOdds88.LevelFor(3, 95), 4);
    EXPECT_EQ(kOdds88.LevelFor(3, 96), 5);
    EXPECT_EQ(kOdds80.LevelFor(1, 94), 2);
    EXPECT_EQ(kOdds80.LevelFor(1, 95), 3);
    EXPECT_EQ(kOdds90.LevelFor(1, 98), 3);
    EXPECT_EQ(FindTraits(ActivityType::Spin), nullptr);
    EXPECT_THROW(TraitsOf(7), std::out_of_range);
}

// --- Cell tokens ---

TEST(MergeCoreToken, ReadsAndWritesEachShape) {
    struct Case {
        const MergeTraits* traits;
        const char* text;
        const char* written;
        int id;
        int cover;
    };
    const Case cases[] = {
        {&Gen1, "0", "0", 0, 0},
        {&Gen1, "", "0", 0, 0},
        {&Gen1, "7", "7", 7, 0},
        {&Gen1, "7_-8000000000000000000", "7_-8000000000000000000", 7, 0},
        {&Gen1, "7_5_2", "7_5", 7, 0}, // no covers on the first board
        {&Gen2, "12_0_2", "12_0_2", 12, 2},
        {&Gen2, "0_0_1", "0_0_1", 0, 1}, // an empty covered cell of a fresh board
        {&Gen2, "12_0_x", "12_0_0", 12, 0},
        {&Gen2, "12_0_-3", "12_0_0", 12, 0},
        // Not numbers: an empty cell rather than a failed board.
        {&Gen1, "abc", "0", 0, 0},
        {&Gen1, "7_soon", "0", 0, 0},
        {&Gen2, "x_0_2", "0", 0, 0},
        {&Gen1, "-4", "0", 0, 0},
    };
    for (const Case& c : cases) {
        const CellToken token = CellToken::Parse(c.text, *c.traits);
        EXPECT_EQ(token.ToString(), c.written) << c.text;
        EXPECT_EQ(token.id, c.id) << c.text;
        EXPECT_EQ(token.cover, c.cover) << c.text;
    }
}

TEST(MergeCoreToken, BubbleEndIsUtcTicksUnderTheLocalMark) {
    const int64_t end = EncodeBubbleEnd(kNow);
    EXPECT_LT(end, 0);
    EXPECT_EQ(DecodeBubbleEnd(end), kNow);
    EXPECT_EQ(CellToken::Parse(Bubble(7, kNow), Gen1).BubbleEnd(), kNow);
}

// --- Loading and saving a board ---

TEST(MergeCoreLoad, IdsWithoutARowReadAsEmptyCells) {
    Rows rows;
    Board board = Make(Gen2, rows, {"10", "99", "99_0_2", "3", "12"});
    EXPECT_THAT(Tokens(board, {0, 1, 2, 3, 4}), ElementsAre("10", "0", "0_0_2", "3", "0"));
    EXPECT_EQ(board.At(2).cover, 2);
}

TEST(MergeCoreLoad, ExpiredBubbleKeepsTheCoverFieldOfItsToken) {
    Rows rows;
    const std::string ended = std::to_string(EncodeBubbleEnd(kNow.AddSeconds(-5)));
    Board board = Make(Gen2, rows, {"7_" + ended + "_0", "7_" + ended});
    EXPECT_THAT(Tokens(board, {0, 1}), ElementsAre("14_0_0", "14"));
    EXPECT_EQ(board.LiveBubbles(), 0);
}

TEST(MergeCoreLoad, StoredItemsRoundTripAndMalformedEntriesAreSkipped) {
    Rows rows;
    Board board = Make(Gen1, rows, {"5", "0", "0", "0", "0", "0", "0", "11", "4"},
                       "7_13,17,99+1,5|8_+1,5|x_3|8_a,b|99_1|1_13|7_|||2|0_99");
    EXPECT_THAT(board.At(7).stored, ElementsAre(13, 17));
    EXPECT_THAT(board.At(7).top, ElementsAre(1, 5));
    EXPECT_THAT(board.At(8).stored, IsEmpty());
    EXPECT_THAT(board.At(8).top, ElementsAre(1, 5));
    EXPECT_THAT(board.mergeSaveItems, ElementsAre(7));
    EXPECT_THAT(board.mergeSaveMaxItems, ElementsAre(7, 8));
    EXPECT_EQ(board.SaveStoredItems(), "7_13,17+1,5|8_+1,5");
    // A holder that the top list names twice is written once.
    board.mergeSaveMaxItems = {8, 7, 8};
    EXPECT_EQ(board.SaveStoredItems(), "7_13,17+1,5|8_+1,5");
    board.mergeSaveItems.clear();
    EXPECT_EQ(board.SaveStoredItems(), "8_+1,5|7_13,17+1,5");
}

// --- Moves, swaps and merges ---

TEST(MergeCoreChange, MovesSwapsAndExchangesCarryTheirWholeToken) {
    Rows rows;
    const std::string live = Bubble(4, kNow.AddSeconds(100));
    struct Case {
        const char* what;
        std::vector<std::string> cells;
        DropResult result;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"onto an empty cell, with its bubble", {live, "0"}, DropResult::Moved, {"0", live}},
        {"different items", {"3", "5"}, DropResult::Swapped, {"5", "3"}},
        {"an item onto its twin in a bubble", {"4", live}, DropResult::Swapped, {live, "4"}},
        {"a bubble onto its twin", {live, "4"}, DropResult::Swapped, {"4", live}},
        {"two top items", {"11", "11"}, DropResult::Exchanged, {"11", "11"}},
    };
    for (const Case& c : cases) {
        Board board = Make(Gen1, rows, c.cells, "0_1+2|1_3");
        const MergeOutcome outcome = board.ChangeTwoItem(0, 1);
        EXPECT_EQ(outcome.result, c.result) << c.what;
        EXPECT_EQ(Tokens(board, {0, 1}), c.after) << c.what;
        if (c.result == DropResult::Moved) continue;
        // The lists follow the items, and so do the board's lists of holders.
        EXPECT_THAT(board.At(1).stored, ElementsAre(1)) << c.what;
        EXPECT_THAT(board.At(0).stored, ElementsAre(3)) << c.what;
        EXPECT_THAT(board.mergeSaveItems, ElementsAre(1, 0)) << c.what;
        EXPECT_THAT(board.mergeSaveMaxItems, ElementsAre(1)) << c.what;
    }
}

TEST(MergeCoreChange, RefusedDropsLeaveTheBoardAsItWas) {
    Rows rows;
    Board board = Make(Gen1, rows, {"3", "3", "0"});
    const std::string before = board.SaveCells();
    EXPECT_EQ(board.ChangeTwoItem(0, 0).result, DropResult::Refused);  // onto itself
    EXPECT_EQ(board.ChangeTwoItem(2, 1).result, DropResult::Refused);  // from an empty cell
    EXPECT_EQ(board.ChangeTwoItem(0, 99).result, DropResult::Refused); // off the board
    EXPECT_EQ(board.SaveCells(), before);
}

TEST(MergeCoreChange, MergeJoinsStoredItemsTargetFirstAndNamesTheTargetOnce) {
    Rows rows;
    // Cell 2 (dragged) is named first in the release order, cell 5 (target) later.
    Board board = Make(Gen1, rows, {"0", "0", "6", "0", "0", "6"}, "2_13|5_17,18");
    const MergeOutcome outcome = board.ChangeTwoItem(2, 5);
    EXPECT_EQ(outcome.result, DropResult::Merged);
    EXPECT_EQ(outcome.newId, 7);
    EXPECT_THAT(Tokens(board, {2, 5}), ElementsAre("0", "7"));
    EXPECT_THAT(board.At(5).stored, ElementsAre(17, 18, 13));
    EXPECT_THAT(board.At(2).stored, IsEmpty());
    EXPECT_THAT(board.mergeSaveItems, ElementsAre(5));
    EXPECT_EQ(board.SaveStoredItems(), "5_17,18,13");
}

TEST(MergeCoreChange, MergeIntoTheTopItemFillsItsTopRewards) {
    Rows rows;
    Board board = Make(Gen1, rows, {"10", "10", "15", "15"});
    board.maxClickRewards = {13, 13, 17};
    EXPECT_EQ(board.ChangeTwoItem(0, 1).newId, 11);
    EXPECT_THAT(board.At(1).top, ElementsAre(13, 13, 17));
    EXPECT_THAT(board.mergeSaveMaxItems, ElementsAre(1));
    // Coins merge too, but hold nothing.
    EXPECT_EQ(board.ChangeTwoItem(2, 3).newId, 16);
    EXPECT_THAT(board.At(3).top, IsEmpty());
    EXPECT_EQ(board.SaveStoredItems(), "1_+13,13,17");
}

TEST(MergeCoreChange, OnlyAMergeTellsTheBoardsHook) {
    Rows rows;
    Board board = Make(Gen1, rows, {"4", "4", "0", "5"});
    std::vector<std::pair<int, int>> merged;
    board.onMerged = Unowned([&merged](int grid, int id) { merged.emplace_back(grid, id); });
    board.ChangeTwoItem(0, 2);
    board.ChangeTwoItem(2, 3);
    board.ChangeTwoItem(3, 1);
    EXPECT_THAT(merged, ElementsAre(std::pair{1, 5}));
}

// --- Covers ---

TEST(MergeCoreCovers, ANewBoardSavesEveryCellsCover) {
    Rows rows;
    const Board::StartCell start[] = {{5, 2}, {0, 1}, {99, 2}, {3, 0}};
    Board second(Gen2, rows, Gen2.Cells());
    second.LayOut(start);
    EXPECT_THAT(Tokens(second, {0, 1, 2, 3, 4}),
                ElementsAre("5_0_2", "0_0_1", "0_0_2", "3_0_0", "0")); // past the map: plain empty
    EXPECT_EQ(second.At(0).cover, 2);
    Board first(Gen1, rows, Gen1.Cells());
    first.LayOut(start);
    EXPECT_THAT(Tokens(first, {0, 1, 2, 3}), ElementsAre("5", "0", "0", "3"));
    EXPECT_EQ(first.At(0).cover, 0);
}

TEST(MergeCoreCovers, MergesBesideThinCoversAndMergesOntoClearThem) {
    Rows rows;
    // Row 0: cells 0-4, row 1: 5-9. The merge lands on cell 6.
    Board board = Make(Gen2, rows,
                       {"0", "5_0_2", "0", "0", "0_0_2", //
                        "0_0_2", "0", "3_0_1", "0", "0", //
                        "0", "9_0_2"});
    board.Place(8, 2);
    board.Place(6, 2);
    const MergeOutcome outcome = board.ChangeTwoItem(8, 6);
    EXPECT_EQ(outcome.result, DropResult::Merged);
    EXPECT_THAT(outcome.coversWornAway, ElementsAre(5, 11, 1));
    EXPECT_THAT(Tokens(board, {1, 5, 7, 11}), ElementsAre("5_0_1", "0_0_1", "3_0_1", "9_0_1"));

    // Onto a cover of 1: only a merge is taken, and it clears the cover.
    EXPECT_FALSE(board.CanDrag(1));
    board.Place(0, 4);
    EXPECT_FALSE(board.AcceptsDrop(0, 1, false));
    board.Place(0, 5);
    EXPECT_EQ(board.ChangeTwoItem(0, 1).result, DropResult::Merged);
    EXPECT_EQ(board.At(1).token.ToString(), "6");
    EXPECT_EQ(board.At(1).cover, 0);
    // A cover of 2 takes nothing.
    board.Place(3, 2);
    EXPECT_FALSE(board.AcceptsDrop(3, 4, false));
}

TEST(MergeCoreCovers, RowEndsDoNotWrap) {
    Rows rows;
    Board board = Make(Gen2, rows, {"0", "0", "0", "2", "2", "0_0_2", "0_0_2", "0", "0", "0_0_2"});
    board.ChangeTwoItem(3, 4);
    EXPECT_EQ(board.At(5).cover, 2);
    EXPECT_EQ(board.At(9).cover, 1);
}

// --- Items that stay where they lie, and rows that scroll off (the digging board) ---

const MergeTraits& Gen5 = TraitsOf(5);

// The first boards' chains plus two mines of type 6.
Rows DigRows() {
    Rows rows;
    rows.rows[152] = {.type = 6};
    rows.rows[153] = {.type = 6};
    return rows;
}

TEST(MergeCoreFixedItems, MinesNeverMoveTakeNoDropAndLoseBothThickLayersBesideAMerge) {
    const Rows rows = DigRows();
    // Row 0: cells 0-5, row 1: 6-11. The merge lands on cell 7.
    Board board = Make(Gen5, rows,
                       {"0", "153_0_2", "0", "0", "0", "0", //
                        "5_0_2", "2", "2", "153", "0", "0", //
                        "0", "152_0_1"});
    EXPECT_FALSE(board.CanDrag(9));
    EXPECT_FALSE(board.AcceptsDrop(8, 9, false));
    EXPECT_EQ(board.ChangeTwoItem(9, 10).result, DropResult::Refused);
    EXPECT_EQ(board.ChangeTwoItem(8, 9).result, DropResult::Refused);

    const MergeOutcome outcome = board.ChangeTwoItem(8, 7);
    EXPECT_EQ(outcome.result, DropResult::Merged);
    EXPECT_THAT(outcome.coversWornAway, ElementsAre(6, 1)); // left, then above; the thin mine below stays
    EXPECT_THAT(Tokens(board, {1, 6, 13}), ElementsAre("153_0_0", "5_0_1", "152_0_1"));

    // A mine dug empty wears its neighbours the same way, and a row's ends do not wrap.
    Board dug = Make(Gen5, rows, {"0", "0", "0", "0", "0", "153_0_2", "0", "0_0_2", "0", "0", "0", "2_0_2"});
    EXPECT_THAT(dug.WearNeighbours(6), ElementsAre(7));
    EXPECT_THAT(dug.WearNeighbours(5), ElementsAre(11));
    EXPECT_EQ(dug.At(5).cover, 2);
}

TEST(MergeCoreScroll, RowsMoveUpWithWhatTheyHoldAndTheHoldersAreRenumberedBeforeAnySave) {
    const Rows rows = DigRows();
    const DateTime end = kNow.AddSeconds(100);
    std::vector<std::string> cells(Gen5.Cells(), "0");
    cells[3] = Bubble(4, end);  // leaves with the top rows
    cells[8] = "7";             // holds stored items and leaves
    cells[14] = "9";            // holds stored items and stays
    cells[20] = Bubble(4, end); // stays
    cells[26] = "11";           // holds top rewards and stays
    cells[41] = "153_0_2";
    Board board = Make(Gen5, rows, cells, "8_1,2|14_3|26_+13,14");
    ASSERT_EQ(board.LiveBubbles(), 2);
    board.SaveSelectItem(20);

    const std::vector<Cell> left = board.ScrollUp(2);
    ASSERT_EQ(left.size(), 12u);
    EXPECT_EQ(left[3].token.id, 4);
    EXPECT_THAT(left[8].stored, ElementsAre(1, 2));
    EXPECT_EQ(board.LiveBubbles(), 1); // the bubble that left is no longer live
    EXPECT_EQ(board.Selected(), 8);
    EXPECT_THAT(Tokens(board, {2, 8, 14, 29}), ElementsAre("9", Bubble(4, end), "11", "153_0_2"));
    EXPECT_EQ(board.At(29).cover, 2);
    for (int grid = 30; grid < board.Size(); ++grid) EXPECT_EQ(board.At(grid).token.ToString(), "0") << grid;
    EXPECT_EQ(board.SaveStoredItems(), "2_3|14_+13,14");

    board.Lay(30, {.item = 152, .cover = 1});
    board.Lay(31, {.item = 99, .cover = 2});
    EXPECT_THAT(Tokens(board, {30, 31}), ElementsAre("152_0_1", "0_0_2"));
}

// A staged board sets its own width: covers find their neighbours by it, not by the traits' row.
TEST(MergeCoreCovers, AStagedBoardWearsCoversByItsOwnWidth) {
    Rows rows;
    const MergeTraits& gen4 = TraitsOf(4);
    Board board(gen4, rows, 25, 5);
    board.Load("0|0|0|0|2|0_0_2|0|0|0|2|0_0_2", {}, kNow);
    EXPECT_EQ(board.Width(), 5);
    board.ChangeTwoItem(4, 9);
    // Cell 10 opens the next row of five: the merge on cell 9 leaves it alone.
    EXPECT_EQ(board.At(10).cover, 2);
    EXPECT_EQ(board.At(5).cover, 2);
}

TEST(MergeCoreChange, ItemsAtTheBoardsCapChangePlacesInsteadOfMerging) {
    Rows rows;
    for (int id = 1; id <= 11; ++id) rows.rows[id].idx = id;
    Board board = Make(Gen2, rows, {"4", "4", "3", "3", "4_0_1"});
    board.mergeCap = 4;
    EXPECT_FALSE(board.WouldMerge(0, 1));
    EXPECT_EQ(board.ChangeTwoItem(0, 1).result, DropResult::Exchanged);
    // Under one cover layer a drop is taken only as a merge, so one at the cap is refused.
    EXPECT_FALSE(board.AcceptsDrop(0, 4, false));
    EXPECT_EQ(board.ChangeTwoItem(2, 3).result, DropResult::Merged);
    EXPECT_EQ(board.At(3).token.id, 4);
}

// --- Taps and bubbles ---

TEST(MergeCoreSelection, TheSecondTapOnTheSameCellActs) {
    Rows rows;
    Board board = Make(Gen1, rows, {"13", "14", "0"});
    EXPECT_FALSE(board.SaveSelectItem(0));
    EXPECT_FALSE(board.SaveSelectItem(1)); // moves the selection
    EXPECT_FALSE(board.SaveSelectItem(0));
    EXPECT_TRUE(board.SaveSelectItem(0));
    EXPECT_FALSE(board.SaveSelectItem(2)); // an empty cell clears it
    EXPECT_EQ(board.Selected(), -1);
}

TEST(MergeCoreBubbles, EndingOrFreeingABubbleLowersTheLiveCountOnce) {
    Rows rows;
    const DateTime end = kNow.AddSeconds(200);
    Board board = Make(Gen1, rows, {Bubble(7, end), Bubble(7, end), "7"});
    EXPECT_EQ(board.LiveBubbles(), 2);
    board.EndBubble(0);
    board.EndBubble(0);
    board.FreeBubble(1);
    board.FreeBubble(2);
    EXPECT_THAT(Tokens(board, {0, 1, 2}), ElementsAre("13", "7", "7"));
    EXPECT_EQ(board.LiveBubbles(), 0);

    // A bubble cleared off its cell (into a store) stops counting too, and only once.
    Board stored = Make(Gen1, rows, {Bubble(7, end), "7"});
    stored.Clear(0);
    stored.Clear(0);
    stored.Clear(1);
    EXPECT_EQ(stored.LiveBubbles(), 0);
    EXPECT_EQ(stored.At(0).token.ToString(), "0");
}

TEST(MergeCoreBubbles, CountDownShowsMinutesAndSecondsLeft) {
    const DateTime end = kNow.AddSeconds(kBubbleSeconds);
    EXPECT_EQ(BubbleTimeText(end, kNow.AddMilliseconds(1)), "04:59");
    EXPECT_EQ(BubbleTimeText(end, end.AddSeconds(-7)), "00:07");
    EXPECT_EQ(BubbleTimeText(end, end.AddMilliseconds(-500)), "00:00");
    EXPECT_EQ(BubbleTimeText(end, end.AddSeconds(30)), "00:00");
}

// --- Merge rewards ---

TEST(MergeCoreRewards, ABubbleNeedsAFreeCellRoomAndTheRoll) {
    Rows rows;
    rows.rows[7].bubble = 30;
    struct Case {
        const char* what;
        int live;
        int released;
        int roll;
        bool bubble;
    };
    const Case cases[] = {
        {"below the chance", 0, 0, 29, true},
        {"at the chance", 0, 0, 30, false},
        {"live bubbles at the cap", 2, 0, 0, false},
        {"released at the limit", 0, 666665, 0, true},
        {"released past the limit", 0, 666666, 0, false},
    };
    for (const Case& c : cases) {
        Board board = Make(Gen1, rows, {"7"});
        for (int i = 0; i < c.live; ++i) board.BubbleLanded();
        BubbleBudget budget{.bubbleMax = 2, .bubblesReleased = c.released};
        Script random{c.roll, 3};
        const RewardPlan plan = CreateAniReward(board, 0, 7, {}, budget, kNow, random);
        EXPECT_EQ(plan.bubbleCell.has_value(), c.bubble) << c.what;
        if (!c.bubble) continue;
        EXPECT_EQ(*plan.bubbleCell, 4) << c.what; // free cells start at 1: the draw of 3 is cell 4
        EXPECT_EQ(board.At(4).token.ToString(), Bubble(7, kNow.AddSeconds(kBubbleSeconds))) << c.what;
        EXPECT_EQ(budget.bubblesReleased, c.released + 1) << c.what;
        EXPECT_EQ(board.LiveBubbles(), c.live) << c.what; // it counts once its flight lands
    }
    // No chance: no roll at all.
    rows.rows[7].bubble = 0;
    Board board = Make(Gen1, rows, {"7"});
    BubbleBudget budget{.bubbleMax = 2};
    Script random;
    EXPECT_FALSE(CreateAniReward(board, 0, 7, {}, budget, kNow, random).bubbleCell);
    EXPECT_EQ(random.calls, 0);
}

TEST(MergeCoreRewards, WhatFindsNoCellIsStoredOnTheMergedItemInRewardOrder) {
    Rows rows;
    // One free cell (cell 3 of four): the bubble-less merge places one drawn reward and stores the rest in order.
    Board board = Make(Gen1, rows, {"7", "1", "1", "0"});
    for (int grid = 4; grid < board.Size(); ++grid) board.Place(grid, 2);
    BubbleBudget budget{.bubbleMax = 3};
    Script random{0, 1};
    const RewardPlan plan = CreateAniReward(board, 0, 7, {13, 17, 14}, budget, kNow, random);
    EXPECT_THAT(plan.spilled, ElementsAre(std::pair{3, 17}));
    EXPECT_THAT(board.At(0).stored, ElementsAre(13, 14));
    EXPECT_THAT(board.mergeSaveItems, ElementsAre(0));

    // While stored items wait, a further merge's rewards all queue behind them, even with a cell free.
    board.Clear(3);
    board.Place(1, 7);
    const RewardPlan queued = CreateAniReward(board, 1, 7, {15}, budget, kNow, random);
    EXPECT_THAT(queued.spilled, IsEmpty());
    EXPECT_THAT(board.mergeSaveItems, ElementsAre(0, 1));

    // They fly out one at a time, the first holder first, which leaves the list once it is empty.
    std::vector<int> flown;
    for (int i = 0; i < 4; ++i) {
        board.Clear(3);
        if (const std::optional<Release> release = FlySaveItems(board, random)) flown.push_back(release->id);
    }
    EXPECT_THAT(flown, ElementsAre(13, 14, 15));
    EXPECT_THAT(board.mergeSaveItems, IsEmpty());
    EXPECT_EQ(board.SaveStoredItems(), "");
}

TEST(MergeCoreRewards, CoveredCellsTakeNoRewards) {
    Rows rows;
    Board board = Make(Gen2, rows, {"7", "0_0_1"});
    for (int grid = 2; grid < board.Size(); ++grid) board.Place(grid, 2);
    BubbleBudget budget{.bubbleMax = 3};
    Script random;
    const RewardPlan plan = CreateAniReward(board, 0, 7, {13}, budget, kNow, random);
    EXPECT_THAT(plan.spilled, IsEmpty());
    EXPECT_THAT(plan.stored, ElementsAre(13));
    EXPECT_FALSE(FlySaveItems(board, random));
}

TEST(MergeCoreRewards, RewardStringsRepeatEachIdByItsCount) {
    EXPECT_THAT(ExpandRewardIds("13_2|17_1|x_3|18"), ElementsAre(13, 13, 17));
    EXPECT_THAT(ExpandRewardIds(""), IsEmpty());
}

}
