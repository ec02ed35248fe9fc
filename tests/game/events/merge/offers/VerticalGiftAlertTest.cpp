// The vertical gift chain's window through taps: three cells along the next column, the free top cell granted at the
// tap and the ladder moving up, a locked cell only shaking, a bought cell granted when its sale completes, a pack the
// store does not sell refused, a free last cell ending the chain, and only the top cell lit.
#include "game/events/merge/offers/VerticalGiftAlert.h"
#include "engine/render/Groups.h"
#include "engine/scene/Scenes.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/PopRewards.h"
#include "game/shop/IapMgr.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/HomeColumns.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"
#include "tests/game/shop/StoreProducts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int64_t kTowerDay = int64_t{24} * 3600 * 1000;

ActivityData& Tower() { return PlayerData::GetActivityData(); }

// The order each cell shows, -1 for a hidden one, in the list's order.
std::vector<int> TowerShown(const Ref<VerticalEndlessGiftAlert>& window) {
    std::vector<int> shown;
    for (const Ref<VerticalEndlessGiftCell>& cell : window->cellList)
        shown.push_back(cell->node->ActiveSelf() && cell->giftVo ? cell->giftVo->GiftOrder : -1);
    return shown;
}

// The first board five days before its end, its endless chain closed: the vertical chain opens at step 1.
class VerticalGiftWindow : public testing::Test {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge)});
        MakeTheStoresProducts();
        Tower().OpenActivity(ActivityType::Merge, TimeU::Now() + 5 * kTowerDay);
        Tower().MergeItemNum = 5;
        Tower().SaveData();
        ActivityHookTable::Of(ActivityType::VerticalEndlessGift)->check();
        ASSERT_TRUE(Tower().IsActivityOpening(ActivityType::VerticalEndlessGift));
    }

    Ref<VerticalEndlessGiftAlert> Open() {
        VerticalEndlessGiftAlert::Open(ActivityType::Merge, "Click");
        const Ref<VerticalEndlessGiftAlert> window =
            driver.WaitForWindow("VerticalEndlessGiftAlert").As<VerticalEndlessGiftAlert>();
        driver.Wait(0.5f);
        return window;
    }

    void WaitForTheLadder(const Ref<VerticalEndlessGiftAlert>& window, int topCell) {
        driver.WaitUntil("the ladder to move",
                         [&] { return window->curRewardIdx == topCell && !window->Mask->ActiveSelf(); });
        driver.Wait(0.5f);
    }

    Driver driver;
};

}

TEST_F(VerticalGiftWindow, TheFreeTopCellIsGrantedAtTheTapAndTheLadderMovesUp) {
    const Ref<VerticalEndlessGiftAlert> window = Open();
    EXPECT_EQ(TowerShown(window), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(window->cellList[2]->root->AnchoredPosition(), Vec2(0, -1920));

    driver.Tap(window->cellList[1]->buyBtn->node);
    driver.Wait(0.5f);
    EXPECT_EQ(Tower().VerticalEndlessGiftStep, 1) << "a locked cell only shakes its lock";
    EXPECT_FALSE(window->Mask->ActiveSelf());

    driver.Tap(window->cellList[0]->buyBtn->node);
    // Saved before any animation: a kill now keeps both.
    EXPECT_EQ(Tower().VerticalEndlessGiftStep, 2);
    EXPECT_EQ(Tower().MergeItemNum, 7);
    EXPECT_TRUE(window->Mask->ActiveSelf());
    driver.PressBack();
    EXPECT_FALSE(window->IsClosed()) << "the back key waits for the claim";
    WaitForTheLadder(window, 1);
    // The two below moved up keeping their rows; the taken cell came back at the bottom with the fourth.
    EXPECT_EQ(TowerShown(window), (std::vector<int>{4, 2, 3}));
    EXPECT_EQ(window->cellList[1]->root->AnchoredPosition(), Vec2(0, -900));
    EXPECT_EQ(window->cellList[2]->root->AnchoredPosition(), Vec2(0, -1410));
    EXPECT_EQ(window->cellList[0]->root->AnchoredPosition(), Vec2(0, -1920));
    EXPECT_TRUE(window->cellList[1]->IsActiveCell());
    EXPECT_EQ(Tower().VerticalEndlessGiftStep, 2) << "granted once";
    EXPECT_EQ(Tower().MergeItemNum, 7);
}

TEST_F(VerticalGiftWindow, APaidCellTheStoreDoesNotSellIsNeverGivenAway) {
    Tower().VerticalEndlessGiftStep = 2;
    // The store no longer knows the pack of step 2.
    const VerticalChain::Rows& rows = VerticalChain::RowsOf(*VerticalChain::GenerationOf(ActivityType::Merge));
    const std::string pack = VerticalChain::RowAt(rows, 2)->IapProduct;
    ASSERT_FALSE(pack.empty());
    ConfigMgr::Instance()->iapConfig.iapProductConfigDic.erase(pack);
    IapMgr::InitCfg();
    const Ref<VerticalEndlessGiftAlert> window = Open();
    const int coins = PlayerData::GoldCoin();
    driver.Tap(window->cellList[0]->buyBtn->node);
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("9400001"))) << "no store sheet";
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2013007"))) << "the tap says the pack is not for sale now";
    driver.Wait(0.5f);
    EXPECT_EQ(Tower().VerticalEndlessGiftStep, 2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_FALSE(window->Mask->ActiveSelf());
}

