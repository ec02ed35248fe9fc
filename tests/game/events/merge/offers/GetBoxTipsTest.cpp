// The out-of-boxes window of the digging and the order boards by taps: an advert gives two of the board's items up to
// the day's cap, saved with the day's count, a refused advert gives the music back, and the discounted pack is sold
// through the store once a run, granted with its record in the frame of the sale.
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeGetBoxTips.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"
#include "tests/game/ads/RewardAdvert.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct OutOfBoxesBoard {
    const char* name;
    ActivityType type;
    const char* window;
    int& (*items)();
    const char* advertGives; // what the window says the advert brings
};

const OutOfBoxesBoard kOutOfBoxesBoards[] = {
    {"Dig", ActivityType::Merge5, "Merge5GetBoxTips",
     []() -> int& { return PlayerData::GetMerge5Data().Merge5ItemNum; }, "2 shovels"},
    {"Orders", ActivityType::Merge6, "Merge6GetBoxTips",
     []() -> int& { return PlayerData::GetMerge6Data().Merge6ItemNum; }, "2 energy"},
};

// The game's own discounted pack: 1500 coins and 15 of the open board's items.
constexpr int kDiscountCoins = 1500, kDiscountItems = 15;

void OpenBoardWithoutItems(const OutOfBoxesBoard& b) {
    MakeTheStoresProducts();
    ActivityMgr::Init();
    GameMgr::HadDownloadedActivityList = {int(b.type)};
    b.items() = 0;
    PlayerData::GetMerge5Data().SaveData();
    PlayerData::GetMerge6Data().SaveData();
    ActivityData& events = PlayerData::GetActivityData();
    events.OpenActivity(b.type, TimeU::Now() + int64_t{10} * 24 * 3600 * 1000);
    events.SaveData();
}

class OutOfBoxes : public testing::TestWithParam<OutOfBoxesBoard> {
protected:
    void SetUp() override {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        OpenBoardWithoutItems(GetParam());
    }

    Ref<Merge2GetBoxTips> Open() {
        MergeOffers::OpenGetBoxTips(GetParam().type);

        const Ref<Merge2GetBoxTips> tips = driver.WaitForWindow(GetParam().window).As<Merge2GetBoxTips>();
        driver.Wait(0.5f);
        return tips;
    }

    Driver driver;
};

}

