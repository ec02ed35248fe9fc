// Granting and taking items.
#include "engine/core/Strings.h"
#include "game/core/ItemU.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/rewards/RewardU.h"

namespace {

constexpr int kMaxLifeWithPerk = 8;
constexpr int kHelpSceneHeadOffset = 3;

// What of `count` can be added to `held` without passing the ends of an int.
int Addable(int held, int count) { return SumOfCounts(held, count) - held; }

bool IsOpen(ActivityType type) { return !PlayerData::GetActivityData().IsActivityClosed(type); }

// Count and time are added independently, so an entry may bring both; a count of zero or less adds
// nothing. One save covers both changes.
void AddToInventory(int itemId, int count, int64_t seconds) {
    ItemData& items = PlayerData::GetItemData();
    ItemInfo& info = items.GetItemInfo(itemId);
    // The item receives only what still fits: holding 2147483600 and granted 100, it gets 47.
    if (count > 0) info.AddItemCount(Addable(info.itemCount, count));
    if (seconds >= 1) info.AddItemTimeSecond(seconds);
    items.SaveData();
}

// A negative count takes lives away, while the endless time is added whatever the count is.
void GrantLives(int count, int64_t seconds) {
    if (count > 0)
        PlayerData::AddLife(Addable(PlayerData::LifeCount(), count));
    else if (count < 0)
        PlayerData::CostLife(-count);
    if (seconds > 0) PlayerData::AddEndlessLifeTime(seconds);
}

void GrantMaxLifePerk() {
    // Tops lives up to 8 instead of adding a fixed number: a player with 5 gets 3.
    PlayerData::AddLife(kMaxLifeWithPerk - PlayerData::LifeCount());
    if (IsOpen(ActivityType::BattlePass)) PlayerData::AddActivityMaxHp3EndlessTime();
}

// Each merge event that is open receives the full count; it is not shared out between them, and
// closed ones get nothing.
void GrantMergeItems(int count) {
    using enum ActivityType;
    if (IsOpen(Merge)) ActivityMgr::AddMergeItems(count);
    if (IsOpen(Merge2)) ActivityMgr::AddMerge2Items(count);
    if (IsOpen(Merge3)) ActivityMgr::AddMerge3Items(count);
    if (IsOpen(Merge4)) ActivityMgr::AddMerge4Items(count);
    if (IsOpen(Merge5)) ActivityMgr::AddMerge5Items(count);
    if (IsOpen(Merge6)) ActivityMgr::AddMerge6Items(count);
}

void RaiseMergeShowLevels() {
    ActivityData& events = PlayerData::GetActivityData();
    // Lifts a stored level to its target and never lowers it: for Merge, 3 becomes 7 and 9 stays.
    // The level is taken by reference, so the assignment changes the event data that is then
    // saved.
    const auto raise = [&](ActivityType type, int& level, int to) {
        if (!IsOpen(type) || level > to) return;
        level = to;
        events.SaveData();
    };
    raise(ActivityType::Merge, events.MergeShowLevel, 7);
    raise(ActivityType::Merge2, events.Merge2ShowLevel, 8);
    raise(ActivityType::Merge3, events.Merge3ShowLevel, 8);
}

// Lives, stars and coins are handled first because PlayerData keeps them outside the inventory.
// Boosters follow, as the ones that may carry a time into it; the switch deals with items that
// have an effect of their own.
void GrantOne(int itemId, int count, int64_t seconds) {
    using enum ItemId;
    if (itemId == Life) return GrantLives(count, seconds);
    if (itemId == Star)
        return PlayerData::SetStarCount(PlayerData::StarCount() + Addable(PlayerData::StarCount(), count));
    // A reward of coins below none takes them back, as far as the wallet holds them.
    if (itemId == GoldCoin && count < 0) {
        // Holding 30 coins, a reward of -50 takes 30 and leaves none. The negation is done in 64
        // bits because the lowest int has no positive counterpart.
        const int taken = static_cast<int>(std::min<int64_t>(PlayerData::GoldCoin(), -int64_t{count}));
        return PlayerData::SetGoldCoin(PlayerData::GoldCoin() - taken);
    }
    if (itemId == GoldCoin) return PlayerData::GrantCoins(count);
    if (ItemU::IsBoosterItem(itemId)) return AddToInventory(itemId, count, seconds);
    switch (itemId) {
    case Item_DoubleTime:
        if (seconds > 0) PlayerData::AddEndlessDoubleTime(seconds);
        return;
    // These two grant nothing here; without their own cases they would fall to the default and be
    // put in the inventory.
    case Item_ActivityStep_2:
    case Item_RemoveAds: return;
    case Item_ActivityMaxLife_3: return GrantMaxLifePerk();
    case Item_MedicalKit: return GrantMergeItems(count);
    case Item_MergeGift: return RaiseMergeShowLevels();
    // The count is the number of the profile item to add, not how many.
    case Item_ProfileItem: return PlayerData::GetProfileData().AddProfileItem(count);
    case Item_MysteriousPalace:
        // While the event is closed the item is dropped, not kept for later.
        if (!IsOpen(ActivityType::MysteriousPalace)) return;
        PlayerData::GetActivityData().MPPickCount += Addable(PlayerData::GetActivityData().MPPickCount, count);
        return PlayerData::GetActivityData().SaveData();
    // Any other item is stored by count alone; its time is not passed on.
    default: return AddToInventory(itemId, count, 0);
    }
}

}

