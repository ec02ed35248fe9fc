// The holiday gift series with the game's own tables: the tier a period opens at, its rise with purchases and its
// drops, the one period the two series share, and the monthly gift's free part when its month ends unclaimed.
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/config/CfgFiles.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/holiday_gifts/HolidayGiftTierData.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

namespace {

using enum ActivityType;
using Owner = HolidayGiftPeriodOwner;

ActivityData& Events() { return PlayerData::GetActivityData(); }
HolidayGiftTierData& Period() { return PlayerData::GetHolidayGiftTierData(); }
int StateOf(ActivityType type) { return Events().GetActivityInfo(type).State; }

constexpr ActivityType kMonthly[] = {MonthlyGift,  MonthlyGift2, MonthlyGift3, MonthlyGift4,
                                     MonthlyGift5, MonthlyGift6, MonthlyGift7, MonthlyGift8};

class HolidayGifts : public testing::Test {
protected:
    HolidayGifts() {
        WallClock::Simulate(DateTime(2026, 3, 6, 9).Stamp());
        CfgFiles::LoadAll();
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        MakeTheStoresProducts();
        GameMgr::HadDownloadedActivityList = {int(NewYearGift), int(MonthlyGift)};
        ActivityMgr::Init();
        ActivityMgr::newYearType = ActivityMgr::monthlyGiftType = None;
    }

    static void Spent(float total, float lastWeek) {
        PlayerData::GetIapData().totalPurchaseAmount = total;
        PlayerData::GetIapData().lastWeekPurchaseAmount = lastWeek;
    }

    static void FreshRecord() {
        PlayerData::SetHolidayGiftTierData({});
        for (const ActivityType type : kMonthly) Events().activityInfos[int(type)] = {.Id = int(type), .EndTime = -1};
    }
};

}

TEST_F(HolidayGifts, AFirstPeriodOpensAtTheTierThatSpendingEarns) {
    struct Case {
        float total, lastWeek;
        int tier;
    };
    for (const Case c : {Case{0, 0, 1}, Case{15, 10, 2}, Case{60, 30, 3}, Case{500, 150, 4}}) {
        FreshRecord();
        Spent(c.total, c.lastWeek);
        ActivityMgr::CheckMonthlyGiftActivity(false, None);
        EXPECT_EQ(ActivityMgr::monthlyGiftType, kMonthly[c.tier - 1]) << c.lastWeek;
        EXPECT_EQ(Period().CurTier, c.tier);
        EXPECT_EQ(StateOf(MonthlyGift), c.tier == 1 ? 1 : 2) << "a higher tier keeps the base in the period";
        EXPECT_EQ(Period().PeriodEndTime, DateTime(2026, 4, 1, 8).Stamp());
    }
    EXPECT_EQ(ActivityMgr::GetWPaidType(10), 1);
    EXPECT_EQ(ActivityMgr::GetWPaidType(40), 3);
    EXPECT_EQ(ActivityMgr::GetWPaidType(201), 6);
}

// A period without a purchase hands the next one a tier lower, never below what spending earns.
TEST_F(HolidayGifts, AQuietPeriodDropsTheNextOneTierButNotBelowTheSpendingFloor) {
    struct Case {
        int openTier;
        float lastWeek;
        int next;
    };
    for (const Case c : {Case{4, 0, 3}, Case{4, 30, 3}, Case{3, 30, 3}, Case{1, 0, 1}}) {
        FreshRecord();
        Spent(c.lastWeek > 0 ? 100 : 0, c.lastWeek);
        HolidayGiftTierData& data = Period();
        data.OpenTier = data.CurTier = c.openTier;
        data.PeriodOwner = int(Owner::Monthly);
        data.PeriodStartTime = DateTime(2026, 2, 1, 8).Stamp();
        data.PeriodEndTime = DateTime(2026, 3, 1, 8).Stamp();
        ActivityMgr::CheckMonthlyGiftActivity(false, None);
        EXPECT_EQ(Period().CurTier, c.next) << c.openTier << " " << c.lastWeek;
    }
}

TEST_F(HolidayGifts, EachNewYearPurchaseOffersTheNextTierUpToTheLast) {
    TimeU::TravelTo(DateTime(2026, 12, 26, 9).Stamp());
    Period().OpenTier = 2; // last season ended on tier 3 with a purchase
    Period().CurTier = 3;
    Period().HasBought = true;
    ActivityMgr::CheckNewYearActivity(false, None);
    ASSERT_EQ(ActivityMgr::newYearType, NewYearGift3);
    ActivityMgr::BuyCurNewYearActivitySale();
    EXPECT_EQ(ActivityMgr::newYearType, NewYearGift8) << "the fourth tier is kind 78";
    EXPECT_EQ(StateOf(NewYearGift3), 0);
    EXPECT_EQ(Period().CurTier, 4);
    EXPECT_TRUE(Period().HasBought);

    Period().CurTier = 8;
    ActivityMgr::ApplyHolidayGiftTierToSeries(Owner::NewYear, 8, Period().PeriodEndTime);
    ActivityMgr::SetCurNewYearActivity();
    ASSERT_EQ(ActivityMgr::newYearType, NewYearGift7);
    ActivityMgr::BuyCurNewYearActivitySale();
    EXPECT_EQ(Period().CurTier, 8);
    EXPECT_EQ(ActivityMgr::newYearType, None) << "the last tier is bought";
}

