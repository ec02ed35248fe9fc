// The daily sign-in's day rule, its two ways of counting a week, the reward sets of the first and later cycles, the
// boxes, and what a second opening on the same day does: nothing.
#include "game/events/daily_sign/DailySignRules.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/config/PlayerTables.h"
#include "game/config/ShopTables.h"
#include "game/core/TimeU.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

constexpr int64_t kHour = 3600000;

int64_t At(int day, int hour, int minute = 0) { return DateTime(2026, 3, day, hour, minute).Stamp(); }

DailySignData& Sign() { return PlayerData::GetDailySignData(); }

class DailySignRules : public testing::Test {
protected:
    DailySignRules() {
        WallClock::Simulate(At(1, 12));
        PlayerServer::Init();
        PlayerData::SetGoldCoin(0);
        int id = 0;
        // Set 1 gives a day d coins d, set 2 ten times that; boxes give 1000 + the threshold (set 1) or 2000 + it.
        for (int set : {1, 2, 101, 102}) {
            const int scale = set % 100 == 1 ? 1 : 10;
            for (int day = 1; day <= 7; ++day) Add(++id, set, day, 1, "2_" + std::to_string(day * scale));
            for (int box : {8, 15, 22, 30})
                Add(++id, set, box, 2, "2_" + std::to_string((set % 100 == 1 ? 1000 : 2000) + box));
        }
    }

    static void Add(int id, int set, int day, int cycle, std::string reward) {
        DailyBonusCFG::items.Add(std::to_string(id),
                                 {.Id = id, .RewardSet = set, .Day = day, .CycleType = cycle, .Reward = reward});
    }

    // One opening of a window on the day of `now`: roll-over, tables, sign-in and grants, as the windows do.
    static DailySignOutcome Open(int64_t now, DailySignLayout layout = DailySignLayout::A) {
        DailySignU::RollOver(Sign(), now, layout);
        const DailySignTables tables = DailySignU::BuildTables(Sign(), layout);
        return DailySignU::SignToday(Sign(), tables, now, layout);
    }

    // The honest road a clock-turned road is held against: the save as `setUp` leaves it, opened at noon on each of
    // `days`, its streaks and coins kept.
    struct Honest {
        DailySignData sign;
        int coins = 0;
    };
    template <class SetUp>
    static Honest PlayedHonestly(const SetUp& setUp, std::initializer_list<int> days) {
        setUp();
        for (const int day : days) Open(At(day, 12));
        return {Sign(), PlayerData::GoldCoin()};
    }

    // The true days after a turned road, each settled and opened at noon as a launch on it does.
    static void PlayTheTrueDays(std::initializer_list<int> days) {
        for (const int day : days) {
            WallClock::Simulate(At(day, 12));
            DailySignU::SettleDaysAhead(Sign(), At(day, 12), false);
            Open(At(day, 12));
        }
    }

    static void ExpectAsTheHonestRoad(const Honest& honest, const char* what) {
        EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount),
                  std::tuple(honest.sign.toatalSignCount, honest.sign.weekSignCount, honest.sign.monthSignCount));
        EXPECT_EQ(PlayerData::GoldCoin(), honest.coins) << what;
    }
};

}

TEST_F(DailySignRules, ANewPlayerSignsDayOneAndASecondOpeningThatDayGivesNothing) {
    EXPECT_TRUE(Open(At(1, 9)).signedToday);
    EXPECT_EQ(PlayerData::GoldCoin(), 1);
    EXPECT_EQ(Sign().toatalSignCount, 1);
    EXPECT_EQ(Sign().weekSignCount, 1);
    EXPECT_EQ(Sign().monthSignCount, 1);
    const DailySignData before = Sign();

    EXPECT_FALSE(Open(At(1, 23, 59)).signedToday);
    EXPECT_EQ(PlayerData::GoldCoin(), 1);
    EXPECT_EQ(Sign().toatalSignCount, before.toatalSignCount);
    EXPECT_EQ(Sign().lastSignTime, before.lastSignTime);
    // The saved record is the one in memory.
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GetDailySignData().toatalSignCount, 1);
}

TEST_F(DailySignRules, LayoutACountsSignInsAndLayoutBStartsTheWeekAgainAfterAMissedDay) {
    for (const int day : {1, 2, 5}) Open(At(day, 10));
    EXPECT_EQ(Sign().weekSignCount, 3);
    EXPECT_EQ(Sign().monthSignCount, 3) << "a missed day never resets the month";

    Sign() = {};
    std::vector<int> weeks;
    for (const int day : {1, 2, 5}) {
        Open(At(day, 10), DailySignLayout::B);
        weeks.push_back(Sign().weekSignCount);
    }
    EXPECT_EQ(weeks, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Sign().monthSignCount, 3);
}

