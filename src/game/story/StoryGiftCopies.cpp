#include "game/story/StoryGiftCopies.h"

#include "engine/core/Json.h"
#include "game/player/CloudCopies.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/HelpRewardsU.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kClaimed = 3;

bool Waiting(const HelpRewardsData& gift) { return gift.state == 2 || gift.state == 4; }

// The starts of the local days whose gift the copy claimed since the copy in common, in order: the gift that one held
// waiting, those of the days that fell due since, and the last claimed (its day is the one it fell due on), less the
// one that waits on the copy still. The days noted of the copy kept hold those of the other copy too (the records of
// days paid meet first): a day after the copy's own last gift is none of its own, and of the days before it, the
// latest are, as many as it claimed.
std::set<int64_t> DaysClaimedSince(const HelpRewardsData& copy, const HelpRewardsData& shared) {
    std::set<int64_t> days;
    const int claims = copy.totalGetTimes - shared.totalGetTimes;
    if (claims <= 0) return days;
    const int64_t lastDue = PeriodOf::LocalDay(copy.rewardsTime).first;
    const std::vector<int64_t>& spans = copy.giftDays.spans;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        for (int64_t moment = spans[i]; moment < spans[i + 1];) {
            const auto [start, end] = PeriodOf::LocalDay(moment);
            if (!shared.giftDays.InSpan(start) && start <= lastDue) days.insert(start);
            moment = std::max(end, moment + 1);
        }
    if (copy.state == kClaimed) days.insert(lastDue);
    if (Waiting(copy)) days.erase(lastDue);
    const int64_t waited = PeriodOf::LocalDay(shared.rewardsTime).first;
    if (Waiting(shared)) days.erase(waited);
    while (!days.empty() && int(days.size()) + (Waiting(shared) ? 1 : 0) > claims) days.erase(days.begin());
    if (Waiting(shared)) days.insert(waited);
    return days;
}

}

std::optional<Value> StoryGiftCopies::ClaimTaken(const Value& kept, const Value& other, const Value& common) {
    const std::optional<HelpRewardsData> ours = Json::FromValue<HelpRewardsData>(kept);
    const std::optional<HelpRewardsData> theirs = Json::FromValue<HelpRewardsData>(other);
    const std::optional<HelpRewardsData> shared =
        common.IsMap() ? Json::FromValue<HelpRewardsData>(common) : std::nullopt;
    if (!ours || !theirs || !shared) return std::nullopt;
    if (theirs->totalGetTimes <= shared->totalGetTimes) {
        // Neither claimed since the copy in common, and the gift waits to fall due on both: the level starts the other
        // copy counted towards it count here too.
        const int more = theirs->EnterLvTimes - shared->EnterLvTimes;
        if (more <= 0 || ours->totalGetTimes != shared->totalGetTimes || ours->state != shared->state ||
            theirs->state != shared->state || ours->EnterLvTimes < shared->EnterLvTimes)
            return std::nullopt;
        Value record = kept;
        record.AsMap()["EnterLvTimes"] = ours->EnterLvTimes + more;
        return record;
    }
    const std::set<int64_t> ourDays = DaysClaimedSince(*ours, *shared), theirDays = DaysClaimedSince(*theirs, *shared);
    // Every gift the other copy claimed, the copy kept claimed too.
    if (ours->totalGetTimes != shared->totalGetTimes && std::ranges::includes(ourDays, theirDays)) return std::nullopt;
    HelpRewardsData taken = *theirs;
    // Each copy claimed gifts of days that the other did not: the player was paid each once, and the gift goes on from
    // the one claimed last.
    if (ours->totalGetTimes != shared->totalGetTimes && !std::ranges::includes(theirDays, ourDays)) {
        std::set<int64_t> days = ourDays;
        days.insert(theirDays.begin(), theirDays.end());
        if (*ourDays.rbegin() > *theirDays.rbegin()) taken = *ours;
        taken.totalGetTimes = shared->totalGetTimes + int(days.size());
        taken.rewardsIndex = shared->rewardsIndex;
        for (size_t i = 0; i < days.size(); ++i) taken.rewardsIndex = HelpRewardsU::NextGiftIndex(taken.rewardsIndex);
    }
    // The days on which a gift fell due stay as the record holds them, the other
    // copy's with them.
    Value record = CloudCopies::Parsed(Value(Json::Write(taken)));
    record.AsMap()["giftDays"] = kept.Member("giftDays");
    return record;
}

std::string StoryGiftCopies::PaidOnBoth(const Value& kept, const Value& other, const Value& common) {
    const std::optional<HelpRewardsData> ours = Json::FromValue<HelpRewardsData>(kept);
    const std::optional<HelpRewardsData> theirs = Json::FromValue<HelpRewardsData>(other);
    const std::optional<HelpRewardsData> shared =
        common.IsMap() ? Json::FromValue<HelpRewardsData>(common) : std::nullopt;
    if (!ours || !theirs || !shared) return "";
    const std::set<int64_t> ourDays = DaysClaimedSince(*ours, *shared);
    // The other copy's claims went on from the gift that the copy in common had next, a day's gift each.
    RewardConfigSet twice;
    int index = shared->rewardsIndex;
    for (const int64_t day : DaysClaimedSince(*theirs, *shared)) {
        if (ourDays.contains(day)) twice.MeregeRewardConfigSet(HelpRewardsU::RewardsOfGift(index));
        index = HelpRewardsU::NextGiftIndex(index);
    }
    return twice.rewardConfigList.empty() ? "" : twice.ToStr();
}
