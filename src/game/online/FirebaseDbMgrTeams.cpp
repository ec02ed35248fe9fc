// The player's team: which it is, its document as last read, its entry in the index, and the player's own entry
// and the week's activity merged into its document.
#include "engine/core/Strings.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

namespace FirebaseDbMgr {
namespace {

std::optional<TeamData> myTeam;
std::vector<ChatMessage> chat;
OrderedMap<int, std::vector<Callback<const TeamData*>>> pendingTeamInfoRequests;
std::optional<Subscription> teamReference;

ActivityInfo InfoOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

bool IsRunning(ActivityType type) {
    const ActivityInfo info = InfoOf(type);
    return info.State > 0 && TimeU::Now() < info.EndTime;
}

std::string IssueOf(int64_t endTime) {
    const DateTime end = DateTime::FromStamp(endTime);
    return std::to_string(end.Year() * 10000 + end.Month() * 100 + end.Day());
}

void RestoreChat(int teamId) {
    if (std::optional<std::vector<ChatMessage>> cached = teamLocalData().GetChatMsg(teamId, true);
        cached && !cached->empty()) {
        chat = std::move(*cached);
        lastMsgId = std::max(lastMsgId, chat.back().msgId);
    }
}

// The team field of a user record, as far as it names a team: its number, and its name and badge.
struct TeamField {
    bool isNumber = false;
    int teamId = -1;
    std::string name;
    int badge = -1;
};

TeamField ReadTeamField(const Value& value) {
    TeamField field;
    const std::string text = TeamWire::Text(value);
    if (text.empty()) return field;
    const std::vector<std::string> parts = TeamWire::Fields(text);
    const std::optional<int> id = Strings::ParseInt(parts[0]);
    if (!id) {
        field.teamId = 0;
        return field;
    }
    field.isNumber = true;
    field.teamId = *id;
    // id_name_badge; an old name may hold the separator, so the badge is the last field.
    if (parts.size() == 2) field.name = parts[1];
    if (parts.size() > 2) {
        field.name = TeamWire::Rest(std::vector(parts.begin(), parts.end() - 1), 1);
        TeamWire::Read(parts.back(), field.badge);
    }
    return field;
}

}

RealtimeDatabase* DatabaseRef() { return FirebaseMgr::IsReady() ? AnswerRoute::Realtime() : nullptr; }

DocumentDatabase* Documents() { return FirebaseMgr::IsFirestoreReady() ? AnswerRoute::Documents() : nullptr; }

TeamData* myTeamData() { return myTeam ? &*myTeam : nullptr; }

std::vector<ChatMessage>& curChatList() { return chat; }

std::string GetTeamBattleIssue(int64_t endTime) { return IssueOf(endTime); }
std::string GetTeamTournamentIssue(int64_t endTime) { return IssueOf(endTime); }

void OnTeamLocalDataLoaded() {
    const int teamId = PlayerData::GetTeamData().TeamId;
    if (teamId <= 0) return;
    if (!myTeam) SetMyTeamData(teamLocalData().GetCurTeamData(teamId, false));
    RestoreChat(teamId);
}

void SetMyTeamData(const TeamData* teamData) {
    ActivityMgr::InitTeamTournamentRewards();
    const bool wasKnown = myTeam.has_value();
    if (teamData) {
        TeamData copy = *teamData;
        myTeam = std::move(copy);
    } else {
        myTeam.reset();
    }
    if (!myTeam || wasKnown) return;
    const auto announce = [](ActivityType type) {
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(type));
    };
    if (InfoOf(ActivityType::TeamTreasure).State != 0) {
        ActivityMgr::InitTeamTreasureRewards();
        ActivityMgr::CheckTeamTreasureUnClaimRewards();
        announce(ActivityType::TeamTreasure);
    }
    if (InfoOf(ActivityType::TeamBattle).State != 0) {
        ActivityMgr::InitTeamBattleRewards();
        ActivityMgr::CheckTeamBattleUnClaimRewards();
        announce(ActivityType::TeamBattle);
    }
    if (InfoOf(ActivityType::TeamTournament).State != 0) {
        ActivityMgr::CheckTeamTournamentUnClaimRewards();
        announce(ActivityType::TeamTournament);
    }
}