TEST_F(DailySignRules, TheEighthSignInStartsAWeekOfTheLaterSetAndEarnsTheFirstBox) {
    for (int day = 1; day <= 7; ++day) Open(At(day, 10));
    EXPECT_EQ(PlayerData::GoldCoin(), 1 + 2 + 3 + 4 + 5 + 6 + 7);
    const DailySignOutcome eighth = Open(At(8, 10));
    EXPECT_TRUE(eighth.needGetMonth);
    EXPECT_EQ(Sign().weekSignCount, 1);
    EXPECT_EQ(Sign().monthSignCount, 8);
    EXPECT_EQ(PlayerData::GoldCoin(), 28 + 10 + 1008) << "day 1 of the later set and the first month's box";
}

TEST_F(DailySignRules, AfterThirtyDaysTheMonthStartsAgainWithTheLaterBoxes) {
    int64_t boxes = 0;
    for (int day = 1; day <= 30; ++day) boxes += Open(At(1, 10) + (day - 1) * 24 * kHour).needGetMonth;
    EXPECT_EQ(boxes, 4);
    EXPECT_EQ(Sign().monthSignCount, 30);
    for (int day = 31; day <= 38; ++day) Open(At(1, 10) + (day - 1) * 24 * kHour);
    EXPECT_EQ(Sign().monthSignCount, 8);
    EXPECT_EQ(Sign().toatalSignCount, 38);
    const DailySignTables tables = DailySignU::BuildTables(Sign(), DailySignLayout::A);
    EXPECT_EQ(tables.Find(8)->rewardConfigList.at(0).rewardCount, 2008);
    EXPECT_EQ(tables.monthKeyArr, (std::vector<int>{8, 15, 22, 30}));
}

TEST_F(DailySignRules, TheDayTurnsAtLocalMidnightWhereverThatFallsInUtc) {
    // Three hours east of UTC: 20:59 and 21:01 UTC are 23:59 and 00:01 there.
    WallClock::Simulate(At(1, 12), 3 * kHour);
    EXPECT_TRUE(Open(At(1, 20, 59)).signedToday);
    EXPECT_TRUE(Open(At(1, 21, 1)).signedToday);
    // 08:00 UTC is no boundary for this sign-in.
    EXPECT_FALSE(Open(At(2, 8, 30)).signedToday);
    EXPECT_EQ(Sign().toatalSignCount, 2);
}

TEST_F(DailySignRules, TheSignInsHeadBorderIsLeftOutWhileTheRescueEventRuns) {
    DailyBonusCFG::items.at("1").Reward = "2_100|51_1008";
    ProfileItemsCFG::items.Add("1008", {.Id = 1008, .Type = 2});
    for (const auto& [state, kept] : {std::pair{0, true}, {1, false}, {2, false}, {3, true}}) {
        PlayerData::GetActivityData().SetActivityState(ActivityType::Rescue24, state);
        const RewardConfigSet rewards = DailySignU::GetRewardStr(DailyBonusCFG::at("1"));
        EXPECT_EQ(rewards.Count(), kept ? 2 : 1) << "rescue state " << state;
        EXPECT_EQ(rewards.rewardConfigList.at(0).rewardCount, 100);
    }
}

// The new sign-in: seven days of the first set, a day turning at 08:00 UTC, a missed day kept, and the seventh day
// finishing the event at once, after which a new day signs nothing.
namespace {

NewDailySignData& NewSign() { return PlayerData::GetNewDailySignData(); }

bool OpenNew(int64_t now) { return NewDailySignU::SignToday(NewSign(), NewDailySignU::BuildTables(), now); }

int NewSignState() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewDailySign).State; }

}

TEST_F(DailySignRules, TheNewSignInsDayTurnsAtEightUtcAndAMissedDayIsNotLost) {
    PlayerData::GetActivityData().SetActivityState(ActivityType::NewDailySign, ActivityInfo::kOpen);
    EXPECT_TRUE(OpenNew(At(1, 7, 59)));
    EXPECT_TRUE(OpenNew(At(1, 8, 1))) << "08:00 UTC turned the day";
    EXPECT_FALSE(OpenNew(At(1, 23))) << "the same sign-in day";
    EXPECT_EQ(NewSign().weekSignCount, 2);
    EXPECT_EQ(PlayerData::GoldCoin(), 1 + 2) << "days 1 and 2 of the first set, each once";
    // Five days away, then the next opening signs day 3, not day 7.
    EXPECT_TRUE(OpenNew(At(7, 10)));
    EXPECT_EQ(NewSign().weekSignCount, 3);
    EXPECT_EQ(PlayerData::GoldCoin(), 6);
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GetNewDailySignData().weekSignCount, 3) << "saved with the grant";
    EXPECT_EQ(NewSignState(), ActivityInfo::kOpen);
}

