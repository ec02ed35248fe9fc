// What a claim in the 24-hour rescue pays, decided and saved at the tap: a row's mark is saved in the same frame as
// its reward, so a second tap or a kill in between neither doubles nor loses it. The windows' animations only show
// what these have already granted.
#pragma once

#include "game/config/RewardConfig.h"

#include <optional>
#include <vector>

namespace Rescue24Claims {

// Whether the player takes part in the event's analytics: the two head-start groups do not.
bool Reports();
void Report(std::string_view key, std::string_view value);

// Row `id` counts as reached by the window's acknowledged progress.
bool IsReached(int id);
// An ordinary row reached and not claimed: marked claimed and granted. Null when nothing was due.
std::optional<RewardConfig> ClaimRow(int id);
// A story row reached and not used: marked used. False when nothing was due.
bool UseStoryItem(int id);

struct ClaimAll {
    std::vector<int> rows;     // the rows claimed now, in id order
    RewardConfigSet bigReward; // granted with them, empty when none was due
};
// Once the last story row is reached: every open row, then the first big reward, which only a running run (State 1
// or 2) pays, so a second claim-all in the same run grants nothing.
ClaimAll ClaimAllThenBigReward();

// In State 3 with its time over: ends the event and grants the second big reward in the same frame. Null, with the
// event untouched, when nothing is due.
std::optional<RewardConfigSet> TakeSecondBigReward();

}
