// A period that a clock set ahead met, and that the true clock has not reached: it is not begun. The launch back
// settles what the wrong launch met once; when the true clock reaches the period, it opens and runs as on the honest
// road. Each row plays a script of launches on a copy of one save and on its honest control, at the same true
// moments, and names every difference in an event's state, end, look or progress, and in coins, lives and boosters
// beyond what the wrong launches paid once.
#include "lab/Driver.h"
#include "lab/TurnedClocks.h"
#include "lab/Workers.h"

#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "game/core/TimeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kDay = TimeU::kMsPerDay;
constexpr int64_t kHour = TimeU::kMsPerHour;

int64_t Utc(int year, int month, int day, int hour) { return DateTime(year, month, day, hour).Stamp(); }

struct Row {
    TurnedClocks::Script script;
    int level = 41;
};

std::string FaultsOf(const TurnedClocks::Outcome& outcome) {
    if (outcome.faults.empty()) return {};
    std::string text;
    for (const std::string& fault : outcome.faults) text += "\n  " + fault;
    text += "\nthe launches:";
    for (const std::string& line : outcome.journal) text += "\n  " + line;
    return text;
}

void ExpectAsTheHonestRoad(const Row& row) {
    SCOPED_TRACE(row.script.name + " at level " + std::to_string(row.level));
    const std::string faults = FaultsOf(TurnedClocks::Compare(row.script, {.level = row.level}));
    EXPECT_TRUE(faults.empty()) << faults;
}

} // namespace

// The pass's seasons run a fortnight from Thursday 08:00 (11 March, 25 March, 8 April 2027); the monthly gift runs
// each month to the first at 08:00. A launch a month ahead meets April's season and April's gift, two launches meet
// the two seasons after the running one; the launch back settles them; the true days find them as the honest road
// does.
const TurnedClocks::Script kAMonthAhead{"a month ahead, into the season of 8 April",
                                        {{Utc(2027, 3, 11, 12)},
                                         {Utc(2027, 4, 10, 13), false},
                                         {Utc(2027, 3, 11, 14)},
                                         {Utc(2027, 4, 9, 12)},
                                         {Utc(2027, 4, 16, 12)}}};
const TurnedClocks::Script kTwoLaterSeasons{"into two later seasons",
                                            {{Utc(2027, 3, 11, 12)},
                                             {Utc(2027, 3, 27, 13), false},
                                             {Utc(2027, 4, 10, 13), false},
                                             {Utc(2027, 3, 11, 14)},
                                             {Utc(2027, 3, 27, 12)},
                                             {Utc(2027, 4, 9, 12)},
                                             {Utc(2027, 4, 16, 12)}}};

TEST(PeriodsMetAhead, ASeasonAndAMonthMetAheadComeWhenTheClockReachesThem) {
    for (const Row& row : {Row{kAMonthAhead}, Row{kTwoLaterSeasons}}) ExpectAsTheHonestRoad(row);
}

// At level 80, with every merge board open: the second board's run that the first launch ahead opened, which ran out
// while the clock stood further ahead, is no run the clock comes back inside at the launch back; the board's true
// runs come as on the honest road.
TEST(PeriodsMetAhead, ABoardsRunOpenedAheadIsNoRunTheClockComesBackInside) {
    const TurnedClocks::Outcome outcome = TurnedClocks::Compare(kTwoLaterSeasons, {.level = 80});
    std::string faults;
    for (const std::string& fault : outcome.faults)
        for (const char* board : {"Merge2 ", "EndlessGift2 ", "VerticalEndlessGift2 "})
            if (fault.starts_with(board)) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults;
}

// A new install's save, made at `installed`, with the newbie gift's content.
std::string NewInstall(int64_t installed) {
    const std::string folder = Files::CreateTemporaryFolder() + "/save";
    EXPECT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder, .now = installed});
                  driver.SaveAtSecondRoom(12);
                  PlayerData::SetFirstLoginTime(installed);
                  driver.FetchEventContent(ActivityType::NewbieGift1);
              }),
              0);
    return folder;
}