TEST_F(DailySignRules, TheSeventhNewSignInFinishesTheEventAndALaterDayGivesNothing) {
    PlayerData::GetActivityData().SetActivityState(ActivityType::NewDailySign, ActivityInfo::kOpen);
    for (int day = 1; day <= 6; ++day) OpenNew(At(day, 10));
    EXPECT_EQ(NewSignState(), ActivityInfo::kOpen);
    EXPECT_TRUE(OpenNew(At(7, 10)));
    EXPECT_EQ(NewSignState(), ActivityInfo::kFinished) << "at once, on the seventh day";
    EXPECT_EQ(PlayerData::GoldCoin(), 28);

    PlayerData::GetActivityData().SetActivityState(ActivityType::NewDailySign, ActivityInfo::kOpen);
    EXPECT_FALSE(OpenNew(At(8, 10)));
    EXPECT_EQ(NewSign().weekSignCount, 7);
    EXPECT_EQ(PlayerData::GoldCoin(), 28);
    EXPECT_EQ(NewSignState(), ActivityInfo::kFinished) << "a new day after the seventh only finishes it";
}

TEST_F(DailySignRules, TheNewSignInTakesTheFirstSetsDaysAndBoxes) {
    const DailySignTables tables = NewDailySignU::BuildTables();
    EXPECT_EQ(tables.monthKeyArr, (std::vector<int>{8, 15, 22, 30}));
    EXPECT_EQ(tables.Find(7)->rewardConfigList.at(0).rewardCount, 7);
    EXPECT_EQ(tables.Find(8)->rewardConfigList.at(0).rewardCount, 1008) << "not the later set's 2008";
}

// A clock turned by hand signs no day twice, for either sign-in: a day already signed, reached again by turning the
// clock back or by moving the device to another time zone, gives nothing, nor does a day before the save's first;
// the next day, and a day ahead reached first, do pay.
TEST_F(DailySignRules, AClockTurnedBackOrAZoneChangedSignsNoDayTwice) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    PlayerData::GetActivityData().SetActivityState(ActivityType::NewDailySign, ActivityInfo::kOpen);
    struct Step {
        int64_t now;
        int zoneHours;
        bool pays;
        const char* what;
    };
    const Step steps[] = {
        {At(2, 12), 0, true, "the 2nd"},
        {At(20, 12), 0, true, "the 20th, ahead of the true date"},
        {At(2, 12, 5), 0, false, "back to the 2nd"},
        {At(2, 12, 6), -12, false, "the same moment, twelve hours west"},
        {At(2, 12, 7), 14, false, "and fourteen hours east, the 3rd there"},
        {At(1, 12) - 24 * kHour, 0, false, "the day before the save began"},
        {TimeU::kMsPerDay / 2, 0, false, "1970"},
        {At(3, 12), 0, true, "the 3rd"},
    };
    for (const Step& step : steps) {
        WallClock::Simulate(step.now, step.zoneHours * kHour);
        EXPECT_EQ(Open(step.now).signedToday, step.pays) << step.what;
        EXPECT_EQ(OpenNew(step.now), step.pays) << "the new sign-in, " << step.what;
    }
    EXPECT_EQ(Sign().toatalSignCount, 3);
    EXPECT_EQ(NewSign().weekSignCount, 3);
}

