// Asking to join a team: an open team takes the player at once, a closed one gets an application that a leader
// accepts or refuses. The team's list and the player's own list of applications change under a counter that tells
// the leaders' devices to read the list again.
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

namespace FirebaseDbMgr {

using TeamBackend::OwnKey;
using TeamBackend::OwnTeamId;

namespace {

// Join requests as last read, by team id. GetTeamRequires refills a team's list when the database
// counter has passed lastRequestOpId, and DropLocalRequest takes out a request once it is
// answered, so the list and that counter have to be kept in step.
OrderedMap<int, std::vector<TeamRequest>> teamRequestDict;

// AdoptOwnTeamField spells the same key out when it empties the list on joining a team, so the two
// strings must stay equal.
constexpr const char* kRequireTeamKey = "kUserRequireTeam";
// Set with each stored copy of the list; GetUserRequestData_DB measures its waiting time from it.
constexpr const char* kRequireTimeKey = "kUserTeamRequireTime";

// Holds a value exactly while a listener is running, which is how AddTeamRequestListener knows not
// to start a second one.
std::optional<Subscription> teamRequestReference;

// Raised before a team's list of requests is changed. Readers compare it with lastRequestOpId to
// tell whether their list is old.
DbPath RequestCounter(int teamId) { return TeamBackend::TeamNode(teamId).Child(WireNames::kJoinRequestChanges); }
DbPath Applications(const std::string& key) {
    return TeamBackend::UserNode(key).Child(WireNames::Record::kApplications);
}

// The player's own list of applications, as the join window marks them.
void KeepOwnCopy(const std::string& key, const std::string& text) {
    // The functions that change a list of applications also run on a leader's device for an
    // applicant's record. Without the key check, another player's applications would land in this
    // player's settings.
    if (key != OwnKey() || text.empty()) return;
    PrefsU::SetString(kRequireTeamKey, text);
    PrefsU::SetLong(kRequireTimeKey, TimeU::Now());
    ObserverMgr::notifyObserver("Team_Apply");
}

void DropLocalRequest(const std::string& key) {
    std::vector<TeamRequest>* list = teamRequestDict.Find(OwnTeamId());
    if (!list) return;
    // Searched from the back, so the newest entry with that key goes. A reverse iterator's base()
    // lies one past its element: for a match at index 1, request.base() is index 2 and
    // std::next(request).base() is index 1. The erase invalidates the iterators, hence the return
    // right after it.
    for (auto request = list->rbegin(); request != list->rend(); ++request)
        if (request->requestId == key) {
            list->erase(std::next(request).base());
            return;
        }
}

}

// The callback gets true only for joining at once. For a closed team it gets false even when an
// application is on its way, and a tip tells the player how that went. A null teamData stands for
// the player's own team as last read.
void RequestJoinTeam(const TeamData* teamData, Callback<bool> callback) {
    if (!teamData) teamData = myTeamData();
    if (!teamData) return callback(false);
    // Copied because the pointer may lead into myTeam, which SetMyTeamData replaces, and because
    // the callbacks below run after this function has returned.
    const TeamData team = *teamData;
    const bool isOpen = team.teamType != 0;
    // Joining an open team writes its document, so the document database is needed here. An
    // application goes through the realtime database, which AddTeamRequireToDatabase checks for
    // itself.
    if (isOpen && !Documents()) return callback(false);
    // Both limits must be met, and reaching one exactly is enough: with requireLv 30, a highest
    // unlocked level of 30 passes and 29 does not.
    if (PlayerData::MaxUnlockLevelId() < team.requireLv || PlayerData::GetLevelPassData().KeyCount < team.requireKey) {
        TeamBackend::ShowTip("2004576");
        return callback(false);
    }
    if (team.memberNum >= TeamWire::kMostMembers) {
        TeamBackend::ShowTip(TeamBackend::kTeamFullTip);
        return callback(false);
    }
    // The server refuses a member whose name a mate holds, or one that no name may be, and a leader's acceptance of
    // one: the player is told why, and no request goes that could never be accepted.
    if (TeamBackend::RefusesOwnName()) return callback(false);
    if (TeamBackend::IsNameOfAMate(PlayerData::NameStr(), team.members, OwnKey())) {
        TeamBackend::ShowTip(TeamBackend::kNameOfAMateTip);
        return callback(false);
    }
    EventMgr::RuvEvent2("Team", "K1", "Request");
    if (isOpen) {
        // A member who joins has given no help to this team yet.
        const std::string wire = TeamWire::OwnMemberString(int(TeamRole::None), 0);
        // Any id below 1 means no team, since both 0 and -1 occur.
        if (OwnTeamId() < 1) return AddTeamMember(team, OwnKey(), wire, callback);
        // The old team is left first, and the new one is joined only from LeaveTeam's first
        // callback. The second one reports false and the join is not tried.
        return LeaveTeam(OwnKey(), Unowned([team, wire, callback] { AddTeamMember(team, OwnKey(), wire, callback); }),
                         Unowned([callback] { callback(false); }));
    }
    // Answered before the application is sent, so the caller must not read this false as a failed
    // application.
    callback(false);
    if (OwnTeamId() < 1) {
        // "Sent" once the request stands where the leader reads it; a request the server refused says so.
        AddTeamRequireToDatabase(team);
    } else {
        TeamBackend::ShowTip("2004546");
    }
}

// Raises the team's counter, writes the request, then notes the team in the player's own list;
// each step starts only when the one before it succeeded. The request is stored under the player's
// key, so applying again replaces it, and the other applicants' requests are not touched.
void AddTeamRequireToDatabase(const TeamData& teamData) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return TeamBackend::ShowTip(TeamBackend::kFailedTip);
    // Only the id goes into the callbacks: the referenced team may be gone by the time they run.
    const int teamId = teamData.id;
    // A request not written says why: the player is in a team by now, or the team is gone; else to try again.
    TeamBackend::RaiseCounter(RequestCounter(teamId), Unowned([teamId](const Result<int>& counted) {
                                  // Asked for again because DatabaseRef returns null when Firebase
                                  // is not ready, and that may have changed during the wait.
                                  RealtimeDatabase* database = DatabaseRef();
                                  if (!counted.Ok()) return TeamBackend::ShowRefusal(counted, true);
                                  if (!database) return TeamBackend::ShowTip(TeamBackend::kFailedTip);
                                  const int counter = counted.value;
                                  database->UpdateChildren(
                                      TeamBackend::TeamNode(teamId).Child(WireNames::kJoinRequests),
                                      {{OwnKey(), TeamWire::OwnRequestString()}},
                                      Unowned([teamId, counter](const Status& written) {
                                          if (!written.Ok()) return TeamBackend::ShowRefusal(written, true);
                                          TeamBackend::ShowTip("2004518");
                                          // Turns a team id of -1 into 0, the one value at which
                                          // GetUserRequestData_DB reads the applications. With the
                                          // id already at 0, SetTeamId returns at once and resets
                                          // nothing.
                                          if (OwnTeamId() < 1) {
                                              SetTeamId(0, "", -1, nullptr);
                                              UpdateUserDataInfoToDatabase({}, false);
                                          }
                                          AddUserDataTeamRequestToDatabase(OwnKey(), teamId, {});
                                          // lastRequestOpId follows the player's own team only, so
                                          // the counter of another team must not be taken into it.
                                          if (OwnTeamId() == teamId)
                                              TeamBackend::AccountOwnChange(lastRequestOpId, counter);
                                      }));
                              }));
}

