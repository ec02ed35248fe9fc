// The endless gift chain's window through taps: the free current cell is granted at the tap and the chain moves
// on, a waiting cell only shakes its lock, and a paid cell the store does not sell is never given away.
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "engine/storage/Files.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/Driver.h"
#include "lab/HomeColumns.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"
#include "tests/game/shop/StoreProducts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace {

ActivityData& Events() { return PlayerData::GetActivityData(); }

class EndlessGiftWindow : public testing::Test {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge)});
        MakeTheStoresProducts();
        Events().OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{21} * 24 * 3600 * 1000);
        Events().MergeItemNum = 5;
        Events().SaveData();
        ActivityHookTable::Of(ActivityType::EndlessGift)->check();
        ASSERT_TRUE(Events().IsActivityOpening(ActivityType::EndlessGift));
    }

    Ref<MergeEndlessGiftAlert> Open() {
        MergeEndlessGiftAlert::Open(ActivityType::Merge, "Click");
        const Ref<MergeEndlessGiftAlert> window =
            driver.WaitForWindow("MergeEndlessGiftAlert").As<MergeEndlessGiftAlert>();
        driver.Wait(0.5f);
        return window;
    }

    static std::vector<int> Shown(const Ref<MergeEndlessGiftAlert>& window) {
        std::vector<int> shown;
        for (const Ref<MergeEndlessGiftCell>& cell : window->cellList) shown.push_back(cell->curIdx);
        return shown;
    }

    // The hit effects seen in the window from a tap on the free first cell until the next cell has opened.
    std::set<std::string> HitsOfAClaim() {
        const Ref<MergeEndlessGiftAlert> window = Open();
        std::set<std::string> seen;
        const Ref<Node> tick = window->cellList[0]->completeTran;
        const auto look = [&] {
            window->node->ForEachInSubtree(false, [&](Node& each) {
                for (const std::string_view hit : {"MergeEndlessParticle_Hit", "BpLvParticle_Hit"})
                    if (each.Name().find(hit) != std::string::npos) seen.insert(std::string(hit));
                if (each.Name().find("MergeEndlessParticle_Hit") != std::string::npos)
                    EXPECT_LT(glm::distance(Vec2(each.Position()), Vec2(tick->Position())), 0.01f)
                        << "the hit stands on the tick";
            });
        };
        driver.Tap(window->cellList[0]->buyBtn->node);
        driver.WaitUntil("the chain to move on", [&] {
            look();
            return window->curRewardIdx == 1 && !window->Mask->ActiveSelf();
        });
        for (int frame = 0; frame < 60; ++frame) {
            driver.Step();
            look();
        }
        return seen;
    }

    Driver driver;
};

}

// A claim shows its hit where the tick stands, and the next cell's unlock shows one where its lock stands, before
// the lock opens; a low-end device has only their sounds and the lock's opening.
TEST_F(EndlessGiftWindow, AClaimAndTheNextUnlockShowTheirHitsUnlessTheDeviceIsLowEnd) {
    const int level = DeviceU::PerformanceLevel;
    DeviceU::PerformanceLevel = 0;
    ASSERT_FALSE(DeviceU::IsLowDevice());
    EXPECT_EQ(HitsOfAClaim(), (std::set<std::string>{"BpLvParticle_Hit", "MergeEndlessParticle_Hit"}));
    DeviceU::PerformanceLevel = level;
}

TEST_F(EndlessGiftWindow, OnALowEndDeviceAClaimAndAnUnlockShowNoHits) {
    const int level = DeviceU::PerformanceLevel;
    DeviceU::PerformanceLevel = 2;
    ASSERT_TRUE(DeviceU::IsLowDevice());
    EXPECT_TRUE(HitsOfAClaim().empty());
    DeviceU::PerformanceLevel = level;
}

