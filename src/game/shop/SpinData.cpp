#include "game/shop/SpinData.h"

#include "engine/core/DateTime.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"

#include <algorithm>

FIELDS(SpinsOfAPeriod, FIELD(start), FIELD(adSpins));
FIELDS(SpinData, FIELD(lastDayRefreshTime), FIELD(lastOpenTime), FIELD(todayAdSpinCount), FIELD(todayOpenSpinCount),
       FIELD(jackpotNum), FIELD(noJackpotNum), FIELD(periodsBegun), FIELD(periodsLeft));

namespace {

// Days of the wheel count from 2024-01-01 00:00 UTC.
constexpr int64_t kDayBase = 1704067200000;

int UtcHour(int64_t ms) { return DateTime::FromStamp(ms).Hour(); }

constexpr int64_t kPeriodMs = SpinData::kPeriodHours * TimeU::kMsPerHour;

}

void SpinData::SaveData() { PlayerData::SetSpinData(*this); }

bool SpinData::IsPeriodOver(int64_t last, int64_t now) {
    if (TimeUE::isNeedRefreshDay(last, now, kDayBase)) return true;
    const int lastHour = UtcHour(last), nowHour = UtcHour(now);
    if (lastHour < 8) return nowHour >= 8;
    if (lastHour < 16) return nowHour >= 16;
    return false;
}

int64_t SpinData::NextPeriodStart(int64_t now) {
    const int hour = UtcHour(now);
    const int boundary = hour < 8 ? 8 : hour < 16 ? 16 : 0;
    return DateTime(TimeU::GetDayEndTime(boundary, now)).Stamp();
}

void SpinData::RefreshSpinData() { RefreshSpinData(TimeU::Now()); }

int64_t SpinData::PeriodStart(int64_t now) { return now - ((now % kPeriodMs) + kPeriodMs) % kPeriodMs; }

void SpinData::RefreshSpinData(int64_t now) {
    // A period begun at a time the clock has not reached is one of a clock turned back since: this one is another.
    const bool over = lastDayRefreshTime <= now ? IsPeriodOver(lastDayRefreshTime, now)
                                                : PeriodStart(lastDayRefreshTime) != PeriodStart(now);
    if (!over) return;
    // A record kept before it held the periods begun knows its last one.
    if (periodsBegun.IsEmpty() && lastDayRefreshTime > 0)
        periodsBegun.Pay(lastDayRefreshTime, PeriodStart(lastDayRefreshTime),
                         PeriodStart(lastDayRefreshTime) + kPeriodMs);
    if (const int64_t first = PlayerData::FirstLoginTime(); first > 0) periodsBegun.StartAt(PeriodStart(first));
    // The spins had stay with the period they were had in. Those of a period further ahead than a year are let go
    // (unless the clock stands before the save began): a clock that reaches it finds the spins it comes with, as a
    // record from before these were kept does.
    const auto same = [](int64_t start) { return [start](const SpinsOfAPeriod& left) { return left.start == start; }; };
    if (lastDayRefreshTime > 0) {
        std::erase_if(periodsLeft, same(PeriodStart(lastDayRefreshTime)));
        periodsLeft.push_back({PeriodStart(lastDayRefreshTime), todayAdSpinCount});
    }
    if (!PlayerData::IsClockBeforeTheSave())
        std::erase_if(periodsLeft,
                      [now](const SpinsOfAPeriod& left) { return left.start > now + 365 * TimeU::kMsPerDay; });
    if (periodsLeft.size() > kPeriodsLeftKept) periodsLeft.erase(periodsLeft.begin());
    // A period begun before, which a clock turned back (or forward again) reaches, begins nothing: it goes on with the
    // spins it had when the clock left it, or else with those of the period begun last, so no period gives more than
    // its own and the running one loses none to the turn.
    if (!periodsBegun.Pay(now, PeriodStart(now), PeriodStart(now) + kPeriodMs)) {
        lastDayRefreshTime = now;
        if (const auto left = std::ranges::find_if(periodsLeft, same(PeriodStart(now))); left != periodsLeft.end()) {
            todayAdSpinCount = left->adSpins;
        }
        return;
    }
    DayRefresh(now);
}

void SpinData::DayRefresh(int64_t now) {
    lastDayRefreshTime = now;
    todayAdSpinCount = 0;
    todayOpenSpinCount = 0;
}

void SpinData::GetReward(bool isJackpot) {
    if (isJackpot) {
        ++jackpotNum;
        noJackpotNum = 0;
    } else {
        ++noJackpotNum;
    }
}
