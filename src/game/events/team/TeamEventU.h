// What the team events share: when their period began, and which of a member's scores count in it. Team members'
// records carry game time in milliseconds; the player's own record keeps team seconds (PlayerTeamData).
#pragma once

#include "engine/core/Ref.h"
#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <optional>
#include <string>

class Node;
struct RewardConfigSet;
struct TeamData;
struct TeamMemberActivityData;

namespace TeamEventU {

// The start of the running period of a periodic event (the battle, the tournament): the row's date plus whole
// periods of its interval. 0 before the first.
int64_t PeriodStart(ActivityType type);
inline int64_t BattlePeriodStart() { return PeriodStart(ActivityType::TeamBattle); }
// The most recent opening of the treasure's weekly window.
int64_t TreasureWeekStart();
// The player's own activity time as game time.
int64_t OwnActivityTime();
// Whether a member id in a team record is the player.
bool IsOwnId(const std::string& memberId);
// Whether the player holds a member's place within the team: with a server, the place the team's rows give, first in a
// team of one; in the game alone only against another member, so the one member of a team of one has none there.
bool RanksAmongMates(const TeamData* team);
// The words of an ended event's "no reward" mark: a team that stood alone in its group held no place against
// anyone, and is told so, where a team that was placed is told to keep winning.
void SayWhyNoTeamReward(const Ref<Node>& noRewardMark, bool aloneInItsGroup);

// A member's score as the boards count it: while the event runs, the current score of a record written in this
// period; after its end, the last score of a record already in the next period, the current one of a record at
// most 7 days older than the end, else nothing.
int CountedScore(const TeamMemberActivityData& activity, ActivityType type, int64_t periodStart, int64_t endTime,
                 bool hasEnded);

// What the claim of an ended run paid for the team's place and the member's, noted with the run as it is paid.
void NotePlacesPaid(ActivityType type, const std::optional<RewardConfigSet>& team,
                    const std::optional<RewardConfigSet>& member);

}
