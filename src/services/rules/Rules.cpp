#include "services/rules/Rules.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include <chrono>
#include <set>

namespace {

using Segments = std::vector<std::string>;

constexpr std::string_view kBoundToDotsPrefix = "Account_2_";
const char* const kCounters[] = {"MsgCount",       "LifeRequestCount", "LifeRequestOpCount",
                                 "RequestOpCount", "CardRequestCount", "CardRequestOpCount"};
const char* const kCupRoots[] = {"CupRank", "CupRank_New", "HamburgerCupRank", "HamburgerCupRank_New", "LevelPassRank"};
// Rows in a level-pass subgroup, and in a cup group.
constexpr int64_t kLevelPassGroupSize = 20;
constexpr int64_t kCupGroupSize = 50;
const char* const kGroupCollections[] = {
    "Rank", "Cup", "Cup_New", "HamburgerCup", "HamburgerCup_New", "TeamBattleGroup", "TeamTournamentGroup"};
// Team fields by who may change them.
const char* const kSettingsFields[] = {"name", "badge", "desc", "requireLv", "requireKey", "teamType", "createTime"};
const char* const kAnyMemberFields[] = {"teamActivityScore",
                                        "lastTeamActivityScore",
                                        "lastTeamActivityScoreTime",
                                        "leftMemberTreasureScore",
                                        "lastLeftMemberTreasureScore",
                                        "treasureTierType",
                                        "lastTreasureTierType",
                                        "treasureTierOffset",
                                        "region",
                                        "fixedRegion",
                                        "battleId",
                                        "tournamentId"};
constexpr int kLeader = 1;
constexpr int kCoLeader = 2;
// Kinds of chat message ("T").
constexpr int64_t kTextMessage = 0;
constexpr int64_t kKickedOutNotice = 4;
constexpr int64_t kPassGift = 6;
constexpr int64_t kHandedOverNotice = 7;
// A card request stands for a day; after that any member may take it away. In seconds, as its time "L" is.
constexpr int64_t kCardRequestSeconds = 86'400;
// Team times count in seconds from this one (seconds since 1970).
constexpr int64_t kTeamTimeBase = 1'748'000'000;
const std::set<int64_t> kLifeNeeds = {5, 8};
// A leader away longer than this, 42 days, may be replaced by a member of the team.
constexpr int64_t kLeaderAwayMs = 3'628'800'000;

[[noreturn]] void Refuse(std::string_view why) { throw RuleRefusal(Format("refused: {0}", why)); }

template <size_t N>
bool IsOneOf(std::string_view name, const char* const (&names)[N]) {
    return std::ranges::any_of(names, [&](const char* each) { return name == each; });
}

Segments SegmentsOf(const DbPath& path) { return Strings::Words(path.Text(), "/"); }

bool IsDecimal(std::string_view text) {
    return !text.empty() && text.size() <= 18 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsTeamId(std::string_view text) { return IsDecimal(text) && text[0] != '0'; }

// Team names are plain letters and digits, so that the "_"-joined texts that carry them split unambiguously.
bool IsTeamName(const Value& name) {
    return name.IsText() && !name.AsText().empty() && std::ranges::all_of(name.AsText(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

int64_t IntegerOr(const Value& value, int64_t fallback) {
    if (value.IsInteger()) return value.AsInteger();
    if (value.IsText()) return Strings::ParseInt64(value.AsText()).value_or(fallback);
    return fallback;
}

std::vector<std::string> Parts(const Value& text) {
    return text.IsText() ? Strings::Split(text.AsText(), '_') : std::vector<std::string>();
}

// A member string is role_head_border_level_keys_helps_name.
int RoleIn(const Value& member) {
    const std::vector<std::string> parts = Parts(member);
    return parts.empty() ? -1 : int(Strings::ParseInt64(parts[0]).value_or(-1));
}

// The name at the end of a member string, which may hold "_" itself.
std::string MemberName(const Value& member) {
    const std::vector<std::string> parts = Parts(member);
    std::string name;
    for (size_t index = 6; index < parts.size(); ++index) name += (index > 6 ? "_" : "") + parts[index];
    return name;
}

int64_t MemberPart(const Value& member, size_t index) {
    const std::vector<std::string> parts = Parts(member);
    return index < parts.size() ? Strings::ParseInt64(parts[index]).value_or(0) : 0;
}

// A "T" field names a team by its leading id; "0" or nothing names none.
int64_t TeamNamedBy(const Value& field) {
    const std::vector<std::string> parts = Parts(field);
    return parts.empty() || !IsDecimal(parts[0]) ? 0 : IntegerOr(Value(parts[0]), 0);
}

const ValueMap& MapOf(const Value& value) {
    static const ValueMap kEmpty;
    return value.IsMap() ? value.AsMap() : kEmpty;
}

// The map field `name` of `fields`, or an empty one.
const ValueMap& MapField(const ValueMap& fields, std::string_view name) {
    static const Value kNone;
    const Value* found = fields.Find(name);
    return MapOf(found ? *found : kNone);
}

const DbPath kTeamDocuments("/TeamData/Team/0");
// The document whose "TeamCount" draws each new team's id.
const DbPath kTeamCounter("/TeamData/Team");

struct Team {
    bool exists = false;
    ValueMap fields;

    const ValueMap& Members() const { return MapField(fields, "members"); }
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

Team TeamOf(StoreReader& store, std::string_view id) {
    if (!IsTeamId(id)) Refuse("no such team");
    const Document document = store.ReadDocument(kTeamDocuments.Child(id));
    return {document.exists, document.fields};
}

std::string CallerKey(const RuleSession& session) { return Rules::AccountKey(session.account); }

bool MayUseSave(const RuleSession& session, const std::string& account) {
    return account == session.account || (session.mayUse && session.mayUse(account));
}

void RequireMember(const Team& team, const std::string& key) {
    if (!team.Has(key)) Refuse("members only");
}

void RequireOfficer(const Team& team, const std::string& key) {
    if (!team.IsOfficer(key)) Refuse("the leader or a co-leader only");
}

// ---- reads

void CheckTeamDataRead(const RuleSession& session, const Segments& at, StoreReader& store) {
    if (at.size() < 2) Refuse("not a team's data");
    const std::string caller = CallerKey(session);
    if (at.size() >= 3 && IsOneOf(at[2], kCounters)) return;
    const Team team = TeamOf(store, at[1]);
    if (at.size() >= 3 && at[2] == "Request") {
        if (at.size() >= 4 && at[3] == caller) return;
        return RequireOfficer(team, caller);
    }
    RequireMember(team, caller);
}

// A team mate of `player`: both in the team that the player's "T" names.
bool IsTeamMate(const std::string& caller, const std::string& player, StoreReader& store) {
    const int64_t teamId = TeamNamedBy(store.ReadNode(DbPath("UserData").Child(player).Child("T")));
    if (teamId <= 0) return false;
    const Team team = TeamOf(store, std::to_string(teamId));
    return team.Has(caller) && team.Has(player);
}

// Another player's record is read by its parts: the profile and "T" by anyone; the mailboxes by a team mate, who
// adds to them in a transaction; the applications by a leader or co-leader of a team they name, who takes that
// team's id out of them. Never whole, which would show the mailboxes to anyone.
void CheckUserDataRead(const RuleSession& session, const Segments& at, StoreReader& store) {
    if (at.size() < 2) Refuse("not one player's record");
    const std::string caller = CallerKey(session);
    const std::string& player = at[1];
    if (player == caller) return;
    if (at.size() == 2) Refuse("the owner's only as a whole");
    if (at[2] == "E" || at[2] == "C") {
        if (!IsTeamMate(caller, player, store)) Refuse("the owner's and their team mates' only");
        return;
    }
    if (at[2] == "A") {
        for (const std::string& id : Parts(store.ReadNode(DbPath("UserData").Child(player).Child("A")))) {
            if (IsTeamId(id) && TeamOf(store, id).IsOfficer(caller)) return;
        }
        Refuse("the owner's only");
    }
}

// ---- realtime writes

// The chat's counter of a team: each raise draws the number of one message.
DbPath MessageCounter(const std::string& team) { return DbPath("TeamData").Child(team).Child("MsgCount"); }

void CheckCounter(const NodeChange& change, const Team& team, const std::string& caller, bool anyone) {
    const bool isCleanUp = change.after.IsNull() && !team.exists;
    if (isCleanUp) return;
    if (!anyone) RequireMember(team, caller);
    if (!change.after.IsInteger()) Refuse("a counter is a whole number");
    const int64_t before = change.before.IsNull() ? 0 : IntegerOr(change.before, -1);
    const bool isCreation = change.before.IsNull() && change.after.AsInteger() == 0;
    if (!isCreation && change.after.AsInteger() != before + 1) Refuse("a counter goes up by one");
}

void CheckMessage(const RuleSession& session, const NodeChange& change, const Segments& at, const Team& team,
                  StoreReader& store) {
    const std::string caller = CallerKey(session);
    RequireMember(team, caller);
    if (at.size() != 4 || !IsTeamId(at[3])) Refuse("a message goes under its number");
    if (!change.before.IsNull() || !change.after.IsMap()) Refuse("messages are only added");
    const int64_t number = IntegerOr(Value(at[3]), 0);
    if (number > IntegerOr(store.ReadNode(MessageCounter(at[1])), 0))
        Refuse("a message goes under a number that was drawn");
    // Under the number its sender drew: another member's number would leave their message nowhere to go.
    if (const std::optional<std::string> drawer = store.DrawerOf(MessageCounter(at[1]).Text(), number);
        drawer && *drawer != session.account)
        Refuse("that number is another's");
    const Value& sender = change.after.Member("I");
    const int64_t kind = IntegerOr(change.after.Member("T"), 0);
    // A game writes texts, kick and hand-over notices and pass gifts; the other notices name no sender, so they are
    // no one's to write.
    if (kind != kTextMessage && kind != kKickedOutNotice && kind != kPassGift && kind != kHandedOverNotice)
        Refuse("no game writes that message");
    if ((kind == kTextMessage || !sender.IsNull()) && sender != Value(caller))
        Refuse("a message is sent in one's own name");
    const std::string named = change.after.Member("M").IsText() ? change.after.Member("M").AsText() : "";
    if (kind == kKickedOutNotice) {
        // From whoever put that member out: a leader or co-leader, and the member named is gone.
        RequireOfficer(team, caller);
        for (const auto& [key, member] : team.Members()) {
            if (MemberName(member) == named) Refuse("that member is still in the team");
        }
    }
    if (kind == kHandedOverNotice && (team.RoleOf(caller) != kLeader || MemberName(team.Members().at(caller)) != named))
        Refuse("the new leader tells of it, in their own name");
}

// Whether `caller` leads, or co-leads, the team that `player` is now in: who accepted them, and takes away their
// requests to other teams.
bool AcceptedBy(const std::string& caller, const std::string& player, StoreReader& store) {
    const int64_t teamId = TeamNamedBy(store.ReadNode(DbPath("UserData").Child(player).Child("T")));
    if (teamId <= 0) return false;
    const Team joined = TeamOf(store, std::to_string(teamId));
    return joined.IsOfficer(caller) && joined.Has(player);
}

void CheckJoinRequest(const NodeChange& change, const Segments& at, const Team& team, const std::string& caller,
                      StoreReader& store) {
    if (at.size() != 4) Refuse("a request goes under its player");
    const bool isOwn = at[3] == caller;
    if (change.after.IsNull()) {
        if (!isOwn && !team.IsOfficer(caller) && !AcceptedBy(caller, at[3], store))
            Refuse("the leader or a co-leader only");
        return;
    }
    if (!isOwn || !change.after.IsText()) Refuse("one asks only for oneself");
}

void CheckLifeRequest(const NodeChange& change, const Segments& at, const Team& team, const std::string& caller) {
    if (at.size() != 4) Refuse("a life request goes under its player");
    const std::string& owner = at[3];
    if (change.after.IsNull() && owner == caller) return;
    RequireMember(team, caller);
    // What a member who left asked for, a member takes away.
    if (change.after.IsNull() && !team.Has(owner)) return;
    if (owner == caller) {
        const Value& need = change.after.Member("T");
        if (change.after.Member("C") != Value(0) || !need.IsInteger() || !kLifeNeeds.contains(need.AsInteger()))
            Refuse("a life request starts with no help");
        return;
    }
    if (!change.before.IsMap()) Refuse("that request is gone");
    const int64_t helps = IntegerOr(change.before.Member("C"), 0) + 1;
    const int64_t need = std::max<int64_t>(IntegerOr(change.before.Member("T"), 5), 1);
    if (change.after.IsNull()) {
        if (helps < need) Refuse("a request closes when it is full");
        return;
    }
    ValueMap helped = change.before.AsMap();
    helped["C"] = helps;
    if (Value(helped) != change.after) Refuse("a help adds one");
}

// Taken away by a member who gives the card, or by any member once it is a day old.
void CheckCardRequest(const NodeChange& change, const Segments& at, const Team& team, const std::string& caller) {
    if (at.size() != 4) Refuse("a card request goes under its player");
    RequireMember(team, caller);
    if (!change.after.IsNull()) {
        if (at[3] != caller) Refuse("one asks only for oneself");
        return;
    }
    if (change.before.IsNull() || at[3] != caller) return;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const int64_t asked = IntegerOr(change.before.Member("L"), now);
    if (now - kTeamTimeBase - asked < kCardRequestSeconds) Refuse("a card request stands for a day");
}

void CheckTeamDataWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store) {
    if (at.size() < 2) Refuse("not a team's data");
    const std::string caller = CallerKey(session);
    const Team team = TeamOf(store, at[1]);
    if (at.size() == 2) {
        if (change.after.IsNull()) {
            if (team.exists) Refuse("a team's data goes with the team");
            return;
        }
        RequireMember(team, caller);
        const Value zeros =
            ValueMap{{"LifeRequestCount", 0}, {"LifeRequestOpCount", 0}, {"MsgCount", 0}, {"RequestOpCount", 0}};
        if (!change.before.IsNull() || change.after != zeros) Refuse("a team's data starts as four zeros");
        return;
    }
    const std::string& part = at[2];
    if (IsOneOf(part, kCounters)) {
        if (at.size() != 3) Refuse("a counter is one number");
        CheckCounter(change, team, caller, part == "RequestOpCount");
        if (part == "MsgCount" && change.after.IsInteger() && change.after.AsInteger() > 0)
            store.NoteDrawer(MessageCounter(at[1]).Text(), change.after.AsInteger(), session.account);
        return;
    }
    if (change.after.IsNull() && !team.exists) return; // what the last member leaves behind
    if (part == "Msg") return CheckMessage(session, change, at, team, store);
    if (part == "Request") return CheckJoinRequest(change, at, team, caller, store);
    if (part == "LifeRequest") return CheckLifeRequest(change, at, team, caller);
    if (part == "CardRequest") return CheckCardRequest(change, at, team, caller);
    if (part == "BattleGroupId" || part == "TournamentGroupId") {
        RequireMember(team, caller);
        // A member's placement that found the team placed already keeps the stored id.
        if (change.before == change.after) return;
        if (at.size() != 3 || !change.before.IsNull() || !change.after.IsText()) Refuse("a group id is set once");
        return;
    }
    Refuse("no such team data");
}

// Another player's "T": set to this team by whoever accepts their request, or back to none by whoever removes them.
void CheckOthersTeamField(const NodeChange& change, const std::string& player, const std::string& caller,
                          StoreReader& store) {
    // A transaction that found the field naming another team, or none, leaves it as it was.
    if (change.before == change.after) return;
    const int64_t joined = TeamNamedBy(change.after);
    if (joined > 0) {
        const std::string id = std::to_string(joined);
        RequireOfficer(TeamOf(store, id), caller);
        if (TeamNamedBy(change.before) > 0) Refuse("that player is in another team");
        if (store.ReadNode(DbPath("TeamData").Child(id).Child("Request").Child(player)).IsNull())
            Refuse("that player did not ask to join");
        return;
    }
    const int64_t left = TeamNamedBy(change.before);
    if (left <= 0) Refuse("that player is in no team");
    const Team team = TeamOf(store, std::to_string(left));
    const bool mayRemove =
        team.RoleOf(caller) == kLeader || (team.RoleOf(caller) == kCoLeader && team.RoleOf(player) <= 0);
    if (!mayRemove) Refuse("only whoever may remove that player");
}

void CheckOthersApplications(const NodeChange& change, const std::string& player, const std::string& caller,
                             StoreReader& store) {
    // A leader or co-leader who refuses takes their own team's id out of the applicant's list; one who accepted them
    // empties it.
    std::vector<std::string> left = Parts(change.before);
    const std::vector<std::string> after = Parts(change.after);
    if (change.after == Value("")) {
        if (!AcceptedBy(caller, player, store)) Refuse("only the owner, or whoever accepted them, empties them");
        return;
    }
    for (size_t at = 0; at < left.size(); ++at) {
        std::vector<std::string> without = left;
        without.erase(without.begin() + int(at));
        if (without == after) return RequireOfficer(TeamOf(store, left[at]), caller);
    }
    Refuse("only the owner changes their applications");
}

// A team mate adds one entry to a mailbox.
void CheckMailbox(const NodeChange& change, const std::string& box, const std::string& player,
                  const std::string& caller, StoreReader& store) {
    const int64_t teamId = TeamNamedBy(store.ReadNode(DbPath("UserData").Child(player).Child("T")));
    if (teamId <= 0) Refuse("that player is in no team");
    const Team team = TeamOf(store, std::to_string(teamId));
    RequireMember(team, caller);
    RequireMember(team, player);
    if (!change.after.IsMap()) Refuse("a mailbox is only added to");
    ValueMap added = change.after.AsMap();
    const ValueMap& before = MapOf(change.before);
    for (const auto& [key, value] : before) {
        if (box == "E" && (key == "C" || key == "T")) continue;
        if (!added.contains(key) || added.at(key) != value) Refuse("a mailbox keeps what it holds");
        added.erase(key);
    }
    if (box == "C") {
        if (added.size() != 1 || !added.begin()->second.IsText()) Refuse("one card at a time");
        return;
    }
    const int64_t count = IntegerOr(before.ValueOr("C", 0), 0) + 1;
    // As many lives as the request being helped asks for.
    const int64_t need = IntegerOr(change.after.Member("T"), 0);
    if (!kLifeNeeds.contains(need)) Refuse("a mailbox takes the lives a request asks for");
    const bool keepsNeed = !before.contains("T") || before.at("T") == change.after.Member("T");
    added.erase("T");
    const Value* given = added.Find(std::to_string(count));
    if (added.ValueOr("C", Value()) != Value(count) || !given || !given->IsText() || count > need || !keepsNeed ||
        added.size() != 2)
        Refuse("one life at a time");
}

void CheckUserDataWrite(const NodeChange& change, const Segments& at, const std::string& caller, StoreReader& store) {
    if (at.size() < 2) Refuse("not one player's record");
    const std::string& player = at[1];
    if (player == caller) return;
    if (at.size() != 3) Refuse("the owner's only");
    if (at[2] == "T") return CheckOthersTeamField(change, player, caller, store);
    if (at[2] == "A") return CheckOthersApplications(change, player, caller, store);
    if (at[2] == "E" || at[2] == "C") return CheckMailbox(change, at[2], player, caller, store);
    Refuse("the owner's only");
}

// ---- the team document

struct MemberChanges {
    std::set<std::string> added;
    std::set<std::string> removed;
    std::set<std::string> changed;
};

MemberChanges Compare(const ValueMap& before, const ValueMap& after) {
    MemberChanges changes;
    for (const auto& [key, value] : after) {
        if (!before.contains(key))
            changes.added.insert(key);
        else if (before.at(key) != value)
            changes.changed.insert(key);
    }
    for (const auto& [key, value] : before) {
        if (!after.contains(key)) changes.removed.insert(key);
    }
    return changes;
}

void CheckTeamCreation(const RuleSession& session, const std::string& id, const ValueMap& after, StoreReader& store) {
    const std::string caller = CallerKey(session);
    const int64_t number = IntegerOr(Value(id), 0);
    const int64_t drawn = IntegerOr(store.ReadDocument(kTeamCounter).fields.ValueOr("TeamCount", 0), 0);
    if (number > drawn) Refuse("a team goes under an id that was drawn");
    // Under the id its creator drew: another's would make their creation fail.
    if (const std::optional<std::string> drawer = store.DrawerOf(kTeamCounter.Text(), number);
        drawer && *drawer != session.account)
        Refuse("that team id is another's");
    const ValueMap& members = MapField(after, "members");
    if (members.size() != 1 || !members.contains(caller) || RoleIn(members.at(caller)) != kLeader)
        Refuse("a new team has its creator alone, as leader");
    if (!IsTeamName(after.ValueOr("name", Value()))) Refuse("a team's name is letters and digits");
}

// Whether every leader of the team was last active longer ago than a leader keeps the role unattended. An activity
// text starts with its time in seconds from the team times' base; one without a time counts as long ago.
bool AreLeadersAway(const Team& team) {
    const int64_t now = WallClock::NowMs();
    const ValueMap& activities = MapField(team.fields, "memberDatas");
    for (const auto& [key, member] : team.Members()) {
        if (RoleIn(member) != kLeader) continue;
        const std::vector<std::string> parts = Parts(activities.ValueOr(key, Value()));
        const std::optional<int64_t> seconds = parts.empty() ? std::nullopt : Strings::ParseInt64(parts[0]);
        const int64_t active = seconds ? (*seconds + kTeamTimeBase) * 1000 : 0;
        if (active > 0 && now - active <= kLeaderAwayMs) return false;
    }
    return true;
}

void CheckMemberChanges(const RuleSession& session, const std::string& id, const Team& before, const ValueMap& after,
                        StoreReader& store) {
    const std::string caller = CallerKey(session);
    const ValueMap& was = before.Members();
    const ValueMap& now = MapField(after, "members");
    const MemberChanges changes = Compare(was, now);
    const bool isAccountMove =
        changes.added.contains(caller) && std::ranges::any_of(changes.removed, [&](const std::string& key) {
            return session.mayUse && session.mayUse(key) && was.at(key) == now.at(caller);
        });
    if (!changes.added.empty() && int(now.size()) > Rules::kMaxMembers) Refuse("the team is full");
    for (const std::string& key : changes.added) {
        if (RoleIn(now.at(key)) != 0 && !isAccountMove) Refuse("a new member starts as a plain member");
        if (isAccountMove && key == caller) continue;
        if (key == caller) {
            if (IntegerOr(before.fields.ValueOr("teamType", 0), 0) == 0) Refuse("that team takes members by request");
            if (MemberPart(now.at(key), 3) < IntegerOr(before.fields.ValueOr("requireLv", 0), 0) ||
                MemberPart(now.at(key), 4) < IntegerOr(before.fields.ValueOr("requireKey", 0), 0))
                Refuse("the team asks for more");
            continue;
        }
        RequireOfficer(before, caller);
        if (store.ReadNode(DbPath("TeamData").Child(id).Child("Request").Child(key)).IsNull())
            Refuse("that player did not ask to join");
    }
    for (const std::string& key : changes.removed) {
        const bool mayRemove = key == caller || before.RoleOf(caller) == kLeader ||
                               (before.RoleOf(caller) == kCoLeader && RoleIn(was.at(key)) == 0) ||
                               (session.mayUse && session.mayUse(key));
        if (!mayRemove) Refuse("only whoever may remove that member");
    }
    const bool hasLeader = std::ranges::any_of(
        was, [&](const auto& member) { return RoleIn(member.second) == kLeader && now.contains(member.first); });
    for (const std::string& key : changes.changed) {
        const int oldRole = RoleIn(was.at(key));
        const int newRole = RoleIn(now.at(key));
        if (oldRole == newRole) {
            if (key != caller) Refuse("a member changes only their own entry");
            continue;
        }
        // A leader who left hands over after leaving: a team without a leader may be given one. A team whose
        // leaders are all away is taken over by one of its members, who leads before demoting them.
        const bool isHandOver = newRole == kLeader && !hasLeader;
        const bool isTakeOver = newRole == kLeader && key == caller && AreLeadersAway(before);
        if (!isHandOver && !isTakeOver && before.RoleOf(caller) != kLeader) Refuse("the leader only");
        if (Value(Parts(was.at(key)).size()) != Value(Parts(now.at(key)).size()))
            Refuse("a role change keeps the rest");
    }
    const auto coLeaders =
        std::ranges::count_if(now, [](const auto& member) { return RoleIn(member.second) == kCoLeader; });
    if (!changes.changed.empty() && coLeaders > Rules::kMaxCoLeaders) Refuse("at most three co-leaders");

    const ValueMap& oldDatas = MapField(before.fields, "memberDatas");
    const ValueMap& newDatas = MapField(after, "memberDatas");
    const MemberChanges datas = Compare(oldDatas, newDatas);
    for (const auto* keys : {&datas.added, &datas.removed, &datas.changed}) {
        for (const std::string& key : *keys) {
            if (key != caller && !changes.added.contains(key) && !changes.removed.contains(key))
                Refuse("a member changes only their own activity");
        }
    }
    if (after.contains("memberNum") && IntegerOr(after.at("memberNum"), -1) != int64_t(now.size()))
        Refuse("the member count is the number of members");
}

// ---- cup and team event groups

// The fields that the write changes, each with its value before (null: absent) and after (null: removed).
std::vector<std::tuple<std::string, Value, Value>> ChangedFields(const DocumentChange& change) {
    static const ValueMap kNone;
    const ValueMap& before = change.before.fields;
    const ValueMap& after = change.after ? *change.after : kNone;
    std::vector<std::tuple<std::string, Value, Value>> changed;
    for (const auto& [field, value] : after) {
        const Value was = before.ValueOr(field, Value());
        if (was != value) changed.emplace_back(field, was, value);
    }
    for (const auto& [field, value] : before) {
        if (!after.contains(field)) changed.emplace_back(field, value, Value());
    }
    return changed;
}

// A group's counter document: each changed field is one of its counters, raised by one.
void CheckGroupCounters(const DocumentChange& change, std::string_view prefix) {
    if (!change.after) Refuse("a group's counter stays");
    for (const auto& [field, before, after] : ChangedFields(change)) {
        if (!field.starts_with(prefix)) Refuse("not a group's counter");
        if (!after.IsInteger() || after.AsInteger() != IntegerOr(before, 0) + 1) Refuse("a counter goes up by one");
    }
}

bool IsPosition(const std::string& field, int64_t most) {
    return IsTeamId(field) && IntegerOr(Value(field), 0) <= most;
}

// A group document of positions: each changed row is set where none stood, or replaced by its owner, and none goes.
template <class Owner>
void CheckGroupRows(const DocumentChange& change, int64_t positions, Owner owns) {
    if (!change.after) Refuse("a group stays");
    for (const auto& [field, before, after] : ChangedFields(change)) {
        if (!IsPosition(field, positions)) Refuse("a row goes under its position");
        if (!after.IsText() || !owns(after.AsText())) Refuse("one's own row only");
        if (!before.IsNull() && (!before.IsText() || !owns(before.AsText()))) Refuse("that position is another's");
    }
}

// Whether the join counter of a band has reached the member at `position` of `group`: a row goes only where a join
// drew a place. Answers that place's number.
int64_t RequireDrawn(const std::string& group, const std::string& position, int64_t groupSize, int64_t counter) {
    const int64_t member = (IntegerOr(Value(group), 0) - 1) * groupSize + IntegerOr(Value(position), 0);
    if (!IsTeamId(group) || member < 1 || member > counter) Refuse("that position was not drawn");
    return member;
}

// The old row strings name no account, so the server remembers who drew each place of the older cups' counters, and
// a row there is its drawer's. A place drawn before that, or in the game alone, keeps to the name that stands there.
void NoteDrawers(const RuleSession& session, const DocumentChange& change, const std::string& counters,
                 StoreReader& store) {
    for (const auto& [field, before, after] : ChangedFields(change))
        store.NoteDrawer(counters + "/" + field, after.AsInteger(), session.account);
}

void RequireDrawer(const RuleSession& session, const std::string& counter, int64_t place, StoreReader& store) {
    const std::optional<std::string> drawer = store.DrawerOf(counter, place);
    if (drawer && *drawer != session.account) Refuse("that position is another's");
}

// The name of an old row string, name_border_head_time_cup, where the name may hold "_"; none when it is not one.
std::optional<std::string> OldRowName(const Value& row) {
    if (!row.IsText()) return std::nullopt;
    std::vector<std::string> parts = Strings::Split(row.AsText(), '_');
    if (parts.size() < 5) return std::nullopt;
    parts.resize(parts.size() - 4);
    return Strings::Join(parts, "_");
}

// The old row strings carry no account: a row of the older storages keeps to its name once one stands there, and
// goes only where a join drew a place.
void CheckOldRow(const Value& before, const Value& after) {
    const std::optional<std::string> name = OldRowName(after);
    if (!name) Refuse("one's own row only");
    if (!before.IsNull() && OldRowName(before) != name) Refuse("that position is another's");
}

// Whether a row names the caller, by account or by its database form.
bool NamesCaller(const RuleSession& session, const Value& owner) {
    return !session.account.empty() && (owner == Value(session.account) || owner == Value(CallerKey(session)));
}

// The cups' group documents: issue holds a counter for each band, and issue/band/group a row for each position. The
// newest rows end with their owner's account after a "|"; the older ones are old row strings.
void CheckCupGroup(const RuleSession& session, const Segments& at, const DocumentChange& change, StoreReader& store) {
    const bool isNew = at[0].ends_with("_New");
    if (at.size() == 2) {
        CheckGroupCounters(change, "GroupPlayerNum_");
        if (!isNew) NoteDrawers(session, change, at[0] + "/" + at[1], store);
        return;
    }
    if (at.size() != 4 || !IsDecimal(at[1]) || !IsDecimal(at[2])) Refuse("not a cup group");
    if (!change.after) Refuse("a group stays");
    const Document counters = store.ReadDocument(DbPath(at[0]).Child(at[1]));
    const int64_t counter = IntegerOr(counters.fields.ValueOr("GroupPlayerNum_" + at[2], 0), 0);
    const std::string ownMark = "|" + session.account;
    const std::string keyMark = "|" + CallerKey(session);
    const auto owns = [&](const Value& row) {
        return row.IsText() && !session.account.empty() &&
               (row.AsText().ends_with(ownMark) || row.AsText().ends_with(keyMark));
    };
    for (const auto& [field, before, after] : ChangedFields(change)) {
        if (!IsPosition(field, kCupGroupSize)) Refuse("a row goes under its position");
        if (isNew) {
            if (!owns(after)) Refuse("one's own row only");
            if (!before.IsNull() && !owns(before)) Refuse("that position is another's");
        } else {
            CheckOldRow(before, after);
        }
        const int64_t place = RequireDrawn(at[3], field, kCupGroupSize, counter);
        if (!isNew) RequireDrawer(session, at[0] + "/" + at[1] + "/GroupPlayerNum_" + at[2], place, store);
    }
}

// The realtime cups: issue/band/GroupPlayerNum counts the joins, and issue/band/group/position holds its drawer's row.
// The first storage's rows are field maps that name their owner in "userId"; the "_New" roots hold old row strings.
void CheckCupRankWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store) {
    if (at.size() < 4 || !IsDecimal(at[1]) || !IsDecimal(at[2])) Refuse("not a cup group");
    const DbPath band = DbPath(at[0]).Child(at[1]).Child(at[2]);
    const bool isNew = at[0].ends_with("_New");
    if (at.size() == 4 && at[3] == "GroupPlayerNum") {
        if (!change.after.IsInteger() || change.after.AsInteger() != IntegerOr(change.before, 0) + 1)
            Refuse("a counter goes up by one");
        if (isNew) store.NoteDrawer(band.Child(at[3]).Text(), change.after.AsInteger(), session.account);
        return;
    }
    if (at.size() != 5 || !IsPosition(at[4], kCupGroupSize)) Refuse("a row goes under its position");
    if (change.after.IsNull()) Refuse("a group stays");
    if (isNew) {
        CheckOldRow(change.before, change.after);
    } else {
        if (!change.after.IsMap() || !NamesCaller(session, change.after.Member("userId"))) Refuse("one's own row only");
        if (!change.before.IsNull() && !NamesCaller(session, change.before.Member("userId")))
            Refuse("that position is another's");
    }
    const int64_t place =
        RequireDrawn(at[3], at[4], kCupGroupSize, IntegerOr(store.ReadNode(band.Child("GroupPlayerNum")), 0));
    if (isNew) RequireDrawer(session, band.Child("GroupPlayerNum").Text(), place, store);
}

// A team event's rows are "team id_name_badge_score", each written by a member of that team.
void CheckTeamGroup(const RuleSession& session, const Segments& at, const DocumentChange& change, StoreReader& store) {
    if (at.size() == 2) return CheckGroupCounters(change, "TeamGroupNum_");
    if (at.size() != 4) Refuse("not a team group");
    const std::string caller = CallerKey(session);
    CheckGroupRows(change, 30, [&](const std::string& row) {
        const std::vector<std::string> parts = Strings::Split(row, '_');
        return parts.size() >= 4 && IsTeamId(parts[0]) && TeamOf(store, parts[0]).Has(caller);
    });
}

// The storage of the first cups: a counter document and a row document for each player, naming them.
void CheckRankGroup(const RuleSession& session, const Segments& at, const DocumentChange& change, StoreReader& store) {
    if (at.size() < 2 || (at[1] != "CupRank" && at[1] != "HamburgerCupRank")) Refuse("not a listed place");
    if (at.size() == 4 && at[3].starts_with("GroupPlayerNum_")) return CheckGroupCounters(change, "count");
    if (!change.after) Refuse("a group stays");
    if (at.size() == 4) {
        for (const auto& [field, before, after] : ChangedFields(change)) {
            if (field != "CreateTime" || !before.IsNull()) Refuse("a group is made once");
        }
        return;
    }
    if (at.size() != 6 || !IsDecimal(at[2]) || !IsDecimal(at[3]) || !IsPosition(at[5], kCupGroupSize))
        Refuse("not a cup group");
    const Value& owner = change.before.exists ? change.before.fields.ValueOr("userId", Value()) : Value();
    if (!NamesCaller(session, change.after->ValueOr("userId", Value())) ||
        (!owner.IsNull() && !NamesCaller(session, owner)))
        Refuse("one's own row only");
    const Document counter =
        store.ReadDocument(DbPath(at[0]).Child(at[1]).Child(at[2]).Child("GroupPlayerNum_" + at[3]));
    RequireDrawn(at[4], at[5], kCupGroupSize, IntegerOr(counter.fields.ValueOr("count", 0), 0));
}

void CheckGroupDocument(const RuleSession& session, const Segments& at, const DocumentChange& change,
                        StoreReader& store) {
    if (at[0] == "TeamBattleGroup" || at[0] == "TeamTournamentGroup") return CheckTeamGroup(session, at, change, store);
    if (at[0] == "Rank") return CheckRankGroup(session, at, change, store);
    CheckCupGroup(session, at, change, store);
}

// The level pass's subgroups: LevelPassRank/issue/group/GroupPlayerNum counts the joins, and a row at
// issue/group/subgroup/position is its drawer's own, naming them in "i". A player takes away only their own rows.
void CheckLevelPassWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store) {
    if (at.size() < 3 || !IsDecimal(at[1]) || !IsDecimal(at[2])) Refuse("not a level-pass group");
    const DbPath groupPath = DbPath(at[0]).Child(at[1]).Child(at[2]);
    if (at.size() == 4 && at[3] == "GroupPlayerNum") {
        if (!change.after.IsInteger() || change.after.AsInteger() != IntegerOr(change.before, 0) + 1)
            Refuse("a counter goes up by one");
        return;
    }
    if (at.size() != 5 || !IsPosition(at[4], kLevelPassGroupSize)) Refuse("a row goes under its position");
    const auto owns = [&](const Value& row) {
        const Value& owner = row.Member("i");
        return !session.account.empty() && (owner == Value(session.account) || owner == Value(CallerKey(session)));
    };
    if (!change.before.IsNull() && !owns(change.before)) Refuse("that position is another's");
    if (change.after.IsNull()) return;
    if (!change.after.IsMap() || !owns(change.after)) Refuse("one's own row only");
    RequireDrawn(at[3], at[4], kLevelPassGroupSize, IntegerOr(store.ReadNode(groupPath.Child("GroupPlayerNum")), 0));
}

void CheckTeamDocument(const RuleSession& session, const std::string& id, const DocumentChange& change,
                       StoreReader& store) {
    if (!IsTeamId(id)) Refuse("a team's id is a number");
    const std::string caller = CallerKey(session);
    const Team before{change.before.exists, change.before.fields};
    if (!change.after) {
        const ValueMap& members = before.Members();
        if (members.size() > 1 || (members.size() == 1 && !members.contains(caller)))
            Refuse("a team goes only with its last member");
        return;
    }
    const ValueMap& after = *change.after;
    if (!before.exists) return CheckTeamCreation(session, id, after, store);

    for (const auto& [field, value] : after) {
        if (before.fields.ValueOr(field, Value()) == value) continue;
        if (field == "members" || field == "memberDatas" || field == "memberNum") continue;
        if (IsOneOf(field, kSettingsFields)) {
            RequireOfficer(before, caller);
            if (field == "name" && !IsTeamName(value)) Refuse("a team's name is letters and digits");
        } else if (IsOneOf(field, kAnyMemberFields)) {
            if (!before.Has(caller) && !MapField(after, "members").contains(caller)) Refuse("members only");
        } else {
            Refuse("no such team field");
        }
    }
    CheckMemberChanges(session, id, before, after, store);
}

}

namespace Rules {

std::string AccountKey(std::string_view account) {
    std::string key(account);
    if (key.starts_with(kBoundToDotsPrefix)) std::ranges::replace(key, '.', '*');
    return key;
}

Reads ReadsOf(const DbPath& path, bool isDocument) {
    const Segments at = SegmentsOf(path);
    Reads reads;
    if (isDocument) {
        // A cup group's rows are judged by the band's counter in the document.
        if (at.size() == 4 && IsOneOf(at[0], kGroupCollections) && IsDecimal(at[1]))
            reads.documents.push_back(DbPath(at[0]).Child(at[1]));
        return reads;
    }
    // A team's data and index are judged by its members, and a message by the number the counter drew and its drawer.
    if (at.size() >= 2 && (at[0] == "Team" || at[0] == "TeamData") && IsTeamId(at[1])) {
        reads.documents.push_back(kTeamDocuments.Child(at[1]));
        if (at.size() >= 3 && at[0] == "TeamData" && at[2] == "Msg") {
            reads.nodes.push_back(MessageCounter(at[1]));
            if (at.size() == 4 && IsTeamId(at[3]))
                reads.drawers.emplace_back(MessageCounter(at[1]).Text(), IntegerOr(Value(at[3]), 0));
        }
    }
    return reads;
}

void CheckRead(const RuleSession& session, const DbPath& path, bool isDocument, StoreReader& store) {
    if (session.isJob) return;
    const Segments at = SegmentsOf(path);
    if (at.empty()) Refuse("not a listed place");
    if (isDocument) {
        if (at[0] == "UserData") {
            if (at.size() < 2) Refuse("another player's save");
            if (MayUseSave(session, at[1])) return;
            if (!session.mayRead || !session.mayRead(at[1])) Refuse("another player's save");
            return;
        }
        if (at[0] == "TeamData" || IsOneOf(at[0], kGroupCollections)) return;
        Refuse("not a listed place");
    }
    if (at[0] == "Team" || at[0] == "UserRankData" || at[0] == "LadderTournamentData" || IsOneOf(at[0], kCupRoots))
        return;
    if (at[0] == "TeamData") return CheckTeamDataRead(session, at, store);
    if (at[0] == "UserData") return CheckUserDataRead(session, at, store);
    Refuse("not a listed place");
}

void CheckDocumentWrite(const RuleSession& session, const DocumentChange& change, StoreReader& store) {
    if (session.isJob) return;
    const Segments at = SegmentsOf(change.path);
    if (at.empty()) Refuse("not a listed place");
    if (at[0] == "UserData") {
        if (at.size() < 2 || !MayUseSave(session, at[1])) Refuse("another player's save");
        return;
    }
    // The ladder's weekly boards share the cups' collection; the server's jobs alone write them.
    if (at[0] == "Rank" && at.size() > 1 && at[1] == "Ladder") Refuse("boards and recommendations are the server's");
    if (IsOneOf(at[0], kGroupCollections)) return CheckGroupDocument(session, at, change, store);
    if (at[0] != "TeamData" || at.size() < 2) Refuse("not a listed place");
    if (at.size() == 4 && at[1] == "Team" && at[2] == "0") return CheckTeamDocument(session, at[3], change, store);
    if (at.size() == 2 && at[1] == "Team") {
        if (!change.after) Refuse("the team counter stays");
        ValueMap counted = change.before.fields;
        const int64_t drawn = IntegerOr(change.before.fields.ValueOr("TeamCount", 0), 0) + 1;
        counted["TeamCount"] = drawn;
        if (Value(counted) != Value(*change.after)) Refuse("a counter goes up by one");
        store.NoteDrawer(kTeamCounter.Text(), drawn, session.account);
        return;
    }
    Refuse("boards and recommendations are the server's");
}

void CheckNodeWrites(const RuleSession& session, const std::vector<NodeChange>& changes, StoreReader& store) {
    if (session.isJob) return;
    const std::string caller = CallerKey(session);
    for (const NodeChange& change : changes) {
        const Segments at = SegmentsOf(change.path);
        if (at.size() < 2) Refuse("a whole root is no one's to write");
        if (at[0] == "Team") {
            const Team team = TeamOf(store, at[1]);
            if (!team.exists && change.after.IsNull()) continue;
            RequireMember(team, caller);
        } else if (at[0] == "TeamData") {
            CheckTeamDataWrite(session, change, at, store);
        } else if (at[0] == "UserData") {
            CheckUserDataWrite(change, at, caller, store);
        } else if (at[0] == "UserRankData") {
            if (at[1] != caller) Refuse("the owner's only");
        } else if (at[0] == "LadderTournamentData") {
            if (at.size() < 3 || at[2] != caller) Refuse("the owner's only");
        } else if (at[0] == "LevelPassRank") {
            CheckLevelPassWrite(session, change, at, store);
        } else if (IsOneOf(at[0], kCupRoots)) {
            CheckCupRankWrite(session, change, at, store);
        } else {
            Refuse("not a listed place");
        }
    }
}

}
