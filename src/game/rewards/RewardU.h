// Where a reward becomes the player's, and what every reward display shares: texts, icons, the chest layouts and the
// ways to show a reward that has been granted.
//
//     RewardU::PickReward(rewards);                              grant first...
//     RewardU::FlyReward(rewards, {this, &Win::OnShown});        ...then show
#pragma once

#include "engine/render/Sprite.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/shop/RemoveAdsAlert.h"
#include "game/ui/windows/BaseAlert.h"

class Image;
class ResQueue;
struct IapProduct;
struct SaleFor;
struct BattlePassVo;
struct FiftyRewardVo;
struct StageRewardVo;
enum class SingleRewardType : int;

namespace RewardU {

inline constexpr int kProfileItemsPerType = 1000;
constexpr ProfileItemType GetProfileItemType(int itemId) { return ProfileItemType{itemId / kProfileItemsPerType}; }
constexpr int GetProfileItemResId(int itemId) { return itemId % kProfileItemsPerType; }
constexpr bool IsProfileBorder(const RewardConfig& reward) {
    return reward.itemId == ItemId::Item_ProfileItem &&
           GetProfileItemType(reward.rewardCount) == ProfileItemType::Border;
}

inline constexpr std::string_view kRewardFlyAlertKey = "Prefabs/UI/MainScene/Reward/RewardFlyAlert";
inline constexpr std::string_view kPopRewardsPath = "Assets/Res/Prefabs/UI/MainScene/Reward/PopRewards";
inline constexpr std::string_view kSingleRewardPath = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
inline constexpr std::string_view kUserAvatarPath = "Assets/Res/Prefabs/UI/MainScene/Setting/UserAvatar";

// ---- Granting. Each grant ends with "Item_Change".

void PickReward(const RewardConfigSet& rewards);
void PickReward(const std::vector<RewardConfig>& rewards);
void PickReward(const RewardConfig& reward);
// `rewardTime` in seconds.
void PickReward(int itemId, int count, int64_t rewardTime = 0);
// Refuses nothing: the caller checks what the player holds.
void CostItem(int itemId, int count);
int PeekReward_TotalCoin(const RewardConfigSet& rewards);
int PeekReward_TotalCoin(const std::vector<RewardConfig>& rewards);
// Everything that a bought pack gives, with the record of the sale, all in the caller's frame; a pack sold for one
// event (a merge board's pack or pass) is recorded on that one.
void PickIapProduct(const IapProduct& product, const SaleFor& sale);
void PickIapProduct(const IapProduct& product);
// Where the last remove-ads purchase was begun.
inline RemoveAdsAlert::OpenType RemoveAdsByOpenType = RemoveAdsAlert::OpenType::Home;
// The avatar that finishing a decoration scene gives.
RewardConfigSet GetHelpSceneProfileReward(int sceneId);

// ---- Texts and icons

// "30m", "1.5h", "2h".
std::string GetRewardsShowTime(int64_t seconds);
// The scale of the group that shows a timed reward's duration: 0.9 once its text has four characters or more
// ("1.5h"), else whole ("30m", and "30分" in Japanese).
float DurationGroupScale(std::string_view shown);
// The names of an item's icons; ResU makes paths of them.
std::string GetRewardsIcon(int itemId, int itemTime);
std::string GetRewardsIcon2(int itemId, int itemTime);
std::string GetMergeRewardsIcon(int itemId, int itemTime, ActivityType activityType);
std::string GetRewardBoxIcon(int idx, bool isOpen);

// ---- The chest layouts: row n - 1 serves a chest of n rewards, for 1 to 10.

inline constexpr int kMaxChestRewards = 10;
extern const std::array<float, kMaxChestRewards> boxPosYList;
extern const std::array<std::vector<int>, kMaxChestRewards> boxPosFormationList;
extern const std::array<std::vector<Vec3>, kMaxChestRewards> boxRewardPos;
extern const std::array<std::vector<int>, kMaxChestRewards> boxRewardLayer;

// ---- Loading ahead of a window. With a queue, each load is counted on it.

// Coins, stars and battle-pass avatars need no icon and answer at once with an empty path; profile items load
// their art and do not answer.
void PreLoadItemIcons(const std::vector<RewardConfig>& rewards, Callback<const std::string&, Sprite> everyOnecallback,
                      const std::shared_ptr<ResQueue>& queue = {});
void PreLoadProfileItem(int profileItemId, const std::shared_ptr<ResQueue>& queue = {});
// The one picture that stands for a row's reward: its chest, a coin pile or its item; empty for stars.
std::string GetStageRewardPath(std::string_view reward, std::string_view chestIcon);
std::string GetStageRewardPath(const StageRewardVo& vo);
std::string GetLevelCupRewardPath(const FiftyRewardVo& vo);
void PreLoadStageRewardIcon(const StageRewardVo& vo, const std::shared_ptr<ResQueue>& queue = {});
void PreLoadHamburgerCollectRewardIcon(const FiftyRewardVo& vo, const std::shared_ptr<ResQueue>& queue = {});
// A pass row's free and paid pictures; the paid one from the second row on. The window releases the same paths.
std::vector<std::string> GetBpRewardIconPaths(const BattlePassVo& vo);
void PreLoadBpRewardIcon(const BattlePassVo& vo, const std::shared_ptr<ResQueue>& queue = {});
void AddUnloadPreLoadBpRewardIcon(const BattlePassVo& vo, Ref<BaseAlert> alert);

// ---- Showing a reward that has been granted

// The flight window flies each reward to the bar or button that counts it, and then calls back. A request made while
// one flies waits for its turn.
void FlyReward(const std::vector<CommonRewardConfig>& flyRewards, UIOrder order, Callback<> finishCallback = {},
               bool isMainRewardFly = false);
void FlyReward(const CommonRewardConfig& flyReward, Callback<> finishCallback = {});
// From cells laid out as the caller says: x the first row's y, y the spacing across, z the spacing down.
void FlyReward(const std::vector<CommonRewardConfig>& flyRewards, Vec3 propPos, Callback<> finishCallback);
void FlyReward(const RewardFlyConfigSet& flyConfigSet, Callback<> finishCallback, SingleRewardType rewardType);
void FlyReward(const RewardConfigSet& rewards, Callback<> finishCallback = {});
void PushFlyReward(const RewardFlyConfigSet& flyConfigSet, Callback<> finishCallback = {});
// The flight window tells this when it has finished, so that a waiting request can fly.
void OnFlyRewardAlertFinished();
int PendingFlyRewardCount();

// Small rewards that pop up at `pos` under `obj`, rise and fade. Each returns the template's path, or an empty one
// without a parent.
std::string PopUpRewards(std::string_view rewardStr, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                         bool isNeedUnload = true);
std::string PopUpRewards(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                         bool isNeedUnload = true);
std::string PopUpRewards_WeekGift(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                                  bool isNeedUnload = true);
std::string PopUpSingleReward(const RewardConfig& reward, Ref<Node> obj, Vec3 pos, float offsetY,
                              bool isNeedUnload = true, float scale = 1);
std::string PopUpRewards2(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                          float offsetY, bool isNeedUnload = true, float scale = 1, bool overrideOrder = true,
                          Callback<> endCallback = {});
std::string PopUpRewards3(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                          float offsetY, bool isNeedUnload = true);
std::string PopUpBoxRewards(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                            float offsetY, bool isNeedUnload = true, float scale = 1);
std::string PopUpBoxRewards2(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                             float offsetY, bool isNeedUnload, float scale, bool isOpenCardPack,
                             Callback<> endCallback = {});

// Opens the card packs that a reward holds, a moment after it has been shown.
void PlayOpenCardPack(const RewardConfigSet& rewards, Callback<> showCallback = {}, Callback<> endCallback = {},
                      bool autoCheckDeckCompleted = true);
void PlayOpenCardPack(const RewardConfig& reward);

}
