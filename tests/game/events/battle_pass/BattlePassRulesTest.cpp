// The battle pass's rules: a season's opening, the walk of points through the levels into the bonus bank, the bonus
// coins, the claims and their record, the red badge, the season's end and its close, and the grants of the ticket and
// of the last-chance offer, each saved with what earned it.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/ProfileItemData.h"
#include "game/shop/IapMgr.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

int64_t At(int day, int hour) { return DateTime(2026, 3, day, hour).Stamp(); }

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Pass() { return Events().GetActivityInfo(ActivityType::BattlePass); }

// A launch at `now`: what the save met ahead of it is ended, and the pass is checked, settled and checked again.
void LaunchAt(int64_t now) {
    TimeU::TravelTo(now);
    PlayerData::GetOpeningsKept().MarkAhead(now, TimeU::kMsPerHour);
    EndRunsAheadOfTheClock(Events());
    ActivityMgr::CheckBattlePassActivity();
    ActivityMgr::SettleBattlePassFinished({}, false, false);
    ActivityMgr::CheckBattlePassActivity();
}

class PassRules : public testing::Test {
protected:
    PassRules() {
        WallClock::Simulate(At(2, 9));
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(40);
        // Every Monday for a week.
        ActivityListCFG::items["6"] = {.Id = 6,
                                       .StartType = "11",
                                       .StartLevel = 25,
                                       .Duration = 168,
                                       .StartInterval = 168,
                                       .StartTime = "2026-01-05 08:00",
                                       .ActivityType = 6};
        // Three levels of 10, the bonus row: 100 coins a batch of 20 points, so 50 batches fill the bank.
        Rows({{10, "2_100", "11_1"}, {10, "2_200", "12_1|2_50"}, {10, "1_0_1800", "21_1"}});
        GameMgr::HadDownloadedActivityList = {6};
        ActivityMgr::Init();
    }

    struct Row {
        int goal;
        std::string free, paid;
    };
    static void Rows(const std::vector<Row>& rows) {
        BattlePassCFG::items.clear();
        int id = 1;
        for (const Row& row : rows) {
            BattlePassCFG::items[std::to_string(id)] = {
                .Id = id, .Tyep = 1, .GoalNumber = row.goal, .FreeReward = row.free, .PaidReward = row.paid};
            ++id;
        }
        BattlePassCFG::items[std::to_string(id)] = {.Id = id, .Tyep = 2, .GoalNumber = 20, .PaidReward = "2_100"};
    }

    static void OpenSeason() {
        ActivityMgr::CheckBattlePassActivity();
        ASSERT_EQ(Pass().State, 1);
    }
    static void Kill() { Prefs::Commit(); }

    // One device's play of the season from the copy both had: the ended season's window not yet due on it.
    static void FromTheCopy() {
        TimeU::TravelTo(At(3, 9));
        ActivityMgr::preBattlePassLv = -1;
        ActivityMgr::lastBattlePassGetRewards.clear();
        ActivityMgr::isPreBpTicketActivated = false;
    }
    static void ClaimFirstRow() {
        ASSERT_TRUE(ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(0), false));
    }
    // The season ends, and its end window pays what this device left unclaimed.
    static void EndTheSeason() {
        TimeU::TravelTo(At(9, 9));
        ActivityMgr::CheckBattlePassActivity();
        ASSERT_TRUE(ActivityMgr::SettleBattlePassFinished({}, false, false));
    }
};

}

TEST_F(PassRules, TheTableGivesTheTrackTheBonusRowAndTheBankTarget) {
    EXPECT_EQ(ActivityMgr::bpNormalMaxLevel, 3);
    EXPECT_EQ(ActivityMgr::bpLastTargetNum, 20);
    EXPECT_EQ(ActivityMgr::bpLastCoinNum, 100);
    EXPECT_EQ(ActivityMgr::bpBonusTargetNum, 1000) << "5000 / 100 batches of 20 points";
    EXPECT_EQ(ActivityMgr::GetBattlePassVo(0)->Id, 1);
    EXPECT_EQ(ActivityMgr::GetBattlePassVo(3), nullptr);
    EXPECT_EQ(ActivityMgr::GetBattlePassVo(-1), nullptr);
}

