// The records that teams and leaderboards exchange with the backend. Per-player values travel as texts whose fields
// are joined by "_"; their readers are lenient: too few fields leave the defaults, and a field that does not parse
// leaves its member as it was. Team time stamps are seconds since QVConst::BaseTime (ChatMessage::GetTime).
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"
#include "game/social/TeamMemberData.h"
#include "services/rules/WireNames.h"

#include <string>
#include <vector>

struct PlayerTeamData;

// One team, as its document stores it. The document's id is the team number; the reader sets `id` from it.
struct TeamData {
    int id = 0;
    int badge = 0;
    int requireLv = 0;  // the lowest unlocked level that may join
    int requireKey = 0; // the fewest level-pass keys that may join
    std::string name;
    std::string desc;
    int teamType = 0; // 1: anyone who meets the requirements joins at once; 0: a leader approves
    int memberNum = 0;
    int region = 0;                                   // the creator's country code
    int fixedRegion = 0;                              // the region fixed from the leader's country; below 1 until then
    OrderedMap<std::string, std::string> members;     // account id: member text
    OrderedMap<std::string, std::string> memberDatas; // account id: activity text
    int teamActivityScore = 0;
    int lastTeamActivityScore = 0;
    int64_t lastTeamActivityScoreTime = 0; // ms of the last weekly roll
    int leftMemberTreasureScore = 0;
    int lastLeftMemberTreasureScore = 0;
    int treasureTierType = -1;
    int lastTreasureTierType = -1;
    int treasureTierOffset = 0;
    std::string battleId;
    std::string tournamentId;

    int GetCoLeaderCount() const;
    RECORD(TeamData);
};

// One member's activity text, read with the day and week rule: a member who has not played this week shows none.
struct TeamMemberActivityData {
    std::string Id;
    int64_t ActivityTime = 0; // game time, ms
    int LastActivityScore = 0;
    int ActivityScore = 0;
    int TreasureScore = 0;
    int LastTreasureScore = 0;
    int BattleScore = 0;
    int LastBattleScore = 0;
    int TournamentScore = 0;
    int LastTournamentScore = 0;
    int TournamentScoreIssue = 20261123;

    TeamMemberActivityData() = default;
    TeamMemberActivityData(const std::string& id, const std::string& dataStr);
};

// A team's entry in the realtime index, which the search and the team boards read.
struct TeamRankData_DB {
    int id = 0;
    int badge = 0;
    std::string name;
    int requireLv = 0;
    int requireKey = 0;
    int memberCount = 0;
    int score = 0; // the members' levels plus keys
    int region = 0;
    int teamType = 0;
    int teamActivityScore = 0;
    int lastTeamActivityScore = 0;
    int battleScore = 0;
    int tournamentScore = 0;

    TeamRankData_DB() = default;
    TeamRankData_DB(int teamId, int teamBadge, std::string teamName, int memberCount, int teamScore, int lv, int key,
                    int teamType, int teamRegion, int activityScore, int preActivityScore, int bScore, int tScore);
    explicit TeamRankData_DB(const TeamData& teamData);

    // The twelve one-letter keys.
    ValueMap ToDictionary() const;
};

// A row of a team board: id_name_badge_members_score_region.
struct TeamRankData {
    int id = 0;
    int badge = 0;
    std::string name;
    int memberCount = 0;
    int score = 0;
    int region = 0;

    TeamRankData() = default;
    explicit TeamRankData(const std::string& dataStr);
};

// A recommended team: id_name_badge_members_._._._requiredLevel[_activity].
struct TeamRecommendationData {
    int id = 0;
    int badge = 0;
    std::string name;
    int requireLv = 0;
    int requireKey = 0;
    int memberCount = 0;
    int memberActivityScore = 0;

    TeamRecommendationData() = default;
    explicit TeamRecommendationData(const std::string& dataStr);
    explicit TeamRecommendationData(const TeamRankData_DB& rankData);
};

// A row of a player board. The player's own row always shows the player's current state.
struct UserRankData {
    std::string id;
    std::string name;
    int headId = 0;
    int borderId = 0;
    int nameStyleId = 0;
    int badgeId = 0;
    int lv = 0;
    int key = 0;
    int region = 0;
    int teamId = 0;
    std::string teamName;
    int teamBadge = 0;

    UserRankData() = default;
    UserRankData(const std::string& userId, const std::string& dataStr);
    // A member of the player's own team, with that team's name and badge.
    UserRankData(const PlayerTeamData& teamData, const TeamMemberData& member);
    int Score() const { return lv + key; }
    RECORD(UserRankData);
};

// A row of a ladder board: the tier and the ladder items in place of level and keys.
struct LadderRankData {
    std::string id;
    std::string name;
    int headId = 0;
    int borderId = 0;
    int nameStyleId = 0;
    int badgeId = 0;
    int tierId = 0;
    int score = 0;
    int region = 0;
    int teamId = 0;
    std::string teamName;
    int teamBadge = 0;

    LadderRankData() = default;
    LadderRankData(const std::string& userId, const std::string& dataStr);
    RECORD(LadderRankData);
};

struct TeamRankListData {
    std::vector<std::string> entries;
    RECORD(TeamRankListData);
};
struct UserRankListData {
    std::vector<UserRankData> entries;
    RECORD(UserRankListData);
};
struct LadderRankListData {
    std::vector<LadderRankData> entries;
    RECORD(LadderRankListData);
};
struct TeamRecommendationListData {
    std::vector<std::string> recommendations;
    RECORD(TeamRecommendationListData);
};

namespace TeamWire {

// A team holds at most so many members, and so many co-leaders among them, as the rules hold it to.
inline constexpr int kMostMembers = WireNames::kMostMembers;
inline constexpr int kMostCoLeaders = WireNames::kMostCoLeaders;

// Every field, empty ones included.
std::vector<std::string> Fields(std::string_view text);
// The fields from `first` on joined again: a name may hold the separator.
std::string Rest(const std::vector<std::string>& fields, size_t first);
// Sets `target` only when the text is a whole number.
void Read(std::string_view text, int& target);
void Read(std::string_view text, int64_t& target);
// A stored number, or a text that holds one.
std::optional<int64_t> Number(const Value& value);
// A text as it is, a number as its digits.
std::string Text(const Value& value);

// "head[.badge][.region]": the badge only above 0, the region always or, with `regionIfKnown`, only when 0 or more.
std::string HeadField(int head, int badge, int region, bool regionIfKnown);
// "border[.style]": the style only above 0.
std::string BorderField(int border, int style);
// The player's own member text: role_head_border_level_keys_helps_name.
std::string OwnMemberString(int role, int helps);
// The player's own join request text: head_border_level_keys_name.
std::string OwnRequestString();
// The team field of a user record: the team id alone, or id_name_badge while in a team.
std::string TeamText(int teamId, const std::string& teamName, int teamBadge);

}
