// Who belongs to which team: creating, editing, joining, leaving and removing, roles, the move to a new account,
// and finding teams by name or by recommendation.
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

#include <algorithm>

namespace FirebaseDbMgr {

using TeamBackend::OwnKey;
using TeamBackend::OwnTeamId;

namespace {

constexpr int kMaxMembers = TeamWire::kMostMembers;

using Texts = OrderedMap<std::string, std::string>;

// A field that is missing or isn't a map gives an empty map, the same as a field holding no
// entries. Code that has to tell a vanished team from an empty one asks HasMembers first.
Texts TextsOf(const ValueMap& fields, std::string_view name) {
    Texts map;
    if (const Value* stored = fields.Find(name); stored && stored->IsMap())
        for (const auto& [key, value] : stored->AsMap()) map[key] = TeamWire::Text(value);
    return map;
}

// The way back from TextsOf. Callers edit the text map and hand over the complete result,
// untouched entries included, not just the entry that changed.
ValueMap ValuesOf(const Texts& map) {
    ValueMap values;
    for (const auto& [key, text] : map) values[key] = text;
    return values;
}

// A team counts as present when its document exists and its members field is a map, even an empty
// one. Joining, removal, role changes and the account move each return an empty DocumentWrite when
// this fails, so they never bring a deleted team back with a half-filled document.
bool HasMembers(const Document& document) {
    const Value* members = document.fields.Find(WireNames::TeamDocument::kMembers);
    return document.exists && members && members->IsMap();
}

// Missing fields and values that aren't numbers read as 0, so a counter that has never been
// written starts from 0 and sums need no check of their own.
int StoredInt(const Document& document, std::string_view field) {
    const Value* value = document.fields.Find(field);
    const std::optional<int64_t> number = value ? TeamWire::Number(*value) : std::nullopt;
    return number ? int(*number) : 0;
}

// A new member's activity: none this week before today, and today's two for joining.
std::string NewMemberActivity() {
    // The 2 for today has to agree with what the team's total gains: CreateTeam starts the total
    // at 2 and AddTeamMember adds 2 to it, while a removal takes the leaver's own score off again.
    return WireNames::Packed({{WireNames::Activity::kTime, ChatMessage::GetTimeStr(-1)},
                              {WireNames::Activity::kWeek, "0"},
                              {WireNames::Activity::kToday, "2"}});
}

// What the last run of a membership transaction decided.
struct MemberRun {
    // Needed because a transaction that declines to write still ends with an Ok status.
    // AddTeamMember sets it once its checks have passed, and its completion callback shows a tip
    // when it is still false.
    bool written = false;
    // Set when the last member went and the document was deleted with them. The completion
    // callback then also removes the team's realtime nodes.
    bool deleted = false;
    // A mate of the team goes by the name of the member to be added.
    bool nameHeld = false;
    // The team had gone: its document holds no members.
    bool gone = false;
    // The team as this run leaves it, for updating the local copy without reading the document
    // again. It stays empty when the run wrote nothing, deleted the team, or TeamOf could make no
    // team of the document.
    std::optional<TeamData> merged;
};

// Who leads once the leader has gone: a co-leader before a plain member, then the highest level plus keys, then the
// smaller account key.
std::string NextLeader(const Texts& members) {
    // Stays empty when there are no members, so the caller has to look the answer up before using
    // it.
    std::string best;
    std::pair<bool, int> bestRank{false, -1};
    for (const auto& [key, wire] : members) {
        const TeamMemberData member(key, wire);
        // Pairs compare by their first part, then their second. A co-leader with level 5 and 1 key
        // ranks {true, 6} and goes before a plain member with level 40 and 10 keys at {false, 50}.
        const std::pair<bool, int> rank{member.role == TeamRole::CoLeader, member.lv + member.key};
        // The first member is taken whatever their rank. On equal ranks the smaller key wins, so
        // the choice doesn't depend on the order in which the map is walked.
        if (best.empty() || rank > bestRank || (rank == bestRank && key < best)) {
            best = key;
            bestRank = rank;
        }
    }
    return best;
}

// A document with its member maps replaced, as a team.
std::optional<TeamData> WithMembers(const Document& document, int teamId, const Texts& members, const Texts& datas) {
    // Everything but the members comes from the document as it was read. Activity and treasure
    // totals are therefore still the old ones, and a caller that changes them has to set them on
    // the result.
    std::optional<TeamData> team = TeamBackend::TeamOf(document, teamId);
    if (!team) return std::nullopt;
    team->members = members;
    team->memberDatas = datas;
    // Counted from the new map, not taken from the stored count, which still describes the
    // document before the change.
    team->memberNum = int(members.size());
    return team;
}

}

// ---- creating and editing ----

void CreateTeam(const std::string& name, int badge, const std::string& desc, int teamType, int requireLv,
                int requireKey, Callback<bool> callback) {
    // Founding takes two transactions in a row: the first draws a number from the shared counter,
    // the second writes the team document under that number. Local state and the realtime nodes
    // follow only once both have succeeded.
    DocumentDatabase* documents = Documents();
    if (!documents) return callback(false);
    // The founder's entry names them: a name the server takes from no member founds nothing, and the player is told.
    if (TeamBackend::RefusesOwnName()) return callback(false);
    // Shared between the two callbacks, which run after this function may have returned. A
    // repeated run of the transaction overwrites the number, so the completion callback sees the
    // last one.
    const auto teamId = std::make_shared<int>(0);
    documents->RunTransaction(
        DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams})),
        Unowned([teamId](const Document& counter) {
            *teamId = std::max(StoredInt(counter, WireNames::kTeamCount), 0) + 1;
            // The new number is at least 1, as the rest of the code takes 0 and below for no team.
            // A counter at 41 gives 42, while a missing or negative one gives 1.
            return DocumentWrite::MergeFields({{WireNames::kTeamCount, *teamId}});
        }),
        Unowned([=](const Status& counted) {
            if (!counted.Ok()) {
                TeamBackend::ShowRefusal(counted, true);
                return callback(false);
            }
            // From here on the number is used up. If writing the team document fails, the counter
            // isn't turned back, and the next team gets a higher number.
            const int id = *teamId;
            const std::string own = PlayerData::GetAccountId_DB();
            // Built beside the document fields so that SetTeamId can install the team without
            // reading it back. The two must hold the same values: a field added to one and not the
            // other leaves this device with a different team than the server.
            TeamData team;
            team.id = id;
            team.name = name;
            team.badge = badge;
            team.desc = desc;
            team.members[own] = TeamWire::OwnMemberString(int(TeamRole::Leader), 0);
            team.memberDatas[own] = NewMemberActivity();
            team.requireLv = requireLv;
            team.requireKey = requireKey;
            team.memberNum = 1;
            team.region = PlayerData::RemoteCountryCode();
            team.teamActivityScore = 2;
            team.teamType = teamType;
            // The members and activities are taken from the team built above, so the founder has
            // the same entry in the document as in the local copy.
            const ValueMap fields = {{WireNames::TeamDocument::kName, name},
                                     {WireNames::TeamDocument::kBadge, badge},
                                     {WireNames::TeamDocument::kDescription, desc},
                                     {WireNames::TeamDocument::kCreated, TimeU::Now()},
                                     {WireNames::TeamDocument::kRegion, team.region},
                                     {WireNames::TeamDocument::kMemberCount, 1},
                                     {WireNames::TeamDocument::kMembers, ValuesOf(team.members)},
                                     {WireNames::TeamDocument::kRequiredLevel, requireLv},
                                     {WireNames::TeamDocument::kRequiredKeys, requireKey},
                                     {WireNames::TeamDocument::kType, teamType},
                                     {WireNames::TeamDocument::kActivities, ValuesOf(team.memberDatas)},
                                     {WireNames::TeamDocument::kActivity, 2},
                                     {WireNames::TeamDocument::kLeftTreasure, 0}};
            // Fetched afresh because this runs in a later callback, when the database asked for at
            // the start may no longer be available.
            DocumentDatabase* again = Documents();
            if (!again) return callback(false);
            again->RunTransaction(TeamBackend::TeamDocument(id),
                                  Unowned([fields](const Document&) { return DocumentWrite::MergeAll(fields); }),
                                  Unowned([=](const Status& created) {
                                      if (!created.Ok()) {
                                          TeamBackend::ShowRefusal(created, true);
                                          return callback(false);
                                      }
                                      // Has to come before UpdateTeamToDatabase below, which is
                                      // given myTeamData() and so needs the new team to be
                                      // installed already.
                                      SetTeamId(id, name, badge, &team);
                                      DebugEx::LogErrorFormat("create team teamId:{0}", id);
                                      CreateTeam_DB(id);
                                      UpdateTeamToDatabase(myTeamData());
                                      UpdateUserDataInfoToDatabase({}, false);
                                      RemoveAllUserDataTeamRequestFromDatabase(PlayerData::GetAccountId_DB(), {});
                                      callback(true);
                                      EventMgr::RuvEvent2("Team", "K1", "Create");
                                  }));
        }));
}

