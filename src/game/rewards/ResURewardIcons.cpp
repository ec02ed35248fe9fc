// ResU: the paths of the icons of rewards, which ask the album, the merge boards and the rewards' own tables.
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"

namespace ResU {

namespace {

// Highest profile item number that still has a head icon: 999 goes to GetHeadIconPath, 1000 gives
// an empty path.
constexpr int kLastHeadIcon = 999;

using Detail::ActivityIconPath;
using Detail::CommonIconPath;

// Decides where an icon name is looked up: true leads to CommonIconPath, false to
// ActivityIconPath. The ranges rest on the numeric order of ItemId, so an id placed inside one of
// them joins it.
bool HasCommonIcon(int itemId) {
    using enum ItemId;
    return (itemId >= Life && itemId <= Star) || (itemId >= Item_Hammer && itemId <= Item_Exchange) ||
           (itemId >= Item_StartTwoSpecial && itemId <= Item_StartPlane) ||
           IsAnyOf(itemId, Item_DoubleTime, Item_ActivityMaxLife_3);
}

std::string MergeIconPath(int itemId, int itemTime, ActivityType type) {
    // A type given by the caller wins. Otherwise the open merge event is asked, and Merge stands
    // in when none is open, so GetMergeRewardsIcon is not asked about None.
    if (type == ActivityType::None) type = MergeU::GetCurOpenMerge();
    if (type == ActivityType::None) type = ActivityType::Merge;
    return ActivityIconPath(RewardU::GetMergeRewardsIcon(itemId, itemTime, type));
}

// The special items return before iconOf is called, so the choice between the two icon tables
// matters only for the ids that reach the end.
std::string RewardIconPath(int itemId, int itemNum, int itemTime, ActivityType type, std::string (*iconOf)(int, int)) {
    using enum ItemId;
    if (itemId == Item_StartPlane && Detail::ShowsPropeller()) return PropellerIconPath(true);
    // For a profile item the count is not an amount but the number of the item itself.
    if (itemId == Item_ProfileItem) return itemNum > kLastHeadIcon ? "" : GetHeadIconPath(itemNum);
    // The last decimal digit of the id picks the pack's picture.
    if (itemId >= Item_CardPack1 && itemId <= Item_CardPack5)
        return CardMgr::Instance()->GetCardPackIconPath(itemId % 10);
    if (itemId >= Item_Merge6Generator1 && itemId <= Item_Merge6Generator4)
        return GetLoadSpriteFromAtlasPath(MergeU::GetMerge6AtlasName(), MergeU::GetMerge6GeneratorName(itemId));
    if (IsAnyOf(itemId, Item_MedicalKit, Item_MergeGift)) return MergeIconPath(itemId, itemTime, type);
    const std::string icon = iconOf(itemId, itemTime);
    return HasCommonIcon(itemId) ? CommonIconPath(icon) : ActivityIconPath(icon);
}

} // namespace

std::string GetLoadItemIdSpritePath(int itemId, int itemNum, int itemTime, ActivityType activityType) {
    if (itemId == ItemId::Item_MysteriousPalace) return ActivityIconPath("Icon_MP");
    if (itemId == ItemId::Item_LadderItem) return CommonIconPath("Icon_LadderItem");
    return RewardIconPath(itemId, itemNum, itemTime, activityType, RewardU::GetRewardsIcon);
}

std::string GetLoadItemIdSprite2Path(int itemId, int itemNum, int itemTime, ActivityType activityType) {
    return RewardIconPath(itemId, itemNum, itemTime, activityType, RewardU::GetRewardsIcon2);
}

} // namespace ResU