TEST_P(OutOfBoxes, AnAdvertGivesTwoUntilTheDaysCap) {
    const OutOfBoxesBoard& b = GetParam();
    LoadRewardAdvert(driver);
    const int cap = ADMgr::mergeAdVo()->Caps;
    const auto watched = [&] {
        return b.type == ActivityType::Merge5 ? PlayerData::Merge5AdDailyTimes() : PlayerData::Merge6AdDailyTimes();
    };
    b.type == ActivityType::Merge5 ? PlayerData::SetMerge5AdDailyTimes(cap - 1)
                                   : PlayerData::SetMerge6AdDailyTimes(cap - 1);
    const Ref<Merge2GetBoxTips> tips = Open();
    EXPECT_NE(tips->descText->TextStr().find(b.advertGives), std::string::npos) << tips->descText->TextStr();
    ASSERT_TRUE(tips->adBtn->ActiveSelf());
    // One closed before its bar is full gives nothing and leaves the day's count as it was.
    driver.Tap(tips->adBtn);
    driver.WaitUntil("the advert", [this] { return bool(driver.Find("advertCloseBtn")); }, 10);
    driver.Tap("advertCloseBtn");
    driver.Wait(2);
    EXPECT_EQ(b.items(), 0);
    EXPECT_EQ(watched(), cap - 1);
    UIMgr::Instance()->CloseAllAlert();
    driver.WaitUntil("another advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 60);
    const Ref<Merge2GetBoxTips> tips2 = Open();
    ASSERT_TRUE(tips2->adBtn->ActiveSelf());
    driver.Tap(tips2->adBtn);
    WatchAdvertToItsEnd(driver);
    driver.WaitUntil("the items", [&] { return b.items() > 0; }, 10);
    EXPECT_EQ(b.items(), 2);
    EXPECT_EQ(watched(), cap);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
    driver.Wait(1);
    UIMgr::Instance()->CloseAllAlert();
    driver.Wait(0.5f);

    const Ref<Merge2GetBoxTips> again = Open();
    EXPECT_FALSE(again->adBtn->ActiveSelf()) << "the day's adverts are spent";
    EXPECT_FALSE(again->adBtnGray->ActiveSelf());
}

TEST_P(OutOfBoxes, APackIsSoldThroughTheStoreOnceARun) {
    const OutOfBoxesBoard& b = GetParam();
    const Ref<Merge2GetBoxTips> tips = Open();
    ASSERT_TRUE(tips->giftGo->ActiveSelf());
    ASSERT_TRUE(tips->Product());
    EXPECT_EQ(tips->leftProductText->TextStr(), "x15");
    EXPECT_TRUE(tips->IsDiscountAnimPlaying());
    driver.Wait(1.5f);
    EXPECT_FALSE(tips->IsDiscountAnimPlaying());
    const int coins = PlayerData::GoldCoin();

    // Another product's sale leaves the window as it is.
    ObserverMgr::notifyObserver("CoinStore_PaySuccess", IapMgr::GetProductByName("Coin_1"));
    driver.Step();
    EXPECT_FALSE(tips->IsClosed());

    driver.Tap(tips->buyGiftBtn->node);
    driver.Tap("Row/confirmBtn");
    EXPECT_TRUE(MergeU::HasBoughtMergeGift(b.type)) << "recorded in the frame of the sale";
    EXPECT_EQ(b.items(), kDiscountItems);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kDiscountCoins);
    driver.WaitForWindow("PayResultAlert");
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindow("FlyRewardCollectActivity");
    EXPECT_FALSE(driver.Window(b.window)) << "the window gave way to the rewards";
    EXPECT_EQ(b.items(), kDiscountItems) << "shown, not granted again";
    UIMgr::Instance()->CloseAllAlert();
    driver.Wait(0.5f);

    const Ref<Merge2GetBoxTips> again = Open();
    EXPECT_FALSE(again->giftGo->ActiveSelf()) << "bought this run";
    again->OnBuyGiftClick();
    EXPECT_FALSE(IapMgr::IsPurchasing());
}

INSTANTIATE_TEST_SUITE_P(Boards, OutOfBoxes, testing::ValuesIn(kOutOfBoxesBoards),
                         [](const testing::TestParamInfo<OutOfBoxesBoard>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The board's out-of-boxes window, once an advert is loaded.
Ref<Merge2GetBoxTips> OpenWithAnAdvert(Driver& driver, const OutOfBoxesBoard& b) {
    LoadRewardAdvert(driver);
    MergeOffers::OpenGetBoxTips(b.type);
    const Ref<Merge2GetBoxTips> tips = driver.WaitForWindow(b.window).As<Merge2GetBoxTips>();
    driver.Wait(0.5f);
    return tips;
}

// The same on a fresh stage of a returning player whose board has no items left.
Ref<Merge2GetBoxTips> OnAStageWithAnAdvert(Driver& driver, const OutOfBoxesBoard& b) {
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    OpenBoardWithoutItems(b);
    return OpenWithAnAdvert(driver, b);
}

}

TEST(OutOfBoxesAdvert, ARefusedAdvertGivesTheMusicBackAndMayBeTriedAgain) {
    Driver driver;
    const OutOfBoxesBoard& b = kOutOfBoxesBoards[1];
    const Ref<Merge2GetBoxTips> tips = OnAStageWithAnAdvert(driver, b);

    driver.Tap(tips->adBtn);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 0, 1e-3);
    // Another advert takes the screen first, so the window's own is refused.
    ASSERT_TRUE(ADMgr::Instance()->ShowVideoAd(Unowned([](bool) {})));
    driver.Wait(0.5f);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
    EXPECT_FALSE(tips->IsClosed());
    EXPECT_EQ(b.items(), 0);
}

