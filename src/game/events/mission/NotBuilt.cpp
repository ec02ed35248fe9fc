/*
 * Gives the mission tips view and ActivityMgr's mission calls bodies that do nothing but reach
 * NOT_BUILT(), and hands both mission activity types to ACTIVITY_NOT_BUILT, so callers link but
 * get no mission behaviour.
 */
#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionTipsView.h"

FIELDS(MissionTipsView);
void MissionTipsView::PreLoad(const MissionTipsData&, ResQueue&) { NOT_BUILT(); }
void MissionTipsView::ShowTips(const MissionTipsData&) { NOT_BUILT(); }
void ActivityMgr::CheckAddBalloonRaceMissionProgress() { NOT_BUILT(); }
void ActivityMgr::CheckAddCumulativeMissionProgress() { NOT_BUILT(); }

ACTIVITY_NOT_BUILT(ActivityType::Mission1, ActivityType::Mission2);

void ActivityMgr::ResetMission1Data() { NOT_BUILT(); }
void ActivityMgr::ResetMission2Data() { NOT_BUILT(); }