// Starts the new team's four realtime counters at 0. It comes after the team document has been
// written, and its result is not awaited: the empty last argument passes no callback.
void CreateTeam_DB(int teamId) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    database->UpdateChildren(TeamBackend::TeamNode(teamId),
                             {{WireNames::kMessageCount, 0},
                              {WireNames::kLifeRequestCount, 0},
                              {WireNames::kLifeRequestChanges, 0},
                              {WireNames::kJoinRequestChanges, 0}},
                             {});
}

void EditTeam(const std::string& name, int badge, const std::string& desc, int teamType, int requireLv, int requireKey,
              Callback<bool> callback) {
    DocumentDatabase* documents = Documents();
    const int teamId = OwnTeamId();
    // The team number is taken once, before the transaction starts, so the document read, the
    // write and the log all concern the same team even if the player changes teams in the
    // meantime.
    if (!documents || teamId <= 0) return callback(false);
    // Only what the edit form can change. Members, activity and counts are left out, so an edit
    // can't put an older member list over a join or a removal made by someone else.
    const ValueMap fields = {{WireNames::TeamDocument::kName, name},
                             {WireNames::TeamDocument::kBadge, badge},
                             {WireNames::TeamDocument::kDescription, desc},
                             {WireNames::TeamDocument::kRequiredLevel, requireLv},
                             {WireNames::TeamDocument::kRequiredKeys, requireKey},
                             {WireNames::TeamDocument::kType, teamType}};
    // The team as the edit leaves its document, with every mate who joined or left since this game last read it.
    const auto edited = std::make_shared<std::optional<TeamData>>();
    // Each run fills the shared team again from the document it was given, then lays the edited
    // values over it. When no team can be made of the document the fields are written all the
    // same, and the search entry falls back to the local team.
    documents->RunTransaction(TeamBackend::TeamDocument(teamId), Unowned([=](const Document& document) {
                                  *edited = TeamBackend::TeamOf(document, teamId);
                                  if (TeamData* team = edited->has_value() ? &**edited : nullptr) {
                                      team->name = name;
                                      team->badge = badge;
                                      team->desc = desc;
                                      team->teamType = teamType;
                                      team->requireLv = requireLv;
                                      team->requireKey = requireKey;
                                  }
                                  return DocumentWrite::MergeAll(fields);
                              }),
                              Unowned([=](const Status& status) {
                                  if (!status.Ok()) {
                                      TeamBackend::ShowRefusal(status, true);
                                      return callback(false);
                                  }
                                  // The local team may be gone by the time the server answers, so
                                  // it is looked up again here and skipped if absent.
                                  if (TeamData* team = myTeamData()) {
                                      team->desc = desc;
                                      team->teamType = teamType;
                                      team->requireLv = requireLv;
                                      team->requireKey = requireKey;
                                  }
                                  callback(true);
                                  // The search entry goes from the document as the edit left it: the server takes the
                                  // entry only as the team document holds it.
                                  UpdateTeamToDatabase(edited->has_value() ? &**edited : myTeamData());
                                  DebugEx::LogErrorFormat("Edit team teamId:{0}", teamId);
                              }));
}