// The newbie gift opens once an install, for its three days. A launch past its end lets it go; the launch back,
// inside those days, finds it on sale to the same end, and it closes at that end.
TEST(PeriodsMetAhead, TheNewbieGiftLetGoAheadIsOnSaleToItsOwnEnd) {
    const int64_t installed = Utc(2027, 3, 10, 12);
    for (const int64_t ahead : {3 * kDay + 2 * kHour, 30 * kDay, 8 * 365 * kDay}) {
        SCOPED_TRACE(ahead / kHour);
        const std::string folder = NewInstall(installed);
        const auto newbie = [&](int64_t now) {
            return TurnedClocks::Play(folder, now).events[ActivityType::NewbieGift1];
        };
        const TurnedClocks::EventLook opened = newbie(installed + kHour);
        ASSERT_EQ(opened.state, ActivityInfo::kOpen);
        ASSERT_GT(opened.end, installed + 2 * kDay);
        EXPECT_NE(newbie(installed + ahead).state, ActivityInfo::kOpen) << "it ran out where the clock stood";
        for (const int64_t back : {installed + 2 * kHour, installed + 2 * kDay, opened.end - kHour}) {
            const TurnedClocks::EventLook seen = newbie(back);
            EXPECT_EQ(seen.state, ActivityInfo::kOpen) << TimeU::UtcStampText(back);
            EXPECT_EQ(seen.end, opened.end) << TimeU::UtcStampText(back);
            EXPECT_EQ(seen.button, opened.button) << TimeU::UtcStampText(back);
        }
        EXPECT_EQ(newbie(opened.end + kHour).state, ActivityInfo::kClosed);
    }
}

// A clock set back to the hours before the install: the gift the install opened is a run whose opening the clock has
// not reached. That launch puts the same run on sale, to its own end, where it used to open one three days from
// there, which closed hours early; and a launch past its end, before or after, lets go that run, which the launch back
// finds again, where it closed for good.
TEST(PeriodsMetAhead, TheNewbieGiftKeepsItsEndThroughAClockSetBackBeforeTheInstall) {
    const int64_t installed = Utc(2027, 3, 10, 12);
    for (const std::vector<int64_t>& wrong : std::vector<std::vector<int64_t>>{
             {installed - 23 * kHour, installed + 30 * kDay}, {installed + 30 * kDay, installed - 5 * kHour}}) {
        SCOPED_TRACE(TimeU::UtcStampText(wrong.front()));
        const std::string folder = NewInstall(installed);
        const auto newbie = [&](int64_t now) {
            return TurnedClocks::Play(folder, now).events[ActivityType::NewbieGift1];
        };
        const TurnedClocks::EventLook opened = newbie(installed + kHour);
        ASSERT_EQ(opened.state, ActivityInfo::kOpen);
        for (const int64_t now : wrong) newbie(now);
        for (const int64_t now : {installed + 2 * kHour, opened.end - kHour}) {
            const TurnedClocks::EventLook seen = newbie(now);
            EXPECT_EQ(seen.state, ActivityInfo::kOpen) << TimeU::UtcStampText(now);
            EXPECT_EQ(seen.end, opened.end) << TimeU::UtcStampText(now);
        }
    }
}

