#include "game/events/daily_sign/DailySignRules.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/ShopTables.h"
#include "game/core/EventMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr int kDayCycle = 1, kBoxCycle = 2;
constexpr int kSetA1 = 1, kSetA2 = 2, kSetB1 = 101, kSetB2 = 102;
constexpr int kMaxBoxEvents = 4;

// Grants the whole set and reports its coins as the sign-in's of that event.
void Grant(const RewardConfigSet& rewards, ActivityType from = ActivityType::DailySign) {
    RewardU::PickReward(rewards);
    for (const RewardConfig& reward : rewards.rewardConfigList)
        if (reward.itemId == ItemId::GoldCoin)
            EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", int(from), reward.rewardCount));
}

// The days that a sign-in record has paid: what it holds and, for a record kept before it held them, the day of its
// last sign-in. No day before the save's first pays.
using DayOf = std::pair<int64_t, int64_t> (*)(int64_t);
PaidPeriods PaidDays(const PaidPeriods& held, int64_t lastSignTime, DayOf dayOf) {
    PaidPeriods paid = held;
    if (paid.IsEmpty() && lastSignTime > 0) {
        const auto [start, end] = dayOf(lastSignTime);
        paid.Pay(lastSignTime, start, end);
    }
    if (const int64_t first = PlayerData::FirstLoginTime(); first > 0) paid.StartAt(dayOf(first).first);
    return paid;
}

void PayDay(PaidPeriods& held, int64_t lastSignTime, int64_t now, DayOf dayOf) {
    held = PaidDays(held, lastSignTime, dayOf);
    const auto [start, end] = dayOf(now);
    held.Pay(now, start, end);
}

// Takes one place of a cycle from those whose gifts were paid ahead of the clock; answers whether it was there.
bool TakePaidAhead(std::vector<int>& places, int place) {
    const auto found = std::ranges::find(places, place);
    if (found == places.end()) return false;
    places.erase(found);
    return true;
}

// The days paid after the one that holds `now` which `ahead` does not hold yet: each was signed while the clock stood
// ahead of it. At most `most` of them, the sign-ins counted, and the latest: the counts stand at the latest sign-ins,
// and a day paid before any of them was counted (today's taken on a record that counted none, a copy's day) is none
// they hold. Only the days within ten years of `now` are read, so that a damaged span running on for years ends.
std::vector<std::pair<int64_t, int64_t>> DaysAheadOf(const PaidPeriods& paid, const PaidPeriods& ahead, int64_t now,
                                                     DayOf dayOf, int most) {
    constexpr int64_t kReadAhead = 3660 * kDayMs;
    std::vector<std::pair<int64_t, int64_t>> days;
    const int64_t after = dayOf(now).second;
    for (size_t i = paid.spans.size() / 2 * 2; i >= 2 && int(days.size()) < most; i -= 2) {
        const int64_t from = std::max(paid.spans[i - 2], after);
        for (int64_t at = std::min(paid.spans[i - 1], after + kReadAhead); at > from && int(days.size()) < most;) {
            const auto day = dayOf(at - 1);
            if (!ahead.InSpan(day.first)) days.push_back(day);
            at = day.first;
        }
    }
    std::ranges::reverse(days);
    return days;
}

// The places that the day signed ahead of the clock starting at `day` paid, where the record keeps them.
template <typename Sign>
auto* PlacesOf(Sign& sign, int64_t day) {
    auto& kept = sign.dayPlacesPaidAhead;
    const auto found = std::ranges::find(kept, day, &DayPlacesPaidAhead::day);
    return found == kept.end() ? nullptr : &*found;
}

// Whether the day signed ahead of the clock starting at `day` was settled as one the clock passed. The day's own note
// holds where it has one: the record of the days settled only grows, as the copies of a save meet by taking both, and
// a clock back before a day settled so unsettles it. A record kept before the days had notes has that record alone.
template <typename Sign>
bool IsSettled(const Sign& sign, int64_t day) {
    const DayPlacesPaidAhead* own = PlacesOf(sign, day);
    return own ? own->settled : sign.aheadCounted.InSpan(day);
}

// A day signed ahead of the clock that the streaks have not counted yet, though the clock has reached it.
template <typename Sign>
bool IsAheadUncounted(const Sign& sign, int64_t moment, DayOf dayOf) {
    return sign.aheadDays.InSpan(moment) && !IsSettled(sign, dayOf(moment).first);
}

