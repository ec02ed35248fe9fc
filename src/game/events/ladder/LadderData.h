// The saved state of the weekly ladder tournament: the tier, the week's items, the base carried over from the tier
// held when the week began, what the leaderboard panel last showed and which tier rewards were paid.
#pragma once

#include "engine/core/Fields.h"

#include <cstdint>

struct LadderData {
    int64_t LadderEndTime = 0;       // end of the current week
    int LadderLastShowTierId = 0;    // tier the leaderboard panel last showed as reached
    int LadderLastShowItemCount = 0; // value of LadderItemCount when the panel last showed progress
    int LadderTierId = 1;            // current tier, 1..26
    int LadderRegionId = -1;         // region of the running week (a RemoteCountryCode value)
    int LadderItemCount = 0;         // ladder items collected in the running week
    int LadderLastTierId = 1;        // tier held when the running week began
    int LadderLastRegionId = -1;     // region of the last finished week. Regional-rank badges are labelled with it
    int LadderLastItemCount = 0;     // carried-over base: the threshold total of the tier held when the week began
    int LadderClaimRewardIdx = -1;   // highest tier-reward row already granted; -1 before the ladder was ever shown

    // Starts a new week ending at `time` when isInit: the top tier is kept only by a full week, the tier held is
    // carried over as the week's base. Always saves.
    void Init(bool isInit, int64_t time);
    void SaveData();
    void UpdateLadderData(int64_t time, int region);
    void SetLadderLastRegion();
    // A level won at the first attempt, while the week runs.
    void AddLadderItemCount();
    // The console's: count items at once, without the analytics or the home screen's tip.
    void AddLadderItemCount_Debug(int count);
    void SetLadderTierId(int tierId);
    void SetLadderLastShowTierId();
    void SetLadderClaimRewardIdx(int idx);
    // The console's restart of the ladder; the claim index goes to 0 so that the first badge is not paid again.
    void Reset();
    int GetLadderTierItemCount() const { return LadderItemCount + LadderLastItemCount; }
    int GetLadderTierLastShowItemCount() const { return LadderLastShowItemCount + LadderLastItemCount; }
    RECORD(LadderData);

private:
    // Whether an item earned now counts: the week is open and not past its end.
    static bool IsWeekRunning();
};