// A sign-in on a day the clock had not reached pays its gifts then, once: the launch back puts the streaks where they
// stood before it, and keeps the places of the week and the month it took as paid, so that the true sign-in that
// takes such a place again, on that day or on one before it, pays nothing for it, and the true days give what the
// honest road's give, not the gifts of one place twice and of the next never. So for several such days, signed in a
// row or with launches back between them.
TEST_F(DailySignRules, ASignInAheadOfTheClockCostsTheStreakNothingAndPaysEachPlaceOnce) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    struct Row {
        const char* what;
        std::vector<int64_t> ahead;
        bool backBetween; // a launch on the true date after each
        std::vector<int64_t> trueDays;
        int placesPaid; // the true sign-ins, the first ones, whose places the days signed ahead paid
        int month = 30; // the month's count before them: a full one, or one a day short of a box
    };
    const std::vector<int64_t> thenAndLater{At(13, 14), At(15, 12)};
    const Row rows[] = {
        {"two days ahead, the day then met", {At(13, 13)}, false, thenAndLater, 1},
        {"two days ahead, then the day before it and that day",
         {At(13, 13)},
         false,
         {At(12, 12), At(13, 14), At(15, 12)},
         1},
        {"a year ahead", {DateTime(2027, 3, 11, 13).Stamp()}, false, thenAndLater, 1},
        {"two days and three days ahead, in a row", {At(13, 13), At(14, 13)}, false, thenAndLater, 2},
        {"two days and three days ahead, with a launch back between", {At(13, 13), At(14, 13)}, true, thenAndLater, 1},
        {"a year ahead and the day after it",
         {DateTime(2027, 3, 11, 13).Stamp(), DateTime(2027, 3, 12, 13).Stamp()},
         false,
         thenAndLater,
         2},
        {"two days ahead, at the box of the eighth day", {At(13, 13)}, false, thenAndLater, 1, 7},
    };
    // Thirty days signed, the last on the 11th: the week's streak at its second day, the month's full or at the row's.
    const auto thirtyDays = [](int month) {
        Sign() = {.toatalSignCount = 30, .weekSignCount = 2, .monthSignCount = month, .lastSignTime = At(11, 12)};
        Sign().paidDays.Pay(At(11, 12), At(11, 0), At(12, 0));
        PlayerData::SetGoldCoin(0);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        thirtyDays(row.month);
        for (const int64_t now : row.trueDays) {
            WallClock::Simulate(now);
            Open(now);
        }
        const DailySignData honest = Sign();
        const int honestCoins = PlayerData::GoldCoin();

        thirtyDays(row.month);
        for (const int64_t ahead : row.ahead) {
            WallClock::Simulate(ahead);
            // A launch back between put the streak back: the next day ahead takes the place the first one paid.
            EXPECT_EQ(Open(ahead).signedToday, !row.backBetween || ahead == row.ahead.front());
            if (!row.backBetween) continue;
            WallClock::Simulate(At(11, 14));
            EXPECT_TRUE(DailySignU::SettleDaysAhead(Sign(), At(11, 14), false));
        }
        WallClock::Simulate(At(11, 14));
        EXPECT_EQ(DailySignU::SettleDaysAhead(Sign(), At(11, 14), false), !row.backBetween);
        EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount),
                  std::tuple(30, 2, row.month));
        EXPECT_FALSE(DailySignU::CanSign(Sign(), At(11, 14))) << "the day back was signed";
        EXPECT_FALSE(DailySignU::SettleDaysAhead(Sign(), At(11, 15), false)) << "settled once";
        for (size_t i = 0; i < row.trueDays.size(); ++i) {
            WallClock::Simulate(row.trueDays[i]);
            const DailySignOutcome outcome = Open(row.trueDays[i]);
            const bool placePaid = int(i) < row.placesPaid;
            EXPECT_EQ(outcome.countedAhead, placePaid) << i;
            EXPECT_EQ(outcome.signedToday, !placePaid) << i;
        }
        ExpectAsTheHonestRoad({honest, honestCoins}, "what the days ahead paid, and no more");
        // The last day signed ahead, reached at last where the true days have not signed it, counts once and gives
        // the gift of the place it takes now, as any day signed does: every day signed pays one place.
        const int64_t reachedAt = row.ahead.back() + kHour;
        WallClock::Simulate(reachedAt);
        const bool newDay = DailySignU::CanSign(Sign(), reachedAt);
        const int coins = PlayerData::GoldCoin(), total = Sign().toatalSignCount;
        const DailySignOutcome reached = Open(reachedAt);
        EXPECT_EQ(reached.signedToday, newDay);
        EXPECT_FALSE(reached.countedAhead);
        EXPECT_EQ(Sign().toatalSignCount, total + (newDay ? 1 : 0));
        EXPECT_EQ(PlayerData::GoldCoin() - coins, newDay ? 10 * Sign().weekSignCount : 0) << "set 2's day gift";
    }
}

