// The record of what each period paid: a moment in a paid span or before the save's first day pays nothing, spans
// that touch merge, and the oldest spans let go count as paid from then on.
#include "game/core/PaidPeriods.h"

#include "engine/core/Json.h"
#include "game/core/TimeU.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kDay = TimeU::kMsPerDay;

bool PayDay(PaidPeriods& paid, int64_t day) { return paid.Pay(day * kDay + kDay / 2, day * kDay, (day + 1) * kDay); }

}

TEST(PaidPeriods, PaysEachMomentOnceAndKeepsNoMoreSpansThanItMay) {
    PaidPeriods paid;
    paid.StartAt(10 * kDay);
    EXPECT_FALSE(PayDay(paid, 9)) << "before the first day";
    EXPECT_TRUE(PayDay(paid, 20));
    EXPECT_FALSE(PayDay(paid, 20));
    EXPECT_TRUE(PayDay(paid, 12)) << "a day in the past that was not paid";
    EXPECT_TRUE(PayDay(paid, 21));
    EXPECT_EQ(paid.spans, (std::vector<int64_t>{12 * kDay, 13 * kDay, 20 * kDay, 22 * kDay}))
        << "the 20th and 21st as one";
    EXPECT_EQ(paid.LastPaidUpTo(19 * kDay), 13 * kDay - 1);
    EXPECT_EQ(Json::Read<PaidPeriods>(Json::Write(paid))->spans, paid.spans) << "as the save keeps it";

    // Every other day for long: the oldest spans go, and what lay before the oldest kept counts as paid.
    for (int64_t day = 100; day < 100 + 2 * int64_t{PaidPeriods::kKeptSpans} + 10; day += 2) PayDay(paid, day);
    EXPECT_EQ(paid.spans.size(), 2 * PaidPeriods::kKeptSpans);
    EXPECT_FALSE(PayDay(paid, 15)) << "let go, so paid";
    EXPECT_FALSE(PayDay(paid, 101)) << "between two let go";
    EXPECT_TRUE(PayDay(paid, 100 + 2 * int64_t{PaidPeriods::kKeptSpans} + 9)) << "a later day";
}

// A record's period opened on a true date, then twice while the clock stood ahead: the launch back gives back what
// the first opening ahead replaced, the record as the true date left it, and a launch on a later true date marks none.
TEST(OpeningsKept, TwoOpeningsAheadGiveBackWhatTheTrueDateLeft) {
    constexpr int64_t kHour = TimeU::kMsPerHour, kDay = TimeU::kMsPerDay;
    const int64_t now = 1'800'000'000'000;
    OpeningsKept openings;
    openings.Keep("Weekend", "before the true weekend", now - 7 * kDay);
    openings.Keep("Weekend", "after the true weekend", now + 16 * kDay);
    openings.Keep("Weekend", "after the weekend 16 days ahead", now + 30 * kDay);
    OpeningsKept later = openings;
    EXPECT_FALSE(later.MarkAhead(now + 40 * kDay, kHour));
    EXPECT_EQ(later.TakeMetAhead("Weekend"), std::nullopt);
    // Kept across a save.
    openings = *Json::Read<OpeningsKept>(Json::Write(openings));
    EXPECT_TRUE(openings.MarkAhead(now, kHour));
    EXPECT_EQ(openings.TakeMetAhead("Weekend"), "after the true weekend");
    EXPECT_EQ(openings.TakeMetAhead("Weekend"), std::nullopt);
}

// A record opened on two true dates, then a launch with the clock set back before both gives it back. A clock that
// comes past one of them again was the wrong one at that launch: the record is as the latest opening it has passed
// made it, and the openings up to that one are kept again, to be given back once more by another launch set back. A
// clock that goes on from that launch short of both took them for openings made ahead, and finds nothing to restore.
// An opening the save was last written at is no opening it lived past: the launch that made it may have stood ahead
// of the clock, and the launch set back the true one, so it is given back for good.
TEST(OpeningsKept, ARecordGivenBackAtAClockSetBackIsAsItsOpeningMadeItOnceTheClockComesPastIt) {
    constexpr int64_t kHour = TimeU::kMsPerHour, kDay = TimeU::kMsPerDay;
    const int64_t first = 1'800'000'000'000, second = first + 2 * kDay, setBack = first - 3 * kDay;
    const int64_t lived = second + kDay, atTheSecond = second + 10 * TimeU::kMsPerMinute;
    OpeningsKept kept;
    kept.Keep("Tier", "before both", first);
    kept.Keep("Tier", "as the first made it", second);
    struct Case {
        const char* what;
        int64_t written, next;
        std::optional<std::string> record;
        bool keptAgain;
    };
    for (const Case c :
         {Case{"back past both", lived, second + kHour, "as the second made it", true},
          Case{"back between them", lived, first + kDay, "as the first made it", true},
          Case{"short of both", lived, first - kDay, std::nullopt, false},
          Case{"the same launch", lived, setBack, std::nullopt, false},
          Case{"past both, written at the second", atTheSecond, second + kHour, "as the first made it", true}}) {
        SCOPED_TRACE(c.what);
        OpeningsKept openings = kept;
        ASSERT_TRUE(openings.MarkAhead(setBack, kHour, {"Tier"}, 30 * kDay, c.written));
        if (openings.givenBack.Find("Tier")) openings.NoteGivenBack("Tier", setBack, second, "as the second made it");
        ASSERT_EQ(openings.TakeMetAhead("Tier"), "before both");
        openings.Keep("Tier", "before both", setBack + kHour); // the period the set-back clock stood in
        openings = *Json::Read<OpeningsKept>(Json::Write(openings));
        EXPECT_EQ(openings.DropGivenBackPassed(c.next, kHour), c.next != setBack && !c.record && c.written == lived);
        EXPECT_EQ(openings.TakeGivenBackReached("Tier", c.next, kHour), c.record);
        if (!c.keptAgain) continue;
        EXPECT_TRUE(openings.givenBack.empty());
        EXPECT_TRUE(openings.MarkAhead(setBack, kHour)) << "kept again as it was";
        EXPECT_EQ(openings.TakeMetAhead("Tier"), "before both");
    }
}

