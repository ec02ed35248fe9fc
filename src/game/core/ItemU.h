// Questions about items, and where the pictures of badges and ladder tiers lie. A path or name is empty when there is
// nothing to show: the badge is unknown, or its effect is not downloaded.
#pragma once

#include "game/core/kinds/ItemId.h"

namespace ItemU {

constexpr bool IsLevelBoosterItem(int itemId) {
    return itemId >= ItemId::Item_Hammer && itemId <= ItemId::Item_Exchange;
}
constexpr bool IsLevelStartBoosterItem(int itemId) {
    return itemId >= ItemId::Item_StartTwoSpecial && itemId <= ItemId::Item_StartPlane;
}
constexpr bool IsBoosterItem(int itemId) { return IsLevelBoosterItem(itemId) || IsLevelStartBoosterItem(itemId); }
// Type 1, by level, is the only kind of unlocking.
bool IsItemUnlock(int unlockType, int unlockValue);

// Card badges belong to the card collection; the ladder's, which have the higher ids, are profile items.
bool HaveBadge(int badgeId);
bool IsCanShowBadge(int badgeId);
bool IsLadderRankBadge(int badgeId);
bool IsLadderLocalRankBadge(int badgeId);
// 0 for an unknown item.
int GetBadgeIdByProfileItemId(int profileId);
std::string GetBadgeName(int badgeId);

std::string GetBadgeIconPath(int badgeId);
std::string GetLargeBadgePath(int badgeId);
std::string GetBadgeIconMaskPath(int badgeId);
std::string GetBadgeSelectFramePath(int badgeId);
std::string GetBadgeLightSweepPath(int badgeId);
std::string GetLargeBadgeShowParticlePath(int badgeId);
std::string GetBadgeFrontParticlePath(int badgeId);
inline std::string GetBadgePrefabPath() { return "Assets/Res/Prefabs/UI/ProfileItems/Badge/Badge"; }
inline std::string GetLargeBadgePrefabPath() { return "Assets/Res/Prefabs/UI/ProfileItems/Badge/LargeBadge"; }

std::string GetLadderTierPath(int tierId);
std::string GetLadderBigBadgePath(int badgeId);

}