void SetTeamId(int id, const std::string& name, int badge, const TeamData* curTeamData) {
    PlayerTeamData& record = PlayerData::GetTeamData();
    const int old = record.TeamId;
    if (id == old) return;
    record.TeamId = id;
    record.TeamName = name;
    record.TeamBadge = badge;
    record.JoinTreasureCount = 0;
    record.JoinBattleCount = 0;
    record.SaveData();
    PlayerData::SetHelpsMadeWeeklyCount(0);

    SetMyTeamData(curTeamData);
    chat.clear();
    lastLifeOpId = lastSendLifeOpId = lastCardOpId = lastSendCardRequestOpId = lastRequestOpId = lastSendMsgId =
        lastMsgId = 0;

    if (id > 0) {
        // Founding or joining a team is the player's first activity in it, as the entry the team was given says:
        // without it, the next refresh of that entry would write a player who never did anything for a team as
        // away for years, and the first member to open the chat would take a new team's lead from its founder.
        record.CheckTeamActivityTime();
        if (myTeam)
            teamLocalData().SetCurTeamData(*myTeam);
        else
            SetMyTeamData(teamLocalData().GetCurTeamData(id, false));
        RestoreChat(id);
        if (PrefsU::GetInt("LastTeamId", -1) != id) {
            EventMgr::RuvEvent2("TeamJoined", "");
            PrefsU::SetInt("LastTeamId", id);
        }
        if (InfoOf(ActivityType::TeamTreasure).State > 0) record.SetTeamTreasureByJoinTeam();
    }
    if (old < 1) return;

    // The player left a team: the team events shut the player out until they reset.
    const int64_t now = TimeU::Now();
    const auto leaves = [now](ActivityType type) {
        const ActivityInfo info = InfoOf(type);
        return info.State == 1 || (info.State != 0 && info.EndTime < now);
    };
    const int treasure = InfoOf(ActivityType::TeamTreasure).State;
    if (treasure == 1 || treasure == 3) record.ResetTeamTreasure(true);
    if (leaves(ActivityType::TeamBattle)) record.ResetTeamBattle(true);
    if (leaves(ActivityType::TeamTournament)) record.ResetTeamTournament(true);
    // What the player sent that team and is not known to have arrived can no longer go.
    LetGoHelpsOfTeamsLeft();
    CardMgr::Instance()->SettleGiftsOfTeamsLeft();
}

void FirstOpenTeam(Callback<> callback) {
    SetTeamId(0, "", -1, nullptr);
    UpdateUserDataInfoToDatabase(callback, false);
}

// ---- reading a team ----

namespace {

bool TryJoinTeamInfoRequest(int teamId, const Callback<const TeamData*>& callback) {
    std::vector<Callback<const TeamData*>>* waiting = pendingTeamInfoRequests.Find(teamId);
    if (!waiting) return false;
    waiting->push_back(callback);
    return true;
}

void CompleteTeamInfoRequest(int teamId, const TeamData* teamData) {
    std::vector<Callback<const TeamData*>> waiting;
    if (auto* list = pendingTeamInfoRequests.Find(teamId)) waiting = std::move(*list);
    pendingTeamInfoRequests.erase(teamId);
    for (const Callback<const TeamData*>& callback : waiting) {
        try {
            callback(teamData);
        } catch (const std::exception& error) {
            DebugEx::LogError(error);
        }
    }
}

std::optional<TeamData> ReadTeamInfo(int teamId, const Document& document) {
    std::optional<TeamData> team = TeamBackend::TeamOf(document, teamId);
    if (!team || teamId != PlayerData::GetTeamData().TeamId) return team;
    std::string key = PlayerData::GetAccountId_DB();
    if (!team->members.contains(key)) {
        const std::string previous = PlayerData::GetAccountOldId_DB();
        if (previous.empty() || !team->members.contains(previous)) {
            FollowTeamLeftElsewhere();
            return std::nullopt;
        }
        key = previous;
    }
    if (TeamMemberData(key, team->members.at(key)).role == TeamRole::Leader && team->fixedRegion < 1) {
        team->fixedRegion = GetValidRegion();
        DebugEx::LogErrorFormat("需重新分配团队 old:{0} new:{1}", team->region, team->fixedRegion);
    }
    SetMyTeamData(&*team);
    teamLocalData().SetCurTeamData(*team);
    return team;
}

}

