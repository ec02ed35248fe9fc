/*
 * Defines methods of LadderInfo, and SetData of the upgrade window, with NOT_BUILT() as their
 * whole body; the parameters are unnamed, so the callback given to RefreshLadderInfo is not called
 * here.
 */
#include "engine/core/Fault.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/ladder/LadderTierUpgradeAlert.h"

FIELDS(LadderInfo);
void LadderInfo::PreLoad(ResQueuePtr) { NOT_BUILT(); }
void LadderInfo::UpdateUILayout() { NOT_BUILT(); }
void LadderInfo::RefreshLastShownLadderInfo() { NOT_BUILT(); }
void LadderInfo::RefreshLadderInfo(Callback<>) { NOT_BUILT(); }
void LadderInfo::RefreshLadderInfo_Force() { NOT_BUILT(); }
void LadderInfo::RefreshLanguage() { NOT_BUILT(); }

FIELDS(LadderTierUpgradeAlert);
void LadderTierUpgradeAlert::SetData(int, int, int) { NOT_BUILT(); }
