// The device's clock, as players meet it without a time server: turned by hand, wrong for one launch, fallen back to
// 1970, or in another time zone. The game's clock is the device's; what stops a second payment is the record of what
// each period paid, which the save and its cloud copy keep. Each row plays one script of launches on a copy of a save
// at level 41, a player who has signed in every day of the month before.
#include "lab/Driver.h"
#include "lab/Popups.h"
#include "lab/Workers.h"

#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

constexpr int64_t kDay = TimeU::kMsPerDay;
constexpr int64_t kHour = TimeU::kMsPerHour;
constexpr int64_t kMinute = TimeU::kMsPerMinute;
constexpr int64_t kTrueDay = Driver::kEpochMs; // Wednesday 2027-03-10, noon UTC

int64_t Utc(int year, int month, int day, int hour = 12) { return DateTime(year, month, day, hour).Stamp(); }

struct Launch {
    int64_t now;
    int64_t zone = 0;         // the device's time zone, east of UTC
    bool loseSave = false;    // the save's files removed before it: the launch restores the cloud copy
    bool oneLifeLeft = false; // the player plays down to one life before leaving
};

// What one launch paid, from the home screen's arrival to the end of its pop-ups, and what it left.
struct Paid {
    int signIns = 0;
    int welcomeBacks = 0;
    int coins = 0;
    int lives = 0;
    int64_t nextLifeIn = 0; // how long the refill has still to run
    int eventsReachingPast2030 = 0;
};

int DaysSigned() { return PlayerData::GetDailySignData().toatalSignCount; }

int EventsReachingPast2030() {
    int count = 0;
    for (const auto& [type, info] : PlayerData::GetActivityData().activityInfos)
        count += info.State != ActivityInfo::kClosed && info.EndTime > Utc(2030, 1, 1);
    return count;
}

void LoseTheSave(const std::string& folder) {
    for (const char* suffix : {"", "-wal", "-shm"}) Files::Remove(folder + "/prefs.db" + suffix);
}

// Passes every pop-up that home brings: the sign-in and the welcome back pay as they open.
void TakeThePopups(Driver& driver) {
    std::map<std::string, size_t> tries;
    WalkThePopups(driver, 90, [&](const std::string& top) {
        PassBy(driver, top, tries[top]++);
        return false;
    });
}

Paid Start(const std::string& folder, const Launch& launch) {
    if (launch.loseSave) LoseTheSave(folder);
    const std::string figures = folder + ".figures";
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder, .now = launch.now, .zoneOffsetMs = launch.zone});
        driver.Launch();
        driver.WaitForHome();
        const int signedBefore = DaysSigned();
        const int coinsBefore = PlayerData::GoldCoin();
        TakeThePopups(driver);
        if (launch.oneLifeLeft) PlayerData::CostLife(PlayerData::LifeCount() - 1);
        PlayerData::RefreshLifeCount();
        std::ofstream(figures) << DaysSigned() - signedBefore << ' ' << (GameMgr::ReturnPhase != 0) << ' '
                               << PlayerData::GoldCoin() - coinsBefore << ' ' << PlayerData::LifeCount() << ' '
                               << PlayerData::GetNexLifeRecoverTime() - TimeU::Now() << ' ' << EventsReachingPast2030();
        driver.Wait(2); // for the cloud copy to follow
    });
    EXPECT_EQ(exit, 0) << "the launch at " << TimeU::UtcStampText(launch.now);
    Paid paid;
    std::ifstream(figures) >> paid.signIns >> paid.welcomeBacks >> paid.coins >> paid.lives >> paid.nextLifeIn >>
        paid.eventsReachingPast2030;
    return paid;
}

// A player at level 41 whose save began a month before kTrueDay and who signed in on every day of it, today's
// included when `signedToday`, and whose cloud copy followed.
std::string SaveAtLevel41(bool signedToday) {
    const std::string folder = Files::CreateTemporaryFolder() + "/save";
    EXPECT_EQ(InAnotherProcess([&] {
                  // Played last today, or yesterday when today is still to sign.
                  const int64_t last = signedToday ? kTrueDay : kTrueDay - kDay;
                  Driver driver({.dataFolder = folder, .now = last});
                  driver.SaveAtSecondRoom(41);
                  PlayerData::SetFirstLoginTime(kTrueDay - 30 * kDay);
                  DailySignData& sign = PlayerData::GetDailySignData();
                  const int days = signedToday ? 31 : 30;
                  sign = {.toatalSignCount = days, .weekSignCount = days % 7, .monthSignCount = days % 30};
                  for (int day = 0; day < days; ++day) {
                      const int64_t at = kTrueDay - 30 * kDay + day * kDay;
                      const auto [start, end] = PeriodOf::LocalDay(at);
                      sign.paidDays.Pay(at, start, end);
                      sign.lastSignTime = at;
                  }
                  sign.SaveData();
                  driver.Launch();
                  driver.WaitForHome();
                  TakeThePopups(driver);
                  driver.Wait(2);
              }),
              0);
    return folder;
}

