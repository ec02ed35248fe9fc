#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/ladder/LadderTierUpgradeAlert.h"

void LadderData::AddLadderItemCount(int) { NOT_BUILT(); }
void LadderData::SetLadderLastShowTierId() { NOT_BUILT(); }
void LadderData::SetLadderClaimRewardIdx(int) { NOT_BUILT(); }

void ActivityMgr::CheckLadderTournamentActivity(bool) { NOT_BUILT(); }
const std::vector<const LadderRewardVo*>& ActivityMgr::LadderTierRewards() {
    NOT_BUILT();
    static const std::vector<const LadderRewardVo*> none;
    return none;
}
const LadderRewardVo* ActivityMgr::GetLadderRankReward(int, bool) {
    NOT_BUILT();
    return nullptr;
}

ACTIVITY_NOT_BUILT(ActivityType::LadderTournament);

FIELDS(LadderInfo);
void LadderInfo::PreLoad(ResQueuePtr) { NOT_BUILT(); }
void LadderInfo::UpdateUILayout() { NOT_BUILT(); }
void LadderInfo::RefreshLastShownLadderInfo() { NOT_BUILT(); }
void LadderInfo::RefreshLadderInfo(Callback<>) { NOT_BUILT(); }
void LadderInfo::RefreshLadderInfo_Force() { NOT_BUILT(); }
void LadderInfo::RefreshLanguage() { NOT_BUILT(); }

FIELDS(LadderTierUpgradeAlert);
void LadderTierUpgradeAlert::SetData(int, int, int) { NOT_BUILT(); }
