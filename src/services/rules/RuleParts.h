// What the rules' own sources share: the roles in a team, the readers of the stored texts that every rule uses,
// and each kind of place's checks, which the rules' entry points call.
#pragma once

#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace RuleParts {

using Segments = std::vector<std::string>;

const char* const kCounters[] = {WireNames::kMessageCount,       WireNames::kLifeRequestCount,
                                 WireNames::kLifeRequestChanges, WireNames::kJoinRequestChanges,
                                 WireNames::kCardRequestCount,   WireNames::kCardRequestChanges};
constexpr int kLeader = 1;
constexpr int kCoLeader = 2;
// Team times count in seconds from this one (seconds since 1970).
constexpr int64_t kTeamTimeBase = 1'748'000'000;

[[noreturn]] void Refuse(std::string_view why);

template <size_t N>
bool IsOneOf(std::string_view name, const char* const (&names)[N]) {
    return std::ranges::any_of(names, [&](const char* each) { return name == each; });
}

Segments SegmentsOf(const DbPath& path);
bool IsDecimal(std::string_view text);
bool IsTeamId(std::string_view text);
// Team names are plain letters and digits, so that the "_"-joined texts that carry them split unambiguously.
bool IsTeamName(const Value& name);
int64_t IntegerOr(const Value& value, int64_t fallback);
std::vector<std::string> Parts(const Value& text);
// A member string is role_head_border_level_keys_helps_name.
int RoleIn(const Value& member);
// The name at the end of a member string, which may hold "_" itself.
std::string MemberName(const Value& member);
int64_t MemberPart(const Value& member, size_t index);
// A "T" field names a team by its leading id; "0" or nothing names none.
int64_t TeamNamedBy(const Value& field);
const ValueMap& MapOf(const Value& value);
// The map field `name` of `fields`, or an empty one.
const ValueMap& MapField(const ValueMap& fields, std::string_view name);
inline const DbPath
    kTeamDocuments(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder}));
// The document whose "TeamCount" draws each new team's id.
inline const DbPath kTeamCounter(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams}));

// A team's document as the rules read it: a view of what the reader holds, or a copy of its own.
struct Team {
    static Team Viewing(bool exists, const ValueMap& fields) { return {exists, nullptr, &fields}; }
    static Team Owning(bool exists, ValueMap fields) {
        auto owned = std::make_shared<const ValueMap>(std::move(fields));
        const ValueMap* view = owned.get();
        return {exists, std::move(owned), view};
    }

    bool exists = false;
    std::shared_ptr<const ValueMap> owned;
    const ValueMap* view = nullptr;

    const ValueMap& Fields() const { return *view; }
    const ValueMap& Members() const { return MapField(Fields(), WireNames::TeamDocument::kMembers); }
    int RoleOf(const std::string& key) const {
        const Value* member = Members().Find(key);
        return member ? RoleIn(*member) : -1;
    }
    bool Has(const std::string& key) const { return Members().contains(key); }
    bool IsOfficer(const std::string& key) const {
        const int role = RoleOf(key);
        return role == kLeader || role == kCoLeader;
    }
};

Team TeamOf(StoreReader& store, std::string_view id);
std::string CallerKey(const RuleSession& session);
bool MayUseSave(const RuleSession& session, const std::string& account);
void RequireMember(const Team& team, const std::string& key);
void RequireOfficer(const Team& team, const std::string& key);

// Each kind of place's checks; each throws a RuleRefusal.
void CheckTeamDataRead(const RuleSession& session, const Segments& at, StoreReader& store);
void CheckUserDataRead(const RuleSession& session, const Segments& at, StoreReader& store);
DbPath MessageCounter(const std::string& team);
void CheckTeamDataWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store);
void CheckUserDataWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store);
void CheckTeamDocument(const RuleSession& session, const std::string& id, const DocumentChange& change,
                       StoreReader& store);
void CheckCupRankWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store);
void CheckGroupDocument(const RuleSession& session, const Segments& at, const DocumentChange& change,
                        StoreReader& store);
void CheckLevelPassWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store);

using WireNames::NameKey;
// Whether a text holds a control character (NUL among them): no text a player writes does.
bool HoldsControl(std::string_view text);
// Refuses a name that others would read otherwise than it is compared (WireNames::NameFaultOf), in `field`'s words.
void RequireName(std::string_view name, std::string_view field);
// Refuses `name` for the member `key` of `team` when another member holds it, as a mate would read it: the chat,
// the gifts and the lives show a name as who sent them.
void RequireNameFree(const Team& team, const std::string& key, const std::string& name);
// The figures a team's document keeps of its members as `after` leaves them: the treasure of members who left, the
// caller's helps and their scores in the team events, each bounded by what earned it.
void CheckTeamFigures(const RuleSession& session, const std::string& id, const Team& before, const ValueMap& after,
                      StoreReader& store);
// Notes, with a help the server takes, that the caller gave it: a member's helps count them.
void NoteHelpGiven(const RuleSession& session, StoreReader& store);
// The teams whose documents list the player, among those that their team field names and that their last joining
// or leaving noted (NoteMembership), and the number of that last note.
std::vector<std::string> TeamsListing(const std::string& key, StoreReader& store,
                                      std::optional<int64_t>* lastNote = nullptr);
// Refuses a player who is in a team other than `id`; answers the number of the last note it read.
std::optional<int64_t> RequireInNoOtherTeam(const std::string& key, const std::string& id, StoreReader& store);
// Notes, with the write, that the player is now in team `id` ("0" for none), by claiming the note after `last`, the
// one that the write's check read: of two joinings at once the store lets one pass, and refuses the other as one
// team at a time. A player moving their entry to the account they signed in to (`isJoining` false) came into the
// team when the entry did, not now.
void NoteMembershipAfter(const std::string& key, const std::string& id, std::optional<int64_t> last, StoreReader& store,
                         bool isJoining = true);
