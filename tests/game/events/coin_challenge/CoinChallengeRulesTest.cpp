// The coin challenge's rules: the tier reached, the claims that a purchase unlocks, and the end of a run bought or not.
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/coin_challenge/CoinChallengeSale.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/shop/IapMgr.h"
#include "game/shop/PiggyCoinChallengeTierData.h"
#include "game/ui/text/TextLabelEx.h"
#include "lab/Driver.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

namespace {

int64_t At(int day, int hour) { return DateTime(2026, 3, day, hour).Stamp(); }

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Challenge() { return Events().GetActivityInfo(ActivityType::CoinChallenge); }

void OpenChallenge() {
    WallClock::Simulate(At(6, 9)); // a Friday, an hour into the challenge's days
    PlayerServer::Init();
    PlayerData::SetMaxUnlockLevelId(40);
    PlayerData::SetFirstLoginTime(At(1, 9)); // the save began before, as a player's at level 40 did
    ActivityListCFG::items["45"] = {.Id = 45,
                                    .StartType = "11",
                                    .StartLevel = 20,
                                    .Duration = 72,
                                    .StartInterval = 168,
                                    .StartTime = "2026-01-09 08:00",
                                    .Parameter = "Coin_Challenge|Coin_Challenge3",
                                    .ActivityType = 45};
    // Out of order in the table, on purpose: the track goes by Id.
    CoinChallengeCFG::items["3"] = {.Id = 3, .TargetNum = 20, .Rewards = "2_300", .Rewards3 = "2_900"};
    CoinChallengeCFG::items["1"] = {.Id = 1, .TargetNum = 5, .Rewards = "2_100", .Rewards2 = "2_200"};
    CoinChallengeCFG::items["2"] = {.Id = 2, .TargetNum = 10, .Rewards = "2_150"};
    GameMgr::HadDownloadedActivityList = {45};
    ActivityMgr::Init();
    ActivityMgr::CheckCoinChallengeActivity(false);
}

class ChallengeRules : public testing::Test {
protected:
    ChallengeRules() { OpenChallenge(); }

    static void Bought() {
        IapProduct pack;
        pack.productName = "Coin_Challenge";
        ActivityMgr::PickCoinChallengeRewards(pack);
    }
};

}

TEST_F(ChallengeRules, TheTierReachedAndItsRewardFollowTheCountAndThePriceTier) {
    ASSERT_EQ(Challenge().State, 1);
    EXPECT_EQ(PrefsU::GetInt("kCoinChallengeOpenLv", 0), 1);
    struct Case {
        int count, unlocked;
    };
    for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{12, 2}, Case{20, 3}, Case{25, 3}}) {
        Events().coinChallengeCount = c.count;
        EXPECT_EQ(ActivityMgr::GetCoinChallengeUnlockId(), c.unlocked) << c.count;
    }
    const CoinChallengeVo* first = ActivityMgr::coinChallengeVos[0];
    const CoinChallengeVo* last = ActivityMgr::coinChallengeVos[2];
    EXPECT_EQ(ActivityMgr::GetCoinChallengeVoRewardByTier(first), "2_100");
    PlayerData::GetPiggyCoinChallengeTierData().OpenTier = 2;
    EXPECT_EQ(ActivityMgr::GetCoinChallengeVoRewardByTier(first), "2_200");
    EXPECT_EQ(ActivityMgr::GetCoinChallengeVoRewardByTier(last), "2_300") << "an empty column falls back";
    PlayerData::GetPiggyCoinChallengeTierData().OpenTier = 3;
    EXPECT_EQ(ActivityMgr::GetCoinChallengeVoRewardByTier(last), "2_900");
}

// A claim pays only for a reached tier of a bought challenge, and each tier once.
TEST_F(ChallengeRules, ATierIsClaimedOnlyOnceReachedAndBought) {
    Events().coinChallengeCount = 12;
    const int coins = PlayerData::GoldCoin();
    EXPECT_FALSE(ActivityMgr::ClaimCoinChallengeTier(1)) << "not bought";
    Bought();
    EXPECT_EQ(Events().coinChallengeState, 2);
    EXPECT_TRUE(PlayerData::GetPiggyCoinChallengeTierData().HasBought);
    EXPECT_FALSE(ActivityMgr::ClaimCoinChallengeTier(3)) << "not reached";
    EXPECT_FALSE(ActivityMgr::ClaimCoinChallengeTier(7)) << "no such tier";
    EXPECT_TRUE(ActivityMgr::ClaimCoinChallengeTier(1));
    EXPECT_FALSE(ActivityMgr::ClaimCoinChallengeTier(1)) << "already claimed";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_TRUE(ActivityMgr::IsCoinChallengeTierClaimed(1));
    EXPECT_EQ(Events().coinChallengeMask, 1 << 1);
}