// At level 80 the second and order boards run from 26 April to 10 May 2027, the door board from 5 May (its endless
// chain to 12 May), the farm and the digging board from 10 May. A launch on 12 May settles the first two there and
// opens the other three ahead. The launch back finds the first two's period running again and opens it afresh: its
// true end is an end as any, where the board waits with what it holds for its closing to settle it, and closes its
// offers then. The three opened ahead are settled at the launch back itself, all at once, with their offers, and
// their true runs open when the clock reaches them, where the boards' closings one a visit used to hold them back for
// days. A second launch ahead into the door board's period, after a launch back, opens its run and chain again: the
// run, whose period was settled, closes at the next launch back, and its chain, ended there, closes with it, where it
// stayed on sale past its end, its board closed. The first board's run of 20 December wears the Christmas look, whose
// window closes on the 31st: let go by a launch past its end, it opens again in that look. The same board's run of
// November wears none: a launch into December opens the Christmas run, one years ahead lets that go too, and back in
// November the true run opens again in its own plain look, not in the look of the December run the record held last.
TEST(PeriodsMetAhead, TheBoardsRunsMetAheadOrAgainComeAsOnTheHonestRoad) {
    const TurnedClocks::Script pastTheBoardsEnd{"two days past the boards' end",
                                                {{Utc(2027, 4, 30, 20)},
                                                 {Utc(2027, 5, 12, 13), false},
                                                 {Utc(2027, 4, 30, 22)},
                                                 {Utc(2027, 5, 10, 20)},
                                                 {Utc(2027, 5, 11, 20)}}};
    const TurnedClocks::Script twiceIntoTheDoorBoard{"twice into the door board's run",
                                                     {{Utc(2027, 4, 30, 20)},
                                                      {Utc(2027, 5, 12, 13), false},
                                                      {Utc(2027, 4, 30, 21)},
                                                      {Utc(2027, 5, 8, 13), false},
                                                      {Utc(2027, 4, 30, 22)},
                                                      {Utc(2027, 5, 6, 20)}}};
    const TurnedClocks::Script pastTheChristmasRun{
        "past the first board's Christmas run",
        {{Utc(2027, 12, 31, 20)}, {Utc(2028, 1, 5, 23), false}, {Utc(2027, 12, 31, 21)}, {Utc(2028, 1, 1, 20)}}};
    const TurnedClocks::Script pastADecemberRunBackInNovember{
        "into a Christmas run and years past it, back in November",
        {{Utc(2027, 11, 11, 12)},
         {Utc(2027, 12, 25, 21), false},
         {Utc(2036, 12, 6, 10), false},
         {Utc(2027, 11, 11, 13)},
         {Utc(2027, 11, 15, 12)}}};
    for (const TurnedClocks::Script& script :
         {pastTheBoardsEnd, twiceIntoTheDoorBoard, pastTheChristmasRun, pastADecemberRunBackInNovember}) {
        const TurnedClocks::Outcome outcome = TurnedClocks::Compare(script, {.level = 80});
        std::string faults;
        for (const std::string& fault : outcome.faults)
            if (fault.starts_with("Merge") || fault.find("EndlessGift") != std::string::npos) faults += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << script.name << faults << FaultsOf(outcome);
    }
}

// The weekend gift wears a look of the season and the plain one by turns, one a weekend, and a look of the calendar's
// windows from their start, even within a running weekend. Whatever a wrong clock met, the weekend the true clock
// stands in wears the look it would have worn, and the weekends after it take their turns as on the honest road: a
// launch a week ahead into the next weekend, back inside the running one; a launch into a window's first days, back
// before its start (the Anniversary's of 1 May), and into the weekend after it too; a launch years before the save
// began; a launch weeks ahead, then one days before the save's own weekend, or back and then weeks back, where the
// weekends after used to take their turns from the weekend met ahead.
TEST(PeriodsMetAhead, TheWeekendWearsTheLookItWouldHaveWorn) {
    const Row rows[] = {
        {{"into the next weekend and back inside the running one",
          {{Utc(2027, 4, 9, 12)},
           {Utc(2027, 4, 17, 12), false},
           {Utc(2027, 4, 9, 14)},
           {Utc(2027, 4, 16, 12)},
           {Utc(2027, 4, 23, 12)}}}},
        {{"into a window's look and back before its start",
          {{Utc(2027, 4, 30, 20)}, {Utc(2027, 5, 2, 9), false}, {Utc(2027, 4, 30, 21)}, {Utc(2027, 5, 1, 12)}}}},
        {{"into a window's look, then the weekend after, and back before the window's start",
          {{Utc(2027, 4, 30, 20)},
           {Utc(2027, 5, 1, 22), false},
           {Utc(2027, 5, 7, 14), false},
           {Utc(2027, 4, 30, 21)},
           {Utc(2027, 5, 1, 21)},
           {Utc(2027, 5, 7, 20)}}}},
        {{"weeks ahead into a weekend, then back days before the save's own weekend",
          {{Utc(2027, 4, 30, 20)},
           {Utc(2027, 6, 19, 22), false},
           {Utc(2027, 4, 24, 21), false},
           {Utc(2027, 4, 30, 21)},
           {Utc(2027, 5, 7, 20)},
           {Utc(2027, 5, 14, 20)}}}},
        {{"into a later weekend, back, then weeks back before the save",
          {{Utc(2027, 1, 11, 12)},
           {Utc(2027, 1, 30, 11), false},
           {Utc(2027, 1, 11, 13)},
           {Utc(2026, 12, 15, 2), false},
           {Utc(2027, 1, 11, 14)},
           {Utc(2027, 1, 15, 12)},
           {Utc(2027, 1, 22, 12)}}}},
        {{"years before the save began",
          {{Utc(2027, 4, 30, 20)}, {Utc(2018, 10, 15, 21), false}, {Utc(2027, 4, 30, 21)}, {Utc(2027, 5, 7, 12)}}}},
    };
    for (const Row& row : rows) ExpectAsTheHonestRoad(row);
    // A month ahead into a weekend, then back days before the save's own weekend, on the level-80 save of the sweep:
    // the weekend met ahead lies within a run's length of the clock set back, and is none the save had all the same.
    // (The palace's runs on these sparse days are a matter of their own.)
    const TurnedClocks::Script monthAheadThenBack{
        "a month ahead into a weekend, then back two days before the save's own weekend",
        {{Utc(2027, 4, 30, 20)},
         {Utc(2027, 5, 29, 20) + 44 * 60'000 + 48'000, false},
         {Utc(2027, 4, 28, 8) + 59 * 60'000 + 2'000, false},
         {Utc(2027, 4, 30, 21)},
         {Utc(2027, 5, 1, 20)},
         {Utc(2027, 5, 7, 20)},
         {Utc(2027, 5, 21, 20)},
         {Utc(2027, 6, 4, 20)},
         {Utc(2027, 6, 11, 20)}}};
    const std::string roads = Files::CreateTemporaryFolder();
    const TurnedClocks::Outcome outcome =
        TurnedClocks::CompareCase({.age = TurnedClocks::Age::Level80, .script = monthAheadThenBack}, roads);
    Files::RemoveFolder(roads);
    std::string faults;
    for (const std::string& fault : outcome.faults)
        if (fault.starts_with("WeekendGift")) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << monthAheadThenBack.name << faults << FaultsOf(outcome);
}