namespace RewardU {

void PickReward(const RewardConfigSet& rewards) { PickReward(rewards.rewardConfigList); }

// Goes entry by entry, so observers hear "Item_Change" once for each reward, not once for the
// list.
void PickReward(const std::vector<RewardConfig>& rewards) {
    for (const RewardConfig& reward : rewards) PickReward(reward);
}

void PickReward(const RewardConfig& reward) { PickReward(reward.itemId, reward.rewardCount, reward.rewardTime); }

// The other overloads all end here. The notice comes after the grant, so that observers read the
// new amounts, and it is sent even when GrantOne had nothing to give.
void PickReward(int itemId, int count, int64_t rewardTime) {
    GrantOne(itemId, count, rewardTime);
    ObserverMgr::notifyObserver("Item_Change");
}

// Stars and coins come off their own counters, and any other id is taken from the inventory, which
// is saved before observers are told.
void CostItem(int itemId, int count) {
    if (itemId == ItemId::Star) {
        PlayerData::SetStarCount(PlayerData::StarCount() - count);
    } else if (itemId == ItemId::GoldCoin) {
        PlayerData::SetGoldCoin(PlayerData::GoldCoin() - count);
    } else {
        ItemData& items = PlayerData::GetItemData();
        items.GetItemInfo(itemId).CostItemCount(count);
        items.SaveData();
    }
    ObserverMgr::notifyObserver("Item_Change");
}

int PeekReward_TotalCoin(const RewardConfigSet& rewards) { return PeekReward_TotalCoin(rewards.rewardConfigList); }

// Looks without granting. Negative coin entries lower the total, and the sum stops at the ends of
// an int.
int PeekReward_TotalCoin(const std::vector<RewardConfig>& rewards) {
    int coins = 0;
    for (const RewardConfig& reward : rewards)
        if (reward.itemId == ItemId::GoldCoin) coins = SumOfCounts(coins, reward.rewardCount);
    return coins;
}

RewardConfigSet GetHelpSceneProfileReward(int sceneId) {
    // Scene 2 makes "51_5_0", item 51 with count 5. Building it as text sends it through the same
    // checks as any configured reward, so the set can come back empty.
    return RewardConfigSet::ParseStr(Format("51_{0}_0", sceneId + kHelpSceneHeadOffset));
}

}