TEST_F(PassRules, ASeasonOpensAtLevelOneAndForgetsTheLastOne) {
    Events().BattlePassLv = 3;
    Events().BattlePassGetRewards = {1, 2, 1001};
    Events().BattlePassEndTime = At(1, 8);
    OpenSeason();
    EXPECT_EQ(Pass().EndTime, At(9, 8));
    EXPECT_EQ(Events().BattlePassLv, 1);
    EXPECT_EQ(Events().BattlePassNum, 0);
    EXPECT_EQ(Events().BattlePassShowLv, 1);
    EXPECT_TRUE(Events().BattlePassGetRewards.empty());
    EXPECT_EQ(Events().PreBattlePassLv, 3);
    EXPECT_EQ(Events().PreBattlePassEndTime, At(1, 8));
    EXPECT_EQ(Events().BattlePassEndTime, At(9, 8));
}

TEST_F(PassRules, PointsWalkThroughTheLevelsIntoTheBankAndFillIt) {
    OpenSeason();
    struct Step {
        int add;
        bool doubled;
        int lv, num;
    };
    // From level 1 (goal 10): 9 stays, 1 more finishes it exactly, 35 walks through row 2 into the bank with 25.
    for (const Step s : {Step{9, false, 1, 9}, Step{1, false, 2, 0}, Step{35, false, 3, 25}, Step{10, true, 3, 45},
                         Step{955, false, 4, 0}}) {
        ActivityMgr::isDoubleReward = s.doubled;
        ActivityMgr::AddBattlePassActivityItems(s.add);
        EXPECT_EQ(Events().BattlePassLv, s.lv) << s.add;
        EXPECT_EQ(Events().BattlePassNum, s.num) << s.add;
        EXPECT_EQ(ActivityMgr::levelBpNum, s.add) << "the undoubled gain";
    }
    EXPECT_EQ(Pass().State, 2) << "the full bank finishes the season";
    ActivityMgr::AddBattlePassActivityItems(5);
    EXPECT_EQ(Events().BattlePassNum, 0) << "nothing more once the bank is full";
    EXPECT_EQ(ActivityMgr::GetBattlePassBonus(), 5000);
}

TEST_F(PassRules, ALevelsWalkCanEndOnTheLastRowOrPastIt) {
    Rows({{10, "2_1", ""}, {10, "2_1", ""}, {10, "2_1", ""}, {10, "2_1", ""}});
    ActivityMgr::Init();
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(25); // level 1 done, level 2 done, 5 into level 3
    EXPECT_EQ(Events().BattlePassLv, 3);
    EXPECT_EQ(Events().BattlePassNum, 5);
    EXPECT_EQ(ActivityMgr::lastBattlePassLv, 1);
    Events().BattlePassLv = 1;
    Events().BattlePassNum = 0;
    ActivityMgr::AddBattlePassActivityItems(30); // rows 1 to 3: the last one's goal met exactly opens the bank
    EXPECT_EQ(Events().BattlePassLv, 4);
    EXPECT_EQ(Events().BattlePassNum, 0);
    int rest = 100;
    EXPECT_EQ(ActivityMgr::GetBattlePassLevel(ActivityMgr::battlePassRewards, 1, rest), 3) << "the last row holds all";
    EXPECT_EQ(rest, 80);
}

TEST_F(PassRules, NoPointsWithoutTheContent) {
    OpenSeason();
    GameMgr::HadDownloadedActivityList.clear();
    ActivityMgr::AddBattlePassActivityItems(5);
    EXPECT_EQ(Events().BattlePassNum, 0);
}