// The pass's seasons wear the look of the calendar's window they open in. A launch into a later season, in another
// window's look, then back into the running season: the running season, opened again, wears its own look, and the
// season after it the look of its window, as on the honest road.
TEST(PeriodsMetAhead, ASeasonOpenedAgainAfterOneMetAheadWearsItsOwnLook) {
    const TurnedClocks::Script script{
        "into a later season's look and back",
        {{Utc(2027, 4, 30, 20)}, {Utc(2027, 5, 11, 13), false}, {Utc(2027, 4, 30, 22)}, {Utc(2027, 5, 11, 12)}}};
    const TurnedClocks::Outcome outcome = TurnedClocks::Compare(script, {.level = 80});
    std::string faults;
    for (const std::string& fault : outcome.faults)
        if (fault.starts_with("BattlePass ")) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults << FaultsOf(outcome);
}

// A launch with the clock set back before the running season's opening: the clock has not reached that season, and
// the true clock has not passed its end, so it is not finished. That launch shows no end window of it, and at the true
// launch back the season goes on at the level the levels of the day before reached; its honest end, on 25 March,
// shows the window and pays the same on both roads.
TEST(PeriodsMetAhead, ASeasonTheClockWasSetBackBeforeEndsOnlyAtItsOwnEnd) {
    const TurnedClocks::Script setBack{
        "back before the season's opening",
        {{Utc(2027, 3, 12, 12)}, {Utc(2027, 3, 1, 12), false}, {Utc(2027, 3, 14, 12)}, {Utc(2027, 3, 25, 12)}}};
    const TurnedClocks::Outcome outcome = TurnedClocks::Compare(setBack, {.levelsBefore = 3});
    // The pass's record and what was paid; the other events' differences are their own.
    std::string faults;
    for (const std::string& fault : outcome.faults)
        if (fault.starts_with("BattlePass") || fault.starts_with("item ")) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults << FaultsOf(outcome);
    const auto endWindow = [](const std::string& line) {
        return line.find("BattlePassFinishedAlert") != std::string::npos ||
               line.find("BattlePassLastBuyAlert") != std::string::npos;
    };
    ASSERT_EQ(outcome.journal.size(), 3u);
    EXPECT_FALSE(endWindow(outcome.journal[0])) << outcome.journal[0];
    EXPECT_TRUE(endWindow(outcome.journal[2])) << outcome.journal[2];
}

