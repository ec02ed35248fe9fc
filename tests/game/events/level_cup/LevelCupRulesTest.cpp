// The cups' seasons in the live-event manager: opening on the storage of the moment, waiting for a joined player to
// see the end, closing a season nobody joined, the join reward paid once, and the hamburger cup's milestones.
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/CupRunsLetGo.h"
#include "game/events/level_cup/LevelCupAlert_GM.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

namespace {

// March 2027: the 1st is a Monday.
int64_t At(int day, int hour) { return DateTime(2027, 3, day, hour).Stamp(); }

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Cup() { return Events().GetActivityInfo(ActivityType::LevelCup); }

class CupSeasons : public testing::Test {
protected:
    CupSeasons() {
        WallClock::Simulate(At(1, 9));
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        // Monday 08:00 to Wednesday 08:00, and Thursday 08:00 to Monday 08:00.
        ActivityListCFG::items["32"] = {
            .Id = 32, .StartType = "6", .StartLevel = 40, .StartTime = "1", .EndTime = "3", .ActivityType = 32};
        ActivityListCFG::items["33"] = {
            .Id = 33, .StartType = "6", .StartLevel = 40, .StartTime = "4", .EndTime = "1", .ActivityType = 33};
        FiftyRewardCFG::items["1"] = {.ID = 1, .Type = 1, .Rank = 1, .Reward = "2_500"};
        FiftyRewardCFG::items["2"] = {.ID = 2, .Type = 2, .Rank = 1, .Reward = "2_400"};
        FiftyRewardCFG::items["3"] = {.ID = 3, .Type = 3, .Rank = 0, .Reward = "2_100"};
        FiftyRewardCFG::items["4"] = {.ID = 4, .Type = 4, .Rank = 60, .Reward = "2_30"};
        FiftyRewardCFG::items["5"] = {.ID = 5, .Type = 4, .Rank = 10, .Reward = "2_10"};
        FiftyRewardCFG::items["6"] = {.ID = 6, .Type = 4, .Rank = 30, .Reward = "2_20"};
        GameMgr::HadDownloadedActivityList = {32, 33};
        ActivityMgr::Init();
    }
};

}

TEST_F(CupSeasons, AJoinedSeasonWaitsForItsEndToBeShownAndKeepsTheStorageItStartedOn) {
    FirebaseDbMgr::CupDataVersion = 5;
    ActivityMgr::CheckLevelCupActivity(false);
    ASSERT_EQ(Cup().State, 1);
    EXPECT_EQ(Cup().EndTime, At(3, 8));
    EXPECT_EQ(Events().LevelCupState, 1);
    EXPECT_EQ(Events().LevelCupVersion, 5);
    Events().LevelCupStart = 1;
    Events().CupRankId = "2027062/0/1/4";
    Events().LevelCupNum = 12;

    FirebaseDbMgr::CupDataVersion = 3;
    ActivityMgr::CheckLevelCupActivity(false);
    EXPECT_EQ(Events().LevelCupVersion, 5) << "a running season keeps its storage";

    WallClock::Simulate(At(3, 9));
    ActivityMgr::CheckLevelCupActivity(false);
    EXPECT_EQ(Cup().State, 2) << "the player's results wait for the window";
    EXPECT_EQ(Events().LevelCupNum, 12);
    ActivityMgr::CheckLevelCupActivity(true);
    EXPECT_EQ(Cup().State, 0);
    EXPECT_EQ(Cup().EndTime, -1);
    EXPECT_EQ(Events().LevelCupNum, 0);
    EXPECT_TRUE(Events().CupRankId.empty());
    EXPECT_EQ(Events().LevelCupVersion, 3);

    WallClock::Simulate(At(8, 9));
    ActivityMgr::CheckLevelCupActivity(false);
    EXPECT_EQ(Cup().State, 1);
    EXPECT_EQ(Events().LevelCupVersion, 3) << "the next season starts on the storage of its moment";
}

