// The piggy bank's rules and the price period it shares with the coin challenge: the tier's amounts, filling to the
// cap, the bank's run and its time on sale after the end, the automatic windows, and the grant of a bought bank.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/shop/PiggyCoinChallengeTierData.h"
#include "tests/game/events/LoadedLaunches.h"

#include <gtest/gtest.h>

namespace {

using Owner = PiggyCoinChallengePeriodOwner;
using PopUp = PiggyBankAutoPopUpType;

int64_t At(int day, int hour) { return DateTime(2026, 3, day, hour).Stamp(); }

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Bank() { return Events().GetActivityInfo(ActivityType::PiggyBank); }
PiggyCoinChallengeTierData& Period() { return PlayerData::GetPiggyCoinChallengeTierData(); }

class PiggyRules : public testing::Test {
protected:
    PiggyRules() {
        WallClock::Simulate(At(2, 9)); // a Monday, an hour into the bank's days
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(40);
        // Monday to Friday each week.
        ActivityListCFG::items["44"] = {.Id = 44,
                                        .StartType = "11",
                                        .StartLevel = 20,
                                        .Duration = 96,
                                        .StartInterval = 168,
                                        .StartTime = "2026-01-05 08:00",
                                        .Parameter = "1000_3000_50|1500_4500_55",
                                        .ActivityType = 44};
        ActivityListCFG::items["45"] = {.Id = 45,
                                        .StartType = "11",
                                        .StartLevel = 20,
                                        .Duration = 72,
                                        .StartInterval = 168,
                                        .StartTime = "2026-01-09 08:00",
                                        .ActivityType = 45};
        ParameterCFG::items["CoinMultiple"] = {.Id = "CoinMultiple", .Value = "10|15"};
        GameMgr::HadDownloadedActivityList = {44, 45};
        ActivityMgr::Init();
    }

    static void Tier(int tier) {
        Period().OpenTier = tier;
        ActivityMgr::InvalidatePiggyBankConfigCache();
    }
};

}

TEST_F(PiggyRules, EachPriceTierTakesItsOwnAmountsAndTheLastEntryServesHigherTiers) {
    struct Case {
        int tier, open, full, off, ratio;
    };
    for (const Case c : {Case{1, 1000, 3000, 50, 10}, Case{2, 1500, 4500, 55, 15}, Case{3, 1500, 4500, 55, 15}}) {
        Tier(c.tier);
        EXPECT_EQ(ActivityMgr::GetPBOpenProgress(), c.open) << c.tier;
        EXPECT_EQ(ActivityMgr::GetPBFullProgress(), c.full) << c.tier;
        EXPECT_EQ(ActivityMgr::GetPBOffPercent(), c.off) << c.tier;
        EXPECT_EQ(ActivityMgr::m_pbProgressRatio, c.ratio) << c.tier;
    }
    // A tier entry without its three parts keeps the defaults.
    ActivityListCFG::items["44"].Parameter = "1000_3000";
    Tier(1);
    EXPECT_EQ(ActivityMgr::GetPBOpenProgress(), 2000);
    EXPECT_EQ(ActivityMgr::GetPBFullProgress(), 4000);
    EXPECT_EQ(ActivityMgr::GetPBOffPercent(), 60);
    // The packs by tier, and the discount pack only at tier 1.
    EXPECT_EQ(ActivityMgr::GetPBIapKeyByTier(), "Piggy_Bank");
    Tier(2);
    EXPECT_EQ(ActivityMgr::GetPBIapKeyByTier(), "Piggy_Bank3");
    Events().IsTriggerPBDiscount = true;
    EXPECT_FALSE(ActivityMgr::IsPBDiscount());
    Tier(3);
    EXPECT_EQ(ActivityMgr::GetPBIapKeyByTier(), "Piggy_Bank4");
    Tier(1);
    EXPECT_TRUE(ActivityMgr::IsPBDiscount());
}