// ---- joining ----

void AddTeamMember(const TeamData& teamData, const std::string& memberId, const std::string& data,
                   Callback<bool> callback) {
    DocumentDatabase* documents = Documents();
    if (!documents) return callback(false);
    // The document's maps are keyed by the database form of an account id, so the id is converted
    // once and the same key serves both maps and the comparisons with the player's own key.
    const std::string key = PlayerData::GetAccountId_DB(memberId);
    const int teamId = teamData.id;
    const auto run = std::make_shared<MemberRun>();
    // The checks run against the document as the transaction reads it, not against the caller's
    // teamData, which may be out of date. Each refusal returns an empty write and leaves its
    // reason in run.
    documents->RunTransaction(
        TeamBackend::TeamDocument(teamId), Unowned([=](const Document& document) {
            *run = {};
            run->gone = !HasMembers(document);
            if (run->gone) return DocumentWrite{};
            Texts members = TextsOf(document.fields, WireNames::TeamDocument::kMembers);
            // Tested before the entry is added, so a team one short of the limit takes this member
            // and is then full.
            if (members.size() >= size_t(kMaxMembers)) return DocumentWrite{};
            // The name is read out of the member string that would be stored, and the member's own
            // key is handed along with it.
            run->nameHeld = TeamBackend::IsNameOfAMate(TeamMemberData(key, data).name, members, key);
            if (run->nameHeld) return DocumentWrite{};
            run->written = true;
            // An assignment, so a key that is already in the map has its entry replaced and is not
            // counted twice. The member count below is taken from the map's size.
            members[key] = data;
            Texts datas = TextsOf(document.fields, WireNames::TeamDocument::kActivities);
            datas[key] = NewMemberActivity();
            // Joining is worth 2 points, the same 2 that the new member's activity entry holds for
            // today. A team at 14 goes to 16, and one with no stored activity to 2.
            const int activity = StoredInt(document, WireNames::TeamDocument::kActivity) + 2;
            run->merged = WithMembers(document, teamId, members, datas);
            if (run->merged) run->merged->teamActivityScore = activity;
            return DocumentWrite::MergeFields({{WireNames::TeamDocument::kMembers, ValuesOf(members)},
                                               {WireNames::TeamDocument::kActivities, ValuesOf(datas)},
                                               {WireNames::TeamDocument::kMemberCount, int(members.size())},
                                               {WireNames::TeamDocument::kActivity, run->merged ? activity : 2}});
        }),
        Unowned([=](const Status& status) {
            if (!status.Ok()) {
                TeamBackend::ShowRefusal(status, key == PlayerData::GetAccountId_DB());
                return callback(false);
            }
            if (!run->written) {
                const bool isOwn = key == PlayerData::GetAccountId_DB();
                // The order of the tests matters: a vanished team is reported as such before
                // anything else, and a full team is what remains, being the only other way to end
                // up with nothing written. The name tip differs for the player's own name and an
                // applicant's.
                TeamBackend::ShowTip(run->gone                ? TeamBackend::kTeamGoneTip
                                     : run->nameHeld && isOwn ? TeamBackend::kNameOfAMateTip
                                     : run->nameHeld          ? TeamBackend::kNameOfAMateOfApplicantTip
                                                              : TeamBackend::kTeamFullTip);
                return callback(false);
            }
            const TeamData* merged = run->merged ? &*run->merged : nullptr;
            const bool isOwn = key == PlayerData::GetAccountId_DB();
            // The save holds the team before its record is known here: what the team's events choose as the record
            // arrives (the treasure's tier of the week, a battle's place) is written to the team, where with no team
            // saved yet it went nowhere. Another team's document must not stand in for the player's own.
            const bool ownTeam = isOwn || teamId == OwnTeamId();
            // SetTeamId is used when the player enters a team this device doesn't have them in
            // yet. If the team is already their own, whether they or a mate was added, only the
            // team data is refreshed.
            if (isOwn && teamId != OwnTeamId())
                SetTeamId(teamData.id, teamData.name, teamData.badge, merged);
            else if (ownTeam)
                SetMyTeamData(merged);
            // Reads the local team just set above. For someone else's team it is skipped, since
            // myTeamData() would then be a different team from the one that was joined.
            if (ownTeam) UpdateTeamToDatabase(myTeamData());
            if (isOwn) {
                UpdateUserDataInfoToDatabase({}, false);
                EventMgr::RuvEvent2("Team", "K1", "Join");
            } else if (myTeamData()) {
                teamLocalData().SetCurTeamData(*myTeamData());
            }
            // Done for whoever was added, the player or an applicant, and only after the join is
            // written, so a refused join leaves the requests standing.
            RemoveAllUserDataTeamRequestFromDatabase(key, {});
            callback(true);
            DebugEx::LogErrorFormat("add team teamId:{0}", teamId);
        }));
}