TEST_F(PassRules, BonusCoinsCountWholeBatchesAndTheEndedSeasonsOnlyWithItsTicket) {
    Events().BattlePassLv = 2;
    Events().BattlePassNum = 999;
    EXPECT_EQ(ActivityMgr::GetBattlePassBonus(), 0);
    Events().BattlePassLv = 3;
    Events().BattlePassNum = 59;
    EXPECT_EQ(ActivityMgr::GetBattlePassBonus(), 200);
    ActivityMgr::preBattlePassLv = 3;
    ActivityMgr::preBattlePassNum = 40;
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimBonus(), 0);
    ActivityMgr::isPreBpTicketActivated = true;
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimBonus(), 200);
}

TEST_F(PassRules, AClaimGrantsOnceAndIsSavedWithItsRecord) {
    OpenSeason();
    const int coins = PlayerData::GoldCoin();
    const BattlePassVo& second = *ActivityMgr::GetBattlePassVo(1);
    EXPECT_TRUE(ActivityMgr::ClaimBattlePassRewards(second, false));
    EXPECT_FALSE(ActivityMgr::ClaimBattlePassRewards(second, false)) << "a second tap";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200);
    EXPECT_TRUE(ActivityMgr::ClaimBattlePassRewards(second, true));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 250);
    EXPECT_EQ(Events().BattlePassGetRewards, (std::vector<int>{2, 1002}));
    Kill();
    // What a restart reads back: the coins and the record of the claims together.
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 250);
    EXPECT_EQ(PlayerData::GetActivityData().BattlePassGetRewards, (std::vector<int>{2, 1002}));
    EXPECT_FALSE(ActivityMgr::ClaimBattlePassRewards(second, true));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 250);
}

TEST_F(PassRules, TheRedBadgeCountsFromLevelOneAndTheFullBankOnlyWithTheTicket) {
    Events().BattlePassGetRewards = {2};
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimRewardsCount(-1), 0);
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimRewardsCount(1), 0) << "level 0 is the ticket row";
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimRewardsCount(3), 1) << "level 2's free reward";
    ActivityMgr::isBpTicketActivated = true;
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimRewardsCount(3), 3);
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimRewardsCount(4), 4) << "the full bank";
    ActivityMgr::isBpTicketActivated = false;
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimRewardsCount(4), 1);
}

TEST_F(PassRules, ATicketCountsOnlyForTheSeasonItWasBoughtFor) {
    OpenSeason();
    Events().BattlePassTicketEndTime = At(1, 8); // last season's
    ActivityMgr::CheckBattlePassActivity();
    EXPECT_FALSE(ActivityMgr::isBpTicketActivated);
    IapMgr::battlePassState = 0;
    ActivityMgr::BuyBattlePassActivitySale();
    EXPECT_TRUE(ActivityMgr::isBpTicketActivated);
    EXPECT_EQ(Events().BattlePassTicketEndTime, Pass().EndTime);
    EXPECT_EQ(PlayerData::NameStyleId(), 1);
    EXPECT_EQ(Events().BattlePassGetRewards, (std::vector<int>{1001})) << "the ticket row's own reward";
    ActivityMgr::isBpTicketActivated = false;
    ActivityMgr::CheckBattlePassActivity();
    EXPECT_TRUE(ActivityMgr::isBpTicketActivated) << "each check recomputes it";
}

TEST_F(PassRules, TakingTheTicketAwayTakesOffItsBorderNameStyleAndItems) {
    PlayerData::SetHeadBorderId(7);
    PlayerData::SetNameStyleId(1);
    PlayerData::GetProfileData().AddProfileItem(1007);
    PlayerData::GetProfileData().AddProfileItem(2001);
    ActivityMgr::isBpTicketActivated = false;
    EXPECT_EQ(PlayerData::HeadBorderId(), 0);
    EXPECT_EQ(PlayerData::NameStyleId(), 0);
    EXPECT_FALSE(PlayerData::GetProfileData().Contains(1007));
    EXPECT_FALSE(PlayerData::GetProfileData().Contains(2001));
}