TEST_F(CupSeasons, ASeasonNobodyJoinedClosesAtTheFirstCheckAfterItsEnd) {
    ActivityMgr::CheckLevelCupActivity(false);
    ASSERT_EQ(Cup().State, 1);
    WallClock::Simulate(At(3, 9));
    ActivityMgr::CheckLevelCupActivity(false);
    EXPECT_EQ(Cup().State, 0);
    EXPECT_EQ(Events().LevelCupState, 0);
}

TEST_F(CupSeasons, TheHamburgerCupStartsItsStreakAndMilestonesCountByTheirCups) {
    WallClock::Simulate(At(4, 9));
    ActivityMgr::CheckLevelHamburgerCupActivity(false);
    ASSERT_EQ(Events().GetActivityInfo(ActivityType::LevelCup2).State, 1);
    EXPECT_EQ(Events().LevelHamburgerCupStreakCount, 1);
    EXPECT_EQ(Events().LevelHamburgerCupStreakPreCount, 0);
    for (const auto& [cups, reached] :
         std::vector<std::pair<int, int>>{{0, 0}, {9, 0}, {10, 1}, {59, 2}, {60, 3}, {500, 3}})
        EXPECT_EQ(ActivityMgr::GetLevelHamburgerCollectLv(cups), reached) << cups;
    EXPECT_EQ(ActivityMgr::GetLevelHamburgerCollectNum(2), 30);
    EXPECT_EQ(ActivityMgr::GetLevelHamburgerCollectNum(4), 0);
    Events().LevelHamburgerCupNum = 35;
    Events().LevelHamburgerLastCupNum = 5;
    EXPECT_EQ(ActivityMgr::LevelHamburgerUnclaimRewardCount(), 2);
}

TEST_F(CupSeasons, TheJoinRewardWaitsForTheLevelsGainToShowAndIsPaidOnce) {
    ActivityMgr::CheckLevelCupActivity(false);
    Events().LevelCupStart = 1;
    Events().SaveRewards(ActivityType::LevelCup, ActivityMgr::JoinCupReward());
    const int coins = PlayerData::GoldCoin();
    ActivityMgr::LevelCupAddNum = 3;
    ActivityMgr::CheckJoinLevelCupActivityRewards();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    ActivityMgr::LevelCupAddNum = 0;
    ActivityMgr::CheckJoinLevelCupActivityRewards();
    ActivityMgr::CheckJoinLevelCupActivityRewards();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
}

// One account on two devices that went on apart from one copy, before either joined the cup: each joins it with a win
// and is paid the join reward as its gain shows. When the copies meet, the join reward is had once; joined again from a
// copy that brought the other's note, it pays nothing more.
TEST_F(CupSeasons, TheJoinRewardOfACupJoinedOnEachDeviceApartIsPaidOnce) {
    ActivityMgr::CheckLevelCupActivity(false);
    const int coins = PlayerData::GoldCoin();
    const auto join = [] {
        Events().LevelCupStart = 1;
        Events().SaveRewards(ActivityType::LevelCup, ActivityMgr::JoinCupReward());
        ActivityMgr::LevelCupAddNum = 0;
        ActivityMgr::CheckJoinLevelCupActivityRewards();
    };
    EXPECT_EQ(TwoCopies::CoinsOnceTheyMeet(Events(), join, join), coins + 100);
    PlayerData::SetGoldCoin(coins);
    join();
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "the join the other device was paid for";
    EXPECT_FALSE(Events().activityRewards.Find(int(ActivityType::LevelCup))) << "nothing left waiting";
}

