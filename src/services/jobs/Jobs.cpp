/*
 * Works out what the world derives from what the games wrote: boards, recommendations and group
 * rows, the clearing of teams and requests that are over, the chat's notices of joiners, and the
 * starter world. The jobs keep nothing in memory between runs and meet only in the JobStore, where
 * they read afresh. Where a team's index entry and its document disagree on members or score, the
 * document counts. RunAll calls the jobs in a fixed order, the starter world and the clearing
 * before the boards, so that the later ones work on what the earlier ones left.
 */
#include "services/jobs/Jobs.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/jobs/Population.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

#include <chrono>
#include <map>
#include <set>

namespace Jobs {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;
// Team and chat times count seconds from this moment (seconds since 1970).
constexpr int64_t kTeamTimeBase = 1'748'000'000;
// A team that the welcomes first meet within this time of its founding is new: its members but the leader joined
// since, whatever runs of the jobs a restart or a slow minute left out.
constexpr int64_t kJustFoundedMs = 3'600'000;

const DbPath kTeamDocuments(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder}));
const DbPath kTeamCounter(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams}));
const DbPath kBoards(WireNames::PathOf({"", WireNames::kTeamData}));
const DbPath kRecommendations(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kRecommendations}));
const DbPath kWorldRecord(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kStarterWorld}));

// Where one event keeps its group ids and rows. A team's group id stands twice, in its own node
// under TeamData and in its index entry, and RewriteGroupRows takes a row only where the two
// agree.
struct GroupKind {
    const char* node;       // below TeamData/<id>
    const char* collection; // of the group documents
    const char* idKey;      // in the team's index entry
    const char* scoreKey;
    Rules::TeamEvent event;
};
const GroupKind kGroupKinds[] = {
    {WireNames::kBattleGroupId, WireNames::kBattleGroups, WireNames::TeamIndex::kBattleGroup,
     WireNames::TeamIndex::kBattleScore, Rules::TeamEvent::Battle},
    {WireNames::kTournamentGroupId, WireNames::kTournamentGroups, WireNames::TeamIndex::kTournamentGroup,
     WireNames::TeamIndex::kTournamentScore, Rules::TeamEvent::Tournament}};

std::string TextOf(const Value& value) {
    if (value.IsText()) return value.AsText();
    if (value.IsNull()) return "";
    return ToText(value);
}

// A figure may be stored as an integer, a fraction or text: 2.9 becomes 2 and "17" becomes 17.
// Null, maps and text that does not parse give the fallback.
int64_t IntOf(const Value& value, int64_t fallback = 0) {
    if (value.IsInteger()) return value.AsInteger();
    if (value.IsNumber()) return int64_t(value.AsDouble());
    if (value.IsText()) return Strings::ParseInt64(value.AsText()).value_or(fallback);
    return fallback;
}

// The result refers into `value` or to one shared empty map; it is not a copy. A loop over it
// therefore needs the Value held under a name, as the callers do with `listed` and `index`: a
// temporary could be gone before the first turn.
const ValueMap& MapOf(const Value& value) {
    static const ValueMap kEmpty;
    return value.IsMap() ? value.AsMap() : kEmpty;
}

// Empty text is not digits, and a sign is refused too. IssueIn looks at a part's first character
// after this test and relies on there being one.
bool IsDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsTeamName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Regions below 1 are ranked with the world's rest, as the game reads them.
int64_t RegionOf(const Value& value) { return std::max<int64_t>(IntOf(value), 1); }

// "head[.badge]" or, in a member text, "head[.badge].region".
std::string HeadField(int64_t head, int64_t badge, std::optional<int64_t> region = {}) {
    std::string field = std::to_string(head);
    if (badge > 0) field += "." + std::to_string(badge);
    // Head 5 with badge 3 in region 2 gives "5.3.2", without a badge "5.2". Region 0 is written;
    // none, or one below 0, is left out.
    if (region && *region >= 0) field += "." + std::to_string(*region);
    return field;
}

std::string BorderField(int64_t border, int64_t style) {
    return std::to_string(border) + (style > 0 ? "." + std::to_string(style) : "");
}

// A player's team field as a row carries it: "0", or id_name_badge. What else a game wrote there (a name that is not
// a team's, more parts, an id without its name) would shift the player's name, so it counts as no team.
std::string TeamFieldOf(const Value& stored) {
    const std::vector<std::string> parts = Strings::Split(TextOf(stored), '_');
    if (parts.empty() || !IsDigits(parts[0]) || parts[0].size() > 9) return "0";
    // The way through a number drops leading zeros: "0012_Owls_3_x" becomes "12_Owls_3", with the
    // fourth part dropped as well. "12_Red_Owls_3" has "Owls" where the badge belongs and becomes
    // "0".
    const std::string id = std::to_string(IntOf(Value(parts[0])));
    // A row reads a team's name and badge after any id above 0.
    if (id == "0" || parts.size() < 3 || !IsTeamName(parts[1]) || !IsDigits(parts[2])) return "0";
    return id + "_" + parts[1] + "_" + parts[2];
}

// head[.badge]_border[.style]_first_second_region_team_name: a player board's row (level and keys) or a ladder's
// (tier and items).
std::string PlayerRow(const Value& record, std::string_view first, std::string_view second) {
    // Head 5, border 2 in style 1, level 40, 7 keys, region 0, no team and the name Ann give
    // "5_2.1_40_7_1_0_Ann". The name stands last, so a "_" in it shifts nothing; the team field
    // before it is one part or three, as its id tells.
    return HeadField(IntOf(record.Member(WireNames::Record::kHead)), IntOf(record.Member(WireNames::Record::kBadge))) +
           "_" +
           BorderField(IntOf(record.Member(WireNames::Record::kBorder)),
                       IntOf(record.Member(WireNames::Record::kNameStyle))) +
           "_" + std::to_string(IntOf(record.Member(first))) + "_" + std::to_string(IntOf(record.Member(second))) +
           "_" + std::to_string(RegionOf(record.Member(WireNames::Record::kRegion))) + "_" +
           TeamFieldOf(record.Member(WireNames::Record::kTeam)) + "_" + TextOf(record.Member(WireNames::Record::kName));
}

