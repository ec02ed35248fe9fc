// The device's clock, as players meet it without a time server: wrong for one launch, fallen back to 1970, turned by
// hand between two years, set back a day with the save lost, or in another time zone. The game's clock is the
// device's; what stops a second payment is the record of what each period paid, which the save and its cloud copy
// keep. Each row plays one script of launches on a copy of one save: a player at level 41, every event's content on
// the device, who played and signed in on the days before.
#include "lab/Driver.h"
#include "lab/Popups.h"
#include "lab/Workers.h"

#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/download/ActivityContent.h"
#include "lab/EveryEvent.h"
#include "lab/TurnedClocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <sstream>
#include <vector>

namespace {

constexpr int64_t kDay = TimeU::kMsPerDay;
constexpr int64_t kHour = TimeU::kMsPerHour;
constexpr int64_t kMinute = TimeU::kMsPerMinute;
constexpr int64_t kTrueDay = Driver::kEpochMs; // Wednesday 2027-03-10, noon UTC
constexpr int kAny = -1;

int64_t Utc(int year, int month, int day, int hour = 12) { return DateTime(year, month, day, hour).Stamp(); }

struct Launch {
    int64_t now;
    int64_t zone = 0;         // the device's time zone, east of UTC
    bool loseSave = false;    // the save's files removed before it: the launch restores the cloud copy
    bool oneLifeLeft = false; // the player plays down to one life before leaving
    // What it pays: kAny where the row does not say.
    int signIns = kAny;
    int welcomeBacks = kAny;
    bool paysNothing = false; // not a coin
};

// What one launch showed, paid and left.
struct Seen {
    int signIns = 0;
    int welcomeBacks = 0;
    int coins = 0;          // held at its end
    int64_t clockAhead = 0; // of the game's clock over the device's, at its end
    int lives = 0;
    int fullLives = 0;
    int64_t nextLifeIn = 0;   // how long the refill has still to run
    bool endedAtHome = false; // "Ended" on the home screen once its pop-ups have passed
    // The events whose run the record keeps open past the device's clock by more than a year, and the saved values
    // that name a moment that far ahead, by their keys.
    std::string eventsAhead;
    std::string valuesAhead;
};

// The days whose sign-in paid: those the streak counts, and those signed ahead of the clock, which it counts only
// when the clock truly reaches them.
int DaysSigned() {
    const DailySignData& sign = PlayerData::GetDailySignData();
    // A day's own note of whether it was settled as one the clock passed holds over the record of the days settled.
    const auto settled = [&sign](int64_t day) {
        for (const DayPlacesPaidAhead& own : sign.dayPlacesPaidAhead)
            if (own.day <= day && day < own.day + kDay) return own.settled;
        return sign.aheadCounted.InSpan(day);
    };
    int64_t ahead = 0;
    for (size_t i = 0; i + 1 < sign.aheadDays.spans.size(); i += 2)
        for (int64_t day = sign.aheadDays.spans[i]; day < sign.aheadDays.spans[i + 1]; day += kDay)
            ahead += settled(day) ? 0 : kDay;
    return sign.toatalSignCount + int((ahead + kDay / 2) / kDay);
}

constexpr int64_t kYear = 365 * kDay;

std::string EventsAhead(int64_t device) {
    std::string kinds;
    for (const auto& [type, info] : PlayerData::GetActivityData().activityInfos)
        if (info.State != ActivityInfo::kClosed && info.EndTime > device + kYear) kinds += std::to_string(type) + ",";
    return kinds.empty() ? "-" : kinds;
}

// Every number in the save that reads as a moment more than a year past the device's clock (milliseconds since 1970
// or ticks): a timer that a clock set ahead started and that did not start again when it came back. The records of
// what was paid keep such moments by right: they are what stops a second payment.
std::string ValuesAhead(int64_t device) {
    const auto isAhead = [device](int64_t number) {
        const int64_t ms = number > 100'000'000'000'000'000 ? (number - DateTime::kEpochTicks) / 10'000 : number;
        return ms > device + kYear && ms < device + 20 * kYear;
    };
    std::string keys;
    for (const std::string& key : Prefs::Keys()) {
        if (key == "kDataSaveTime" || key == "kDaysPlayed" || key == "kReturnsPaid" || key == "kSettledRuns") continue;
        std::string text = Prefs::GetText(key).value_or("");
        // A record kept as text within another (what an opening replaced) is read as the record it is.
        for (size_t at = text.find("\\\""); at != std::string::npos; at = text.find("\\\"", at)) text.erase(at, 1);
        // Every record of the periods paid, wherever a record keeps one ({"spans":[...],"since":...}), and a
        // sign-in's last.
        for (size_t at = text.find("\"spans\""); at != std::string::npos; at = text.find("\"spans\"", at)) {
            const size_t open = text.rfind('{', at);
            text.erase(open, text.find('}', at) + 1 - open);
            at = open;
        }
        if (const size_t at = text.find("\"lastSignTime\""); at != std::string::npos) text.erase(at, 30);
        // The days a sign-in signed ahead of the clock, each with the places it paid, kept as the days paid are.
        for (size_t at = text.find("\"dayPlacesPaidAhead\":["); at != std::string::npos;
             at = text.find("\"dayPlacesPaidAhead\":[", at))
            text.erase(at, text.find(']', at) + 1 - at);
        // The timed grants' ends as the last launches found them, each with the moment the save was written: what a
        // launch ahead of the clock found stays, for a clock that comes past it again.
        if (const size_t at = text.find("\"timedEnds\":["); at != std::string::npos) {
            size_t end = text.find('[', at), depth = 0;
            for (; end < text.size(); ++end)
                if (text[end] == '[')
                    ++depth;
                else if (text[end] == ']' && --depth == 0)
                    break;
            text.erase(at, end + 1 - at);
        }
        // The settled runs of a copy of the save that the device met, kept as the settled runs are.
        if (const size_t at = text.find("\"settledRuns\":{"); at != std::string::npos) {
            size_t end = text.find('{', at), depth = 0;
            for (; end < text.size(); ++end)
                if (text[end] == '{')
                    ++depth;
                else if (text[end] == '}' && --depth == 0)
                    break;
            text.erase(at, end + 1 - at);
        }
        std::string digits;
        bool found = false;
        for (const char c : text + ' ') {
            if (c >= '0' && c <= '9') {
                digits += c;
                continue;
            }
            if ((digits.size() == 13 || digits.size() == 18) && isAhead(*Strings::ParseInt64(digits))) found = true;
            digits.clear();
        }
        if (found) keys += key + ",";
    }
    return keys.empty() ? "-" : keys;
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

Seen Start(const std::string& folder, const Launch& launch) {
    if (launch.loseSave) LoseTheSave(folder);
    const std::string figures = folder + ".figures";
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder, .now = launch.now, .zoneOffsetMs = launch.zone});
        driver.Launch();
        driver.WaitForHome();
        const int signedBefore = DaysSigned();
        TakeThePopups(driver);
        driver.Wait(2);
        const bool ended = driver.Shows("Ended");
        if (launch.oneLifeLeft) PlayerData::CostLife(PlayerData::LifeCount() - 1);
        PlayerData::RefreshLifeCount();
        const int64_t device = WallClock::NowMs();
        std::ofstream(figures) << DaysSigned() - signedBefore << ' ' << (GameMgr::ReturnPhase != 0) << ' '
                               << PlayerData::GoldCoin() << ' ' << TimeU::Now() - device << ' '
                               << PlayerData::LifeCount() << ' ' << GameMgr::LifeMaxCount() << ' '
                               << PlayerData::GetNexLifeRecoverTime() - TimeU::Now() << ' ' << ended << ' '
                               << EventsAhead(device) << ' ' << ValuesAhead(device);
        driver.Wait(2); // for the cloud copy to follow
    });
    EXPECT_EQ(exit, 0) << "the launch at " << TimeU::UtcStampText(launch.now);
    Seen seen;
    std::ifstream(figures) >> seen.signIns >> seen.welcomeBacks >> seen.coins >> seen.clockAhead >> seen.lives >>
        seen.fullLives >> seen.nextLifeIn >> seen.endedAtHome >> seen.eventsAhead >> seen.valuesAhead;
    return seen;
}

