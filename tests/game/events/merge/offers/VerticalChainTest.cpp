// The vertical gift chain of every merge board: its steps, its free runs, its opening and its claims.
#include "game/events/merge/offers/VerticalChain.h"
#include "engine/core/Time.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

// Checks the vertical gift chain in two layers. The row tests build small tables in memory and ask
// the pure functions where a free run ends, whether a free cell waits and what a walk over free
// cells collects. The life tests install the same six steps in the global gift table under a
// simulated clock, then drive opening, claiming and the leftover grant through the saved player
// data. Both layers share one layout: free cells 1 and 2, paid cell 3, free cells 4 to 6.
ActivityData& Chains() { return PlayerData::GetActivityData(); }

// An empty `product` makes the cell free. Each row carries two rewards, so a walked cell adds two
// entries to the reward string; `2_10` is worth 10 coins, which the coin checks below count on.
EndlessNormalVo StepRow(int order, int next, std::string product = {}, std::string reward1 = "2_10") {
    return {.Id = order,
            .GiftType = 1,
            .Reward1 = reward1,
            .Reward2 = "11_1",
            .IapProduct = product,
            .GiftOrder = order,
            .NextOrder = next};
}

// Steps 1 to 6, the third paid, each leading to the next and the last ending the chain.
VerticalChain::Rows SixSteps() {
    std::vector<EndlessNormalVo> table;
    // Pushed in reverse, from 6 down to 1, so `Build` has to sort by `GiftOrder` for the first row
    // to come out as step 1.
    for (int k = 6; k >= 1; --k) table.push_back(StepRow(k, k == 6 ? -1 : k + 1, k == 3 ? "EndlessThree_1" : ""));
    // A row of another `GiftType`, which `Build` has to leave out: the tests expect six rows, not
    // seven.
    table.push_back({.Id = 99, .GiftType = 2, .GiftOrder = 0});
    return VerticalChain::Build(table);
}

}

TEST(VerticalChainRows, StepsFollowTheOrderAndAFreeCellWaitsOnlyPastTheFirstPaidOne) {
    const VerticalChain::Rows rows = SixSteps();
    ASSERT_EQ(rows.vos.size(), 6u) << "one family only";
    EXPECT_EQ(rows.vos[0].GiftOrder, 1);
    EXPECT_EQ(rows.firstPaidStep, 3);
    EXPECT_EQ(VerticalChain::RowAt(rows, 0), nullptr);
    EXPECT_EQ(VerticalChain::RowAt(rows, 7), nullptr);
    EXPECT_EQ(VerticalChain::RowAt(rows, -1), nullptr);

    // `waiting` is the answer when the first paid cell counts, `waitingUnchecked` when it is
    // ignored. Free step 1 therefore differs between the two, while paid step 3 waits in neither.
    struct Case {
        int step, runEnd;
        bool waiting, waitingUnchecked;
    };
    // Steps up to the paid cell, and the ended chain's -1, report the run before it, ending at 2;
    // steps 4 and 6 report the run ending at 6.
    for (const Case c : {Case{1, 2, false, true},
                         {2, 2, false, true},
                         {3, 2, false, false},
                         {4, 6, true, true},
                         {6, 6, true, true},
                         {-1, 2, false, true}}) {
        EXPECT_EQ(VerticalChain::FreeRunEnd(rows, c.step), c.runEnd) << "step " << c.step;
        EXPECT_EQ(VerticalChain::FreeCellWaiting(rows, c.step, true), c.waiting) << "step " << c.step;
        EXPECT_EQ(VerticalChain::FreeCellWaiting(rows, c.step, false), c.waitingUnchecked) << "step " << c.step;
    }
    // With the paid cell first there is no free run ahead of it, hence -1.
    const VerticalChain::Rows paidFirst = VerticalChain::Build({StepRow(1, 2, "P"), StepRow(2, -1)});
    EXPECT_EQ(VerticalChain::FreeRunEnd(paidFirst, 1), -1);
    const VerticalChain::Rows freeOnly = VerticalChain::Build({StepRow(1, 2), StepRow(2, -1)});
    EXPECT_TRUE(VerticalChain::FreeCellWaiting(freeOnly, 1, true)) << "without a paid cell nothing is to be bought";
}

TEST(VerticalChainRows, TheFreeWalkStopsAtAPaidCellTheEndOrTheTenthCell) {
    const VerticalChain::Walk fromFour = VerticalChain::WalkFree(SixSteps(), 4);
    EXPECT_EQ(fromFour.rewards, "2_10|11_1|2_10|11_1|2_10|11_1|");
    EXPECT_EQ(fromFour.stopStep, -1);
    EXPECT_EQ(VerticalChain::WalkFree(SixSteps(), 1).stopStep, 3) << "stops on the paid cell";
    // Step 9 has no row, so the walk collects nothing.
    EXPECT_EQ(VerticalChain::WalkFree(SixSteps(), 9).rewards, "");

    std::vector<EndlessNormalVo> table{StepRow(1, 2, "P")};
    // Twelve free cells, 2 to 13, are more than one walk takes. It collects 2 to 11, ten cells
    // with two rewards each, so 20 separators, and stops on 12.
    for (int k = 2; k <= 13; ++k) table.push_back(StepRow(k, k == 13 ? -1 : k + 1));
    const VerticalChain::Walk ten = VerticalChain::WalkFree(VerticalChain::Build(table), 2);
    EXPECT_EQ(std::count(ten.rewards.begin(), ten.rewards.end(), '|'), 20);
    // Cells 1 and 2 point at each other, so only the ten-cell limit ends this walk; after five
    // rounds it is back on 1.
    EXPECT_EQ(ten.stopStep, 12) << "the eleventh free cell is next";
    // A chain sent back to an earlier cell still hands out ten at a time.
    const VerticalChain::Walk loop = VerticalChain::WalkFree(VerticalChain::Build({StepRow(1, 2), StepRow(2, 1)}), 1);
    EXPECT_EQ(std::count(loop.rewards.begin(), loop.rewards.end(), '|'), 20);
    EXPECT_EQ(loop.stopStep, 1);
}