TEST_F(PiggyRules, WinsFillTheBankUpToItsCapacityAndCountOnlyWhatEntered) {
    ActivityMgr::CheckPiggyBankActivity();
    ASSERT_EQ(Bank().State, 1);
    EXPECT_EQ(Bank().EndTime, At(6, 8)) << "Friday morning";
    ActivityMgr::NotifyPiggyBankSuccess(90); // 900 at ten to one
    EXPECT_EQ(Events().PBProgress, 900);
    EXPECT_FALSE(ActivityMgr::IsPBOpen());
    ActivityMgr::NotifyPiggyBankSuccess(10);
    EXPECT_TRUE(ActivityMgr::IsPBOpen()) << "1000 exactly opens it";
    ActivityMgr::PBLastGottenProgress = 0;
    ActivityMgr::NotifyPiggyBankSuccess(500);
    EXPECT_EQ(Events().PBProgress, 3000);
    EXPECT_EQ(ActivityMgr::PBLastGottenProgress, 2000) << "what did not fit is dropped";
    EXPECT_TRUE(ActivityMgr::IsPBFull());
    ActivityMgr::NotifyPiggyBankSuccess(50);
    EXPECT_EQ(Events().PBProgress, 3000);
    EXPECT_EQ(ActivityMgr::PBLastGottenProgress, 2000);
}

TEST_F(PiggyRules, AnOpenableBankStaysOnSaleAfterItsEndUntilItsTimeOutWindowWasShown) {
    ActivityMgr::CheckPiggyBankActivity();
    Events().PBProgress = 1200;
    TimeU::TravelTo(At(6, 9));
    ActivityMgr::CheckPiggyBankActivity();
    EXPECT_EQ(Bank().State, 3);
    PopUp due{};
    ASSERT_TRUE(ActivityMgr::GetPBCurPopUpType(due));
    EXPECT_EQ(due, PopUp::OpenWhenTimeOut);
    ActivityMgr::CheckPiggyBankActivity();
    EXPECT_EQ(Bank().State, 3);
    ActivityMgr::NotifyPBPopUpComplete();
    EXPECT_FALSE(ActivityMgr::ShouldPBPopUp());
    ActivityMgr::CheckPiggyBankActivity();
    EXPECT_EQ(Bank().State, 0);

    // A bank short of its open amount closes at its end.
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckPiggyBankActivity();
    ASSERT_EQ(Bank().State, 1);
    EXPECT_EQ(Events().PBProgress, 0) << "a new bank starts empty";
    EXPECT_FALSE(ActivityMgr::GetPBAutoPopUp(PopUp::OpenWhenTimeOut)) << "with its windows due again";
    Events().PBProgress = 999;
    TimeU::TravelTo(At(13, 9));
    ActivityMgr::CheckPiggyBankActivity();
    EXPECT_EQ(Bank().State, 0);
}

// The player was away when the bank ended: the home queue still offers it until its window opened, then the bank
// closes.
TEST_F(PiggyRules, TheHomeQueueOffersABankThatEndedWhileThePlayerWasAway) {
    const ActivityPopupKind* bankWindow = ActivityPopups::Of(ActivityType::PiggyBank);
    ASSERT_TRUE(bankWindow && bankWindow->check);
    const Ref<MainScene> home = Node::Create("MainScene")->AddComponent<MainScene>();
    const auto due = [&] { return bankWindow->check(*home); };
    ActivityMgr::CheckPiggyBankActivity();
    ActivityMgr::NotifyPBPopUpComplete();
    Events().PBProgress = 1200;
    TimeU::TravelTo(At(6, 9));
    ActivityMgr::CheckPiggyBankActivity();
    ASSERT_EQ(Bank().State, 3);
    EXPECT_TRUE(due());
    EXPECT_TRUE(due()) << "a window held back by the queue is still due at its next look";

    ActivityMgr::NotifyPBPopUpComplete();
    ActivityMgr::CheckPiggyBankActivity();
    EXPECT_EQ(Bank().State, 0);
    EXPECT_FALSE(due());

    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckPiggyBankActivity();
    ASSERT_TRUE(due()) << "the next bank's start window";
    GameMgr::HadDownloadedActivityList = {45};
    EXPECT_FALSE(due()) << "without its content";
}

TEST_F(PiggyRules, TheWindowDueFollowsTheBankAndEachShowsOnce) {
    ActivityMgr::CheckPiggyBankActivity();
    struct Case {
        int coins;
        int64_t now;
        PopUp due;
    };
    const Case cases[] = {{0, At(2, 9), PopUp::Start},
                          {1000, At(2, 9), PopUp::Open},
                          {3000, At(2, 9), PopUp::Full},
                          {3000, At(5, 9), PopUp::FullWhenLastDay}};
    for (const Case& c : cases) {
        Events().PBProgress = c.coins;
        TimeU::TravelTo(c.now);
        PopUp due{};
        ASSERT_TRUE(ActivityMgr::GetPBCurPopUpType(due));
        EXPECT_EQ(due, c.due) << c.coins;
        EXPECT_TRUE(ActivityMgr::ShouldPBPopUp());
        ActivityMgr::NotifyPBPopUpComplete();
        EXPECT_FALSE(ActivityMgr::ShouldPBPopUp());
    }
    EXPECT_EQ(PlayerData::GetIapData().totalPurchaseAmount, 0);
}