void GetTeamInfo(int teamId, Callback<const TeamData*> callback, Callback<> loadingCallback) {
    if (teamId == PlayerData::GetTeamData().TeamId) {
        if (TeamData* cached = teamLocalData().GetCurTeamData(teamId, false)) {
            DebugEx::LogError("获取当前团队信息 缓存数据");
            SetMyTeamData(cached);
            return callback(myTeamData());
        }
    }
    if (!Documents()) return callback(nullptr);
    loadingCallback();
    ReadTeamInfoAfresh(teamId, callback);
}

void ReadTeamInfoAfresh(int teamId, Callback<const TeamData*> callback) {
    DocumentDatabase* documents = Documents();
    if (!documents) return callback(nullptr);
    if (TryJoinTeamInfoRequest(teamId, callback)) return;
    pendingTeamInfoRequests[teamId] = {callback};
    try {
        documents->Get(TeamBackend::TeamDocument(teamId), Unowned([teamId](const Result<Document>& read) {
                           std::optional<TeamData> team;
                           if (read.Ok()) {
                               try {
                                   team = ReadTeamInfo(teamId, read.value);
                               } catch (const std::exception&) {
                                   team.reset();
                               }
                           }
                           CompleteTeamInfoRequest(teamId, team ? &*team : nullptr);
                       }));
    } catch (const std::exception&) {
        CompleteTeamInfoRequest(teamId, nullptr);
    }
}

int GetValidRegion() {
    static constexpr int kRegions[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                       22, 23, 24, 25, 26, 29, 31, 34, 37, 43, 44, 46, 48, 52, 55, 56, 61, 69, 72, 93};
    const int country = PlayerData::RemoteCountryCode();
    return std::ranges::find(kRegions, country) != std::end(kRegions) ? country : 1;
}

// ---- the team field of a user record ----

namespace {

// What the player's own team field says of the player's team.
void AdoptOwnTeamField(const TeamField& field) {
    PlayerTeamData& record = PlayerData::GetTeamData();
    if (field.teamId < 1) {
        SetTeamId(record.TeamId < 0 ? -1 : 0, "", -1, nullptr);
    } else if (field.teamId != record.TeamId) {
        SetTeamId(field.teamId, field.name, field.badge, nullptr);
        PrefsU::SetString("kUserRequireTeam", "");
        EventMgr::RuvEvent2("Team", "K1", "Join");
    }
}

}

void GetUserTeamData_DB(const std::string& playerId, Callback<bool, int> callback) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    const std::string key = PlayerData::GetAccountId_DB(playerId);
    const bool isOwn = key == PlayerData::GetAccountId_DB();
    database->Get(TeamBackend::UserNode(key).Child(WireNames::Record::kTeam),
                  Unowned([callback, isOwn](const Result<Snapshot>& read) {
                      if (!read.Ok()) {
                          DebugEx::LogErrorFormat("No requres: {0}", read.error);
                          return callback(false, -1);
                      }
                      const TeamField field = ReadTeamField(read.value.value);
                      if (field.isNumber && isOwn) AdoptOwnTeamField(field);
                      callback(true, field.teamId);
                  }));
}

void AddTeamListener(Callback<const Result<Snapshot>&> handler) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database || teamReference) return;
    teamReference =
        database->Listen(TeamBackend::UserNode(PlayerData::GetAccountId_DB()).Child(WireNames::Record::kTeam), handler);
}

void RemoveTeamListener() {
    if (teamReference) teamReference->Stop();
    teamReference.reset();
}

// ---- the team's index entry ----