// A launch a week ahead ends the running cup early (its results shown) and opens the next week's. Back inside the
// running cup, it opens again in its group with its count, joined: no new group, no second join reward. The same holds
// when a launch past its end once more meets the cup again, as a clock turned by turns does: its own check ends it as
// any end, and its results show again with the place paid at the first end, so that it pays no second place.
TEST_F(CupSeasons, ACupEndedByAClockAheadGoesOnInItsGroupWithItsCount) {
    PlayerData::SetFirstLoginTime(At(1, 9) - 30 * TimeU::kMsPerDay);
    ActivityMgr::CheckLevelCupActivity(false);
    ASSERT_EQ(Cup().State, 1);
    const int64_t end = Cup().EndTime;
    Events().LevelCupStart = 1;
    Events().CupRankId = "2027060/0/1/4";
    Events().LevelCupNum = 12;
    Events().SaveData();
    const int coins = PlayerData::GoldCoin();
    // Answers, where the cup's results showed, whether their place counted as paid then.
    const auto launch = [](int64_t now) {
        WallClock::Simulate(now);
        TimeU::TravelTo(now);
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckLevelCupActivity(false);
        std::optional<bool> paid;
        if (Cup().State == ActivityInfo::kFinished) {
            paid = CupRunsLetGo::PlacePaidBefore(ActivityType::LevelCup);
            ActivityMgr::CheckLevelCupActivity(true);
        }
        ActivityMgr::CheckLevelCupActivity(false);
        ActivityMgr::CheckJoinLevelCupActivityRewards();
        return paid;
    };
    for (const auto& [ahead, count, paidBefore] : {std::tuple{At(9, 9), 12, false}, {At(3, 9), 13, true}}) {
        SCOPED_TRACE(TimeU::UtcStampText(ahead));
        EXPECT_EQ(launch(ahead), std::optional{paidBefore}) << "the results shown, their place paid before";
        ASSERT_NE(Cup().EndTime, end);

        EXPECT_EQ(launch(At(2, 9)), std::nullopt); // back on the true Tuesday
        EXPECT_EQ(Cup().State, 1);
        EXPECT_EQ(Cup().EndTime, end);
        EXPECT_EQ(Events().CupRankId, "2027060/0/1/4");
        EXPECT_EQ(Events().LevelCupNum, count);
        EXPECT_EQ(Events().LevelCupStart, 1);
        EXPECT_EQ(PlayerData::GoldCoin(), coins) << "no second join reward";
        Events().LevelCupNum = 13; // a level won back on the true day
        Events().SaveData();
    }
}

// The hamburger cup let go by a launch a week ahead and met again on the true day goes on with the milestones its bar
// had paid: they stay noted paid with the cup's end, so that nothing reached before waits to be paid again. The count
// the bar has shown comes back as the honest road holds it on that day.
TEST_F(CupSeasons, AHamburgerCupMetAgainAfterAClockAheadKeepsTheMilestonesItPaid) {
    PlayerData::SetFirstLoginTime(At(1, 9) - 30 * TimeU::kMsPerDay);
    WallClock::Simulate(At(4, 9));
    ActivityMgr::CheckLevelHamburgerCupActivity(false);
    const int64_t end = Events().GetActivityInfo(ActivityType::LevelCup2).EndTime;
    ASSERT_GT(end, At(4, 9));
    Events().LevelHamburgerCupStart = 1;
    Events().HamburgerCupRankId = "2027063/0/1/4";
    Events().LevelHamburgerCupNum = 35;
    Events().LevelHamburgerLastCupNum = 35;
    Events().SaveData();
    for (const int row : {0, 1}) // the bar paid the 10- and 30-cup milestones as it showed them
        PlayerData::NoteRowPaid(ActivityType::LevelCup2, ActivityMgr::GetLevelHamburgerCollectReward(row)->Reward, row,
                                end);
    for (const int64_t now : {At(12, 9), At(5, 9)}) {
        WallClock::Simulate(now);
        TimeU::TravelTo(now);
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckLevelHamburgerCupActivity(false);
        if (Events().GetActivityInfo(ActivityType::LevelCup2).State == ActivityInfo::kFinished)
            ActivityMgr::CheckLevelHamburgerCupActivity(true);
        ActivityMgr::CheckLevelHamburgerCupActivity(false);
    }
    ASSERT_EQ(Events().GetActivityInfo(ActivityType::LevelCup2).EndTime, end);
    EXPECT_EQ(Events().LevelHamburgerCupNum, 35);
    EXPECT_EQ(ActivityMgr::LevelHamburgerUnclaimRewardCount(), 0) << "the 10- and 30-cup milestones were paid";
}