namespace {

// Plays on the order board without energy in a game of its own, which is killed a frame after `play`.
testing::AssertionResult KilledAfter(const KilledGame& killed,
                                     const std::function<void(Driver&, const OutOfBoxesBoard&)>& play) {
    return killed.Play([&](Driver& driver) {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        OpenBoardWithoutItems(kOutOfBoxesBoards[1]);
        play(driver, kOutOfBoxesBoards[1]);
        driver.Step(1);
    });
}

}

TEST(OutOfBoxesAdvert, AKillOnceTheAdvertHasPaidKeepsItsTwoWithTheDaysCount) {
    const OutOfBoxesBoard& b = kOutOfBoxesBoards[1];
    KilledGame killed;
    EXPECT_TRUE(KilledAfter(killed, [](Driver& driver, const OutOfBoxesBoard& b) {
        driver.Tap(OpenWithAnAdvert(driver, b)->adBtn);
        WatchAdvertToItsEnd(driver);
        driver.WaitUntil("the items", [&] { return b.items() > 0; }, 10);
    }));

    killed.OpenStage();
    EXPECT_EQ(b.items(), 2);
    EXPECT_EQ(PlayerData::Merge6AdDailyTimes(), 1);
}

TEST(OutOfBoxesPack, AKillAfterTheSaleKeepsThePackAndItsRecordTogether) {
    const OutOfBoxesBoard& b = kOutOfBoxesBoards[1];
    KilledGame killed;
    EXPECT_TRUE(KilledAfter(killed, [](Driver&, const OutOfBoxesBoard&) {
        IapMgr::Iap_PurchaseSuccess(*IapMgr::GetProductByName("MergeGift"));
    }));

    GameMgr::HadDownloadedActivityList = {int(b.type)};
    killed.OpenStage();
    ASSERT_EQ(PlayerData::GetIapData().GetIapPurchaseCount("MergeGift"), 1);
    EXPECT_TRUE(MergeU::HasBoughtMergeGift(b.type));
    EXPECT_EQ(b.items(), kDiscountItems);
}

namespace {

// Boards the calendar runs beside the digging board.
struct Schedule {
    const char* name;
    std::vector<ActivityType> alsoOpen;
};

const Schedule kSchedules[] = {
    {"FirstFourthAndFifth", {ActivityType::Merge, ActivityType::Merge4}},
    {"SecondAndFifth", {ActivityType::Merge2}},
};

class OutOfBoxesBeside : public testing::TestWithParam<Schedule> {};

}

// Several boards run at once on the calendar: the digging board's pack, bought from its own window, is recorded on the
// digging board whichever others run beside it, so it is sold once, and the boards beside it keep theirs on sale.
TEST_P(OutOfBoxesBeside, ThePackIsRecordedOnTheBoardThatSoldIt) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    const OutOfBoxesBoard& dig = kOutOfBoxesBoards[0];
    OpenBoardWithoutItems(dig);
    ActivityData& events = PlayerData::GetActivityData();
    for (const ActivityType other : GetParam().alsoOpen) {
        events.OpenActivity(other, TimeU::Now() + int64_t{10} * 24 * 3600 * 1000);
        GameMgr::HadDownloadedActivityList.push_back(int(other));
    }
    events.SaveData();
    const int coins = PlayerData::GoldCoin();

    MergeOffers::OpenGetBoxTips(dig.type);
    const Ref<Merge2GetBoxTips> tips = driver.WaitForWindow(dig.window).As<Merge2GetBoxTips>();
    driver.Wait(0.5f);
    ASSERT_TRUE(tips->giftGo->ActiveSelf());
    driver.Tap(tips->buyGiftBtn->node);
    driver.Tap("Row/confirmBtn");
    EXPECT_TRUE(MergeU::HasBoughtMergeGift(dig.type));
    for (const ActivityType other : GetParam().alsoOpen)
        EXPECT_FALSE(MergeU::HasBoughtMergeGift(other)) << EnumName(other) << " sold nothing";
    driver.WaitForWindow("PayResultAlert");
    driver.Tap("PayResultAlert/Button");
    driver.Wait(1);
    UIMgr::Instance()->CloseAllAlert();
    driver.Wait(0.5f);

    MergeOffers::OpenGetBoxTips(dig.type);
    const Ref<Merge2GetBoxTips> again = driver.WaitForWindow(dig.window).As<Merge2GetBoxTips>();
    driver.Wait(0.5f);
    EXPECT_FALSE(again->giftGo->ActiveSelf()) << "bought once this run";
    again->OnBuyGiftClick();
    EXPECT_FALSE(IapMgr::IsPurchasing());
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount("MergeGift"), 1);
    EXPECT_EQ(dig.items(), kDiscountItems);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kDiscountCoins);
}

