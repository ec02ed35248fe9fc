/*
 * Turns team and leaderboard records into "_"-joined texts and back, and works out the figures a
 * team puts in the index. Readers split a text with TeamWire::Fields and pass single fields to
 * Read, which writes into members that already hold their defaults; player names come last in the
 * text so that Rest can rejoin them. The own-player texts and board rows are built from PlayerData
 * at the moment of the call. For the index, the other members' event scores come from their
 * activity texts, the player's come from live data, and ToDictionary then maps the result to the
 * stored keys.
 */
#include "game/social/TeamRecords.h"

#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "services/rules/WireNames.h"

FIELDS(TeamData, FIELD(id), FIELD(badge), FIELD(requireLv), FIELD(requireKey), FIELD(name), FIELD(desc),
       FIELD(teamType), FIELD(memberNum), FIELD(region), FIELD(fixedRegion), FIELD(members), FIELD(memberDatas),
       FIELD(teamActivityScore), FIELD(lastTeamActivityScore), FIELD(lastTeamActivityScoreTime),
       FIELD(leftMemberTreasureScore), FIELD(lastLeftMemberTreasureScore), FIELD(treasureTierType),
       FIELD(lastTreasureTierType), FIELD(treasureTierOffset), FIELD(battleId), FIELD(tournamentId));
FIELDS(UserRankData, FIELD(id), FIELD(name), FIELD(headId), FIELD(borderId), FIELD(nameStyleId), FIELD(badgeId),
       FIELD(lv), FIELD(key), FIELD(region), FIELD(teamId), FIELD(teamName), FIELD(teamBadge));
FIELDS(LadderRankData, FIELD(id), FIELD(name), FIELD(headId), FIELD(borderId), FIELD(nameStyleId), FIELD(badgeId),
       FIELD(tierId), FIELD(score), FIELD(region), FIELD(teamId), FIELD(teamName), FIELD(teamBadge));
FIELDS(TeamRankListData, FIELD(entries));
FIELDS(UserRankListData, FIELD(entries));
FIELDS(LadderRankListData, FIELD(entries));
FIELDS(TeamRecommendationListData, FIELD(recommendations));

namespace TeamWire {

std::vector<std::string> Fields(std::string_view text) { return Strings::Split(text, WireNames::kJoin); }

// With the fields "12", "Ann", "B" and first = 1 this gives "Ann_B". A start past the last field
// gives an empty text, so callers need not check whether the name is there.
std::string Rest(const std::vector<std::string>& fields, size_t first) {
    if (first >= fields.size()) return {};
    return Strings::Join(std::span(fields).subspan(first), std::string(1, WireNames::kJoin));
}

void Read(std::string_view text, int& target) {
    if (const std::optional<int> number = Strings::ParseInt(text)) target = *number;
}

void Read(std::string_view text, int64_t& target) {
    if (const std::optional<int64_t> number = Strings::ParseInt64(text)) target = *number;
}

// A fraction is cut toward zero, so 3.7 gives 3. The bounds stay just inside the int64_t range
// because converting a larger double is undefined; NaN fails both comparisons and also ends as
// nullopt.
std::optional<int64_t> Number(const Value& value) {
    if (value.IsInteger()) return value.AsInteger();
    if (value.IsNumber()) {
        const double number = value.AsDouble();
        if (number >= -9.2e18 && number <= 9.2e18) return int64_t(number);
        return std::nullopt;
    }
    if (value.IsText()) return Strings::ParseInt64(value.AsText());
    return std::nullopt;
}

std::string Text(const Value& value) {
    if (value.IsNull()) return {};
    return ToText(value);
}

// Head 3, badge 1002 and region 5 give "3.1002.5", and without a badge "3.5". The parts carry no
// labels, so the TeamMemberData reader tells a badge from a region by its size.
std::string HeadField(int head, int badge, int region, bool regionIfKnown) {
    std::string field = std::to_string(head);
    if (badge > 0) field += "." + std::to_string(badge);
    if (!regionIfKnown || region >= 0) field += "." + std::to_string(region);
    return field;
}

std::string BorderField(int border, int style) {
    std::string field = std::to_string(border);
    if (style > 0) field += "." + std::to_string(style);
    return field;
}

namespace {

// The part of the join request text before the name. The level comes from MaxUnlockLevelId_real,
// as in OwnMemberString, whereas TakePlayersState and the player's own board row use
// MaxUnlockLevelId.
std::string OwnProfileFields() {
    return HeadField(PlayerData::HeadIconId(), PlayerData::BadgeId(), PlayerData::RemoteCountryCode(), true) + "_" +
           BorderField(PlayerData::HeadBorderId(), PlayerData::NameStyleId()) + "_" +
           std::to_string(PlayerData::MaxUnlockLevelId_real()) + "_" +
           std::to_string(PlayerData::GetLevelPassData().KeyCount);
}

}

// Each value is paired with its MemberEntry position, the same constants the TeamMemberData
// constructor reads by, so a changed layout has to suit both sides and ToServerString.
std::string OwnMemberString(int role, int helps) {
    using namespace WireNames::MemberEntry;
    return WireNames::Packed(
        {{kRole, std::to_string(role)},
         {kHead, HeadField(PlayerData::HeadIconId(), PlayerData::BadgeId(), PlayerData::RemoteCountryCode(), true)},
         {kBorder, BorderField(PlayerData::HeadBorderId(), PlayerData::NameStyleId())},
         {kLevel, std::to_string(PlayerData::MaxUnlockLevelId_real())},
         {kKeys, std::to_string(PlayerData::GetLevelPassData().KeyCount)},
         {kHelps, std::to_string(helps)},
         {kName, PlayerData::NameStr()}});
}

std::string OwnRequestString() { return OwnProfileFields() + "_" + PlayerData::NameStr(); }

// A team adds two more fields here, and ReadPlayerRow depends on that: it looks at the id to
// decide whether a team name and badge come before the player's name.
std::string TeamText(int teamId, const std::string& teamName, int teamBadge) {
    if (teamId < 1) return std::to_string(teamId);
    return std::to_string(teamId) + "_" + teamName + "_" + std::to_string(teamBadge);
}

}