// ---- leaving and removing ----

namespace {

// Clears a removed member's team field only where it still names this team; answers whether the removal may go on.
void ClearTeamFieldOf(const std::string& memberKey, int teamId, Callback<const Status&> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    database->RunTransaction(
        TeamBackend::UserNode(memberKey).Child(WireNames::Record::kTeam), Unowned([teamId](const Value& stored) {
            // Checked and cleared in one transaction, because the member may have joined elsewhere
            // meanwhile. When removing from team 7, a field naming 7 becomes "0", while one naming
            // 9, an empty one or an unreadable one is returned as it was.
            const std::string text = TeamWire::Text(stored);
            const std::optional<int> named = text.empty() ? std::nullopt : Strings::ParseInt(TeamWire::Fields(text)[0]);
            return named == teamId ? Value("0") : stored;
        }),
        Unowned([done](const Result<Value>& written) { done(written); }));
}

}

// The two cases work in opposite order. For the player themselves the document goes first and the
// local state after it; for a mate the team field in their record is cleared first, then the
// document.
void LeaveTeam(const std::string& memberId, Callback<> callback, Callback<> failCallback) {
    const int teamId = OwnTeamId();
    if (!Documents() || teamId <= 0) return;
    const std::string key = PlayerData::GetAccountId_DB(memberId);
    if (key == PlayerData::GetAccountId_DB()) {
        // The player stays in the team on this device until the server has let them go: the team's document, which
        // is what keeps a player in a team, first (the player's own field, cleared first, would tell this device they
        // were out already), then the field. A leave not written says why and leaves the player where they were.
        return RemoveMemberFormTeamDoc(teamId, key, Unowned([=] {
                                           // The answer may come after the player has entered
                                           // another team. Only if they are still in the team they
                                           // asked to leave is the local team reset.
                                           if (OwnTeamId() == teamId) {
                                               SetTeamId(0, "", -1, nullptr);
                                               UpdateUserDataInfoToDatabase({}, false);
                                           }
                                           callback();
                                       }),
                                       failCallback);
    }
    // A member whose field already names no team, or another, still leaves this team's document.
    ClearTeamFieldOf(key, teamId, Unowned([=](const Status& cleared) {
                         // If the field can't be cleared the document is left alone, so the member
                         // doesn't vanish from the team while their own record still names it.
                         if (!cleared.Ok()) {
                             TeamBackend::ShowRefusal(cleared, false);
                             if (failCallback) failCallback();
                             return;
                         }
                         RemoveMemberFormTeamDoc(teamId, key, callback, failCallback);
                     }));
}

