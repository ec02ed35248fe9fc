// The calendar check: the shipped calendars run two years on from today, and a look of a holiday that leaves out
// part of the holiday's game days in its year (each from 08:00 UTC to the next day's), or a carnival that runs into
// Lent, is named with the dates.
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "lab/ContentCheck.h"
#include "lab/Driver.h"
#include "lab/Holidays.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> CalendarFaults() {
    EXPECT_TRUE(ContentCheck::Run("Calendars"));
    return Faults::Take();
}

struct LookCase {
    const char* what;
    const char* windows; // the weekend gift's Theme column
    const char* named;   // a fault that names it; empty for none
};

// Ash Wednesday falls on 10 February 2027, 1 March 2028 and 14 February 2029; the lunar new year on 6 February 2027
// and 13 February 2029, Shrove Tuesday that year.
const LookCase kLooks[] = {
    {"carnival up to Lent", "6,2027-02-05 08:00,2027-02-10 08:00", ""},
    {"carnival a week before its Sunday", "6,2029-01-31 08:00,2029-02-04 08:00", "falls on 2029-02-11"},
    {"carnival in Lent", "6,2027-02-17 08:00,2027-03-02 08:00",
     "wears the look Carnival from 2027-02-17 08:00 to 2027-03-02 08:00, and carnival, from its Sunday to "
     "Shrove Tuesday, falls on 2027-02-07"},
    {"carnival a day into Lent", "6,2028-02-24 08:00,2028-03-02 08:00",
     "wears the look Carnival until 2028-03-02 08:00, into Lent, whose first game day begins at "
     "2028-03-01 08:00"},
    {"carnival to its Monday's turn", "6,2027-02-05 08:00,2027-02-09 08:00", "falls on 2027-02-07"},
    // 2029: the lunar new year takes Shrove Tuesday, and carnival keeps its Sunday and Monday.
    {"carnival beside the lunar new year on its Tuesday",
     "6,2029-02-08 08:00,2029-02-13 08:00|12,2029-02-13 08:00,2029-02-14 08:00", ""},
    {"carnival over its Tuesday without the lunar new year's look", "6,2029-02-08 08:00,2029-02-13 08:00",
     "from 2029-02-11 08:00 to 2029-02-14 08:00"},
    {"carnival ending as its Sunday begins", "6,2029-02-08 08:00,2029-02-11 08:00|12,2029-02-12 08:00,2029-02-14 08:00",
     "from 2029-02-11 08:00 to 2029-02-13 08:00, the lunar new year taking the rest"},
    {"carnival and the lunar new year on one day",
     "6,2029-02-08 08:00,2029-02-14 08:00|12,2029-02-13 08:00,2029-02-14 08:00", "looks Carnival and Spring overlap"},
    {"the spring festival over the lunar new year", "12,2027-02-01 08:00,2027-02-07 08:00", ""},
    {"the spring festival ending as the lunar new year's game day begins", "12,2027-01-29 08:00,2027-02-06 08:00",
     "the lunar new year falls on 2027-02-06: the look holds its game days, from 2027-02-06 08:00 to "
     "2027-02-07 08:00"},
    {"the spring festival before the lunar new year", "12,2027-01-25 08:00,2027-02-01 08:00",
     "wears the look Spring from 2027-01-25 08:00 to 2027-02-01 08:00, and the lunar new year falls on "
     "2027-02-06"},
    {"Mother's Day on its Sunday", "8,2028-05-12 08:00,2028-05-16 08:00", ""},
    {"Mother's Day a week early", "8,2028-05-05 08:00,2028-05-09 08:00", "Mother's Day falls on 2028-05-14"},
    {"Black Friday after Thanksgiving", "4,2029-11-23 08:00,2029-11-27 08:00", ""},
    {"Black Friday on last year's date", "4,2029-11-24 08:00,2029-11-28 08:00", "Black Friday falls on 2029-11-23"},
};

