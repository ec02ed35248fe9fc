/*
 * Checks the game's clock and the calendar rules built on it: server time, developer offsets,
 * typed clock moves, weekly and periodic windows, and the turns of day, week and month. A test
 * sets the device's time with WallClock::Simulate and may then put a fake time service in place
 * through ServeTime. TimeU::Now reads the device until a service has given a usable answer, and
 * from then on counts frame time from that answer. The clock, the stored preferences,
 * QVConst::kDebugMode and the current service are shared state, so the order of the lines within a
 * test matters. Most times are stamps in milliseconds, but some calls take or return ticks.
 */
#include "game/core/TimeU.h"

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "services/time/TimeService.h"

#include <gmock/gmock.h>

namespace {

// 2024-01-01 was a Monday, so in that month's first week the day is the weekday.
int64_t January(int day, int hour, int minute = 0) { return DateTime(2024, 1, day, hour, minute).Stamp(); }

// Installs a service with one fixed answer and asks it at once. Request calls done before it
// returns, so TimeU has dealt with the answer by the time this function ends and no frame has to
// be stepped.
void ServeTime(TimeAnswer answer) {
    struct Fixed : TimeService {
        void Request(Callback<const TimeAnswer&> done) override { done(answer); }
        TimeAnswer answer;
    };
    auto service = std::make_shared<Fixed>();
    service->answer = std::move(answer);
    TimeService::Current() = service;
    TimeU::GetServerTime();
}

} // namespace

TEST(TimeU, FollowsTheServiceAndIgnoresTheDeviceOnceItHasAnswered) {
    WallClock::Simulate(January(1, 0));
    // These 2.5 seconds pass before the answer arrives and must not be added to it. Only the 10
    // seconds stepped afterwards count, and the day by which the device's clock jumps does not.
    Frame::Step(2.5);
    ServeTime({R"({"time": 1700000000000} )", ""});
    WallClock::Shift(TimeU::kMsPerDay);
    Frame::Step(10);
    EXPECT_EQ(TimeU::Now(), 1'700'000'010'000);
    EXPECT_EQ(TimeU::getStr(), "2023-11-14 22:13:30");
}

TEST(TimeU, ABadAnswerLeavesTheDeviceClockAndSaysSo) {
    WallClock::Simulate(January(1, 0));
    std::string last;
    const Log::Listener listener([&](LogLevel, std::string_view line) { last = line; });
    // The three ways to fail are an error from the service, a body without a colon, and a value
    // that is not a number. Each is logged with its own text, and Now stays on the device's time.
    const std::pair<TimeAnswer, const char*> cases[] = {
        {{"", "offline"}, "get time failed:offline"},
        {{"no colon", ""}, "GetServerTime Error:"},
        {{R"({"time":"noon"})", ""}, "get time failed:"},
    };
    for (const auto& [answer, line] : cases) {
        ServeTime(answer);
        EXPECT_THAT(last, testing::HasSubstr(line));
        EXPECT_EQ(TimeU::Now(), January(1, 0));
    }
}

TEST(TimeU, TheDeveloperOffsetActsOnlyOutsideReleaseBuilds) {
    WallClock::Simulate(January(1, 0));
    PrefsU::SetInt("kDevAddSeconds", 3600);
    // Outside debug mode this adds nothing. The later call shows it, as the stored total becomes
    // 3600 + 60 = 3660 and not 3720.
    TimeU::AddDevTime(60);
    EXPECT_EQ(TimeU::Now(), January(1, 0));
    QVConst::kDebugMode = 0;
    EXPECT_EQ(TimeU::Now(), January(1, 1));
    TimeU::AddDevTime(60);
    EXPECT_EQ(PrefsU::GetInt("kDevAddSeconds"), 3660);
}

