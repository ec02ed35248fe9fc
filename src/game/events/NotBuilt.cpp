#include "engine/core/Fault.h"
#include "game/core/Payload.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/level/board/ElementSprite.h"
#include "game/player/ActivityData.h"

void ActivityMgr::AddMission1Progress(Mission1Type, int) { NOT_BUILT(); }
void ActivityMgr::AddMission2Progress(Mission2Type, int) { NOT_BUILT(); }

bool ActivityMgr::IsMissionTipsActivityOpening(int) {
    NOT_BUILT();
    return false;
}
void ActivityMgr::DiscardClosedActivityMissionTips(int) { NOT_BUILT(); }
void ActivityMgr::ClearAllMissionTips() { NOT_BUILT(); }

void ActivityMgr::CheckMainSceneMissionTips() { NOT_BUILT(); }
void ActivityMgr::CheckMissionTips(int) { NOT_BUILT(); }

void ActivityMgr::BuyCurMergeGiftActivitySale(bool) { NOT_BUILT(); }
void ActivityMgr::BuyCurMerge2GiftActivitySale(bool) { NOT_BUILT(); }