// One row on its way to a board. The text is made up front and the other fields decide its place,
// so the order can be changed without touching what the row says, as LadderRows does.
struct Ranked {
    std::string key;
    int64_t first = 0;
    int64_t second = 0;
    std::string name;
    int64_t region = 1;
    std::string row;
};

// Highest first, then by name; the byte order of names is the same on every machine.
bool RanksAbove(const Ranked& a, const Ranked& b) {
    if (a.first != b.first) return a.first > b.first;
    if (a.second != b.second) return a.second > b.second;
    if (a.name != b.name) return a.name < b.name;
    // The key settles full ties. Without it two equal rows could change places from run to run,
    // and a different one fall off at the cut, so the board would be written again for nothing.
    return a.key < b.key;
}

std::vector<Ranked> Sorted(std::vector<Ranked> rows) {
    std::ranges::sort(rows, RanksAbove);
    if (rows.size() > size_t(kBoardRows)) rows.resize(kBoardRows);
    return rows;
}

// Writes a board's entries when they changed; `written` notes the document.
void WriteBoard(JobStore& store, const DbPath& document, Value entries, std::set<std::string>& written) {
    // Noted before the comparison: a board that needs no write is still in use, and EmptyTheRest
    // would otherwise clear it.
    written.insert(document.Text());
    const Document stored = store.ReadDocument(document);
    if (stored.exists && stored.fields.ValueOr(WireNames::kBoardRows, Value()) == entries) return;
    store.WriteDocument(document, DocumentWrite::MergeFields({{WireNames::kBoardRows, std::move(entries)}}));
}

// Sorted picks the rows that make the cut, and each is then filed under its player's key. Team
// boards are lists instead, which is why BuildBoards empties the two kinds with different values.
Value PlayerEntries(const std::vector<Ranked>& rows) {
    ValueMap entries;
    for (const Ranked& row : Sorted(rows)) entries[row.key] = row.row;
    return entries;
}

// The world's board and one for each region, of the same rows; `prefix` + "Global" and + "Region_" + r.
template <class Entries>
void WriteBoards(JobStore& store, const DbPath& collection, std::string_view prefix, const std::vector<Ranked>& rows,
                 Entries entries, std::set<std::string>& written) {
    WriteBoard(store, collection.Child(std::string(prefix) + "Global"), entries(rows), written);
    std::map<int64_t, std::vector<Ranked>> regions;
    // Sorted out from all rows, not from the world's cut: a player too low for the world's board
    // can still stand on their region's.
    for (const Ranked& row : rows) regions[row.region].push_back(row);
    for (const auto& [region, regional] : regions)
        WriteBoard(store, collection.Child(std::string(prefix) + "Region_" + std::to_string(region)), entries(regional),
                   written);
}

// A region's board whose last player moved away is emptied, not left standing.
void EmptyTheRest(JobStore& store, const DbPath& collection, std::string_view prefix, Value empty,
                  const std::set<std::string>& written) {
    // The prefix spares the other documents of the collection, such as the recommendations and the
    // starter world's record beside the boards. A board that is already empty is not written
    // again.
    for (const Document& board : store.ReadCollection(collection)) {
        if (board.path.Key().starts_with(prefix) && !written.contains(board.path.Text()) &&
            board.fields.ValueOr(WireNames::kBoardRows, Value()) != empty)
            store.WriteDocument(board.path, DocumentWrite::MergeFields({{WireNames::kBoardRows, empty}}));
    }
}

// The team documents by id: a team's members and its score are what its document holds, not what a member's game
// wrote into the index.
std::map<std::string, ValueMap> TeamDocuments(JobStore& store) {
    std::map<std::string, ValueMap> teams;
    for (Document& team : store.ReadCollection(kTeamDocuments)) teams[team.path.Key()] = std::move(team.fields);
    return teams;
}

// The index entry with its member count and score as the team's document has them, where it is there.
Value Counted(const std::map<std::string, ValueMap>& teams, const std::string& id, const Value& entry) {
    const auto team = teams.find(id);
    if (team == teams.end() || !entry.IsMap()) return entry;
    ValueMap counted = entry.AsMap();
    counted[WireNames::TeamIndex::kMembers] =
        int64_t(MapOf(team->second.ValueOr(WireNames::TeamDocument::kMembers, Value())).size());
    counted[WireNames::TeamIndex::kScore] = Rules::TeamScore(team->second);
    // The week's activity as the document keeps it, within the week's cap.
    for (const auto& [key, field] : {std::pair{WireNames::TeamIndex::kActivity, WireNames::TeamDocument::kActivity},
                                     {WireNames::TeamIndex::kLastActivity, WireNames::TeamDocument::kLastActivity}}) {
        // The document's figure is held between 0 and kMostTeamActivity. If the document lacks the
        // field, the index's own figure stays.
        if (const Value* activity = team->second.Find(field))
            counted[key] = std::clamp<int64_t>(IntOf(*activity), 0, Rules::kMostTeamActivity);
    }
    return counted;
}

