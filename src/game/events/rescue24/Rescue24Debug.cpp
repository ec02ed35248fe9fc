// The console's reset of the 24-hour rescue: its guide undone, its record and event record cleared and closed, so
// that its row opens it again at the next step it allows.
#include "game/events/rescue24/Rescue24Debug.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"

void Rescue24Debug::ResetRun() {
    constexpr ActivityType kRescue24 = ActivityType::Rescue24;
    PlayerData::RemoveCompleteConfigGuide(GuideMgr::rescue24GuideId);
    PlayerData::GetRescue24Data().Reset();
    PlayerData::ForgetRunsPaid(kRescue24);
    ActivityData& data = PlayerData::GetActivityData();
    if (data.activityInfos.Find(int(kRescue24))) data.SetActivityOpenTimes(kRescue24, 0);
    data.SetActivityState(kRescue24, 0);
    PlayerData::GetActivityFingerGuideData().ResetActivityGuideSuccess(kRescue24);
    data.SaveData();
    ActivityMgr::IsRescue24InitCfg = false;
    ActivityMgr::Rescue24CollectNum = 0;
    ActivityMgr::CheckRescue24Activity(false);
}

void DebugInterface::ResetRescue24() { Rescue24Debug::ResetRun(); }
