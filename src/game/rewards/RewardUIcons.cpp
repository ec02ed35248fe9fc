// What every reward display shares: duration texts, icon names, the chest layouts and the loading of icons.
#include "engine/core/Strings.h"
#include "game/config/EventTables.h"
#include "game/config/RewardTables.h"
#include "game/config/ShopTables.h"
#include "game/core/DeviceU.h"
#include "game/core/ItemU.h"
#include "game/core/TimeShowU.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"

namespace RewardU {

// One entry per chest size, so a chest of n rewards reads index n - 1. The value follows the
// number of rows that boxPosFormationList gives that size: one row is -80, two rows -320, three
// rows -500. Eight rewards are laid out {5, 3}, two rows, hence -320 at index 7.
const std::array<float, kMaxChestRewards> boxPosYList{-80, -80, -80, -320, -320, -500, -320, -320, -500, -500};

// The rewards in each row, top row first. The numbers of entry i add up to i + 1, as in {5, 3, 1}
// for nine rewards, and boxRewardPos lists its spots in the same order. A change to a formation
// has to be made in both tables, and in boxPosYList when the number of rows changes.
const std::array<std::vector<int>, kMaxChestRewards> boxPosFormationList{{
    {1},
    {2},
    {3},
    {3, 1},
    {3, 2},
    {3, 2, 1},
    {5, 2},
    {5, 3},
    {5, 3, 1},
    {5, 3, 2},
}};

namespace {

// Five spots in an arch and three below them. It stands above boxRewardPos because that table
// copies it while being built, and globals of one file are built from top to bottom.
const std::vector<Vec3> kEightInARing{{-400, 300, 0}, {-240, 460, 0}, {0, 550, 0}, {240, 460, 0},
                                      {400, 300, 0},  {-230, 100, 0}, {0, 220, 0}, {230, 100, 0}};

// Takes the first list by value, so the shared eight spots stay unchanged and can serve both the
// nine and the ten layout.
std::vector<Vec3> Then(std::vector<Vec3> first, std::initializer_list<Vec3> more) {
    first.insert(first.end(), more);
    return first;
}

// May return null for an id without a row; the callers here test for it.
const ItemVo* ItemRow(int itemId) { return ItemCFG::getVo(itemId); }

ActivityTheme ThemeOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityTheme(type); }
bool IsClosed(ActivityType type) { return PlayerData::GetActivityData().IsActivityClosed(type); }

std::string MergeGiftIconOfMerge() {
    switch (ThemeOf(ActivityType::Merge)) {
    case ActivityTheme::Christmas: return "Icon_MergePuppy";
    case ActivityTheme::ValentineDay: return "Icon_MergeGlass";
    case ActivityTheme::Easter: return "Icon_MergeEgg";
    default: return "Icon_MergeComb";
    }
}

std::string MergeGiftIconOfMerge2() {
    return ThemeOf(ActivityType::Merge2) == ActivityTheme::Christmas ? "Icon_MergePuppy" : "Icon_Sprayer";
}

// The bounds are uneven: 499 gives pile 1, 500 and 999 give 2, 1000 and 9999 give 3, and 10000
// gives 4.
std::string CoinPileEndless(int count) {
    const int pile = count < 500 ? 1 : count < 1000 ? 2 : count > 9999 ? 4 : 3;
    return Format("Icon_CoinPileEndless{0}", pile);
}

template <class T>
void LoadCounted(std::string_view path, const std::shared_ptr<ResQueue>& queue) {
    // A profile's parts that the game has not got yet are left out.
    if (path.empty() || !ResU::Exists(path)) return;
    // Reached only for a path that exists, so a part that was left out never becomes a load that
    // the queue has to wait for.
    ResQueueU::Preload<T>(queue, path);
}

// A row's icon is content: one that is missing is reported as any missing asset is.
void LoadRowIcon(std::string_view path, const std::shared_ptr<ResQueue>& queue) {
    // An empty path is normal here: GetStageRewardPath and its kin return one for a star or for a
    // row without rewards.
    if (!path.empty()) ResQueueU::Preload<Sprite>(queue, path);
}

}