void BuildTeamBoards(JobStore& store, const Value& index, std::set<std::string>& written) {
    std::vector<Ranked> rows;
    const std::map<std::string, ValueMap> teams = TeamDocuments(store);
    for (const auto& [id, indexed] : MapOf(index)) {
        const Value entry = Counted(teams, id, indexed);
        const int64_t members = IntOf(entry.Member(WireNames::TeamIndex::kMembers));
        // Counted took the member count from the document where there is one, so a team whose
        // document lists nobody gets no row, whatever its index entry says.
        if (!IsDigits(id) || members < 1) continue;
        const std::string name = TextOf(entry.Member(WireNames::TeamIndex::kName));
        const int64_t region = RegionOf(entry.Member(WireNames::TeamIndex::kRegion));
        const int64_t score = IntOf(entry.Member(WireNames::TeamIndex::kScore));
        // Teams have one figure to rank by, so the second is 0. Team 12 named Owls with badge 3, 8
        // members, score 950 and region 2 gives "12_Owls_3_8_950_2".
        rows.push_back({id, score, 0, name, region,
                        id + "_" + name + "_" + std::to_string(IntOf(entry.Member(WireNames::TeamIndex::kBadge))) +
                            "_" + std::to_string(members) + "_" + std::to_string(score) + "_" +
                            std::to_string(region)});
    }
    const auto entries = [](const std::vector<Ranked>& board) {
        ValueList list;
        for (const Ranked& row : Sorted(board)) list.push_back(row.row);
        return Value(std::move(list));
    };
    WriteBoards(store, kBoards, "TeamRank_", rows, entries, written);
}

// `first` and `second` name the record's fields that both rank a row and stand in it: level and
// keys on the player boards, tier and items on the ladder. A record that is not a map is left out.
std::vector<Ranked> PlayerRows(const Value& copies, std::string_view first, std::string_view second) {
    std::vector<Ranked> rows;
    for (const auto& [key, record] : MapOf(copies)) {
        if (!record.IsMap()) continue;
        rows.push_back({key, IntOf(record.Member(first)), IntOf(record.Member(second)),
                        TextOf(record.Member(WireNames::Record::kName)),
                        RegionOf(record.Member(WireNames::Record::kRegion)), PlayerRow(record, first, second)});
    }
    return rows;
}

// The ladder's order is by items alone, then by name.
std::vector<Ranked> LadderRows(const Value& copies) {
    std::vector<Ranked> rows = PlayerRows(copies, WireNames::Record::kLevel, WireNames::Record::kLadderItems);
    // The items move to the first place and the tier no longer counts. Tier 3 with 120 items still
    // reads "_3_120_" in the row made before, but ranks by 120 and 0, so a tie with a tier 5
    // player goes by name.
    for (Ranked& row : rows) row.first = std::exchange(row.second, 0);
    return rows;
}

std::optional<std::string_view> IssueIn(std::string_view groupId) {
    const std::vector<std::string> parts = Strings::Split(groupId, '/');
    // "20250106/1/2/15" passes: eight digits, the fixed 1, a group and a place of at most two
    // digits. "20250106/1/2/05" does not, so one place has one spelling. The digits are tested
    // before the first character is looked at, since an empty part has none.
    const bool isGroupId = parts.size() == 4 && parts[0].size() == 8 && IsDigits(parts[0]) && parts[1] == "1" &&
                           IsDigits(parts[2]) && IsDigits(parts[3]) && parts[2][0] != '0' && parts[3][0] != '0' &&
                           parts[3].size() <= 2;
    if (!isGroupId) return std::nullopt;
    // A view into the caller's text, good only as long as that text is.
    return groupId.substr(0, 8);
}

// Issues are compared with this as text: with eight digits and the year first, text order is the
// order of days. Boards and group rows of earlier issues are left as they stand.
std::string RecentIssue(int64_t nowMs) { return IssueOf(nowMs - kDaysAfterEnd * kMsPerDay); }

}

std::string IssueOf(int64_t utcMs) {
    using namespace std::chrono;
    // floor goes down to the start of the day in UTC for times before 1970 as well, where plain
    // division would round up toward 0.
    const year_month_day day{floor<days>(sys_time<milliseconds>(milliseconds(utcMs)))};
    // Zeros fill up the month and day, so 7 March 2025 is "20250307"; the comparisons of issues
    // need all eight places.
    return Format("{0:D4}{1:D2}{2:D2}", int(day.year()), int(unsigned(day.month())), int(unsigned(day.day())));
}

void BuildBoards(JobStore& store, int64_t nowMs) {
    std::set<std::string> written;
    BuildTeamBoards(store, store.ReadNode(DbPath(WireNames::kTeams)), written);
    WriteBoards(store, kBoards, "UserRank_",
                PlayerRows(store.ReadNode(DbPath(WireNames::kUserRankData)), WireNames::Record::kLevel,
                           WireNames::Record::kKeys),
                PlayerEntries, written);
    // The emptying comes after the writing: until then `written` does not tell which regions still
    // have somebody.
    EmptyTheRest(store, kBoards, WireNames::kTeamRegionBoard, ValueList(), written);
    EmptyTheRest(store, kBoards, WireNames::kPlayerRegionBoard, ValueMap(), written);

    const std::string oldest = RecentIssue(nowMs);
    const Value weeks = store.ReadNode(DbPath(WireNames::kLadderRows));
    for (const auto& [issue, copies] : MapOf(weeks)) {
        // A key that is not eight digits is passed over, and a week before `oldest` keeps its
        // boards as last written.
        if (issue.size() != 8 || !IsDigits(issue) || issue < oldest) continue;
        const DbPath week = DbPath(WireNames::PathOf({"", WireNames::kRanks, WireNames::kLadderBoards})).Child(issue);
        WriteBoards(store, week, "LadderRank_", LadderRows(copies), PlayerEntries, written);
        EmptyTheRest(store, week, WireNames::kLadderRegionBoard, ValueMap(), written);
    }
}