// A claim pays only for a bank that can be broken now, and only once.
TEST_F(PiggyRules, TheGrantPaysTheBankOnceAndOnlyWhileItIsOnSale) {
    ActivityMgr::CheckPiggyBankActivity();
    Events().PBProgress = 900;
    const int coins = PlayerData::GoldCoin();
    EXPECT_EQ(ActivityMgr::GetPBReward().Count(), 0) << "short of its open amount";
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(Bank().State, 1);

    Events().PBProgress = 2400;
    const RewardConfigSet paid = ActivityMgr::GetPBReward();
    ASSERT_EQ(paid.Count(), 1);
    EXPECT_EQ(paid.rewardConfigList[0].rewardCount, 2400);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2400);
    EXPECT_EQ(Bank().State, 2);
    EXPECT_TRUE(Period().HasBought);

    EXPECT_EQ(ActivityMgr::GetPBReward().Count(), 0) << "a second delivery of the sale";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2400);
    EXPECT_EQ(Events().PBProgress, 2400) << "the bank keeps its figure until the next one opens";
}

TEST_F(PiggyRules, OneOfferOwnsThePeriodAtATimeAndPurchasesMoveItsTier) {
    ActivityMgr::CheckPiggyBankActivity();
    ASSERT_EQ(Bank().State, 1);
    EXPECT_EQ(Period().PeriodOwner, Owner::PiggyBank);
    EXPECT_EQ(Period().OpenTier, 1);
    EXPECT_FALSE(ActivityMgr::TryOpenPiggyCoinChallengePeriod(Owner::CoinChallenge, At(5, 8)));
    int tier = 0;
    EXPECT_TRUE(ActivityMgr::TryOpenPiggyCoinChallengePeriod(Owner::PiggyBank, At(6, 8), tier));
    EXPECT_EQ(tier, 1);

    // Once the bank is closed, the challenge takes the next period.
    Events().SetActivityState(ActivityType::PiggyBank, 0);
    EXPECT_TRUE(ActivityMgr::TryOpenPiggyCoinChallengePeriod(Owner::CoinChallenge, At(9, 8), tier));
    EXPECT_EQ(Period().PeriodOwner, Owner::CoinChallenge);

    struct Case {
        int openTier;
        bool bought;
        float spent, lastWeek;
        int next;
    };
    const Case cases[] = {
        {0, false, 0, 0, 1}, {0, false, 60, 50, 2}, {1, true, 5, 5, 2},    {3, true, 5, 5, 3},
        {2, false, 5, 5, 1}, {1, false, 5, 5, 1},   {2, false, 90, 45, 2},
    };
    for (const Case& c : cases) {
        PlayerData::GetIapData().totalPurchaseAmount = c.spent;
        PlayerData::GetIapData().lastWeekPurchaseAmount = c.lastWeek;
        PiggyCoinChallengeTierData data{.OpenTier = c.openTier, .HasBought = c.bought};
        EXPECT_EQ(ActivityMgr::ResolvePiggyCoinChallengeOpenTier(data), c.next) << c.openTier << " " << c.bought;
    }
}

TEST_F(PiggyRules, AnEmptyRecordAdoptsABankAlreadyRunning) {
    Events().SetActivityState(ActivityType::PiggyBank, 2);
    Events().SetActivityEndTime(ActivityType::PiggyBank, At(6, 8));
    ActivityMgr::FillPiggyCoinChallengeTierFromOpening();
    EXPECT_EQ(Period().OpenTier, 1);
    EXPECT_EQ(Period().PeriodOwner, Owner::PiggyBank);
    EXPECT_TRUE(Period().HasBought);
    EXPECT_EQ(Period().PeriodEndTime, At(6, 8));
}

