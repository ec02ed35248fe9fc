/*
 * Tests level unlocks and builds the paths of ladder pictures, which come from the remote folder
 * only once the ladder event is downloaded.
 */
#include "game/core/ItemU.h"

#include "game/core/GameMgr.h"
#include "game/player/PlayerData.h"

namespace ItemU {
namespace {

std::string LadderTemplate(std::string_view name, int id, bool hasRemoteVersion) {
    if (id < 0) return "";
    const bool isRemote = hasRemoteVersion && GameMgr::IsActivityDownloaded(ActivityType::LadderTournament);
    return Format("Assets/Res/{0}/UI/LadderTournament/{1}{2}", isRemote ? "Prefabs_remote" : "Prefabs", name, id);
}

}

bool IsItemUnlock(int unlockType, int unlockValue) {
    return unlockType == 1 && PlayerData::MaxUnlockLevelId() >= unlockValue;
}

std::string GetLadderTierPath(int tierId) { return LadderTemplate("LadderTier", tierId, true); }
// Badges 0 and 1 always come from the built-in folder; badge 3 becomes
// Prefabs_remote/UI/LadderTournament/LadderBigBadge3 after the download.
std::string GetLadderBigBadgePath(int badgeId) { return LadderTemplate("LadderBigBadge", badgeId, badgeId > 1); }

}