void WriteRecommendations(JobStore& store) {
    struct Candidate {
        std::string id;
        int64_t activity, members;
        std::string text;
    };
    std::vector<Candidate> candidates;
    const Value index = store.ReadNode(DbPath(WireNames::kTeams));
    const std::map<std::string, ValueMap> teams = TeamDocuments(store);
    for (const auto& [id, indexed] : MapOf(index)) {
        const Value entry = Counted(teams, id, indexed);
        const int64_t members = IntOf(entry.Member(WireNames::TeamIndex::kMembers));
        const std::string name = TextOf(entry.Member(WireNames::TeamIndex::kName));
        // A full team has no place to offer, and a name with "_" would shift the fields that the
        // join page reads.
        if (!IsDigits(id) || members < 1 || members >= kMaxMembers || !IsTeamName(name)) continue;
        const auto field = [&](const char* key) { return std::to_string(IntOf(entry.Member(key))); };
        // id_name_badge_members_score_type_keys_level_activity: the join page reads 0 to 3, 7 and 8.
        candidates.push_back({id, IntOf(entry.Member(WireNames::TeamIndex::kActivity)), members,
                              id + "_" + name + "_" + field(WireNames::TeamIndex::kBadge) + "_" +
                                  field(WireNames::TeamIndex::kMembers) + "_" + field(WireNames::TeamIndex::kScore) +
                                  "_" + field(WireNames::TeamIndex::kType) + "_" + field(WireNames::TeamIndex::kKeys) +
                                  "_" + field(WireNames::TeamIndex::kLevel) + "_" +
                                  field(WireNames::TeamIndex::kActivity)});
    }
    std::ranges::sort(candidates, [](const Candidate& a, const Candidate& b) {
        if (a.activity != b.activity) return a.activity > b.activity;
        if (a.members != b.members) return a.members > b.members;
        // The lower id wins a full tie, compared as a number: as text "10" would come before "9".
        return IntOf(Value(a.id)) < IntOf(Value(b.id));
    });
    ValueList list;
    for (const Candidate& team : candidates) {
        if (list.size() == size_t(kRecommendedTeams)) break;
        list.push_back(team.text);
    }
    const Document stored = store.ReadDocument(kRecommendations);
    if (stored.exists && stored.fields.ValueOr(WireNames::kRecommendedTeams, Value()) == Value(list)) return;
    store.WriteDocument(kRecommendations,
                        DocumentWrite::MergeFields({{WireNames::kRecommendedTeams, std::move(list)}}));
}

void ClearGroupIds(JobStore& store, int64_t nowMs) {
    // An id is kept through the day of its issue: one of 20250309 stays all that day in UTC and
    // goes with the first run on the 10th.
    const std::string today = IssueOf(nowMs);
    for (const GroupKind& kind : kGroupKinds) {
        for (const auto& [team, groupId] : store.ReadEach(DbPath(WireNames::kTeamData), kind.node)) {
            const std::optional<std::string_view> issue = groupId.IsText() ? IssueIn(groupId.AsText()) : std::nullopt;
            // What is not a group id at all would keep the team out of every later week too.
            if (!issue || *issue < today)
                store.ReplaceNode(DbPath(WireNames::kTeamData).Child(team).Child(kind.node), groupId, Value());
        }
    }
}

// Answers which collections hold the documents that RewriteGroupRows will look up, for a caller
// that must read them before the jobs run.
std::vector<DbPath> GroupCollections(const Value& teamIndex, int64_t nowMs) {
    const std::string oldest = RecentIssue(nowMs);
    std::set<std::string> found;
    for (const auto& [id, entry] : MapOf(teamIndex)) {
        for (const GroupKind& kind : kGroupKinds) {
            const Value& groupId = entry.Member(kind.idKey);
            // The whole id is compared with the eight digits of `oldest`. "20250106/1/2/15" is
            // longer than "20250106" and so not below it: the oldest day itself still counts.
            if (!groupId.IsText() || !IssueIn(groupId.AsText()) || groupId.AsText() < oldest) continue;
            // The first ten characters are the date and the 1, "20250106/1", under which the
            // groups' documents lie. Several teams can lead to the same collection, and the set
            // keeps it once.
            found.insert(std::string(kind.collection) + "/" + groupId.AsText().substr(0, 10));
        }
    }
    std::vector<DbPath> collections;
    for (const std::string& each : found) collections.emplace_back(each);
    return collections;
}

void RewriteGroupRows(JobStore& store, int64_t nowMs) {
    const std::string oldest = RecentIssue(nowMs);
    const Value index = store.ReadNode(DbPath(WireNames::kTeams));
    std::optional<std::map<std::string, ValueMap>> teams;
    // A member's game writes the figure it counted; the row takes it no further than the members' own entries in the
    // team's document reach, so that no member can type a team to the top of its group.
    const auto scoreOf = [&](const GroupKind& kind, const std::string& id, const Value& entry, std::string_view issue) {
        const int64_t written = std::max<int64_t>(IntOf(entry.Member(kind.scoreKey)), 0);
        if (!teams) teams = TeamDocuments(store);
        const auto team = teams->find(id);
        // No document means no members' entries to bear the figure out, so the row shows 0.
        if (team == teams->end()) return int64_t(0);
        const std::optional<int64_t> most = Rules::MostTeamEventScore(team->second, kind.event, issue);
        // With 500 written and at most 320 borne out, the row shows 320. Where the rules give no
        // limit the written figure stands.
        return most ? std::min(written, *most) : written;
    };
    for (const GroupKind& kind : kGroupKinds) {
        // The team's own group id, set once by its members, says where its row belongs: the index entry alone could
        // name another team's place.
        const ValueMap placed = store.ReadEach(DbPath(WireNames::kTeamData), kind.node);
        std::map<std::string, ValueMap> rowsByGroup;
        for (const auto& [id, entry] : MapOf(index)) {
            const Value& groupId = entry.Member(kind.idKey);
            if (!groupId.IsText() || placed.ValueOr(id, Value()) != groupId) continue;
            const std::optional<std::string_view> issue = IssueIn(groupId.AsText());
            if (!issue || *issue < oldest) continue;
            // "20250106/1/2/15" falls into the group "20250106/1/2", which becomes the document,
            // and the place "15", which becomes the field.
            const size_t position = groupId.AsText().rfind('/');
            rowsByGroup[groupId.AsText().substr(0, position)][groupId.AsText().substr(position + 1)] =
                id + "_" + TextOf(entry.Member(WireNames::TeamIndex::kName)) + "_" +
                Format("{0:D2}", IntOf(entry.Member(WireNames::TeamIndex::kBadge))) + "_" +
                std::to_string(scoreOf(kind, id, entry, *issue));
        }
        for (auto& [group, rows] : rowsByGroup) {
            const DbPath document = DbPath(kind.collection).Below(group);
            const Document stored = store.ReadDocument(document);
            // What remains are the places whose row changed. The merge touches these fields alone,
            // so other teams' places in the document stay.
            rows.erase_if([&](const auto& row) { return stored.fields.ValueOr(row.first, Value()) == row.second; });
            if (!rows.empty()) store.WriteDocument(document, DocumentWrite::MergeFields(std::move(rows)));
        }
    }
}

