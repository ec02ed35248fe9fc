#include "engine/core/Fault.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"

void FirebaseDbMgr::FirstAddPlayerLevelPassToServer(const std::string&, int, DateTime) { NOT_BUILT(); }
void FirebaseDbMgr::SavePlayerLevelPassData(const LevelPassRankData&) { NOT_BUILT(); }
void FirebaseDbMgr::SaveTeamBattleData() { NOT_BUILT(); }
void FirebaseDbMgr::SaveTeamTournamentData() { NOT_BUILT(); }
TeamData* TeamLocalData::GetCurTeamData(int, bool) {
    NOT_BUILT();
    return nullptr;
}
std::optional<ValueMap> TeamAndPlayerInfoData::GetPlayerProfileData(const std::string&) {
    NOT_BUILT();
    return std::nullopt;
}
void TeamAndPlayerInfoData::SetPlayerProfileData(const std::string&, const ValueMap&) { NOT_BUILT(); }
TeamLocalData& FirebaseDbMgr::teamLocalData() {
    NOT_BUILT();
    static TeamLocalData cache;
    return cache;
}
TeamAndPlayerInfoData& FirebaseDbMgr::teamAndPlayerInfoData() {
    NOT_BUILT();
    static TeamAndPlayerInfoData cache;
    return cache;
}