// Entry i holds i + 1 spots, top row first and from left to right within a row. Four rewards use
// the three upper spots and then {0, 130, 0} alone in the second row.
const std::array<std::vector<Vec3>, kMaxChestRewards> boxRewardPos{{
    {{0, 360, 0}},
    {{-170, 360, 0}, {170, 360, 0}},
    {{-320, 360, 0}, {0, 460, 0}, {320, 360, 0}},
    {{-320, 360, 0}, {0, 460, 0}, {320, 360, 0}, {0, 130, 0}},
    {{-320, 360, 0}, {0, 460, 0}, {320, 360, 0}, {-150, 130, 0}, {150, 130, 0}},
    {{-320, 450, 0}, {0, 550, 0}, {320, 450, 0}, {-150, 220, 0}, {150, 220, 0}, {0, -10, 0}},
    {{-400, 300, 0}, {-240, 460, 0}, {0, 550, 0}, {240, 460, 0}, {400, 300, 0}, {-140, 150, 0}, {140, 150, 0}},
    kEightInARing,
    Then(kEightInARing, {{0, -70, 0}}),
    Then(kEightInARing, {{-150, -70, 0}, {150, -70, 0}}),
}};

// Runs parallel to boxRewardPos: number k of an entry belongs to spot k of the same entry. Within
// an entry the numbers never fall, so a later spot is never given a lower layer than an earlier
// one.
const std::array<std::vector<int>, kMaxChestRewards> boxRewardLayer{{
    {1},
    {1, 2},
    {1, 1, 3},
    {1, 1, 3, 4},
    {1, 1, 3, 4, 5},
    {1, 1, 3, 4, 5, 6},
    {1, 1, 1, 3, 5, 6, 7},
    {1, 1, 1, 3, 5, 6, 6, 8},
    {1, 1, 1, 3, 5, 6, 6, 8, 9},
    {1, 1, 1, 3, 5, 6, 6, 8, 9, 10},
}};

std::string GetRewardsShowTime(int64_t seconds) { return TimeShowU::RewardLength(seconds); }

// Counts characters rather than bytes, so a text in a multi-byte script is not shrunk too early.
// Three characters keep scale 1, four bring it to 0.9.
float DurationGroupScale(std::string_view shown) { return Strings::CharacterCount(shown) >= 4 ? 0.9f : 1; }

std::string GetRewardsIcon(int itemId, int itemTime) {
    using enum ItemId;
    // Answered before the table is read, so neither the row nor a duration changes this name.
    if (itemId == Item_SuperColor) return "Icon_SuperColor";
    const ItemVo* row = ItemRow(itemId);
    std::string icon = row ? row->ItemIcon : "";
    // A timed reward has its own picture, named by a suffix on the row's icon. Life takes
    // "Endless2" here but "Endless" in GetRewardsIcon2, so the two methods cannot stand in for
    // each other.
    if (itemTime > 0) {
        if (itemId == Life)
            icon += "Endless2";
        else if (ItemU::IsLevelBoosterItem(itemId) ||
                 IsAnyOf(itemId, Item_StartTwoSpecial, Item_StartBomb, Item_StartColor, Item_DoubleTime))
            icon += "Endless";
    }
    // From here on, event items replace whatever name was built above. The medical kit's picture
    // depends on the merge event that is open now.
    if (itemId == Item_MedicalKit) return GetMergeRewardsIcon(itemId, 0, MergeU::GetCurOpenMerge());
    if (itemId != Item_MergeGift) return icon;
    // The first merge event wins while it is not closed, and the second one is asked only after
    // that. With both closed, the gift falls back to the icon of its table row.
    if (!IsClosed(ActivityType::Merge)) return MergeGiftIconOfMerge();
    if (IsClosed(ActivityType::Merge2)) return icon;
    return MergeGiftIconOfMerge2();
}

std::string GetRewardsIcon2(int itemId, int itemTime) {
    const ItemVo* row = ItemRow(itemId);
    if (!row) return "";
    return itemId == ItemId::Life && itemTime > 0 ? row->ItemIcon + "Endless" : row->ItemIcon;
}