using TeamWire::Read;

// ---- members ----

int TeamData::GetCoLeaderCount() const {
    int count = 0;
    // The role exists only inside the member text, so each entry is parsed in full. An entry with
    // too few fields keeps the default role of TeamMemberData.
    for (const auto& [key, wire] : members)
        if (TeamMemberData(key, wire).role == TeamRole::CoLeader) ++count;
    return count;
}

void TeamMemberData::TakePlayersProfile() {
    name = PlayerData::NameStr();
    headIconId = PlayerData::HeadIconId();
    headBorderId = PlayerData::HeadBorderId();
    nameStyleId = PlayerData::NameStyleId();
    badgeId = PlayerData::BadgeId();
}

// Refreshes what PlayerData knows about the player; role, region and helps stay as they were.
void TeamMemberData::TakePlayersState() {
    TakePlayersProfile();
    lv = PlayerData::MaxUnlockLevelId();
    key = PlayerData::GetLevelPassData().KeyCount;
}

TeamMemberData::TeamMemberData(const std::string& memberId, const std::string& wire)
    : id(PlayerData::GetAccountId_DB(memberId)) {
    using namespace WireNames::MemberEntry;
    const std::vector<std::string> fields = TeamWire::Fields(wire);
    if (fields.size() < kFields) return;
    // Starting from the current role means that a field that does not parse changes nothing. The
    // range check then keeps a number without an enumerator, such as 7, from being cast to
    // TeamRole.
    int roleNumber = int(role);
    Read(fields[kRole], roleNumber);
    if (roleNumber >= 0 && roleNumber <= 2) role = TeamRole(roleNumber);
    const std::vector<std::string> head = Strings::Split(fields[kHead], WireNames::kPartJoin);
    Read(head[0], headIconId);
    // The second part is ambiguous because the badge is left out when it is 0: "3.5" sets region
    // 5, while "3.1002.5" sets badge 1002 here and region 5 from the third part below.
    if (head.size() > 1) {
        int second = 0;
        if (const std::optional<int> number = Strings::ParseInt(head[1])) {
            second = *number;
            // Profile badges are numbered from 1000 on, so a smaller second part is the region.
            (second >= 1000 ? badgeId : region) = second;
        }
    }
    if (head.size() > 2) Read(head[2], region);
    const std::vector<std::string> border = Strings::Split(fields[kBorder], WireNames::kPartJoin);
    Read(border[0], headBorderId);
    if (border.size() > 1) Read(border[1], nameStyleId);
    Read(fields[kLevel], lv);
    Read(fields[kKeys], key);
    Read(fields[kHelps], helps);
    name = TeamWire::Rest(fields, kName);
}

