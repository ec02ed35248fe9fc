// The endless gift chain of every merge board: its rows, its loop, its opening and its claims.
#include "game/events/merge/offers/EndlessChain.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/config/ShopTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/offers/ChainTitles.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

// Returns a reference, so values the tests write here land in the same player record that the
// chain reads and advances.
ActivityData& Record() { return PlayerData::GetActivityData(); }

// The order doubles as the Id, so cells in one table need distinct orders. An empty product makes
// the cell free, and a reward is written as item_amount, so the default 2_10 is ten coins.
EndlessGiftVo Cell(int order, std::string product = {}, std::string reward1 = "2_10", std::string reward2 = {}) {
    return {
        .Id = order, .GiftType = 1, .Reward1 = reward1, .Reward2 = reward2, .IapProduct = product, .GiftOrder = order};
}

// Five cells: free, paid, free, paid, free.
EndlessChain::Rows FiveRows(int lastPaid) {
    std::vector<EndlessGiftVo> table;
    // Row 1 and row lastPaid are the paid ones: 2 gives free, paid, paid, free, free, and 4 gives
    // free, paid, free, free, paid.
    for (int i = 0; i < 5; ++i) table.push_back(Cell(i, i == 1 || i == lastPaid ? "EndLessMerge_1" : ""));
    return EndlessChain::Build(table);
}

}

TEST(EndlessChainRows, SortsOneFamilyAndMarksTheFirstAndLastPaidRows) {
    // The GiftType 2 row has order 0, so if it were kept it would sort to the front and shift both
    // paid indexes.
    const EndlessChain::Rows rows =
        EndlessChain::Build({Cell(3, "P3"),
                             {.Id = 9, .GiftType = 2, .IapProduct = "Other", .GiftOrder = 0},
                             Cell(1),
                             Cell(2, "P2"),
                             Cell(4)});
    ASSERT_EQ(rows.vos.size(), 4u);
    EXPECT_EQ(rows.vos[0].GiftOrder, 1);
    EXPECT_EQ(rows.vos[3].GiftOrder, 4);
    // The indexes count sorted rows, not GiftOrder: orders 1 to 4 sit at 0 to 3, so the paid
    // orders 2 and 3 are at 1 and 2.
    EXPECT_EQ(rows.firstIdx, 1);
    EXPECT_EQ(rows.lastIdx, 2);
    // Without a paid row there is no index to give, and -1 says so.
    EXPECT_EQ(EndlessChain::Build({Cell(0), Cell(1)}).lastIdx, -1);
}