INSTANTIATE_TEST_SUITE_P(Calendar, OutOfBoxesBeside, testing::ValuesIn(kSchedules),
                         [](const testing::TestParamInfo<Schedule>& info) { return std::string(info.param.name); });

// The advert's boxes are paid at its end even when its window went while it played.
TEST(OutOfBoxesAdvert, AnAdvertWatchedToItsEndPaysThoughItsWindowWasDestroyed) {
    Driver driver;
    const OutOfBoxesBoard& b = kOutOfBoxesBoards[0];
    const Ref<Merge2GetBoxTips> tips = OnAStageWithAnAdvert(driver, b);
    driver.Tap(tips->adBtn);
    driver.WaitUntil("the advert", [&] { return bool(driver.Find("advertCloseBtn")); }, 10);
    // The board's run closes every window over it while the advert is up.
    UIMgr::Instance()->CloseAllAlert();
    driver.Wait(0.5f);
    ASSERT_FALSE(tips) << "the window is gone";
    WatchAdvertToItsEnd(driver);
    driver.WaitUntil("the boxes", [&] { return b.items() > 0; }, 10);
    EXPECT_EQ(b.items(), 2);
    EXPECT_EQ(PlayerData::Merge5AdDailyTimes(), 1);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
}

namespace {

struct ChainWay {
    const char* name;
    const OutOfBoxesBoard* board;
    ActivityType chain;
    const char* chainWindow;
};

const ChainWay kChainWays[] = {
    {"DigEndless", &kOutOfBoxesBoards[0], ActivityType::EndlessGift5, "Merge5EndlessGiftAlert"},
    {"DigVertical", &kOutOfBoxesBoards[0], ActivityType::VerticalEndlessGift5, "Vertical5EndlessGiftAlert"},
    {"OrdersEndless", &kOutOfBoxesBoards[1], ActivityType::EndlessGift6, "Merge6EndlessGiftAlert"},
    {"OrdersVertical", &kOutOfBoxesBoards[1], ActivityType::VerticalEndlessGift6, "Vertical6EndlessGiftAlert"},
};

class OutOfBoxesChainWay : public testing::TestWithParam<ChainWay> {};

}

// The order board has no chain button of its own: its chains are reached, beside home, from its out-of-energy window,
// as the digging board's are too. The window's gift button opens the chain that runs, the endless one or the tower of
// the board's last days, and gives way to it.
TEST_P(OutOfBoxesChainWay, TheGiftButtonOpensTheChainThatRuns) {
    const ChainWay& w = GetParam();
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    OpenBoardWithoutItems(*w.board);
    PlayerData::GetActivityData().OpenActivity(w.chain, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    PlayerData::GetActivityData().SaveData();

    MergeOffers::OpenGetBoxTips(w.board->type);
    const Ref<Merge2GetBoxTips> tips = driver.WaitForWindow(w.board->window).As<Merge2GetBoxTips>();
    driver.Wait(0.5f);
    ASSERT_TRUE(tips->giftBtn->ActiveSelf());
    driver.Tap(tips->giftBtn);
    driver.WaitForWindow(w.chainWindow);
    driver.WaitForWindowToClose(w.board->window);
}

INSTANTIATE_TEST_SUITE_P(Boards, OutOfBoxesChainWay, testing::ValuesIn(kChainWays),
                         [](const testing::TestParamInfo<ChainWay>& info) { return std::string(info.param.name); });