// The inverse of the parsing constructor. The region is written even when negative, so "3.-1"
// reads back as region -1, since -1 lies below the badge numbers.
std::string TeamMemberData::ToServerString() const {
    using namespace WireNames::MemberEntry;
    return WireNames::Packed({{kRole, std::to_string(int(role))},
                              {kHead, TeamWire::HeadField(headIconId, badgeId, region, false)},
                              {kBorder, TeamWire::BorderField(headBorderId, nameStyleId)},
                              {kLevel, std::to_string(lv)},
                              {kKeys, std::to_string(key)},
                              {kHelps, std::to_string(helps)},
                              {kName, name}});
}

// An empty text or an unreadable time leaves all scores at their defaults, because without the
// time nobody can tell which week or event period they belong to.
TeamMemberActivityData::TeamMemberActivityData(const std::string& id, const std::string& dataStr) : Id(id) {
    if (dataStr.empty()) return;
    const std::vector<std::string> fields = TeamWire::Fields(dataStr);
    const std::optional<int64_t> seconds = Strings::ParseInt64(fields[0]);
    if (!seconds) return;
    ActivityTime = (*seconds + QVConst::BaseTime) * TimeU::kMsPerSecond;
    // The order of this table is the field order of the text: field 1 goes to scores[0], field 2
    // to scores[1]. The activity pair has the last score first, while treasure, battle and
    // tournament have the current one first, so sorting the entries would swap scores.
    int* const scores[] = {&LastActivityScore, &ActivityScore,       &TreasureScore,
                           &LastTreasureScore, &BattleScore,         &LastBattleScore,
                           &TournamentScore,   &LastTournamentScore, &TournamentScoreIssue};
    // Bounded on both sides: a shorter text leaves the remaining scores at their defaults, and
    // surplus fields are ignored.
    for (size_t field = 1; field < fields.size() && field <= std::size(scores); ++field)
        Read(fields[field], *scores[field - 1]);

    // Only the two activity scores expire here. Battle and tournament scores are kept, since
    // OthersEventScore judges them by the event's period instead of the week. The Friday test
    // applies only to times in the past, so a time stamp ahead of this device's clock does not
    // clear the scores.
    const int64_t now = TimeU::Now();
    if (TimeU::isSameDay(ActivityTime, now)) return;
    if (now >= ActivityTime + 7 * TimeU::kMsPerDay || (ActivityTime < now && TimeU::IsBeforeLastFriday(ActivityTime))) {
        LastActivityScore = 0;
        ActivityScore = 0;
    }
}

// ---- the team index ----

TeamRankData_DB::TeamRankData_DB(int teamId, int teamBadge, std::string teamName, int memberCount, int teamScore,
                                 int lv, int key, int teamType, int teamRegion, int activityScore, int preActivityScore,
                                 int bScore, int tScore)
    : id(teamId), badge(teamBadge), name(std::move(teamName)), requireLv(lv), requireKey(key), memberCount(memberCount),
      score(teamScore), region(teamRegion), teamType(teamType), teamActivityScore(activityScore),
      lastTeamActivityScore(preActivityScore), battleScore(bScore), tournamentScore(tScore) {}

namespace {

// What the other members scored in a team event, by when each last played against the event's period.
template <class Pick>
int OthersEventScore(const TeamData& team, ActivityType type, Pick pick) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    // -1 means that the event is not running or showing results, as opposed to 0 for an event in
    // which the others have no points. The caller then leaves its score at the default.
    if (info.State <= 0) return -1;
    const int64_t now = TimeU::Now();
    int64_t periodStart = 0;
    // Without a table row, or with a start time that does not parse, the period start stays 0, and
    // during the event any member with a time stamp above 0 counts.
    if (const ActivityListVo* row = ActivityListCFG::getVo(int(type))) {
        try {
            periodStart =
                TimeU::GetPeriodicOpenStartTime(DateTime::Parse(row->StartTime).Ticks(), row->StartInterval, false);
        } catch (const std::exception&) {
            periodStart = 0;
        }
    }
    const std::string own = PlayerData::GetAccountId_DB();
    int sum = 0;
    for (const auto& [key, wire] : team.memberDatas) {
        // The player is left out because the caller adds the live score, which may be newer than
        // the stored text; counting both would double it.
        if (PlayerData::GetAccountId_DB(key) == own) continue;
        const TeamMemberActivityData activity(key, wire);
        int value = 0;
        // While the event runs, only play after the period's start counts. Once it is over, a text
        // written after the end is read for its last score, and one from the 7 days up to the end
        // for its current score. With the end on day 10, play on day 12 gives the last score, day
        // 5 the current one, and day 2 nothing, being 8 days before.
        if (info.EndTime > now) {
            value = activity.ActivityTime > periodStart ? pick(activity, false) : 0;
        } else if (activity.ActivityTime > info.EndTime) {
            value = pick(activity, true);
        } else if (info.EndTime - activity.ActivityTime <= 7 * TimeU::kMsPerDay) {
            value = pick(activity, false);
        }
        if (value > 0) sum += value;
    }
    return sum;
}

}