void FollowTeamLeftElsewhere() {
    // Taken before SetTeamId below resets the team, since OwnTeamId() would no longer give the
    // number needed to remove the entry from the document.
    const int teamId = OwnTeamId();
    if (!Documents() || teamId <= 0) return;
    const std::string key = PlayerData::GetAccountId_DB();
    SetTeamId(0, "", -1, nullptr);
    // The document follows once the player's own record has been updated, the reverse of
    // LeaveTeam, because here the team has already been left and this device only catches up. No
    // callbacks are passed on.
    UpdateUserDataInfoToDatabase(Unowned([=] { RemoveMemberFormTeamDoc(teamId, key, {}, {}); }), false);
}

void UpdateUserDataTeamIdToDatabase(const std::string& playerId, int teamId, const std::string& teamName, int teamBadge,
                                    Callback<int, const Status&> callback) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    // Sets the team field in a given player's record. The callback gets teamId when an empty field
    // or one naming another team was replaced, and -1 when the field already named this team or
    // the write failed.
    const std::string key = PlayerData::GetAccountId_DB(playerId);
    const std::string text = TeamWire::TeamText(teamId, teamName, teamBadge);
    const auto changed = std::make_shared<int>(-1);
    database->RunTransaction(TeamBackend::UserNode(key).Child(WireNames::Record::kTeam),
                             Unowned([=](const Value& stored) {
                                 *changed = -1;
                                 const std::string old = TeamWire::Text(stored);
                                 if (old.empty()) {
                                     *changed = teamId;
                                     return Value(text);
                                 }
                                 const std::optional<int> first = Strings::ParseInt(TeamWire::Fields(old)[0]);
                                 if (!first) return Value(text);
                                 // Only the number is compared. With teamId 7, a stored text
                                 // naming 7 stays as it is even if its name or badge differ, while
                                 // one naming 3 is replaced by the new text.
                                 if (*first == teamId) return stored;
                                 *changed = teamId;
                                 return Value(text);
                             }),
                             Unowned([=](const Result<Value>& written) {
                                 if (callback) callback(written.Ok() ? *changed : -1, written);
                             }));
}