TEST_F(PassRules, AnEndedSeasonWaitsForItsWindowThenClosesWithTheLevelItReached) {
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(15);
    Events().BattlePassGetRewards = {1};
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckBattlePassActivity();
    EXPECT_EQ(ActivityMgr::preBattlePassLv, 2);
    EXPECT_EQ(ActivityMgr::preBattlePassNum, 5);
    EXPECT_EQ(Pass().State, 1) << "still open until its window was shown";
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimRewards(true), "2_200") << "level 1's free reward; no ticket";
    ActivityMgr::isPreBpTicketActivated = true;
    EXPECT_EQ(ActivityMgr::GetBattlePassUnClaimRewards(true), "11_1|2_200|12_1|2_50");
    ActivityMgr::isPreBpTicketActivated = false;

    // A development build writes each event it would send.
    std::vector<std::string> finished;
    const int mode = std::exchange(QVConst::kDebugMode, 0);
    {
        const Log::Listener sent([&](LogLevel, std::string_view line) {
            if (line.find("BattlePass K4 Finish") != std::string_view::npos)
                finished.emplace_back(line.substr(line.find("Finish")));
        });
        ActivityMgr::isPreBpTicketActivated = true;
        ActivityMgr::ResetLastBattlePass();
    }
    QVConst::kDebugMode = mode;
    EXPECT_EQ(Pass().State, 0);
    EXPECT_EQ(Pass().EndTime, -1);
    EXPECT_EQ(ActivityMgr::preBattlePassLv, -1);
    EXPECT_EQ(finished, (std::vector<std::string>{"Finish_2", "FinishBP_2"}))
        << "the closing analytics carry the level reached, not the end window's mark";
}

// The console's reset starts the pass over as a new season starts it: an ended season whose window was still to come
// is let go with the rest, and home waits for no end window of it.
TEST_F(PassRules, TheConsolesResetStartsThePassOverAsANewSeasonDoes) {
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(15);
    Events().BattlePassGetRewards = {1};
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckBattlePassActivity();
    ASSERT_EQ(ActivityMgr::preBattlePassLv, 2) << "the ended season waits for its window";
    DebugInterface::Instance().BattlePass_ResetStage();
    EXPECT_EQ(ActivityMgr::preBattlePassLv, -1);
    EXPECT_TRUE(ActivityMgr::lastBattlePassGetRewards.empty());
    EXPECT_EQ(Events().BattlePassLv, 1);
    EXPECT_TRUE(Events().BattlePassGetRewards.empty());
}

TEST_F(PassRules, SettlingAnEndedSeasonPaysItsLeftoversOnceAcrossASecondTapAndAKill) {
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(45); // rows 1 and 2, then 25 points in the bank: one batch
    ActivityMgr::BuyBattlePassActivitySale();
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckBattlePassActivity();
    ASSERT_TRUE(ActivityMgr::isPreBpTicketActivated);
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(ActivityMgr::SettleBattlePassFinished({}, false, false));
    EXPECT_FALSE(ActivityMgr::SettleBattlePassFinished({}, false, false)) << "a second tap";
    // 100 bonus coins, and the unclaimed rewards of levels 0 to 2 with the paid ones: 100 + 200 + 50.
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100 + 350);
    EXPECT_EQ(Pass().State, 0) << "the season closed in the frame that paid it";
    Kill();
    PlayerServer::Init();
    ActivityMgr::preBattlePassLv = -1;
    ActivityMgr::CheckBattlePassActivity();
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass).EndTime, At(16, 8))
        << "this Monday's season";
    EXPECT_FALSE(ActivityMgr::SettleBattlePassFinished({}, false, false)) << "nothing waits after a restart";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 450);
}

