/*
 * Gives the level pass and cup operations of FirebaseDbMgr bodies that only call NOT_BUILT(), with
 * 0 as the rank count's formal answer.
 */
#include "engine/core/Fault.h"
#include "game/online/FirebaseDbMgr.h"

void FirebaseDbMgr::FirstAddPlayerLevelPassToServer(const std::string&, int, DateTime) { NOT_BUILT(); }
void FirebaseDbMgr::SavePlayerLevelPassData(const LevelPassRankData&) { NOT_BUILT(); }
void FirebaseDbMgr::FirstAddPlayerCupToServer(const std::string&, int, DateTime, Callback<>, Callback<>, Callback<>) {
    NOT_BUILT();
}
int FirebaseDbMgr::MyCupRankCount() {
    NOT_BUILT();
    return 0;
}
