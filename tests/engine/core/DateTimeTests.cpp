/*
 * Checks DateTime both ways between millisecond stamps and calendar fields, then which texts it
 * parses or refuses.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

TEST(DateTime, ConvertsBetweenStampsAndTheCalendar) {
    const DateTime time = DateTime::FromStamp(1'709'210'096'789);
    EXPECT_EQ(time.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-02-29 12:34:56.789");
    // A single M or d is written without a leading zero, so February gives 2.
    EXPECT_EQ(time.ToString("yyM_d"), "242_29");
    EXPECT_EQ(time.WeekDay(), 4);
    EXPECT_EQ(time.DayOfYear(), 60);
    EXPECT_EQ(DateTime(2024, 2, 29, 12, 34, 56, 789).Stamp(), 1'709'210'096'789);
    // 2025 has no 29 February, so the day falls back to 28.
    EXPECT_EQ(time.AddMonths(12).Date(), DateTime(2025, 2, 28));
    // One millisecond before the epoch must round down to 23:59:59, not towards zero.
    EXPECT_EQ(DateTime::FromStamp(-1).ToString(), "1969-12-31 23:59:59");
}

TEST(DateTime, ParsesOnlyRealDates) {
    EXPECT_EQ(DateTime::Parse("2025-01-02"), DateTime(2025, 1, 2));
    EXPECT_EQ(DateTime::Parse(" 2025/1/2 8:05 "), DateTime(2025, 1, 2, 8, 5));
    EXPECT_EQ(DateTime::Parse("2025-01-02T08:05:09.250Z"), DateTime(2025, 1, 2, 8, 5, 9, 250));
    for (const char* text :
         {"", "soon", "2025-02-29", "2025-13-01", "2025-01-02 24:00", "2025-01-02 8", "0000-01-01"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}
