// The holidays' dates against the calendars that people keep.
#include "lab/Holidays.h"

#include <gtest/gtest.h>

namespace {

struct Year {
    int year;
    DateTime easter, lunarNewYear, mothersDay, thanksgiving;
};

// Easter moves between 25 March (2035) and 21 April (2030) here. Mother's Day is the second Sunday
// of May and Thanksgiving the fourth Thursday of November: in 2026 the Thursdays are 5, 12, 19 and
// 26, giving the 26th.
const Year kYears[] = {
    {2024, {2024, 3, 31}, {2024, 2, 10}, {2024, 5, 12}, {2024, 11, 28}},
    {2025, {2025, 4, 20}, {2025, 1, 29}, {2025, 5, 11}, {2025, 11, 27}},
    {2026, {2026, 4, 5}, {2026, 2, 17}, {2026, 5, 10}, {2026, 11, 26}},
    {2027, {2027, 3, 28}, {2027, 2, 6}, {2027, 5, 9}, {2027, 11, 25}},
    {2028, {2028, 4, 16}, {2028, 1, 26}, {2028, 5, 14}, {2028, 11, 23}},
    {2029, {2029, 4, 1}, {2029, 2, 13}, {2029, 5, 13}, {2029, 11, 22}},
    {2030, {2030, 4, 21}, {2030, 2, 3}, {2030, 5, 12}, {2030, 11, 28}},
    {2031, {2031, 4, 13}, {2031, 1, 23}, {2031, 5, 11}, {2031, 11, 27}},
    {2032, {2032, 3, 28}, {2032, 2, 11}, {2032, 5, 9}, {2032, 11, 25}},
    {2034, {2034, 4, 9}, {2034, 2, 19}, {2034, 5, 14}, {2034, 11, 23}},
    {2035, {2035, 3, 25}, {2035, 2, 8}, {2035, 5, 13}, {2035, 11, 22}},
};

}

TEST(Holidays, FallOnTheDaysTheyAreKept) {
    for (const Year& y : kYears) {
        // Expectations do not stop the loop, so one run lists every wrong year, each named in its
        // message.
        EXPECT_EQ(Holidays::Easter(y.year), y.easter) << y.year;
        EXPECT_EQ(Holidays::LunarNewYear(y.year), y.lunarNewYear) << y.year;
        EXPECT_EQ(Holidays::MothersDay(y.year), y.mothersDay) << y.year;
        EXPECT_EQ(Holidays::Thanksgiving(y.year), y.thanksgiving) << y.year;
    }
    // Lent begins on a Wednesday, 46 days before Easter: 10 February 2027, 1 March 2028 (a leap year).
    EXPECT_EQ(Holidays::AshWednesday(2027), DateTime(2027, 2, 10));
    // Sixteen days back from Easter on 16 April is 31 March, and thirty more is 1 March.
    EXPECT_EQ(Holidays::AshWednesday(2028), DateTime(2028, 3, 1));
    // Easter on 1 April 2029 puts this on 14 February, a Wednesday, which is weekday 3.
    EXPECT_EQ(Holidays::AshWednesday(2029).WeekDay(), 3);
}