// The same after the last note there is, unless that one names `id` already.
void NoteMembership(const std::string& key, const std::string& id, StoreReader& store);

// Whether `name` is the caller's own, as their entry in `team` or their public record gives it: the name a message
// or a gift shows to others.
bool IsOwnName(const std::string& caller, const Team& team, const Value& name, StoreReader& store);

// A figure that a player earns by winning levels (their level, their keys, a cup's cups, a week's ladder items, an
// event's score) climbs from where it stood only as fast as levels are won: `perLevel` at most each shortest level
// since it got there, as the store remembers its most and when (where it remembers drawers). What stays at or below
// the most passes, as a second device behind the first writes; a figure the store has no memory of is judged by its
// place's own bound, and noted from there. `figure` names the player and what climbs ("level/<key>").
// Each device of the player (RuleSession::device) keeps a line of its own beside the player's: a device that went
// unseen while another played has the time since it was last seen for the levels won on it, so one that played
// offline for weeks writes what it reached whatever the other wrote meanwhile. A write that leaves the figure as its
// place held it only starts the line of a device that has none; one below it is only noted on the device's line. A
// figure that counts from a moment (`since`: an event's window opening) climbs from nothing then, so its first write is
// bounded too.
void RequireClimb(StoreReader& store, const std::string& figure, int64_t value, int64_t perLevel,
                  std::string_view refusal, std::optional<int64_t> before = std::nullopt,
                  std::optional<int64_t> since = std::nullopt);
// How the levels a player won are counted: a won level for each climb of their level and for each key (a level of
// the level pass, which a player who has won every level plays again, gives keys and no level), or what those levels
// can have scored in a team event, where a won level adds as much as it gives keys: a won level's keys at most for
// each climb of the level, and one for each key. Counted as levels, a won level's keys would let it score seven
// times what it can.
enum class WonBy { LevelsAndKeys, Score };
// The levels a player's own level and keys show won since `since` (seconds since 1970): each level their level
// climbed and each key their keys climbed (a level of the level pass gives a key at least, and no level), counted
// from what each stood at before its first climb of the day `since` falls in, or of a day after it. A figure's first
// record (the first the store saw of it, or the first after the days it keeps notes) holds levels won before it came,
// at any time: those that came since then count, as far as the time from `since` to their coming gives at the
// fastest a level is won. With `until` (the end of a window), no more than the window's time gives. Counted `by`
// levels, or as the score they can have given.
int64_t LevelsWonSince(StoreReader& store, const std::string& key, int64_t since,
                       std::optional<int64_t> until = std::nullopt, WonBy by = WonBy::LevelsAndKeys);
// The most a team event's score of the player's climbed from the levels they won since `since` (give or take a
// device clock's hour), as their score (WonBy::Score), and from the one whose row their game writes before its record
// tells of it. None where the store keeps no lines.
std::optional<int64_t> EventScoreWonSince(StoreReader& store, const std::string& key, int64_t since);
// A figure that only won levels earn (a team event's score, a week's ladder items) holds at most `perLevel` for
// each level the player's own level and keys show won (WonBy::Score: no more than those levels can have scored): its
// first value in a window that opened at `opening` (and closes at `until`), for the levels won since then, and each
// later climb for the levels won since its last. Call it before the figure's RequireClimb, which notes its climb.
void RequireWonLevels(StoreReader& store, const std::string& key, const std::string& figure, int64_t value,
                      int64_t perLevel, int64_t opening, std::string_view refusal,
                      std::optional<int64_t> until = std::nullopt, WonBy by = WonBy::LevelsAndKeys);
// The moment (seconds since 1970) the player last joined or founded a team, where the store remembers it: no team
// event gave them a score before it.
std::optional<int64_t> JoinedAt(const std::string& key, StoreReader& store);
// Notes that the member `from` moved their entry to the account `to` they signed in to; answers the account the
// member `key` last moved to, where they did.
void NoteMove(const std::string& from, const std::string& to, StoreReader& store);
std::optional<std::string> MovedTo(const std::string& key, StoreReader& store);
// The device whose write the rules are judging, for as long as this lives.
class JudgingDevice {
public:
    explicit JudgingDevice(std::string device);
    ~JudgingDevice();
    JudgingDevice(const JudgingDevice&) = delete;
    JudgingDevice& operator=(const JudgingDevice&) = delete;

private:
    std::string previous;
};
// The most the store remembers of a figure, where it does.
std::optional<int64_t> MostOf(StoreReader& store, const std::string& figure);
// What a player states of their own level and keys, wherever they state it: no more than the game lets anyone
// reach, and climbing from what they stated before only as fast as levels are won.
void CheckOwnLevelAndKeys(const std::string& key, int64_t level, int64_t keys, StoreReader& store,
                          const Value* before = nullptr);
// The level-pass keys a player's rows show (the level pass's board): the keys of their record, climbing with them.
void CheckOwnKeys(const std::string& key, int64_t keys, StoreReader& store, std::optional<int64_t> before);
// The owner's public record and its rank copy (UserData/<key>, UserRankData/<key>).
void CheckOwnRecord(const NodeChange& change, const Segments& at, StoreReader& store);
// LadderTournamentData/<issue>/<key>, the owner's.
void CheckLadderRow(const NodeChange& change, const Segments& at, const std::vector<NodeChange>& changes,
                    StoreReader& store);
// Team/<id>: the team's entry in the search index.
void CheckTeamIndexWrite(const NodeChange& change, const Segments& at, const std::string& caller, StoreReader& store);

}