// The caller names the event, so unlike GetRewardsIcon this does not look at which event is open.
// The second parameter has no effect on the result.
std::string GetMergeRewardsIcon(int itemId, int, ActivityType activityType) {
    const ItemVo* row = ItemRow(itemId);
    const std::string icon = row ? row->ItemIcon : "";
    if (itemId == ItemId::Item_MedicalKit) return MergeU::GetMergeItemIcon(activityType);
    if (itemId != ItemId::Item_MergeGift) return icon;
    if (activityType == ActivityType::Merge2) return MergeGiftIconOfMerge2();
    if (activityType == ActivityType::Merge) return MergeGiftIconOfMerge();
    return icon;
}

// Index 3 ends in "Icon_RewardBox3" while closed and in "Icon_RewardBox3_2" once open.
std::string GetRewardBoxIcon(int idx, bool isOpen) {
    return Format("Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox{0}{1}", idx, isOpen ? "_2" : "");
}

void PreLoadItemIcons(const std::vector<RewardConfig>& rewards, Callback<const std::string&, Sprite> everyOnecallback,
                      const std::shared_ptr<ResQueue>& queue) {
    for (const RewardConfig& reward : rewards) {
        using enum ItemId;
        // These kinds load nothing here. Their callback runs at once, before this method returns,
        // with an empty path and an empty sprite.
        if (IsAnyOf(reward.itemId, GoldCoin, Star, Item_BpProfileItem)) {
            everyOnecallback(std::string(), Sprite());
            continue;
        }
        // For a profile item, rewardCount carries the id of the profile item and not an amount.
        // Its parts go to the queue alone; everyOnecallback does not run for it.
        if (reward.itemId == Item_ProfileItem) {
            PreLoadProfileItem(reward.rewardCount, queue);
            continue;
        }
        // Holds its own copies of the callback and the queue, because the sprite may arrive after
        // this method has returned.
        const auto arrived = [everyOnecallback, queue](const std::string& path, Sprite sprite) {
            everyOnecallback(path, sprite);
            if (queue) queue->RemoveQueueLoad(path, bool(sprite));
        };
        // The load is counted before it is started. A sprite that arrived at once would otherwise
        // be taken off the queue before it had been added.
        if (queue) queue->AddQueueLoad();
        ResU::LoadItemIdSprite(reward.itemId, reward.rewardCount, int(reward.rewardTime), Unowned(arrived));
    }
}

void PreLoadProfileItem(int profileItemId, const std::shared_ptr<ResQueue>& queue) {
    switch (GetProfileItemType(profileItemId)) {
    case ProfileItemType::Border:
        LoadCounted<Template>(kUserAvatarPath, queue);
        // The frame is shown round the player's present head, so that head is loaded along with
        // the avatar and the frame.
        LoadCounted<Sprite>(ResU::GetHeadIconPath(PlayerData::HeadIconId()), queue);
        LoadCounted<Template>(ResU::GetHeadBorderPath(GetProfileItemResId(profileItemId)), queue);
        return;
    case ProfileItemType::Head: return LoadCounted<Sprite>(ResU::GetHeadIconPath(profileItemId), queue);
    case ProfileItemType::Badge: {
        const int badge = ItemU::GetBadgeIdByProfileItemId(profileItemId);
        LoadCounted<Template>(ItemU::GetLargeBadgePrefabPath(), queue);
        LoadCounted<Sprite>(ItemU::GetLargeBadgePath(badge), queue);
        // The light sweep and the particles are extras for strong devices; the badge itself is
        // loaded above for every device.
        if (!DeviceU::IsHighDevice()) return;
        LoadCounted<Template>(ItemU::GetBadgeLightSweepPath(badge), queue);
        LoadCounted<Template>(ItemU::GetLargeBadgeShowParticlePath(badge), queue);
        return;
    }
    default: return;
    }
}

