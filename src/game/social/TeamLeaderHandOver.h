// A team whose leader has been away more than 42 days passes to its most active member. Every member's device makes
// the same choice, and only the chosen member's device acts.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Value.h"
#include "game/social/TeamMemberData.h"

#include <map>
#include <string>
#include <vector>

struct TeamData;

namespace TeamLeaderHandOver {

inline constexpr int64_t kLeaderAwayLimit = 3'628'800'000;

// The member who should lead, or none while a leader was active within the limit. Co-leaders come before members,
// then the larger level plus keys, then the smaller id, so that two devices never both choose themselves.
std::string ChooseSuccessor(const TeamData& team, const std::map<std::string, TeamMemberData>& members, int64_t now);
// Makes the player leader and the leaders who were away plain members, in one write, and tells the team.
void HandOver(const std::string& self, Callback<int, const ValueMap&> announced);

}