// A record that holds its day taken with no sign-in counted (a save whose day was taken before it counted any): a
// launch ahead signs a day, then a launch before the record's day, and before both launches, which takes the day
// ahead for one signed on its date. The count stands at the latest sign-in, the day ahead: it leaves the streaks, and
// the record's own day, which the count never held, is not counted when the true clock stands on it again. That clock
// is past the launch set back, which settles (as a stretch of launches set back does): the day ahead, which it has not
// reached, was signed ahead of it and counts only when met, not when passed. The true days after pay as the honest
// road's, whether they meet the day ahead's place in the week first or pass the day ahead.
TEST_F(DailySignRules, ADayTheRecordHeldUncountedStaysUncountedAfterALaunchAheadAndOneBeforeIt) {
    PlayerData::SetFirstLoginTime(At(2, 12));
    const auto dayTaken = [] {
        Sign() = {.lastSignTime = At(2, 12)};
        PlayerData::SetGoldCoin(0);
    };
    for (const auto trueDays : {std::initializer_list<int>{3, 4}, std::initializer_list<int>{21, 22}}) {
        SCOPED_TRACE(*trueDays.begin());
        dayTaken();
        for (const int day : trueDays) Open(At(day, 12));
        const Honest honest{Sign(), PlayerData::GoldCoin()};

        dayTaken();
        WallClock::Simulate(At(20, 12));
        EXPECT_TRUE(Open(At(20, 12)).signedToday);
        WallClock::Simulate(At(1, 15));
        EXPECT_TRUE(DailySignU::SettleDaysAhead(Sign(), At(1, 15), true));
        EXPECT_EQ(Sign().toatalSignCount, 0);
        WallClock::Simulate(At(2, 13));
        DailySignU::SettleDaysSignedBehind(Sign(), At(1, 15), At(20, 12));
        DailySignU::SettleDaysAhead(Sign(), At(2, 13), false);
        EXPECT_FALSE(DailySignU::CanSign(Sign(), At(2, 13))) << "the record's own day, taken";
        EXPECT_TRUE(TimeU::isSameDay(Sign().lastSignTime, At(2, 12))) << "its last sign-in, as the record holds it";
        PlayTheTrueDays(trueDays);
        ExpectAsTheHonestRoad(honest, "the day ahead's gift, once");
    }
}

// A clock turned back past days signed on their own dates takes them back from the streaks, as days signed ahead of
// it; a launch on a true day after them, with no launch between, counts them again as they stood, and the copy of the
// save that still holds them ahead, met again, counts none twice. The true days after then pay as the honest road's.
TEST_F(DailySignRules, DaysTheClockWasTurnedBackPastCountAgainOnceItHasPassedThem) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    const auto signedTo11th = [] {
        Sign() = {.toatalSignCount = 27, .weekSignCount = 6, .monthSignCount = 27, .lastSignTime = At(8, 12)};
        Sign().paidDays.Pay(At(8, 12), At(8, 0), At(9, 0));
        for (const int day : {9, 10, 11}) Open(At(day, 12));
        PlayerData::SetGoldCoin(0);
    };
    const Honest honest = PlayedHonestly(signedTo11th, {12, 13});

    signedTo11th();
    WallClock::Simulate(At(8, 21));
    EXPECT_TRUE(DailySignU::SettleDaysAhead(Sign(), At(8, 21), true)) << "set back before both launches";
    EXPECT_EQ(Sign().toatalSignCount, 27) << "the 9th to the 11th taken back";
    const DailySignData turnedBack = Sign();
    WallClock::Simulate(At(11, 13));
    EXPECT_TRUE(DailySignU::SettleDaysAhead(Sign(), At(11, 13), false));
    EXPECT_EQ(Sign().toatalSignCount, 29) << "the 9th and 10th, passed";
    EXPECT_TRUE(Open(At(11, 13)).countedAhead) << "the 11th, met";
    EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount), std::tuple(30, 2, 30));
    // The copy written at the turned launch, met again, holds the days ahead as it did.
    Sign().aheadDays = turnedBack.aheadDays;
    EXPECT_FALSE(DailySignU::SettleDaysAhead(Sign(), At(11, 14), false));
    EXPECT_FALSE(DailySignU::CanSign(Sign(), At(11, 14)));
    for (const int day : {12, 13}) {
        WallClock::Simulate(At(day, 12));
        DailySignU::SettleDaysAhead(Sign(), At(day, 12), false);
        EXPECT_TRUE(Open(At(day, 12)).signedToday) << day;
    }
    ExpectAsTheHonestRoad(honest, "the true days after");
}