// The last sign-in up to `now` that the streaks hold: a day signed ahead that the clock stands on again, uncounted,
// is no sign-in of the day yet, so that the day's launch still counts it.
template <typename Sign>
int64_t LastSignedUpTo(const Sign& sign, int64_t now, DayOf dayOf) {
    std::optional<int64_t> last = sign.paidDays.LastPaidUpTo(now);
    if (last && IsAheadUncounted(sign, *last, dayOf)) last = sign.paidDays.LastPaidUpTo(dayOf(*last).first - 1);
    return last.value_or(0);
}

// Takes the first day signed ahead of the clock that ended before the day holding `now` and is not counted yet: the
// clock has passed it since, with no launch on it to count it. It is settled from now on, counted or not. Answers the
// day's start.
template <typename Sign>
std::optional<int64_t> TakeDayPassed(Sign& sign, int64_t now, DayOf dayOf) {
    const int64_t today = dayOf(now).first;
    const std::vector<int64_t>& spans = sign.aheadDays.spans;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        for (int64_t at = spans[i]; at < spans[i + 1];) {
            const auto [start, end] = dayOf(at);
            if (end > today) return std::nullopt;
            if (!IsSettled(sign, start)) {
                sign.aheadCounted.Pay(start, start, end);
                if (DayPlacesPaidAhead* own = PlacesOf(sign, start)) own->settled = true;
                return start;
            }
            at = end;
        }
    return std::nullopt;
}

// The days signed ahead of the clock that a launch settled as passed, though the clock now stands before them again:
// that launch's clock stood ahead too, and no day it had not reached is begun. Each that counted comes back out of the
// counts (`back` undoes one count) and its places wait as paid again; each waits to be met, as before it was settled.
template <typename Sign, typename Back>
bool UnsettleDaysNotReached(Sign& sign, int64_t now, DayOf dayOf, Back back) {
    const int64_t today = dayOf(now).first;
    bool changed = false;
    for (auto day = sign.dayPlacesPaidAhead.rbegin(); day != sign.dayPlacesPaidAhead.rend(); ++day) {
        if (!day->settled || day->day < today) continue;
        day->settled = false;
        if (day->counted) back(*day);
        day->counted = false;
        changed = true;
    }
    return changed;
}

// A launch at a clock set back before the last sign-in took it back to the one before (or none); the clock back on a
// day the record holds paid, wholly after that one, finds it again, from the day's start. Saves when it moves;
// answers whether it did.
template <typename Sign>
bool CatchUpLastSignIn(Sign& sign, int64_t now, DayOf dayOf) {
    const int64_t last = LastSignedUpTo(sign, now, dayOf);
    const std::vector<int64_t>& spans = sign.paidDays.spans;
    int64_t held = 0;
    for (size_t i = 0; i + 1 < spans.size() && spans[i] <= last; i += 2) held = spans[i];
    if (last < 1 || sign.lastSignTime >= held) return false;
    sign.lastSignTime = std::max(held, dayOf(last).first);
    sign.SaveData();
    return true;
}

// The places kept of days no longer signed ahead (met since, or let go with the oldest spans) go.
template <typename Sign>
void ForgetPlacesOfDaysMet(Sign& sign) {
    std::erase_if(sign.dayPlacesPaidAhead,
                  [&sign](const DayPlacesPaidAhead& day) { return !sign.aheadDays.InSpan(day.day); });
}

// A sign-in at `now` while a stretch of launches set back stands, before the moment the save had reached: its day is
// noted, for the clock's return past that moment.
template <typename Sign>
void NoteSignedBehind(Sign& sign, int64_t now, DayOf dayOf) {
    const OpeningsKept& openings = PlayerData::GetOpeningsKept();
    if (openings.behindUntil < 1 || now >= openings.behindUntil) return;
    const auto [start, end] = dayOf(now);
    sign.behindDays.Pay(now, start, end);
}

// The note of a stretch no longer standing, gone on from or settled, is let go: a later stretch notes its own days.
template <typename Sign>
bool ForgetSignedBehindPassed(Sign& sign) {
    if (sign.behindDays.IsEmpty() || PlayerData::GetOpeningsKept().behindUntil >= 1) return false;
    sign.behindDays = {};
    return true;
}