// The pass window left open over the season's end: a row claimed there once the end was noted pays once, and the end
// window pays nothing more, as much in all as the road where the end paid it (level 1's free 200, the test above).
// Before, the end window went by the claims noted at the end and paid that row again.
TEST_F(PassRules, ARowClaimedAfterTheSeasonsEndWasNotedIsNotPaidAgainByItsEnd) {
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(15); // levels 0 and 1 reached
    Events().BattlePassGetRewards = {1};
    const int coins = PlayerData::GoldCoin();
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckBattlePassActivity();
    ASSERT_EQ(ActivityMgr::preBattlePassLv, 2) << "the end noted, its window to come";
    EXPECT_TRUE(ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(1), false));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200);
    ASSERT_TRUE(ActivityMgr::SettleBattlePassFinished({}, false, false));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200) << "the end pays the claimed row no more";
}

// The ticket bought in a window left open over the season's end, once the end was noted, is the ended season's: its end
// window pays the bank and the paid rows as on the road where it was bought a moment before the end. Before, the end
// went by the ticket noted at the end, and the purchase paid nothing of the season.
class PassTicketAtTheEnd : public PassRules, public testing::WithParamInterface<bool> {};

TEST_P(PassTicketAtTheEnd, IsPaidByTheEndWindowAsOneBoughtBeforeIt) {
    const bool afterTheEnd = GetParam();
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(45); // rows 1 and 2, then 25 points in the bank: one batch
    const int coins = PlayerData::GoldCoin();
    if (!afterTheEnd) ActivityMgr::BuyBattlePassActivitySale();
    TimeU::TravelTo(At(9, 9));
    ActivityMgr::CheckBattlePassActivity();
    if (afterTheEnd) ActivityMgr::BuyBattlePassActivitySale();
    ASSERT_TRUE(ActivityMgr::SettleBattlePassFinished({}, false, false));
    // 100 bonus coins, and the unclaimed rewards of levels 0 to 2 with the paid ones: 100 + 200 + 50.
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 450);
}

INSTANTIATE_TEST_SUITE_P(PassRules, PassTicketAtTheEnd, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BoughtAfterTheEndWasNoted" : "BoughtBeforeTheEnd";
                         });

TEST_F(PassRules, TheLastChanceGrantsThePaidTrackAndTheBonusOfTheEndedSeason) {
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(60); // into the bank with 50 points: two batches
    Events().SetActivityState(ActivityType::BattlePass, 0);
    const int coins = PlayerData::GoldCoin();
    IapMgr::battlePassState = 5;
    ActivityMgr::BuyBattlePassLastOriginSale();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200 + 50) << "the bonus, and the paid 2_50 of level 1";
    EXPECT_TRUE(ActivityMgr::isPreBpTicketActivated);
    EXPECT_FALSE(ActivityMgr::isBpTicketActivated);
    EXPECT_EQ(Events().BattlePassTicketEndTime, Pass().EndTime);
}

// A season opened while the clock stood ahead of it is no season the player had: once the clock is back and its run
// settled, the season that opens names as its last the one the honest road's does, the season before the one met
// ahead, or that one's own last where the season opening is that one again.
TEST_F(PassRules, ASeasonMetAheadOfTheClockIsNoLastSeason) {
    struct Row {
        const char* what;
        int64_t back;
        int64_t lastEnd;
        int lastLv;
    };
    const Row rows[] = {
        {"back inside the running season", At(2, 12), At(2, 8), 3},
        {"back at the next season", At(9, 12), At(9, 8), 2},
    };
    const auto closeEnded = [] {
        ActivityMgr::CheckBattlePassActivity();
        ActivityMgr::ResetLastBattlePass();
        ActivityMgr::CheckBattlePassActivity();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TimeU::TravelTo(At(2, 9));
        Events().SetActivityState(ActivityType::BattlePass, 0);
        Events().BattlePassLv = 3;
        Events().BattlePassEndTime = At(2, 8);
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        OpenSeason();
        ActivityMgr::AddBattlePassActivityItems(15);
        TimeU::TravelTo(DateTime(2027, 3, 2, 9).Stamp());
        closeEnded();
        ASSERT_EQ(Pass().State, 1) << "a season a year ahead";
        EXPECT_EQ(Events().PreBattlePassEndTime, At(9, 8));

        TimeU::TravelTo(row.back);
        PlayerData::GetOpeningsKept().MarkAhead(row.back, TimeU::kMsPerHour);
        EndRunsAheadOfTheClock(Events());
        closeEnded();
        ASSERT_EQ(Pass().State, 1);
        EXPECT_EQ(std::pair(Events().PreBattlePassEndTime, Events().PreBattlePassLv),
                  std::pair(row.lastEnd, row.lastLv));
    }
}