void ClearAfterLastLeaver(JobStore& store) {
    // The nodes first: a team's document is made before its nodes, so a node read before a missing document is one
    // whose team is gone, not one whose team is being made.
    std::set<std::string> ids;
    const Value index = store.ReadNode(DbPath(WireNames::kTeams));
    for (const auto& [id, entry] : MapOf(index)) ids.insert(id);
    // Either node can be left over without the other, so the ids are gathered from both.
    for (const auto& [id, count] : store.ReadEach(DbPath(WireNames::kTeamData), WireNames::kMessageCount))
        ids.insert(id);
    if (ids.empty()) return;
    // A team that no one is in any more has gone as one emptied by its last leaver: one with no members, or whose
    // every member is in another team (by their team field and that team's document), such as one whose founder
    // moved on without leaving it.
    const std::vector<Document> documents = store.ReadCollection(kTeamDocuments);
    std::map<std::string, std::set<std::string>> members;
    for (const Document& team : documents) {
        const Value listed = team.fields.ValueOr(WireNames::TeamDocument::kMembers, Value());
        // A team that lists nobody gets no entry here. `members[id]` below then makes an empty
        // one, for which all_of holds, and the team goes.
        for (const auto& [key, text] : MapOf(listed)) members[team.path.Key()].insert(key);
    }
    std::optional<ValueMap> teamFields;
    const auto isElsewhere = [&](const std::string& id, const std::string& player) {
        if (!teamFields) teamFields = store.ReadEach(DbPath(WireNames::kUserData), WireNames::Record::kTeam);
        const std::vector<std::string> parts = Strings::Split(TextOf(teamFields->ValueOr(player, Value())), '_');
        // Both signs must agree: a player in team 12 whose field says 15 counts as elsewhere only
        // if team 15 lists them. A move that has got only halfway, or a missing field, leaves them
        // in 12.
        return !parts.empty() && parts[0] != id && members.contains(parts[0]) && members.at(parts[0]).contains(player);
    };
    std::set<std::string> teams;
    for (const Document& team : documents) {
        const std::string id = team.path.Key();
        const std::set<std::string>& in = members[id];
        // The delete holds only for the revision that was read. If someone joined meanwhile it
        // does not go through, and the team falls to `teams` below and keeps its nodes.
        if (std::ranges::all_of(in, [&](const std::string& player) { return isElsewhere(id, player); }) &&
            store.WriteDocument(team.path, DocumentWrite::Delete(), team.revision)) {
            ids.insert(id);
            continue;
        }
        teams.insert(id);
    }
    ValueMap gone;
    for (const std::string& id : ids) {
        if (teams.contains(id)) continue;
        // The index entry and the team's node go in one update from the root, so that neither is
        // left standing without the other.
        gone[WireNames::PathOf({WireNames::kTeams, id})] = Value();
        gone[WireNames::PathOf({WireNames::kTeamData, id})] = Value();
    }
    if (!gone.empty()) store.UpdateNodes(DbPath(), gone);
}

void ClearAfterAcceptance(JobStore& store) {
    std::map<std::string, std::set<std::string>> members; // team id: member keys
    for (const Document& team : store.ReadCollection(kTeamDocuments)) {
        const Value listed = team.fields.ValueOr(WireNames::TeamDocument::kMembers, Value());
        for (const auto& [key, text] : MapOf(listed)) members[team.path.Key()].insert(key);
    }
    const ValueMap teamFields = store.ReadEach(DbPath(WireNames::kUserData), WireNames::Record::kTeam);
    // Accepted means that the player's field names a team and that team's document lists them.
    // While one of the two is missing, applications and requests stay as they are.
    const auto isPlaced = [&](const std::string& player) {
        const std::vector<std::string> parts = Strings::Split(TextOf(teamFields.ValueOr(player, Value())), '_');
        return !parts.empty() && members.contains(parts[0]) && members.at(parts[0]).contains(player);
    };
    for (const auto& [player, applications] :
         store.ReadEach(DbPath(WireNames::kUserData), WireNames::Record::kApplications)) {
        if (applications != Value("") && isPlaced(player))
            store.ReplaceNode(DbPath(WireNames::kUserData).Child(player).Child(WireNames::Record::kApplications),
                              applications, Value(""));
    }
    for (const auto& [team, requests] : store.ReadEach(DbPath(WireNames::kTeamData), WireNames::kJoinRequests)) {
        ValueMap withdrawn;
        for (const auto& [player, text] : MapOf(requests)) {
            if (isPlaced(player)) withdrawn[WireNames::PathOf({WireNames::kJoinRequests, player})] = Value();
        }
        if (withdrawn.empty()) continue;
        const DbPath node = DbPath(WireNames::kTeamData).Child(team);
        // Removed before the counter moves, so that a list read again because of the counter no
        // longer holds these requests.
        store.UpdateNodes(node, withdrawn);
        // The leaders' lists read again when the counter moves.
        const Value count = store.ReadNode(node.Child(WireNames::kJoinRequestChanges));
        store.ReplaceNode(node.Child(WireNames::kJoinRequestChanges), count, Value(IntOf(count) + 1));
    }
}

