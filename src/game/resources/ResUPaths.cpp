// ResU: the paths of sprites, item icons and profile items.
#include "engine/assets/Assets.h"
#include "engine/core/Lists.h"
#include "game/config/ShopTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"

namespace ResU {

namespace {

// Icons 0 to 13 are packed in the atlas; those from 14 on are remote.
constexpr int kFirstRemoteHeadIcon = 14;

using Detail::ActivityIconPath;

std::string BigIconPath(std::string_view baseName) {
    return GetLoadSpriteFromNotAtlasPath("Common_IconBig", Format("IconBig_{0}", baseName));
}

// The part of the name that both sizes share: Item_Row gives "ItemArrow", hence Icon_ItemArrow
// when small and IconBig_ItemArrow when big.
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

} // namespace

// Names the full atlas on every device, where AtlasPath may pick the _superlow one.
std::string Detail::CommonIconPath(std::string_view icon) {
    return Format("Assets/ResourcesAssets/Textures/Atlas/Common_Icon/{0}", icon);
}

std::string Detail::ActivityIconPath(std::string_view icon) {
    return GetLoadSpriteFromNotAtlasPath("Activity_Icon", icon);
}

// Both are single pictures: the small one in the common icons' folder, the big one beside the boosters' big icons.
std::string PropellerIconPath(bool isSmall) {
    return isSmall ? GetLoadSpriteFromNotAtlasPath("Common_Icon", "Icon_SpecialPropeller")
                   : BigIconPath("SpecialPropeller");
}

bool Detail::ShowsPropeller() { return GameMgr::IsInABTest(ABTestGroup::PropellerB); }

// The swap to the propeller is made here and not in AtlasPath, so that the element loaders, which
// call AtlasPath directly, do not get it for a sprite of the same name.
std::string GetLoadSpriteFromAtlasPath(std::string_view fileName, std::string_view resName) {
    const bool isPlane = fileName == "Common_Icon" && resName == "Icon_SpecialPlane";
    return Detail::AtlasPath(fileName, isPlane && Detail::ShowsPropeller() ? "Icon_SpecialPropeller" : resName);
}

std::string Detail::AtlasPath(std::string_view fileName, std::string_view resName) {
    // Both must hold: the device is of the lowest tier and the atlas is listed as having a small
    // version. Common_Icon then becomes Common_Icon_superlow if it is listed; an atlas that is not
    // listed keeps its name on such a device too.
    const bool superLow = DeviceU::IsSuperLowDevice() && PathU::SuperLowAtlas().contains(fileName);
    return Format("Assets/ResourcesAssets/Textures/Atlas/{0}{1}/{2}", fileName, superLow ? "_superlow" : "", resName);
}

std::string GetLoadSpriteFromNotAtlasPath(std::string_view fileName, std::string_view resName) {
    return Format("Assets/Res/Textures/NotAtlas/{0}/{1}", fileName, resName);
}

std::string GetLoadItemSpritePath(int itemId, int, bool isSmall) {
    // Needed although GetLoadSpriteFromAtlasPath swaps the plane as well: that covers only the
    // small icon, and leads to the atlas instead of the single picture.
    if (itemId == ItemId::Item_StartPlane && Detail::ShowsPropeller()) return PropellerIconPath(isSmall);
    // Like the propeller, this is settled before the config lookup and so needs no row there.
    if (itemId == ItemId::Item_SuperColor)
        return isSmall ? ActivityIconPath("Icon_SuperColor") : BigIconPath("SuperColor");
    if (!ItemCFG::getVo(itemId)) {
        DebugEx::LogErrorFormat("GetItemSpritePath itemId:{0} 配置不存在", itemId);
        // Callers must expect this empty path; LoadItemSprite answers it with null without
        // starting a load.
        return "";
    }
    // These two have one picture, which serves as both the small and the big icon.
    if (itemId == ItemId::Item_ActivityStep_2) return ActivityIconPath("Icon_Moves2");
    if (itemId == ItemId::Item_RemoveAds) return ActivityIconPath("Icon_ADs");
    const std::string_view baseName = BoosterBaseName(itemId);
    return isSmall ? GetLoadSpriteFromAtlasPath("Common_Icon", Format("Icon_{0}", baseName)) : BigIconPath(baseName);
}

std::string GetHeadIconPath(int id) {
    const bool isRemote = id >= kFirstRemoteHeadIcon;
    // A remote icon is used once all profile items are on the device, or when it is the player's
    // own and that one has come. Otherwise id 20 shows icon 0, while the packed id 5 always shows
    // itself.
    if (isRemote &&
        (GameMgr::isProfileItemDownloaded || (id == PlayerData::HeadIconId() && GameMgr::isPlayerHeadDownloaded)))
        return GetRemoteHeadIconPath(id);
    return Format("Assets/ResourcesAssets/Textures/Atlas/HeadUI_HeadIcon/{0}", isRemote ? 0 : id);
}

// Checks that the border exists and falls back to the plain one: id 7 gives Border0 until it is
// downloaded, then its remote prefab if the content holds it.
std::string GetHeadBorderPath(int id) {
    const bool isRemote = IsHeadBorderRemote(id);
    if (isRemote && (GameMgr::isProfileItemDownloaded ||
                     (id == PlayerData::HeadBorderId() && GameMgr::isPlayerHeadBorderDownloaded))) {
        // A frame that the content does not hold, such as one that a damaged save names, shows as the plain one.
        if (std::string path = GetRemoteHeadBorderPath(id); Assets::Exists(path)) return path;
        return GetHeadBorderPath(0);
    }
    const std::string path = Format("Assets/Res/Prefabs/UI/ProfileItems/HeadBorder/Border{0}", isRemote ? 0 : id);
    // Border 0 is returned without a check, which is what ends the recursion when even that one is
    // missing.
    return id == 0 || Assets::Exists(path) ? path : GetHeadBorderPath(0);
}

std::string GetNameStylePath(int id) {
    // Style 0 is the only packed one, so an id of 0 or less, or one not yet downloaded, gets
    // nameStyle0.
    if (id > 0 &&
        (GameMgr::isProfileItemDownloaded || (id == PlayerData::NameStyleId() && GameMgr::isPlayerNameStyleDownloaded)))
        return GetRemoteNameStylePath(id);
    return "Assets/Res/Prefabs/UI/ProfileItems/NameStyle/nameStyle0";
}

std::string GetRemoteHeadIconPath(int id) {
    return id < kFirstRemoteHeadIcon ? "" : Format("Assets/Res/Textures/NotAtlas/HeadIcon_remote/{0}", id);
}

std::string GetRemoteHeadBorderPath(int id) {
    // Goes by IsHeadBorderRemote and not by a first id, because 8 lies among the remote ones and
    // is packed.
    return IsHeadBorderRemote(id) ? Format("Assets/Res/Prefabs_remote/ProfileItems/HeadBorder/Border{0}", id) : "";
}

std::string GetRemoteNameStylePath(int id) {
    return id < 1 ? "" : Format("Assets/Res/Prefabs_remote/ProfileItems/NameStyle/nameStyle{0}", id);
}

// True from 7 on.
bool IsHeadBorderHasHighRes(int id) { return id > 6; }

// So 7, 9 and 10 are remote, while 8 has the high resolution but is packed.
bool IsHeadBorderRemote(int id) { return IsHeadBorderHasHighRes(id) && id != 8; }

} // namespace ResU