// The bank window's panel: coins in up to the full bank, taken out never below empty, and the discount's two
// conditions written in memory only.
TEST_F(PiggyRules, TheBankPanelKeepsItsCoinsBetweenEmptyAndFull) {
    ActivityMgr::CheckPiggyBankActivity();
    const Ref<Base_GM> panel = Node::Create("Panel")->AddComponent(*Class::Find("PiggyBankMainAlert_GM")).As<Base_GM>();
    const GMHandlers& table = panel->Handlers();
    table.clicks.at("OnClick_AddItem1000")(*panel);
    table.clicks.at("OnClick_AddItem1000")(*panel);
    table.clicks.at("OnClick_AddItem1000")(*panel);
    table.clicks.at("OnClick_AddItem1000")(*panel);
    EXPECT_EQ(Events().PBProgress, 3000) << "the full bank of the first tier";
    table.inputEnds.at("OnInputEnd_Item")(*panel, "-5000");
    table.clicks.at("OnClick_AddItemN")(*panel);
    EXPECT_EQ(Events().PBProgress, 0);

    PlayerData::GetIapData().totalPurchaseAmount = 9.99f;
    table.clicks.at("OnClick_Dicount")(*panel);
    EXPECT_EQ(PlayerData::GetIapData().totalPurchaseAmount, 0);
    EXPECT_EQ(Bank().OpenTimes, 3);
    table.clicks.at("OnClick_Reset")(*panel);
    EXPECT_EQ(Bank().State, 0);
    EXPECT_EQ(Bank().EndTime, -1);
}

// A launch with the clock days ahead settles the running bank as an ended one (its last chance offered) and opens a
// bank of the days met ahead, empty. Back on the true day the bank opens again with its coins, and offers its last
// chance at its true end as the honest road does; a bank broken during the wrong launch opens again bought, so its
// coins are not paid twice.
TEST_F(PiggyRules, ABankMetPastItsEndByAClockAheadGoesOnWithItsCoinsAndPaysOnce) {
    for (const bool boughtAhead : {false, true}) {
        SCOPED_TRACE(boughtAhead ? "bought during the wrong launch" : "not bought");
        TimeU::TravelTo(At(2, 9));
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Period() = {};
        Events().activityInfos[44] = {.Id = 44};
        ActivityHookTable::Of(ActivityType::PiggyBank)->freshStart();
        ActivityMgr::CheckPiggyBankActivity();
        ActivityMgr::NotifyPBPopUpComplete();
        ActivityMgr::NotifyPiggyBankSuccess(150);
        ASSERT_EQ(Events().PBProgress, 1500);
        const int64_t end = Bank().EndTime;
        const int coins = PlayerData::GoldCoin();
        const auto launch = [] {
            EndRunsAheadOfTheClock(Events());
            for (int check = 0; check < 3; ++check) ActivityMgr::CheckPiggyBankActivity();
        };

        TimeU::TravelTo(At(10, 13)); // the next week's Tuesday
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckPiggyBankActivity();
        ASSERT_EQ(Bank().State, 3) << "the last chance of the bank met past its end";
        if (boughtAhead) EXPECT_EQ(ActivityMgr::GetPBReward().Count(), 1);
        ActivityMgr::NotifyPBPopUpComplete();
        ActivityMgr::CheckPiggyBankActivity();
        ActivityMgr::CheckPiggyBankActivity();
        ASSERT_EQ(Bank().State, 1);
        ASSERT_EQ(Events().PBProgress, 0) << "the bank of the days met ahead starts empty";
        const int paidAhead = PlayerData::GoldCoin() - coins;
        EXPECT_EQ(paidAhead, boughtAhead ? 1500 : 0);
        const int openings = Bank().OpenTimes;

        TimeU::TravelTo(At(3, 10)); // back on the true Tuesday
        launch();
        EXPECT_EQ(Bank().EndTime, end);
        EXPECT_EQ(Bank().OpenTimes, openings) << "the run opened again is no further opening (a discount's second)";
        EXPECT_EQ(Bank().State, boughtAhead ? 2 : 1);
        EXPECT_EQ(Events().PBProgress, 1500) << "the coins it held before the clock was turned";
        EXPECT_FALSE(ActivityMgr::GetPBAutoPopUp(PopUp::OpenWhenTimeOut)) << "its end is still to come";
        EXPECT_TRUE(ActivityMgr::GetPBAutoPopUp(PopUp::Start)) << "the windows it had shown";
        if (boughtAhead) EXPECT_EQ(ActivityMgr::GetPBReward().Count(), 0) << "its coins are paid once";
        ActivityMgr::NotifyPiggyBankSuccess(10);
        EXPECT_EQ(Events().PBProgress, 1600) << "it fills as it did";

        TimeU::TravelTo(At(6, 9)); // its true end
        launch();
        EXPECT_EQ(Bank().State, boughtAhead ? 0 : 3) << "the last chance that the honest end gives, if not bought";
        EXPECT_EQ(PlayerData::GoldCoin() - coins, paidAhead);
    }
}

