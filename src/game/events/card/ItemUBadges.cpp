// ItemU: the card album's badges and the ladder's, what a player has of them and where their pictures lie.
#include "game/config/CardTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/events/card/CardMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"

namespace ItemU {
namespace {

constexpr char kBadgeParticleFolder[] = "CardEffect/LargeBadgeShowParticle/";

// The ladder's rank badges, then one for each tier (tier t is the start id + t - 1). Beyond them no badge exists.
bool IsLadderBadge(int badgeId) {
    return badgeId >= GameMgr::LadderGlobalBadgeStartId &&
           badgeId < GameMgr::LadderTierBadgeStartId + GameMgr::LadderMaxId;
}
// Season 0 or below marks a badge outside the seasons; its pictures lie under Badge rather than
// Card_remote/CommonBadge.
bool IsBuiltIn(const BadgeVo& badge) { return badge.SeasonId < 1; }

// Serves four getters by taking the path column as a member pointer. An id with no table row gives
// an empty string.
std::string BadgePicture(int badgeId, std::string BadgeVo::* column, bool mayBeLow) {
    const BadgeVo* badge = BadgeCFG::getVo(badgeId);
    if (!badge) return "";
    // The low copy needs all three: a getter that allows it, a device that is not high, and a row
    // that has one. A seasonal badge with path x then ends in Card_remote/CommonBadge/x_low.
    const bool isLow = mayBeLow && !DeviceU::IsHighDevice() && badge->HaveLowPath >= 1;
    return Format("Assets/Res/Textures/NotAtlas/{0}/{1}{2}", IsBuiltIn(*badge) ? "Badge" : "Card_remote/CommonBadge",
                  badge->*column, isLow ? "_low" : "");
}

std::string BadgeEffect(int badgeId, std::string_view folder, std::string BadgeVo::* column) {
    const BadgeVo* badge = BadgeCFG::getVo(badgeId);
    // An empty column gives an empty result, so the bare folder is never returned as a path.
    if (!badge || (badge->*column).empty()) return "";
    if (IsBuiltIn(*badge) && !CardMgr::Instance()->IsBadgeDownloaded()) return "";
    return Format("Assets/Res/Prefabs_remote/UI/Card/Effect/{0}{1}", folder, badge->*column);
}

}

bool HaveBadge(int badgeId) {
    // Ladder badges are looked up in the profile data, the others in the card manager.
    return IsLadderBadge(badgeId) ? PlayerData::GetProfileData().Contains(badgeId)
                                  : CardMgr::Instance()->HaveBadge(badgeId);
}

bool IsCanShowBadge(int badgeId) {
    if (badgeId <= 0) return false;
    // A ladder badge passes without a table row or a download; another badge needs both.
    return IsLadderBadge(badgeId) || (CardMgr::Instance()->IsBadgeDownloaded() && BadgeCFG::getVo(badgeId));
}

bool IsLadderRankBadge(int badgeId) { return IsLadderBadge(badgeId) && badgeId < GameMgr::LadderTierBadgeStartId; }
bool IsLadderLocalRankBadge(int badgeId) {
    // Local rank badges fill the upper end of the rank range, from their own start id up to the
    // first tier badge.
    return IsLadderRankBadge(badgeId) && badgeId >= GameMgr::LadderLocalBadgeStartId;
}

int GetBadgeIdByProfileItemId(int profileId) {
    const ProfileItemsVo* item = ProfileItemsCFG::getVo(profileId);
    // 0 stands for no badge: IsCanShowBadge refuses it and GetBadgeName gives an empty name for
    // it.
    return item ? item->SubId : 0;
}

std::string GetBadgeName(int badgeId) {
    const BadgeVo* badge = badgeId > 0 ? BadgeCFG::getVo(badgeId) : nullptr;
    return badge ? LanguageMgr::GetText(badge->BadgeNameId) : "";
}

std::string GetBadgeIconPath(int badgeId) { return BadgePicture(badgeId, &BadgeVo::BadgeIconPath, true); }
std::string GetLargeBadgePath(int badgeId) { return BadgePicture(badgeId, &BadgeVo::LargeBadgePath, true); }
// The mask and the select frame pass false, so they use the same picture on every device.
std::string GetBadgeIconMaskPath(int badgeId) { return BadgePicture(badgeId, &BadgeVo::BadgeIconMaskPath, false); }
std::string GetBadgeSelectFramePath(int badgeId) {
    return BadgePicture(badgeId, &BadgeVo::BadgeSelectFramePath, false);
}
std::string GetBadgeLightSweepPath(int badgeId) {
    return BadgeEffect(badgeId, "BadgeLightSweep/", &BadgeVo::BadgeLightSweepPath);
}
std::string GetLargeBadgeShowParticlePath(int badgeId) {
    return BadgeEffect(badgeId, kBadgeParticleFolder, &BadgeVo::LargeBadgeShowParticlePath);
}
std::string GetBadgeFrontParticlePath(int badgeId) {
    return BadgeEffect(badgeId, kBadgeParticleFolder, &BadgeVo::LargeBadgeFrontParticlePath);
}

}