// The id is used as a map key without conversion, so it must already be in its database form.
// LeaveTeam and FollowTeamLeftElsewhere both convert it before calling.
void RemoveMemberFormTeamDoc(int teamId, const std::string& memberId, Callback<> callback, Callback<> failCallback) {
    DocumentDatabase* documents = Documents();
    if (!documents) return;
    const auto run = std::make_shared<MemberRun>();
    documents->RunTransaction(
        TeamBackend::TeamDocument(teamId), Unowned([=](const Document& document) {
            *run = {};
            if (!HasMembers(document)) return DocumentWrite{};
            Texts members = TextsOf(document.fields, WireNames::TeamDocument::kMembers);
            const std::string* leaving = members.Find(memberId);
            // The role has to be read before the entry is erased on the next line. Someone who
            // isn't in the map counts as no leader, so no new one is chosen.
            const bool wasLeader = leaving && TeamMemberData(memberId, *leaving).role == TeamRole::Leader;
            members.erase(memberId);
            // A leader who leaves hands the team over in the same write: to a co-leader, else to the member with
            // the highest level and keys.
            if (wasLeader) {
                // The role is the first character of a member entry, so only that character is
                // swapped and the rest is kept. The lookup finds nobody when the leader was the
                // last member, and the document is deleted further down.
                if (std::string* next = members.Find(NextLeader(members)))
                    *next = std::to_string(int(TeamRole::Leader)) + next->substr(1);
            }
            Texts datas = TextsOf(document.fields, WireNames::TeamDocument::kActivities);
            // Both stay 0 when the leaver has no activity entry, so the team's totals then change
            // only by the lower limit on activity.
            int today = 0;
            int treasure = 0;
            if (const std::string* activity = datas.Find(memberId)) {
                const TeamMemberActivityData leaver(memberId, *activity);
                today = leaver.ActivityScore;
                treasure = leaver.TreasureScore;
                datas.erase(memberId);
            }
            // A team without members isn't kept. The run ends here with merged still empty, so the
            // completion callback updates no local team and no search entry.
            if (members.empty()) {
                run->deleted = true;
                return DocumentWrite::Delete();
            }
            // The leaver takes today's points with them, but the total never falls below 2: 15
            // less 6 gives 9, while 3 less 2 gives 1 and is raised to 2 below.
            const int activity = StoredInt(document, WireNames::TeamDocument::kActivity) - today;
            // Treasure points stay with the team in a sum of their own, as the entry that held
            // them is erased. 100 already left plus the leaver's 30 gives 130, and a negative
            // score adds nothing.
            const int left = StoredInt(document, WireNames::TeamDocument::kLeftTreasure) + std::max(treasure, 0);
            // A leaver's copy of the team they left is no team of theirs: it rewrites no index entry.
            run->merged =
                WithMembers(document, memberId == PlayerData::GetAccountId_DB() ? 0 : OwnTeamId(), members, datas);
            if (run->merged) {
                run->merged->teamActivityScore = activity <= 2 ? 2 : activity;
                run->merged->leftMemberTreasureScore = left;
            }
            return DocumentWrite::MergeFields(
                {{WireNames::TeamDocument::kMembers, ValuesOf(members)},
                 {WireNames::TeamDocument::kActivities, ValuesOf(datas)},
                 {WireNames::TeamDocument::kMemberCount, int(members.size())},
                 {WireNames::TeamDocument::kActivity, run->merged ? run->merged->teamActivityScore : 2},
                 {WireNames::TeamDocument::kLeftTreasure, run->merged ? left : 0}});
        }),
        Unowned([=](const Status& status) {
            if (!status.Ok()) {
                TeamBackend::ShowRefusal(status, memberId == PlayerData::GetAccountId_DB());
                if (failCallback) failCallback();
                return;
            }
            // The realtime nodes go only after the document's deletion has been confirmed, so a
            // failed removal doesn't strip a team that still exists.
            if (run->deleted) {
                RemoveTeamFromDatabase(teamId);
                SetTeamId(0, "", -1, nullptr);
                UpdateUserDataInfoToDatabase({}, false);
            }
            // Only for a mate who was removed. When the player leaves, the merged team is one they
            // are no longer in, and storing it would put them back on this device.
            if (memberId != PlayerData::GetAccountId_DB() && run->merged) {
                SetMyTeamData(&*run->merged);
                teamLocalData().SetCurTeamData(*run->merged);
            }
            // Comes before the search entry is updated. When the player leaves through LeaveTeam,
            // this callback is what resets the local team.
            callback();
            if (run->merged) UpdateTeamToDatabase(&*run->merged);
            DebugEx::LogErrorFormat("leave team teamId:{0}", OwnTeamId());
        }));
}

// A team has two places in the realtime database, its search entry and its own node, and both go.
// The check on the number keeps a missing team, numbered 0, from being turned into a path.
void RemoveTeamFromDatabase(int teamId) {
    RealtimeDatabase* database = DatabaseRef();
    if (teamId <= 0 || !database) return;
    database->Remove(DbPath(WireNames::kTeams).Child(std::to_string(teamId)));
    database->Remove(TeamBackend::TeamNode(teamId));
}

// ---- roles ----

namespace {

// Shared by promotion, handing over the lead and demotion. The log text arrives as a view and is
// copied into the completion callback, which can run after this function has returned.
void ChangeRole(const std::string& memberId, int teamId, int role, bool isOwnTeam, std::string_view log,
                Callback<> callback, Callback<> failCallback) {
    DocumentDatabase* documents = Documents();
    if (!documents) return failCallback();
    const std::string key = PlayerData::GetAccountId_DB(memberId);
    const auto run = std::make_shared<MemberRun>();
    documents->RunTransaction(
        TeamBackend::TeamDocument(teamId), Unowned([=](const Document& document) {
            *run = {};
            if (!HasMembers(document)) return DocumentWrite{};
            Texts members = TextsOf(document.fields, WireNames::TeamDocument::kMembers);
            // An unknown member or an empty entry is skipped, as substr(1) on an empty string
            // would throw. When the lead is handed from A to B, B's entry gets the leader role
            // first, then the loop finds A and makes them a plain member; B is spared by the key
            // comparison.
            if (std::string* wire = members.Find(key); wire && !wire->empty()) {
                *wire = std::to_string(role) + wire->substr(1);
                // The leader's role is handed over, never shared: in the same write whoever held it becomes a
                // plain member.
                if (role == int(TeamRole::Leader))
                    for (auto& [other, entry] : members)
                        if (other != key && TeamMemberData(other, entry).role == TeamRole::Leader)
                            entry = std::to_string(int(TeamRole::None)) + entry.substr(1);
            }
            // The activities are read only to complete the local team. The write below names just
            // the members, since a role changes neither the count nor any score.
            run->merged = WithMembers(document, OwnTeamId(), members,
                                      TextsOf(document.fields, WireNames::TeamDocument::kActivities));
            return DocumentWrite::MergeFields({{WireNames::TeamDocument::kMembers, ValuesOf(members)}});
        }),
        Unowned([=, log = std::string(log)](const Status& status) {
            if (!status.Ok()) {
                // The lead taken over from a leader long away is the game's own doing, not the player's.
                if (key != PlayerData::GetAccountId_DB() || role != int(TeamRole::Leader))
                    TeamBackend::ShowRefusal(status, false);
                return failCallback();
            }
            // A role can also be changed in a team other than the player's own, and that team must
            // not replace the local one.
            if (isOwnTeam && run->merged) {
                SetMyTeamData(&*run->merged);
                teamLocalData().SetCurTeamData(*run->merged);
            }
            callback();
            DebugEx::LogErrorFormat(log, teamId);
        }));
}

}

