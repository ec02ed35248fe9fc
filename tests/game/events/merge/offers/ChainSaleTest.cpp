// Both gift chains' paid cells through the store: a completed sale grants the cell it bought, once, in the frame of
// the sale, so that a kill before the result is closed keeps the cell, its rewards and the sale together; with two
// boards running, the sale goes to the chain whose window asked for it.
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/shop/MailAlert.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

namespace {

ActivityData& Sales() { return PlayerData::GetActivityData(); }
constexpr int64_t kSaleDay = int64_t{24} * 3600 * 1000;

// A chain of the first board on the game's own first paid cell, 41_6|2_300, and where it stands after it.
struct SaleChain {
    const char* name;
    void (*openOnThePaidCell)();
    int& (*position)();
    const char* product;
    const char* otherProduct;
    int before, after;
    // The order board's chain of the same kind, on the same cell, and whose window it is that asks the store.
    void (*openSixthOnThePaidCell)();
    int& (*sixthPosition)();
    // What the order board's window sells: its board and the cell its chain stands on.
    SaleFor (*sixthSale)();
};

const SaleChain kSaleChains[] = {
    {"Endless",
     [] {
         Sales().OpenActivity(ActivityType::Merge, TimeU::Now() + 21 * kSaleDay);
         Sales().MergeEndlessGiftCount = 1;
     },
     []() -> int& { return Sales().MergeEndlessGiftCount; }, "EndLessMerge_1", "EndLessMerge_2", 1, 2,
     [] {
         Sales().OpenActivity(ActivityType::Merge6, TimeU::Now() + 21 * kSaleDay);
         PlayerData::GetMerge6Data().Merge6EndlessGiftCount = 1;
     },
     []() -> int& { return PlayerData::GetMerge6Data().Merge6EndlessGiftCount; },
     [] { return EndlessChain::SaleOfCurrent(*EndlessChain::GenerationOf(ActivityType::Merge6)); }},
    {"Vertical",
     [] {
         Sales().OpenActivity(ActivityType::Merge, TimeU::Now() + 3 * kSaleDay);
         Sales().OpenActivity(ActivityType::VerticalEndlessGift, TimeU::Now() + 3 * kSaleDay);
         Sales().VerticalEndlessGiftStep = 2;
     },
     []() -> int& { return Sales().VerticalEndlessGiftStep; }, "EndlessThree_1", "EndlessThree_2", 2, 3,
     [] {
         Sales().OpenActivity(ActivityType::Merge6, TimeU::Now() + 3 * kSaleDay);
         Sales().OpenActivity(ActivityType::VerticalEndlessGift6, TimeU::Now() + 3 * kSaleDay);
         PlayerData::GetMerge6Data().Vertical6EndlessGiftStep = 2;
     },
     []() -> int& { return PlayerData::GetMerge6Data().Vertical6EndlessGiftStep; },
     [] { return VerticalChain::SaleOfCurrent(*VerticalChain::GenerationOf(ActivityType::Merge6)); }},
};

class ChainSale : public testing::TestWithParam<SaleChain> {
protected:
    static void OnThePaidCell(Driver& driver) {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        MakeTheStoresProducts();
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge)};
        GetParam().openOnThePaidCell();
        Sales().MergeItemNum = 5;
        Sales().SaveData();
        const EndlessChain::Rows& endless = EndlessChain::RowsOf(*EndlessChain::GenerationOf(ActivityType::Merge));
        const EndlessNormalVo* tower =
            VerticalChain::RowAt(VerticalChain::RowsOf(*VerticalChain::GenerationOf(ActivityType::Merge)), 2);
        ASSERT_EQ(endless.vos.at(1).IapProduct, "EndLessMerge_1");
        ASSERT_EQ(endless.vos.at(1).Reward1, "41_6|2_300");
        ASSERT_TRUE(tower);
        ASSERT_EQ(tower->IapProduct, "EndlessThree_1");
        ASSERT_EQ(tower->Reward1, "41_6|2_300");
    }

    static void Sell(std::string_view name, const SaleFor& sale = {}) {
        IapProduct* product = IapMgr::GetProductByName(name);
        ASSERT_TRUE(product) << name;
        IapMgr::Iap_PurchaseSuccess(*product, sale);
    }
};

}

TEST_P(ChainSale, TheSaleGrantsTheCellItBoughtOnceAndNoOtherSaleMovesTheChain) {
    const SaleChain& c = GetParam();
    Driver driver;
    OnThePaidCell(driver);
    const int coins = PlayerData::GoldCoin();

    Sell(c.otherProduct);
    driver.Step();
    EXPECT_EQ(c.position(), c.before) << "another cell's product";
    EXPECT_EQ(Sales().MergeItemNum, 5);

    Sell(c.product);
    driver.Step();
    EXPECT_EQ(c.position(), c.after);
    EXPECT_EQ(Sales().MergeItemNum, 11);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);

    // The same sale delivered again finds a free cell current and grants nothing.
    Sell(c.product);
    driver.Step();
    EXPECT_EQ(c.position(), c.after);
    EXPECT_EQ(Sales().MergeItemNum, 11);
}