// The days ahead of the clock that a launch of the stretch set back took for days signed on their dates, as it stood
// before the launches that signed them, and that the clock back from it has not reached: that clock is the true one,
// and they were signed ahead of it. They count only when the clock meets them. Answers whether any was.
template <typename Sign>
bool NotOnTheirDatesAhead(Sign& sign, int64_t now, DayOf dayOf) {
    const int64_t today = dayOf(now).first;
    bool changed = false;
    for (DayPlacesPaidAhead& day : sign.dayPlacesPaidAhead)
        if (day.onItsDate && !day.settled && day.day > today) {
            day.onItsDate = false;
            changed = true;
        }
    return changed;
}

// The days the stretch of launches set back from `from` until `until` signed, latest first, taken out of the note:
// each is settled, a day signed and counted, which no clock counts again.
template <typename Sign>
std::vector<std::pair<int64_t, int64_t>> TakeDaysSignedBehind(Sign& sign, int64_t from, int64_t until, DayOf dayOf) {
    std::vector<std::pair<int64_t, int64_t>> days;
    const std::vector<int64_t>& spans = sign.behindDays.spans;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        for (int64_t at = std::max(spans[i], dayOf(from).first); at < spans[i + 1] && at < until;) {
            const auto day = dayOf(at);
            if (!sign.aheadDays.InSpan(day.first)) days.push_back(day);
            at = day.second;
        }
    std::ranges::reverse(days);
    for (const auto& [start, end] : days) {
        sign.behindDays.Forget(start, end);
        sign.aheadDays.Pay(start, start, end);
        sign.aheadCounted.Pay(start, start, end);
    }
    return days;
}

}

const RewardConfigSet* DailySignTables::Find(int key) const {
    const auto found = cfgDic.find(key);
    return found == cfgDic.end() ? nullptr : &found->second;
}

namespace DailySignU {

namespace {

// A day signed ahead of the clock, which the clock has now reached: it counts, and pays nothing.
bool IsDayMetAhead(const DailySignData& sign, int64_t now) { return IsAheadUncounted(sign, now, PeriodOf::LocalDay); }

}

bool CanSign(const DailySignData& sign, int64_t now) {
    if (sign.lastSignTime != 0 && TimeU::isSameDay(sign.lastSignTime, now)) return false;
    return IsDayMetAhead(sign, now) || !PaidDays(sign.paidDays, sign.lastSignTime, PeriodOf::LocalDay).IsPaid(now);
}

bool SettleDaysAhead(DailySignData& sign, int64_t now, bool setBack) {
    // A day signed ahead that the clock has passed was signed, and paid: while the place it paid waits in the cycle,
    // untaken by a true day since, it counts as its sign-in would have on the day, taking that place, so that the
    // streaks run on as they did before the clock turned (a clock set back past days signed on their dates). One
    // whose place a true day has taken since was counted by that day: a day signed at a clock set back takes the
    // place of the first day it stood before, not of the last.
    bool counted = ForgetSignedBehindPassed(sign);
    while (const std::optional<int64_t> day = TakeDayPassed(sign, now, PeriodOf::LocalDay)) {
        counted = true;
        const int week = sign.weekSignCount == kWeekDays ? 1 : sign.weekSignCount + 1;
        const int month = sign.monthSignCount == kMonthDays ? 1 : sign.monthSignCount + 1;
        // A record kept before the days kept their places takes the next place of the cycles. A day only a launch
        // ahead of the clock signed was no day the player had: the clock passed it.
        DayPlacesPaidAhead* own = PlacesOf(sign, *day);
        if (own && !own->onItsDate) continue;
        if (!TakePaidAhead(sign.weekDaysPaidAhead, own ? own->week : week)) continue;
        TakePaidAhead(sign.monthDaysPaidAhead, own ? own->month : month);
        if (own) own->counted = true;
        ++sign.toatalSignCount;
        sign.weekSignCount = week;
        sign.monthSignCount = month;
    }
    if (counted) sign.SaveData();
    PaidPeriods paid = PaidDays(sign.paidDays, sign.lastSignTime, PeriodOf::LocalDay);
    const auto days = sign.toatalSignCount < 1
                          ? std::vector<std::pair<int64_t, int64_t>>{}
                          : DaysAheadOf(paid, sign.aheadDays, now, PeriodOf::LocalDay, sign.toatalSignCount);
    // Each count grew by one at each sign-in taken back, from nothing, or from a full cycle that rolled over before it.
    const auto back = [&sign] {
        const int before = --sign.toatalSignCount;
        const auto one = [before](int& count, int cycle) { count = count > 1 ? count - 1 : (before > 0 ? cycle : 0); };
        one(sign.weekSignCount, kWeekDays);
        one(sign.monthSignCount, kMonthDays);
    };
    if (!days.empty()) sign.paidDays = std::move(paid);
    // The latest signed stands at the counts: each day, from the latest back, paid the places the counts then stand at.
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        const auto [start, end] = *day;
        sign.aheadDays.Pay(start, start, end);
        sign.weekDaysPaidAhead.push_back(sign.weekSignCount);
        sign.monthDaysPaidAhead.push_back(sign.monthSignCount);
        sign.dayPlacesPaidAhead.push_back(
            {.day = start, .week = sign.weekSignCount, .month = sign.monthSignCount, .onItsDate = setBack});
        back();
    }
    const bool uncounted =
        UnsettleDaysNotReached(sign, now, PeriodOf::LocalDay, [&sign, &back](const DayPlacesPaidAhead& day) {
            sign.weekDaysPaidAhead.push_back(day.week);
            sign.monthDaysPaidAhead.push_back(day.month);
            back();
        });
    if (days.empty() && !uncounted) return CatchUpLastSignIn(sign, now, PeriodOf::LocalDay) || counted;
    ForgetPlacesOfDaysMet(sign);
    sign.lastSignTime = LastSignedUpTo(sign, now, PeriodOf::LocalDay);
    sign.SaveData();
    return true;
}

