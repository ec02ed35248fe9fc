// The first boards' gift pack: on sale in a board's last 72 hours; its sale grants the pack and marks the free copy
// waiting in one frame, its window hands out the copy once, and another product's sale leaves the window alone.
#include "game/events/merge/offers/GiftPack.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/offers/MergeGiftAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

namespace {

ActivityData& PackRecord() { return PlayerData::GetActivityData(); }
constexpr int64_t kPackHour = int64_t{3600} * 1000;

// The game's own pack: 2000 coins, two of each in-level booster and 20 boxes.
constexpr int kPackCoins = 2000, kPackBoxes = 20;

void PackOnSaleForFirstBoard(int64_t left = 48 * kPackHour) {
    MakeTheStoresProducts();
    ActivityMgr::Init();
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge)};
    PackRecord().OpenActivity(ActivityType::Merge, TimeU::Now() + left);
    PackRecord().MergeItemNum = 5;
    PackRecord().SaveData();
    ActivityMgr::CheckMergeGiftActivity();
}

}

TEST(GiftPack, SellsOnlyInItsBoardsLast72Hours) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    for (const auto& [left, open] :
         {std::pair{72 * kPackHour + 1000, false}, {72 * kPackHour, true}, {kPackHour, true}}) {
        PackRecord().SetActivityState(ActivityType::MergeGift, ActivityInfo::kClosed);
        PackOnSaleForFirstBoard(left);
        EXPECT_EQ(PackRecord().IsActivityOpening(ActivityType::MergeGift), open) << left;
    }
    // Back above 72 hours (a forced board), the pack closes again, unless the switchboard forces it open.
    PackOnSaleForFirstBoard(100 * kPackHour);
    EXPECT_TRUE(PackRecord().IsActivityClosed(ActivityType::MergeGift));
    const int mode = std::exchange(QVConst::kDebugMode, 0);
    EXPECT_EQ(ActivitySwitchboard::Run("open MergeGift"), "");
    QVConst::kDebugMode = mode;
    EXPECT_TRUE(PackRecord().IsActivityOpening(ActivityType::MergeGift));
}

TEST(GiftPack, ThePurchaseThenTheFreeCopyByTapsEachGrantedOnce) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    PackOnSaleForFirstBoard();
    ASSERT_TRUE(PackRecord().IsActivityOpening(ActivityType::MergeGift));
    const int coins = PlayerData::GoldCoin();

    MergeGiftAlert::Open(ActivityType::Merge);
    Ref<MergeGiftAlert> window = driver.WaitForWindow("MergeGiftAlert").As<MergeGiftAlert>();
    driver.Wait(0.5f);
    ASSERT_TRUE(window->iapProduct);
    EXPECT_EQ(window->rewardCfgStr, "2_2000|11_2|12_2|13_2|14_2|41_20");

    driver.Tap(window->freeBtn->node);
    driver.Wait(0.5f);
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 0) << "a locked copy only swings its lock";
    EXPECT_EQ(PlayerData::GoldCoin(), coins);

    // Another product's sale is not this window's.
    IapProduct* other = IapMgr::GetProductByName("Coin_1");
    ASSERT_TRUE(other);
    ObserverMgr::notifyObserver("CoinStore_PaySuccess", other);
    driver.Step();
    EXPECT_FALSE(window->Mask->ActiveSelf());
    EXPECT_TRUE(window->node->ActiveInHierarchy());

    driver.Tap(window->buyBtn->node);
    driver.Tap("Row/confirmBtn");
    // Granted and marked in the frame of the sale, before any window is closed.
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 1);
    EXPECT_EQ(PackRecord().MergeGiftCount, 1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kPackCoins);
    EXPECT_EQ(PackRecord().MergeItemNum, 5 + kPackBoxes);
    driver.WaitForWindow("PayResultAlert");
    driver.Tap("PayResultAlert/Button");

    // The window comes back with its lock opening, and only the claim button live.
    const auto shown = [] {
        return UIMgr::Instance()->GetAlert<MergeGiftAlert>(MergeGiftAlert::KeyOf(ActivityType::Merge));
    };
    driver.WaitUntil("the pack's window to come back", [&] { return shown() && shown()->rewardConfigSet; });
    window = shown();
    driver.Wait(1);
    EXPECT_FALSE(window->buyBtn->node->ActiveSelf());
    driver.Tap(window->freeBtn->node);
    // A second press in the same moment, before the button has shrunk away.
    const std::optional<Vec2> again = driver.ReachablePoint(window->freeBtn->node);
    ASSERT_TRUE(again);
    driver.TapAt(*again);
    driver.Wait(1.5f);
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 2);
    EXPECT_EQ(PackRecord().MergeGiftCount, 2);
    EXPECT_EQ(PackRecord().GetActivityInfo(ActivityType::MergeGift).State, ActivityInfo::kFinished);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2 * kPackCoins) << "the copy once, whatever the taps";
    EXPECT_EQ(PackRecord().MergeItemNum, 5 + 2 * kPackBoxes);
}