// One account on two devices that went on apart from a bought challenge with two tiers reached: the phone claims the
// first, the tablet the first and the second. When the copies meet the first is paid once.
TEST_F(ChallengeRules, ATierClaimedOnEachDeviceApartIsPaidOnceWhenTheirCopiesMeet) {
    Events().coinChallengeCount = 12;
    Bought();
    const int coins = PlayerData::GoldCoin();
    const int64_t met = TwoCopies::CoinsOnceTheyMeet(
        Events(), [] { ASSERT_TRUE(ActivityMgr::ClaimCoinChallengeTier(1)); },
        [] {
            ASSERT_TRUE(ActivityMgr::ClaimCoinChallengeTier(1));
            ASSERT_TRUE(ActivityMgr::ClaimCoinChallengeTier(2));
        });
    EXPECT_EQ(met, coins + 100 + 150);
}

// A tier that the account's other device claimed comes with its copy's notes: claimed here, and left out of the end.
TEST_F(ChallengeRules, ATierTheOtherDeviceClaimedIsClaimedHere) {
    Events().coinChallengeCount = 12;
    Bought();
    PlayerData::NoteRunPaid(ActivityType::CoinChallenge, "2_100", 1);
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(ActivityMgr::IsCoinChallengeTierClaimed(1));
    EXPECT_FALSE(ActivityMgr::ClaimCoinChallengeTier(1));
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckCoinChallengeActivity(false);
    EXPECT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), "2_150|");
}

TEST_F(ChallengeRules, ABoughtChallengeKeepsWhatIsLeftAfterItsEndUntilPaid) {
    Events().coinChallengeCount = 12;
    Bought();
    ASSERT_TRUE(ActivityMgr::ClaimCoinChallengeTier(1));
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckCoinChallengeActivity(false);
    EXPECT_EQ(Challenge().State, 2);
    EXPECT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), "2_150|") << "only the reached tier not yet claimed";
    // The payout itself, with its window, is shown by the window's own test; closing counts it as paid.
    ActivityMgr::CheckCoinChallengeActivity(true);
    EXPECT_EQ(Challenge().State, 0);
    EXPECT_EQ(Events().coinChallengeCount, 0);
    EXPECT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), "");
}

// A launch with the clock just past the challenge's end sets it to wait: its last chance, or the tiers a purchase left
// to pay. Back before that end, it runs on as it was, offering nothing; its true end offers the same again.
TEST_F(ChallengeRules, AChallengeWaitingPastAnEndTheClockHasNotReachedRunsOnAsItWas) {
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "bought" : "not bought");
        TimeU::TravelTo(At(6, 9));
        PlayerData::GetSettledRuns() = {};
        Events().activityInfos[45] = {.Id = 45};
        ActivityHookTable::Of(ActivityType::CoinChallenge)->freshStart();
        ActivityMgr::CheckCoinChallengeActivity(false);
        ASSERT_EQ(Challenge().State, 1);
        Events().coinChallengeCount = 12;
        if (bought) {
            Bought();
            ASSERT_TRUE(ActivityMgr::ClaimCoinChallengeTier(1));
        }
        const auto launch = [] {
            EndRunsAheadOfTheClock(Events());
            ActivityMgr::CheckCoinChallengeActivity(false);
        };
        const std::string waiting = bought ? "2_150|" : "";

        TimeU::TravelTo(At(9, 9)); // an hour past its end
        launch();
        ASSERT_EQ(Challenge().State, 2);
        ASSERT_EQ(Events().coinChallengeState, bought ? 2 : 1);
        ASSERT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), waiting);

        TimeU::TravelTo(At(7, 10)); // back on the true Saturday
        launch();
        EXPECT_EQ(Challenge().State, 1);
        EXPECT_EQ(Events().coinChallengeState, bought ? 2 : 0) << "no last chance before its end";
        EXPECT_EQ(Events().coinChallengeCount, 12);
        EXPECT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), "") << "nothing paid out before its end";

        TimeU::TravelTo(At(9, 9)); // its true end
        launch();
        EXPECT_EQ(Challenge().State, 2);
        EXPECT_EQ(Events().coinChallengeState, bought ? 2 : 1);
        EXPECT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), waiting);
    }
}

