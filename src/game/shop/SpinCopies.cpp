/*
 * Compares the eight-hour periods in which two copies of the wheel's record stand, then either
 * takes over the other copy's counts or adds its extra spins to the kept ones. Both records and
 * the common one must parse before anything is compared. Nothing is stored here: the caller gets a
 * merged record, or none when the kept one already stands.
 */
#include "game/shop/SpinCopies.h"

#include "engine/core/Json.h"
#include "game/player/CloudCopies.h"
#include "game/shop/SpinData.h"

#include <algorithm>

std::optional<Value> SpinCopies::CountsTaken(const Value& kept, const Value& other, const Value& common) {
    std::optional<SpinData> ours = Json::FromValue<SpinData>(kept);
    const std::optional<SpinData> theirs = Json::FromValue<SpinData>(other);
    const std::optional<SpinData> shared = common.IsMap() ? Json::FromValue<SpinData>(common) : std::nullopt;
    if (!ours || !theirs || !shared || theirs->lastDayRefreshTime <= 0) return std::nullopt;
    const int64_t ourPeriod = SpinData::PeriodStart(ours->lastDayRefreshTime);
    const int64_t theirPeriod = SpinData::PeriodStart(theirs->lastDayRefreshTime);
    const bool sharedPeriod = SpinData::PeriodStart(shared->lastDayRefreshTime) == theirPeriod;
    // Spins the other copy made since the common one. With 2 in common, 5 there and 3 here, it
    // gained 3 and the sum becomes 6. A common copy from another period counts as 0, and a lower
    // count never subtracts.
    const auto gained = [&](int SpinData::* count) {
        return std::max(0, (*theirs).*count - (sharedPeriod ? (*shared).*count : 0));
    };
    if (theirPeriod > ourPeriod) {
        ours->lastDayRefreshTime = theirs->lastDayRefreshTime;
        ours->todayAdSpinCount = theirs->todayAdSpinCount;
        ours->todayOpenSpinCount = theirs->todayOpenSpinCount;
    } else if (theirPeriod == ourPeriod &&
               (gained(&SpinData::todayAdSpinCount) > 0 || gained(&SpinData::todayOpenSpinCount) > 0)) {
        ours->todayAdSpinCount += gained(&SpinData::todayAdSpinCount);
        ours->todayOpenSpinCount += gained(&SpinData::todayOpenSpinCount);
    } else {
        return std::nullopt;
    }
    // The periods begun stay as the record holds them, the other copy's with
    // them.
    Value record = CloudCopies::Parsed(Value(Json::Write(*ours)));
    record.AsMap()["periodsBegun"] = kept.Member("periodsBegun");
    return record;
}
