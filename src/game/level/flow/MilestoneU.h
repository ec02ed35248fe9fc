// The rewards for reaching certain levels: granted at the first clear, shown later at home.
#pragma once

struct MilestoneVo;

namespace MilestoneU {

// At the end of a won level that was the highest unlocked, before the next one unlocks.
void TryGrantOnLevelClear(int clearedLevelId);
// Nothing is granted until the milestone's content has been downloaded.
bool IsRemoteDownloaded();
// The level that the last win cleared for the first time, or -1.
int GetJustClearedLevelId();
// Whether the home screen's pop-up queue should present the milestone.
bool CheckShouldShow();
const MilestoneVo* GetShowVo();
int PeekGrantedCoinCount();

// While it holds, the home coin bar leaves out the milestone's coins until they have flown in.
bool HoldCoinBarUntilFly();
void SetHoldCoinBarUntilFly(bool hold);
void ReleaseHoldCoinBarUntilFly();

}