// The chain's last cell is free: taking it ends the chain, and no cell is left to take it again.
TEST_F(VerticalGiftWindow, AFreeLastCellEndsTheChainAndLeavesNoCell) {
    Tower().VerticalEndlessGiftStep = 9;
    const Ref<VerticalEndlessGiftAlert> window = Open();
    EXPECT_EQ(TowerShown(window), (std::vector<int>{9, -1, -1}));
    const int boxes = Tower().MergeItemNum;
    driver.Tap(window->cellList[0]->buyBtn->node);
    EXPECT_EQ(Tower().VerticalEndlessGiftStep, VerticalChain::kNoStep);
    EXPECT_EQ(Tower().MergeItemNum, boxes + 6);
    driver.WaitUntil("the ladder to move", [&] { return window->curRewardIdx == 1; });
    driver.Wait(0.5f);
    EXPECT_EQ(TowerShown(window), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Tower().MergeItemNum, boxes + 6);
}

// A claim's rewards rise from where the cell shows them: the chest's from the chest, each single reward from its own
// icon, the reward row holding only the views the cell made.
TEST_F(VerticalGiftWindow, EachRewardOfAClaimRisesFromItsOwnIcon) {
    Tower().VerticalEndlessGiftStep = 9; // a chest and one single reward
    const Ref<VerticalEndlessGiftAlert> window = Open();
    const Ref<VerticalEndlessGiftCell> cell = window->cellList[0];
    const Ref<Node> row = cell->layoutGroup;
    ASSERT_EQ(row->ChildCount(), 2);
    const Vec3 chest = row->Child(0)->Position(), single = row->Child(1)->Position();
    const float apart = std::abs(chest.x - single.x);
    ASSERT_GT(apart, 0.f);
    driver.Tap(cell->buyBtn->node);
    driver.Wait(0.6f);
    std::vector<Vec3> from;
    for (const Ref<PopRewards>& popUp : Scenes::FindAll<PopRewards>())
        if (popUp->node->ActiveInHierarchy()) from.push_back(popUp->node->Position());
    ASSERT_EQ(from.size(), 2u);
    const auto near = [apart](Vec3 a, Vec3 b) {
        return std::abs(a.x - b.x) < apart / 20 && std::abs(a.y - b.y) < apart / 20;
    };
    EXPECT_TRUE(std::ranges::any_of(from, [&](Vec3 p) { return near(p, chest); })) << "the chest's rise";
    EXPECT_TRUE(std::ranges::any_of(from, [&](Vec3 p) { return near(p, single); })) << "the single reward's rise";
}