// A launch with the clock set back before the running bank opened ends it as one met ahead of the clock; the bank,
// able to break, waits in its last chance past that launch's moment. Back on the true day, past its opening, the bank
// runs again to its own end with its coins, where it stood in its last chance for good.
TEST_F(PiggyRules, ABankEndedByAClockSetBackBeforeItsOpeningRunsAgainToItsOwnEnd) {
    ActivityMgr::CheckPiggyBankActivity();
    ActivityMgr::NotifyPBPopUpComplete();
    ActivityMgr::NotifyPiggyBankSuccess(150);
    const ActivityInfo open = Bank();
    ASSERT_EQ(open.State, 1);
    const auto launch = [] {
        EndRunsAheadOfTheClock(Events());
        for (int check = 0; check < 3; ++check) ActivityMgr::CheckPiggyBankActivity();
    };

    TimeU::TravelTo(At(1, 20)); // the Sunday before
    launch();
    ASSERT_EQ(Bank().State, 3) << "the last chance of a bank that can break";
    ASSERT_LT(Bank().EndTime, TimeU::Now());

    TimeU::TravelTo(At(2, 11)); // the true Monday
    launch();
    EXPECT_EQ(Bank().State, 1);
    EXPECT_EQ(Bank().EndTime, open.EndTime);
    EXPECT_EQ(Bank().OpenTimes, open.OpenTimes);
    EXPECT_EQ(Events().PBProgress, 1500);
    EXPECT_FALSE(ActivityMgr::IsPBDiscount());

    TimeU::TravelTo(open.EndTime + 3'600'000); // its true end
    launch();
    EXPECT_EQ(Bank().State, 3) << "its last chance, at its own end";
}

// Launches of a loaded save, each checking the bank and the challenge.
class PiggyLaunches : public PiggyRules {
protected:
    static void LaunchAt(int64_t now) {
        LoadedLaunches::LaunchAt(now, [] {
            for (int check = 0; check < 3; ++check) {
                ActivityMgr::CheckPiggyBankActivity();
                ActivityMgr::CheckCoinChallengeActivity(false);
            }
        });
    }

    // A save with neither the bank nor the challenge opened yet, nor any note of the launches before.
    static void StartAfresh() {
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Period() = {};
        Events().activityInfos[44] = {.Id = 44};
        Events().activityInfos[45] = {.Id = 45};
    }

    LoadedLaunches::LoadedSave loaded;
};

// A launch with the clock set back before the bank's opening, which the save lived past, into the coin challenge's
// days, gives the price period back and lets the challenge take it there. Back on the true day the period is the
// bank's again, as its opening made it: the bank, filled since and waiting on sale past its end, keeps the challenge of
// that Friday closed, as on the honest road.
TEST_F(PiggyLaunches, ThePricePeriodGivenBackByAClockSetBackIsTheBanksAgainOnTheTrueDay) {
    const auto challenge = [] { return Events().GetActivityInfo(ActivityType::CoinChallenge); };
    LaunchAt(At(2, 9));
    const PiggyCoinChallengeTierData opened = Period();
    ASSERT_EQ(opened.PeriodOwner, Owner::PiggyBank);
    LaunchAt(At(2, 12)); // the save lives past the opening

    LaunchAt(At(1, 20)); // the Sunday before, in the challenge's days
    ASSERT_EQ(Period().PeriodOwner, Owner::CoinChallenge) << "the challenge took the period the clock stood in";

    LaunchAt(At(2, 13)); // the true Monday
    EXPECT_EQ(Json::Write(Period()), Json::Write(opened));
    ASSERT_EQ(Bank().State, 1);
    for (int win = 0; win < 10; ++win) ActivityMgr::NotifyPiggyBankSuccess(150);

    LaunchAt(At(6, 9)); // Friday, past the bank's end: on sale still, and the challenge's days begin
    EXPECT_EQ(Bank().State, 3);
    EXPECT_EQ(challenge().State, 0) << "the bank's period runs on";
    EXPECT_EQ(Period().PeriodOwner, Owner::PiggyBank);
}

