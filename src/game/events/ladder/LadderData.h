// The saved state of the weekly ladder tournament.
#pragma once

#include "engine/core/Fields.h"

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
    int LadderClaimRewardIdx = -1;   // highest tier-reward row already granted

    void AddLadderItemCount(int count);
    // What the leaderboard's tier panel has shown, and the last tier reward paid; each saved at once.
    void SetLadderLastShowTierId();
    void SetLadderClaimRewardIdx(int idx);
    void SaveData();
    RECORD(LadderData);
};