// The player's own event scores are added whichever team is passed, so the battle and tournament
// figures hold only for the team the player is in.
TeamRankData_DB::TeamRankData_DB(const TeamData& teamData)
    : id(teamData.id), badge(teamData.badge), name(teamData.name), requireLv(teamData.requireLv),
      requireKey(teamData.requireKey), region(teamData.region), teamType(teamData.teamType),
      teamActivityScore(teamData.teamActivityScore), lastTeamActivityScore(teamData.lastTeamActivityScore) {
    for (const auto& [key, wire] : teamData.members) {
        // Counted before the checks, so a member whose text is too short still counts as a member
        // but adds nothing to the score.
        ++memberCount;
        const std::vector<std::string> fields = TeamWire::Fields(wire);
        if (fields.size() < WireNames::MemberEntry::kFields) continue;
        const std::optional<int> lv = Strings::ParseInt(fields[WireNames::MemberEntry::kLevel]);
        const std::optional<int> keys = Strings::ParseInt(fields[WireNames::MemberEntry::kKeys]);
        // Both numbers must parse, or the member adds neither. Level 40 with 5 keys adds 45.
        if (lv && keys) score += *lv + *keys;
    }
    const PlayerTeamData& own = PlayerData::GetTeamData();
    const int battle = OthersEventScore(teamData, ActivityType::TeamBattle, [](const auto& activity, bool last) {
        return last ? activity.LastBattleScore : activity.BattleScore;
    });
    if (battle >= 0) battleScore = battle + std::max(own.BattleScore, 0);
    const int tournament =
        OthersEventScore(teamData, ActivityType::TeamTournament, [](const auto& activity, bool last) {
            // Raw tournament values are converted member by member and then summed; the player's
            // value below goes through the same conversion, so that both parts are in the same
            // unit.
            return ActivityMgr::GetTeamTournamentScore(last ? activity.LastTournamentScore : activity.TournamentScore);
        });
    if (tournament >= 0) {
        tournamentScore = tournament;
        if (own.TournamentScore > 0)
            tournamentScore += std::max(ActivityMgr::GetTeamTournamentScore(own.TournamentScore), 0);
    }
}

// The id is not among the keys, so whoever stores the map has to place it under the team's id.
ValueMap TeamRankData_DB::ToDictionary() const {
    return {{WireNames::TeamIndex::kActivity, teamActivityScore},
            {WireNames::TeamIndex::kBadge, badge},
            {WireNames::TeamIndex::kMembers, memberCount},
            {WireNames::TeamIndex::kTournamentScore, tournamentScore},
            {WireNames::TeamIndex::kBattleScore, battleScore},
            {WireNames::TeamIndex::kKeys, requireKey},
            {WireNames::TeamIndex::kLevel, requireLv},
            {WireNames::TeamIndex::kName, name},
            {WireNames::TeamIndex::kLastActivity, lastTeamActivityScore},
            {WireNames::TeamIndex::kRegion, region},
            {WireNames::TeamIndex::kScore, score},
            {WireNames::TeamIndex::kType, teamType}};
}

// ---- board rows ----

TeamRankData::TeamRankData(const std::string& dataStr) {
    const std::vector<std::string> fields = TeamWire::Fields(dataStr);
    if (fields.size() < 6) return;
    Read(fields[0], id);
    name = fields[1];
    Read(fields[2], badge);
    Read(fields[3], memberCount);
    Read(fields[4], score);
    Read(fields[5], region);
}

TeamRecommendationData::TeamRecommendationData(const std::string& dataStr) {
    const std::vector<std::string> fields = TeamWire::Fields(dataStr);
    // Fields 4 to 6 are skipped, and the ninth is optional. "12_Stars_3_20_0_0_0_50_900" gives id
    // 12, badge 3, 20 members, required level 50 and activity 900. The text carries no key
    // requirement, so requireKey stays 0.
    if (fields.size() < 8) return;
    Read(fields[0], id);
    name = fields[1];
    Read(fields[2], badge);
    Read(fields[3], memberCount);
    Read(fields[7], requireLv);
    if (fields.size() > 8) Read(fields[8], memberActivityScore);
}

