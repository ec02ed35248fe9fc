// The store beside a board: its order, its saved form and a cell taken into it with all it carries.
#include "game/events/merge/core/MergeStorage.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using namespace MergeCore;
using testing::ElementsAre;

// Main items 1 to 13, coins 14 to 17, boxes 201 to 205.
class StoreRows final : public ItemRows {
public:
    bool Find(int id, ItemFacts& facts) const override {
        if (id >= 1 && id <= 13)
            facts = {.type = 1, .level = id == 13 ? 1 : 0, .idx = id};
        else if (id >= 14 && id <= 17)
            facts = {.type = 2, .idx = id - 13};
        else if (id >= 201 && id <= 205)
            facts = {.type = 3, .idx = id - 200};
        else
            return false;
        return true;
    }
};

// Main first, then boxes, then coins.
std::optional<int> KindRank(int id) {
    static const std::map<int, int> byType = {{1, 0}, {3, 1}, {2, 2}};
    StoreRows rows;
    ItemFacts facts;
    if (!rows.Find(id, facts)) return std::nullopt;
    return byType.at(facts.type);
}

const DateTime kStoreDay(2026, 3, 1, 8, 0, 0);

TEST(MergeStorage, SortsByRankThenIdAndKeepsASavedOrderUntilTheNextPush) {
    Storage storage(KindRank);
    storage.Load("14_x__5_201_3");
    EXPECT_THAT(storage.ItemIds(), ElementsAre(14, 5, 201, 3)); // as saved; the bad and empty pieces dropped
    storage.PushOneItem(0);
    EXPECT_EQ(storage.Count(), 4);
    storage.PushOneItem(999); // no row: after every ranked id
    storage.PushOneItem(2);
    EXPECT_THAT(storage.ItemIds(), ElementsAre(2, 3, 5, 201, 14, 999));
    EXPECT_EQ(storage.Save(), "2_3_5_201_14_999");
    EXPECT_EQ(storage.PopOneItem(), 2);
    Storage empty(KindRank);
    EXPECT_EQ(empty.PopOneItem(), -1);
    EXPECT_EQ(empty.Save(), "");
}

TEST(MergeStorage, ACellGoesInWithItsStoredItemsAndTopRewardsAndLeavesTheHolderLists) {
    StoreRows rows;
    const MergeTraits& traits = TraitsOf(4);
    Board board(traits, rows, 9, 3);
    const std::string bubble = CellToken::Bubble(6, kStoreDay.AddSeconds(60)).ToString();
    board.Load("13|" + bubble + "|4_0_1", "0_15,202+203,7", kStoreDay);
    ASSERT_EQ(board.LiveBubbles(), 1);
    ASSERT_THAT(board.mergeSaveItems, ElementsAre(0));
    Storage storage(KindRank);

    EXPECT_TRUE(storage.TakeCell(board, 0, 14));
    EXPECT_THAT(storage.ItemIds(), ElementsAre(7, 13, 202, 203, 15));
    EXPECT_TRUE(board.mergeSaveItems.empty());
    EXPECT_TRUE(board.mergeSaveMaxItems.empty());
    EXPECT_TRUE(board.At(0).token.IsEmpty());
    EXPECT_TRUE(board.At(0).stored.empty() && board.At(0).top.empty());

    // A live bubble goes in as the given item and stops counting; a covered cell keeps its cover.
    EXPECT_TRUE(storage.TakeCell(board, 1, 14));
    EXPECT_EQ(board.LiveBubbles(), 0);
    EXPECT_TRUE(storage.TakeCell(board, 2, 14));
    EXPECT_EQ(board.At(2).cover, 1);
    EXPECT_THAT(storage.ItemIds(), ElementsAre(4, 7, 13, 202, 203, 14, 15));
    EXPECT_FALSE(storage.TakeCell(board, 2, 14));
    EXPECT_FALSE(storage.TakeCell(board, 9, 14));
}

}