TEST_F(ChallengeRules, AnUnboughtChallengeGivesALastChanceOnlyWhenATierWasReached) {
    Events().coinChallengeCount = 6;
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckCoinChallengeActivity(false);
    EXPECT_EQ(Challenge().State, 2);
    EXPECT_EQ(Events().coinChallengeState, 1);
    EXPECT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), "") << "nothing is paid without the pack";
    // Bought at the last chance, the reached tier pays.
    Bought();
    EXPECT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), "2_100|");
    ActivityMgr::CheckCoinChallengeActivity(true);
    EXPECT_EQ(Challenge().State, 0);

    // The next run, short of every target at its end, closes at once.
    TimeU::TravelTo(At(13, 9));
    ActivityMgr::CheckCoinChallengeActivity(false);
    ASSERT_EQ(Challenge().State, 1);
    Events().coinChallengeCount = 3;
    TimeU::TravelTo(At(16, 9));
    ActivityMgr::CheckCoinChallengeActivity(false);
    EXPECT_EQ(Challenge().State, 0);
}

TEST_F(ChallengeRules, TheRedDotShowsWhenATierWasReachedSinceTheWindowWasLastOpened) {
    PrefsU::SetInt("kCoinChallengeOpenLv", 4);
    EXPECT_FALSE(ActivityMgr::CheckCoinChallengeRedPoint(4));
    EXPECT_TRUE(ActivityMgr::CheckCoinChallengeRedPoint(5));
    PrefsU::SetInt("kCoinChallengeOpenLv", 5);
    EXPECT_FALSE(ActivityMgr::CheckCoinChallengeRedPoint(9)) << "no new tier between";
}

// The payout of an ended, bought challenge is granted and the challenge closed in one save, before its window opens:
// a second ask or a kill neither pays again nor loses it. The window is the merge events' layer with its line.
TEST(ChallengePayout, PaysOnceAcrossASecondAskAndAKillInTheMergeLayer) {
    Driver driver;
    driver.OpenStage();
    CoinChallengeCFG::items.clear(); // only the three tiers of the test
    OpenChallenge();
    Events().coinChallengeCount = 12;
    IapProduct pack;
    pack.productName = "Coin_Challenge";
    ActivityMgr::PickCoinChallengeRewards(pack);
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckCoinChallengeActivity(false);
    ASSERT_EQ(ActivityMgr::GetCoinChallengeRewardStr(), "2_100|2_150|");
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(ActivityMgr::GetCoinChallengeRewards({}, false, true));
    EXPECT_FALSE(ActivityMgr::GetCoinChallengeRewards({}, false, true)) << "a second ask";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 250);
    Prefs::Commit();
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 250) << "what a restart reads back";
    EXPECT_EQ(Challenge().State, 0);
    EXPECT_FALSE(ActivityMgr::GetCoinChallengeRewards({}, false, true)) << "nothing waits after a restart";

    const Ref<FlyRewardMergeActivity> layer =
        driver.WaitForWindow("FlyRewardMergeActivity").As<FlyRewardMergeActivity>();
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->isFromAutoPopupQueue);
    EXPECT_EQ(layer->Generation(), ActivityType::Merge);
    const Ref<Node> desc = driver.Find("FlyRewardMergeActivity/descTxt");
    ASSERT_TRUE(desc);
    EXPECT_TRUE(desc->ActiveSelf()) << "the line under the title shows";
    EXPECT_EQ(desc->GetComponent<TextLabelEx>()->TextStr(), LanguageMgr::GetText("2012026"));
    driver.Wait(1.5f);
    EXPECT_EQ(layer->Cells().size(), 1u) << "the two tiers' coins in one cell";
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardMergeActivity", 5);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 250) << "the layer grants nothing";
}

// The store's sheet was up as the challenge closed, which empties its count: the sale pays the tiers it was sold with,
// as a purchase before the end pays them by their claims; a sale of a closed challenge that held nothing is not taken.
TEST_F(ChallengeRules, ASaleAnsweredAfterTheChallengeClosedPaysTheTiersItWasSoldWith) {
    Events().coinChallengeCount = 12; // the first two tiers, 100 and 150 coins
    const SaleFor sale = CoinChallengeSale::Current();
    EXPECT_FALSE(CoinChallengeSale::Late(sale));
    EXPECT_TRUE(CoinChallengeSale::Takes(sale));

    WallClock::Simulate(At(9, 9));
    ActivityMgr::CheckCoinChallengeActivity(true);
    ASSERT_EQ(Challenge().State, 0) << "closed, its count emptied";
    ASSERT_EQ(Events().coinChallengeCount, 0);
    ASSERT_TRUE(CoinChallengeSale::Late(sale));
    ASSERT_TRUE(CoinChallengeSale::Takes(sale));
    const int coins = PlayerData::GoldCoin();
    EXPECT_EQ(CoinChallengeSale::GrantLate(sale).Count(), 1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 250);

    const SaleFor nothingReached = CoinChallengeSale::Current();
    EXPECT_FALSE(CoinChallengeSale::Takes(nothingReached)) << "a closed challenge with nothing to pay sells nothing";
}