TEST_P(ChainSale, WithTwoBoardsOnTheSameCellTheSaleGoesToTheChainThatSoldIt) {
    const SaleChain& c = GetParam();
    Driver driver;
    OnThePaidCell(driver);
    c.openSixthOnThePaidCell();
    Sales().SaveData();
    PlayerData::GetMerge6Data().SaveData();

    // The first board is the one on show, but the order board's window asked the store.
    Sell(c.product, c.sixthSale());
    driver.Step();
    EXPECT_EQ(c.sixthPosition(), c.after);
    EXPECT_EQ(c.position(), c.before);

    // A sale that no window asked for goes to the first running board whose chain waits on it.
    Sell(c.product);
    driver.Step();
    EXPECT_EQ(c.position(), c.after);
    EXPECT_EQ(c.sixthPosition(), c.after);
}

// The sheet was up while the board's run finished (a restart behind it, then the home check): the sale the store took
// still grants the cell it was sold for, as a sale before the end does, its boxes to the ended board that settles them
// at its close; a second delivery of it finds the cell taken and neither grants nor tells of a success. (Once the
// board has closed, the sale is given back: BoardSaleTest.)
TEST_P(ChainSale, ASaleDeliveredAfterItsBoardFinishedGrantsTheCellItWasSoldFor) {
    const SaleChain& c = GetParam();
    Driver driver;
    OnThePaidCell(driver);
    const SaleFor sale = std::string_view(c.name) == "Endless"
                             ? EndlessChain::SaleOfCurrent(*EndlessChain::GenerationOf(ActivityType::Merge))
                             : VerticalChain::SaleOfCurrent(*VerticalChain::GenerationOf(ActivityType::Merge));
    const int coins = PlayerData::GoldCoin();
    Sales().SetActivityEndTime(ActivityType::Merge, TimeU::Now() - 60 * 1000);
    Sales().SetActivityState(ActivityType::VerticalEndlessGift, ActivityInfo::kClosed);
    Sales().SetActivityState(ActivityType::EndlessGift, ActivityInfo::kClosed);
    Sales().SaveData();

    Sell(c.product, sale);
    driver.Step();
    EXPECT_EQ(c.position(), c.after);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_EQ(Sales().MergeItemNum, 11);
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount(c.product), 1);
    EXPECT_TRUE(driver.Window("PayResultAlert"));
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");

    Sell(c.product, sale);
    driver.Wait(0.5f);
    EXPECT_EQ(c.position(), c.after);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount(c.product), 1) << "nothing of it was sold again";
    EXPECT_FALSE(driver.Window("PayResultAlert")) << "no success over nothing";
}

// A sale answered once the chain's window had gone (the game started again behind the sheet) shows no taken cell: the
// thanks are followed by the mail that lists what the pack brought, already the player's, so that getting it grants
// nothing more. With the window open, the window shows the cell taken and no mail follows.
TEST_P(ChainSale, ASaleAnsweredWithItsWindowGoneListsWhatItBroughtInTheMail) {
    const SaleChain& c = GetParam();
    Driver driver;
    OnThePaidCell(driver);
    const int coins = PlayerData::GoldCoin();

    Sell(c.product);
    driver.Step();
    EXPECT_EQ(c.position(), c.after);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindow("MailAlert");
    EXPECT_EQ(driver.TextOf("MailAlert/msgTex"), LanguageMgr::GetText("2003215"));
    driver.Wait(1);
    const Ref<MailAlert> mail = driver.Window("MailAlert").As<MailAlert>();
    EXPECT_EQ(mail->rewardContent->ChildCount(), 3) << "the cell's boxes, coins and booster";
    driver.Tap("MailAlert/getBtn");
    driver.WaitForWindowToClose("MailAlert");
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "the mail grants nothing twice";
    EXPECT_EQ(Sales().MergeItemNum, 11);
}

TEST_P(ChainSale, AKillAfterTheSaleKeepsTheCellItsRewardsAndTheSaleTogether) {
    const SaleChain& c = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&](Driver& driver) {
        OnThePaidCell(driver);
        Sell(c.product);
        driver.Step(1);
    }));

    killed.OpenStage();
    const bool sold = PlayerData::GetIapData().GetIapPurchaseCount(c.product) == 1;
    EXPECT_TRUE(sold) << "everything was written in the frame of the sale";
    EXPECT_EQ(c.position(), sold ? c.after : c.before);
    EXPECT_EQ(Sales().MergeItemNum, sold ? 11 : 5);
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainSale, testing::ValuesIn(kSaleChains),
                         [](const testing::TestParamInfo<SaleChain>& info) { return std::string(info.param.name); });
