#include "game/events/daily_sign/DailySignCopies.h"

#include "engine/core/Json.h"
#include "game/config/RewardConfig.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/DailySignRules.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

// The starts of the local days that the copy signed since the copy in common, as many as it signed, the latest up to
// its last sign-in. The days noted of the copy kept hold those of the other copy too (the records of days paid meet
// first): a day after its own last sign-in is none of its own.
std::set<int64_t> DaysSignedSince(const DailySignData& copy, const DailySignData& shared) {
    std::set<int64_t> days;
    const int signs = copy.toatalSignCount - shared.toatalSignCount;
    if (signs <= 0 || copy.lastSignTime <= 0) return days;
    const int64_t last = PeriodOf::LocalDay(copy.lastSignTime).first;
    const std::vector<int64_t>& spans = copy.paidDays.spans;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        for (int64_t moment = spans[i]; moment < spans[i + 1];) {
            const auto [start, end] = PeriodOf::LocalDay(moment);
            if (start <= last && !shared.paidDays.InSpan(start) && !copy.aheadDays.InSpan(start)) days.insert(start);
            moment = std::max(end, moment + 1);
        }
    days.insert(last);
    while (int(days.size()) > signs) days.erase(days.begin());
    return days;
}

}

std::string DailySignCopies::PaidTwice(const Value& kept, const Value& other, const Value& common) {
    const std::optional<DailySignData> ours = Json::FromValue<DailySignData>(kept);
    const std::optional<DailySignData> theirs = Json::FromValue<DailySignData>(other);
    const std::optional<DailySignData> shared = common.IsMap() ? Json::FromValue<DailySignData>(common) : std::nullopt;
    if (!ours || !theirs || !shared) return "";
    const std::set<int64_t> ourDays = DaysSignedSince(*ours, *shared);
    if (ourDays.empty()) return "";
    // The other copy's sign-ins again from the copy in common, each with the table its counts then gave.
    DailySignData sign = *shared;
    RewardConfigSet twice;
    for (const int64_t day : DaysSignedSince(*theirs, *shared)) {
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