// The player at level 41 whose save began a month before kTrueDay, with every event's content on the device, who
// played on each of the three days before it, and on it too when `playedToday`, signing in each time; the cloud copy
// followed. Answers the save's folder and the coins it holds.
std::pair<std::string, int> SaveAtLevel41(bool playedToday) {
    const std::string folder = Files::CreateTemporaryFolder() + "/save";
    const int64_t first = kTrueDay - 3 * kDay;
    EXPECT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder, .now = first});
                  driver.SaveAtSecondRoom(41);
                  PlayerData::SetFirstLoginTime(kTrueDay - 30 * kDay);
                  DailySignData& sign = PlayerData::GetDailySignData();
                  sign = {
                      .toatalSignCount = 26, .weekSignCount = 5, .monthSignCount = 26, .lastSignTime = first - kDay};
                  sign.SaveData();
                  for (const ActivityType kind : EveryEvent::Kinds())
                      if (ActivityContent::Of(kind)) driver.FetchEventContent(kind);
              }),
              0);
    Seen last;
    for (int64_t at = first; at <= (playedToday ? kTrueDay : kTrueDay - kDay); at += kDay) last = Start(folder, {at});
    return {folder, last.coins};
}

std::vector<Launch> OneLaunchIn2035() {
    return {
        {Utc(2035, 3, 10)},
        {kTrueDay + 10'000, 0, false, false, 0, 0},
        {Utc(2027, 3, 11), 0, false, true, 1, 0},
        {Utc(2027, 3, 12), 0, false, false, 1, 0},
        {Utc(2027, 6, 12), 0, false, false, 1, 1},
    };
}

std::vector<Launch> FlatBatteryDay() {
    std::vector<Launch> launches;
    for (int turn = 1; turn <= 3; ++turn) {
        launches.push_back({Utc(1970, 1, 1, turn), 0, false, false, 0, 0, true});
        launches.push_back({kTrueDay + turn * kHour, 0, false, false, 0, 0, true});
    }
    return launches;
}

std::vector<Launch> TurnedBetween2027And2036() {
    std::vector<Launch> launches;
    for (int turn = 1; turn <= 4; ++turn) {
        launches.push_back({Utc(2036, 3, 10, 12) + turn * kMinute, 0, false, false, kAny, kAny, turn > 1});
        launches.push_back({kTrueDay + turn * kMinute, 0, false, false, 0, 0, turn > 1});
    }
    return launches;
}

std::vector<Launch> SaveLostADayBack() {
    std::vector<Launch> launches;
    for (int turn = 1; turn <= 4; ++turn)
        launches.push_back({kTrueDay - kDay + turn * kMinute, 0, true, false, 0, 0, true});
    return launches;
}

// From UTC-12 to UTC+14 within ten minutes of noon, which puts the device's date on the 9th (signed the day before),
// the 10th and the 11th of March. The first launch on a 10th, UTC-9's, signs; none after it pays a coin.
std::vector<Launch> ZonesRoundTheWorld() {
    std::vector<Launch> launches;
    int minute = -5;
    for (const int zone : {-12, -9, -5, 0, 3, 8, 12, 14, -12, 14}) {
        const bool first10th = zone == -9;
        launches.push_back({kTrueDay + minute * kMinute, zone * kHour, false, false, first10th, 0, !first10th});
        ++minute;
    }
    return launches;
}

// The first launch back after a jump forward settles, once, the runs of the events that the jump opened, as it
// settles any ended run: what they earned pays then, and they open no more. Nothing else pays.
struct Row {
    const char* name;
    bool playedToday;
    std::vector<Launch> launches;
    // What the whole row pays.
    int signIns = 0;
    int welcomeBacks = 0;
};

std::string Text(int64_t stamp) { return TimeU::UtcStampText(stamp); }

} // namespace