TEST(TimeU, TheDeveloperShiftRefusesTotalsBeyondItsRange) {
    WallClock::Simulate(January(1, 0));
    QVConst::kDebugMode = 0;
    constexpr int64_t kDay = 86'400;
    EXPECT_TRUE(TimeU::AddDevTime(20'000 * kDay));
    // 25,000 days more would pass 2^31 seconds, and in 32 bits turn into a shift backwards.
    EXPECT_FALSE(TimeU::AddDevTime(5'000 * kDay));
    // Cut to 32 bits, 2^40 would be 0 and pass for no shift at all, so the range has to be checked
    // on the 64-bit value.
    EXPECT_FALSE(TimeU::AddDevTime(int64_t{1} << 40));
    // A refused shift changes neither the total in memory nor the stored one.
    EXPECT_EQ(TimeU::DevAddSeconds, 20'000 * kDay);
    EXPECT_EQ(PrefsU::GetInt("kDevAddSeconds"), 20'000 * kDay);
    EXPECT_EQ(TimeU::Now(), January(1, 0) + 20'000 * kDay * 1000);
    // SetDevTime replaces the total where AddDevTime adds to it. The limit itself is allowed in
    // the negative direction, and one second beyond it is refused on either side.
    EXPECT_TRUE(TimeU::SetDevTime(-TimeU::kMaxDevShiftSeconds));
    EXPECT_FALSE(TimeU::AddDevTime(-1));
    EXPECT_FALSE(TimeU::SetDevTime(TimeU::kMaxDevShiftSeconds + 1));
    EXPECT_EQ(TimeU::DevAddSeconds, -TimeU::kMaxDevShiftSeconds);
}

TEST(TimeU, TravelMovesNowWhicheverClockItReads) {
    WallClock::Simulate(January(1, 7, 59));
    TimeU::Travel(TimeU::kMsPerMinute);
    EXPECT_EQ(TimeU::Now(), January(1, 8));
    // From here on Now follows the service's answer instead of the device, and TravelTo has to
    // move that clock just as Travel moved the other.
    ServeTime({R"({"time": 1700000000000})", ""});
    TimeU::TravelTo(January(3, 8));
    EXPECT_EQ(TimeU::Now(), January(3, 8));
    EXPECT_EQ(TimeU::UtcStampText(TimeU::Now()), "2024-01-03T08:00:00Z");
}

TEST(TimeU, ClockMovesWrittenAsText) {
    const int64_t now = January(1, 7, 59);
    // A move needs both a sign and a unit, so "3d" and "+3" are refused. A time of day means its
    // next occurrence after now, which is 07:59 on the 1st: 08:00 is a minute away, while 00:00:30
    // has passed and falls on the 2nd. A full date is taken as it is.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"+3d", January(4, 7, 59)},
        {"-2h", January(1, 5, 59)},
        {"+1d12h", January(2, 19, 59)},
        {"+90s", now + 90'000},
        {"+1m", January(1, 8)},
        {"08:00", January(1, 8)},
        {"07:59", January(2, 7, 59)}, // never backwards, nor standing still
        {"00:00:30", January(2, 0) + 30'000},
        {"2026-03-01T07:59:00Z", DateTime(2026, 3, 1, 7, 59).Stamp()},
        {"2026-03-01 08:00", DateTime(2026, 3, 1, 8).Stamp()},
        {"2026-03-01", DateTime(2026, 3, 1).Stamp()},
        {"3d", std::nullopt},
        {"+3", std::nullopt},
        {"+3w", std::nullopt},
        {"+", std::nullopt},
        {"24:00", std::nullopt},
        {"8:75", std::nullopt},
        {"noon", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TimeU::ClockTarget(text, now), expected) << text;
}

TEST(TimeU, WeeklyWindows) {
    struct Case {
        int startDay, startHour, endDay, endHour;
        int64_t time;
        bool isInside;
        int64_t end;
    };
    // A window includes its start and excludes its end. It may run over the turn of the week, as
    // from day 5 to day 2, and equal start and end cover the whole week. Outside a window the end
    // returned is that of the last one: on Monday the 8th at 07:00 it is still the 4th at 08:00.
    const Case cases[] = {
        {1, 8, 4, 8, January(1, 8), true, January(4, 8)},  {1, 8, 4, 8, January(4, 7, 59), true, January(4, 8)},
        {1, 8, 4, 8, January(4, 8), false, January(4, 8)}, {1, 8, 4, 8, January(8, 7), false, January(4, 8)},
        {5, 8, 2, 8, January(5, 7), false, January(2, 8)}, {5, 8, 2, 8, January(8, 0), true, January(9, 8)},
        {3, 8, 3, 8, January(3, 7), true, January(3, 8)},  {3, 9, 3, 6, January(10, 7), false, January(10, 6)},
        {3, 6, 3, 9, January(3, 7), true, January(3, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(TimeU::IsInCertainTimesOfWeek(true, c.startDay, c.startHour, c.endDay, c.endHour, c.time),
                  c.isInside);
        EXPECT_EQ(
            TimeU::GetCertainTimesOfWeekEndTime(true, c.startDay, c.startHour, c.endDay, c.endHour, false, c.time),
            c.end);
    }
    // At 07:30 the new window is half an hour away, so the start is still that of the week before.
    EXPECT_EQ(TimeU::GetCertainTimesOfWeekStartTime(true, 1, 8, 4, 8, false, January(8, 7, 30)), January(1, 8));
}

TEST(TimeU, PeriodicWindows) {
    // The start goes in as ticks, while the start and end that come back are stamps in
    // milliseconds. With a period of 24 hours, open for 8, the third window runs on the 4th from
    // 00:00 to 08:00.
    const int64_t start = DateTime(2024, 1, 2).Ticks();
    EXPECT_TRUE(TimeU::IsInPeriodicOpenTime(start, 24, 8, DateTime(2024, 1, 4, 7, 59)));
    EXPECT_FALSE(TimeU::IsInPeriodicOpenTime(start, 24, 8, DateTime(2024, 1, 4, 8)));
    // A period of 0 has no windows and counts as closed, even within the first 8 hours.
    EXPECT_FALSE(TimeU::IsInPeriodicOpenTime(start, 0, 8, DateTime(2024, 1, 2, 1)));
    EXPECT_EQ(TimeU::GetPeriodicOpenStartTime(start, 24, false, DateTime(2024, 1, 4, 9)), January(4, 0));
    EXPECT_EQ(TimeU::GetPeriodicOpenEndTime(start, 24, 8, false, DateTime(2024, 1, 4, 9)), January(4, 8));
    // Before the first window there is no end to give, so the answer is 0.
    EXPECT_EQ(TimeU::GetPeriodicOpenEndTime(start, 24, 8, false, DateTime(2024, 1, 1)), 0);
}

TEST(TimeU, TurnsOfTheDayWeekAndMonth) {
    EXPECT_EQ(TimeU::GetDayEndTime(8, January(5, 7, 59)), DateTime(2024, 1, 5, 8).Ticks());
    // At the very hour of the turn the day has already ended, so the next turn is a day later.
    EXPECT_EQ(TimeU::GetDayEndTime(8, January(5, 8)), DateTime(2024, 1, 6, 8).Ticks());
    EXPECT_EQ(TimeU::GetMonthEndTime(8, January(1, 7)), DateTime(2024, 1, 1, 8).Ticks());
    EXPECT_EQ(TimeU::GetMonthEndTime(8, January(1, 9)), DateTime(2024, 2, 1, 8).Ticks());
    // The day compared here turns at 08:00: 07:00 on the 2nd still belongs to the 1st, and an hour
    // later it is the next day.
    EXPECT_TRUE(TimeU::isUTCSameDay(January(1, 8), January(2, 7)));
    EXPECT_TRUE(TimeU::isUTCNextDay(January(2, 7), January(2, 8)));
    // The moment of the turn does not count yet; one millisecond past it does.
    EXPECT_FALSE(TimeUE::isNeedRefreshDay(January(3, 0) - 1, January(3, 0), January(1, 0)));
    EXPECT_TRUE(TimeUE::isNeedRefreshDay(January(3, 0) - 1, January(3, 0) + 1, January(1, 0)));

    WallClock::Simulate(January(12, 3), -5 * TimeU::kMsPerHour); // a Friday, and still Thursday here
    EXPECT_EQ(TimeU::GetWeekStartTime(8), January(8, 8));
    EXPECT_TRUE(TimeU::IsBeforeLastFriday(January(4, 23)));
    EXPECT_FALSE(TimeU::IsBeforeLastFriday(January(5, 0)));
    EXPECT_EQ(TimeU::GetDateWeekDay(false), 4);
    EXPECT_TRUE(TimeU::isSameDay(January(11, 5), January(12, 4)));
    EXPECT_EQ(TimeU::GetDateDays(January(12, 5), January(12, 4)), 1);
}

// Without a time server the game's clock is the device's, wherever its owner turns it: no time seen before holds it,
// neither in this run nor by a save stamped later. What a turned clock must not pay twice, the rewards' records of
// their periods refuse.
TEST(TimeU, WithoutATimeServerTheClockIsTheDevicesBackAndForth) {
    WallClock::Simulate(January(10, 0));
    EXPECT_EQ(TimeU::Now(), January(10, 0));
    WallClock::Shift(-5 * TimeU::kMsPerDay);
    // The simulated device clock runs on with the frames, hence the 10 seconds in the values
    // below.
    Frame::Step(10);
    EXPECT_EQ(TimeU::Now(), January(5, 0) + 10'000) << "set back, it reads the device";
    EXPECT_EQ(TimeU::DateTimeUtcNow().Stamp(), January(5, 0) + 10'000);

    const std::string folder = Files::CreateTemporaryFolder();
    Prefs::Open(folder);
    Prefs::SetString("kDataSaveTime", std::to_string(January(20, 0)));
    // Closing and opening the folder again makes the stamp come from the stored file, as it would
    // in the next run.
    Prefs::Close();
    Prefs::Open(folder);
    EXPECT_EQ(TimeU::Now(), January(5, 0) + 10'000) << "a save written on the 20th holds nothing";
    WallClock::Simulate(TimeU::kMsPerDay);
    EXPECT_EQ(TimeU::Now(), TimeU::kMsPerDay) << "nor on a device whose clock fell back to 1970";

    ServeTime({R"({"time":)" + std::to_string(January(3, 0)) + "}", ""});
    EXPECT_EQ(TimeU::Now(), January(3, 0)) << "a time server's time decides";
    Prefs::Close();
}