bool SettleDaysSignedBehind(DailySignData& sign, int64_t from, int64_t until) {
    const bool ahead = NotOnTheirDatesAhead(sign, TimeU::Now(), PeriodOf::LocalDay);
    const auto days = TakeDaysSignedBehind(sign, from, until, PeriodOf::LocalDay);
    if (days.empty()) {
        if (ahead) sign.SaveData();
        return ahead;
    }
    for (size_t i = 0; i < days.size() && sign.toatalSignCount > 0; ++i) {
        sign.weekDaysPaidAhead.push_back(sign.weekSignCount);
        sign.monthDaysPaidAhead.push_back(sign.monthSignCount);
        const int before = --sign.toatalSignCount;
        const auto back = [before](int& count, int cycle) { count = count > 1 ? count - 1 : (before > 0 ? cycle : 0); };
        back(sign.weekSignCount, kWeekDays);
        back(sign.monthSignCount, kMonthDays);
    }
    sign.SaveData();
    return true;
}

void RollOver(DailySignData& sign, int64_t now, DailySignLayout layout) {
    if (!CanSign(sign, now)) return;
    if (layout == DailySignLayout::B && sign.lastSignTime > 0 && !TimeU::isSameDay(sign.lastSignTime + kDayMs, now))
        sign.weekSignCount = 0;
    if (sign.weekSignCount == kWeekDays) sign.weekSignCount = 0;
    if (sign.monthSignCount == kMonthDays) sign.monthSignCount = 0;
}

RewardConfigSet GetRewardStr(const DailyBonusVo& rewardVo) {
    if (!NewFriendExperienceU::HasRescue24AbTest()) return RewardConfigSet::ParseStr(rewardVo.Reward);
    return RewardConfigSet::ParseStr(Strings::Replace(rewardVo.Reward, "|51_1008", ""));
}

DailySignTables BuildTables(const DailySignData& sign, DailySignLayout layout) {
    const bool b = layout == DailySignLayout::B;
    const int daySet =
        b ? (sign.firstSignWeekDEnd ? kSetB2 : kSetB1) : (sign.weekSignCount == sign.toatalSignCount ? kSetA1 : kSetA2);
    const bool firstMonth = sign.monthSignCount == sign.toatalSignCount;
    const int boxSet = b ? (firstMonth ? kSetB1 : kSetB2) : (firstMonth ? kSetA1 : kSetA2);
    DailySignTables tables;
    for (const DailyBonusVo& row : DailyBonusCFG::Rows()) {
        if (row.CycleType == kDayCycle && row.RewardSet == daySet) {
            tables.cfgDic[row.Day] = GetRewardStr(row);
        } else if (row.CycleType == kBoxCycle && row.RewardSet == boxSet) {
            tables.monthKeyArr.push_back(row.Day);
            tables.cfgDic[row.Day] = GetRewardStr(row);
        }
    }
    std::ranges::sort(tables.monthKeyArr);
    return tables;
}