namespace {

// The entry from that reading of the team. The server holds it to the team document as it stands: where mates joined
// or left between that reading and the write, it is refused, and goes once more from the document read again.
void WriteTeamEntry(const TeamData& teamData, bool mayReadAgain) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    ValueMap entry = TeamRankData_DB(teamData).ToDictionary();
    const auto drop = [&entry](std::string_view key) { entry.erase(key); };
    if (TimeU::ServerTimeTicks < 1) {
        drop(WireNames::TeamIndex::kBattleScore);
        drop(WireNames::TeamIndex::kTournamentScore);
    } else if (IsRunning(ActivityType::TeamTreasure)) {
        entry[WireNames::TeamIndex::kBattleScore] = 0;
        entry[WireNames::TeamIndex::kTournamentScore] = 0;
    } else if (IsRunning(ActivityType::TeamBattle)) {
        if (myTeam) {
            if (!myTeam->battleId.empty()) entry[WireNames::TeamIndex::kBattleGroup] = myTeam->battleId;
            drop(WireNames::TeamIndex::kTournamentScore);
        }
    } else if (IsRunning(ActivityType::TeamTournament)) {
        if (myTeam) {
            if (!myTeam->tournamentId.empty()) entry[WireNames::TeamIndex::kTournamentGroup] = myTeam->tournamentId;
            drop(WireNames::TeamIndex::kBattleScore);
        }
    } else {
        drop(WireNames::TeamIndex::kBattleScore);
        drop(WireNames::TeamIndex::kTournamentScore);
    }
    const int teamId = teamData.id;
    database->UpdateChildren(
        DbPath(WireNames::kTeams).Child(std::to_string(teamId)), std::move(entry),
        Unowned([teamId, mayReadAgain](const Status& written) {
            if (!written.Refused() || !mayReadAgain || TeamBackend::OwnTeamId() != teamId) return;
            DocumentDatabase* documents = Documents();
            if (!documents) return;
            documents->Get(TeamBackend::TeamDocument(teamId), Unowned([teamId](const Result<Document>& read) {
                               if (!read.Ok() || TeamBackend::OwnTeamId() != teamId) return;
                               if (const std::optional<TeamData> team = TeamBackend::TeamOf(read.value, teamId))
                                   WriteTeamEntry(*team, false);
                           }));
        }));
}

}

void UpdateTeamToDatabase(const TeamData* teamData) {
    if (!teamData || teamData->id <= 0) return;
    WriteTeamEntry(*teamData, true);
}

// ---- merging the player's entry into the team document ----