// Back is the window's close, before the pack is bought and after: it closes the window with nothing given, the
// copy bought stays waiting, and the window that comes back for it hands it out once, though Back closes it in the
// second of the claim.
TEST(GiftPack, BackClosesTheWindowAndTheCopyWaitsForItsReturn) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    PackOnSaleForFirstBoard();
    const int coins = PlayerData::GoldCoin();
    MergeGiftAlert::Open(ActivityType::Merge);
    driver.WaitForWindow("MergeGiftAlert");
    driver.PressBack();
    driver.WaitForWindowToClose("MergeGiftAlert");
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);

    ActivityMgr::BuyCurMergeGiftActivitySale(false); // as the store's grant records the sale
    MergeGiftAlert::Open(ActivityType::Merge);
    driver.WaitForWindow("MergeGiftAlert");
    driver.Wait(0.5f);
    static int queueGoesOn = 0;
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", [] { ++queueGoesOn; });
    driver.PressBack();
    driver.WaitForWindowToClose("MergeGiftAlert");
    driver.Wait(1.5f);
    EXPECT_EQ(queueGoesOn, 1) << "the pop-up queue goes on";
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 1) << "the copy still waits";
    EXPECT_TRUE(PackRecord().IsActivityOpening(ActivityType::MergeGift));
    EXPECT_EQ(PlayerData::GoldCoin(), coins);

    MergeGiftAlert::Open(ActivityType::Merge);
    const Ref<MergeGiftAlert> back = driver.WaitForWindow("MergeGiftAlert").As<MergeGiftAlert>();
    driver.Wait(0.5f);
    EXPECT_FALSE(back->buyBtn->node->ActiveSelf()) << "only the claim is live";
    driver.Tap(back->freeBtn->node);
    driver.PressBack();
    driver.Step(2);
    EXPECT_TRUE(!back || back->IsClosed()) << "Back is the close while the copy is claimed, too";
    driver.Wait(1.5f);
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 2);
    EXPECT_EQ(PackRecord().GetActivityInfo(ActivityType::MergeGift).State, ActivityInfo::kFinished);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kPackCoins) << "the copy, once";
}

TEST(GiftPack, AKillAfterTheSaleKeepsThePackAndItsWaitingCopyTogether) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        PackOnSaleForFirstBoard();
        IapMgr::Iap_PurchaseSuccess(*GiftPack::Product());
        driver.Step(1);
    }));

    killed.OpenStage();
    ASSERT_EQ(PlayerData::GetIapData().GetIapPurchaseCount("Merge_1"), 1) << "everything was written in the frame";
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 1);
    EXPECT_EQ(PackRecord().MergeItemNum, 5 + kPackBoxes);

    // Once the board has ended, the waiting copy is handed out by the pack's check, once.
    MakeTheStoresProducts();
    const int coins = PlayerData::GoldCoin();
    PackRecord().SetActivityEndTime(ActivityType::Merge, TimeU::Now() - 1000);
    ActivityMgr::CheckMergeGiftActivity();
    ActivityMgr::CheckMergeGiftActivity();
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kPackCoins);
}