TeamRecommendationData::TeamRecommendationData(const TeamRankData_DB& rankData)
    : id(rankData.id), badge(rankData.badge), name(rankData.name), requireLv(rankData.requireLv),
      requireKey(rankData.requireKey), memberCount(rankData.memberCount) {}

namespace {

// The player's own row: always the current profile and team.
template <class Row>
void FillOwnRow(Row& row) {
    // Shared by the user and ladder rows, which name these members alike. The two figures that
    // differ, level and keys or tier and items, are left to the calling constructor.
    row.name = PlayerData::NameStr();
    row.headId = PlayerData::HeadIconId();
    row.borderId = PlayerData::HeadBorderId();
    row.nameStyleId = PlayerData::NameStyleId();
    row.badgeId = PlayerData::BadgeId();
    row.region = PlayerData::RemoteCountryCode();
    const PlayerTeamData& team = PlayerData::GetTeamData();
    row.teamId = team.TeamId;
    row.teamName = team.TeamName;
    row.teamBadge = team.TeamBadge;
}

// head[.badge]_border[.style]_a_b_region_team[_teamName_teamBadge]_name
template <class Row>
void ReadPlayerRow(Row& row, const std::string& dataStr, int& first, int& second) {
    // Marks the row as teamless until field 5 says otherwise, also when the text is empty or too
    // short.
    row.teamId = -1;
    if (dataStr.empty()) return;
    const std::vector<std::string> fields = TeamWire::Fields(dataStr);
    if (fields.size() >= 6) {
        // The region has its own field in this format, so the second head part is taken as the
        // badge whatever its size, unlike in a member text.
        const std::vector<std::string> head = Strings::Split(fields[0], '.');
        Read(head[0], row.headId);
        if (head.size() > 1) Read(head[1], row.badgeId);
        const std::vector<std::string> border = Strings::Split(fields[1], '.');
        Read(border[0], row.borderId);
        if (border.size() > 1) Read(border[1], row.nameStyleId);
        Read(fields[2], first);
        Read(fields[3], second);
        Read(fields[4], row.region);
        Read(fields[5], row.teamId);
    }
    if (fields.size() < 7) return;
    // Where the name starts depends on the team. "3_1_40_5_7_-1_Ann_B" has no team, so the name is
    // "Ann_B" from field 6 on. "3_1_40_5_7_12_Stars_2_Ann_B" has team 12, so fields 6 and 7 are
    // its name and badge, and the player's name starts at field 8.
    if (row.teamId <= 0) {
        row.name = TeamWire::Rest(fields, 6);
        return;
    }
    row.teamName = fields[6];
    if (fields.size() > 7) Read(fields[7], row.teamBadge);
    row.name = TeamWire::Rest(fields, 8);
}

}

UserRankData::UserRankData(const std::string& userId, const std::string& dataStr)
    : id(PlayerData::GetAccountId_DB(userId)) {
    // Both ids go through GetAccountId_DB, so they are compared in the same form. For the player,
    // dataStr is ignored and the row cannot lag behind the current state.
    if (id == PlayerData::GetAccountId_DB()) {
        FillOwnRow(*this);
        lv = PlayerData::MaxUnlockLevelId();
        key = PlayerData::GetLevelPassData().KeyCount;
        return;
    }
    ReadPlayerRow(*this, dataStr, lv, key);
}

UserRankData::UserRankData(const PlayerTeamData& teamData, const TeamMemberData& member) : id(member.id) {
    if (id == PlayerData::GetAccountId_DB()) {
        FillOwnRow(*this);
        lv = PlayerData::MaxUnlockLevelId();
        key = PlayerData::GetLevelPassData().KeyCount;
        return;
    }
    // Team name and badge come from teamData because a member text does not carry them.
    name = member.name;
    headId = member.headIconId;
    borderId = member.headBorderId;
    nameStyleId = member.nameStyleId;
    badgeId = member.badgeId;
    region = member.region;
    lv = member.lv;
    key = member.key;
    teamId = teamData.TeamId;
    teamName = teamData.TeamName;
    teamBadge = teamData.TeamBadge;
}

LadderRankData::LadderRankData(const std::string& userId, const std::string& dataStr)
    : id(PlayerData::GetAccountId_DB(userId)) {
    if (id == PlayerData::GetAccountId_DB()) {
        FillOwnRow(*this);
        const LadderData& ladder = PlayerData::GetLadderData();
        tierId = ladder.LadderTierId;
        score = ladder.LadderItemCount;
        return;
    }
    // The two middle fields hold tier and score here, where a user row has level and keys; the
    // rest of the layout is the same.
    ReadPlayerRow(*this, dataStr, tierId, score);
}