// A member's text in the team's document, "role_head_border_level_keys_helps_name": the name may hold "_" itself.
std::string MemberNameOf(const std::string& member) {
    const std::vector<std::string> parts = Strings::Split(member, '_');
    if (parts.size() < 7) return "";
    std::string name = parts[6];
    // "2_5_4_40_7_3_Red_Owl" has "Red" as its seventh part and "Owl" after it, which are joined to
    // "Red_Owl" again.
    for (size_t part = 7; part < parts.size(); ++part) name += "_" + parts[part];
    return name;
}

void WelcomeJoiners(JobStore& store, int64_t nowMs) {
    // Seconds from kTeamTimeBase, as text: 1'748'000'060'000 ms gives "60".
    const std::string now = std::to_string(nowMs / 1000 - kTeamTimeBase);
    for (const Document& team : store.ReadCollection(kTeamDocuments)) {
        const std::string id = team.path.Key();
        if (!IsDigits(id)) continue;
        const ValueMap members = MapOf(team.fields.ValueOr(WireNames::TeamDocument::kMembers, Value()));
        if (members.empty()) continue;
        const DbPath node = DbPath(WireNames::kTeamData).Child(id);
        // Its nodes are made after its document: until its chat is there, nothing is told.
        if (store.ReadNode(node.Child(WireNames::kMessageCount)).IsNull()) continue;
        const Value welcomed = store.ReadNode(node.Child(WireNames::kWelcomed));
        const auto leads = [](const Value& member) { return Strings::Split(TextOf(member), '_').front() == "1"; };
        // `told` holds the members who need no notice, at first those marked by earlier runs;
        // `changes` gathers what is to be written below the team's node.
        ValueMap changes, told = welcomed.IsMap() ? welcomed.AsMap() : ValueMap();
        if (!welcomed.IsMap()) {
            // Met for the first time. A team founded since the last runs may have been joined before this one:
            // only its leader was there at the founding. An older team's members joined before anyone told of
            // joinings.
            const int64_t founded = IntOf(team.fields.ValueOr(WireNames::TeamDocument::kCreated, Value()));
            const bool justFounded = founded > 0 && nowMs - founded < kJustFoundedMs;
            for (const auto& [key, member] : members) {
                // Left unmarked, so that the loop further down tells of them in this same run.
                if (justFounded && !leads(member)) continue;
                told[key] = true;
                changes[WireNames::PathOf({WireNames::kWelcomed, key})] = true;
            }
            // An older team gets its marks and nothing else; from the next run on, whoever is not
            // marked is a joiner.
            if (!justFounded) {
                store.UpdateNodes(node, changes);
                continue;
            }
        }
        std::string leader;
        for (const auto& [key, member] : members)
            if (leads(member)) leader = MemberNameOf(TextOf(member));
        // The mark of a member who left goes, so that one who comes back is told of again.
        for (const auto& [key, known] : told)
            if (!members.contains(key)) changes[WireNames::PathOf({WireNames::kWelcomed, key})] = Value();
        for (const auto& [key, member] : members) {
            if (told.contains(key)) continue;
            // The notice's number, drawn as a game draws one; a game that drew it first keeps it, and the next run
            // tells of this member.
            const Value count = store.ReadNode(node.Child(WireNames::kMessageCount));
            // The count is read again for each joiner, since the one before moved it: from 7, two
            // joiners get 8 and 9. The number is taken before the notice is written, or a player's
            // message could end up under the same number.
            const int64_t number = IntOf(count) + 1;
            if (!store.ReplaceNode(node.Child(WireNames::kMessageCount), count, Value(number))) continue;
            changes[WireNames::PathOf({WireNames::kMessages, std::to_string(number)})] =
                ValueMap{{WireNames::Message::kTime, now},
                         {WireNames::Message::kKind, kJoinedNotice},
                         {WireNames::Message::kText, MemberNameOf(TextOf(member))},
                         {WireNames::Message::kName, leader}};
            changes[WireNames::PathOf({WireNames::kWelcomed, key})] = true;
        }
        // Notices and marks go in one update: a mark alone would hide a joiner, and a notice alone
        // would be told again in the next run.
        if (!changes.empty()) store.UpdateNodes(node, changes);
    }
}