void TeamCoLead(const std::string& memberId, int teamId, int teamRole, Callback<> callback, Callback<> failCallback) {
    // A team number below 1 stands for the player's own team. If they have none either, nothing is
    // started and neither callback runs.
    const int team = teamId < 1 ? OwnTeamId() : teamId;
    if (team < 1) return;
    ChangeRole(memberId, team, teamRole, team == OwnTeamId(), "Co-leader team teamId:{0}", callback, failCallback);
}

void TeamDemoteLead(const std::string& memberId, Callback<> callback, Callback<> failCallback) {
    // Gives the member the plain role in the player's own team. No successor is chosen here,
    // unlike when a leader is removed.
    ChangeRole(memberId, OwnTeamId(), int(TeamRole::None), true, "demote leader team teamId:{0}", callback,
               failCallback);
}

// ---- a new account ----

void UpdateTeamAfterChangeAccount(Callback<> callback) {
    DocumentDatabase* documents = Documents();
    if (!documents) return;
    const int teamId = OwnTeamId();
    DebugEx::LogErrorFormat("change account id team teamId:{0}", teamId);
    // Both keys are fixed before the transaction, so every run moves the same entry even if the
    // account data changes while it is under way.
    const std::string previous = PlayerData::GetAccountOldId_DB();
    const std::string current = PlayerData::GetAccountId_DB();
    // The merged team keeps the number of the local record where there is one and falls back to
    // the saved team number.
    const int recordId = myTeamData() ? myTeamData()->id : teamId;
    const auto run = std::make_shared<MemberRun>();
    documents->RunTransaction(TeamBackend::TeamDocument(teamId), Unowned([=](const Document& document) {
                                  *run = {};
                                  if (!HasMembers(document)) return DocumentWrite{};
                                  Texts members = TextsOf(document.fields, WireNames::TeamDocument::kMembers);
                                  Texts datas = TextsOf(document.fields, WireNames::TeamDocument::kActivities);
                                  // With no entry under the old key, both maps are written back as
                                  // they were read and nobody is added.
                                  if (const std::string* entry = members.Find(previous); entry && !entry->empty()) {
                                      const std::string moved = *entry;
                                      members.erase(previous);
                                      datas.erase(previous);
                                      // If the new account is already in the team, its own entry
                                      // stands and the old one is just dropped: 12 members become
                                      // 11. Otherwise the entry moves with its role and the count
                                      // stays 12.
                                      if (!members.contains(current)) {
                                          members[current] = moved;
                                          // The activity comes from this device's player data, not
                                          // from the entry stored under the old key, which has
                                          // been erased.
                                          datas[current] = PlayerData::GetTeamData().GetTeamActivityScoreStr();
                                      }
                                  }
                                  run->merged = WithMembers(document, recordId, members, datas);
                                  return DocumentWrite::MergeFields(
                                      {{WireNames::TeamDocument::kMembers, ValuesOf(members)},
                                       {WireNames::TeamDocument::kActivities, ValuesOf(datas)},
                                       {WireNames::TeamDocument::kMemberCount, int(members.size())}});
                              }),
                              Unowned([=](const Status& status) {
                                  if (!status.Ok()) return TeamBackend::ShowTip(TeamBackend::kFailedTip);
                                  // First of the follow-up steps, because the next ones read
                                  // myTeamData(). With no merged team the local one is set to
                                  // null, and the copy below is then skipped.
                                  SetMyTeamData(run->merged ? &*run->merged : nullptr);
                                  if (myTeamData()) teamLocalData().SetCurTeamData(*myTeamData());
                                  UpdateTeamToDatabase(myTeamData());
                                  UpdateUserDataInfoToDatabase({}, false);
                                  PrefsU::SetString("kUserRequireTeam", "");
                                  callback();
                                  DebugEx::LogErrorFormat("change account id team teamId:{0}", teamId);
                              }));
}

// ---- finding teams ----

