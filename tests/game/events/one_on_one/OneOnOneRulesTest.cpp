// The one-on-one race: the opponent's gains with the clock, the end of a match, the streak that moves the next
// opponent's strength, the bar between the two, and joining and claiming once.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "tests/game/player/TwoCopies.h"

#include <gmock/gmock.h>

namespace {

constexpr ActivityType kDuel = ActivityType::OneOnOne;
constexpr int64_t kMinute = 60'000;

int64_t At(int month, int day, int hour, int minute = 0) { return DateTime(2026, month, day, hour, minute).Stamp(); }
ActivityData& Duel() { return PlayerData::GetActivityData(); }

class OneOnOne : public testing::Test {
protected:
    OneOnOne() {
        WallClock::Simulate(At(6, 10, 12));
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        // Each step gains exactly 1, 10 or 100 by its band, so that a total tells the bands apart.
        for (int id = 1; id <= 6; ++id)
            OneOnOneCFG::items[std::to_string(id)] = {.Id = id,
                                                      .TimeInterval = 60,
                                                      .Score1 = 1,
                                                      .Score2 = 1,
                                                      .Score3 = 100,
                                                      .Score4 = 100,
                                                      .Weight2 = 0,
                                                      .Weight3 = 100};
        for (int id = 1; id <= 1000; ++id)
            PlayerNameCFG::items[std::to_string(id)] = {.Id = id, .Name = "Robot " + std::to_string(id)};
        ActivityListCFG::items["35"] = {
            .Id = 35, .StartType = "0", .StartLevel = 30, .Duration = 24, .ActivityType = 35};
        GameMgr::HadDownloadedActivityList.push_back(int(kDuel));
        ActivityMgr::Init();
    }

    // A match under way since `since`, with the event ending at `end`.
    static void Racing(int64_t since, int64_t end, int cfg = 2) {
        Duel().SetActivityState(kDuel, ActivityInfo::kOpen);
        Duel().SetActivityEndTime(kDuel, end);
        Duel().OneOnOneState = 1;
        Duel().OneOnOneRobotId = 7;
        Duel().OneOnOneRobotCfgId = cfg;
        Duel().OneOnOneRobotEnergyCount = 0;
        Duel().OneOnOneRobotUpdateTime = since;
    }

    // A match whose clock has run out with these energies, settled by the window's claim or continue.
    static void Ended(int blue, int red) {
        Racing(TimeU::Now() - kMinute, TimeU::Now() - 1);
        Duel().OneOnOneEnergyCount = blue;
        Duel().OneOnOneRobotEnergyCount = red;
        Duel().OneOnOneRobotUpdateTime = TimeU::Now();
        ActivityMgr::CheckOneOnOneActivity(false);
    }
};

}

TEST_F(OneOnOne, TheOpponentGainsAStepAnIntervalUpToFortyAtOnce) {
    struct Case {
        int64_t since;
        int steps;
    };
    for (const Case& c : std::vector<Case>{{10 * kMinute, 10}, {120 * kMinute, 40}, {kMinute, 0}}) {
        Racing(TimeU::Now() - c.since, TimeU::Now() + 600 * kMinute);
        ActivityMgr::UpdateOneOnOneRobotData(true);
        EXPECT_EQ(Duel().OneOnOneRobotEnergyCount, 100 * c.steps) << c.since;
        // What is left of an interval is dropped: the next steps count from now.
        if (c.steps > 0) EXPECT_EQ(Duel().OneOnOneRobotUpdateTime, TimeU::Now());
    }
    // Never past the event's end.
    Racing(TimeU::Now() - 30 * kMinute, TimeU::Now() - 25 * kMinute);
    ActivityMgr::UpdateOneOnOneRobotData(true);
    EXPECT_EQ(Duel().OneOnOneRobotEnergyCount, 500);
}

TEST_F(OneOnOne, TheRollPicksTheBandsByTheirWeights) {
    // Bands: low 1 to 1, middle 1 to 100, high 100 to 100. A roll of 0 to 100 at most Weight3 is high, at most
    // Weight3 + Weight2 middle, else low.
    const auto fortySteps = [](int weight3, int weight2) {
        OneOnOneCFG::items["2"].Weight3 = weight3;
        OneOnOneCFG::items["2"].Weight2 = weight2;
        Racing(TimeU::Now() - 41 * kMinute, TimeU::Now() + kMinute);
        ActivityMgr::UpdateOneOnOneRobotData(true);
        return Duel().OneOnOneRobotEnergyCount;
    };
    EXPECT_EQ(fortySteps(100, 0), 4000);
    EXPECT_EQ(fortySteps(-1, -1), 40);
    // With 20 and 30: 21 rolls of 101 high, 30 middle, 50 low, a step of about 36.3 on average.
    int total = 0;
    for (int round = 0; round < 50; ++round) total += fortySteps(20, 30);
    EXPECT_NEAR(total / 2000.0, 36.3, 3.0);
}

