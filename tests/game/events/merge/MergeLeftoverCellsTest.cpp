// What an ended board's cells pay, read as the board itself reads them: for every board and every item of its table,
// each shape the board writes a cell in (the item alone, under each cover, in a bubble) and each empty cell.
#include "engine/core/Random.h"
#include "game/config/CfgFiles.h"
#include "game/config/MergeTables.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/core/MergeTraits.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Named, as the folder's tests are compiled together.
namespace merge_leftover_cells {

std::vector<int> TableIds(ActivityType type) {
    std::vector<int> ids;
    const auto add = [&](const auto& rows) {
        for (const auto& row : rows) ids.push_back(row.Id);
    };
    switch (type) {
    case ActivityType::Merge: add(MergeItemCFG::Rows()); break;
    case ActivityType::Merge2: add(NewMergeItemCFG::Rows()); break;
    case ActivityType::Merge3: add(Merge3ItemCFG::Rows()); break;
    case ActivityType::Merge4: add(Merge4ItemCFG::Rows()); break;
    case ActivityType::Merge5: add(Merge5ItemCFG::Rows()); break;
    case ActivityType::Merge6: add(Merge6ItemCFG::Rows()); break;
    default: break;
    }
    return ids;
}

// The leftovers of a board that holds only `cell`, each gift box drawn alike.
std::string Settled(ActivityType type, const std::string& cell) {
    ActivityMgr::Merge3UnclaimedHandbookRewardTypes.reset();
    ActivityMgr::Merge4UnclaimedHandbookRewardTypes.reset();
    ActivityMgr::Merge5UnclaimedHandbookRewardTypes.reset();
    MergeGen::LeftoversOf(type) = {};
    MergeGen::LeftoversOf(type).showScore = cell;
    Random::SetSeed(7);
    return MergeGen::LeftoverRewards(type);
}

} // namespace merge_leftover_cells

// A cover holds its item in place and changes nothing of what it pays, and the start maps write every cell, empty
// ones too, with an end of 0 for "no bubble": such a cell is no bubble, where reading every cell of more than one field
// as a bubble paid each covered item and each empty start cell as a coin. A bubble pays as the item it leaves behind,
// whatever it holds.
TEST(MergeLeftoverCells, EveryShapeOfACellPaysWhatItsBoardShows) {
    CfgFiles::LoadAll();
    const int64_t later = MergeCore::EncodeBubbleEnd(TimeU::DateTimeUtcNow().AddSeconds(3600));
    for (const MergeCore::MergeTraits& traits : MergeCore::kMergeTraits) {
        SCOPED_TRACE(EnumName(traits.type));
        const std::vector<int> ids = merge_leftover_cells::TableIds(traits.type);
        ASSERT_FALSE(ids.empty());
        const std::vector<int> covers = traits.covers ? std::vector{0, 1, 2} : std::vector<int>{};
        EXPECT_EQ(merge_leftover_cells::Settled(traits.type, "0"), "");
        for (const int cover : covers) {
            const std::string empty = MergeCore::CellToken{.id = 0, .cover = cover, .fields = 3}.ToString();
            EXPECT_EQ(merge_leftover_cells::Settled(traits.type, empty), "") << empty;
        }
        std::set<std::string> bubbles;
        for (const int id : ids) {
            const std::string alone =
                merge_leftover_cells::Settled(traits.type, MergeCore::CellToken::Item(id).ToString());
            for (const int cover : covers) {
                const std::string covered = MergeCore::CellToken{.id = id, .cover = cover, .fields = 3}.ToString();
                EXPECT_EQ(merge_leftover_cells::Settled(traits.type, covered), alone) << covered;
            }
            MergeCore::CellToken bubble{.id = id, .end = later, .fields = traits.covers ? 3 : 2};
            bubbles.insert(merge_leftover_cells::Settled(traits.type, bubble.ToString()));
        }
        ASSERT_EQ(bubbles.size(), 1u) << "a bubble pays alike whatever it holds";
        EXPECT_NE(*bubbles.begin(), "") << "a bubble pays as the item it leaves";
    }
}

// An item left on an ended board pays its Reward only where that Reward is a prize: from chain 2 up on the first three
// boards, the coins and boxes of the door and digging boards, the coins of the order board. Elsewhere it is what a
// merge spills (the door board's keys and tools) or a prize the player was to collect by hand (the door board's
// prizes), and pays nothing at the end.
TEST(MergeLeftoverCells, OnlyTheKindsThatSettlePayTheirReward) {
    CfgFiles::LoadAll();
    const auto settles = [](ActivityType type, int kind) {
        switch (type) {
        case ActivityType::Merge4:
        case ActivityType::Merge5: return kind == 2 || kind == 3;
        case ActivityType::Merge6: return kind == 2;
        default: return kind >= 2;
        }
    };
    const auto check = [&](ActivityType type, const auto& rows) {
        SCOPED_TRACE(EnumName(type));
        std::set<int> paying;
        for (const auto& row : rows) {
            if (row.Reward.empty()) continue;
            const bool paid =
                !merge_leftover_cells::Settled(type, MergeCore::CellToken::Item(row.Id).ToString()).empty();
            EXPECT_EQ(paid, settles(type, row.Type)) << "item " << row.Id << " of kind " << row.Type;
            if (paid) paying.insert(row.Type);
        }
        EXPECT_FALSE(paying.empty());
    };
    check(ActivityType::Merge, MergeItemCFG::Rows());
    check(ActivityType::Merge2, NewMergeItemCFG::Rows());
    check(ActivityType::Merge3, Merge3ItemCFG::Rows());
    check(ActivityType::Merge4, Merge4ItemCFG::Rows());
    check(ActivityType::Merge5, Merge5ItemCFG::Rows());
    check(ActivityType::Merge6, Merge6ItemCFG::Rows());
}
