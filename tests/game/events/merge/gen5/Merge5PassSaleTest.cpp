// The dig pass bought through the store from its own window: the sale opens the paid track in the frame it
// completes, saved with the record of the sale, and the open window unlocks every paid cell once the result closes.
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/TimeU.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/events/merge/gen5/Merge5Windows.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

namespace {

Merge5Data& SaleRecord() { return PlayerData::GetMerge5Data(); }
int PassesSold() { return PlayerData::GetIapData().GetIapPurchaseCount("MergePass"); }

// A dig open for three days, with the first two pass levels reached, its pass window open over the board.
Ref<MergePassAlert> ThePassWindow(Driver& driver, ActivityTheme look = ActivityTheme::None) {
    ReturnWithTheBoards(driver, {int(ActivityType::Merge5)});
    MakeTheStoresProducts();
    ActivityData& events = PlayerData::GetActivityData();
    events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    events.SetActivityTheme(ActivityType::Merge5, look);
    // An earlier board without a pass open beside it, as its own schedule may have it: the sale is still the dig's.
    events.OpenActivity(ActivityType::Merge2, TimeU::Now() + int64_t{2} * 24 * 3600 * 1000);
    events.SetActivityGuideState(ActivityType::Merge5, 2);
    events.SaveData();
    MergeDig::StartPeriod();
    SaleRecord().Merge5ShowLevel = 3;
    SaleRecord().SaveData();
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
    driver.WaitForWindow("Merge5View");
    driver.Tap("passEntryBtn");
    return driver.WaitForWindow("Merge5PassAlert").As<MergePassAlert>();
}

void BuyThePass(Driver& driver) {
    driver.Tap("Merge5PassAlert/buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
}

}

TEST(Merge5PassSale, TheSaleOpensThePaidTrackOnceAndTheOpenWindowUnlocksItsCells) {
    Driver driver;
    const Ref<MergePassAlert> window = ThePassWindow(driver);
    ASSERT_TRUE(IapMgr::GetProductByName("MergePass"));
    EXPECT_EQ(window->priceTxt->TextStr(), IapMgr::GetProductByName("MergePass")->GetLocalPriceStr());
    EXPECT_EQ(window->bottomLayout->Size().x, 890);
    EXPECT_TRUE(window->buyRoot->ActiveSelf());
    EXPECT_FALSE(window->checkMark->ActiveSelf());
    EXPECT_FALSE(driver.Find("PassLevel1/paidClaimBtn"));

    BuyThePass(driver);
    driver.WaitForWindow("PayResultAlert");
    EXPECT_TRUE(SaleRecord().IsUnlockPass) << "granted in the frame of the sale";
    EXPECT_EQ(PassesSold(), 1);
    EXPECT_FALSE(driver.Find("PassLevel1/paidClaimBtn")) << "the window waits for the result to close";

    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    driver.Step();
    // Both reached levels' paid cells are claimable now; the third level still waits for its item.
    EXPECT_TRUE(driver.Find("PassLevel1/paidClaimBtn"));
    EXPECT_TRUE(driver.Find("PassLevel2/paidClaimBtn"));
    EXPECT_FALSE(driver.Find("PassLevel3/paidClaimBtn"));
    EXPECT_EQ(window->bottomLayout->Size().x, 814);
    EXPECT_FALSE(window->buyRoot->ActiveSelf());
    EXPECT_TRUE(window->checkMark->ActiveSelf());

    const int shovels = SaleRecord().Merge5ItemNum;
    driver.Tap("PassLevel1/paidClaimBtn");
    driver.Step();
    EXPECT_EQ(SaleRecord().Merge5ItemNum, shovels + Merge5PassCFG::getVo(1)->PaidRewardCount);
    EXPECT_TRUE(SaleRecord().IsClaimPassReward(1, false));

    // The same sale delivered again changes nothing that was claimed.
    IapMgr::Iap_PurchaseSuccess(*IapMgr::GetProductByName("MergePass"));
    driver.Step();
    EXPECT_TRUE(SaleRecord().IsUnlockPass);
    EXPECT_TRUE(SaleRecord().IsClaimPassReward(1, false));
    EXPECT_EQ(SaleRecord().Merge5ItemNum, shovels + Merge5PassCFG::getVo(1)->PaidRewardCount);
}

TEST(Merge5PassSale, AKillAfterTheSaleKeepsThePaidTrackAndTheSaleTogether) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        ThePassWindow(driver);
        BuyThePass(driver);
        driver.Step(1);
    }));

    killed.OpenStage();
    const bool sold = PassesSold() == 1;
    EXPECT_EQ(SaleRecord().IsUnlockPass, sold);
    EXPECT_TRUE(sold) << "the confirm completes the sale at once";
}

// The window is titled with the pass's name in the board's look, the name its offer below says: the camp's pass is
// the "Camp Pass" at the top as in its words, not the plain dig's.
class Merge5PassTitle : public testing::TestWithParam<std::pair<ActivityTheme, const char*>> {};

TEST_P(Merge5PassTitle, TheWindowsTitleIsThePassItSells) {
    const auto& [look, name] = GetParam();
    Driver driver;
    const Ref<MergePassAlert> window = ThePassWindow(driver, look);
    const std::string pass = LanguageMgr::GetTextWithoutLocation(name);
    EXPECT_EQ(driver.TextOf("Merge5PassAlert/Title"), pass);
    EXPECT_EQ(window->bottomDesc->TextStr(), LanguageMgr::GetFormatText("2018325", {pass}));
}

INSTANTIATE_TEST_SUITE_P(, Merge5PassTitle,
                         testing::Values(std::pair{ActivityTheme::None, "2018373"},
                                         std::pair{ActivityTheme::SummerCamp, "2018338"}));