TEST_F(OneOnOne, AMatchWhoseClockRanOutWaitsForTheWindowThenCountsIntoTheStreak) {
    Ended(120, 120);
    EXPECT_EQ(Duel().GetActivityInfo(kDuel).State, ActivityInfo::kFinished);
    Duel().OneOnOneStreakCount = -1;
    ASSERT_TRUE(OneOnOneView::CanClaim()) << "a tie is the player's";
    EXPECT_TRUE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_100")));
    EXPECT_EQ(Duel().OneOnOneStreakCount, 1);
    EXPECT_EQ(Duel().GetActivityInfo(kDuel).State, ActivityInfo::kClosed);
    EXPECT_EQ(Duel().GetActivityInfo(kDuel).EndTime, -1);
    EXPECT_EQ(Duel().OneOnOneState, 0);
    EXPECT_EQ(Duel().OneOnOneEnergyCount, 0);

    Ended(5, 90);
    EXPECT_FALSE(OneOnOneView::CanClaim());
    EXPECT_FALSE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_100")));
    EXPECT_TRUE(OneOnOneView::Continue());
    EXPECT_EQ(Duel().OneOnOneStreakCount, -1);

    // Both at nothing: no result at all.
    Ended(0, 0);
    EXPECT_TRUE(OneOnOneView::Continue() || OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_1")));
    EXPECT_EQ(Duel().OneOnOneStreakCount, -1);
}

TEST_F(OneOnOne, APrizeIsPaidOnceHoweverOftenTheClaimIsTapped) {
    Ended(50, 10);
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_300")));
    EXPECT_FALSE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_300")));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    // A forged claim on a race still running pays nothing either.
    Racing(TimeU::Now(), TimeU::Now() + kMinute);
    Duel().OneOnOneEnergyCount = 80;
    EXPECT_FALSE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_300")));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
}

TEST_F(OneOnOne, TwoResultsOfAKindMoveTheNextOpponentARowUpOrDown) {
    struct Case {
        int row, streak, nextRow, nextStreak;
    };
    for (const Case& c : std::vector<Case>{{5, 2, 6, 0}, {6, 2, 6, 2}, {3, -2, 2, 0}, {1, -3, 1, -3}, {3, 1, 3, 1}}) {
        Duel().SetActivityState(kDuel, ActivityInfo::kClosed);
        Duel().OneOnOneRobotCfgId = c.row;
        Duel().OneOnOneStreakCount = c.streak;
        PrefsU::SetInt(OneOnOneView::KOpen1v1Times, 1);
        ActivityMgr::CheckOneOnOneActivity(false);
        ASSERT_EQ(Duel().GetActivityInfo(kDuel).State, ActivityInfo::kOpen);
        EXPECT_EQ(Duel().OneOnOneRobotCfgId, c.nextRow) << c.row << " " << c.streak;
        EXPECT_EQ(Duel().OneOnOneStreakCount, c.nextStreak) << c.row << " " << c.streak;
        EXPECT_EQ(PrefsU::GetInt(OneOnOneView::KOpen1v1Times, -1), 0);
    }
}

TEST_F(OneOnOne, TheBarLeansTowardTheOneAhead) {
    struct Case {
        int blue, red;
        float lead;
    };
    for (const Case& c : std::vector<Case>{{30, 10, 0.5f}, {100, 0, 0.6f}, {0, 100, -0.6f}, {0, 0, 0}, {7, 7, 0}}) {
        EXPECT_FLOAT_EQ(OneOnOneView::Lead(c.blue, c.red), c.lead) << c.blue << " " << c.red;
    }
    EXPECT_FLOAT_EQ(OneOnOneView::BlueWidth(0.5f), 350);
    EXPECT_FLOAT_EQ(OneOnOneView::RedNumberX(0.5f), 414);
    EXPECT_FLOAT_EQ(OneOnOneView::BlueWidth(0.6f), 360);
    EXPECT_FLOAT_EQ(OneOnOneView::RedNumberX(0.6f), 424);
}

TEST_F(OneOnOne, JoiningDrawsAnotherThanThePlayerAndKeepsOrGrantsTheHourOfLives) {
    ActivityMgr::CheckOneOnOneActivity(false);
    ASSERT_EQ(Duel().GetActivityInfo(kDuel).State, ActivityInfo::kOpen);
    PlayerData::SetNameStr("Robot 700");
    for (int i = 0; i < 50; ++i) {
        const std::optional<int> drawn = OneOnOneView::DrawOpponent();
        ASSERT_TRUE(drawn);
        EXPECT_NE(*drawn, 700);
    }
    ASSERT_TRUE(OneOnOneView::Join(false));
    EXPECT_EQ(Duel().OneOnOneState, 1);
    EXPECT_EQ(Duel().OneOnOneRobotUpdateTime, TimeU::Now());
    EXPECT_EQ(Duel().GetActivityInfo(kDuel).EndTime, TimeU::Now() + 24 * 60 * kMinute);
    EXPECT_TRUE(Duel().activityRewards.Find(int(kDuel))) << "the window grants the hour as its start ends";
    EXPECT_FALSE(OneOnOneView::Join(false)) << "joined already";

    // From the banner the hour is granted at once, with the joining.
    Duel().OneOnOneState = 0;
    Duel().activityRewards.clear();
    const int64_t before = PlayerData::LifeEndlessEndTime();
    ASSERT_TRUE(OneOnOneView::Join(true));
    EXPECT_FALSE(Duel().activityRewards.Find(int(kDuel)));
    EXPECT_GE(PlayerData::LifeEndlessEndTime(), std::max(before, TimeU::Now()) + 3'600'000 - 1000);

    // After the end nothing joins.
    Duel().OneOnOneState = 0;
    TimeU::TravelTo(Duel().GetActivityInfo(kDuel).EndTime);
    EXPECT_FALSE(OneOnOneView::Join(true));
}

TEST_F(OneOnOne, WithoutANameTableNobodyIsDrawn) {
    PlayerNameCFG::items.clear();
    ActivityMgr::CheckOneOnOneActivity(false);
    EXPECT_FALSE(OneOnOneView::Join(true));
    EXPECT_EQ(Duel().OneOnOneState, 0);
}

TEST_F(OneOnOne, TheSettledMatchIsSavedWithItsPrizeSoARestartNeitherLosesNorRepeatsIt) {
    Ended(50, 10);
    const int coins = PlayerData::GoldCoin();
    ASSERT_TRUE(OneOnOneView::CanClaim());
    ASSERT_TRUE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_300")));
    // Killed now, the next start reads back only what the store holds: the prize and the settled match together.
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 300);
    const std::optional<ActivityData> saved = Json::Read<ActivityData>(Prefs::GetString("kActivityData", "{}"));
    ASSERT_TRUE(saved);
    PlayerData::SetActivityData(*saved);
    EXPECT_FALSE(OneOnOneView::CanClaim()) << "the restarted game finds the match settled";
    EXPECT_FALSE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_300")));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
}

