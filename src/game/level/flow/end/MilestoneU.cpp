/*
 * Grants a milestone's reward when its level is cleared and answers later questions about whether
 * and what to present. TryGrantOnLevelClear has to run first, because CheckShouldShow relies on
 * the flag it sets.
 */
#include "game/level/flow/MilestoneU.h"

#include "game/config/RewardTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

namespace MilestoneU {
namespace {

bool grantedOnThisClear = false;
bool holdCoinBarUntilFly = false;

}

bool IsRemoteDownloaded() { return PrefsU::GetInt("kHadDownloadedMilestone", 0) > 0; }

void TryGrantOnLevelClear(int clearedLevelId) {
    // Cleared before any early return, so a level without a reward does not inherit the grant of
    // the one before.
    grantedOnThisClear = holdCoinBarUntilFly = false;
    if (!IsRemoteDownloaded()) return;
    const MilestoneVo* row = MilestoneCFG::getVo(clearedLevelId);
    if (!row) return;
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(row->Rewards);
    if (rewards.Count() < 1) return;
    RewardU::PickReward(rewards);
    grantedOnThisClear = true;
}

// If the clear unlocked level 21, the level just cleared is 20; if it unlocked nothing, the result
// is -1 and no row is shown.
int GetJustClearedLevelId() { return GameMgr::unlockedNextLevelId ? PlayerData::MaxUnlockLevelId() - 1 : -1; }

bool CheckShouldShow() {
    const int level = GetJustClearedLevelId();
    return GameMgr::recordLastGameSuccess && grantedOnThisClear && level > 0 && MilestoneCFG::getVo(level);
}

const MilestoneVo* GetShowVo() {
    const int level = GetJustClearedLevelId();
    return level < 1 ? nullptr : MilestoneCFG::getVo(level);
}

int PeekGrantedCoinCount() {
    // This check also guarantees that GetShowVo finds a row, which the next line dereferences.
    if (!CheckShouldShow()) return 0;
    return RewardU::PeekReward_TotalCoin(RewardConfigSet::ParseStr(GetShowVo()->Rewards));
}

bool HoldCoinBarUntilFly() { return holdCoinBarUntilFly; }
void SetHoldCoinBarUntilFly(bool hold) { holdCoinBarUntilFly = hold; }

void ReleaseHoldCoinBarUntilFly() {
    // The flag is already false when observers are told, and without a hold no notice is sent.
    if (!std::exchange(holdCoinBarUntilFly, false)) return;
    ObserverMgr::notifyObserver("Coin_ShowChange");
}

}