// A launch a year ahead ends the running season early: its end window pays the rewards of the levels it reached, and
// a season of that year opens. Back inside the running season, it opens again at the level it had, with those rewards
// paid: a claim of them pays nothing twice, and points climb on from there.
TEST_F(PassRules, ASeasonEndedByAClockAheadGoesOnAtItsLevelAndPaysEachRewardOnce) {
    PlayerData::GetSettledRuns() = {};
    PlayerData::GetOpeningsKept() = {};
    OpenSeason();
    const int64_t end = Pass().EndTime;
    ActivityMgr::AddBattlePassActivityItems(15);
    ASSERT_EQ(std::pair(Events().BattlePassLv, Events().BattlePassNum), std::pair(2, 5));
    const int coins = PlayerData::GoldCoin();
    const auto settle = [] {
        ActivityMgr::CheckBattlePassActivity();
        ActivityMgr::SettleBattlePassFinished({}, false, false);
        ActivityMgr::CheckBattlePassActivity();
    };
    TimeU::TravelTo(DateTime(2027, 3, 2, 9).Stamp());
    settle();
    ASSERT_EQ(Pass().State, 1) << "a season a year ahead";
    ASSERT_EQ(Events().BattlePassLv, 1);
    EXPECT_EQ(PlayerData::GoldCoin() - coins, 100 + 200) << "the free rewards of the two levels reached";

    TimeU::TravelTo(At(2, 12));
    PlayerData::GetOpeningsKept().MarkAhead(At(2, 12), TimeU::kMsPerHour);
    EndRunsAheadOfTheClock(Events());
    settle();
    ASSERT_EQ(Pass().State, 1);
    EXPECT_EQ(Pass().EndTime, end);
    EXPECT_EQ(std::pair(Events().BattlePassLv, Events().BattlePassNum), std::pair(2, 5));
    const int paidBack = PlayerData::GoldCoin();
    EXPECT_FALSE(ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(0), false));
    EXPECT_FALSE(ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(1), false));
    EXPECT_EQ(PlayerData::GoldCoin(), paidBack) << "paid once, at the early end";
    ActivityMgr::AddBattlePassActivityItems(5);
    EXPECT_EQ(Events().BattlePassLv, 3) << "it climbs on";

    // The clock ahead once more, as by turns: the season met again closes at that launch, and comes back at level 3.
    TimeU::TravelTo(DateTime(2027, 3, 2, 10).Stamp());
    EndRunsAheadOfTheClock(Events());
    settle();
    TimeU::TravelTo(At(2, 13));
    PlayerData::GetOpeningsKept().MarkAhead(At(2, 13), TimeU::kMsPerHour);
    EndRunsAheadOfTheClock(Events());
    settle();
    EXPECT_EQ(Pass().EndTime, end);
    EXPECT_EQ(Events().BattlePassLv, 3);
}

