#include "game/core/TimeU.h"

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "services/time/TimeService.h"

#include <gmock/gmock.h>

namespace {

// 2024-01-01 was a Monday, so in that month's first week the day is the weekday.
int64_t January(int day, int hour, int minute = 0) { return DateTime(2024, 1, day, hour, minute).Stamp(); }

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
    TimeU::AddDevTime(60);
    EXPECT_EQ(TimeU::Now(), January(1, 0));
    QVConst::kDebugMode = 0;
    EXPECT_EQ(TimeU::Now(), January(1, 1));
    TimeU::AddDevTime(60);
    EXPECT_EQ(PrefsU::GetInt("kDevAddSeconds"), 3660);
}

TEST(TimeU, WeeklyWindows) {
    struct Case {
        int startDay, startHour, endDay, endHour;
        int64_t time;
        bool isInside;
        int64_t end;
    };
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
    EXPECT_EQ(TimeU::GetCertainTimesOfWeekStartTime(true, 1, 8, 4, 8, false, January(8, 7, 30)), January(1, 8));
}

TEST(TimeU, PeriodicWindows) {
    const int64_t start = DateTime(2024, 1, 2).Ticks();
    EXPECT_TRUE(TimeU::IsInPeriodicOpenTime(start, 24, 8, DateTime(2024, 1, 4, 7, 59)));
    EXPECT_FALSE(TimeU::IsInPeriodicOpenTime(start, 24, 8, DateTime(2024, 1, 4, 8)));
    EXPECT_FALSE(TimeU::IsInPeriodicOpenTime(start, 0, 8, DateTime(2024, 1, 2, 1)));
    EXPECT_EQ(TimeU::GetPeriodicOpenStartTime(start, 24, false, DateTime(2024, 1, 4, 9)), January(4, 0));
    EXPECT_EQ(TimeU::GetPeriodicOpenEndTime(start, 24, 8, false, DateTime(2024, 1, 4, 9)), January(4, 8));
    EXPECT_EQ(TimeU::GetPeriodicOpenEndTime(start, 24, 8, false, DateTime(2024, 1, 1)), 0);
}

TEST(TimeU, TurnsOfTheDayWeekAndMonth) {
    EXPECT_EQ(TimeU::GetDayEndTime(8, January(5, 7, 59)), DateTime(2024, 1, 5, 8).Ticks());
    EXPECT_EQ(TimeU::GetDayEndTime(8, January(5, 8)), DateTime(2024, 1, 6, 8).Ticks());
    EXPECT_EQ(TimeU::GetMonthEndTime(8, January(1, 7)), DateTime(2024, 1, 1, 8).Ticks());
    EXPECT_EQ(TimeU::GetMonthEndTime(8, January(1, 9)), DateTime(2024, 2, 1, 8).Ticks());
    EXPECT_TRUE(TimeU::isUTCSameDay(January(1, 8), January(2, 7)));
    EXPECT_TRUE(TimeU::isUTCNextDay(January(2, 7), January(2, 8)));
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