bool RecordTime(DailySignData& sign, int64_t now, DailySignLayout layout) {
    if (!CanSign(sign, now)) return false;
    if (IsDayMetAhead(sign, now)) {
        const auto [start, end] = PeriodOf::LocalDay(now);
        sign.aheadDays.Forget(start, end);
        ForgetPlacesOfDaysMet(sign);
    }
    ++sign.toatalSignCount;
    ++sign.weekSignCount;
    ++sign.monthSignCount;
    if (layout == DailySignLayout::B && sign.weekSignCount > kWeekDays - 1) sign.firstSignWeekDEnd = true;
    NoteSignedBehind(sign, now, PeriodOf::LocalDay);
    PayDay(sign.paidDays, sign.lastSignTime, now, PeriodOf::LocalDay);
    sign.lastSignTime = now;
    sign.SaveData();
    return true;
}

DailySignOutcome SignToday(DailySignData& sign, const DailySignTables& tables, int64_t now, DailySignLayout layout) {
    const int w0 = sign.weekSignCount, m0 = sign.monthSignCount, t0 = sign.toatalSignCount;
    DailySignOutcome outcome;
    if (!CanSign(sign, now)) return outcome;
    // A place of the cycles whose gifts a day signed ahead of the clock paid, taken again: it only counts. The places
    // are taken before the sign-in's save, which keeps them taken.
    const bool dayPaidAhead = TakePaidAhead(sign.weekDaysPaidAhead, w0 + 1);
    const bool boxPaidAhead = TakePaidAhead(sign.monthDaysPaidAhead, m0 + 1);
    if (!RecordTime(sign, now, layout) || sign.weekSignCount == w0) return outcome;
    outcome.countedAhead = dayPaidAhead;
    const bool a = layout == DailySignLayout::A;
    if (!dayPaidAhead) {
        outcome.signedToday = true;
        if (const RewardConfigSet* day = tables.Find(sign.weekSignCount)) Grant(*day);
        if (a) EventMgr::RuvEvent2("Everyday_Login", "K1", Format("Day{0}_{1}", sign.weekSignCount, w0 == t0 ? 1 : 2));
    }
    const int month = sign.monthSignCount;
    if (month > m0 && !boxPaidAhead && std::ranges::find(tables.monthKeyArr, month) != tables.monthKeyArr.end()) {
        if (const RewardConfigSet* box = tables.Find(month)) Grant(*box);
        outcome.needGetMonth = true;
        const auto n = std::ranges::count_if(tables.monthKeyArr, [month](int key) { return key <= month; });
        if (a && n >= 1 && n <= kMaxBoxEvents)
            EventMgr::RuvEvent2("Everyday_Login", "K1", Format("Total{0}_{1}", n, m0 == t0 ? 1 : 2));
    }
    return outcome;
}

}

namespace NewDailySignU {

bool CanSign(const NewDailySignData& sign, int64_t now) {
    if (sign.lastSignTime != 0 && TimeU::isUTCSameDay(sign.lastSignTime, now, TimeU::kTurnHour)) return false;
    return IsAheadUncounted(sign, now, PeriodOf::GameDay) ||
           !PaidDays(sign.paidDays, sign.lastSignTime, PeriodOf::GameDay).IsPaid(now);
}

namespace {

// A run that days taken back leave short of its seventh is open again: the true days finish it.
void ReopenTheRunNotFinished(const NewDailySignData& sign) {
    ActivityData& events = PlayerData::GetActivityData();
    if (sign.weekSignCount < kDays &&
        events.GetActivityInfo(ActivityType::NewDailySign).State == ActivityInfo::kFinished) {
        events.SetActivityState(ActivityType::NewDailySign, ActivityInfo::kOpen);
        events.SaveData();
    }
}

}

bool SettleDaysAhead(NewDailySignData& sign, int64_t now, bool setBack) {
    // A day of the run signed ahead that the clock has passed counts, as it would have on the day, while the place it
    // paid waits untaken.
    bool counted = ForgetSignedBehindPassed(sign);
    while (sign.weekSignCount < kDays) {
        const std::optional<int64_t> day = TakeDayPassed(sign, now, PeriodOf::GameDay);
        if (!day) break;
        counted = true;
        DayPlacesPaidAhead* own = PlacesOf(sign, *day);
        if (own && !own->onItsDate) continue;
        if (!TakePaidAhead(sign.daysPaidAhead, own ? own->week : sign.weekSignCount + 1)) continue;
        if (own) own->counted = true;
        ++sign.weekSignCount;
    }
    if (counted) {
        sign.SaveData();
        if (sign.weekSignCount >= kDays) Complete();
    }
    PaidPeriods paid = PaidDays(sign.paidDays, sign.lastSignTime, PeriodOf::GameDay);
    const auto days = sign.weekSignCount < 1
                          ? std::vector<std::pair<int64_t, int64_t>>{}
                          : DaysAheadOf(paid, sign.aheadDays, now, PeriodOf::GameDay, sign.weekSignCount);
    if (!days.empty()) sign.paidDays = std::move(paid);
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        const auto [start, end] = *day;
        sign.aheadDays.Pay(start, start, end);
        sign.daysPaidAhead.push_back(sign.weekSignCount);
        sign.dayPlacesPaidAhead.push_back({.day = start, .week = sign.weekSignCount, .onItsDate = setBack});
        --sign.weekSignCount;
    }
    const bool uncounted = UnsettleDaysNotReached(sign, now, PeriodOf::GameDay, [&sign](const DayPlacesPaidAhead& day) {
        sign.daysPaidAhead.push_back(day.week);
        --sign.weekSignCount;
    });
    if (days.empty() && !uncounted) return CatchUpLastSignIn(sign, now, PeriodOf::GameDay) || counted;
    ForgetPlacesOfDaysMet(sign);
    sign.lastSignTime = LastSignedUpTo(sign, now, PeriodOf::GameDay);
    sign.SaveData();
    // The seventh day signed ahead finished the run; the true days finish it now.
    ReopenTheRunNotFinished(sign);
    return true;
}

