// The team document: who may found a team, change its settings, and join, leave, lead or remove its members.
#include "services/rules/RuleParts.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include <optional>
#include <set>

namespace RuleParts {

namespace {

// Team fields by who may change them.
const char* const kSettingsFields[] = {WireNames::TeamDocument::kName,         WireNames::TeamDocument::kBadge,
                                       WireNames::TeamDocument::kDescription,  WireNames::TeamDocument::kRequiredLevel,
                                       WireNames::TeamDocument::kRequiredKeys, WireNames::TeamDocument::kType,
                                       WireNames::TeamDocument::kCreated};
const char* const kAnyMemberFields[] = {
    WireNames::TeamDocument::kActivity,         WireNames::TeamDocument::kLastActivity,
    WireNames::TeamDocument::kActivityRolled,   WireNames::TeamDocument::kLeftTreasure,
    WireNames::TeamDocument::kLastLeftTreasure, WireNames::TeamDocument::kTreasureTier,
    WireNames::TeamDocument::kLastTreasureTier, WireNames::TeamDocument::kTreasureTierOffset,
    WireNames::TeamDocument::kRegion,           WireNames::TeamDocument::kFixedRegion,
    WireNames::TeamDocument::kBattleId,         WireNames::TeamDocument::kTournamentId};
// What any member writes of the team's week, by how far the game takes it: the activity climbs to its Friday cap, a
// region is one of the game's, and what the members who left had scored in the treasure is at most a full team's.
struct FigureBound {
    const char* field;
    int64_t least;
    int64_t most;
};
std::vector<FigureBound> FigureBounds() {
    const int64_t leftTreasure = Rules::kMaxMembers * Rules::CurrentLimits().MostWeeklyScore();
    return {{WireNames::TeamDocument::kActivity, 0, Rules::kMostTeamActivity},
            {WireNames::TeamDocument::kLastActivity, 0, Rules::kMostTeamActivity},
            {WireNames::TeamDocument::kRegion, -1, Rules::kMostRegion},
            {WireNames::TeamDocument::kFixedRegion, -1, Rules::kMostRegion},
            {WireNames::TeamDocument::kLeftTreasure, -1, leftTreasure},
            {WireNames::TeamDocument::kLastLeftTreasure, -1, leftTreasure}};
}

// A member's activity entry: its time, then the activities and the team events' scores (the running event's and
// the one before), each at most what a week of levels gives, and the tournament's issue.
void CheckActivityEntry(const Value& entry) {
    if (entry.IsNull()) return;
    const std::vector<std::string> parts = Parts(entry);
    if (parts.empty() || !Strings::ParseInt64(parts[0])) Refuse("an activity starts with its time");
    constexpr size_t kIssue = 9;
    for (size_t at = 1; at < parts.size() && at < kIssue; ++at) {
        const std::optional<int64_t> score = Strings::ParseInt64(parts[at]);
        if (!score || *score < -1 || *score > Rules::CurrentLimits().MostWeeklyScore())
            Refuse("more than a week of levels gives");
    }
    if (parts.size() > kIssue + 1) Refuse("an activity has ten fields");
}

// A member's entry without its role, its first part.
std::string_view AfterRole(const Value& member) {
    if (!member.IsText()) return {};
    const std::string& text = member.AsText();
    return std::string_view(text).substr(std::min(text.find('_'), text.size()));
}

// A leader away longer than this, 42 days, may be replaced by a member of the team.
constexpr int64_t kLeaderAwayMs = 3'628'800'000;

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

// A player founds at most so many teams a day, so that one account does not fill the search and the recommended
// teams with teams of its own.
constexpr int64_t kTeamsFoundedPerDay = 3;
std::string TeamsFounded(const std::string& founder) {
    return "TeamsFounded/" + founder + "/" + std::to_string(WallClock::NowMs() / 86'400'000);
}

// Who leaves the team `id` is in none from then on, unless what was noted last of them names another team.
void NoteLeft(const std::string& key, const std::string& id, StoreReader& store) {
    std::optional<int64_t> last;
    const std::vector<std::string> listed = TeamsListing(key, store, &last);
    if (std::ranges::any_of(listed, [&](const std::string& other) { return other != id; })) return;
    if (last && store.DrawerOf(Rules::kKeptDrawers + key, *last) == "0") return;
    NoteMembershipAfter(key, "0", last, store);
}

void CheckTeamCreation(const RuleSession& session, const std::string& id, const ValueMap& after, StoreReader& store) {
    const std::string caller = CallerKey(session);
    const int64_t number = IntegerOr(Value(id), 0);
    const int64_t drawn = IntegerOr(store.ReadDocument(kTeamCounter).fields.ValueOr(WireNames::kTeamCount, 0), 0);
    if (number > drawn) Refuse("a team goes under an id that was drawn");
    // Under the id its creator drew: another's would make their creation fail.
    if (const std::optional<std::string> drawer = store.DrawerOf(kTeamCounter.Text(), number);
        drawer && *drawer != session.account)
        Refuse("that team id is another's");
    const ValueMap& members = MapField(after, WireNames::TeamDocument::kMembers);
    if (members.size() != 1 || !members.contains(caller) || RoleIn(members.at(caller)) != kLeader)
        Refuse("a new team has its creator alone, as leader");
    CheckOwnLevelAndKeys(caller, MemberPart(members.at(caller), WireNames::MemberEntry::kLevel),
                         MemberPart(members.at(caller), WireNames::MemberEntry::kKeys), store);
    if (!IsTeamName(after.ValueOr(WireNames::TeamDocument::kName, Value())))
        Refuse("a team's name is letters and digits");
    const std::optional<int64_t> noted = RequireInNoOtherTeam(caller, id, store);
    if (store.RemembersDrawers()) {
        const int64_t founded = store.LastDrawn(TeamsFounded(caller)).value_or(0);
        if (founded >= kTeamsFoundedPerDay) Refuse(Rules::kNewTeamsToday);
        store.ClaimDrawer(TeamsFounded(caller), founded + 1, session.account, "refused: no more new teams today");
    }
    NoteMembershipAfter(caller, id, noted, store);
}

// Whether every leader of the team was last active longer ago than a leader keeps the role unattended. An activity
// text starts with its time in seconds from the team times' base; one without a time counts as long ago.
bool AreLeadersAway(const Team& team) {
    const int64_t now = WallClock::NowMs();
    const ValueMap& activities = MapField(team.Fields(), WireNames::TeamDocument::kActivities);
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
    const ValueMap& now = MapField(after, WireNames::TeamDocument::kMembers);
    const MemberChanges changes = Compare(was, now);
    const bool isAccountMove =
        changes.added.contains(caller) && std::ranges::any_of(changes.removed, [&](const std::string& key) {
            return session.mayUse && session.mayUse(key) && was.at(key) == now.at(caller);
        });
    if (!changes.added.empty() && int(now.size()) > Rules::kMaxMembers) Refuse(Rules::kTeamIsFull);
    const Team joined = Team::Viewing(true, after);
    for (const std::string& key : changes.added) {
        if (RoleIn(now.at(key)) != 0 && !isAccountMove) Refuse("a new member starts as a plain member");
        RequireNameFree(joined, key, MemberName(now.at(key)));
        const bool isMoved = isAccountMove && key == caller;
        NoteMembershipAfter(key, id, RequireInNoOtherTeam(key, id, store), store, !isMoved);
        if (isMoved) continue;
        if (key == caller) {
            if (IntegerOr(before.Fields().ValueOr(WireNames::TeamDocument::kType, 0), 0) == 0)
                Refuse("that team takes members by request");
            // What a joiner states of their level and keys is theirs, but no more than the game lets anyone reach.
            CheckOwnLevelAndKeys(key, MemberPart(now.at(key), WireNames::MemberEntry::kLevel),
                                 MemberPart(now.at(key), WireNames::MemberEntry::kKeys), store);
            if (MemberPart(now.at(key), WireNames::MemberEntry::kLevel) <
                    IntegerOr(before.Fields().ValueOr(WireNames::TeamDocument::kRequiredLevel, 0), 0) ||
                MemberPart(now.at(key), WireNames::MemberEntry::kKeys) <
                    IntegerOr(before.Fields().ValueOr(WireNames::TeamDocument::kRequiredKeys, 0), 0))
                Refuse("the team asks for more");
            continue;
        }
        RequireOfficer(before, caller);
        if (store.ReadNode(DbPath(WireNames::kTeamData).Child(id).Child(WireNames::kJoinRequests).Child(key)).IsNull())
            Refuse("that player did not ask to join");
    }
    // A team has one leader. The leader goes only by leaving, and hands the team over as they do; another member is
    // removed by the leader, or a plain member by a co-leader.
    const int callerRole = before.RoleOf(caller);
    for (const std::string& key : changes.removed) {
        const int role = RoleIn(was.at(key));
        const bool isOwn = key == caller || (session.mayUse && session.mayUse(key));
        if (isAccountMove && isOwn && key != caller && was.at(key) == now.at(caller)) NoteMove(key, caller, store);
        if (!isOwn && role == kLeader) Refuse(Rules::kNobodyRemovesTheLeader);
        if (!isOwn && callerRole != kLeader && !(callerRole == kCoLeader && role == 0)) Refuse(Rules::kWhoRemovesWhom);
        NoteLeft(key, id, store);
    }
    const auto leadersIn = [](const ValueMap& members) {
        return std::ranges::count_if(members, [](const auto& member) { return RoleIn(member.second) == kLeader; });
    };
    // A member takes over a team whose leaders are all away 42 days (or that has none): in the one write that makes
    // them its leader, every leader of before becomes a plain member.
    const bool isTakeOver = callerRole >= 0 && callerRole != kLeader && now.contains(caller) &&
                            RoleIn(now.at(caller)) == kLeader && AreLeadersAway(before);
    bool isLeadGiven = false;
    bool isRoleChanged = false;
    for (const std::string& key : changes.changed) {
        const int oldRole = RoleIn(was.at(key));
        const int newRole = RoleIn(now.at(key));
        if (oldRole == newRole) {
            if (key != caller) Refuse("a member changes only their own entry");
            CheckOwnLevelAndKeys(key, MemberPart(now.at(key), WireNames::MemberEntry::kLevel),
                                 MemberPart(now.at(key), WireNames::MemberEntry::kKeys), store, &was.at(key));
            if (MemberName(now.at(key)) != MemberName(was.at(key)))
                RequireNameFree(joined, key, MemberName(now.at(key)));
            continue;
        }
        isRoleChanged = true;
        if (newRole != 0 && newRole != kLeader && newRole != kCoLeader) Refuse("no such role");
        // The role is the entry's first part: the rest of it, the member's head, level and name, stays as it was.
        if (AfterRole(was.at(key)) != AfterRole(now.at(key))) Refuse("a role change changes the role alone");
        isLeadGiven = isLeadGiven || newRole == kLeader;
        // The leader changes anyone's role; a member steps down from their own; a taking over leads and demotes the
        // leaders who were away.
        const bool mayChange =
            callerRole == kLeader || (key == caller && newRole == 0) ||
            (isTakeOver && ((key == caller && newRole == kLeader) || (oldRole == kLeader && newRole == 0)));
        if (!mayChange) Refuse(Rules::kOnlyLeaderChangesRoles);
    }
    // The leader's role is handed over, not shared: whoever gives it becomes a plain member in the same write (or
    // leaves with it), and the team has one leader after it. None is left without one: a leader who leaves names the
    // next in the write that takes them out.
    if (isLeadGiven && callerRole == kLeader && now.contains(caller) && RoleIn(now.at(caller)) != 0)
        Refuse("the leader who hands over the lead becomes a plain member");
    if (isLeadGiven && leadersIn(now) != 1) Refuse("a team has one leader");
    if (leadersIn(was) > 0 && leadersIn(now) == 0) Refuse("a team keeps a leader: a leader hands it over as they go");
    const auto coLeaders =
        std::ranges::count_if(now, [](const auto& member) { return RoleIn(member.second) == kCoLeader; });
    if (isRoleChanged && coLeaders > Rules::kMaxCoLeaders) Refuse(Rules::kMostCoLeaders);

    const ValueMap& oldDatas = MapField(before.Fields(), WireNames::TeamDocument::kActivities);
    const ValueMap& newDatas = MapField(after, WireNames::TeamDocument::kActivities);
    const MemberChanges datas = Compare(oldDatas, newDatas);
    for (const auto* keys : {&datas.added, &datas.removed, &datas.changed}) {
        for (const std::string& key : *keys) {
            if (key != caller && !changes.added.contains(key) && !changes.removed.contains(key))
                Refuse("a member changes only their own activity");
            CheckActivityEntry(newDatas.ValueOr(key, Value()));
        }
    }
    if (after.contains(WireNames::TeamDocument::kMemberCount) &&
        IntegerOr(after.at(WireNames::TeamDocument::kMemberCount), -1) != int64_t(now.size()))
        Refuse("the member count is the number of members");
}

}

void CheckTeamDocument(const RuleSession& session, const std::string& id, const DocumentChange& change,
                       StoreReader& store) {
    if (!IsTeamId(id)) Refuse("a team's id is a number");
    const std::string caller = CallerKey(session);
    const Team before = Team::Viewing(change.before.exists, change.before.fields);
    if (!change.after) {
        const ValueMap& members = before.Members();
        if (members.size() > 1 || (members.size() == 1 && !members.contains(caller)))
            Refuse("a team goes only with its last member");
        for (const auto& [key, member] : members) NoteLeft(key, id, store);
        return;
    }
    const ValueMap& after = *change.after;
    // The figures come after the members' entries: a member's scores count the levels their entry climbs in the
    // same write.
    if (!before.exists) {
        CheckTeamCreation(session, id, after, store);
        return CheckTeamFigures(session, id, before, after, store);
    }
    // A team with no members is gone: its last member's leaving deletes it, so that its entry and its data go too.
    if (MapField(after, WireNames::TeamDocument::kMembers).empty()) Refuse("a team goes with its last member");

    for (const auto& [field, value] : after) {
        if (before.Fields().ValueOr(field, Value()) == value) continue;
        if (field == WireNames::TeamDocument::kMembers || field == WireNames::TeamDocument::kActivities ||
            field == WireNames::TeamDocument::kMemberCount)
            continue;
        if (IsOneOf(field, kSettingsFields)) {
            RequireOfficer(before, caller);
            if (field == WireNames::TeamDocument::kName && !IsTeamName(value))
                Refuse("a team's name is letters and digits");
        } else if (IsOneOf(field, kAnyMemberFields)) {
            if (!before.Has(caller) && !MapField(after, WireNames::TeamDocument::kMembers).contains(caller))
                Refuse(Rules::kMembersOnly);
            for (const FigureBound& bound : FigureBounds()) {
                if (field != bound.field) continue;
                const int64_t figure = IntegerOr(value, bound.least - 1);
                if (!value.IsInteger() || figure < bound.least || figure > bound.most)
                    Refuse("a team's figures are what the game reaches");
            }
        } else {
            Refuse("no such team field");
        }
    }
    CheckMemberChanges(session, id, before, after, store);
    CheckTeamFigures(session, id, before, after, store);
}

}