// A sign-in two days ahead, then a launch with the clock set back days before the save's: that launch takes the days
// the save signed for ones signed ahead, and signs its own day, counted in a place the days ahead paid. Back past the
// save's moment the clock set back was the wrong one: its sign-in leaves the streaks, its place kept as paid, and the
// true days count and pay as the honest road's, the day ahead's gift paid once.
TEST_F(DailySignRules, ASignInAtAClockSetBackLeavesTheStreaksOnceTheClockIsBackPastTheSave) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    const auto thirtyDays = [] {
        Sign() = {.toatalSignCount = 30, .weekSignCount = 2, .monthSignCount = 30, .lastSignTime = At(11, 12)};
        Sign().paidDays.Pay(At(11, 12), At(11, 0), At(12, 0));
        PlayerData::SetGoldCoin(0);
    };
    const Honest honest = PlayedHonestly(thirtyDays, {12, 13});

    thirtyDays();
    WallClock::Simulate(At(13, 13));
    EXPECT_TRUE(Open(At(13, 13)).signedToday) << "ahead";
    WallClock::Simulate(At(5, 14));
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.behindFrom = At(5, 14);
    openings.behindUntil = At(11, 13);
    EXPECT_TRUE(DailySignU::SettleDaysAhead(Sign(), At(5, 14), true));
    EXPECT_TRUE(Open(At(5, 14)).countedAhead) << "set back, on a day the save never signed";
    openings = {};
    WallClock::Simulate(At(11, 14));
    EXPECT_TRUE(DailySignU::SettleDaysSignedBehind(Sign(), At(5, 14), At(11, 13)));
    EXPECT_FALSE(DailySignU::SettleDaysSignedBehind(Sign(), At(5, 14), At(11, 13))) << "settled once";
    DailySignU::SettleDaysAhead(Sign(), At(11, 14), false);
    EXPECT_TRUE(Open(At(11, 14)).countedAhead) << "the save's own day, paid ahead";
    EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount), std::tuple(30, 2, 30));
    EXPECT_FALSE(DailySignU::CanSign(Sign(), At(5, 15))) << "the day set back stays signed";
    PlayTheTrueDays({12, 13});
    ExpectAsTheHonestRoad(honest, "the day ahead's gift, once");
}

// The clock set back days before the save, then a launch two months ahead, which counts the save's days as passed,
// then back on the save's own day, signed on its date: that day stands where the clock stands, met again. It counts at
// its sign-in, paying nothing, and the days after pay as the honest road's, the day two months ahead paid once.
TEST_F(DailySignRules, TheSavesOwnDayCountedByALaunchFurtherAheadCountsAgainAtTheLaunchBackOnIt) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    const auto thirtyDays = [] {
        Sign() = {.toatalSignCount = 25, .weekSignCount = 4, .monthSignCount = 25, .lastSignTime = At(6, 12)};
        Sign().paidDays.Pay(At(6, 12), At(6, 0), At(7, 0));
        for (int day = 7; day <= 11; ++day) Open(At(day, 12));
        PlayerData::SetGoldCoin(0);
    };
    const Honest honest = PlayedHonestly(thirtyDays, {12, 13});

    thirtyDays();
    WallClock::Simulate(At(5, 17));
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.behindFrom = At(5, 17);
    openings.behindUntil = At(11, 12);
    EXPECT_TRUE(DailySignU::SettleDaysAhead(Sign(), At(5, 17), true));
    EXPECT_TRUE(Open(At(5, 17)).countedAhead) << "set back, on a day the save never signed";
    openings = {};
    const int64_t ahead = DateTime(2026, 5, 6, 12).Stamp();
    WallClock::Simulate(ahead);
    EXPECT_TRUE(DailySignU::SettleDaysSignedBehind(Sign(), At(5, 17), At(11, 12)));
    DailySignU::SettleDaysAhead(Sign(), ahead, false);
    EXPECT_TRUE(Open(ahead).signedToday) << "two months ahead";
    WallClock::Simulate(At(11, 13));
    DailySignU::SettleDaysAhead(Sign(), At(11, 13), false);
    EXPECT_TRUE(Open(At(11, 13)).countedAhead) << "the save's own day, met again";
    EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount), std::tuple(30, 2, 30));
    EXPECT_FALSE(Open(At(11, 14)).countedAhead) << "once";
    PlayTheTrueDays({12, 13});
    ExpectAsTheHonestRoad(honest, "the day ahead's gift, once");
}