bool Populate(JobStore& store, const Population& population, int64_t nowMs) {
    // This record is written at the very end, so a run that broke off before it does not count as
    // done.
    if (store.ReadDocument(kWorldRecord).exists) return false;
    // The teams take the next ids, as if they had been made one after another.
    std::map<int, int64_t> worldIds;
    // Each try reads the counter again and numbers the teams anew. With the counter at 40, three
    // teams become 41, 42 and 43 and the counter 43.
    for (bool drawn = false; !drawn;) {
        const Document counter = store.ReadDocument(kTeamCounter);
        int64_t next = IntOf(counter.fields.ValueOr(WireNames::kTeamCount, 0));
        worldIds.clear();
        for (const StarterTeamVo& team : population.teams) worldIds[team.Id] = ++next;
        // Only while the counter is as read, even while it is not there yet: a team made meanwhile keeps its id.
        drawn = store.WriteDocument(kTeamCounter, DocumentWrite::MergeFields({{WireNames::kTeamCount, next}}),
                                    counter.revision);
    }
    const std::string now = std::to_string(nowMs / 1000 - kTeamTimeBase);
    std::map<int, std::vector<const StarterPlayerVo*>> membersOf;
    // Holds the team nodes too, not just players: what goes into the real-time database, keyed by
    // path from the root and written in one update after the documents.
    ValueMap players;
    for (const StarterPlayerVo& player : population.players) {
        // An id that already has a node here is left alone, and is then missing from the team as
        // well, since membersOf takes only players made now.
        if (player.Id.empty() || store.ReadNode(DbPath(WireNames::kUserData).Child(player.Id)).IsMap()) continue;
        store.Reserve(player.Id);
        const StarterTeamVo* team = population.TeamOf(player.Team);
        if (team) membersOf[team->Id].push_back(&player);
        const std::string teamField =
            team ? std::to_string(worldIds.at(team->Id)) + "_" + team->Name + "_" + std::to_string(team->Badge) : "0";
        const Value record =
            ValueMap{{WireNames::Record::kName, player.Name},     {WireNames::Record::kHead, player.Head},
                     {WireNames::Record::kBorder, player.Border}, {WireNames::Record::kNameStyle, player.NameStyle},
                     {WireNames::Record::kBadge, player.Badge},   {WireNames::Record::kLevel, player.Level},
                     {WireNames::Record::kKeys, player.Keys},     {WireNames::Record::kRegion, player.Region},
                     {WireNames::Record::kTeam, teamField}};
        // The same record twice: the first is the player's own node, the second is what
        // BuildBoards ranks.
        players[WireNames::PathOf({WireNames::kUserData, player.Id})] = record;
        players[WireNames::PathOf({WireNames::kUserRankData, player.Id})] = record;
        // What another player's profile shows of them; the counts follow from how far they have come.
        // Team names are letters and digits, so they need no escaping.
        const std::string teamRecord = team ? "{\"TeamId\":" + std::to_string(worldIds.at(team->Id)) +
                                                  ",\"TeamName\":\"" + team->Name +
                                                  "\",\"TeamBadge\":" + std::to_string(team->Badge) + "}"
                                            : "";
        // A player at level 60 shows 13 logins, 36 levels won at the first try and a streak of 6,
        // as the divisions drop what is left over. The streak stops at 60, which level 1400
        // reaches.
        const ValueMap profile = {{"kNameStr", player.Name},
                                  {"kNameStyleId", player.NameStyle},
                                  {"kHeadIconId", player.Head},
                                  {"kHeadBorderId", player.Border},
                                  {"kBadgeId", player.Badge},
                                  {"kRemoteCountryCode", player.Region},
                                  {"kCurrentLevelId", player.Level},
                                  {"kTeamData", teamRecord},
                                  {"kHelpsMadeCount", player.Helps * 3},
                                  {"kHelpsReceivedCount", player.Helps * 2},
                                  {"kTotalLoginCount", 3 + player.Level / 6},
                                  {"kFirstTryWinLevelCount", player.Level * 3 / 5},
                                  {"kMaxWinStreakCount", std::min(4 + player.Level / 25, 60)}};
        store.WriteDocument(DbPath(WireNames::PathOf({"", WireNames::kUserData})).Child(player.Id),
                            DocumentWrite::MergeAll({{WireNames::CloudSave::kParts, profile}}));
    }
    for (const StarterTeamVo& team : population.teams) {
        const std::string id = std::to_string(worldIds.at(team.Id));
        ValueMap wires, activity;
        int64_t score = 0;
        for (const StarterPlayerVo* member : membersOf[team.Id]) {
            wires[member->Id] = WireNames::Packed(
                {{WireNames::MemberEntry::kRole, std::to_string(member->Role)},
                 {WireNames::MemberEntry::kHead, HeadField(member->Head, member->Badge, member->Region)},
                 {WireNames::MemberEntry::kBorder, BorderField(member->Border, member->NameStyle)},
                 {WireNames::MemberEntry::kLevel, std::to_string(member->Level)},
                 {WireNames::MemberEntry::kKeys, std::to_string(member->Keys)},
                 {WireNames::MemberEntry::kHelps, std::to_string(member->Helps)},
                 {WireNames::MemberEntry::kName, member->Name}});
            activity[member->Id] = WireNames::Packed({{WireNames::Activity::kTime, now},
                                                      {WireNames::Activity::kWeek, "0"},
                                                      {WireNames::Activity::kToday, std::to_string(member->Activity)}});
            // The score of the index entry: members with 40 + 7 and 52 + 10 make 109. The team
            // board counts again from the document through Counted.
            score += member->Level + member->Keys;
        }
        const int members = int(wires.size());
        // The documents come before the nodes, as ClearAfterLastLeaver takes a node without a
        // document for one whose team is gone.
        store.WriteDocument(kTeamDocuments.Child(id),
                            DocumentWrite::MergeAll({{WireNames::TeamDocument::kName, team.Name},
                                                     {WireNames::TeamDocument::kBadge, team.Badge},
                                                     {WireNames::TeamDocument::kDescription, team.Desc},
                                                     {WireNames::TeamDocument::kCreated, nowMs},
                                                     {WireNames::TeamDocument::kRegion, team.Region},
                                                     {WireNames::TeamDocument::kFixedRegion, team.Region},
                                                     {WireNames::TeamDocument::kMemberCount, members},
                                                     {WireNames::TeamDocument::kMembers, wires},
                                                     {WireNames::TeamDocument::kActivities, activity},
                                                     {WireNames::TeamDocument::kRequiredLevel, team.RequireLv},
                                                     {WireNames::TeamDocument::kRequiredKeys, team.RequireKey},
                                                     {WireNames::TeamDocument::kType, team.TeamType},
                                                     {WireNames::TeamDocument::kActivity, team.Activity},
                                                     {WireNames::TeamDocument::kLastActivity, team.LastActivity},
                                                     {WireNames::TeamDocument::kActivityRolled, nowMs},
                                                     {WireNames::TeamDocument::kLeftTreasure, 0},
                                                     {WireNames::TeamDocument::kTreasureTier, -1},
                                                     {WireNames::TeamDocument::kLastTreasureTier, -1}}));
        players[WireNames::PathOf({WireNames::kTeams, id})] =
            ValueMap{{WireNames::TeamIndex::kActivity, team.Activity},
                     {WireNames::TeamIndex::kBadge, team.Badge},
                     {WireNames::TeamIndex::kMembers, members},
                     {WireNames::TeamIndex::kTournamentScore, 0},
                     {WireNames::TeamIndex::kBattleScore, 0},
                     {WireNames::TeamIndex::kKeys, team.RequireKey},
                     {WireNames::TeamIndex::kLevel, team.RequireLv},
                     {WireNames::TeamIndex::kName, team.Name},
                     {WireNames::TeamIndex::kLastActivity, team.LastActivity},
                     {WireNames::TeamIndex::kRegion, team.Region},
                     {WireNames::TeamIndex::kScore, score},
                     {WireNames::TeamIndex::kType, team.TeamType}};
        // Its members were there from the start: the chat tells of nobody.
        ValueMap welcomed;
        // Without these marks WelcomeJoiners would take the team, made at `nowMs`, for just
        // founded and tell of each member but the leader.
        for (const auto& [key, member] : wires) welcomed[key] = true;
        players[WireNames::PathOf({WireNames::kTeamData, id})] = ValueMap{{WireNames::kLifeRequestCount, 0},
                                                                          {WireNames::kLifeRequestChanges, 0},
                                                                          {WireNames::kMessageCount, 0},
                                                                          {WireNames::kJoinRequestChanges, 0},
                                                                          {WireNames::kWelcomed, welcomed}};
    }
    store.UpdateNodes(DbPath(), players);
    ValueMap keys;
    // Kept so that later runs can still name the teams of starter players: FollowLadderWeeks looks
    // up a table id here and gets the world's id.
    for (const auto& [table, world] : worldIds) keys[std::to_string(table)] = world;
    store.WriteDocument(kWorldRecord, DocumentWrite::MergeAll({{"time", nowMs}, {"teams", keys}}));
    Log::Info("The world starts with {0} players and {1} teams", population.players.size(), population.teams.size());
    return true;
}