void SearchTeams(const std::string& name, Callback<const std::vector<TeamRankData_DB>*> callback) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return callback(nullptr);
    // Matches by the beginning of the name. A failed query answers with null, whereas a query that
    // finds nothing answers with an empty list, so callers can tell the two apart.
    database->FindByPrefix(
        DbPath(WireNames::kTeams), WireNames::TeamIndex::kName, name, 50,
        Unowned([callback](const Result<std::vector<Snapshot>>& found) {
            if (!found.Ok()) {
                DebugEx::LogErrorFormat("Search failed: {0}", found.error);
                return callback(nullptr);
            }
            std::vector<TeamRankData_DB> teams;
            for (const Snapshot& child : found.value) {
                const ValueMap* entry = child.value.IsMap() ? &child.value.AsMap() : nullptr;
                const std::optional<int> id = Strings::ParseInt(child.Key());
                // An entry whose key isn't a number or whose value isn't a map can't be shown as a
                // team and is passed over, without spoiling the rest of the result.
                if (!entry || !id) continue;
                // Missing fields, or ones that aren't numbers, count as 0, so an entry lacking
                // some of them still appears in the list.
                const auto number = [entry](std::string_view key) {
                    const std::optional<int64_t> value = TeamWire::Number(entry->ValueOr(key));
                    return value ? int(*value) : 0;
                };
                teams.emplace_back(*id, number(WireNames::TeamIndex::kBadge),
                                   TeamWire::Text(entry->ValueOr(WireNames::TeamIndex::kName)),
                                   number(WireNames::TeamIndex::kMembers), number(WireNames::TeamIndex::kScore),
                                   number(WireNames::TeamIndex::kLevel), number(WireNames::TeamIndex::kKeys),
                                   number(WireNames::TeamIndex::kType), number(WireNames::TeamIndex::kRegion),
                                   number(WireNames::TeamIndex::kActivity), number(WireNames::TeamIndex::kLastActivity),
                                   number(WireNames::TeamIndex::kBattleScore),
                                   number(WireNames::TeamIndex::kTournamentScore));
            }
            // Highest score first. The sort is stable, so teams with equal scores keep the order
            // the database gave them: 30, 50, 30 becomes 50, then the first 30, then the second.
            std::ranges::stable_sort(teams, std::greater{}, &TeamRankData_DB::score);
            DebugEx::LogErrorFormat("search team count:{0}", teams.size());
            // The list lives only for the length of this call, so a receiver that needs it later
            // has to copy it.
            callback(&teams);
        }));
}

void GetTeamRecommendations(Callback<const TeamRecommendationListData*> callback, Callback<> startLoadingCallback) {
    // With a cached list the answer comes at once, within this call, and the loading callback
    // isn't run.
    if (const TeamRecommendationListData* cached = rankLocalData().GetTeamRecommendationList()) {
        DebugEx::LogError("获取推荐团队 缓存数据");
        // The receiver gets a copy, so it doesn't hold a pointer into the cache, whose list could
        // be replaced while the callback is running.
        const TeamRecommendationListData copy = *cached;
        return callback(&copy);
    }
    DocumentDatabase* documents = Documents();
    if (!documents) return callback(nullptr);
    // Called only when the list really has to be fetched, after the cache and the database have
    // been checked, so a loading display isn't started for an answer that is given straight away.
    startLoadingCallback();
    documents->Get(DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kRecommendations})),
                   Unowned([callback](const Result<Document>& read) {
                       if (!read.Ok()) {
                           callback(nullptr);
                           TeamBackend::ShowTip(TeamBackend::kFailedTip);
                           return DebugEx::LogError("TeamRecommendations IsFaulted");
                       }
                       const Value* list = read.value.fields.Find(WireNames::kRecommendedTeams);
                       // A missing document, a missing field and a value of another type are
                       // treated alike: the receiver gets null and the player a tip. Nothing is
                       // cached, so the next request reads the document again.
                       if (!read.value.exists || !list || !list->IsList()) {
                           callback(nullptr);
                           TeamBackend::ShowTip(TeamBackend::kFailedTip);
                           return DebugEx::LogErrorFormat("TeamRecommendations: {0}", "no recommendations");
                       }
                       DebugEx::LogErrorFormat("TeamRecommendations data:{0}", list->AsList().size());
                       TeamRecommendationListData recommended;
                       for (const Value& entry : list->AsList())
                           recommended.recommendations.push_back(TeamWire::Text(entry));
                       // Stored before the receiver is called, so a request made from within the
                       // callback can already find the list in the cache.
                       rankLocalData().SetTeamRecommendationList(recommended);
                       DebugEx::LogErrorFormat("TeamRecommendations data ConvertTo:{0}",
                                               recommended.recommendations.size());
                       // Points to a local list that ends with this callback, so the receiver must
                       // take what it needs during the call.
                       callback(&recommended);
                   }));
}

}