namespace {

class VerticalChainLife : public testing::Test {
protected:
    VerticalChainLife() {
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        PlayerServer::Init();
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {38};
        // The gift table is global, so it is emptied first to keep other rows out of the chain
        // under test.
        EndlessNormalCFG::items.clear();
        for (const EndlessNormalVo& vo : SixSteps().vos) EndlessNormalCFG::items[std::to_string(vo.Id)] = vo;
    }
    static const VerticalChain::Generation& Gen() { return *VerticalChain::GenerationOf(ActivityType::Merge); }
    // A reference into the saved data, so a test places the player on a cell by assigning to it.
    static int& Step() { return Chains().VerticalEndlessGiftStep; }
};

}

TEST_F(VerticalChainLife, OpensInTheLastSevenDaysOnceTheEndlessChainIsClosed) {
    constexpr int64_t kDay = int64_t{24} * 3600 * 1000;
    Chains().OpenActivity(ActivityType::Merge, TimeU::Now() + 3 * kDay);
    Chains().OpenActivity(ActivityType::EndlessGift, TimeU::Now() + kDay);
    // Opened by hand so that the check has something to close; the board's three days left would
    // otherwise suit the chain.
    Chains().OpenActivity(ActivityType::VerticalEndlessGift, TimeU::Now() + kDay);
    VerticalChain::Check(Gen());
    EXPECT_TRUE(Chains().IsActivityClosed(ActivityType::VerticalEndlessGift)) << "the endless chain is still open";

    Chains().SetActivityState(ActivityType::EndlessGift, ActivityInfo::kClosed);
    Chains().OpenActivity(ActivityType::Merge, TimeU::Now() + 8 * kDay);
    VerticalChain::Check(Gen());
    EXPECT_TRUE(Chains().IsActivityClosed(ActivityType::VerticalEndlessGift)) << "eight days left";

    // Exactly the limit still opens the chain, and the chain takes the board's own end time.
    Chains().OpenActivity(ActivityType::Merge, TimeU::Now() + VerticalChain::kOpensBeforeBoardEndMs);
    // A step left from an earlier run, which opening must reset to 1.
    Step() = 5;
    VerticalChain::Check(Gen());
    ASSERT_TRUE(Chains().IsActivityOpening(ActivityType::VerticalEndlessGift));
    EXPECT_EQ(Chains().GetActivityInfo(ActivityType::VerticalEndlessGift).EndTime,
              TimeU::Now() + VerticalChain::kOpensBeforeBoardEndMs);
    EXPECT_EQ(Step(), 1);
}

TEST_F(VerticalChainLife, AClaimFollowsTheNextColumnAndAFreeLastCellEndsTheChain) {
    const int coins = PlayerData::GoldCoin();
    ASSERT_TRUE(VerticalChain::PickCurrent(Gen()));
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10);

    Step() = 6;
    ASSERT_TRUE(VerticalChain::PickCurrent(Gen()));
    EXPECT_EQ(Step(), VerticalChain::kNoStep);
    EXPECT_FALSE(VerticalChain::PickCurrent(Gen())) << "the last free cell is given once";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 20);

    // A paid last cell stays on sale.
    const EndlessNormalVo paidLast = StepRow(6, -1, "EndlessThree_1");
    // No following step means the claim has nowhere to move, unlike the free last cell above,
    // which moves to `kNoStep`.
    EXPECT_EQ(VerticalChain::StepAfter(paidLast), std::nullopt);
}

TEST_F(VerticalChainLife, TheLeftoverIsGrantedOnlyToABuyerAndMovesTheStepInTheSameSave) {
    Step() = 2;
    EXPECT_EQ(VerticalChain::GrantLeftover(Gen()).Count(), 0) << "the first paid cell was never bought";
    EXPECT_EQ(Step(), 2);

    Step() = 4;
    const int coins = PlayerData::GoldCoin();
    // Cells 4, 5 and 6 each give the same two rewards, so six entries merge into two, the coins
    // adding up to 30.
    EXPECT_EQ(VerticalChain::GrantLeftover(Gen()).Count(), 2) << "three cells, merged";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 30);
    EXPECT_EQ(Step(), VerticalChain::kNoStep);
    EXPECT_FALSE(ActivityMgr::GetNotGainedVerticalEndlessGifts(ActivityType::Merge)) << "granted once, no window";
}