void FollowLadderWeeks(JobStore& store, const Population& population, int64_t nowMs) {
    const Document world = store.ReadDocument(kWorldRecord);
    if (!world.exists) return;
    const Value teams = world.fields.ValueOr("teams", Value());
    const ValueMap& worldIds = MapOf(teams);
    const std::string today = IssueOf(nowMs);
    const Value weeks = store.ReadNode(DbPath(WireNames::kLadderRows));
    for (const auto& [issue, copies] : MapOf(weeks)) {
        // Rows are added only to weeks that the node already names, and no longer once the day of
        // the issue is past.
        if (issue.size() != 8 || !IsDigits(issue) || issue < today) continue;
        ValueMap added;
        for (const StarterPlayerVo& player : population.players) {
            // A tier below 1 keeps a player off the ladder. A row that is there stays as it is, so
            // later runs do not change a starter player's items within a week.
            if (player.LadderTier < 1 || copies.Member(player.Id).IsMap()) continue;
            const StarterTeamVo* team = population.TeamOf(player.Team);
            const Value* worldId = team ? worldIds.Find(std::to_string(team->Id)) : nullptr;
            const std::string teamField =
                worldId ? TextOf(*worldId) + "_" + team->Name + "_" + std::to_string(team->Badge) : "0";
            // kLevel carries the tier here, not the player's level; LadderRows reads it that way.
            added[player.Id] = ValueMap{
                {WireNames::Record::kName, player.Name},        {WireNames::Record::kHead, player.Head},
                {WireNames::Record::kBorder, player.Border},    {WireNames::Record::kNameStyle, player.NameStyle},
                {WireNames::Record::kBadge, player.Badge},      {WireNames::Record::kRegion, player.Region},
                {WireNames::Record::kLevel, player.LadderTier}, {WireNames::Record::kLadderItems, player.LadderItems},
                {WireNames::Record::kTeam, teamField}};
        }
        if (!added.empty()) store.UpdateNodes(DbPath(WireNames::kLadderRows).Child(issue), added);
    }
}

void RunAll(JobStore& store, int64_t nowMs, const Population* population) {
    const auto run = [](const char* job, const std::function<void()>& work) {
        // A job that throws is logged and the next one starts all the same. What it had written
        // before that stays, and the job starts afresh in the next run.
        try {
            work();
        } catch (const std::exception& error) {
            Log::Warning("The job {0} failed: {1}", job, error.what());
        }
    };
    if (population) {
        run("population", [&] { Populate(store, *population, nowMs); });
        run("ladder weeks", [&] { FollowLadderWeeks(store, *population, nowMs); });
    }
    // Teams without members go before the jobs that count and list teams, which would otherwise
    // work on their leftovers once more.
    run("last leaver", [&] { ClearAfterLastLeaver(store); });
    run("acceptance", [&] { ClearAfterAcceptance(store); });
    run("welcomes", [&] { WelcomeJoiners(store, nowMs); });
    // RewriteGroupRows compares with the ids that this job leaves, so a team whose id was cleared
    // gets no new row.
    run("group ids", [&] { ClearGroupIds(store, nowMs); });
    run("group rows", [&] { RewriteGroupRows(store, nowMs); });
    run(WireNames::kRecommendedTeams, [&] { WriteRecommendations(store); });
    run("boards", [&] { BuildBoards(store, nowMs); });
}

}
