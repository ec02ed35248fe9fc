#include "game/events/daily_sign/DailySignCopies.h"

#include "engine/core/Json.h"
#include "game/config/RewardConfig.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/DailySignRules.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

// The starts of the days that the copy signed since the copy in common (`signs` of them), the latest up to its last
// sign-in. The days noted of the copy kept hold those of the other copy too (the records of days paid meet first): a
// day after its own last sign-in is none of its own.
using DayOf = std::pair<int64_t, int64_t> (*)(int64_t);
template <typename Sign>
std::set<int64_t> DaysSignedSince(const Sign& copy, const Sign& shared, int signs, DayOf dayOf) {
    std::set<int64_t> days;
    if (signs <= 0 || copy.lastSignTime <= 0) return days;
    const int64_t last = dayOf(copy.lastSignTime).first;
    const std::vector<int64_t>& spans = copy.paidDays.spans;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        for (int64_t moment = spans[i]; moment < spans[i + 1];) {
            const auto [start, end] = dayOf(moment);
            if (start <= last && !shared.paidDays.InSpan(start) && !copy.aheadDays.InSpan(start)) days.insert(start);
            moment = std::max(end, moment + 1);
        }
    days.insert(last);
    while (int(days.size()) > signs) days.erase(days.begin());
    return days;
}

template <typename Sign>
struct Copies {
    std::optional<Sign> ours, theirs, shared;
    bool Read(const Value& kept, const Value& other, const Value& common) {
        ours = Json::FromValue<Sign>(kept);
        theirs = Json::FromValue<Sign>(other);
        shared = common.IsMap() ? Json::FromValue<Sign>(common) : std::nullopt;
        return ours && theirs && shared;
    }
};

}

std::string DailySignCopies::PaidTwice(const Value& kept, const Value& other, const Value& common) {
    Copies<DailySignData> copies;
    if (!copies.Read(kept, other, common)) return "";
    const auto& [ours, theirs, shared] = copies;
    const auto signs = [&shared](const DailySignData& copy) { return copy.toatalSignCount - shared->toatalSignCount; };
    const std::set<int64_t> ourDays = DaysSignedSince(*ours, *shared, signs(*ours), PeriodOf::LocalDay);
    if (ourDays.empty()) return "";
    // The other copy's sign-ins again from the copy in common, each with the table its counts then gave.
    DailySignData sign = *shared;
    RewardConfigSet twice;
    for (const int64_t day : DaysSignedSince(*theirs, *shared, signs(*theirs), PeriodOf::LocalDay)) {
        DailySignU::RollOver(sign, day, DailySignLayout::A);
        const DailySignTables tables = DailySignU::BuildTables(sign, DailySignLayout::A);
        ++sign.toatalSignCount;
        ++sign.weekSignCount;
        ++sign.monthSignCount;
        sign.lastSignTime = day;
        sign.paidDays.Pay(day, day, PeriodOf::LocalDay(day).second);
        if (!ourDays.contains(day)) continue;
        if (const RewardConfigSet* reward = tables.Find(sign.weekSignCount)) twice.MeregeRewardConfigSet(*reward);
        if (std::ranges::find(tables.monthKeyArr, sign.monthSignCount) != tables.monthKeyArr.end())
            if (const RewardConfigSet* box = tables.Find(sign.monthSignCount)) twice.MeregeRewardConfigSet(*box);
    }
    return twice.rewardConfigList.empty() ? "" : twice.ToStr();
}

std::string DailySignCopies::NewPaidTwice(const Value& kept, const Value& other, const Value& common) {
    Copies<NewDailySignData> copies;
    if (!copies.Read(kept, other, common)) return "";
    const auto& [ours, theirs, shared] = copies;
    const auto signs = [&shared](const NewDailySignData& copy) { return copy.weekSignCount - shared->weekSignCount; };
    const std::set<int64_t> ourDays = DaysSignedSince(*ours, *shared, signs(*ours), PeriodOf::GameDay);
    if (ourDays.empty()) return "";
    // The other copy's days of the run, one place each from the copy in common's.
    const DailySignTables tables = NewDailySignU::BuildTables();
    RewardConfigSet twice;
    int place = shared->weekSignCount;
    for (const int64_t day : DaysSignedSince(*theirs, *shared, signs(*theirs), PeriodOf::GameDay))
        if (const RewardConfigSet* reward = tables.Find(++place); reward && ourDays.contains(day))
            twice.MeregeRewardConfigSet(*reward);
    return twice.rewardConfigList.empty() ? "" : twice.ToStr();
}