// The bank's price period opened by the save's last launch, the save written at that opening, then a launch with the
// clock set back that gives the period back. Where that clock is surely the wrong one, before the install or before
// both of the last two launches the save kept (a wrong launch ahead is the last one alone), the true day after it
// finds the period its opening made, as on the honest road.
TEST_F(PiggyLaunches, APricePeriodOpenedByTheLastLaunchIsPutBackAfterAClockSurelyWrong) {
    struct Case {
        const char* what;
        int64_t installed, before, setBack;
    };
    for (const Case& c :
         {Case{"before the install", At(2, 9), 0, At(1, 20)}, Case{"before both launches", 0, At(1, 10), At(1, 2)}}) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        PlayerData::SetFirstLoginTime(c.installed);
        if (c.before > 0) LaunchAt(c.before);
        LaunchAt(At(2, 9));
        const PiggyCoinChallengeTierData opened = Period();
        ASSERT_EQ(opened.PeriodOwner, Owner::PiggyBank);

        LaunchAt(c.setBack);
        ASSERT_EQ(Period().PeriodOwner, Owner::CoinChallenge);
        LaunchAt(At(2, 10));
        EXPECT_EQ(Json::Write(Period()), Json::Write(opened));
        EXPECT_EQ(Bank().State, 1);
    }
    PlayerData::SetFirstLoginTime(0);
}

// Two launches set back in a row, the second later than the first and both before the two launches the save kept
// after the bank's opening: the second clock is as wrong as the first, which it did not go on from, and the true day
// after them finds the period its opening made, as on the honest road, where the period the second clock's challenge
// opened stayed. Two launches a day ahead, the true Sunday and the true Monday: the launch back stood before both
// kept launches too, but those had made the opening; the true clock goes on from it, and Monday's period is its own.
TEST_F(PiggyLaunches, APricePeriodGivenBackStaysSoThroughASecondClockSetBack) {
    struct Case {
        const char* what;
        std::vector<int64_t> launches;
        bool putBack;
    };
    for (const Case& c :
         {Case{"set back twice", {At(2, 9), At(2, 11), At(2, 13), At(1, 20), At(2, 2), At(2, 14)}, true},
          Case{"two launches ahead, then the true days",
               {At(1, 18), At(2, 9), At(2, 11), At(1, 20), At(1, 22), At(2, 12)},
               false}}) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        std::optional<PiggyCoinChallengeTierData> opened;
        for (const int64_t at : c.launches) {
            LaunchAt(at);
            if (at == At(2, 9)) opened = Period();
        }
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->PeriodOwner, Owner::PiggyBank);
        EXPECT_EQ(Period().PeriodOwner, Owner::PiggyBank);
        if (c.putBack)
            EXPECT_EQ(Json::Write(Period()), Json::Write(*opened));
        else
            EXPECT_EQ(Period().PeriodStartTime, c.launches.back()) << "the period the true clock opened";
    }
}

// The other road to the same launches: the save's true Sunday, one launch a day ahead whose clock opens the bank's
// period, and the true Sunday again. That launch back was the true one; the true Monday opens the bank's own period
// at its moment, as on the honest road, and the wrong launch's is never put back.
TEST_F(PiggyLaunches, APricePeriodAWrongLaunchOpenedAheadIsNotPutBackOverTheTrueOne) {
    LaunchAt(At(1, 18));
    ASSERT_EQ(Period().PeriodOwner, Owner::CoinChallenge);
    LaunchAt(At(2, 9)); // the wrong launch
    ASSERT_EQ(Period().PeriodOwner, Owner::PiggyBank);

    LaunchAt(At(1, 20)); // the true Sunday
    ASSERT_EQ(Period().PeriodOwner, Owner::CoinChallenge);
    LaunchAt(At(2, 11)); // the true Monday
    EXPECT_EQ(Period().PeriodOwner, Owner::PiggyBank);
    EXPECT_EQ(Period().PeriodStartTime, At(2, 11)) << "the period the true clock opened";
    LaunchAt(At(3, 12));
    EXPECT_EQ(Period().PeriodStartTime, At(2, 11));
    EXPECT_EQ(Bank().OpenTimes, 1) << "the bank opened once, as on the honest road";
}