TEST_F(CupSeasons, EveryEleventhOfflineOpeningShowsTheTip) {
    for (const int kind : {32, 33}) {
        for (int opening = 1; opening <= 10; ++opening) EXPECT_FALSE(ActivityMgr::LevelCupEntryAlert(kind)) << opening;
        EXPECT_TRUE(ActivityMgr::LevelCupEntryAlert(kind));
        EXPECT_FALSE(ActivityMgr::LevelCupEntryAlert(kind)) << "the twelfth counts from one again";
    }
    EXPECT_FALSE(ActivityMgr::LevelCupEntryAlert(64));
}

// The console adds cups only to a cup that runs and that the player has joined; the join itself waits for the cloud,
// so the count is what shows.
TEST_F(CupSeasons, TheConsoleAddsCupsToTheJoinedRunningCupOnly) {
    WallClock::Simulate(At(4, 9));
    ActivityMgr::CheckLevelHamburgerCupActivity(false);
    DebugInterface::Instance().Cup_Add10MyCup();
    EXPECT_EQ(Events().LevelHamburgerCupNum, 0) << "not joined";
    Events().LevelHamburgerCupStart = 1;
    DebugInterface::Instance().Cup_Add10MyCup();
    DebugInterface::Instance().Cup_AddMyCup(" 5 ");
    EXPECT_EQ(Events().LevelHamburgerCupNum, 15);
    EXPECT_EQ(Events().LevelCupNum, 0) << "the level cup is closed on a Thursday";
}

// The cup window's panel binds by control name: the typed count and the hundred go to the joined running cup only,
// and a negative count takes cups away through the same path.
TEST_F(CupSeasons, TheCupPanelAddsTypedAndHundredCupsToItsOwnJoinedCup) {
    WallClock::Simulate(At(4, 9));
    ActivityMgr::CheckLevelHamburgerCupActivity(false);
    Ref<LevelHamburgerCupAlert_GM> panel =
        Node::Create("LevelHamburgerCupAlert_GM")->AddComponent<LevelHamburgerCupAlert_GM>();
    const GMHandlers& table = LevelHamburgerCupAlert_GM::Table();
    EXPECT_EQ(table.inputInits.at("InitInput_Lv")(*panel), "0");
    table.clicks.at("OnClick_AddLv100")(*panel);
    EXPECT_EQ(Events().LevelHamburgerCupNum, 0) << "not joined";
    Events().LevelHamburgerCupStart = 1;
    table.clicks.at("OnClick_AddLv100")(*panel);
    table.inputEnds.at("OnInputEnd_Lv")(*panel, "-30");
    table.clicks.at("OnClick_AddLvN")(*panel);
    table.inputEnds.at("OnInputEnd_Lv")(*panel, "x");
    table.clicks.at("OnClick_AddLvN")(*panel);
    table.clicks.at("OnClick_Reset")(*panel);
    EXPECT_EQ(Events().LevelHamburgerCupNum, 70);

    Ref<LevelCupAlert_GM> cup = Node::Create("LevelCupAlert_GM")->AddComponent<LevelCupAlert_GM>();
    Events().LevelCupStart = 1;
    LevelCupAlert_GM::Table().clicks.at("OnClick_AddLv100")(*cup);
    EXPECT_EQ(Events().LevelCupNum, 0) << "the level cup is closed on a Thursday";
    EXPECT_EQ(Events().LevelHamburgerCupNum, 70) << "and the level cup's panel never feeds the other cup";
}