TEST_F(EndlessGiftWindow, TheFreeCellIsGrantedAtTheTapAndTheChainMovesOnOnePlace) {
    const Ref<MergeEndlessGiftAlert> window = Open();
    EXPECT_EQ(Shown(window), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    driver.Tap(window->cellList[0]->buyBtn->node);
    // Saved before any animation: a kill now keeps both.
    EXPECT_EQ(Events().MergeEndlessGiftCount, 1);
    EXPECT_EQ(Events().MergeItemNum, 7);
    EXPECT_TRUE(window->Mask->ActiveSelf());
    driver.WaitUntil("the chain to move on", [&] { return window->curRewardIdx == 1 && !window->Mask->ActiveSelf(); });
    driver.Wait(0.5f);
    EXPECT_EQ(Shown(window), (std::vector<int>{6, 1, 2, 3, 4, 5}));
    EXPECT_EQ(window->cellList[1]->root->AnchoredPosition(), Vec2(window->cellPosList[0]));
    EXPECT_EQ(window->cellList[0]->root->AnchoredPosition(), Vec2(window->cellPosList[5]));
    EXPECT_EQ(Events().MergeEndlessGiftCount, 1) << "granted once";

    driver.Tap(window->cellList[2]->buyBtn->node);
    driver.Wait(0.5f);
    EXPECT_EQ(Events().MergeEndlessGiftCount, 1) << "a waiting cell only shakes its lock";
}

TEST_F(EndlessGiftWindow, APaidCellTheStoreDoesNotSellIsNeverGivenAway) {
    Events().MergeEndlessGiftCount = 1;
    // The store no longer knows the current cell's pack.
    const EndlessChain::Rows& rows = EndlessChain::RowsOf(*EndlessChain::GenerationOf(ActivityType::Merge));
    const std::string pack = rows.vos.at(size_t(EndlessChain::RowOf(rows, 1))).IapProduct;
    ASSERT_FALSE(pack.empty());
    ConfigMgr::Instance()->iapConfig.iapProductConfigDic.erase(pack);
    IapMgr::InitCfg();
    const Ref<MergeEndlessGiftAlert> window = Open();
    const int coins = PlayerData::GoldCoin();
    driver.Tap(window->cellList[0]->buyBtn->node);
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("9400001"))) << "no store sheet";
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2013007"))) << "the tap says the pack is not for sale now";
    driver.Wait(0.5f);
    EXPECT_EQ(Events().MergeEndlessGiftCount, 1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_FALSE(window->Mask->ActiveSelf());
}

// After a claim the chain moves on once the chest has opened; with single rewards the digging and order boards go
// on some 14 frames after the effect, while the earlier boards wait for the last of them to land.
// The first board's chain hangs its Easter banner over the title while the board wears the Easter look, and only then.
TEST_F(EndlessGiftWindow, TheFirstBoardsChainHangsTheEasterBannerInTheEasterLookOnly) {
    Events().SetActivityTheme(ActivityType::Merge, ActivityTheme::Easter);
    Ref<MergeEndlessGiftAlert> window = Open();
    ASSERT_TRUE(window->bannerContainer);
    EXPECT_EQ(window->bannerContainer->ChildCount(), 1);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("MergeEndlessGiftAlert");

    Events().SetActivityTheme(ActivityType::Merge, ActivityTheme::None);
    window = Open();
    EXPECT_EQ(window->bannerContainer->ChildCount(), 0);
}

TEST(EndlessGiftCellTiming, TheChainMovesOnAfterItsBoardsWait) {
    struct Case {
        ActivityType board;
        int chest, singles;
        float frames;
    };
    for (const Case& c :
         {Case{ActivityType::Merge, 3, 0, 44}, Case{ActivityType::Merge5, 3, 0, 44},
          Case{ActivityType::Merge, 1, 3, 52}, Case{ActivityType::Merge3, 0, 1, 30},
          Case{ActivityType::Merge5, 0, 3, 3 * 0.18333f + 14}, Case{ActivityType::Merge6, 2, 2, 2 * 0.18333f + 14}})
        EXPECT_FLOAT_EQ(MergeEndlessGiftCell::FramesBeforeStep(c.board, c.chest, c.singles), c.frames)
            << int(c.board) << " " << c.chest << " " << c.singles;
}

TEST(EndlessGiftWindowLayout, TheBodyScalesBetweenTheBannerHeightAndTheBestOne) {
    struct Case {
        int height;
        float floor;
        std::optional<float> scale;
    };
    for (const Case c : {Case{2220, 0.9f, 0.95f},
                         {2220, 0.86f, 0.91f},
                         {2040, 0.9f, 0.9f},
                         {1800, 0.86f, 0.86f},
                         {2400, 0.9f, std::nullopt}}) {
        const std::optional<float> scale = MergeEndlessGiftAlert::ContentScale(c.height, c.floor);
        ASSERT_EQ(scale.has_value(), c.scale.has_value()) << c.height;
        if (scale) EXPECT_NEAR(*scale, *c.scale, 1e-4) << c.height;
    }
}