// An event opened on two true dates, then a launch with the clock set back before both takes them out of its count of
// openings. A clock that comes past one again was the wrong one at that launch: the opening counts again, once. One the
// clock goes on short of was made ahead, and counts no more; so is one of a kind opened since (the launch set back may
// have opened the same period again), and one of a run that launch ended, which its section opens again and counts
// while the clock stands before its end. An opening the save was last written at is no opening it lived past, and one
// further back than any run lasts is of a period the clock will reach as any.
TEST(OpeningsKept, AnOpeningTakenOutAtAClockSetBackCountsAgainOnceTheClockComesPastIt) {
    constexpr int64_t kHour = TimeU::kMsPerHour, kDay = TimeU::kMsPerDay;
    constexpr int kKind = 44;
    const int64_t first = 1'800'000'000'000, second = first + 2 * kDay, setBack = first - 3 * kDay;
    const int64_t lived = second + kDay, atTheSecond = second + 10 * TimeU::kMsPerMinute;
    using Moments = std::vector<int64_t>;
    struct Case {
        const char* what;
        int64_t written, next;
        Moments back;
        bool openedSince = false;
        int64_t reach = 30 * kDay;
        int64_t secondsEnd = 0; // the launch set back ended the second's run, which opens again before that end
    };
    const int64_t runEnd = second + 3 * kDay, reach = 30 * kDay;
    for (const Case& c :
         {Case{"back past both", lived, second + kHour, {first, second}},
          Case{"back between them", lived, first + kDay, {first}}, Case{"short of both", lived, first - kDay, {}},
          Case{"past both, written at the second", atTheSecond, second + kHour, {first}},
          Case{"past both, opened since", lived, second + kHour, {}, true},
          Case{"past both, set back further than any run lasts", lived, second + kHour, {}, false, kDay},
          Case{"past both, in the second's run", lived, second + kHour, {first}, false, reach, runEnd},
          Case{"past the second's run", lived, runEnd + kDay, {first, second}, false, reach, runEnd}}) {
        SCOPED_TRACE(c.what);
        OpeningsKept openings;
        openings.NoteOpened(kKind, first - 7 * kDay);
        openings.NoteOpened(kKind, first);
        openings.NoteOpened(kKind, second);
        const auto ahead = openings.TakeOpenedAhead(setBack, kHour, c.reach, c.written);
        ASSERT_EQ(ahead.ValueOr(kKind), (Moments{first, second}));
        for (OpeningTakenOut& one : openings.takenOut[kKind])
            if (one.at == second) one.end = c.secondsEnd;
        EXPECT_TRUE(openings.TakeBackOpenedReached(setBack, kHour).empty()) << "the same launch";
        if (c.openedSince) openings.NoteOpened(kKind, setBack + kHour);
        openings = *Json::Read<OpeningsKept>(Json::Write(openings));
        EXPECT_EQ(openings.TakeBackOpenedReached(c.next, kHour).ValueOr(kKind), c.back);
        EXPECT_TRUE(openings.takenOut.empty()) << "each settled at the first launch after";
        EXPECT_TRUE(openings.TakeBackOpenedReached(c.next + kDay, kHour).empty()) << "counted once";
        Moments kept{first - 7 * kDay};
        if (c.openedSince) kept.push_back(setBack + kHour);
        kept.insert(kept.end(), c.back.begin(), c.back.end());
        std::ranges::sort(kept);
        EXPECT_EQ(openings.opened.ValueOr(kKind), kept);
    }
}