// More than one reward is shown as the row's chest, a single one as itself. A lone 750 coins gives
// Icon_CoinPileEndless2, while a lone star or an empty text gives an empty path, which means that
// there is no icon to load.
std::string GetStageRewardPath(std::string_view reward, std::string_view chestIcon) {
    const RewardConfigSet set = RewardConfigSet::ParseStr(reward);
    if (set.Count() > 1) return ResU::GetLoadSpriteFromNotAtlasPath("RewardBox_Icon", chestIcon);
    if (set.Count() == 0) return "";
    const RewardConfig& only = set.rewardConfigList[0];
    if (only.itemId == ItemId::Star) return "";
    if (only.itemId == ItemId::GoldCoin)
        return ResU::GetLoadSpriteFromAtlasPath("Reward_Icon", CoinPileEndless(only.rewardCount));
    // Passed in place of the reward's own time, so rewardTime has no say in which picture a stage
    // shows.
    constexpr int kShowsEndless = 9999;
    return ResU::GetLoadItemIdSpritePath(only.itemId, only.rewardCount, kShowsEndless);
}

std::string GetStageRewardPath(const StageRewardVo& vo) { return GetStageRewardPath(vo.Reward, vo.ChestIcon); }

std::string GetLevelCupRewardPath(const FiftyRewardVo& vo) { return GetStageRewardPath(vo.Reward, vo.ChestIcon); }

void PreLoadStageRewardIcon(const StageRewardVo& vo, const std::shared_ptr<ResQueue>& queue) {
    LoadRowIcon(GetStageRewardPath(vo), queue);
}

void PreLoadHamburgerCollectRewardIcon(const FiftyRewardVo& vo, const std::shared_ptr<ResQueue>& queue) {
    LoadRowIcon(GetLevelCupRewardPath(vo), queue);
}

namespace {

// The free track shows its coins as a heap and its items in their plain style; the paid track as a coin.
std::string PassRewardPath(std::string_view reward, std::string_view chest, bool isFree) {
    const RewardConfigSet set = RewardConfigSet::ParseStr(reward);
    if (set.Count() > 1) return ResU::GetLoadSpriteFromNotAtlasPath("RewardBox_Icon", chest);
    if (set.Count() == 0 || set.rewardConfigList[0].itemId == ItemId::Star) return "";
    const RewardConfig& only = set.rewardConfigList[0];
    if (only.itemId == ItemId::GoldCoin)
        return ResU::GetLoadSpriteFromAtlasPath("Common_Icon", isFree ? "Icon_CoinMore" : "Icon_Coin");
    // The free track passes the reward's real time, whereas the paid track below passes a fixed
    // one.
    if (isFree) return ResU::GetLoadItemIdSprite2Path(only.itemId, only.rewardCount, int(only.rewardTime));
    constexpr int kShowsEndless = 9999;
    return ResU::GetLoadItemIdSpritePath(only.itemId, only.rewardCount, kShowsEndless);
}

}

// Holds the free track's path first and then the paid one. An empty path is left out, so the
// position in the list does not tell which track a path belongs to.
std::vector<std::string> GetBpRewardIconPaths(const BattlePassVo& vo) {
    std::vector<std::string> paths;
    if (std::string free = PassRewardPath(vo.FreeReward, vo.FreeChest, true); !free.empty())
        paths.push_back(std::move(free));
    // Rows with an Id below 2 have no icon on the paid track, whatever their paid fields hold.
    if (vo.Id < 2) return paths;
    if (std::string paid = PassRewardPath(vo.PaidReward, vo.PaidChest, false); !paid.empty())
        paths.push_back(std::move(paid));
    return paths;
}

void PreLoadBpRewardIcon(const BattlePassVo& vo, const std::shared_ptr<ResQueue>& queue) {
    for (const std::string& path : GetBpRewardIconPaths(vo)) LoadRowIcon(path, queue);
}

// Walks the same list as PreLoadBpRewardIcon, so the alert is told to unload the very paths that
// were preloaded for this row.
void AddUnloadPreLoadBpRewardIcon(const BattlePassVo& vo, Ref<BaseAlert> alert) {
    if (!alert) return;
    for (const std::string& path : GetBpRewardIconPaths(vo)) alert->AddNeedUnloadPath(path);
}

}
