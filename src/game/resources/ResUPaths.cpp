// ResU: the paths of sprites, item icons and profile items.
#include "engine/assets/Assets.h"
#include "engine/core/Lists.h"
#include "game/config/ShopTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/PathU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/launch/GameMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"

namespace ResU {

namespace {

constexpr int kFirstRemoteHeadIcon = 14;
constexpr int kLastHeadIcon = 999;

std::string CommonIconPath(std::string_view icon) {
    return Format("Assets/ResourcesAssets/Textures/Atlas/Common_Icon/{0}", icon);
}

std::string ActivityIconPath(std::string_view icon) { return GetLoadSpriteFromNotAtlasPath("Activity_Icon", icon); }

std::string BigIconPath(std::string_view baseName) {
    return GetLoadSpriteFromNotAtlasPath("Common_IconBig", Format("IconBig_{0}", baseName));
}

std::string_view BoosterBaseName(int itemId) {
    switch (itemId) {
    case ItemId::Item_Hammer: return "ItemHammer";
    case ItemId::Item_Row: return "ItemArrow";
    case ItemId::Item_Col: return "ItemCannon";
    case ItemId::Item_Exchange: return "ItemExchange";
    case ItemId::Item_StartTwoSpecial: return "SpecialRow";
    case ItemId::Item_StartBomb: return "SpecialBomb";
    case ItemId::Item_StartColor: return "SpecialColor";
    case ItemId::Item_StartPlane: return "SpecialPlane";
    case ItemId::Item_ActivityMaxLife_3: return "Life";
    default: return "";
    }
}

bool HasCommonIcon(int itemId) {
    using enum ItemId;
    return (itemId >= Life && itemId <= Star) || (itemId >= Item_Hammer && itemId <= Item_Exchange) ||
           (itemId >= Item_StartTwoSpecial && itemId <= Item_StartPlane) ||
           IsAnyOf(itemId, Item_DoubleTime, Item_ActivityMaxLife_3);
}

std::string MergeIconPath(int itemId, int itemTime, ActivityType type) {
    if (type == ActivityType::None) type = MergeU::GetCurOpenMerge();
    if (type == ActivityType::None) type = ActivityType::Merge;
    return ActivityIconPath(RewardU::GetMergeRewardsIcon(itemId, itemTime, type));
}

std::string RewardIconPath(int itemId, int itemNum, int itemTime, ActivityType type, std::string (*iconOf)(int, int)) {
    using enum ItemId;
    if (itemId == Item_StartPlane && Detail::ShowsPropeller()) return PropellerIconPath(true);
    if (itemId == Item_ProfileItem) return itemNum > kLastHeadIcon ? "" : GetHeadIconPath(itemNum);
    if (itemId >= Item_CardPack1 && itemId <= Item_CardPack5)
        return CardMgr::Instance()->GetCardPackIconPath(itemId % 10);
    if (itemId >= Item_Merge6Generator1 && itemId <= Item_Merge6Generator4)
        return GetLoadSpriteFromAtlasPath(MergeU::GetMerge6AtlasName(), MergeU::GetMerge6GeneratorName(itemId));
    if (IsAnyOf(itemId, Item_MedicalKit, Item_MergeGift)) return MergeIconPath(itemId, itemTime, type);
    const std::string icon = iconOf(itemId, itemTime);
    return HasCommonIcon(itemId) ? CommonIconPath(icon) : ActivityIconPath(icon);
}

} // namespace

// Both are single pictures: the small one in the common icons' folder, the big one beside the boosters' big icons.
std::string PropellerIconPath(bool isSmall) {
    return isSmall ? GetLoadSpriteFromNotAtlasPath("Common_Icon", "Icon_SpecialPropeller")
                   : BigIconPath("SpecialPropeller");
}

bool Detail::ShowsPropeller() { return GameMgr::IsInABTest(ABTestGroup::PropellerB); }

std::string GetLoadSpriteFromAtlasPath(std::string_view fileName, std::string_view resName) {
    const bool isPlane = fileName == "Common_Icon" && resName == "Icon_SpecialPlane";
    return Detail::AtlasPath(fileName, isPlane && Detail::ShowsPropeller() ? "Icon_SpecialPropeller" : resName);
}

std::string Detail::AtlasPath(std::string_view fileName, std::string_view resName) {
    const bool superLow = DeviceU::IsSuperLowDevice() && PathU::SuperLowAtlas().contains(fileName);
    return Format("Assets/ResourcesAssets/Textures/Atlas/{0}{1}/{2}", fileName, superLow ? "_superlow" : "", resName);
}

std::string GetLoadSpriteFromNotAtlasPath(std::string_view fileName, std::string_view resName) {
    return Format("Assets/Res/Textures/NotAtlas/{0}/{1}", fileName, resName);
}

std::string GetLoadItemSpritePath(int itemId, int, bool isSmall) {
    if (itemId == ItemId::Item_StartPlane && Detail::ShowsPropeller()) return PropellerIconPath(isSmall);
    if (itemId == ItemId::Item_SuperColor)
        return isSmall ? ActivityIconPath("Icon_SuperColor") : BigIconPath("SuperColor");
    if (!ItemCFG::getVo(itemId)) {
        DebugEx::LogErrorFormat("GetItemSpritePath itemId:{0} 配置不存在", itemId);
        return "";
    }
    if (itemId == ItemId::Item_ActivityStep_2) return ActivityIconPath("Icon_Moves2");
    if (itemId == ItemId::Item_RemoveAds) return ActivityIconPath("Icon_ADs");
    const std::string_view baseName = BoosterBaseName(itemId);
    return isSmall ? GetLoadSpriteFromAtlasPath("Common_Icon", Format("Icon_{0}", baseName)) : BigIconPath(baseName);
}

std::string GetLoadItemIdSpritePath(int itemId, int itemNum, int itemTime, ActivityType activityType) {
    if (itemId == ItemId::Item_MysteriousPalace) return ActivityIconPath("Icon_MP");
    if (itemId == ItemId::Item_LadderItem) return CommonIconPath("Icon_LadderItem");
    return RewardIconPath(itemId, itemNum, itemTime, activityType, RewardU::GetRewardsIcon);
}

std::string GetLoadItemIdSprite2Path(int itemId, int itemNum, int itemTime, ActivityType activityType) {
    return RewardIconPath(itemId, itemNum, itemTime, activityType, RewardU::GetRewardsIcon2);
}

std::string GetHeadIconPath(int id) {
    const bool isRemote = id >= kFirstRemoteHeadIcon;
    if (isRemote &&
        (GameMgr::isProfileItemDownloaded || (id == PlayerData::HeadIconId() && GameMgr::isPlayerHeadDownloaded)))
        return GetRemoteHeadIconPath(id);
    return Format("Assets/ResourcesAssets/Textures/Atlas/HeadUI_HeadIcon/{0}", isRemote ? 0 : id);
}

std::string GetHeadBorderPath(int id) {
    const bool isRemote = IsHeadBorderRemote(id);
    if (isRemote && (GameMgr::isProfileItemDownloaded ||
                     (id == PlayerData::HeadBorderId() && GameMgr::isPlayerHeadBorderDownloaded))) {
        // A frame that the content does not hold, such as one that a damaged save names, shows as the plain one.
        if (std::string path = GetRemoteHeadBorderPath(id); Assets::Exists(path)) return path;
        return GetHeadBorderPath(0);
    }
    const std::string path = Format("Assets/Res/Prefabs/UI/ProfileItems/HeadBorder/Border{0}", isRemote ? 0 : id);
    return id == 0 || Assets::Exists(path) ? path : GetHeadBorderPath(0);
}

std::string GetNameStylePath(int id) {
    if (id > 0 &&
        (GameMgr::isProfileItemDownloaded || (id == PlayerData::NameStyleId() && GameMgr::isPlayerNameStyleDownloaded)))
        return GetRemoteNameStylePath(id);
    return "Assets/Res/Prefabs/UI/ProfileItems/NameStyle/nameStyle0";
}

std::string GetRemoteHeadIconPath(int id) {
    return id < kFirstRemoteHeadIcon ? "" : Format("Assets/Res/Textures/NotAtlas/HeadIcon_remote/{0}", id);
}

std::string GetRemoteHeadBorderPath(int id) {
    return IsHeadBorderRemote(id) ? Format("Assets/Res/Prefabs_remote/ProfileItems/HeadBorder/Border{0}", id) : "";
}

std::string GetRemoteNameStylePath(int id) {
    return id < 1 ? "" : Format("Assets/Res/Prefabs_remote/ProfileItems/NameStyle/nameStyle{0}", id);
}

bool IsHeadBorderHasHighRes(int id) { return id > 6; }

bool IsHeadBorderRemote(int id) { return IsHeadBorderHasHighRes(id) && id != 8; }

} // namespace ResU