// The shared record lets one series hold a period at a time, while it is alive.
TEST_F(HolidayGifts, TheSeriesTakeTurnsWithTheirPeriod) {
    TimeU::TravelTo(DateTime(2026, 12, 26, 9).Stamp());
    ActivityMgr::CheckMonthlyGiftActivity(false, None);
    ASSERT_EQ(ActivityMgr::monthlyGiftType, MonthlyGift);
    ActivityMgr::CheckNewYearActivity(false, None);
    EXPECT_EQ(ActivityMgr::newYearType, None);
    // Once the monthly series is no longer alive, its period blocks nothing.
    for (const ActivityType type : kMonthly) Events().SetActivityState(type, 0);
    ActivityMgr::CheckNewYearActivity(false, None);
    EXPECT_EQ(ActivityMgr::newYearType, NewYearGift);
    EXPECT_EQ(Period().PeriodOwner, int(Owner::NewYear));
}

TEST_F(HolidayGifts, ALongQuietPeriodDropsOnceAtHalfTime) {
    Spent(0, 0);
    Period().OpenTier = 4; // the last period opened at 4, bought nothing: this one opens at 3
    ActivityMgr::CheckMonthlyGiftActivity(false, None);
    ASSERT_EQ(Period().CurTier, 3);
    EXPECT_FALSE(ActivityMgr::TryHalfDowngradeHolidayGiftOnEnterLobby()) << "not yet half-way";
    TimeU::TravelTo(DateTime(2026, 3, 19, 12).Stamp());
    EXPECT_TRUE(ActivityMgr::TryHalfDowngradeHolidayGiftOnEnterLobby());
    EXPECT_EQ(ActivityMgr::monthlyGiftType, MonthlyGift2);
    EXPECT_TRUE(Period().NeedHalfDowngradePopup);
    EXPECT_EQ(StateOf(MonthlyGift3), 0);
    EXPECT_FALSE(ActivityMgr::TryHalfDowngradeHolidayGiftOnEnterLobby()) << "once a period";
    ActivityMgr::ClearNeedHalfDowngradePopup();
    EXPECT_FALSE(Period().NeedHalfDowngradePopup);

    // A period of exactly two days never drops.
    Period().HalfDowngraded = false;
    Period().PeriodStartTime = TimeU::Now() - ActivityMgr::HolidayGiftTwoDayMs + 1000;
    Period().PeriodEndTime = Period().PeriodStartTime + ActivityMgr::HolidayGiftTwoDayMs;
    EXPECT_FALSE(ActivityMgr::TryHalfDowngradeHolidayGiftOnEnterLobby());
}

// Bought and not claimed: the month's end keeps the free part as a pending reward, and the next month starts a tier
// higher. Claimed: the tier is done and the next one is offered at once.
TEST_F(HolidayGifts, TheMonthlyFreePartIsKeptWhenTheMonthEndsUnclaimed) {
    ActivityMgr::CheckMonthlyGiftActivity(false, None);
    ASSERT_EQ(ActivityMgr::monthlyGiftType, MonthlyGift);
    ActivityMgr::BuyCurMonthlyGiftActivitySale(false);
    EXPECT_EQ(Events().MothlyGiftClaimCount, 1);
    EXPECT_EQ(ActivityMgr::monthlyGiftType, MonthlyGift) << "on offer until its free part is claimed";

    TimeU::TravelTo(DateTime(2026, 4, 2, 9).Stamp());
    ActivityMgr::CheckMonthlyGiftActivity(false, None);
    EXPECT_EQ(Events().MothlyGiftClaimCount, 0);
    EXPECT_EQ(Events().MonthlyGiftReissueProductName, "Gift_1");
    const ActivityRewards* pending = Events().activityRewards.Find(int(MonthlyGift));
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->rewardStr, "2_1500|11_1|21_1|");
    EXPECT_EQ(ActivityMgr::monthlyGiftType, MonthlyGift2);
    EXPECT_EQ(Period().CurTier, 2);

    ActivityMgr::BuyCurMonthlyGiftActivitySale(false);
    ActivityMgr::BuyCurMonthlyGiftActivitySale(true);
    EXPECT_EQ(Events().MothlyGiftClaimCount, 0);
    EXPECT_EQ(StateOf(MonthlyGift2), 0);
    EXPECT_EQ(ActivityMgr::monthlyGiftType, MonthlyGift3);
}

// The console's steps of the monthly gift: up from nothing opens the first tier, each step finishes the tiers below
// and closes those above, the last tier goes no higher, and the reset closes them all.
TEST_F(HolidayGifts, TheConsoleStepsTheMonthlyGiftTierByTier) {
    FreshRecord();
    DebugInterface& console = DebugInterface::Instance();
    console.MonthlyGift_AddStage();
    EXPECT_EQ(StateOf(MonthlyGift), ActivityInfo::kOpen);
    EXPECT_EQ(StateOf(MonthlyGift2), ActivityInfo::kClosed);

    Events().MothlyGiftClaimCount = 2;
    ActivityMgr::monthlyGiftType = MonthlyGift;
    console.MonthlyGift_AddStage();
    EXPECT_EQ(StateOf(MonthlyGift), ActivityInfo::kFinished);
    EXPECT_EQ(StateOf(MonthlyGift3), ActivityInfo::kClosed);
    EXPECT_EQ(Events().MothlyGiftClaimCount, 0);

    ActivityMgr::monthlyGiftType = MonthlyGift8;
    const OrderedMap<int, ActivityInfo> before = Events().activityInfos;
    console.MonthlyGift_AddStage();
    for (const ActivityType type : kMonthly)
        EXPECT_EQ(StateOf(type), before.at(int(type)).State) << "nothing above the last tier";

    console.MonthlyGift_Reset();
    for (const ActivityType type : kMonthly) EXPECT_EQ(StateOf(type), ActivityInfo::kClosed);
    EXPECT_EQ(ActivityMgr::monthlyGiftType, None);
}