void AddUserDataTeamRequestToDatabase(const std::string& playerId, int teamId, Callback<bool> callback) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    const std::string key = PlayerData::GetAccountId_DB(playerId);
    // Carries the text from the transaction to its completion. The transaction may run more than
    // once, and each run overwrites the text, so the last run's list is the one copied to the
    // settings.
    const auto kept = std::make_shared<std::string>();
    database->RunTransaction(Applications(key), Unowned([teamId, kept](const Value& stored) {
                                 // Ids are joined with an underscore: 34 added to "12" gives
                                 // "12_34", and added to an empty list gives "34".
                                 const std::string old = TeamWire::Text(stored);
                                 *kept = old.empty() ? std::to_string(teamId) : old + "_" + std::to_string(teamId);
                                 return Value(*kept);
                             }),
                             Unowned([key, kept, callback](const Result<Value>& written) {
                                 if (!written.Ok()) return callback(false);
                                 KeepOwnCopy(key, *kept);
                                 callback(true);
                             }));
}

// Reads the small counter first and the whole list only if the counter has moved. A failed read
// hands back the list as last known.
void GetTeamRequires(Callback<const std::vector<TeamRequest>&> callback) {
    const int teamId = OwnTeamId();
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return callback(teamRequestDict[teamId]);
    // Creates the team's entry before the reads begin. The callbacks look it up again by id and
    // hold no reference across the wait.
    teamRequestDict[teamId];
    database->Get(RequestCounter(teamId), Unowned([teamId, callback](const Result<Snapshot>& counter) {
                      std::vector<TeamRequest>& list = teamRequestDict[teamId];
                      if (!counter.Ok()) return callback(list);
                      const int count = TeamBackend::CounterOf(counter.value.value);
                      // With lastRequestOpId at 5, a counter of 5 returns the list in memory and a
                      // counter of 6 reads it again. SetTeamId puts lastRequestOpId back to 0 on a
                      // change of team, so the new team's list is read as soon as its counter is
                      // above 0.
                      if (lastRequestOpId >= count) {
                          DebugEx::LogError("无团队申请或批准操作");
                          return callback(list);
                      }
                      RealtimeDatabase* database = DatabaseRef();
                      if (!database) return callback(list);
                      database->Get(TeamBackend::TeamNode(teamId).Child(WireNames::kJoinRequests),
                                    Unowned([teamId, count, callback](const Result<Snapshot>& read) {
                                        std::vector<TeamRequest>& list = teamRequestDict[teamId];
                                        if (!read.Ok()) {
                                            DebugEx::LogErrorFormat("No requres: {0}", read.error);
                                            return callback(list);
                                        }
                                        // Emptied only once the new list has arrived, so a failed
                                        // read keeps the old one.
                                        list.clear();
                                        for (const Snapshot& child : read.value.Children()) {
                                            const std::string text = TeamWire::Text(child.value);
                                            DebugEx::LogErrorFormat("{0} {1}", child.Key(), text);
                                            list.emplace_back(child.Key(), text);
                                        }
                                        // Taken over only after the list is filled; set earlier,
                                        // it would make a failed read pass for a current list on
                                        // the next call. It is the count read before the list, so
                                        // any later rise causes another read.
                                        lastRequestOpId = count;
                                        callback(list);
                                    }));
                  }));
}