// The prize that the account's other device claimed comes with its copy's notes: the race settles here for nothing
// more.
TEST_F(OneOnOne, APrizeTheOtherDeviceClaimedOnlySettlesTheRaceHere) {
    Ended(50, 10);
    PlayerData::NoteRunPaid(ActivityType::OneOnOne, "2_300", 0, Duel().GetActivityInfo(kDuel).EndTime);
    const int coins = PlayerData::GoldCoin();
    ASSERT_TRUE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_300")));
    EXPECT_FALSE(OneOnOneView::CanClaim());
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
}

// One account on two devices that went on apart from a copy with the race won and its prize waiting: each claims it.
// When the copies meet the prize is paid once.
TEST_F(OneOnOne, APrizeClaimedOnEachDeviceApartIsPaidOnceWhenTheirCopiesMeet) {
    Ended(50, 10);
    const int coins = PlayerData::GoldCoin();
    const auto claim = [] { ASSERT_TRUE(OneOnOneView::ClaimWin(RewardConfigSet::ParseStr("2_300"))); };
    EXPECT_EQ(TwoCopies::CoinsOnceTheyMeet(Duel(), claim, claim), coins + 300);
}

// The game left running from one match into the next: the opponent of the next match plays at the strength its
// opening chose, not at the last match's.
TEST_F(OneOnOne, TheNextMatchPlaysAtTheStrengthItsOpeningChoseWithoutARestart) {
    // Row 3 gains 1000 a step, row 2 gains 100.
    OneOnOneCFG::items["3"].Score3 = OneOnOneCFG::items["3"].Score4 = 1000;
    Racing(TimeU::Now() - 5 * kMinute, TimeU::Now() + 600 * kMinute);
    ActivityMgr::UpdateOneOnOneRobotData(false);
    EXPECT_EQ(Duel().OneOnOneRobotEnergyCount, 500);

    // Two won matches: the next one opens a row up, in the same run of the game.
    Duel().SetActivityState(kDuel, ActivityInfo::kClosed);
    Duel().OneOnOneStreakCount = 2;
    ActivityMgr::CheckOneOnOneActivity(false);
    ASSERT_EQ(Duel().OneOnOneRobotCfgId, 3);
    Racing(TimeU::Now() - 5 * kMinute, Duel().GetActivityInfo(kDuel).EndTime, 3);
    ActivityMgr::UpdateOneOnOneRobotData(false);
    EXPECT_EQ(Duel().OneOnOneRobotEnergyCount, 5000);
    ASSERT_NE(ActivityMgr::OneOnOneRobotVo(), nullptr);
    EXPECT_EQ(ActivityMgr::OneOnOneRobotVo()->Id, 3) << "the window reads the opponent's row too";
}