// Past the first paid cell, the chain's end hands out the free cells waiting before the window closes.
TEST_F(VerticalGiftWindow, TheEndOfTheChainsTimeGrantsTheFreeCellsLeftAndCloses) {
    Tower().VerticalEndlessGiftStep = 3;
    const Ref<VerticalEndlessGiftAlert> window = Open();
    const int boxes = Tower().MergeItemNum;
    window->OnTimeEnded();
    EXPECT_EQ(Tower().VerticalEndlessGiftStep, 5) << "cells 3 and 4, up to the paid fifth";
    EXPECT_EQ(Tower().MergeItemNum, boxes + 6);
    driver.WaitForWindowToClose("VerticalEndlessGiftAlert");
}

TEST(VerticalGiftTiming, TheRewardsPopOneAfterAnotherAndTheLadderWaitsForTheLast) {
    struct Case {
        std::string reward1, reward2;
        std::vector<float> itemDelays;
        int frames;
    };
    const Case cases[] = {
        {"41_2|2_100", "11_1|12_1|13_1", {23.f / 60, 34.f / 60, 45.f / 60}, 51},
        {"41_1|2_1|12_1", "", {}, 21},
        {"", "11_1|12_1", {0, 11.f / 60}, 17},
    };
    for (const Case& c : cases) {
        const VerticalEndlessGiftCell::Timing timing =
            VerticalEndlessGiftCell::TimingOf({.Reward1 = c.reward1, .Reward2 = c.reward2});
        EXPECT_EQ(timing.frames, c.frames) << c.reward1 << " " << c.reward2;
        ASSERT_EQ(timing.itemDelays.size(), c.itemDelays.size());
        for (size_t i = 0; i < c.itemDelays.size(); ++i) EXPECT_NEAR(timing.itemDelays[i], c.itemDelays[i], 1e-4);
    }
}

// The second board's out-of-boxes window in its last week: the gift button opens the vertical chain; a paid cell goes
// through the store's confirm sheet and is granted as the sale completes, once, the ladder moving after the result.
TEST(VerticalGiftFromTheBoard, TheOutOfBoxesButtonOpensTheChainAndABoughtCellIsGrantedOnce) {
    Driver driver;
    driver.LaunchToHome(60);
    QVConst::kDebugMode = 0; // the switchboard acts as in a development build
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::Merge2));
    driver.WaitUntil("the board's content", [] { return Tower().IsActivityOpening(ActivityType::Merge2); });
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::VerticalEndlessGift2));
    ASSERT_TRUE(Tower().IsActivityOpening(ActivityType::VerticalEndlessGift2));
    Tower().Merge2ItemNum = 0;
    Tower().Vertical2EndlessGiftStep = 2; // the first paid cell
    const int coins = PlayerData::GoldCoin();

    MergeOffers::OpenGetBoxTips(ActivityType::Merge2);
    driver.WaitForWindow("Merge2GetBoxTips");
    driver.Tap("Merge2GetBoxTips/giftBtn");
    const Ref<VerticalEndlessGiftAlert> window =
        driver.WaitForWindow("Vertical2EndlessGiftAlert").As<VerticalEndlessGiftAlert>();
    driver.Wait(0.5f);
    EXPECT_EQ(TowerShown(window), (std::vector<int>{2, 3, 4}));
    driver.Tap(window->cellList[0]->buyBtn->node);
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    EXPECT_EQ(Tower().Vertical2EndlessGiftStep, 2) << "nothing before the sale";
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(Tower().Vertical2EndlessGiftStep, 3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    driver.Tap("PayResultAlert/Button");
    driver.WaitUntil("the ladder to move", [&] { return window->curRewardIdx == 1 && !window->Mask->ActiveSelf(); });
    driver.Wait(0.5f);
    EXPECT_EQ(TowerShown(window), (std::vector<int>{5, 3, 4}));
    EXPECT_EQ(Tower().Vertical2EndlessGiftStep, 3) << "granted once";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_FALSE(driver.Window("MailAlert")) << "the window shows the cell taken; no mail tells it again";
}