// Past the challenge's end, before home's check closes it, a pack unlocks only the tiers reached: a sale of none is
// not taken, so that nobody pays for nothing, while the last chance of a challenge with tiers reached sells as before.
TEST_F(ChallengeRules, ASaleAfterTheEndIsTakenOnlyForTiersReached) {
    const SaleFor early = CoinChallengeSale::Current();
    EXPECT_TRUE(CoinChallengeSale::Takes(early)) << "before the end the pack unlocks the tiers to come";

    WallClock::Simulate(At(9, 9));
    ASSERT_EQ(Challenge().State, 1) << "not closed by a check yet";
    EXPECT_FALSE(CoinChallengeSale::Takes(early)) << "the end passed while the sheet was up";
    EXPECT_FALSE(CoinChallengeSale::Takes(CoinChallengeSale::Current()));

    Events().coinChallengeCount = 12;
    EXPECT_TRUE(CoinChallengeSale::Takes(CoinChallengeSale::Current()));
    ActivityMgr::CheckCoinChallengeActivity(false);
    ASSERT_EQ(Challenge().State, 2) << "the last chance";
    EXPECT_TRUE(CoinChallengeSale::Takes(CoinChallengeSale::Current()));
}

// A launch with the clock in the next week settles the running challenge as an ended one and opens the next week's
// at 0. Back on the true day the challenge opens again at its count, with the tiers it paid paid and its purchase
// kept, and its true end offers the last chance or pays what is left, as the honest road's end does.
TEST_F(ChallengeRules, AChallengeMetPastItsEndByAClockAheadGoesOnWithItsCountAndPaysEachTierOnce) {
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "bought" : "not bought");
        TimeU::TravelTo(At(6, 9));
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        PlayerData::GetPiggyCoinChallengeTierData() = {};
        Events().activityInfos[45] = {.Id = 45};
        ActivityHookTable::Of(ActivityType::CoinChallenge)->freshStart();
        ActivityMgr::CheckCoinChallengeActivity(false);
        ASSERT_EQ(Challenge().State, 1);
        const int64_t end = Challenge().EndTime;
        Events().coinChallengeCount = 12;
        if (bought) {
            Bought();
            ASSERT_TRUE(ActivityMgr::ClaimCoinChallengeTier(1));
        }
        const auto launch = [] {
            EndRunsAheadOfTheClock(Events());
            for (int check = 0; check < 3; ++check) ActivityMgr::CheckCoinChallengeActivity(false);
        };

        TimeU::TravelTo(At(14, 13)); // the next week's Saturday
        launch();
        ASSERT_EQ(Challenge().State, 2) << "settled as an ended run: its rewards or its last chance wait";
        ActivityMgr::CheckCoinChallengeActivity(true); // paid out, or the last chance passed by
        ActivityMgr::CheckCoinChallengeActivity(false);
        ASSERT_EQ(Challenge().State, 1);
        ASSERT_EQ(Events().coinChallengeCount, 0) << "the week met ahead starts at 0";

        TimeU::TravelTo(At(7, 10)); // back on the true Saturday
        launch();
        EXPECT_EQ(Challenge().State, 1);
        EXPECT_EQ(Challenge().EndTime, end);
        EXPECT_EQ(Events().coinChallengeCount, 12) << "the levels it had counted";
        EXPECT_EQ(Events().coinChallengeState, bought ? 2 : 0);
        EXPECT_EQ(ActivityMgr::IsCoinChallengeTierClaimed(2), bought) << "paid out at the end met ahead";
        EXPECT_FALSE(ActivityMgr::ClaimCoinChallengeTier(1)) << "claimed before";
        EXPECT_FALSE(ActivityMgr::ClaimCoinChallengeTier(2)) << "paid or not bought";
        Events().coinChallengeCount = 20;
        EXPECT_EQ(ActivityMgr::ClaimCoinChallengeTier(3), bought) << "a tier reached after it pays";

        TimeU::TravelTo(At(9, 9)); // its true end
        launch();
        EXPECT_EQ(Challenge().State, bought ? 0 : 2) << "the last chance that the honest end gives, if not bought";
        if (!bought) EXPECT_EQ(Events().coinChallengeState, 1);
    }
}