// From the second board's out-of-boxes window at home: its gift button names the chain and opens it, and the free card
// is taken by a tap.
TEST(EndlessGiftFromTheBoard, TheOutOfBoxesGiftButtonOpensTheChainAndItsFreeCardIsTaken) {
    Driver driver;
    driver.LaunchToHome(60);
    QVConst::kDebugMode = 0; // the switchboard acts as in a development build
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::Merge2));
    driver.WaitUntil("the board's content", [] { return Events().IsActivityOpening(ActivityType::Merge2); });
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::EndlessGift2));
    ASSERT_TRUE(Events().IsActivityOpening(ActivityType::EndlessGift2));
    Events().Merge2ItemNum = 0;
    Events().Merge2EndlessGiftCount = 0;
    const int boxes = Events().Merge2ItemNum;

    MergeOffers::OpenGetBoxTips(ActivityType::Merge2);
    driver.WaitForWindow("Merge2GetBoxTips");
    EXPECT_TRUE(driver.Shows("Endless Gifts"));
    driver.Tap("Merge2GetBoxTips/giftBtn");
    const Ref<MergeEndlessGiftAlert> window =
        driver.WaitForWindow("Merge2EndlessGiftAlert").As<MergeEndlessGiftAlert>();
    driver.Wait(0.5f);
    driver.Tap(window->cellList[0]->buyBtn->node);
    EXPECT_EQ(Events().Merge2EndlessGiftCount, 1);
    EXPECT_EQ(Events().Merge2ItemNum, boxes + 2);
    driver.WaitUntil("the chain to move on", [&] { return window->curRewardIdx == 1 && !window->Mask->ActiveSelf(); });
    driver.Tap("Merge2EndlessGiftAlert/closeBtn");
    driver.WaitForWindowToClose("Merge2EndlessGiftAlert");
}

// The chain's button at home opens it, and its red dot goes once the player has looked.
TEST(EndlessGiftAtHome, TheButtonOpensTheChain) {
    Driver driver;
    // The column shows five offers at most: those above the chain, which open as their content comes, stay closed.
    ASSERT_THAT(HomeColumns::LaunchToHomeWithRoomFor(driver, 60, {ActivityType::EndlessGift2}), testing::IsEmpty());
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::Merge2));
    driver.WaitUntil("the board's content", [] { return Events().IsActivityOpening(ActivityType::Merge2); });
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::EndlessGift2));
    driver.Wait(1);
    EXPECT_EQ(PrefsU::GetInt("KOpenEndless2Times"), 0);
    driver.Tap("Endless2GiftBtn");
    driver.WaitForWindow("Merge2EndlessGiftAlert");
    EXPECT_EQ(PrefsU::GetInt("KOpenEndless2Times"), 1);
}

// A chain that closed after the player bought its first paid card hands out the free cards up to the next paid one at
// home, once.
TEST(EndlessGiftAtHome, AClosedChainsFreeCardsAreGrantedOnceInThePopUps) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    Events().MergeEndlessGiftCount = 4; // past two paid cards; the fifth and sixth are free, the seventh paid
    Events().SaveData();
    const int coins = PlayerData::GoldCoin();
    driver.Launch();
    driver.WaitForWindow("FlyRewardMergeActivity", 40);
    EXPECT_EQ(Events().MergeEndlessGiftCount, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100) << "granted once";
}

// A paid card through the store's confirm sheet: granted as the sale completes, and the chain moves on once the
// purchase result is closed.
TEST(EndlessGiftFromTheBoard, APaidCardIsGrantedWhenItsSaleCompletes) {
    Driver driver;
    driver.LaunchToHome(60);
    QVConst::kDebugMode = 0; // the switchboard acts as in a development build
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::Merge2));
    driver.WaitUntil("the board's content", [] { return Events().IsActivityOpening(ActivityType::Merge2); });
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::EndlessGift2));
    Events().Merge2EndlessGiftCount = 1; // the first paid card
    const int coins = PlayerData::GoldCoin();
    MergeEndlessGiftAlert::Open(ActivityType::Merge2, "Click");
    const Ref<MergeEndlessGiftAlert> window =
        driver.WaitForWindow("Merge2EndlessGiftAlert").As<MergeEndlessGiftAlert>();
    driver.Wait(0.5f);
    driver.Tap(window->cellList[0]->buyBtn->node);
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    EXPECT_EQ(Events().Merge2EndlessGiftCount, 1) << "nothing before the sale";
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(Events().Merge2EndlessGiftCount, 2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    driver.Tap("PayResultAlert/Button");
    driver.WaitUntil("the chain to move on", [&] { return window->curRewardIdx == 1 && !window->Mask->ActiveSelf(); });
    EXPECT_EQ(window->cellList[0]->curIdx, 7);
    EXPECT_EQ(Events().Merge2EndlessGiftCount, 2) << "granted once";
    EXPECT_FALSE(driver.Window("MailAlert")) << "the window shows the card taken; no mail tells it again";
}

// The digging and order boards' chains open with their board, from the first card, in the same window: the free card
// is granted at the tap into the board's own record, and the buy button has each board's size.
struct LaterBoard {
    ActivityType board, chain;
    const char* window;
    int& (*boxes)();
    float buttonScale; // 0: the template's own
};