// A clock set back before the running season's opening ends it as one met ahead, and the season before it opens.
// Back at the true moment the season opens again as the same season: at its level, with its ticket and the season
// before it as its own opening noted them, while the clock met another season between; and over the whole road its
// rewards pay what the honest road's do, once.
TEST_F(PassRules, ASeasonEndedByAClockSetBackBeforeItsOpeningGoesOnAsTheHonestRoads) {
    struct Road {
        int lv = 0, num = 0;
        int64_t end = 0, preEnd = 0, ticketEnd = 0;
        int preLv = 0, coins = 0;
        bool operator==(const Road&) const = default;
    };
    const auto play = [](bool ticket, std::vector<int64_t> wrong) {
        TimeU::TravelTo(At(2, 9));
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Events().SetActivityState(ActivityType::BattlePass, 0);
        Events().BattlePassLv = 3;
        Events().BattlePassEndTime = At(2, 8);
        Events().BattlePassTicketEndTime = 0;
        ActivityMgr::preBattlePassLv = -1;
        const int coins = PlayerData::GoldCoin();
        OpenSeason();
        ActivityMgr::AddBattlePassActivityItems(15);
        if (ticket) ActivityMgr::BuyBattlePassActivitySale();
        wrong.push_back(At(2, 12));
        for (const int64_t now : wrong) LaunchAt(now);
        Road road{.lv = Events().BattlePassLv,
                  .num = Events().BattlePassNum,
                  .end = Pass().EndTime,
                  .preEnd = Events().PreBattlePassEndTime,
                  .ticketEnd = Events().BattlePassTicketEndTime,
                  .preLv = Events().PreBattlePassLv};
        for (int row = 0; row < road.lv; ++row) {
            ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(row), false);
            if (ticket) ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(row), true);
        }
        LaunchAt(At(9, 9));
        road.coins = PlayerData::GoldCoin() - coins;
        return road;
    };
    for (const bool ticket : {false, true}) {
        SCOPED_TRACE(ticket ? "with the ticket" : "without the ticket");
        const Road honest = play(ticket, {});
        ASSERT_EQ(std::tuple(honest.lv, honest.num, honest.end), std::tuple(2, 5, At(9, 8)));
        for (const std::vector<int64_t>& wrong : {std::vector{At(1, 20)}, std::vector{At(1, 20), At(16, 12)}}) {
            SCOPED_TRACE(wrong.size() == 1 ? "set back into the season before" : "then ahead into the season after");
            Road turned = play(ticket, wrong);
            // The season before, met again, reached level 1, whose reward its end paid once; the season after, whose
            // opening the true clock has not reached, is not begun, and pays nothing before its own end.
            EXPECT_EQ(turned.coins - honest.coins, 100);
            turned.coins = honest.coins;
            EXPECT_EQ(turned, honest);
        }
    }
}

// The season that a clock ahead ended early and that went on at its level ends at its true end as an honest season
// does: its end window pays what was reached since, here the bank's second batch for a ticket holder, and nothing
// that the early end paid.
TEST_F(PassRules, ASeasonMetAgainEndsAtItsTrueEndPayingOnlyWhatWasReachedSince) {
    for (const bool ticket : {false, true}) {
        SCOPED_TRACE(ticket ? "with the ticket" : "without the ticket");
        TimeU::TravelTo(At(2, 9));
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Events().SetActivityState(ActivityType::BattlePass, 0);
        ActivityMgr::preBattlePassLv = -1;
        OpenSeason();
        ActivityMgr::AddBattlePassActivityItems(55); // the three levels, then 25 points in the bank: one batch
        if (ticket) ActivityMgr::BuyBattlePassActivitySale();
        LaunchAt(DateTime(2027, 3, 2, 9).Stamp());
        LaunchAt(At(2, 12));
        ASSERT_EQ(Pass().EndTime, At(9, 8));
        ActivityMgr::AddBattlePassActivityItems(20); // the bank's second batch
        const int coins = PlayerData::GoldCoin();
        LaunchAt(At(9, 9));
        EXPECT_EQ(PlayerData::GoldCoin() - coins, ticket ? 100 : 0);
        EXPECT_NE(Pass().EndTime, At(9, 8)) << "the season ended";
    }
}