// The one-time run of seven days keeps the same rule: days signed ahead of the clock, the seventh among them, leave
// the run's count and its end at the launch back, and the true days finish it as the honest road's do, counting the
// days the ahead ones paid without paying them again.
TEST_F(DailySignRules, TheNewSignInsDaysSignedAheadOfTheClockCountWhenTheClockReachesThem) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    const auto fiveDays = [] {
        PlayerData::GetActivityData().SetActivityState(ActivityType::NewDailySign, ActivityInfo::kOpen);
        NewSign() = {};
        for (int day = 2; day <= 6; ++day) OpenNew(At(day, 12));
        PlayerData::SetGoldCoin(0);
    };
    fiveDays();
    for (const int day : {7, 8}) OpenNew(At(day, 12));
    const int honestCoins = PlayerData::GoldCoin();
    EXPECT_EQ(NewSignState(), ActivityInfo::kFinished);

    fiveDays();
    EXPECT_TRUE(OpenNew(At(20, 12)));
    EXPECT_TRUE(OpenNew(At(21, 12)));
    EXPECT_EQ(NewSignState(), ActivityInfo::kFinished) << "the seventh, signed ahead";
    EXPECT_TRUE(NewDailySignU::SettleDaysAhead(NewSign(), At(6, 14), false));
    EXPECT_EQ(NewSign().weekSignCount, 5);
    EXPECT_EQ(NewSignState(), ActivityInfo::kOpen) << "the run goes on";
    EXPECT_FALSE(NewDailySignU::SettleDaysAhead(NewSign(), At(6, 15), false)) << "settled once";
    EXPECT_FALSE(OpenNew(At(6, 14))) << "the day back was signed";
    for (const int day : {7, 8}) EXPECT_FALSE(OpenNew(At(day, 12))) << "its place paid ahead, day " << day;
    EXPECT_EQ(NewSign().weekSignCount, 7);
    EXPECT_EQ(NewSignState(), ActivityInfo::kFinished);
    EXPECT_EQ(PlayerData::GoldCoin(), honestCoins) << "the days ahead paid the sixth and seventh, once";
    EXPECT_FALSE(OpenNew(At(20, 12)));
    EXPECT_EQ(PlayerData::GoldCoin(), honestCoins) << "and nothing again when reached";
}

// Two launches ahead with a launch back after each: the second, further ahead, passes the day the first signed. That
// day is still to come at the launch back after it: nothing of it stays counted, so that when the clock reaches it,
// it is met and counted then, paying nothing, as the day of the honest road's that signs it.
TEST_F(DailySignRules, ADayPassedByALaunchFurtherAheadIsMetWhenTheClockReachesIt) {
    PlayerData::SetFirstLoginTime(At(10, 12));
    const std::vector<int64_t> trueDays{At(12, 12), At(13, 12), At(14, 12)};
    for (const int64_t now : trueDays) {
        WallClock::Simulate(now);
        Open(now);
    }
    const DailySignData honest = Sign();
    const int honestCoins = PlayerData::GoldCoin();

    Sign() = {};
    PlayerData::SetGoldCoin(0);
    const auto launch = [](int64_t now) {
        WallClock::Simulate(now);
        DailySignU::SettleDaysAhead(Sign(), now, false);
        return Open(now);
    };
    EXPECT_TRUE(launch(At(12, 22)).signedToday) << "a day ahead";
    DailySignU::SettleDaysAhead(Sign(), At(11, 13), false);
    EXPECT_TRUE(launch(DateTime(2026, 4, 29, 23).Stamp()).countedAhead)
        << "seven weeks ahead, past the day signed ahead, which the clock passed: the first place, paid already";
    WallClock::Simulate(At(11, 14));
    DailySignU::SettleDaysAhead(Sign(), At(11, 14), false);
    EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount), std::tuple(0, 0, 0))
        << "no day the clock has not reached is counted";
    for (const int64_t now : trueDays) {
        WallClock::Simulate(now);
        EXPECT_TRUE(DailySignU::CanSign(Sign(), now)) << now;
        launch(now);
        EXPECT_TRUE(TimeU::isSameDay(Sign().lastSignTime, now));
    }
    ExpectAsTheHonestRoad({honest, honestCoins}, "the day ahead paid the first place, once");
}

// A clock set back past days signed on their dates, to a day the record does not hold as signed: the day signed there
// takes the place of the first day it stood before. The launch back on the true date counts the days passed since in
// the places each paid, and the true day met in its own, so the streaks and the gifts are the honest road's: no place
// is counted twice and no day's gift paid where the honest road pays none.
TEST_F(DailySignRules, ADaySignedAtAClockSetBackTakesThePlaceOfTheFirstDayItStoodBefore) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    const auto signedTo13th = [] {
        Sign() = {.toatalSignCount = 25, .weekSignCount = 4, .monthSignCount = 25, .lastSignTime = At(8, 12)};
        Sign().paidDays.Pay(At(8, 12), At(8, 0), At(9, 0));
        for (int day = 9; day <= 13; ++day) Open(At(day, 12));
        PlayerData::SetGoldCoin(0);
    };
    const auto launch = [](int64_t now, bool setBack = false) {
        WallClock::Simulate(now);
        DailySignU::SettleDaysAhead(Sign(), now, setBack);
        return Open(now);
    };
    signedTo13th();
    for (const int day : {14, 15}) launch(At(day, 12));
    const DailySignData honest = Sign();
    const int honestCoins = PlayerData::GoldCoin();

    signedTo13th();
    EXPECT_TRUE(launch(At(4, 7), true).countedAhead) << "nine days back, a day the record does not hold";
    const DailySignOutcome back = launch(At(13, 13));
    EXPECT_FALSE(back.signedToday) << "the 13th was signed on its date";
    EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount), std::tuple(30, 2, 30));
    // Set back there again and back: the days counted as passed come out of the streaks and count again, once.
    EXPECT_FALSE(launch(At(4, 8)).signedToday);
    EXPECT_EQ(Sign().toatalSignCount, 25);
    EXPECT_FALSE(launch(At(13, 14)).signedToday);
    EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount), std::tuple(30, 2, 30));
    EXPECT_EQ(PlayerData::GoldCoin(), 0);
    for (const int day : {14, 15}) EXPECT_TRUE(launch(At(day, 12)).signedToday) << day;
    ExpectAsTheHonestRoad({honest, honestCoins}, "the true days after");
}

