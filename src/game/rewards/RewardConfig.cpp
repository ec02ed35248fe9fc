/*
 * Turns reward settings such as "7_3|8_0_600" into lists of entries and back, and merges, splits
 * and draws from those lists. RewardConfigSet::ParseStr cuts the text at "|" and hands each piece
 * to RewardConfig::ParseStr, which may swap or drop a card pack; borders that are unavailable are
 * then filtered out. Merging joins entries by item id, with sums that stop at the ends of an int.
 * RewardFlyConfigSet builds on the same merging to collect groups for the flight window.
 */
#include "game/config/RewardConfig.h"

#include "engine/core/Strings.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/core/StrU.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/rewards/RewardU.h"

FIELDS(RewardConfig, FIELD(itemId), FIELD(rewardCount), FIELD(rewardTime), FIELD(weight));
FIELDS(RewardConfigSet, FIELD(rewardConfigList));

namespace {

constexpr int kCoinsForHiddenPack = 100;
constexpr int kBorderRowType = 2;
constexpr int kFromEventSubType = 2;

// Used when the card event cannot be shown. The third field is then the key of a replacement kept
// by CardMgr, not a time. Without that field, a pack that is the whole reward becomes 100 coins so
// that the player still gets something, while a pack among other rewards is dropped.
std::optional<RewardConfig> ReplaceHiddenPack(std::string_view text, const std::vector<int>& fields,
                                              bool isSingleReward) {
    if (fields.size() >= 3) return CardMgr::Instance()->GetReplaceRewardConfig(fields[2]);
    if (!isSingleReward) return std::nullopt;
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat("单个卡包配置错误，配置{0}", text);
    return RewardConfig{ItemId::GoldCoin, kCoinsForHiddenPack};
}

// True means the entry is left out of the reward. Only borders can be left out; heads and ordinary
// items return false at once.
bool IsUnavailableEventBorder(const RewardConfig& reward) {
    if (reward.itemId != ItemId::Item_ProfileItem) return false;
    if (RewardU::GetProfileItemType(reward.rewardCount) != ProfileItemType::Border) return false;
    const ProfileItemsVo* row = ProfileItemsCFG::getVo(reward.rewardCount);
    // A border that the table does not know cannot be shown or worn.
    if (!row) {
        DebugEx::LogErrorFormat("A border without its profile item row is left out of a reward: {0}",
                                reward.rewardCount);
        return true;
    }
    // Only a border that belongs to an event and has a validity window goes on to the date checks;
    // the others stay available.
    if (row->Type != kBorderRowType || row->SubType != kFromEventSubType || row->ValidTime.empty()) return false;
    const std::vector<std::string> window = Strings::Split(row->ValidTime, ',');
    const ActivityType event{row->SubId};
    if (window.size() < 2) {
        if (!MergeU::IsMergeActivity(event)) return false;
        // A merge event's border needs both ends of its season.
        DebugEx::LogErrorFormat("A merge border whose season has no end is left out of a reward: {0}",
                                reward.rewardCount);
        return true;
    }
    // Until this flag is set, an event border with a complete window is left out whatever the
    // date.
    if (!GameMgr::isProfileItemDownloaded) return true;
    if (MergeU::IsMergeActivity(event)) return !MergeU::IsShowMergeBorder(event, window[0], window[1]);
    return !TimeU::IsInTwoTimeIntervals(window[0], window[1]);
}

}

// The sum is made in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 and 1
// give 2147483647.
int SumOfCounts(int held, int count) {
    constexpr int64_t kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    return int(std::clamp(int64_t(held) + count, kLow, kHigh));
}

int ProductOfCounts(int count, int factor) {
    constexpr int64_t kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    return int(std::clamp(int64_t(count) * factor, kLow, kHigh));
}

// Fields are id, count, time and weight, parted by "_". Fewer than two fields give no reward, and
// a hidden card pack takes its own way out before time and weight are read.
std::optional<RewardConfig> RewardConfig::ParseStr(std::string_view rewardStr, bool isSingleReward) {
    const std::vector<int> fields = StrU::Split_Str2IntVec(rewardStr, "_");
    if (fields.size() < 2) return std::nullopt;
    RewardConfig reward{fields[0], fields[1]};
    if (CardMgr::IsCardPack(reward.itemId) && !CardMgr::Instance()->CanShowCardMain()) {
        return ReplaceHiddenPack(rewardStr, fields, isSingleReward);
    }
    // The time counts only beside a count of zero: "8_0_600" lasts 600 seconds, while "8_2_600" is
    // two pieces with no time.
    if (reward.rewardCount == 0 && fields.size() >= 3) reward.rewardTime = fields[2];
    if (fields.size() >= 4) reward.weight = fields[3];
    return reward;
}

