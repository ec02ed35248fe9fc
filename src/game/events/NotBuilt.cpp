#include "engine/core/Fault.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/level/board/ElementSprite.h"

void ActivityMgr::SetNewDay() { NOT_BUILT(); }
int ActivityMgr::GetLevelPassState() {
    NOT_BUILT();
    return 0;
}
void ActivityMgr::AddMission1Progress(Mission1Type, int) { NOT_BUILT(); }
void ActivityMgr::AddMission2Progress(Mission2Type, int) { NOT_BUILT(); }

bool ActivityMgr::IsMissionTipsActivityOpening(int) {
    NOT_BUILT();
    return false;
}
void ActivityMgr::DiscardClosedActivityMissionTips(int) { NOT_BUILT(); }
void ActivityMgr::ClearAllMissionTips() { NOT_BUILT(); }
bool ActivityMgr::HasCWReward() {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::IsCumulativeWinsRaceInitialized() {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::IsCWRaceFinished() {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::HasBRReward() {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::IsBalloonRaceRaceInitialized() {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::IsBRRaceFinished() {
    NOT_BUILT();
    return false;
}
void ActivityMgr::Init() { NOT_BUILT(); }
Routine ActivityMgr::CheckActivityResDownloadState() {
    NOT_BUILT();
    co_return;
}
void ActivityMgr::CheckDoubleTime() { NOT_BUILT(); }
void ActivityMgr::SetWinningStreakRewards() { NOT_BUILT(); }
void ActivityMgr::SetWinningStreakRewardsByCache() { NOT_BUILT(); }
void ActivityMgr::ResetBattlePassActivity(bool) { NOT_BUILT(); }
void ActivityMgr::CheckCollectActivity(bool) { NOT_BUILT(); }

int ActivityMgr::GetLevelPassLevel() {
    NOT_BUILT();
    return 0;
}
void ActivityMgr::UnlockNewLevel() { NOT_BUILT(); }
bool ActivityMgr::CollectActivityItems() {
    NOT_BUILT();
    return false;
}
void ActivityMgr::NotifyPiggyBankSuccess(int) { NOT_BUILT(); }
void ActivityMgr::NotifyBalloonDogSuccess() { NOT_BUILT(); }
void ActivityMgr::NotifyCumulativeWinsSuccess() { NOT_BUILT(); }
void ActivityMgr::NotifyBalloonRaceSuccess() { NOT_BUILT(); }
void ActivityMgr::AddMergeItems(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge2Items(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge3Items(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge4Items(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge5Items(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge6Items(int) { NOT_BUILT(); }
void ActivityMgr::SuperColorFailure() { NOT_BUILT(); }
void ActivityMgr::NotifyBalloonDogFailed() { NOT_BUILT(); }
void ActivityMgr::NotifyBalloonRaceFailed() { NOT_BUILT(); }
bool ActivityMgr::IsPBFull() {
    NOT_BUILT();
    return false;
}
void ActivityMgr::CheckMainSceneMissionTips() { NOT_BUILT(); }
int64_t ActivityMgr::GetCollectActivityEndTime() {
    NOT_BUILT();
    return -1;
}
int ActivityMgr::GetLevelPassLevel2(int) {
    NOT_BUILT();
    return 0;
}
bool ActivityMgr::IsTeamTournamentForceClosed() {
    NOT_BUILT();
    return false;
}
void ActivityMgr::CheckMissionTips(int) { NOT_BUILT(); }
void ActivityMgr::SetLevelPassActivityData() { NOT_BUILT(); }
bool ActivityMgr::CollectActivityItems_Rescue() {
    NOT_BUILT();
    return false;
}
bool MergeU::HaveOpeningMerge() {
    NOT_BUILT();
    return false;
}

// The core, waiting to be filled in.
bool ActivityMgr::CheckNetworkDisconnection(bool) {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::IsActivityCanOpen(ActivityType, bool, int64_t& endMs, bool& isCompleted, int) {
    NOT_BUILT();
    endMs = -1;
    isCompleted = false;
    return false;
}
bool ActivityMgr::IsActivityCanOpen(int, bool, int64_t& endMs, bool& isCompleted, int) {
    NOT_BUILT();
    endMs = -1;
    isCompleted = false;
    return false;
}
bool ActivityMgr::IsActivityCanOpen(const ActivityListVo&, bool, int64_t& endMs, bool& isCompleted, int) {
    NOT_BUILT();
    endMs = -1;
    isCompleted = false;
    return false;
}
bool ActivityMgr::CheckActivityOpen(ActivityType, bool, int64_t& endMs) {
    NOT_BUILT();
    endMs = -1;
    return false;
}
bool ActivityMgr::CheckActivityOpen(ActivityType, bool) {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::CheckActivityOpen(int, bool, int64_t& endMs) {
    NOT_BUILT();
    endMs = -1;
    return false;
}
bool ActivityMgr::CheckActivityOpen(const ActivityListVo&, bool, int64_t& endMs) {
    NOT_BUILT();
    endMs = -1;
    return false;
}
bool ActivityMgr::CheckActivityPopup(ActivityType, bool) {
    NOT_BUILT();
    return false;
}
bool ActivityMgr::CheckActivityPopup(int, bool) {
    NOT_BUILT();
    return false;
}
void ActivityMgr::CheckDoubleTimeByCache() { NOT_BUILT(); }
void ActivityMgr::EntryInNewLevel() { NOT_BUILT(); }
void ActivityMgr::EntryInNewLevelByCache() { NOT_BUILT(); }
void ActivityMgr::AddMergeActivityItems(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge2ActivityItems(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge3ActivityItems(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge4ActivityItems(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge5ActivityItems(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge6ActivityItems(int) { NOT_BUILT(); }
void ActivityMgr::AddSuperColorActivityItems() { NOT_BUILT(); }
void ActivityMgr::AddOneOnOneItems(int) { NOT_BUILT(); }
void ActivityMgr::NotifyMysteriousPalaceSuccess(int, bool) { NOT_BUILT(); }
bool ActivityMgr::AddLevelPass(int) {
    NOT_BUILT();
    return false;
}
void ActivityMgr::AddRescue24Items(int) { NOT_BUILT(); }
void ActivityMgr::AddLevelCupItems(int) { NOT_BUILT(); }
void ActivityMgr::AddLevelHamburgerCupItems(int) { NOT_BUILT(); }
void ActivityMgr::AddCollectActivityItems(CollectActivityType, int) { NOT_BUILT(); }
void ActivityMgr::AddBattlePassActivityItems(int) { NOT_BUILT(); }
void ActivityMgr::CheckDailySignActivity() { NOT_BUILT(); }
void ActivityMgr::CheckSpinActivity() { NOT_BUILT(); }
void ActivityMgr::CheckRemoveAdsActivity() { NOT_BUILT(); }
void ActivityMgr::CheckStoreReviewActivity() { NOT_BUILT(); }
void ActivityMgr::CheckWinningStreakActivity() { NOT_BUILT(); }
void ActivityMgr::CheckSuprColorActivity() { NOT_BUILT(); }
void ActivityMgr::RecordSuperColorFailure() { NOT_BUILT(); }
void ActivityMgr::CheckNewFriendTaskActivity() { NOT_BUILT(); }
void ActivityMgr::InitNewFriendTaskCfg() { NOT_BUILT(); }
int ActivityMgr::GetNewFriendTaskUnClaimRewardCount() {
    NOT_BUILT();
    return 0;
}
bool ActivityMgr::IsRemoveAdsBtnHidden() {
    NOT_BUILT();
    return false;
}
void ActivityMgr::SetIsRemoveAdsBtnHidden(bool) { NOT_BUILT(); }
int64_t ActivityMgr::LastLookRemoveAdsFromBannerTime() {
    NOT_BUILT();
    return 0;
}
void ActivityMgr::SetLastLookRemoveAdsFromBannerTime(int64_t) { NOT_BUILT(); }
void ActivityMgr::CheckLevelPassState() { NOT_BUILT(); }
bool ActivityData::CheckActivityOpenConditions(const ActivityListVo&, bool, int64_t& endTime, bool& isCompleted, int) {
    NOT_BUILT();
    endTime = -1;
    isCompleted = false;
    return false;
}
bool ActivityData::CheckActivityOpenCondition(const ActivityListVo&, std::string_view, int64_t& endTime, int) {
    NOT_BUILT();
    endTime = -1;
    return false;
}
void ActivityData::JoinActivity(ActivityType) { NOT_BUILT(); }
bool ActivityData::CheckActivityPopup(ActivityType, bool) {
    NOT_BUILT();
    return false;
}
bool ActivityData::CheckActivityPopup(int, bool) {
    NOT_BUILT();
    return false;
}
bool ActivityData::CheckActivityPopup(const ActivityListVo&) {
    NOT_BUILT();
    return false;
}
bool ActivityData::CheckActivityPopup(const ActivityListVo&, std::string_view) {
    NOT_BUILT();
    return false;
}