// Accepts in two steps: the applicant's team field is claimed first, then the member is added to
// the team document. If the second step fails, the field is emptied again.
void AgreeMemberJoin(const std::string& memberId, int headIconId, int boardId, int nameStyleId, int badgeId, int level,
                     int key, const std::string& playerName, Callback<bool> done) {
    const TeamData* team = myTeamData();
    if (!Documents() || !team) {
        TeamBackend::ShowTip(TeamBackend::kFailedTip);
        return done(false);
    }
    const std::string memberKey = PlayerData::GetAccountId_DB(memberId);
    // A copy, because myTeam may be replaced or reset while the writes are under way.
    const TeamData accepting = *team;
    // The request stands until the applicant is in: an accept not taken leaves it for the leader to answer again.
    const auto accepted = [memberKey, done, teamId = accepting.id](bool in) {
        // DropLocalRequest works on the list of the team the leader is in now, so it is skipped if
        // the leader has changed teams during the wait.
        if (in && teamId == OwnTeamId()) DropLocalRequest(memberKey);
        done(in);
    };
    // A plain member who has given no help to this team yet.
    const std::string wire =
        WireNames::Packed({{WireNames::MemberEntry::kRole, "0"},
                           {WireNames::MemberEntry::kHead, TeamWire::HeadField(headIconId, badgeId, -1, true)},
                           {WireNames::MemberEntry::kBorder, TeamWire::BorderField(boardId, nameStyleId)},
                           {WireNames::MemberEntry::kLevel, std::to_string(level)},
                           {WireNames::MemberEntry::kKeys, std::to_string(key)},
                           {WireNames::MemberEntry::kHelps, "0"},
                           {WireNames::MemberEntry::kName, playerName}});
    // The field comes first because its refusal shows that the applicant already has a team,
    // before the document lists them as a member.
    UpdateUserDataTeamIdToDatabase(memberKey, accepting.id, accepting.name, accepting.badge,
                                   Unowned([=](int changed, const Status& written) {
                                       // The applicant's field is refused where they are in a team by now.
                                       if (!written.Ok()) {
                                           TeamBackend::ShowRefusal(written, false);
                                           return accepted(false);
                                       }
                                       // Left as it was: it names this team already.
                                       if (changed <= 0) return accepted(true);
                                       AddTeamMember(accepting, memberKey, wire, Unowned([=](bool added) {
                                                         accepted(added);
                                                         if (added) return;
                                                         // The team could not take the applicant (full, or gone): the
                                                         // field must not name it.
                                                         UpdateUserDataTeamIdToDatabase(memberKey, 0, "", -1, {});
                                                     }));
                                   }));
}

