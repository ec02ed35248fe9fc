// The work that no player's game does but every game needs: the boards, the recommended teams, the group ids of past
// team events, the team rows of the running ones, and the tidying that leaving and joining leave behind. One
// implementation, which larkbloom-server runs on a schedule and the embedded default on the game's clock; each job is
// given the time, so that a test can move it. The jobs alone write the boards and the recommendations.
#pragma once

#include "services/jobs/JobStore.h"
#include "services/rules/WireNames.h"

struct Population;

namespace Jobs {

// Rows on a player or ladder board, and on a team board.
inline constexpr int kBoardRows = 300;
// Teams on the recommended list; the join page shows those the player's level allows.
inline constexpr int kRecommendedTeams = 100;
inline constexpr int kMaxMembers = WireNames::kMostMembers;
// A finished ladder week's boards and a finished team event's rows are still kept current for this long.
inline constexpr int kDaysAfterEnd = 7;

// "yyyyMMdd" of that moment in UTC, as the boards, ladders and groups name their weeks.
std::string IssueOf(int64_t utcMs);

// The six boards (teams, players, ladder; each for the world and per region) from the team index, the players'
// rank copies and each recent ladder week's copies.
void BuildBoards(JobStore& store, int64_t nowMs);
// The teams that may take another member, the most active first.
void WriteRecommendations(JobStore& store);
// A team's battle and tournament group ids once their week is over, so that the next week places it anew.
void ClearGroupIds(JobStore& store, int64_t nowMs);
// Each team's row in its battle and tournament group, with the score of its index entry.
void RewriteGroupRows(JobStore& store, int64_t nowMs);
// The index entry and the chat of a team whose last member left.
void ClearAfterLastLeaver(JobStore& store);
// An accepted player's applications: their list emptied, and their requests in other teams taken back.
void ClearAfterAcceptance(JobStore& store);
// The chat tells of each member who joined a team since the last run, in the leader's welcome (a notice of kind 3,
// which no game writes); a team met for the first time has its members taken as told of.
void WelcomeJoiners(JobStore& store, int64_t nowMs);
// The kind of a chat notice of a member who joined.
inline constexpr int kJoinedNotice = 3;
// Writes the starter players and teams into a world that has never had them, and answers whether it did. Never
// touches a player who is there already. Their ladder rows follow into every running ladder week.
bool Populate(JobStore& store, const Population& population, int64_t nowMs);
void FollowLadderWeeks(JobStore& store, const Population& population, int64_t nowMs);

// All of them, in the order above with the population first. A job that fails is logged and the others still run.
void RunAll(JobStore& store, int64_t nowMs, const Population* population);

// The group collections that RewriteGroupRows reads, for a store that fetches ahead.
std::vector<DbPath> GroupCollections(const Value& teamIndex, int64_t nowMs);

}