bool SettleDaysSignedBehind(NewDailySignData& sign, int64_t from, int64_t until) {
    const bool ahead = NotOnTheirDatesAhead(sign, TimeU::Now(), PeriodOf::GameDay);
    const auto days = TakeDaysSignedBehind(sign, from, until, PeriodOf::GameDay);
    if (days.empty()) {
        if (ahead) sign.SaveData();
        return ahead;
    }
    for (size_t i = 0; i < days.size() && sign.weekSignCount > 0; ++i)
        sign.daysPaidAhead.push_back(sign.weekSignCount--);
    sign.SaveData();
    ReopenTheRunNotFinished(sign);
    return true;
}

void Complete() {
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::NewDailySign, ActivityInfo::kFinished);
    events.SaveData();
}

bool RecordTime(NewDailySignData& sign, int64_t now) {
    if (!CanSign(sign, now)) return false;
    if (sign.weekSignCount >= kDays) {
        Complete();
        return false;
    }
    if (IsAheadUncounted(sign, now, PeriodOf::GameDay)) {
        const auto [start, end] = PeriodOf::GameDay(now);
        sign.aheadDays.Forget(start, end);
        ForgetPlacesOfDaysMet(sign);
    }
    ++sign.weekSignCount;
    NoteSignedBehind(sign, now, PeriodOf::GameDay);
    PayDay(sign.paidDays, sign.lastSignTime, now, PeriodOf::GameDay);
    sign.lastSignTime = now;
    sign.SaveData();
    return true;
}

DailySignTables BuildTables() {
    DailySignTables tables;
    for (const DailyBonusVo& row : DailyBonusCFG::Rows()) {
        if (row.RewardSet != kSetA1) continue;
        if (row.CycleType == kDayCycle) {
            tables.cfgDic[row.Day] = DailySignU::GetRewardStr(row);
        } else if (row.CycleType == kBoxCycle) {
            tables.monthKeyArr.push_back(row.Day);
            tables.cfgDic[row.Day] = DailySignU::GetRewardStr(row);
        }
    }
    std::ranges::sort(tables.monthKeyArr);
    return tables;
}

bool SignToday(NewDailySignData& sign, const DailySignTables& tables, int64_t now) {
    // A day of the run whose gifts a day signed ahead of the clock paid, taken again: it only counts.
    const bool paidAhead =
        CanSign(sign, now) && sign.weekSignCount < kDays && TakePaidAhead(sign.daysPaidAhead, sign.weekSignCount + 1);
    // A new day after the seventh only finishes the event.
    if (!RecordTime(sign, now)) return false;
    if (paidAhead) {
        if (sign.weekSignCount >= kDays) Complete();
        return false;
    }
    if (const RewardConfigSet* day = tables.Find(sign.weekSignCount)) Grant(*day, ActivityType::NewDailySign);
    if (sign.weekSignCount >= kDays) Complete();
    EventMgr::RuvEvent2("Everyday_Login", "K1", Format("Day{0}_1", sign.weekSignCount));
    return true;
}

}
