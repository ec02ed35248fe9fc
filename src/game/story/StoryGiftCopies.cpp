#include "game/story/StoryGiftCopies.h"

#include "engine/core/Json.h"
#include "game/player/CloudCopies.h"
#include "game/story/HelpRewardsData.h"

std::optional<Value> StoryGiftCopies::ClaimTaken(const Value& kept, const Value& other, const Value& common) {
    const std::optional<HelpRewardsData> ours = Json::FromValue<HelpRewardsData>(kept);
    const std::optional<HelpRewardsData> theirs = Json::FromValue<HelpRewardsData>(other);
    const std::optional<HelpRewardsData> shared =
        common.IsMap() ? Json::FromValue<HelpRewardsData>(common) : std::nullopt;
    if (!ours || !theirs || !shared || theirs->totalGetTimes <= shared->totalGetTimes ||
        ours->totalGetTimes != shared->totalGetTimes)
        return std::nullopt;
    // The days on which a gift fell due stay as the record holds them, the other
    // copy's with them.
    Value record = CloudCopies::Parsed(Value(Json::Write(*theirs)));
    record.AsMap()["giftDays"] = kept.Member("giftDays");
    return record;
}