void DisagreeMemberJoin(const std::string& memberId, Callback<const Status&> done) {
    const std::string memberKey = PlayerData::GetAccountId_DB(memberId);
    const int teamId = OwnTeamId();
    // RemoveTeamRequireFromDatabase returns without an answer when there is no database, and takes
    // the team from myTeamData when given an empty id. Both are therefore checked here, so that
    // done hears of the failure.
    if (!DatabaseRef() || !myTeamData()) return done(Status::Faulted("no database"));
    // The request stands until its removal is written: one refused (the player no longer answers requests) or lost
    // stays, for the leader to answer again, and so does the applicant's own list of applications.
    RemoveTeamRequireFromDatabase(memberKey, "", Unowned([memberKey, teamId, done](const Status& removed) {
                                      if (removed.Ok() && teamId == OwnTeamId()) {
                                          DropLocalRequest(memberKey);
                                          // The applicant's own list is shortened last, once the
                                          // team no longer holds the request.
                                          RemoveUserDataTeamRequestFromDatabase(teamId, memberKey, {});
                                      }
                                      done(removed);
                                  }));
}

// Takes the team id as text because it may be a field of a player's stored list. Empty text means
// the player's own team.
void RemoveTeamRequireFromDatabase(const std::string& playerId, const std::string& teamId,
                                   Callback<const Status&> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    std::string team = teamId;
    if (team.empty() && myTeamData()) team = std::to_string(myTeamData()->id);
    // The team id may come from the player's list of applications, which is outside input.
    if (!TeamBackend::IsDecimalId(team)) return done(Status::Faulted("no such team"));
    // std::stoi throws on text that is not a number, so the check above has to stay ahead of it.
    const int named = std::stoi(team);
    const std::string key = PlayerData::GetAccountId_DB(playerId);
    // The counter of the team whose list changes, so that its leaders read it again.
    TeamBackend::RaiseCounter(RequestCounter(named), Unowned([named, key, done](const Result<int>& counted) {
                                  RealtimeDatabase* database = DatabaseRef();
                                  // A refused counter passes its own status on; a database lost
                                  // during the wait has none, so one is made for it.
                                  if (!counted.Ok() || !database)
                                      return done(counted.Ok() ? Status::Faulted("no database") : Status(counted));
                                  const int counter = counted.value;
                                  database->Remove(
                                      TeamBackend::TeamNode(named).Child(WireNames::kJoinRequests).Child(key),
                                      Unowned([named, key, counter, done](const Status& removed) {
                                          done(removed);
                                          if (!removed.Ok()) return;
                                          if (named == OwnTeamId())
                                              TeamBackend::AccountOwnChange(lastRequestOpId, counter);
                                          DebugEx::LogErrorFormat("remove team apply :{0}", key);
                                      }));
                              }));
}

