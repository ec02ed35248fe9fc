// A stuck order board through its real window: the bar's refresh buttons, the free refresh of a dead-lock, and the
// paid refresh window with its coins and its advert.
#include "game/ads/ADMgr.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/gen6/Merge6RefreshOrderAlert.h"
#include "game/home/bars/ResourceBars.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "tests/game/ads/RewardAdvert.h"
#include "tests/game/events/merge/gen6/Merge6Fixture.h"

namespace {

// A board made order wanting the top of the second chain, which the board below never holds.
::Merge6OrderData WantsTopSecondFood(int character) {
    ::Merge6OrderData record;
    record.CharacterId = character;
    record.RemainTime = -1;
    record.IsExtraGenerated = true;
    record.ExtraOrderNeedIds = "210";
    return record;
}

// Every cell holds the top of the first chain: nothing merges, no cell is free, and no order can be served.
std::string StuckBoard() {
    std::string cells;
    for (int i = 0; i < MergeOrder::kGridCount; ++i) cells += (i ? "|" : "") + std::string("110");
    return cells;
}

class StuckBoardWindow : public OrderWindow {
protected:
    Ref<Merge6View> OpenStuck() {
        return Open(StuckBoard(), {WantsTopSecondFood(0), WantsTopSecondFood(1), WantsTopSecondFood(2)});
    }
    // Stuck, with the dead-lock's free refresh already taken: every refresh is sold in the paid window.
    Ref<Merge6View> OpenStuckWithTheFreeRefreshUsed() {
        const Ref<Merge6View> window = OpenStuck();
        Orders().Merge6DeadlockRefreshFreePending = false;
        return window;
    }
    // The refresh button of the shown order of `slot`.
    void TapRefresh(const Ref<Merge6View>& window, int slot) {
        const Ref<Merge6Order> order = ShownOrder(window, slot);
        ASSERT_TRUE(order);
        ASSERT_TRUE(order->_refreshBtn->ActiveSelf());
        driver.Tap(order->_refreshBtn->GetComponentInChildren<ButtonEx>()->node);
    }
    // The paid refresh window, opened by a tap on a refresh button.
    Ref<Merge6RefreshOrderAlert> PaidWindow() {
        return driver.WaitForWindow("Merge6RefreshOrderAlert").As<Merge6RefreshOrderAlert>();
    }
    std::vector<int> SavedNeeds(int slot) const {
        return ParseExtraOrderNeedIds(Orders().Merge6OrderData.at(size_t(slot)).ExtraOrderNeedIds)
            .value_or(std::vector<int>{});
    }
};

}