TEST(EndlessChainRows, PastTheLastRowTheChainRepeatsFromTheLastPaidRow) {
    struct Case {
        int lastPaid, position, row;
    };
    // With five rows and the last paid one at 2, the loop is rows 2 to 4, three long. Position 7
    // is two past the first repeat at 5, so it lands on 2 + 2 % 3 = 4, and position 8 is back on
    // 2. With the last paid row at 4 the loop is that single row.
    for (const Case c : {Case{2, 4, 4},
                         {2, 5, 2},
                         {2, 6, 3},
                         {2, 7, 4},
                         {2, 8, 2},
                         {2, 1'000'000'001, 2},
                         {4, 5, 4},
                         {4, 6, 4},
                         {4, 99, 4}})
        EXPECT_EQ(EndlessChain::RowOf(FiveRows(c.lastPaid), c.position), c.row)
            << "last paid " << c.lastPaid << ", position " << c.position;
    // Position 2 is the first one past these two free rows, and callers must expect -1 there
    // instead of a row.
    EXPECT_EQ(EndlessChain::RowOf(EndlessChain::Build({Cell(0), Cell(1)}), 2), -1) << "nothing to loop on";
}

TEST(EndlessChainRows, FreeCellsAreCollectedUpToThePaidCellAndAtMostTen) {
    std::vector<EndlessGiftVo> table{Cell(0), Cell(1, "P1")};
    // Twelve free cells follow the paid one, two more than the limit, so the limit and not the end
    // of the table stops the collection.
    for (int i = 2; i < 14; ++i) table.push_back(Cell(i, {}, "2_1", "11_1"));
    const EndlessChain::Rows rows = EndlessChain::Build(table);
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "2_1|11_1|";
    EXPECT_EQ(EndlessChain::FreeRewardsFrom(rows, 2), ten);
    EXPECT_EQ(EndlessChain::FreeRewardsFrom(rows, 1), "") << "the current cell is paid";
    // Each cell adds both rewards with a bar after each, so an empty second reward still leaves
    // its bar. The paid cell 1 then ends the run.
    EXPECT_EQ(EndlessChain::FreeRewardsFrom(rows, 0), "2_10||");
}

namespace {

class EndlessChainLife : public testing::Test {
protected:
    EndlessChainLife() {
        // A simulated clock lets the tests compare end times to the exact millisecond.
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        PlayerServer::Init();
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {38, 69};
        EndlessGiftCFG::items.clear();
        // Row 1 is the only paid row, so the loop covers rows 1 to 3 and position 4 is row 1
        // again. Cell 3 has no rewards at all, to show that an empty cell can still be claimed.
        for (const EndlessGiftVo& vo :
             {Cell(0, {}, "2_10", "11_2"), Cell(1, "EndLessMerge_1", "2_50"), Cell(2), Cell(3, {}, "", "")})
            EndlessGiftCFG::items[std::to_string(vo.Id)] = vo;
    }
    static void OpenBoard(ActivityType board, int64_t leftMs) { Record().OpenActivity(board, TimeU::Now() + leftMs); }
    // The lookup takes a board's type or its chain's, and the result is dereferenced unchecked, so
    // pass only types that have a chain.
    static const EndlessChain::Generation& Gen(ActivityType board) { return *EndlessChain::GenerationOf(board); }
};

}

TEST_F(EndlessChainLife, OpensWithMoreThanSevenDaysLeftAndClosesAtSeven) {
    const EndlessChain::Generation& g = Gen(ActivityType::Merge);
    OpenBoard(ActivityType::Merge, EndlessChain::kClosesBeforeBoardEndMs);
    EndlessChain::Check(g);
    EXPECT_TRUE(Record().IsActivityClosed(ActivityType::EndlessGift)) << "exactly seven days left";

    OpenBoard(ActivityType::Merge, EndlessChain::kClosesBeforeBoardEndMs + 1);
    EndlessChain::Check(g);
    ASSERT_TRUE(Record().IsActivityOpening(ActivityType::EndlessGift));
    // The chain ends seven days before its board: seven days and 1 ms left on the board leave the
    // chain 1 ms.
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::EndlessGift).EndTime, TimeU::Now() + 1);

    // This brings the clock to the end time itself, which already counts as over.
    WallClock::Simulate(TimeU::Now() + 1);
    EndlessChain::Check(g);
    EXPECT_TRUE(Record().IsActivityClosed(ActivityType::EndlessGift));
}

TEST_F(EndlessChainLife, TheLaterBoardsRestartTheChainEachTimeItOpens) {
    // Both counters start from the same nonzero value, so a reset can be told from a counter left
    // alone.
    PlayerData::GetMerge6Data().Merge6EndlessGiftCount = 4;
    Record().MergeEndlessGiftCount = 4;
    OpenBoard(ActivityType::Merge6, 10 * EndlessChain::kClosesBeforeBoardEndMs);
    OpenBoard(ActivityType::Merge, 10 * EndlessChain::kClosesBeforeBoardEndMs);
    EndlessChain::Check(Gen(ActivityType::EndlessGift6));
    EndlessChain::Check(Gen(ActivityType::Merge));
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6EndlessGiftCount, 0);
    EXPECT_EQ(Record().MergeEndlessGiftCount, 4) << "the first boards reset it when the board opens";
}

TEST_F(EndlessChainLife, AClaimGrantsTheCellAndAdvancesEvenAnEmptyOne) {
    const EndlessChain::Generation& g = Gen(ActivityType::Merge);
    const int coins = PlayerData::GoldCoin();
    const std::optional<RewardConfigSet> first = EndlessChain::PickCurrent(g);
    ASSERT_TRUE(first);
    // Cell 0 holds two rewards, coins and item 11, and the count is of rewards, not of their
    // amounts.
    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10);
    EXPECT_EQ(Record().MergeEndlessGiftCount, 1);

    Record().MergeEndlessGiftCount = 3;
    const std::optional<RewardConfigSet> empty = EndlessChain::PickCurrent(g);
    // Claiming an empty cell still returns a set, only with nothing in it, and the position moves
    // on, so the chain can't get stuck there.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_EQ(Record().MergeEndlessGiftCount, 4) << "the loop goes back to the paid row";
    EXPECT_EQ(EndlessChain::RowOf(EndlessChain::RowsOf(g), 4), 1);
}