// A bank opened on the true Monday and closed at its end, then one launch with the clock set back before that
// Monday, which takes the opening out of the bank's count as one made ahead. Back on the true days the opening counts
// again: the next week's bank is its second, and offers the discount of a second opening, as on the honest road.
TEST_F(PiggyLaunches, ABanksOpeningTakenOutByAClockSetBackCountsAgainOnTheTrueDays) {
    LaunchAt(At(2, 9));
    ASSERT_EQ(Bank().OpenTimes, 1);
    LaunchAt(At(7, 10)); // Saturday, the bank closed at its end
    ASSERT_EQ(Bank().State, 0);
    LaunchAt(At(8, 10)); // the save lives past the opening by two launches

    LaunchAt(At(1, 20)); // the wrong launch, the Sunday before
    ASSERT_EQ(Bank().OpenTimes, 0) << "an opening the clock has not reached";
    LaunchAt(At(8, 12)); // the true Sunday
    EXPECT_EQ(Bank().OpenTimes, 1);
    LaunchAt(At(9, 9)); // the next Monday
    EXPECT_EQ(Bank().OpenTimes, 2);
    EXPECT_TRUE(ActivityMgr::IsPBDiscount()) << "a second opening, for a player who never paid";
}

// A save that passed a week's bank without opening it (launched on the Saturday and the Sunday), then a launch with the
// clock set back days before both into that week, which opens its bank. Back past the save's moment that opening was
// none the honest road made: the next Monday's bank is the first, with no discount of a second opening. Where the
// clock goes on from the launch set back (it was the true one), that bank was the first, and the Monday's the second.
TEST_F(PiggyLaunches, ABankOpenedAtAClockSetBackIntoDaysTheSavePassedCountsOnlyOnTheRoadItWasTrue) {
    for (const bool setBackTrue : {false, true}) {
        SCOPED_TRACE(setBackTrue ? "the clock set back was the true one" : "the clock set back was wrong");
        StartAfresh();
        LaunchAt(At(7, 10));
        LaunchAt(At(8, 10));
        ASSERT_EQ(Bank().OpenTimes, 0);

        LaunchAt(At(4, 10)); // the Wednesday before
        ASSERT_EQ(Bank().OpenTimes, 1) << "the bank of the days the clock stands in";
        LaunchAt(setBackTrue ? At(5, 10) : At(8, 12));
        EXPECT_EQ(Bank().OpenTimes, setBackTrue ? 1 : 0);
        LaunchAt(At(9, 9)); // the next Monday
        EXPECT_EQ(Bank().OpenTimes, setBackTrue ? 2 : 1);
        EXPECT_EQ(ActivityMgr::IsPBDiscount(), setBackTrue);
    }
}

// A new install on the Friday evening, past that week's bank, then a launch the same day with the clock set back
// before the install, into the bank's days, which opens it. That clock was surely wrong: back past the install the
// opening is none the honest road made, and the next Monday's bank is the first, with no discount of a second opening.
// A clock set back after the install, short of the save's moment by hours, met no days the save passed: the bank it
// opens is its own, counted.
TEST_F(PiggyLaunches, ABankOpenedAtAClockSetBeforeTheInstallIsNoOpeningOnceTheClockIsBack) {
    struct Case {
        const char* what;
        int64_t installed, launch, setBack;
        int openings;
    };
    for (const Case& c : {Case{"before the install", At(6, 20), At(6, 20), At(6, 3), 1},
                          Case{"after the install, hours back", At(5, 10), At(6, 9), At(5, 20), 2}}) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        PlayerData::SetFirstLoginTime(c.installed);
        LaunchAt(c.installed);
        LaunchAt(c.launch);
        const int before = Bank().OpenTimes;
        LaunchAt(c.setBack);
        ASSERT_EQ(Bank().State, 1) << "the bank of the days the clock stands in";
        LaunchAt(c.launch + 3'600'000);
        LaunchAt(At(9, 9)); // the next Monday
        EXPECT_EQ(Bank().OpenTimes, c.openings) << "the bank opened " << before << " before";
        EXPECT_EQ(ActivityMgr::IsPBDiscount(), c.openings > 1);
    }
    PlayerData::SetFirstLoginTime(0);
}