// The weekend gift's Theme column with one window a year of the look from `first`, in the years of the check
// below: each window runs from its game days' start moved by `from` to their end moved by `to`.
std::string WindowsOfAYear(const Holidays::KeptHoliday& holiday, int first, int last, int64_t from, int64_t to) {
    std::string windows;
    for (int year = first; year <= last; ++year) {
        const Holidays::GameDays days = holiday.In(year);
        if (!windows.empty()) windows += '|';
        windows += Format("{0},{1},{2}", int(holiday.look),
                          DateTime::FromStamp(days.start + from).ToString("yyyy-MM-dd HH:mm"),
                          DateTime::FromStamp(days.end + to).ToString("yyyy-MM-dd HH:mm"));
    }
    return windows;
}

std::vector<std::string> HolidayFaults() {
    std::vector<std::string> faults = CalendarFaults();
    std::erase_if(faults, [](const std::string& fault) { return fault.find("falls on") == fault.npos; });
    return faults;
}

}

TEST(Calendars, TheShippedCalendarsRunTwoYearsOnAndKeepTheirHolidays) {
    Driver driver;
    driver.OpenStage();
    EXPECT_THAT(CalendarFaults(), IsEmpty());
}

TEST(Calendars, ALookOffItsHolidaysDateInItsYearIsNamed) {
    Driver driver;
    driver.OpenStage();
    ActivityListVo& weekend = ActivityListCFG::items.at("12");
    for (const LookCase& look : kLooks) {
        weekend.Theme = look.windows;
        std::vector<std::string> faults = CalendarFaults();
        // The year's other looks are not on this calendar any more.
        std::erase_if(faults, [](const std::string& fault) { return fault.find("is on no date of") != fault.npos; });
        if (*look.named)
            EXPECT_THAT(faults, testing::Contains(HasSubstr(look.named))) << look.what;
        else
            EXPECT_THAT(faults, IsEmpty()) << look.what;
    }
}

// A tester who runs the game a year and a half on meets the end of the calendars that runs out within two years of
// that day.
TEST(Calendars, TheirEndIsNamedTwoYearsBeforePlayersMeetIt) {
    Driver driver({.now = DateTime(2028, 6, 1, 12).Stamp()});
    driver.OpenStage();
    EXPECT_THAT(CalendarFaults(), testing::Contains(HasSubstr("the card album's last season ends on")));
}

// The door board no longer runs in its anniversary look, which its content still carries: a calendar that gives it
// is named, as each visit would close the run and open it afresh; and no year asks for it.
TEST(Calendars, ALookThatItsEventNoLongerRunsInIsNamedOnTheCalendar) {
    Driver driver;
    driver.OpenStage();
    ActivityListVo& doors = ActivityListCFG::items.at("61");
    const std::string shipped = doors.Theme;
    doors.Theme = shipped + "|9,2027-05-01 08:00,2027-05-15 08:00";
    EXPECT_THAT(CalendarFaults(), testing::ElementsAre(HasSubstr(
                                      "the event Merge4 is given the look Anniversary on 2027-05-01 08:00, which it no "
                                      "longer runs in")));
    doors.Theme = shipped;
    EXPECT_THAT(CalendarFaults(), IsEmpty());
}

// Every holiday that a look keeps, over many years: a look that holds its game days is let by, one that ends at the
// turn its first game day begins or starts an hour into it is named in each year.
TEST(Calendars, EveryHolidayKeepsTheGameDaysOfEachYear) {
    constexpr int kFirst = 2027, kLast = 2060;
    constexpr int64_t kHourMs = 3'600'000, kDayMs = 24 * kHourMs;
    Driver driver;
    driver.OpenStage();
    ActivityListVo& weekend = ActivityListCFG::items.at("12");
    for (const Holidays::KeptHoliday& holiday : Holidays::KeptByLooks()) {
        const int64_t days = holiday.days * kDayMs;
        weekend.Theme = WindowsOfAYear(holiday, kFirst, kLast, -2 * kDayMs, 0);
        EXPECT_THAT(HolidayFaults(), IsEmpty()) << holiday.name;
        weekend.Theme = WindowsOfAYear(holiday, kFirst, kLast, -2 * kDayMs, -days);
        EXPECT_EQ(HolidayFaults().size(), kLast - kFirst + 1) << holiday.name << " ending as it begins";
        weekend.Theme = WindowsOfAYear(holiday, kFirst, kLast, kHourMs, 0);
        EXPECT_EQ(HolidayFaults().size(), kLast - kFirst + 1) << holiday.name << " an hour late";
    }
}