// One account on two devices: the other device paid the ended season's end window and closed it, and this save, kept
// at a start, still holds the season open past its end. Once the other copy's settled runs are taken in, the season
// closes unsettled and the next one opens: the end window pays on one device only.
TEST_F(PassRules, ASeasonSettledOnTheAccountsOtherDeviceIsNotSettledAgainHere) {
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(15);
    const int64_t end = Pass().EndTime;
    TimeU::TravelTo(At(9, 9));
    SettledRuns theirs;
    theirs.Note(int(ActivityType::BattlePass), end);
    PlayerServer::SetData("kSettledRuns", Json::Write(theirs));
    PlayerData::KeepPaidPeriodsOfTheCloudCopy();
    EXPECT_TRUE(EndRunsSettledBefore(Events()));
    EXPECT_FALSE(EndRunsSettledBefore(Events())) << "closed once";
    EXPECT_EQ(PlayerData::GetSettledRuns().Times(int(ActivityType::BattlePass), end), 1) << "noted once, not twice";

    const int coins = PlayerData::GoldCoin();
    ActivityMgr::preBattlePassLv = -1;
    ActivityMgr::CheckBattlePassActivity();
    EXPECT_FALSE(ActivityMgr::SettleBattlePassFinished({}, false, false)) << "no end window due";
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(Pass().EndTime, At(16, 8)) << "this Monday's season opens";
    EXPECT_FALSE(EndRunsSettledBefore(Events())) << "a running season stays open";
    EXPECT_EQ(Pass().State, 1);
}

// One account on two devices, from one copy at level 2 (rows of 100 and 200 coins reached): a row claimed on each
// device apart, or claimed on one and paid by the other's end of the season, is paid once when the copies meet.
TEST_F(PassRules, ARowPaidOnEachDeviceApartIsPaidOnceWhenTheirCopiesMeet) {
    struct Case {
        const char* what;
        void (*here)();
        void (*there)();
        int paid;
    };
    const Case cases[] = {
        {"claimed on both", [] { ClaimFirstRow(); }, [] { ClaimFirstRow(); }, 100},
        {"claimed here, the season ended there", [] { ClaimFirstRow(); }, [] { EndTheSeason(); }, 300},
        {"claimed there, the season ended here", [] { EndTheSeason(); }, [] { ClaimFirstRow(); }, 300},
        {"claimed on both, then the season ended on both",
         [] {
             ClaimFirstRow();
             EndTheSeason();
         },
         [] {
             ClaimFirstRow();
             EndTheSeason();
         },
         300},
    };
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(15);
    for (const Case& c : cases) {
        PlayerData::SetSettledRuns(SettledRuns{});
        Prefs::DeleteKey(CloudCopies::kMetKey);
        const int coins = PlayerData::GoldCoin();
        const ActivityData shared = Events();
        const int64_t met = TwoCopies::CoinsOnceTheyMeet(
            Events(),
            [&] {
                FromTheCopy();
                c.here();
            },
            [&] {
                FromTheCopy();
                c.there();
            });
        EXPECT_EQ(met, coins + c.paid) << c.what;
        Events() = shared;
        PlayerData::SetGoldCoin(coins);
    }
}

// A row claimed on the other device only is paid once, and the copy that meets its claim holds it claimed: the row
// is not claimed again here, nor paid by this device's end of the season.
TEST_F(PassRules, ARowClaimedOnTheOtherDeviceOnlyIsPaidOnceAndClaimedHereToo) {
    OpenSeason();
    ActivityMgr::AddBattlePassActivityItems(15);
    const int coins = PlayerData::GoldCoin();
    ValueMap theirs;
    const int64_t met = TwoCopies::CoinsOnceTheyMeet(
        Events(),
        [&] {
            FromTheCopy();
            ClaimFirstRow();
            theirs = TwoCopies::CopyOfTheSave("200");
        },
        [] { FromTheCopy(); });
    EXPECT_EQ(met, coins + 100) << "the claim on one copy, nothing lost";

    // This device, which claimed nothing, takes in that copy's settled runs and goes on.
    PlayerServer::SetData("kSettledRuns", theirs.at("kSettledRuns"));
    PlayerData::KeepPaidPeriodsOfTheCloudCopy();
    PlayerData::SetGoldCoin(coins + 100);
    ActivityMgr::CheckBattlePassActivity();
    EXPECT_FALSE(ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(0), false));
    EndTheSeason();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100 + 200) << "the end pays the second row only";
}