// The weight is not written, and a time below 1 is left off, so an untimed entry comes out as
// "7_3".
std::string RewardConfig::ToStr() const {
    return Format(rewardTime < 1 ? "{0}_{1}" : "{0}_{1}_{2}", itemId, rewardCount, rewardTime);
}

RewardConfigSet RewardConfigSet::ParseStr(std::string_view rewardStr) {
    RewardConfigSet set;
    const std::vector<std::string> pieces = Strings::Split(rewardStr, '|');
    for (const std::string& piece : pieces) {
        // Pieces are counted before any is left out, so a hidden pack next to an unavailable
        // border does not count as a single reward.
        const std::optional<RewardConfig> reward = RewardConfig::ParseStr(piece, pieces.size() == 1);
        if (reward && !IsUnavailableEventBorder(*reward)) set.rewardConfigList.push_back(*reward);
    }
    return set;
}

std::string RewardConfigSet::ToStr() const {
    std::vector<std::string> pieces;
    for (const RewardConfig& reward : rewardConfigList) pieces.push_back(reward.ToStr());
    return Strings::Join(pieces, "|");
}

void RewardConfigSet::MeregeRewardConfig(const RewardConfig& reward) {
    const auto same = std::ranges::find(rewardConfigList, reward.itemId, &RewardConfig::itemId);
    // The count of a profile item is its number, so adding two of them would name a different
    // item; each keeps an entry of its own.
    if (same == rewardConfigList.end() || reward.itemId == ItemId::Item_ProfileItem) {
        rewardConfigList.push_back(reward);
        return;
    }
    same->rewardCount = SumOfCounts(same->rewardCount, reward.rewardCount);
    same->rewardTime += reward.rewardTime;
}

void RewardConfigSet::MeregeRewardConfigSet(const RewardConfigSet& other, bool needShowCount) {
    // The count is read once, so merging a set into itself does not go on to visit entries added
    // on the way.
    for (int i = 0, count = other.Count(); i < count; ++i) MeregeRewardConfig(other.rewardConfigList[i]);
    if (!needShowCount) return;
    // Splits an entry that has both a count and a time: count 2 with time 600 keeps the time in
    // its place, and a copy with only the count goes to the end. The loop stops at the old end,
    // and works on a copy because push_back may move the list.
    for (int i = 0, count = Count(); i < count; ++i) {
        RewardConfig counted = rewardConfigList[i];
        if (counted.rewardCount <= 0 || counted.rewardTime <= 0) continue;
        counted.rewardTime = 0;
        rewardConfigList[i].rewardCount = 0;
        rewardConfigList.push_back(counted);
    }
}

void RewardConfigSet::MergeDuplicate(bool needShowCount) {
    // The set is emptied first, so its old entries are merged one by one into a fresh list, in
    // order of first appearance.
    const RewardConfigSet unmerged = std::exchange(*this, {});
    MeregeRewardConfigSet(unmerged, needShowCount);
}

// The pointers lead into rewardConfigList, so adding or removing entries afterwards can leave them
// dangling.
OrderedMap<int, RewardConfig*> RewardConfigSet::GetRewardConfigDic() {
    OrderedMap<int, RewardConfig*> byItem;
    for (RewardConfig& reward : rewardConfigList) byItem.Add(reward.itemId, &reward);
    return byItem;
}

// By entry: a setting may give one item twice, in two amounts, and each is then a draw of its own.
RewardConfig* RewardConfigSet::RandomRewardConfig() {
    // RandomMaker keeps its keys in shared state, hence the clearing before and after the draw.
    // Entries with a weight below 1 take no part, and null comes back when none is left.
    RandomMaker<int>::Clear();
    for (int i = 0; i < Count(); ++i) {
        if (rewardConfigList[i].weight >= 1) RandomMaker<int>::addKeyWeight(i, rewardConfigList[i].weight);
    }
    if (RandomMaker<int>::size() == 0) return nullptr;
    const int drawn = RandomMaker<int>::randomKey();
    RandomMaker<int>::Clear();
    return &rewardConfigList.at(drawn);
}

// Opens a new group even for items that an earlier group holds; Merge then fills the newest group,
// so it needs an Add before it.
void RewardFlyConfigSet::Add(const RewardConfigSet& rewards, Callback<> flyDoneCallback) {
    flyConfigList.emplace_back();
    Merge(rewards, std::move(flyDoneCallback));
}

void RewardFlyConfigSet::Merge(const RewardConfigSet& rewards, Callback<> flyDoneCallback) {
    RewardFlyConfig& group = flyConfigList.at(flyConfigList.size() - 1);
    group.rewardConfigSet.MeregeRewardConfigSet(rewards);
    // An empty callback keeps the one the group already has; any other replaces it.
    if (flyDoneCallback) group.flyDoneCallback = std::move(flyDoneCallback);
}