TEST_F(StuckBoardWindow, TheFreeRefreshMakesAReadyOrderAndTheNextOpensThePaidWindow) {
    const Ref<Merge6View> window = OpenStuck();
    EXPECT_TRUE(Orders().Merge6DeadlockRefreshMode);
    EXPECT_TRUE(Orders().Merge6DeadlockRefreshFreePending);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(ShownOrder(window, slot)->_refreshBtn->ActiveSelf());

    const int coins = PlayerData::GoldCoin();
    TapRefresh(window, 0);
    driver.Step(2);
    EXPECT_FALSE(driver.Window("Merge6RefreshOrderAlert")) << "the dead-lock's first refresh is free";
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(SavedNeeds(0), std::vector<int>(3, 110)) << "made of board foods";
    EXPECT_TRUE(window->board->Ready(0));
    EXPECT_TRUE(ShownOrder(window, 0)->_serveBtn->ActiveSelf());
    EXPECT_FALSE(Orders().Merge6DeadlockRefreshMode) << "a ready order ends the dead-lock";

    // The other orders keep their buttons; the next refresh is paid in the window.
    TapRefresh(window, 1);
    const Ref<Merge6RefreshOrderAlert> pay = PaidWindow();
    EXPECT_EQ(pay->_txtPaoInfo->TextStr(), "100");
    EXPECT_TRUE(pay->_coinBuyBtn->node->ActiveSelf());
    EXPECT_FALSE(pay->_lackCoinBuyBtn->node->ActiveSelf());
    driver.Tap("RefreshCoinBtn");
    driver.WaitForWindowToClose("Merge6RefreshOrderAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins - 100);
    EXPECT_EQ(SavedNeeds(1), std::vector<int>(3, 110));
    EXPECT_EQ(window->coinBar->coinCountText->TextStr(), NumberU::GetHumenReadStr(coins - 100));
}

TEST_F(StuckBoardWindow, TooFewCoinsShowTheShopButtonAndAWatchedAdvertRefreshesFree) {
    const Ref<Merge6View> window = OpenStuckWithTheFreeRefreshUsed();
    PlayerData::SetGoldCoin(99);
    TapRefresh(window, 2);
    const Ref<Merge6RefreshOrderAlert> pay = PaidWindow();
    EXPECT_FALSE(pay->_coinBuyBtn->node->ActiveSelf());
    EXPECT_TRUE(pay->_lackCoinBuyBtn->node->ActiveSelf());
    pay->OnClickCoinBuy();
    EXPECT_EQ(PlayerData::GoldCoin(), 99);
    EXPECT_EQ(SavedNeeds(2), std::vector<int>{210}) << "nothing taken, nothing changed";

    // An advert not watched to its end closes the window and changes nothing; a watched one refreshes.
    pay->OnRewardVideoEnd(false);
    driver.WaitForWindowToClose("Merge6RefreshOrderAlert");
    EXPECT_EQ(SavedNeeds(2), std::vector<int>{210});
    TapRefresh(window, 2);
    PaidWindow()->OnRewardVideoEnd(true);
    driver.WaitForWindowToClose("Merge6RefreshOrderAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), 99);
    EXPECT_EQ(SavedNeeds(2), std::vector<int>(3, 110));
}

TEST_F(StuckBoardWindow, TheAdvertButtonTakesATapOnlyWithAnAdvertLoaded) {
    const Ref<Merge6View> window = OpenStuckWithTheFreeRefreshUsed();
    TapRefresh(window, 0);
    const Ref<Merge6RefreshOrderAlert> pay = PaidWindow();
    EXPECT_FALSE(pay->_adBtn->Interactable());
    LoadRewardAdvert(driver);
    EXPECT_TRUE(pay->_adBtn->Interactable()) << "the advert's arrival wakes the button";
    driver.Tap("RefreshAdBtn");
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.WaitForWindowToClose("Merge6RefreshOrderAlert");
    EXPECT_EQ(SavedNeeds(0), std::vector<int>(3, 110));
}

// The refresh is the board's: an advert watched to its end pays it though the window that asked was closed while it
// played, and the music comes back.
TEST_F(StuckBoardWindow, AWatchedRefreshAdvertRefreshesTheOrderThoughItsWindowWentWhileItPlayed) {
    const Ref<Merge6View> window = OpenStuckWithTheFreeRefreshUsed();
    TapRefresh(window, 0);
    LoadRewardAdvert(driver);
    const Ref<Merge6RefreshOrderAlert> pay = PaidWindow();
    pay->RefreshAdButtonInteractable();
    driver.Tap("RefreshAdBtn");
    driver.Wait(8);
    pay->OnCloseBtn();
    driver.Step();
    ASSERT_FALSE(pay);
    driver.Tap("advertCloseBtn");
    driver.Wait(1);
    EXPECT_EQ(SavedNeeds(0), std::vector<int>(3, 110));
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
}

// The window waits for its advert's answer: a tap on the coin button in the moment after the advert's screen has gone,
// before the answer, neither takes coins for the refresh the advert pays nor refreshes the order twice.
TEST_F(StuckBoardWindow, ACoinTapAsTheAdvertsScreenGoesLeavesTheRefreshToTheAdvert) {
    const Ref<Merge6View> window = OpenStuckWithTheFreeRefreshUsed();
    const int coins = PlayerData::GoldCoin();
    TapRefresh(window, 0);
    LoadRewardAdvert(driver);
    PaidWindow()->RefreshAdButtonInteractable();
    driver.Tap("RefreshAdBtn");
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    // The first frame the coin button can be reached, if it ever can before the window goes.
    for (int frame = 0; frame < 30 && driver.Find("RefreshCoinBtn"); ++frame, driver.Step()) {
        if (const std::optional<Vec2> point = driver.ReachablePoint(driver.Find("RefreshCoinBtn"))) {
            driver.TapAt(*point);
            break;
        }
    }
    driver.WaitForWindowToClose("Merge6RefreshOrderAlert");
    driver.Wait(1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(SavedNeeds(0), std::vector<int>(3, 110));
}

// An advert whose answer never comes holds the window no longer than the adverts wait for one: the player closes it
// then, with the music back, and the order is as it was.
TEST_F(StuckBoardWindow, AnAdvertThatNeverAnswersLetsTheWindowGoAfterTheWait) {
    const Ref<Merge6View> window = OpenStuckWithTheFreeRefreshUsed();
    TapRefresh(window, 0);
    Services::Get().adverts = std::make_shared<SilentNetwork>();
    LoadRewardAdvert(driver);
    const Ref<Merge6RefreshOrderAlert> pay = PaidWindow();
    pay->RefreshAdButtonInteractable();
    driver.Tap("RefreshAdBtn");
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.Wait(1);
    driver.PressBack();
    driver.Step(2);
    ASSERT_TRUE(pay && !pay->IsClosed()) << "held for the answer";
    driver.Wait(ADMgr::kLongestAnswerWait);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
    driver.Tap("Merge6RefreshOrderAlert/Close");
    driver.WaitForWindowToClose("Merge6RefreshOrderAlert");
    EXPECT_EQ(SavedNeeds(0), std::vector<int>{210});
}

// The refresh's advert, refused because another advert came up in front in the moment before it: the music comes
// back, the window stays to be tried again and the order is as it was.
TEST_F(StuckBoardWindow, ARefusedRefreshAdvertGivesTheMusicBack) {
    const Ref<Merge6View> window = OpenStuckWithTheFreeRefreshUsed();
    TapRefresh(window, 0);
    const Ref<Merge6RefreshOrderAlert> pay = PaidWindow();
    LoadRewardAdvert(driver);
    const std::vector<int> before = SavedNeeds(0);
    pay->OnClickAdBtn();
    EXPECT_NEAR(AudioMgr::MusicVolume(), 0, 1e-3);
    ASSERT_TRUE(ADMgr::Instance()->ShowVideoAd(Unowned([](bool) {})));
    driver.Wait(0.5f);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
    EXPECT_TRUE(pay && !pay->IsClosed());
    EXPECT_EQ(SavedNeeds(0), before);
}

TEST_F(StuckBoardWindow, ABoardWithTwoFreeCellsAndNothingToDoGetsAFourthOrderItCanServe) {
    std::string cells;
    for (int i = 0; i < MergeOrder::kGridCount; ++i) cells += (i ? "|" : "") + std::string(i < 2 ? "0" : "110");
    const Ref<Merge6View> window = Open(cells);
    ASSERT_EQ(Orders().Merge6OrderData.size(), 4u);
    const ::Merge6OrderData& rescue = Orders().Merge6OrderData.back();
    EXPECT_TRUE(rescue.IsRescueGenerated);
    EXPECT_FALSE(Orders().Merge6DeadlockRefreshMode) << "two free cells are no dead-lock";
    const Ref<Merge6Order> shown = ShownOrder(window, 3);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->_serveBtn->ActiveSelf()) << "ready at once";
    // Three top foods pay four-figure smiles: each amount stays clear of the next icon and inside the plate.
    ASSERT_EQ(shown->_smileCountText->TextStr(), "+1 536");
    ASSERT_EQ(shown->_coinCountText->TextStr(), "+768");
    driver.Step();
    const Rect smile = driver.ScreenRectOf(shown->_smileCountText->node);
    const Rect coinIcon = driver.ScreenRectOf(shown->_coinCountText->node->Parent()->Children().front());
    const Rect coin = driver.ScreenRectOf(shown->_coinCountText->node);
    const Rect plate = driver.ScreenRectOf(shown->_plateRoot->Children().front());
    EXPECT_LE(smile.Max().x, coinIcon.Min().x) << "the smiles run into the coin";
    EXPECT_GE(smile.Min().x, plate.Min().x);
    EXPECT_LE(coin.Max().x, plate.Max().x);

    // Served, it leaves the bar rather than be replaced.
    const int coins = PlayerData::GoldCoin();
    driver.Tap(shown->_serveBtn->GetComponentInChildren<ButtonEx>()->node);
    driver.Step();
    EXPECT_EQ(Orders().Merge6OrderData.size(), 3u);
    EXPECT_GE(PlayerData::GoldCoin(), coins);
}

// A ready order that can be refreshed shows both buttons, side by side, and either takes its tap.
TEST_F(StuckBoardWindow, AReadyRefreshableOrderShowsItsRefreshButtonBesideTheServeButton) {
    ::Merge6OrderData record = WantsTopSecondFood(0);
    record.ExtraOrderNeedIds = "110";
    record.CanRefresh = true;
    ::Merge6OrderData waiting = WantsTopSecondFood(1);
    waiting.CanRefresh = true;
    const Ref<Merge6View> window = Open(Cells({{0, "110"}}), {record, waiting});
    const Ref<Merge6Order> order = ShownOrder(window, 0);
    ASSERT_TRUE(order);
    ASSERT_TRUE(window->board->Ready(0));
    EXPECT_TRUE(order->_serveBtn->ActiveSelf());
    EXPECT_TRUE(order->_refreshBtn->ActiveSelf()) << "the order can be refreshed while it is ready";
    EXPECT_FALSE(driver.ScreenRectOf(order->_serveBtn).Overlaps(driver.ScreenRectOf(order->_refreshBtn)));
    // Alone, the refresh button stands under the middle of its plate.
    const Ref<Merge6Order> alone = ShownOrder(window, 1);
    ASSERT_TRUE(alone);
    ASSERT_FALSE(alone->_serveBtn->ActiveSelf());
    EXPECT_NEAR(driver.ScreenRectOf(alone->_refreshBtn).Center().x, driver.ScreenRectOf(alone->_plateRoot).Center().x,
                2);

    // Not stuck, so no free refresh: the tap opens the paid window.
    TapRefresh(window, 0);
    driver.WaitForWindow("Merge6RefreshOrderAlert");
}

// Once the run has ended the paid refresh sells no more: a window left open refuses its coins and its advert, and an
// order's refresh opens none; an advert watched before the end still pays its refresh.
TEST_F(StuckBoardWindow, AnEndedRunSellsNoRefreshAndPaysAnAdvertWatchedBefore) {
    const Ref<Merge6View> window = OpenStuckWithTheFreeRefreshUsed();
    TapRefresh(window, 0);
    const Ref<Merge6RefreshOrderAlert> pay = PaidWindow();
    LoadRewardAdvert(driver);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge6).EndTime + 60'000);
    driver.Step();
    const int coins = PlayerData::GoldCoin();
    driver.Tap("RefreshCoinBtn");
    driver.Tap("RefreshAdBtn");
    driver.Wait(1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_FALSE(ADMgr::Instance()->IsAnotherAdvertInFront());
    EXPECT_EQ(SavedNeeds(0), std::vector<int>{210});
    pay->OnRewardVideoEnd(true);
    driver.WaitForWindowToClose("Merge6RefreshOrderAlert");
    EXPECT_EQ(SavedNeeds(0), std::vector<int>(3, 110)) << "the advert watched before the end";
    if (ShownOrder(window, 1) && ShownOrder(window, 1)->_refreshBtn->ActiveSelf()) {
        TapRefresh(window, 1);
        driver.Step(2);
        EXPECT_FALSE(driver.Window("Merge6RefreshOrderAlert"));
    }
}