// A launch a month ahead, then one set back three weeks, before the last two launches the level-80 save kept: that
// launch signs in on its own day, counted in a place the days the save had signed paid. Back on the save's day the
// clock set back was the wrong one, and the sign-in's streaks and the gifts of the days after are the honest road's.
TEST(PeriodsMetAhead, ASignInAtAClockSetBackLeavesTheStreaksAsTheHonestRoadHasThem) {
    const TurnedClocks::SweepCase aheadThenBack{.age = TurnedClocks::Age::Level80,
                                                .script = {"a month ahead, then three weeks back",
                                                           {{Utc(2027, 2, 28, 20)},
                                                            {Utc(2027, 3, 23, 8), false},
                                                            {Utc(2027, 2, 5, 13), false},
                                                            {Utc(2027, 2, 28, 21)},
                                                            {Utc(2027, 3, 1, 20)},
                                                            {Utc(2027, 3, 2, 20)}}}};
    const std::string roads = Files::CreateTemporaryFolder();
    const TurnedClocks::Outcome outcome = TurnedClocks::CompareCase(aheadThenBack, roads);
    Files::RemoveFolder(roads);
    std::string faults;
    for (const std::string& fault : outcome.faults)
        if (fault.starts_with("DailySign ")) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults << FaultsOf(outcome);
}

// At level 80, two launches ahead: the first inside the missions' period of 3 to 6 May, which draws its run from the
// events open then, the second weeks later, past that period's end, which puts the run aside. Back on the true days
// the clock reaches that period at last: it opens afresh, drawn from the events open at that true moment, as on the
// honest road, not as the run a clock two days further on drew.
TEST(PeriodsMetAhead, AMissionRunDrawnAheadInsideItsPeriodIsDrawnAfreshWhenTheClockReachesIt) {
    const TurnedClocks::SweepCase twiceAhead{.age = TurnedClocks::Age::Level80,
                                             .script = {"into the missions' period two days on, then past it",
                                                        {{Utc(2027, 4, 30, 20)},
                                                         {Utc(2027, 5, 5, 10), false},
                                                         {Utc(2027, 6, 7, 11), false},
                                                         {Utc(2027, 4, 30, 21)},
                                                         {Utc(2027, 5, 3, 20)},
                                                         {Utc(2027, 5, 4, 20)}}}};
    const std::string roads = Files::CreateTemporaryFolder();
    const TurnedClocks::Outcome outcome = TurnedClocks::CompareCase(twiceAhead, roads);
    Files::RemoveFolder(roads);
    std::string faults;
    for (const std::string& fault : outcome.faults)
        if (fault.starts_with("Mission")) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults << FaultsOf(outcome);
}