// The seven-day run keeps the same rule: a day of it passed by a launch further ahead is met when the clock reaches
// it, and the run's days give what the honest road's give.
TEST_F(DailySignRules, TheNewSignInsDayPassedByALaunchFurtherAheadIsMetWhenTheClockReachesIt) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    PlayerData::GetActivityData().SetActivityState(ActivityType::NewDailySign, ActivityInfo::kOpen);
    const std::vector<int64_t> trueDays{At(2, 12), At(3, 12), At(4, 12)};
    for (const int64_t now : trueDays) OpenNew(now);
    const int honestCoins = PlayerData::GoldCoin();

    NewSign() = {};
    PlayerData::SetGoldCoin(0);
    const auto launch = [](int64_t now) {
        WallClock::Simulate(now);
        NewDailySignU::SettleDaysAhead(NewSign(), now, false);
        return OpenNew(now);
    };
    EXPECT_TRUE(launch(At(2, 22)));
    NewDailySignU::SettleDaysAhead(NewSign(), At(1, 13), false);
    EXPECT_FALSE(launch(DateTime(2026, 4, 29, 23).Stamp())) << "the run's first day, paid already";
    NewDailySignU::SettleDaysAhead(NewSign(), At(1, 14), false);
    EXPECT_EQ(NewSign().weekSignCount, 0) << "no day the clock has not reached is counted";
    for (const int64_t now : trueDays) {
        launch(now);
        EXPECT_TRUE(TimeU::isUTCSameDay(NewSign().lastSignTime, now, TimeU::kTurnHour)) << now;
    }
    EXPECT_EQ(NewSign().weekSignCount, 3);
    EXPECT_EQ(PlayerData::GoldCoin(), honestCoins);
}

// The honest road through the launches' settling: a player who launches on each true day, whose device changes its
// zone on the way, signs each local day once and each sign-in pays its place, for both sign-ins.
TEST_F(DailySignRules, APlayerWhoLaunchesEveryTrueDaySignsEachDayOnceThroughZoneChanges) {
    PlayerData::SetFirstLoginTime(At(1, 9));
    PlayerData::GetActivityData().SetActivityState(ActivityType::NewDailySign, ActivityInfo::kOpen);
    const int zones[] = {0, 14, 14, -12, -12, 5, 0, -3, 9, 0};
    int newCoins = 0;
    for (int day = 0; day < 10; ++day) {
        const int64_t now = At(2 + day, 12);
        WallClock::Simulate(now, zones[day] * kHour);
        DailySignU::SettleDaysAhead(Sign(), now, false);
        NewDailySignU::SettleDaysAhead(NewSign(), now, false);
        EXPECT_TRUE(Open(now).signedToday) << "day " << day;
        const int before = PlayerData::GoldCoin();
        EXPECT_EQ(OpenNew(now), day < 7) << "day " << day;
        newCoins += PlayerData::GoldCoin() - before;
        EXPECT_FALSE(Open(now + kHour).signedToday) << "again that day, " << day;
    }
    EXPECT_EQ(std::tuple(Sign().toatalSignCount, Sign().weekSignCount, Sign().monthSignCount), std::tuple(10, 3, 10));
    EXPECT_EQ(NewSign().weekSignCount, 7);
    EXPECT_EQ(newCoins, 1 + 2 + 3 + 4 + 5 + 6 + 7);
    EXPECT_EQ(PlayerData::GoldCoin() - newCoins, 28 + 10 + 20 + 30 + 1008)
        << "a week of set 1, days 1 to 3 of set 2, a box";
}
