// The gold shop of the coin shop, through taps: a pack bought for coins, once, and never the wrong one.
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "game/config/ShopTables.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/PopRewards.h"
#include "game/shop/GoldShopCard.h"
#include "game/shop/GoldShopData.h"
#include "game/shop/GoldShopMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "lab/Driver.h"
#include "lab/Workers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

struct Holdings {
    int coins = 0;
    uint64_t bought = 0;
    int hammers = 0;

    static Holdings Now() {
        return {PlayerData::GoldCoin(), PlayerData::GetGoldShopData().StateFlag,
                PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount};
    }
};

// The first slot's pack: the price and the hammers that it gives.
constexpr int kPrice = 500;
constexpr int kHammers = 2;

void OpenFirstPack(Driver& driver) {
    driver.LaunchToHome(25);
    // A Monday night: the first slot sells two hammers for 500 coins.
    driver.MoveClock(double(DateTime(2026, 6, 1, 3).Stamp() - TimeU::Now()) / 1000);
    driver.Tap("ShopTab/Hit");
    driver.Tap("m_productItem1/m_buyBtn");
    driver.WaitForWindow("GoldShopConfirmAlert");
}

}

TEST(GoldShopPurchase, ConfirmingChargesOnceGrantsThePackAndTicksIt) {
    Driver driver;
    OpenFirstPack(driver);
    const Holdings before = Holdings::Now();
    driver.Tap("GoldShopConfirmAlert/m_buyBtn");
    driver.WaitForWindowToClose("GoldShopConfirmAlert");
    const Holdings after = Holdings::Now();
    EXPECT_EQ(after.coins, before.coins - kPrice);
    EXPECT_EQ(after.hammers, before.hammers + kHammers);
    EXPECT_EQ(after.bought, 1u);
    driver.Wait(1);
    EXPECT_FALSE(driver.Find("m_productItem1/m_buyBtn")->ActiveInHierarchy() &&
                 driver.ReachablePoint(driver.Find("m_productItem1/m_buyBtn")))
        << "the bought pack has no buy button to tap again";

    // Opened again from a stale card, the window refuses the pack that was bought.
    GoldShopMgr& shop = GoldShopMgr::Instance();
    EXPECT_FALSE(shop.BuyProduct(0, false, shop.GetProductId(0)));
    EXPECT_EQ(Holdings::Now().coins, after.coins);
}

// The bought pack pops out of its icon, in every shape of screen.
class GoldShopPopUp : public testing::TestWithParam<Vec2Int> {};

TEST_P(GoldShopPopUp, TheBoughtPackPopsOutOfItsIcon) {
    Driver driver({.size = GetParam()});
    OpenFirstPack(driver);
    driver.Tap("GoldShopConfirmAlert/m_buyBtn");
    driver.WaitForWindowToClose("GoldShopConfirmAlert");
    const Ref<GoldShopProductItem> slot = driver.Find("m_productItem1")->GetComponent<GoldShopProductItem>();
    ASSERT_TRUE(slot);
    Ref<PopRewards> popUp;
    driver.WaitUntil("the pop-up", [&] { return bool(popUp = slot->node->GetComponentInChildren<PopRewards>()); });
    const Vec2 from = driver.ScreenPointOf(popUp->node), icon = driver.ScreenPointOf(slot->m_iconImg->node);
    EXPECT_LT(glm::distance(from, icon), 2.0f)
        << "popped at " << from.x << "," << from.y << ", the icon at " << icon.x << "," << icon.y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, GoldShopPopUp,
                         testing::Values(Vec2Int(1080, 1920), Vec2Int(1080, 2400), Vec2Int(1536, 2048)),
                         [](const testing::TestParamInfo<Vec2Int>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST(GoldShopPurchase, APeriodThatTurnsWhileAskingSellsNothing) {
    Driver driver;
    OpenFirstPack(driver);
    const Holdings before = Holdings::Now();
    driver.MoveClock(5 * 3600); // past 08:00: the slot holds the day's pack now
    driver.Tap("GoldShopConfirmAlert/m_buyBtn");
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Window("GoldShopConfirmAlert")) << "refused, with a tip";
    const Holdings after = Holdings::Now();
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.hammers, before.hammers);
    EXPECT_EQ(after.bought, 0u);
}

// A kill in the frames after the confirm leaves the coins, the pack and its tick together, or none of them.
TEST(GoldShopPurchase, AKillAfterConfirmingKeepsCostPackAndTickTogether) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string beforeFile = folder + "/before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(60);
        Driver driver({.dataFolder = folder});
        OpenFirstPack(driver);
        const Holdings before = Holdings::Now();
        std::ofstream(beforeFile) << before.coins << ' ' << before.hammers;
        driver.Tap("GoldShopConfirmAlert/m_buyBtn");
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    Holdings before;
    std::ifstream(beforeFile) >> before.coins >> before.hammers;
    ASSERT_GT(before.coins, 0);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    const Holdings after = Holdings::Now();
    const bool sold = after.bought != 0;
    EXPECT_EQ(after.coins, before.coins - (sold ? kPrice : 0));
    EXPECT_EQ(after.hammers, before.hammers + (sold ? kHammers : 0));
}

TEST(CoinShopLayout, TheRemoveAdsCardsTitleStandsClearOfItsButton) {
    Driver driver;
    driver.LaunchToHome(31);
    driver.Tap("ShopTab/Hit");
    driver.Wait(1.5f);
    const Ref<Node> card = driver.Find("CoinStoreCardItem_RemoveAd");
    ASSERT_TRUE(card && card->ActiveInHierarchy()) << driver.Describe();
    const Rect button = card->FindDescendant("m_buyBtn")->WorldRect();
    int captions = 0;
    for (const Ref<TextLabelEx>& label : card->GetComponentsInChildren<TextLabelEx>()) {
        if (label->node->IsChildOf(card->FindDescendant("m_buyBtn"))) continue;
        ++captions;
        EXPECT_FALSE(label->node->WorldRect().Overlaps(button)) << label->node->Name();
    }
    EXPECT_EQ(captions, 1);
}

// Lives for an hour come with no count: the pack says how long they last, never "x0".
TEST(CoinShopLayout, APackOfLivesForAWhileShowsHowLongTheyLast) {
    Driver driver;
    driver.LaunchToHome(25);
    // A Wednesday evening: the first slot sells an hour of lives for 600 coins.
    driver.MoveClock(double(DateTime(2026, 6, 3, 17).Stamp() - TimeU::Now()) / 1000);
    driver.Tap("ShopTab/Hit");
    driver.Wait(1.5f);
    ASSERT_TRUE(GoldShopMgr::Instance().GetGoldShopConfigByIndex(0));
    EXPECT_EQ(GoldShopMgr::Instance().GetGoldShopConfigByIndex(0)->Rewards, "1_0_3600");
    EXPECT_TRUE(driver.Shows("1h"));
    EXPECT_FALSE(driver.Shows("x0"));
}