namespace {

// What the last run of the merge's transaction decided.
// The team's place in a running battle or tournament that this game knows and the stored record does not yet: the
// place stands, since the server's copy only lags the write that carries it.
void AdoptGroups(const TeamData& ours, TeamData& stored, int64_t now) {
    const auto adopt = [now](ActivityType type, const std::string& own, std::string& kept) {
        const ActivityInfo info = InfoOf(type);
        if (!own.empty() && info.State >= 1 && now < info.EndTime && kept != own &&
            own.starts_with(IssueOf(info.EndTime)))
            kept = own;
    };
    adopt(ActivityType::TeamBattle, ours.battleId, stored.battleId);
    adopt(ActivityType::TeamTournament, ours.tournamentId, stored.tournamentId);
}

struct MergeRun {
    bool kickedOut = false;
    std::optional<TeamData> merged;
    // The write goes with the team events' scores that the document holds of the player: the server refused the
    // player's own.
    bool keepsStoredScores = false;
};

// The player's activity with the team events' scores (and the tournament's issue) of `stored`, the entry the
// document holds: none where it holds none.
std::string WithStoredScores(const std::string& activity, const std::string& stored) {
    std::vector<std::string> ours = Strings::Split(activity, WireNames::kJoin);
    const std::vector<std::string> theirs =
        stored.empty() ? std::vector<std::string>() : Strings::Split(stored, WireNames::kJoin);
    ours.resize(std::max(ours.size(), WireNames::Activity::kTournamentIssue + 1), "0");
    for (size_t at = WireNames::Activity::kTreasure; at <= WireNames::Activity::kTournamentIssue; ++at)
        ours[at] = at < theirs.size() ? theirs[at] : "0";
    return Strings::Join(ours, std::string(1, WireNames::kJoin));
}

int ActivityCap(int64_t now) {
    const int remainder = (TimeU::GetDateWeekDay(true, now) + 2) % 7;
    return remainder == 0 ? 7000 : 1000 * remainder;
}

int TeamActivityOf(const OrderedMap<std::string, std::string>& memberDatas) {
    int sum = 0;
    for (const auto& [key, wire] : memberDatas) {
        const TeamMemberActivityData activity(key, wire);
        sum += activity.LastActivityScore + activity.ActivityScore;
    }
    return std::min(std::max(sum, 2), ActivityCap(TimeU::Now()));
}

template <class Map>
Map MapOf(const ValueMap& fields, std::string_view name) {
    Map map;
    if (const Value* stored = fields.Find(name); stored && stored->IsMap())
        for (const auto& [key, value] : stored->AsMap()) map[key] = TeamWire::Text(value);
    return map;
}

ValueMap ToValueMap(const OrderedMap<std::string, std::string>& map) {
    ValueMap values;
    for (const auto& [key, text] : map) values[key] = text;
    return values;
}

DocumentWrite MergeOwnEntry(const Document& document, const std::string& memberId, const std::optional<TeamData>& given,
                            bool isInit, int teamId, MergeRun& run) {
    run = MergeRun{.keepsStoredScores = run.keepsStoredScores};
    const Value* storedMembers = document.fields.Find(WireNames::TeamDocument::kMembers);
    if (!document.exists || !storedMembers || !storedMembers->IsMap()) return {};
    auto members = MapOf<OrderedMap<std::string, std::string>>(document.fields, WireNames::TeamDocument::kMembers);
    // The player's entry under the account they played before goes, whether or not the current one is there too:
    // one player is one member. The current entry, where there is one, keeps its role.
    const std::string previous = PlayerData::GetAccountOldId_DB();
    const bool moved = memberId == PlayerData::GetAccountId_DB() && !previous.empty() && previous != memberId &&
                       members.contains(previous);
    const std::string lookup = moved && !members.contains(memberId) ? previous : memberId;
    if (!members.contains(lookup)) {
        run.kickedOut = true;
        return {};
    }
    auto memberDatas =
        MapOf<OrderedMap<std::string, std::string>>(document.fields, WireNames::TeamDocument::kActivities);
    const std::string storedActivity = memberDatas.contains(lookup) ? memberDatas.at(lookup) : std::string();
    if (moved) memberDatas.erase(previous);
    const std::string activity = PlayerData::GetTeamData().GetTeamActivityScoreStr();
    memberDatas[memberId] = run.keepsStoredScores ? WithStoredScores(activity, storedActivity) : activity;
    const TeamMemberData stored(lookup, members.at(lookup));
    if (moved) members.erase(previous);
    std::string entry = TeamWire::OwnMemberString(int(stored.role), PlayerData::HelpsMadeWeeklyCount());
    // The server keeps no name that a mate holds, nor one that no member may hold, and would refuse the level and
    // keys with it: the entry keeps the name it had then.
    const std::string& name = PlayerData::NameStr();
    if (WireNames::NameFaultOf(name) != WireNames::NameFault::None ||
        TeamBackend::IsNameOfAMate(name, members, memberId))
        entry = entry.substr(0, entry.size() - name.size()) + stored.name;
    members[memberId] = entry;

    ValueMap fields = {{WireNames::TeamDocument::kMembers, ToValueMap(members)},
                       {WireNames::TeamDocument::kActivities, ToValueMap(memberDatas)},
                       {WireNames::TeamDocument::kMemberCount, int(members.size())},
                       {WireNames::TeamDocument::kActivity, 2}};
    std::optional<TeamData> record = TeamBackend::TeamOf(document, teamId);
    if (!record) return DocumentWrite::MergeFields(std::move(fields));
    TeamData& r = *record;
    r.members = members;
    r.memberDatas = memberDatas;
    r.memberNum = int(members.size());
    const int64_t now = TimeU::Now();
    if (TimeU::IsBeforeLastFriday(r.lastTeamActivityScoreTime)) {
        r.lastTeamActivityScore = r.teamActivityScore;
        r.lastTeamActivityScoreTime = now;
        r.lastLeftMemberTreasureScore = r.leftMemberTreasureScore;
        r.leftMemberTreasureScore = 0;
    }
    if (given) {
        const TeamData& t = *given;
        if (isInit && r.treasureTierType < 0 && t.treasureTierType >= 0) {
            r.treasureTierOffset = 0;
            r.treasureTierType = t.treasureTierType;
        } else if (!isInit && r.treasureTierType >= 0 && t.treasureTierType < 0) {
            r.lastTreasureTierType = r.treasureTierType;
            r.treasureTierType = -1;
            r.treasureTierOffset = t.treasureTierOffset;
        }
        AdoptGroups(t, r, now);
        if (t.fixedRegion >= 1 && t.fixedRegion != t.region && t.fixedRegion != r.region) {
            DebugEx::LogErrorFormat("重新分配团队 old:{0} new:{1}", r.region, t.fixedRegion);
            r.region = r.fixedRegion = t.fixedRegion;
        }
    }
    r.teamActivityScore = TeamActivityOf(memberDatas);
    fields[WireNames::TeamDocument::kActivity] = r.teamActivityScore;
    fields[WireNames::TeamDocument::kRegion] = r.region;
    fields[WireNames::TeamDocument::kFixedRegion] = r.fixedRegion;
    fields[WireNames::TeamDocument::kLastActivity] = r.lastTeamActivityScore;
    fields[WireNames::TeamDocument::kActivityRolled] = r.lastTeamActivityScoreTime;
    fields[WireNames::TeamDocument::kLeftTreasure] = r.leftMemberTreasureScore;
    fields[WireNames::TeamDocument::kLastLeftTreasure] = r.lastLeftMemberTreasureScore;
    fields[WireNames::TeamDocument::kTreasureTierOffset] = r.treasureTierOffset;
    fields[WireNames::TeamDocument::kLastTreasureTier] = r.lastTreasureTierType;
    fields[WireNames::TeamDocument::kTreasureTier] = r.treasureTierType;
    fields[WireNames::TeamDocument::kBattleId] = r.battleId;
    fields[WireNames::TeamDocument::kTournamentId] = r.tournamentId;
    run.merged = std::move(record);
    return DocumentWrite::MergeFields(std::move(fields));
}

}

