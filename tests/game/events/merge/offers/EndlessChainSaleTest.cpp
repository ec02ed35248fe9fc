// The endless gift chain's paid cells through the store: a completed sale grants the cell it bought, once, in the
// frame of the sale, so that a kill before the result is closed keeps the cell, its rewards and the sale together.
#include "engine/storage/Files.h"
#include "game/config/ConfigMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "lab/Driver.h"
#include "lab/Workers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

ActivityData& Board() { return PlayerData::GetActivityData(); }

// The first board open for three weeks, its chain on the game's own second cell, the first paid one.
void OnTheFirstPaidCell() {
    // The store's products, as the launch makes them.
    ConfigMgr::Instance()->iapConfig.ReloadConfig();
    ConfigMgr::Instance()->iapConfig.InitRewards();
    IapMgr::InitCfg();
    ActivityMgr::Init();
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge)};
    Board().OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{21} * 24 * 3600 * 1000);
    Board().MergeItemNum = 5;
    Board().MergeEndlessGiftCount = 1;
    Board().SaveData();
    const EndlessChain::Rows& rows = EndlessChain::RowsOf(*EndlessChain::GenerationOf(ActivityType::Merge));
    ASSERT_EQ(rows.vos.at(1).IapProduct, "EndLessMerge_1");
    ASSERT_EQ(rows.vos.at(1).Reward1, "41_6|2_300");
}

void Sell(std::string_view name) {
    IapProduct* product = IapMgr::GetProductByName(name);
    ASSERT_TRUE(product) << name;
    IapMgr::Iap_PurchaseSuccess(*product);
}

}

TEST(EndlessChainSale, TheSaleGrantsTheCellItBoughtOnceAndNoOtherSaleMovesTheChain) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    OnTheFirstPaidCell();
    const int coins = PlayerData::GoldCoin();

    Sell("EndLessMerge_2");
    driver.Step();
    EXPECT_EQ(Board().MergeEndlessGiftCount, 1) << "another cell's product";
    EXPECT_EQ(Board().MergeItemNum, 5);

    Sell("EndLessMerge_1");
    driver.Step();
    EXPECT_EQ(Board().MergeEndlessGiftCount, 2);
    EXPECT_EQ(Board().MergeItemNum, 11);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);

    // The same sale delivered again finds a free cell current and grants nothing.
    Sell("EndLessMerge_1");
    driver.Step();
    EXPECT_EQ(Board().MergeEndlessGiftCount, 2);
    EXPECT_EQ(Board().MergeItemNum, 11);
}

TEST(EndlessChainSale, AKillAfterTheSaleKeepsTheCellItsRewardsAndTheSaleTogether) {
    const std::string folder = Files::CreateTemporaryFolder();
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver({.dataFolder = folder});
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        OnTheFirstPaidCell();
        Sell("EndLessMerge_1");
        driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);

    Driver driver({.dataFolder = folder});
    driver.OpenStage();
    const bool sold = PlayerData::GetIapData().GetIapPurchaseCount("EndLessMerge_1") == 1;
    EXPECT_TRUE(sold) << "everything was written in the frame of the sale";
    EXPECT_EQ(Board().MergeEndlessGiftCount, sold ? 2 : 1);
    EXPECT_EQ(Board().MergeItemNum, sold ? 11 : 5);
}