// A tap on the button of a first board that has ended while its pack's free copy waits hands the copy out first, in
// the merge reward window, and opens the board once that window is done; the copy is the player's once.
TEST(GiftPack, ATapOnAnEndedBoardGrantsTheWaitingCopyBeforeTheBoardOpens) {
    Driver driver;
    driver.LaunchToHome(60);
    QVConst::kDebugMode = 0; // the switchboard acts as in a development build
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::Merge));
    driver.WaitUntil("the board's content", [] { return PackRecord().IsActivityOpening(ActivityType::Merge); });
    driver.Wait(1);
    ASSERT_TRUE(driver.ReachablePoint(driver.Find("MainSceneUI/MergeBtn"))) << driver.Describe();
    ActivitySwitchboard::SetSwitch(ActivityType::Merge, ActivitySwitchboard::kNormal);
    PackRecord().MergeGiftClaimCount = 1;
    PackRecord().SetActivityEndTime(ActivityType::Merge, TimeU::Now() - 1000);
    PackRecord().SaveData();
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/MergeBtn");
    driver.WaitForWindow("FlyRewardMergeActivity");
    EXPECT_FALSE(driver.Window("MergeView")) << "the copy comes first";
    EXPECT_EQ(PackRecord().MergeGiftClaimCount, 0);
    EXPECT_GT(PlayerData::GoldCoin(), coins);
    const int granted = PlayerData::GoldCoin();
    driver.WaitUntil("the board after the copy", [&] {
        if (driver.Window("MergeView")) return true;
        if (driver.ReachablePoint(driver.Find("FlyRewardMergeActivity/getRewardBtn")))
            driver.Tap("FlyRewardMergeActivity/getRewardBtn", 1);
        driver.Wait(0.5f);
        return false;
    });
    EXPECT_FALSE(driver.Window("FlyRewardMergeActivity"));
    EXPECT_EQ(PlayerData::GoldCoin(), granted) << "granted once";
}

// The home queue opens the pack's window while it is on sale: with the board running and 48 hours left, a walk home
// brings it once the pop-ups before it in the queue (three a visit at most) have had their turn.
TEST(GiftPack, TheHomeQueueOpensItsWindowWhileItIsOnSale) {
    Driver driver;
    driver.SaveAtSecondRoom(60);
    driver.FetchEventContent(ActivityType::Merge);
    driver.Launch();
    driver.WaitForHome();
    MakeTheStoresProducts();
    PackRecord().OpenActivity(ActivityType::Merge, TimeU::Now() + 48 * kPackHour);
    PackRecord().SetActivityTheme(ActivityType::Merge, ActivityTheme::None);
    PackRecord().SaveData();
    ActivityMgr::CheckMergeGiftActivity();
    ASSERT_TRUE(PackRecord().IsActivityOpening(ActivityType::MergeGift));

    bool shown = false;
    for (int visit = 1; visit <= 10 && !shown; ++visit) {
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
        driver.WaitForHome();
        // The walk's pop-ups, the pack's window among them or not, each passed by with the back key.
        for (float quiet = 0; quiet < 3; quiet += 0.1f) {
            if (driver.Window("MergeGiftAlert")) {
                shown = true;
                break;
            }
            if (!driver.PopupNames().empty()) {
                driver.PressBack();
                quiet = 0;
            }
            driver.Wait(0.1f);
        }
    }
    EXPECT_TRUE(shown) << "the pack's window came in none of ten walks home";
    EXPECT_EQ(PackRecord().GetActivityInfo(ActivityType::MergeGift).PopupTotalTimes, 1);
}
