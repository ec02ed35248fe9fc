// Rewards as values, and their text form: "item_count[_seconds[_weight]]" entries joined by "|".
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "game/core/kinds/ItemId.h"

struct RewardConfig {
    int itemId = 0;
    int rewardCount = 0;    // for Item_ProfileItem, the profile item id
    int64_t rewardTime = 0; // seconds of unlimited use
    int weight = 0;         // in a draw; 0 is never drawn

    // One entry. The duration is read only when the count is 0. While cards are hidden a card pack is replaced by
    // the reward that its third field names; without one it is dropped or, as a whole reward, becomes coins.
    static std::optional<RewardConfig> ParseStr(std::string_view rewardStr, bool isSingleReward = true);
    // Without the weight.
    std::string ToStr() const;

    bool operator==(const RewardConfig&) const = default;
    RECORD(RewardConfig);
};

// Two counts added, held at the ends of an int: rewards come from mails and remote settings too, and a huge count must
// not wrap round to a debt.
int SumOfCounts(int held, int count);
// A count times a factor (a double-reward period's two), held the same way.
int ProductOfCounts(int count, int factor);

// A single reward on its way to the flight window.
using CommonRewardConfig = RewardConfig;

struct RewardConfigSet {
    std::vector<RewardConfig> rewardConfigList;

    // Leaves out what is no entry, and event borders that cannot be had now.
    static RewardConfigSet ParseStr(std::string_view rewardStr);
    std::string ToStr() const;
    int Count() const { return static_cast<int>(rewardConfigList.size()); }

    // Entries of one item are summed, except profile items.
    void MeregeRewardConfig(const RewardConfig& reward);
    // With needShowCount, an entry that has both a duration and a count hands the count to a new last entry.
    void MeregeRewardConfigSet(const RewardConfigSet& other, bool needShowCount = false);
    void MergeDuplicate(bool needShowCount = false);

    // Points at the set's own entries, whose item ids must be distinct.
    OrderedMap<int, RewardConfig*> GetRewardConfigDic();
    // Points at one of the set's own entries, drawn by weight; null when nothing weighs anything.
    RewardConfig* RandomRewardConfig();

    bool operator==(const RewardConfigSet&) const = default;
    RECORD(RewardConfigSet);
};

// Rewards that fly together.
struct RewardFlyConfig {
    RewardConfigSet rewardConfigSet;
    Callback<> flyDoneCallback;
};

struct RewardFlyConfigSet {
    std::vector<RewardFlyConfig> flyConfigList;

    // Begins a new group.
    void Add(const RewardConfigSet& rewards, Callback<> flyDoneCallback = {});
    // Joins the last group, whose callback is replaced only when one is given.
    void Merge(const RewardConfigSet& rewards, Callback<> flyDoneCallback = {});
};