struct Row {
    const char* name;
    bool signedToday;
    std::vector<Launch> launches;
    // What the whole row pays.
    int signIns = 0;
    int welcomeBacks = 0;
    // From this launch on, nothing pays at all: no coins. Before it, a first jump forward pays what its day and its
    // absence pay, and the runs that it opened settle once when the clock comes back before them.
    size_t paysNothingFrom = 0;
};

std::vector<Launch> FlatBatteryDay() {
    std::vector<Launch> launches;
    for (int turn = 1; turn <= 3; ++turn) {
        launches.push_back({Utc(1970, 1, 1, turn)});
        launches.push_back({kTrueDay + turn * kHour});
    }
    return launches;
}

std::vector<Launch> TurnedBetween2027And2036() {
    std::vector<Launch> launches;
    for (int turn = 1; turn <= 4; ++turn) {
        launches.push_back({Utc(2036, 3, 10, 12) + turn * kMinute});
        launches.push_back({kTrueDay + turn * kMinute});
    }
    return launches;
}

std::vector<Launch> SaveLostADayBack() {
    std::vector<Launch> launches;
    for (int turn = 1; turn <= 4; ++turn) launches.push_back({kTrueDay - kDay + turn * kMinute, 0, true});
    return launches;
}

// From UTC-12 to UTC+14 within ten minutes either side of noon, which puts the device's date on the 9th, the 10th
// and the 11th of March.
std::vector<Launch> ZonesRoundTheWorld() {
    std::vector<Launch> launches;
    int minute = -5;
    for (const int zone : {-12, -9, -5, 0, 3, 8, 12, 14, -12, 14}) {
        launches.push_back({kTrueDay + minute * kMinute - (zone == -12 ? 2 * kHour : 0), zone * kHour});
        ++minute;
    }
    return launches;
}

} // namespace

TEST(TurnedClock, NoScriptOfLaunchesPaysAPeriodTwice) {
    const std::vector<Row> rows{
        {"the clock at 1970 on every other launch of one day", true, FlatBatteryDay(), 0, 0, 1},
        {"the clock turned between 2027 and 2036 on one day of each", true, TurnedBetween2027And2036(), 1, 1, 2},
        {"the save lost with the clock set back a day, four times", true, SaveLostADayBack(), 0, 0, 0},
        {"time zones from UTC-12 to UTC+14 within ten minutes", false, ZonesRoundTheWorld(), 1, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = SaveAtLevel41(row.signedToday);
        Paid total;
        int coinsLater = 0;
        for (size_t i = 0; i < row.launches.size(); ++i) {
            const Paid paid = Start(folder, row.launches[i]);
            total.signIns += paid.signIns;
            total.welcomeBacks += paid.welcomeBacks;
            if (i >= row.paysNothingFrom) coinsLater += std::max(0, paid.coins);
        }
        EXPECT_EQ(total.signIns, row.signIns);
        EXPECT_EQ(total.welcomeBacks, row.welcomeBacks);
        EXPECT_EQ(coinsLater, 0) << "coins paid from launch " << row.paysNothingFrom + 1 << " on";
    }
}

// One launch in 2035, then the true dates: the next days' sign-ins pay, lives refill in real time, the running events
// run, and no event keeps a period of 2035.
TEST(TurnedClock, OneLaunchIn2035ThenTheTrueDatesCostsNothing) {
    const std::string folder = SaveAtLevel41(true);
    Start(folder, {Utc(2035, 3, 10)});
    const Paid back = Start(folder, {kTrueDay + 10'000});
    EXPECT_EQ(back.signIns, 0) << "the true day was signed";
    EXPECT_EQ(back.eventsReachingPast2030, 0) << "an event of 2035's period settled, today's open";
    const Paid next = Start(folder, {Utc(2027, 3, 11), 0, false, true});
    EXPECT_EQ(next.signIns, 1) << "the 11th's sign-in pays";
    EXPECT_EQ(next.lives, 1);
    EXPECT_LE(next.nextLifeIn, 30 * kMinute) << "the refill runs from now";
    const Paid later = Start(folder, {Utc(2027, 3, 12)});
    EXPECT_EQ(later.signIns, 1) << "and the 12th's";
    EXPECT_EQ(later.lives, GameMgr::LifeMaxCount()) << "a day refilled the lives";
    const Paid summer = Start(folder, {Utc(2027, 6, 12)});
    EXPECT_EQ(summer.signIns, 1);
    EXPECT_EQ(summer.welcomeBacks, 1) << "three months away are welcomed back";
    EXPECT_EQ(summer.eventsReachingPast2030, 0);
}