TEST_F(EndlessChainLife, AClosedChainPaysItsFreeCellsOnlyAfterTheFirstPaidOne) {
    const EndlessChain::Generation& g = Gen(ActivityType::Merge);
    EXPECT_EQ(EndlessChain::GrantUnclaimed(g).Count(), 0) << "nothing was bought";
    Record().MergeEndlessGiftCount = 2;
    // Only the chain's own activity is opened here; while it is open nothing counts as unclaimed,
    // though the position is past the paid cell.
    OpenBoard(ActivityType::EndlessGift, 1000);
    EXPECT_EQ(EndlessChain::UnclaimedRewardStr(g), "") << "still on sale";
    Record().SetActivityState(ActivityType::EndlessGift, ActivityInfo::kClosed);
    const int coins = PlayerData::GoldCoin();
    // From position 2, cell 2 gives 10 coins, cell 3 gives nothing, and position 4 loops to the
    // paid row 1, which ends the run.
    EXPECT_EQ(EndlessChain::GrantUnclaimed(g).Count(), 1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10) << "cells 2 and 3, then the paid row stops it";
    // The grant puts the position back to 0, before the first paid cell, and that is what keeps a
    // second call from paying again.
    EXPECT_EQ(Record().MergeEndlessGiftCount, 0);
    EXPECT_EQ(EndlessChain::GrantUnclaimed(g).Count(), 0) << "granted once";
}

// The later boards' own runs: each opened by its schedule, it lasts long enough for its endless chain to sell
// before the vertical chain takes over in its last week, and lets bubbles onto its board.
TEST_F(EndlessChainLife, TheLaterBoardsScheduledRunsSellTheirEndlessChainBeforeTheirLastWeek) {
    using enum ActivityType;
    struct Case {
        const char* name;
        ActivityType board, chain;
        void (*check)(bool);
        int startLevel;
        DateTime opens;
    };
    CfgFiles::LoadAll();
    GameMgr::HadDownloadedActivityList = {38, 61, 66, 69};
    for (const Case& c : {Case{"doors", Merge4, EndlessGift4, ActivityMgr::CheckMerge4Activity, 60, {2026, 5, 6, 8}},
                          {"digging", Merge5, EndlessGift5, ActivityMgr::CheckMerge5Activity, 80, {2026, 5, 11, 8}},
                          {"orders", Merge6, EndlessGift6, ActivityMgr::CheckMerge6Activity, 80, {2026, 5, 25, 8}}}) {
        SCOPED_TRACE(c.name);
        const ActivityListVo* row = ActivityListCFG::getVo(int(c.board));
        ASSERT_NE(row, nullptr);
        // A Parameter that doesn't parse counts as 0 and fails here.
        EXPECT_GT(Strings::ParseInt(row->Parameter).value_or(0), 0) << "bubbles on the board at once";

        // Starting from closed means that only the schedule check below can open the board.
        Record().SetActivityState(c.board, ActivityInfo::kClosed);
        PlayerData::SetMaxUnlockLevelId(c.startLevel);
        Record().MergeTotalOpenTimes = 1; // not the player's first board
        WallClock::Simulate(c.opens.Stamp() - 60'000);
        c.check(false);
        EXPECT_FALSE(Record().IsActivityOpening(c.board)) << "a minute before its run";
        WallClock::Simulate(c.opens.Stamp() + 60'000);
        c.check(false);
        ASSERT_TRUE(Record().IsActivityOpening(c.board)) << "its run starts at 08:00";
        // The comparison is strict because a chain with exactly seven days left on its board stays
        // closed.
        EXPECT_GT(Record().GetActivityInfo(c.board).EndTime - TimeU::Now(), EndlessChain::kClosesBeforeBoardEndMs);
        EndlessChain::Check(Gen(c.chain));
        EXPECT_TRUE(Record().IsActivityOpening(c.chain));
    }
}

// The window that hands out what a board's endless chain left unclaimed is titled by the board and its look; the first
// two boards have no title of their own and take the plain one.
TEST(EndlessChainTitles, EachBoardsUnclaimedGiftsWindowTakesItsOwnTitle) {
    struct Case {
        ActivityType board;
        ActivityTheme theme;
        std::string_view id;
    };
    for (const Case& c :
         {Case{ActivityType::Merge, ActivityTheme::None, ""}, Case{ActivityType::Merge2, ActivityTheme::None, ""},
          Case{ActivityType::Merge4, ActivityTheme::None, "2018263"},
          Case{ActivityType::Merge5, ActivityTheme::None, "2018264"},
          Case{ActivityType::Merge5, ActivityTheme::Carnival, "2018264"},
          Case{ActivityType::Merge5, ActivityTheme::SummerCamp, "2018318"},
          Case{ActivityType::Merge6, ActivityTheme::None, "2018289"}}) {
        // The look is read from the board's activity record, so each case replaces that entry
        // before asking for the title. Merge5 shows both outcomes: Carnival shares the title of
        // the plain look, while SummerCamp has its own.
        Record().activityInfos[int(c.board)] = {.Id = int(c.board), .Theme = int(c.theme)};
        EXPECT_EQ(ChainTitles::UnclaimedEndlessId(c.board), c.id) << int(c.board) << " in look " << int(c.theme);
    }
}