// Every row is a script of launches, each a process of its own on the one save, as a player meets them.
TEST(TurnedClock, NoScriptOfLaunchesPaysAPeriodTwiceAndOneWrongLaunchCostsNothing) {
    const std::vector<Row> rows{
        {"one launch in 2035, then the true dates", true, OneLaunchIn2035(), 4, 2},
        {"the clock at 1970 on every other launch of one day", true, FlatBatteryDay(), 0, 0},
        {"the clock turned between 2027 and 2036 on one day of each", true, TurnedBetween2027And2036(), 1, 1},
        {"the save lost with the clock set back a day, four times", true, SaveLostADayBack(), 0, 0},
        {"time zones from UTC-12 to UTC+14 within ten minutes", false, ZonesRoundTheWorld(), 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto [folder, coins] = SaveAtLevel41(row.playedToday);
        int signIns = 0, welcomeBacks = 0;
        bool wasBack = false; // a launch on a true date came after one ahead of it
        for (size_t i = 0; i < row.launches.size(); ++i) {
            const Launch& launch = row.launches[i];
            SCOPED_TRACE(Text(launch.now));
            const Seen seen = Start(folder, launch);
            signIns += seen.signIns;
            welcomeBacks += seen.welcomeBacks;
            if (launch.paysNothing) EXPECT_LE(seen.coins, coins) << "coins paid";
            coins = seen.coins;
            if (launch.signIns != kAny) EXPECT_EQ(seen.signIns, launch.signIns);
            if (launch.welcomeBacks != kAny) EXPECT_EQ(seen.welcomeBacks, launch.welcomeBacks);
            EXPECT_LT(std::abs(seen.clockAhead), 10 * kMinute) << "the game's clock is the device's";
            const bool onATrueDate = launch.now < Utc(2030, 1, 1) && launch.now > Utc(2000, 1, 1);
            wasBack |= i > 0 && onATrueDate;
            if (!onATrueDate || !wasBack) continue;
            EXPECT_EQ(seen.eventsAhead, "-") << "events whose runs began where the clock has not reached";
            EXPECT_EQ(seen.valuesAhead, "-") << "saved moments that the clock has not reached";
            EXPECT_FALSE(seen.endedAtHome) << "home says \"Ended\" of an event that the calendar runs";
            if (launch.oneLifeLeft) {
                EXPECT_EQ(seen.lives, 1);
                EXPECT_LE(seen.nextLifeIn, 30 * kMinute) << "the refill runs from now";
            } else {
                EXPECT_EQ(seen.lives, seen.fullLives) << "the lives refilled in real time";
            }
        }
        EXPECT_EQ(signIns, row.signIns);
        EXPECT_EQ(welcomeBacks, row.welcomeBacks);
    }
}

// Each script of a clock turned by hand against the same save's honest road, at the same true moments: every event's
// state, end and progress alike, and coins, lives and boosters apart only by what the wrong launches paid once.
class TurnedClockAgainstTheHonestRoad : public testing::TestWithParam<TurnedClocks::Script> {};

// Differences still open (none now), each named by its script (empty: any) and what its line holds, and why it
// stands. They are printed, not passed over in silence; any other difference fails.
struct LeftOpen {
    const char* script;
    const char* holds;
    const char* why;
};
const std::vector<LeftOpen> kLeftOpen{};

// The faults of an outcome beyond those left open, a line each; those left open are printed.
std::string FaultsBeyond(const std::string& script, const TurnedClocks::Outcome& outcome,
                         std::span<const LeftOpen> leftOpen = {}) {
    std::string faults, open;
    for (const std::string& fault : outcome.faults) {
        const auto known = std::ranges::find_if(leftOpen, [&](const LeftOpen& left) {
            // Only what a record holds, unless the script is named: a state or an end that differs is never let by.
            const bool kept =
                *left.script != 0 || fault.find("its record holds") != std::string::npos || fault.starts_with("item ");
            return kept && (*left.script == 0 || script == left.script) && fault.find(left.holds) != std::string::npos;
        });
        (known == std::end(leftOpen) ? faults : open) +=
            "\n  " + fault + (known == std::end(leftOpen) ? "" : std::string(" (") + known->why + ")");
    }
    if (!open.empty()) std::printf("%s, left open:%s\n", script.c_str(), open.c_str());
    if (faults.empty()) return faults;
    std::string journal;
    for (const std::string& line : outcome.journal) journal += "\n  " + line;
    return faults + "\nthe launches:" + journal;
}

TEST_P(TurnedClockAgainstTheHonestRoad, LeavesEveryEventAsTheHonestRoadDoes) {
    const std::string faults = FaultsBeyond(GetParam().name, TurnedClocks::Compare(GetParam()), kLeftOpen);
    EXPECT_TRUE(faults.empty()) << faults;
}

// Levels won after each launch back, on the boards the honest road is dealt: what the wrong launches leave of the
// player's record (a day of 1970 or a year ahead taken for a long absence, an album settled for a season the clock had
// not reached, a season or a road let go early) shows in how the level plays and in what it feeds, the collect event,
// the pass, the dog, the cups, the piggy bank, the missions.
TEST(TurnedClock, LevelsWonAfterTheLaunchesBackPlayAsOnTheHonestRoad) {
    for (const TurnedClocks::Script& script : TurnedClocks::Scripts()) {
        if (script.name != "1970 by turns" && script.name != "one launch 2 days ahead" &&
            script.name.find("year") == std::string::npos)
            continue;
        SCOPED_TRACE(script.name);
        const std::string faults = FaultsBeyond(script.name, TurnedClocks::Compare(script, {.levelsWon = 1}));
        EXPECT_TRUE(faults.empty()) << faults;
    }
}

// The save won levels the day before, so that the events hold what play keeps across a run when the clock turns: the
// merge boards' runs and the day's counts, the ladder's week, the balloon dog's road, the wheel's spins. One launch a
// year ahead lets the running runs go early, at a month's end too (where the player's first merge run, whose end no
// opening now would give, opens again to its own); 2036 by turns does so three times; two launches a day apart meet
// the next days, and their wheel and daily counts, ahead; a launch past a joined cup's end meets it ahead, and the
// launch past it once more meets it again, which the missions drawn then read as on the honest road.
TEST(TurnedClock, WhatPlayKeptBeforeTheClockTurnedGoesOnAsOnTheHonestRoad) {
    // The board of the run met ahead, opened at the launch back to settle that run, counts as the day's opening.
    const LeftOpen leftOpen[] = {{"one launch a year ahead at a month's end",
                                  "Merge2 at 2027-03-31T21:00:00Z: its record holds Merge2TodayOpenCount=1",
                                  "the board that settles the run met ahead counts among the day's openings"}};
    for (const TurnedClocks::Script& script : TurnedClocks::Scripts()) {
        if (!script.name.starts_with("one launch a year ahead") && script.name != "2036 by turns" &&
            script.name != "two launches ahead, a day apart" && script.name != "a cup's end met ahead")
            continue;
        SCOPED_TRACE(script.name);
        const int levels = script.name.starts_with("two") ? 1 : 0;
        const std::string faults = FaultsBeyond(
            script.name, TurnedClocks::Compare(script, {.levelsWon = levels, .levelsBefore = 4}), leftOpen);
        EXPECT_TRUE(faults.empty()) << faults;
    }
}

// A timed grant on the turned road is let by only for what the wrong launches paid of it: kept longer than what of
// that has not run down, run shorter than all they paid (a grant lost), or paid more by the true launches than on the
// honest road (a grant paid twice), it differs, though no board it plays shows it, as unlimited lives do not.
TEST(TurnedClock, ATimedGrantRunsAsOnTheHonestRoadBeyondWhatTheWrongLaunchesPaid) {
    const int64_t now = Utc(2027, 3, 11, 14);
    const auto look = [now](std::map<int, int64_t> timed) {
        TurnedClocks::Look look;
        look.at = now;
        look.timed = std::move(timed);
        return look;
    };
    struct Case {
        const char* what;
        std::map<int, int64_t> honest, turned;
        TurnedClocks::TimedLetBy letBy;
        bool fault;
    } cases[] = {
        {"the hour paid ahead, still running", {}, {{1, now + kHour}}, {.left = {{1, kHour}}}, false},
        {"the hour paid ahead kept an hour longer", {}, {{1, now + 2 * kHour}}, {.left = {{1, kHour}}}, true},
        {"an hour nobody paid ahead", {}, {{21, now + kHour}}, {}, true},
        {"an hour of another item than the one paid ahead", {}, {{21, now + kHour}}, {.left = {{1, kHour}}}, true},
        {"a few seconds apart, as the homes' looks are", {{22, now + kHour}}, {{22, now + kHour + 40'000}}, {}, false},
        {"lost where nothing was paid ahead", {{1, now + 2 * kHour}}, {}, {}, true},
        {"shorter by what was paid ahead, had early", {{1, now + kHour}}, {}, {.ahead = {{1, kHour}}}, false},
        {"shorter by more than was paid ahead", {{1, now + 2 * kHour}}, {}, {.ahead = {{1, kHour}}}, true},
        {"run out on both, paid twice by a true launch", {}, {}, {.paidBeyond = {{21, 15 * kMinute}}}, true},
        {"paid as on the honest road", {{21, now + kHour}}, {{21, now + kHour}}, {.paidBeyond = {{21, 0}}}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults;
        TurnedClocks::CompareTimed("now", look(c.honest), look(c.turned), c.letBy, faults);
        EXPECT_EQ(!faults.empty(), c.fault) << c.what;
    }
}

// The sweep draws its landings from the content's own calendar: the periods it reads hold the pass's seasons, the
// months of the monthly gift, the weekends, the new-year gift's dates and its looks, and the offers that run from an
// install's opening, each where the rows put it.
TEST(TurnedClockSweep, ReadsEveryKindOfPeriodFromTheCalendar) {
    const std::vector<TurnedClocks::Period> periods = TurnedClocks::SweepPeriods();
    struct Expected {
        const char* what;
        int64_t start, end;
    };
    const Expected expected[] = {
        {"BattlePass's run of 336 hours", Utc(2027, 4, 8, 8), Utc(2027, 4, 22, 8)},
        {"MonthlyGift's month", Utc(2027, 4, 1, 8), Utc(2027, 5, 1, 8)},
        {"WeekendGift from weekday 5 to 1", Utc(2027, 4, 9, 8), Utc(2027, 4, 12, 8)},
        {"NewYearGift by its dates", Utc(2027, 3, 24, 8), Utc(2027, 4, 1, 8)},
        {"NewYearGift in the look Easter", Utc(2027, 3, 19, 8), Utc(2027, 4, 2, 8)},
        {"NewbieGift1's 72 hours from its opening", 0, 72 * kHour},
    };
    for (const Expected& period : expected)
        EXPECT_TRUE(std::ranges::any_of(periods,
                                        [&](const TurnedClocks::Period& read) {
                                            return read.what == period.what && read.start == period.start &&
                                                   read.end == period.end;
                                        }))
            << period.what << " from " << period.start;
}

// A case compares against its save's honest road as the road was built, or fails: a road built again over the save it
// left (its record of moments lost while a sweep ran) starts every later case from another player, its three days
// played twice over (fewer coins, more boosters, the sign-ins of those days not had), and what differs then is
// nothing that the launches did. A file written again to the same size is told by what it holds.
TEST(TurnedClockSweep, AKeptRoadIsReadAsItWasBuiltOrNotAtAll) {
    const std::vector<int64_t> moments{kTrueDay + kHour, kTrueDay + 2 * kHour};
    const TurnedClocks::Script script{"two true moments", {{kTrueDay}, {moments[0]}, {moments[1]}}};
    struct Row {
        const char* what;
        std::function<void(const std::string& road)> change;
        const char* said; // null: read as built
    };
    const Row rows[] = {
        {"as built", [](const std::string&) {}, nullptr},
        {"its save written again", [](const std::string& road) { Files::Write(road + "/save/prefs.db", "the Save"); },
         "save/prefs.db was written again"},
        {"a look gone", [&](const std::string& road) { Files::Remove(Format("{0}/{1}.look", road, moments[0])); },
         ".look is gone"},
        {"a file come into its save", [](const std::string& road) { Files::Write(road + "/save/prefs.db-wal", "x"); },
         "save/prefs.db-wal is new"},
        {"its record of moments gone", [](const std::string& road) { Files::Remove(road + "/road"); },
         "is not built again over what it holds"},
    };
    for (const Row& row : rows) {
        const std::string road = Files::CreateTemporaryFolder() + "/road";
        Files::CreateFolder(road + "/save");
        Files::Write(road + "/save/prefs.db", "the save");
        Files::Write(road + "/first.look", "count 2 100\n");
        for (const int64_t at : moments) Files::Write(Format("{0}/{1}.look", road, at), "count 2 150\n");
        TurnedClocks::KeepRoad(road, moments);
        row.change(road);
        std::string failure;
        try {
            const std::map<int64_t, TurnedClocks::Look> kept =
                TurnedClocks::HonestRoad(TurnedClocks::Age::Level41, script, road);
            EXPECT_EQ(kept.at(moments[1]).counts.at(2), 150) << row.what;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (row.said)
            EXPECT_NE(failure.find(row.said), std::string::npos) << row.what << ": " << failure;
        else
            EXPECT_EQ(failure, "") << row.what;
        Files::RemoveFolder(Files::FolderOf(road));
    }
}

// The calendar draw takes its targets in turn: over three seeds a target (fewer than a thousand) every pass season,
// monthly gift's month, weekend and album season of the content's first year, and every window from an install's
// opening, is landed before, inside and after, from a first moment before it where one is (so that the true days after
// meet it as the honest road does).
TEST(TurnedClockSweep, TheCalendarDrawMeetsEveryTargetInEachPlaceAhead) {
    const std::vector<TurnedClocks::Period> periods = TurnedClocks::SweepPeriods();
    const std::vector<TurnedClocks::Period> targets = TurnedClocks::CalendarTargets(periods);
    for (const char* kind : {"BattlePass's run", "MonthlyGift's month", "WeekendGift from weekday 5 to 1",
                             "the album's season", "NewbieGift1's 72 hours from its opening"})
        EXPECT_TRUE(std::ranges::any_of(targets, [&](const auto& target) { return target.what.starts_with(kind); }))
            << kind;
    std::vector<std::string> landings;
    const TurnedClocks::SweepOptions calendar{.byCalendar = true};
    ASSERT_LT(3 * targets.size(), 1000u);
    for (uint64_t seed = 1000; seed < 1000 + 3 * targets.size(); ++seed) {
        const TurnedClocks::SweepCase drawn = TurnedClocks::DrawCase(seed, calendar, periods);
        landings.push_back(drawn.landings.front());
        const TurnedClocks::Period& target = targets[seed % targets.size()];
        if (target.start > TurnedClocks::SweepStarts().front() + kHour)
            EXPECT_LT(drawn.script.launches.front().now, target.start) << drawn.script.name;
    }
    for (const TurnedClocks::Period& target : targets)
        for (const char* place : {"before ", "inside ", "after "}) {
            const std::string words =
                place + target.what + " (" + (target.start == 0 ? std::string() : TimeU::UtcStampText(target.start));
            EXPECT_TRUE(std::ranges::any_of(landings, [&](const std::string& landing) {
                return landing.find(words) != std::string::npos;
            })) << words;
        }
}

// A fixed sample of the sweep (turned-clock --sweep in the lab plays a thousand cases and more, each on every true day
// for 60 days): each case is drawn from its seed, a save of one of the three ages and one or two wrong launches that
// land before, inside or after a period of the calendar, and plays against the same save's honest road at the launch
// back and on the true days its landings reach. Seed 10 turns the clock back three days, past days signed on their own
// dates, which the streaks used to leave out for good. Seed 1000 lands a level-80 player 29 hours ahead, past the
// palace's run, whose board used to be dealt afresh when the clock came back inside it. Seed 2710 takes a new
// install a fortnight ahead and then back before its install, on its day: the clock back past the install was taken
// for one that went on from the clock set back, as the save stood a fortnight ahead, and the card gift's day counted
// from the gift sent before the install. Seed 2759 does so a month ahead, where the install's own day, held with no
// sign-in counted, was taken for the day signed ahead and counted again on the true day. Seed 2773 takes a new
// install years back before its install and then ahead: the launch years back gave the new-year gift's running period
// the look of its own calendar, none, which the period opened again kept at the launch back, so that home drew the
// plain button where the honest road draws the anniversary's. Seed 2424 sets a level-80 save back a month, before the
// runs it had open, which that launch ended as met ahead and replaced with runs of its own of periods long over: back
// on the true evening the palace showed the old run's last visit in place of its own run and board, and the duel its
// button where the honest road shows none. Seed 4147 sets a level-41 save back before its first day and then a month
// ahead: the launch ahead kept the timed grants' ends under the moment the launch before the save wrote, so the launch
// back found no write of the save's own to run them on to, and the hour of unlimited lives the save had left was gone.
class TurnedClockSweepSample : public testing::TestWithParam<uint64_t> {};

TEST_P(TurnedClockSweepSample, LeavesEveryPeriodToComeAsTheHonestRoadDoes) {
    const std::vector<TurnedClocks::Period> periods = TurnedClocks::SweepPeriods();
    const TurnedClocks::SweepOptions sample{.days = 0, .landingDays = true};
    const TurnedClocks::SweepCase drawn = TurnedClocks::DrawCase(GetParam(), sample, periods);
    ASSERT_EQ(drawn.script.name, TurnedClocks::DrawCase(GetParam(), sample, periods).script.name)
        << "a seed draws one case";
    const std::string roads = Files::CreateTemporaryFolder();
    const std::string faults = FaultsBeyond(drawn.script.name, TurnedClocks::CompareCase(drawn, roads), kLeftOpen);
    Files::RemoveFolder(roads);
    EXPECT_TRUE(faults.empty()) << drawn.script.name << faults;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TurnedClockSweepSample,
                         testing::Values(8, 10, 18, 23, 1000, 2424, 2710, 2759, 2773, 4147));

// Seed 4000 played on every true day, as the lab's whole sweep plays it: a level-80 save's order board opened eighteen
// days ahead, then the clock set back two days before the save. The board the true clock opened on its own day took
// the wrong launch's opening for the save's own once the clock came past it, and its energy stood still for ten days.
TEST(TurnedClockSweepDaily, AnOrderBoardTheTrueClockOpenedRecoversFromItsOwnOpening) {
    const std::vector<TurnedClocks::Period> periods = TurnedClocks::SweepPeriods();
    const TurnedClocks::SweepCase drawn = TurnedClocks::DrawCase(4000, TurnedClocks::SweepOptions{.days = 22}, periods);
    const std::string roads = Files::CreateTemporaryFolder();
    const std::string faults = FaultsBeyond(drawn.script.name, TurnedClocks::CompareCase(drawn, roads), kLeftOpen);
    Files::RemoveFolder(roads);
    EXPECT_TRUE(faults.empty()) << drawn.script.name << faults;
}

// The same of the calendar's draw (turned-clock --by-calendar), whose first landings meet the calendar's seasons,
// months, weekends and install windows in turn. Seed 1001 signs a new install's day two launches ahead with a launch
// back after each: the second, further ahead, counted the first's day, which stayed counted after the launch back
// though the clock had not reached it, and the true day then signed nothing. Seed 1003 sets a month-old save back nine
// days and signs a day it had lived past: the launch back counted the days the clock had passed one place late each,
// and paid a day's gift the honest road never pays. Seed 1971 sets a new install ahead a fortnight, past its first
// missions' period, and then back before the missions' first opening: that launch let go the run the install drew,
// and the true clock found in its place the run the clock set back had drawn. Seed 1500 launches a new install hours
// before its install, on its day: the card gift's day counted from the gift sent at that clock, and the next gift
// waited past the honest one. Seed 2405 sets a level-80 save back five days, before its farm's run, and then two
// years ahead, where the farm opens a run of its own: the launch back let that run go and opened the true one again,
// counted once among its openings but twice in the farm's count of runs, whose note of the run ended at the launch
// back the run two years ahead had taken over. Seed 2403 sets a level-80 save back eleven days, before the piggy bank's
// run, which opened one of its own there: the bank's run given back whole at the true launch kept the discount that
// the old run's opening had turned on, where the bank's own check goes on from what its first settling left.
class TurnedClockCalendarSample : public testing::TestWithParam<uint64_t> {};

TEST_P(TurnedClockCalendarSample, LeavesEveryPeriodToComeAsTheHonestRoadDoes) {
    const std::vector<TurnedClocks::Period> periods = TurnedClocks::SweepPeriods();
    const TurnedClocks::SweepOptions sample{.days = 0, .landingDays = true, .byCalendar = true};
    const TurnedClocks::SweepCase drawn = TurnedClocks::DrawCase(GetParam(), sample, periods);
    const std::string roads = Files::CreateTemporaryFolder();
    const std::string faults = FaultsBeyond(drawn.script.name, TurnedClocks::CompareCase(drawn, roads), kLeftOpen);
    Files::RemoveFolder(roads);
    EXPECT_TRUE(faults.empty()) << drawn.script.name << faults;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TurnedClockCalendarSample, testing::Values(1001, 1003, 1500, 1971, 2403, 2405));

INSTANTIATE_TEST_SUITE_P(Scripts, TurnedClockAgainstTheHonestRoad, testing::ValuesIn(TurnedClocks::Scripts()),
                         [](const testing::TestParamInfo<TurnedClocks::Script>& info) {
                             std::string name;
                             for (const char c : info.param.name)
                                 if (std::isalnum(uint8_t(c))) name += c;
                             return name;
                         });