// The chain's button at home opens it while it runs; once its time is up the same tap hands a buyer the free cells
// left, once, instead of opening it.
TEST(VerticalGiftAtHome, TheButtonOpensTheChainAndAfterItsEndHandsOutTheFreeCellsLeft) {
    Driver driver;
    // The column shows five offers at most: those above the chain, which open as their content comes, stay closed.
    ASSERT_THAT(HomeColumns::LaunchToHomeWithRoomFor(driver, 60, {ActivityType::VerticalEndlessGift2}),
                testing::IsEmpty());
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::Merge2));
    driver.WaitUntil("the board's content", [] { return Tower().IsActivityOpening(ActivityType::Merge2); });
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::VerticalEndlessGift2));
    driver.Wait(1);

    driver.Tap("VerticalEndless2GiftBtn");
    driver.WaitForWindow("Vertical2EndlessGiftAlert");
    driver.Tap("Vertical2EndlessGiftAlert/closeBtn");
    driver.WaitForWindowToClose("Vertical2EndlessGiftAlert");

    Tower().Vertical2EndlessGiftStep = 3; // past the first paid cell: the third and fourth are free
    ActivityInfo* chain = Tower().activityInfos.Find(int(ActivityType::VerticalEndlessGift2));
    ASSERT_NE(chain, nullptr);
    chain->EndTime = TimeU::Now() - 1000;
    const int boxes = Tower().Merge2ItemNum;
    driver.Tap("VerticalEndless2GiftBtn");
    driver.WaitForWindow("FlyRewardMergeActivity");
    EXPECT_EQ(Tower().Vertical2EndlessGiftStep, 5);
    EXPECT_EQ(Tower().Merge2ItemNum, boxes + 6);
    EXPECT_FALSE(driver.Window("Vertical2EndlessGiftAlert"));
}

// Only the top cell is lit: by its own image on the second board, by its group on the order board, whose image stays
// unlit on every cell.
TEST(VerticalGiftLight, OnlyTheCurrentCellIsLitWhetherByItsImageOrByItsGroup) {
    Driver driver;
    driver.LaunchToHome(60);
    QVConst::kDebugMode = 0; // the switchboard acts as in a development build
    for (const auto& [board, chain, window] :
         {std::tuple{ActivityType::Merge2, ActivityType::VerticalEndlessGift2, "Vertical2EndlessGiftAlert"},
          std::tuple{ActivityType::Merge6, ActivityType::VerticalEndlessGift6, "Vertical6EndlessGiftAlert"}}) {
        GameMgr::HadDownloadedActivityList.push_back(int(board));
        ASSERT_TRUE(ActivitySwitchboard::Open(board)) << window;
        driver.WaitUntil("the board's content", [&] { return Tower().IsActivityOpening(board); });
        ASSERT_TRUE(ActivitySwitchboard::Open(chain)) << window;
        VerticalEndlessGiftAlert::Open(board, "Click");
        const Ref<VerticalEndlessGiftAlert> tower = driver.WaitForWindow(window).As<VerticalEndlessGiftAlert>();
        driver.Wait(0.5f);
        const bool byGroup = board == ActivityType::Merge6;
        for (size_t i = 0; i < tower->cellList.size(); ++i) {
            const Ref<VerticalEndlessGiftCell>& cell = tower->cellList[i];
            ASSERT_EQ(bool(cell->activeCanvasGroup), byGroup) << window;
            const bool current = i == size_t(tower->curRewardIdx);
            EXPECT_EQ(cell->activeBg->GetColor().a > 0.5f, current && !byGroup) << window << " cell " << i;
            if (byGroup) EXPECT_EQ(cell->activeCanvasGroup->Alpha() > 0.5f, current) << window << " cell " << i;
        }
        UIMgr::Instance()->CloseAllAlert();
        driver.Wait(0.5f);
    }
}