class EndlessGiftLaterBoards : public testing::TestWithParam<LaterBoard> {};

TEST_P(EndlessGiftLaterBoards, TheFreeCardIsGrantedIntoTheBoardsOwnRecord) {
    const LaterBoard& c = GetParam();
    Driver driver;
    ReturnWithTheBoards(driver, {int(c.board)});
    MakeTheStoresProducts();
    Events().OpenActivity(c.board, TimeU::Now() + int64_t{21} * 24 * 3600 * 1000);
    Events().SaveData();
    const EndlessChain::Generation& g = *EndlessChain::GenerationOf(c.board);
    g.counter() = 4; // a past run's
    ActivityHookTable::Of(c.chain)->check();
    ASSERT_TRUE(Events().IsActivityOpening(c.chain));
    EXPECT_EQ(g.counter(), 0) << "a new run starts from the first card";
    c.boxes() = 0;

    MergeEndlessGiftAlert::Open(c.board, "Click");
    const Ref<MergeEndlessGiftAlert> window = driver.WaitForWindow(c.window).As<MergeEndlessGiftAlert>();
    driver.Wait(0.5f);
    if (c.buttonScale > 0) EXPECT_FLOAT_EQ(window->cellList[0]->buyBtn->node->LocalScale().x, c.buttonScale);
    driver.Tap(window->cellList[0]->buyBtn->node);
    EXPECT_EQ(g.counter(), 1);
    EXPECT_EQ(c.boxes(), 2);
    driver.WaitUntil("the chain to move on", [&] { return window->curRewardIdx == 1 && !window->Mask->ActiveSelf(); });
    EXPECT_EQ(g.counter(), 1) << "granted once";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, EndlessGiftLaterBoards,
    testing::Values(LaterBoard{ActivityType::Merge5, ActivityType::EndlessGift5, "Merge5EndlessGiftAlert",
                               []() -> int& { return PlayerData::GetMerge5Data().Merge5ItemNum; }, 0.44f},
                    LaterBoard{ActivityType::Merge6, ActivityType::EndlessGift6, "Merge6EndlessGiftAlert",
                               []() -> int& { return PlayerData::GetMerge6Data().Merge6ItemNum; }, 0}));

// The second board on its own schedule, a fortnight from 2027-03-15 08:00: the endless chain's time runs out seven
// days before the board's end, and at that moment, not at the home screen's next check, it gives way to the vertical
// chain and its button to the vertical chain's.
TEST(EndlessGiftAtHome, AtSevenDaysLeftTheChainGivesWayToTheVerticalChainAtOnce) {
    constexpr int64_t kRunStart = 1805097600000; // 2027-03-15 08:00 UTC
    constexpr int64_t kHour = int64_t{3600} * 1000;
    Driver driver({.now = kRunStart + kHour});
    // The column shows five offers at most: those above either chain, which open as their content comes, stay closed.
    ASSERT_THAT(HomeColumns::LaunchToHomeWithRoomFor(driver, 60,
                                                     {ActivityType::EndlessGift2, ActivityType::VerticalEndlessGift2}),
                testing::IsEmpty());
    ASSERT_TRUE(ActivitySwitchboard::Open(ActivityType::Merge2));
    driver.WaitUntil("the board's content", [] { return Events().IsActivityOpening(ActivityType::Merge2); });
    ASSERT_TRUE(ActivitySwitchboard::Release(ActivityType::Merge2));
    ASSERT_TRUE(ActivitySwitchboard::FreshStart(ActivityType::Merge2));
    ASSERT_EQ(Events().GetActivityInfo(ActivityType::Merge2).EndTime, kRunStart + 14 * 24 * kHour);
    ActivitySwitchboard::CheckNow(ActivityType::EndlessGift2);
    ActivitySwitchboard::NotifyEntry(ActivityType::EndlessGift2);
    ASSERT_TRUE(Events().IsActivityOpening(ActivityType::EndlessGift2));
    driver.Wait(2);
    driver.SetClock(kRunStart + 7 * 24 * kHour - 5000);
    driver.Wait(1);
    ASSERT_TRUE(driver.Find("Endless2GiftBtn")) << driver.Describe();

    driver.Wait(6);
    EXPECT_FALSE(Events().IsActivityOpening(ActivityType::EndlessGift2));
    EXPECT_TRUE(Events().IsActivityOpening(ActivityType::VerticalEndlessGift2));
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::VerticalEndlessGift2).EndTime, kRunStart + 14 * 24 * kHour);
    driver.Wait(1);
    EXPECT_FALSE(driver.Find("Endless2GiftBtn"));
    driver.Tap("VerticalEndless2GiftBtn");
    driver.WaitForWindow("Vertical2EndlessGiftAlert");
}