namespace {

void MergeOwnEntryInto(DocumentDatabase& documents, int teamId, const std::string& key,
                       const std::optional<TeamData>& given, bool isInit, bool keepsStoredScores, Callback<> callback) {
    const auto run = std::make_shared<MergeRun>();
    run->keepsStoredScores = keepsStoredScores;
    documents.RunTransaction(TeamBackend::TeamDocument(teamId), Unowned([=](const Document& document) {
                                 return MergeOwnEntry(document, key, given, isInit, teamId, *run);
                             }),
                             Unowned([=](const Status& status) {
                                 // An answer about a team the player has left or never had says nothing of the
                                 // team they are in now.
                                 if (PlayerData::GetTeamData().TeamId != teamId) return;
                                 // A figure of the player's own that the server refuses (a team event's score it
                                 // saw no level win) would keep the rest of their entry off the document with it:
                                 // the entry goes again with the scores the document holds. The save keeps its
                                 // own, which the next write sends again.
                                 if (status.Refused() && !keepsStoredScores) {
                                     if (DocumentDatabase* again = Documents())
                                         MergeOwnEntryInto(*again, teamId, key, given, isInit, true, callback);
                                     return;
                                 }
                                 if (!status.Ok()) return;
                                 if (run->kickedOut) return FollowTeamLeftElsewhere();
                                 // A place taken while this write was on its way is newer than what it read.
                                 if (run->merged && myTeam) AdoptGroups(*myTeam, *run->merged, TimeU::Now());
                                 SetMyTeamData(run->merged ? &*run->merged : nullptr);
                                 if (myTeam) teamLocalData().SetCurTeamData(*myTeam);
                                 callback();
                                 DebugEx::LogErrorFormat("update team teamId:{0}", teamId);
                             }));
}

}

void UpdateTeamData(const std::string& memberId, Callback<> callback, const TeamData* teamData, bool isInit) {
    DocumentDatabase* documents = Documents();
    const int teamId = PlayerData::GetTeamData().TeamId;
    if (!documents || teamId <= 0) return;
    MergeOwnEntryInto(*documents, teamId, PlayerData::GetAccountId_DB(memberId),
                      teamData ? std::optional(*teamData) : std::nullopt, isInit, false, callback);
}

}