// At level 80, a missions' period met ahead by wrong launches and then reached by the true clock, a launch a day: it
// opens as on the honest road, drawn from the events open at that true moment, never as the run a wrong launch drew.
// Two launches ahead, the first into the period of 6 to 10 May (hours after its opening), the second a month later,
// past its end, which puts that run aside: the true days that stand short of its opening make it a run drawn ahead,
// not one the clock comes back inside. One launch inside the period of 8 to 11 November, hours after its opening,
// which the launch back ends: that launch was the wrong one, and its opening is none the true clock passes. And the
// other way round, a launch set back two hours before the opening of the run of 11 January, which it ends, drawing
// the period again, then one months ahead: the true clock, back past that opening, finds the run it had; so it does
// after two launches set back days before that opening, the second nearer it than the first. And a new
// install set ahead into the period of 8 July after its opening, then half a day back, still ahead: the true days
// from the install on stand short of that clock, so the run it drew is let go, and the period the true clock reaches
// opens afresh and keeps what the player does in it.
TEST(PeriodsMetAhead, AMissionRunAWrongLaunchDrewIsNotTheOneTheTrueClockReaches) {
    const auto daily = [](std::vector<TurnedClocks::Launch> launches, int64_t from, int64_t until) {
        for (int64_t at = from; at <= until; at += kDay) launches.push_back({at});
        return launches;
    };
    const TurnedClocks::Script twiceAhead{"into the period of 6 May, then a month past it",
                                          daily({{Utc(2027, 4, 30, 20)},
                                                 {Utc(2027, 5, 6, 11) + 48 * 60'000, false},
                                                 {Utc(2027, 6, 5, 8) + 27 * 60'000, false},
                                                 {Utc(2027, 4, 30, 21)},
                                                 {Utc(2027, 4, 30, 22)}},
                                                Utc(2027, 5, 1, 20), Utc(2027, 5, 7, 20))};
    const TurnedClocks::Script onceInside{
        "into the period of 8 November",
        daily({{Utc(2027, 10, 31, 20)}, {Utc(2027, 11, 8, 17) + 22 * 60'000, false}, {Utc(2027, 10, 31, 21)}},
              Utc(2027, 11, 1, 20), Utc(2027, 11, 9, 20))};
    const TurnedClocks::Script backThenAhead{"back before the opening of 11 January, then months ahead",
                                             {{Utc(2027, 1, 11, 12)},
                                              {Utc(2027, 1, 11, 9) + 51 * 60'000, false},
                                              {Utc(2027, 3, 14, 18), false},
                                              {Utc(2027, 1, 11, 13)},
                                              {Utc(2027, 1, 11, 14)},
                                              {Utc(2027, 1, 12, 12)},
                                              {Utc(2027, 1, 13, 12)}}};
    const TurnedClocks::Script twiceBack{"twice back before the opening of 11 January, a few days apart",
                                         {{Utc(2027, 1, 11, 12)},
                                          {Utc(2027, 1, 7, 4) + 20 * 60'000 + 21'000, false},
                                          {Utc(2027, 1, 10, 11) + 6 * 60'000 + 29'000, false},
                                          {Utc(2027, 1, 11, 13)},
                                          {Utc(2027, 1, 12, 12)},
                                          {Utc(2027, 1, 13, 12)}}};
    const TurnedClocks::Script aheadThenLessAhead{"a new install into the period of 8 July, then half a day back",
                                                  daily({{Utc(2027, 6, 30, 20)},
                                                         {Utc(2027, 7, 11, 13) + 15 * 60'000, false},
                                                         {Utc(2027, 7, 11, 0) + 6 * 60'000, false},
                                                         {Utc(2027, 6, 30, 21)},
                                                         {Utc(2027, 6, 30, 22)}},
                                                        Utc(2027, 7, 1, 20), Utc(2027, 7, 11, 20))};
    using enum TurnedClocks::Age;
    const std::pair<TurnedClocks::Age, TurnedClocks::Script> cases[] = {{Level80, twiceAhead},
                                                                        {Level80, onceInside},
                                                                        {Level80, backThenAhead},
                                                                        {Level80, twiceBack},
                                                                        {NewInstall, aheadThenLessAhead}};
    for (const auto& [age, script] : cases) {
        SCOPED_TRACE(script.name);
        const std::string roads = Files::CreateTemporaryFolder();
        const TurnedClocks::Outcome outcome = TurnedClocks::CompareCase({.age = age, .script = script}, roads);
        Files::RemoveFolder(roads);
        std::string faults;
        for (const std::string& fault : outcome.faults)
            if (fault.starts_with("Mission")) faults += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << faults << FaultsOf(outcome);
    }
}

// At level 80, a launch a month back, before the runs the save had open (the palace's to 5 May, the duel's day),
// which ends them as met ahead; the events then open runs of their own, of periods long over. Back on the true
// evening each event has the save's run again, with its state, end and board (the picks that the levels of the day
// before gave the palace, the duel's energy, the cup's count), where the palace showed the old run's last visit, the
// duel a button of a run opened afresh and the cup a new group from nothing; nothing that launch ran of an old period
// stays open.
TEST(PeriodsMetAhead, TheSavesRunsComeBackAfterALaunchSetBackAMonth) {
    const TurnedClocks::Script setBack{"a month back, before the save's runs",
                                       {{Utc(2027, 4, 30, 20)},
                                        {Utc(2027, 3, 31, 7) + 24 * 60'000 + 13'000, false},
                                        {Utc(2027, 4, 30, 21)},
                                        {Utc(2027, 4, 30, 22)},
                                        {Utc(2027, 5, 1, 20)}}};
    const std::string roads = Files::CreateTemporaryFolder();
    const TurnedClocks::Outcome sweepSave =
        TurnedClocks::CompareCase({.age = TurnedClocks::Age::Level80, .script = setBack}, roads);
    Files::RemoveFolder(roads);
    EXPECT_TRUE(sweepSave.faults.empty()) << FaultsOf(sweepSave);
    // With levels won the day before, what the save's runs hold: the palace's picks, the duel's energy, the cup's
    // count in its group. The merge boards' boxes of those days are their own matter, measured apart.
    const TurnedClocks::Outcome played = TurnedClocks::Compare(setBack, {.level = 80, .levelsBefore = 3});
    std::string faults;
    for (const std::string& fault : played.faults)
        if (!fault.starts_with("Merge")) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults << FaultsOf(played);
}

// The save at level 80 opened its day's runs and the newbie gift three days before; a launch set back to within the
// hour before those openings, then the true clock: they are the save's own openings, not the set-back launch's. The
// newbie gift, whose three days have passed, stays closed, and the boards' counts of runs keep them, as on the honest
// road.
TEST(PeriodsMetAhead, ASaveOwnOpeningsWithinTheHourOfAClockSetBackStayItsOwn) {
    ExpectAsTheHonestRoad({{"back to within the hour before the save's first day",
                            {{Utc(2027, 2, 28, 20)},
                             {Utc(2027, 2, 25, 19) + kHour / 2, false},
                             {Utc(2027, 2, 28, 21)},
                             {Utc(2027, 3, 1, 20)},
                             {Utc(2027, 3, 2, 20)}}},
                           80});
}

// At level 80, the order board's run to 10 May 08:00, which the save opened on 8 May and settled at its end: a launch
// set back to the evening of 8 May stands in it again; the true clock, past its end, settles it at once, with no last
// look paid a second time and the palace's button at home as on the honest road. The run to 18 January, which the save
// opened on 8 January: a launch set back before that opening, which opens the board afresh, then one days on but
// still short of the save's moment; back on the true clock the board's energy recovers from the save's opening, not
// from the wrong launch's. (The piggy bank's period on this road is a matter of its own.)
TEST(PeriodsMetAhead, TheOrderBoardsRunASetBackLaunchStoodInIsTheSavesOwn) {
    const auto at = [](int64_t hour, int minute, int second) { return hour + minute * 60'000 + second * 1'000; };
    const TurnedClocks::Script afterItsEnd{"back inside the order board's run the save had settled",
                                           {{Utc(2027, 5, 11, 12)},
                                            {at(Utc(2027, 5, 8, 22), 38, 22), false},
                                            {Utc(2027, 5, 11, 13)},
                                            {Utc(2027, 5, 11, 14)},
                                            {Utc(2027, 5, 12, 12)}}};
    const TurnedClocks::Script beforeItsOpening{"back inside the order board's run before the save opened it",
                                                {{Utc(2027, 1, 11, 12)},
                                                 {at(Utc(2027, 1, 7, 4), 20, 21), false},
                                                 {at(Utc(2027, 1, 10, 11), 6, 29), false},
                                                 {Utc(2027, 1, 11, 13)},
                                                 {Utc(2027, 1, 12, 12)}}};
    for (const TurnedClocks::Script& script : {afterItsEnd, beforeItsOpening}) {
        SCOPED_TRACE(script.name);
        const std::string roads = Files::CreateTemporaryFolder();
        const TurnedClocks::Outcome outcome =
            TurnedClocks::CompareCase({.age = TurnedClocks::Age::Level80, .script = script}, roads);
        Files::RemoveFolder(roads);
        std::string faults;
        for (const std::string& fault : outcome.faults)
            if (!fault.starts_with("PiggyBank")) faults += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << faults << FaultsOf(outcome);
    }
}

// At level 80, a launch a week back, before the boards' runs the save had opened (the second board's to 18 January),
// then one a month ahead, which opens the boards' February runs; back on the true clock those are ended as met
// ahead. The save's own runs are the ones the clock stands in: each board has its run again to its own end, where the
// second board's note of its run, replaced by the February run's, was lost with it, the board closed for a week and
// the home buttons of other events shown in its place.
TEST(PeriodsMetAhead, ABoardsRunAWeekBackThenAMonthAheadIsTheSavesOwnAgain) {
    TurnedClocks::Script script{"a week back, then a month ahead",
                                {{Utc(2027, 1, 11, 12)},
                                 {Utc(2027, 1, 4, 23) + 18 * 60'000 + 2'000, false},
                                 {Utc(2027, 2, 11, 15) + 6 * 60'000 + 16'000, false},
                                 {Utc(2027, 1, 11, 13)},
                                 {Utc(2027, 1, 11, 14)}}};
    for (int day = 12; day <= 19; ++day) script.launches.push_back({Utc(2027, 1, day, 12)});
    const std::string roads = Files::CreateTemporaryFolder();
    const TurnedClocks::Outcome outcome =
        TurnedClocks::CompareCase({.age = TurnedClocks::Age::Level80, .script = script}, roads);
    Files::RemoveFolder(roads);
    EXPECT_TRUE(outcome.faults.empty()) << FaultsOf(outcome);
}

// At level 80, with levels won the day before: launches set back before the palace's and the duel's runs end them as
// met ahead, each board put aside. A Thursday, when the palace has no period open, opens no run of the palace; a
// second launch further back then opens one of a period long over for each, which runs out behind the clock. Back on
// the true clock, whatever run each record holds then (none, or one long over), each opens the run the clock stands
// in, which is the save's own: the palace goes on with its picks and layout, the duel with its energy and robot.
TEST(PeriodsMetAhead, ThePalaceAndTheDuelGoOnWithTheirBoardsWhateverRunALaunchSetBackLeft) {
    const TurnedClocks::Script scripts[] = {
        {"back to a Thursday, the palace closed",
         {{Utc(2027, 1, 11, 12)}, {Utc(2027, 1, 7, 12), false}, {Utc(2027, 1, 11, 13)}, {Utc(2027, 1, 12, 12)}}},
        {"back to a Thursday, then further back into the palace's run of the week before",
         {{Utc(2027, 1, 11, 12)},
          {Utc(2027, 1, 7, 12), false},
          {Utc(2027, 1, 4, 23), false},
          {Utc(2027, 1, 11, 13)},
          {Utc(2027, 1, 12, 12)}}},
    };
    for (const TurnedClocks::Script& script : scripts) {
        const TurnedClocks::Outcome outcome = TurnedClocks::Compare(script, {.level = 80, .levelsBefore = 3});
        std::string faults;
        for (const std::string& fault : outcome.faults)
            if (fault.starts_with("MysteriousPalace ") || fault.starts_with("OneOnOne ")) faults += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << script.name << faults << FaultsOf(outcome);
    }
}

// At level 80, the second board's run the save opened on 27 April in the Anniversary look: a launch set back a month,
// before that opening, ends it as met ahead and opens a run of early April in no look; one years ahead then settles
// that. Back on the true clock the board stands in the save's run again, in the look it was opened in, where it wore
// the look of the April run the record held last.
TEST(PeriodsMetAhead, ABoardsRunStoodInAgainWearsItsOwnLook) {
    const TurnedClocks::Script script{"a month back before the board's run, then years ahead",
                                      {{Utc(2027, 4, 30, 20)},
                                       {Utc(2027, 4, 1, 3) + 48 * 60'000 + 8'000, false},
                                       {Utc(2033, 5, 11, 15) + 55 * 60'000 + 52'000, false},
                                       {Utc(2027, 4, 30, 21)},
                                       {Utc(2027, 5, 1, 20)}}};
    const std::string roads = Files::CreateTemporaryFolder();
    const TurnedClocks::Outcome outcome =
        TurnedClocks::CompareCase({.age = TurnedClocks::Age::Level80, .script = script}, roads);
    Files::RemoveFolder(roads);
    EXPECT_TRUE(outcome.faults.empty()) << FaultsOf(outcome);
}

// At level 80: a launch years before the install, which settles nothing but writes the save, then one set back
// three weeks before the save's moment, into the order board's run to 30 August that the save never had, and the true
// clock. The launch set back is one of a stretch behind the save's latest launch, whatever the save was last written
// at: the run it opened is settled at the return, and the cup and the returning player's record are as on the honest
// road. (The weekend's turn on this road is a matter of its own.)
TEST(PeriodsMetAhead, ALaunchBeforeTheInstallLeavesTheNextOneSetBackKnownForOne) {
    const auto at = [](int64_t hour, int minute, int second) { return hour + minute * 60'000 + second * 1'000; };
    const TurnedClocks::Script script{"years before the install, then back three weeks",
                                      {{Utc(2027, 9, 11, 12)},
                                       {at(Utc(2019, 7, 3, 6), 35, 1), false},
                                       {at(Utc(2027, 8, 22, 2), 59, 9), false},
                                       {Utc(2027, 9, 11, 13)},
                                       {Utc(2027, 9, 11, 14)},
                                       {Utc(2027, 9, 12, 12)}}};
    const std::string roads = Files::CreateTemporaryFolder();
    const TurnedClocks::Outcome outcome =
        TurnedClocks::CompareCase({.age = TurnedClocks::Age::Level80, .script = script}, roads);
    Files::RemoveFolder(roads);
    std::string faults;
    for (const std::string& fault : outcome.faults)
        if (!fault.starts_with("WeekendGift")) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults << FaultsOf(outcome);
}