void RemoveUserDataTeamRequestFromDatabase(int teamId, const std::string& playerId, Callback<bool> callback) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    const std::string key = PlayerData::GetAccountId_DB(playerId);
    const auto kept = std::make_shared<std::string>();
    database->RunTransaction(Applications(key), Unowned([teamId, kept](const Value& stored) {
                                 // An earlier run may have left text here. It must not survive
                                 // into a run that finds nothing to remove, where the empty text
                                 // makes KeepOwnCopy leave the settings alone.
                                 kept->clear();
                                 const std::string old = TeamWire::Text(stored);
                                 if (old.empty()) return stored;
                                 std::vector<std::string> parts = TeamWire::Fields(old);
                                 // Whole fields are compared, so team 3 does not match 34.
                                 // Removing 34 from "12_34_56" leaves "12_56".
                                 const auto found = std::ranges::find(parts, std::to_string(teamId));
                                 if (found == parts.end()) return stored;
                                 parts.erase(found);
                                 *kept = Strings::Join(parts, "_");
                                 return Value(*kept);
                             }),
                             Unowned([key, kept, callback](const Result<Value>& written) {
                                 if (!written.Ok()) return callback(false);
                                 KeepOwnCopy(key, *kept);
                                 callback(true);
                             }));
}

void RemoveAllUserDataTeamRequestFromDatabase(const std::string& playerId, Callback<bool> callback) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    const std::string key = PlayerData::GetAccountId_DB(playerId);
    const auto kept = std::make_shared<std::string>();
    // Reading the list and emptying it are one transaction, so an application added at the same
    // moment is either in the text taken here or still in the record afterwards.
    database->RunTransaction(Applications(key), Unowned([kept](const Value& stored) {
                                 *kept = TeamWire::Text(stored);
                                 return Value("");
                             }),
                             Unowned([key, kept, callback](const Result<Value>& written) {
                                 if (!written.Ok()) return callback(false);
                                 // An empty id would make RemoveTeamRequireFromDatabase act on the
                                 // player's own team, so an empty list must not reach the loop.
                                 if (!kept->empty())
                                     for (const std::string& team : TeamWire::Fields(*kept))
                                         RemoveTeamRequireFromDatabase(key, team);
                                 // Written directly because KeepOwnCopy ignores empty text.
                                 if (key == OwnKey()) PrefsU::SetString(kRequireTeamKey, "");
                                 // Says that the player's list is emptied; the removals started
                                 // above may still be running.
                                 callback(true);
                             }));
}

void GetUserRequestData_DB(const std::string& playerId) {
    if (OwnTeamId() != 0) return;
    // A difference of exactly updateUserApplyCd still waits. Only KeepOwnCopy sets the time, so a
    // read that fails or finds no list does not delay the next one.
    if (TimeU::Now() - PrefsU::GetLong(kRequireTimeKey, 0) <= updateUserApplyCd) return;
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    const std::string key = PlayerData::GetAccountId_DB(playerId);
    database->Get(Applications(key), Unowned([key](const Result<Snapshot>& read) {
                      if (!read.Ok()) return DebugEx::LogErrorFormat("No requres: {0}", read.error);
                      if (!read.value.Exists()) return;
                      KeepOwnCopy(key, TeamWire::Text(read.value.value));
                  }));
}

// Listens to the counter and not to the requests themselves. The team is fixed when listening
// starts, so after a change of team the listener has to be removed and added again.
void AddTeamRequestListener(Callback<const Result<Snapshot>&> handler) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database || teamRequestReference) return;
    teamRequestReference = database->Listen(RequestCounter(OwnTeamId()), handler);
}

void RemoveTeamRequestListener() {
    if (teamRequestReference) teamRequestReference->Stop();
    // Clearing the value is what lets AddTeamRequestListener start anew.
    teamRequestReference.reset();
}

}
