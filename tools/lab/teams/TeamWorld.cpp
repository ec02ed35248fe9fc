/*
 * Builds a world of other players around the player's game: teams, chats, requests, boards and
 * event groups are written straight to the document and realtime databases, while the player's own
 * side is set through the game's classes. The databases answer by callback, so the helpers start a
 * call and let the driver run until the answer is in; that lets a script use them one after
 * another as plain steps. Larger helpers stand on smaller ones and need their order: a team has to
 * exist before it is recommended, scored or joined, and the ladder's boards are built by the jobs
 * after the player's record has arrived.
 */
#include "lab/teams/TeamWorld.h"

#include "lab/Driver.h"
#include "lab/HomeColumns.h"

#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include "game/config/CardTables.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamChatInfo.h"
#include "game/social/TeamRecords.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"
#include "services/jobs/EmbeddedJobs.h"
#include "services/jobs/Population.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

#include <algorithm>

namespace TeamWorld {
using TeamBackend::CounterOf;

namespace {

// Packs a member as the team's document keeps them. The border, the second part of the head and
// the helps are the same for everyone; the name style is left out and is used in PutMessage
// instead.
std::string MemberText(const Member& member) {
    using namespace WireNames::MemberEntry;
    return WireNames::Packed({{kRole, std::to_string(member.role)},
                              {kHead, std::to_string(member.head) + WireNames::kPartJoin + "1"},
                              {kBorder, "1"},
                              {kLevel, std::to_string(member.lv)},
                              {kKeys, std::to_string(member.keys)},
                              {kHelps, "2"},
                              {kName, member.name}});
}

// As the other players' games and the jobs write: past the rules of the game alone; with a server, as this game.
DocumentDatabase& Documents() {
    const Services& services = Services::Get();
    return services.jobDocuments ? *services.jobDocuments : *services.documents;
}
RealtimeDatabase& Realtime() {
    const Services& services = Services::Get();
    return services.jobRealtime ? *services.jobRealtime : *services.realtime;
}

// Merges the fields into the document, so a caller may write one row of a group and leave the
// others standing, as PlaceInGroup does. The callback writes to a local of this function, so the
// wait has to stay. The status is not kept: the wait ends on a refused write as on an accepted
// one.
void PutDocument(Driver& driver, const std::string& path, ValueMap fields) {
    bool done = false;
    Documents().Write(DbPath(path), DocumentWrite::MergeAll(std::move(fields)),
                      Unowned([&done](const Status&) { done = true; }));
    driver.WaitUntil(path, [&] { return done; });
}

}

// A failed read and an empty path both come back as a null Value. The optional tells "no answer
// yet" from "answered with null", which a plain Value could not.
Value Read(Driver& driver, std::string_view path) {
    std::optional<Value> answer;
    Realtime().Get(DbPath(path), Unowned([&answer](const Result<Snapshot>& read) {
                       answer = read.Ok() ? read.value.value : Value();
                   }));
    driver.WaitUntil(path, [&] { return answer.has_value(); });
    return *answer;
}

// Replies are awaited, not judged: the wait ends once the commit has been answered, whatever the
// answer. A null value takes away what stands at the path, which is how TeamEnds clears a team.
void Put(Driver& driver, std::string_view path, Value value) {
    bool done = false;
    Realtime().Commit(DbPath(path), std::move(value), std::nullopt,
                      Unowned([&done](const Result<bool>&) { done = true; }));
    driver.WaitUntil(path, [&] { return done; });
}

// A team lives in three places: its document with the members, its entry in the index of teams,
// and its realtime node with the chat's and the requests' counters. The name, badge, type,
// required level and member count stand in both of the first two and have to agree.
void PutTeam(Driver& driver, int id, const std::string& name, int teamType, const std::vector<Member>& members,
             int badge, int requireLv) {
    ValueMap wires, activity;
    int score = 0;
    for (const Member& member : members) {
        wires[member.id] = MemberText(member);
        // The time, then 30 as last and 12 as current activity, the same for each member. The
        // treasure points and later fields are left off, so whoever sets them lengthens the text
        // first, as ScoreTreasure and ScoreFirstMember do.
        activity[member.id] = ChatMessage::GetTimeStr(-1) + "_30_12";
        // The team's score is the sum of its members' levels and keys: Gus and Hal of SeedWorld
        // give 510 + 20 + 230 + 0 = 760, the figure PutBoards has for their team.
        score += member.lv + member.keys;
    }
    PutDocument(
        driver,
        WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder, std::to_string(id)}),
        {{WireNames::TeamDocument::kName, name},
         {WireNames::TeamDocument::kBadge, badge},
         {WireNames::TeamDocument::kDescription, "We play every day and help each other"},
         {WireNames::TeamDocument::kType, teamType},
         {WireNames::TeamDocument::kRequiredLevel, requireLv},
         {WireNames::TeamDocument::kMemberCount, int(members.size())},
         {WireNames::TeamDocument::kMembers, wires},
         {WireNames::TeamDocument::kActivities, activity},
         {WireNames::TeamDocument::kActivity, 42}});
    Put(driver, WireNames::PathOf({WireNames::kTeams, std::to_string(id)}),
        ValueMap{{WireNames::TeamIndex::kName, name},
                 {WireNames::TeamIndex::kBadge, badge},
                 {WireNames::TeamIndex::kMembers, int(members.size())},
                 {WireNames::TeamIndex::kScore, score},
                 {WireNames::TeamIndex::kLevel, requireLv},
                 {WireNames::TeamIndex::kKeys, 0},
                 {WireNames::TeamIndex::kType, teamType},
                 {WireNames::TeamIndex::kRegion, 1},
                 {WireNames::TeamIndex::kActivity, 42},
                 {WireNames::TeamIndex::kLastActivity, 0}});
    // The counters start at 0, so the first life request put into this team reads 0 and gets
    // number 1.
    Put(driver, WireNames::PathOf({WireNames::kTeamData, std::to_string(id)}),
        ValueMap{{WireNames::kMessageCount, 0},
                 {WireNames::kJoinRequestChanges, 0},
                 {WireNames::kLifeRequestChanges, 0},
                 {WireNames::kLifeRequestCount, 0}});
    // Each member's game names the team in their record, where nothing else stands there.
    for (const Member& member : members) {
        const std::string field = WireNames::PathOf({WireNames::kUserData, member.id, WireNames::Record::kTeam});
        // A field that already holds something stays as it is. That includes the no-team text that
        // Leaves writes, so putting a team again does not bring such a member's record back to it.
        if (Read(driver, field).IsNull())
            Put(driver, field, std::to_string(id) + "_" + name + "_" + std::to_string(badge));
    }
}

// The rows are built from the index entries, so PutTeam has to come first for each id. With the
// teams of SeedWorld the second row is "12_SunnyBakers_23_2_0_0_0_50_42": badge 23, two members,
// three fixed zeros, required level 50, activity 42.
void PutRecommendations(Driver& driver, const std::vector<int>& teamIds) {
    ValueList rows;
    for (const int id : teamIds) {
        const Value entry = Read(driver, WireNames::PathOf({WireNames::kTeams, std::to_string(id)}));
        rows.push_back(std::to_string(id) + "_" + ToText(entry.Member(WireNames::TeamIndex::kName)) + "_" +
                       ToText(entry.Member(WireNames::TeamIndex::kBadge)) + "_" +
                       ToText(entry.Member(WireNames::TeamIndex::kMembers)) + "_0_0_0_" +
                       ToText(entry.Member(WireNames::TeamIndex::kLevel)) + "_" +
                       ToText(entry.Member(WireNames::TeamIndex::kActivity)));
    }
    PutDocument(driver, WireNames::PathOf({"", WireNames::kTeamData, WireNames::kRecommendations}),
                {{WireNames::kRecommendedTeams, rows}});
}

// The caller picks the number. It becomes both the message's key and the new message count, so
// messages are put in rising order, or the count would fall behind those already there.
void PutMessage(Driver& driver, int teamId, int msgId, const Member& sender, const std::string& text) {
    const std::string team = WireNames::PathOf({WireNames::kTeamData, std::to_string(teamId)});
    Put(driver, WireNames::PathOf({team, WireNames::kMessages, std::to_string(msgId)}),
        ValueMap{{WireNames::Message::kTime, ChatMessage::GetTimeStr(-1)},
                 {WireNames::Message::kKind, 0},
                 {WireNames::Message::kSender, sender.id},
                 {WireNames::Message::kName, sender.name},
                 {WireNames::Message::kHead, sender.head},
                 {WireNames::Message::kBorder, 1},
                 {WireNames::Message::kNameStyle, sender.nameStyle},
                 {WireNames::Message::kBadge, 0},
                 {WireNames::Message::kText, text}});
    // The count moves after the message is written, so a game that sees the new count finds the
    // message there.
    Put(driver, WireNames::PathOf({team, WireNames::kMessageCount}), msgId);
}

// A gift is a message of its own kind that uses the common fields differently: the head holds the
// theme and the text holds the end time. Numbering and order are as in PutMessage.
void PutPassGift(Driver& driver, int teamId, int msgId, const Member& sender, int theme, int64_t endTime) {
    const std::string team = WireNames::PathOf({WireNames::kTeamData, std::to_string(teamId)});
    Put(driver, WireNames::PathOf({team, WireNames::kMessages, std::to_string(msgId)}),
        ValueMap{{WireNames::Message::kTime, ChatMessage::GetTimeStr(-1)},
                 {WireNames::Message::kKind, int(ChatMessage::BpGift)},
                 {WireNames::Message::kSender, sender.id},
                 {WireNames::Message::kName, sender.name},
                 {WireNames::Message::kHead, theme},
                 {WireNames::Message::kText, ChatMessage::GetTimeStr(endTime)}});
    Put(driver, WireNames::PathOf({team, WireNames::kMessageCount}), msgId);
}

// Requests are keyed by member, so a second one from the same member takes the place of the first,
// under a new number.
void PutLifeRequest(Driver& driver, int teamId, const std::string& memberId, int helps, int need) {
    const std::string team = WireNames::PathOf({WireNames::kTeamData, std::to_string(teamId)});
    const int number = 1 + CounterOf(Read(driver, WireNames::PathOf({team, WireNames::kLifeRequestCount})));
    Put(driver, WireNames::PathOf({team, WireNames::kLifeRequestCount}), number);
    Put(driver, WireNames::PathOf({team, WireNames::kLifeRequests, memberId}),
        ValueMap{{WireNames::LifeRequest::kNumber, std::to_string(number)},
                 {WireNames::LifeRequest::kNeed, need},
                 {WireNames::LifeRequest::kHelps, helps}});
    // Written last, when the request is in place. The number rises by one with each request, so
    // this value changes each time as well: 101 for request 1, 102 for request 2.
    Put(driver, WireNames::PathOf({team, WireNames::kLifeRequestChanges}), number + 100);
}

void Leaves(Driver& driver, int teamId, const std::string& memberId) {
    std::optional<Status> done;
    // Read and written in one transaction, because the maps go back whole: a join by another game
    // between a separate read and write would be lost.
    Documents().RunTransaction(DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams,
                                                         WireNames::kTeamsFolder, std::to_string(teamId)})),
                               Unowned([memberId](const Document& team) {
                                   ValueMap fields;
                                   for (const char* field :
                                        {WireNames::TeamDocument::kMembers, WireNames::TeamDocument::kActivities}) {
                                       // A missing field counts as an empty map, and erasing a
                                       // member who is not in it changes nothing, so the
                                       // transaction also goes through for someone who has left
                                       // already.
                                       ValueMap entries = team.fields.ValueOr(field, ValueMap{}).AsMap();
                                       entries.erase(memberId);
                                       fields[field] = std::move(entries);
                                   }
                                   return DocumentWrite::MergeFields(std::move(fields));
                               }),
                               Unowned([&done](const Status& status) { done = status; }));
    driver.WaitUntil("the member gone", [&] { return done.has_value(); });
    if (!done->Ok()) Fail("{0} did not leave team {1}: {2}", memberId, teamId, done->error);
    // The team field says no team, as the game that takes a member out writes it.
    Put(driver, WireNames::PathOf({WireNames::kUserData, memberId, WireNames::Record::kTeam}),
        Value(TeamWire::TeamText(0, "", -1)));
}

// Puts the member into the team's document in a transaction, then brings the index entry's member
// count in line with it, and returns that count. The member's own record is not written here.
int Joins(Driver& driver, int teamId, const Member& member) {
    std::optional<Status> done;
    std::optional<int> count;
    Documents().RunTransaction(
        DbPath(WireNames::PathOf(
            {"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder, std::to_string(teamId)})),
        Unowned([member, &count](const Document& team) {
            ValueMap members = team.fields.ValueOr(WireNames::TeamDocument::kMembers, ValueMap{}).AsMap();
            ValueMap activities = team.fields.ValueOr(WireNames::TeamDocument::kActivities, ValueMap{}).AsMap();
            members[member.id] = MemberText(member);
            activities[member.id] = ChatMessage::GetTimeStr(-1) + "_0_2";
            // Counted after the insert, so the number is that of the map being written. A member
            // who is already in gets a new entry and the count stays the same.
            count = int(members.size());
            return DocumentWrite::MergeFields({{WireNames::TeamDocument::kMembers, std::move(members)},
                                               {WireNames::TeamDocument::kActivities, std::move(activities)},
                                               {WireNames::TeamDocument::kMemberCount, *count}});
        }),
        Unowned([&done](const Status& status) { done = status; }));
    driver.WaitUntil("the member in", [&] { return done.has_value(); });
    // Has to come before the count is used: it is filled inside the transaction, and a failed join
    // must not reach the index.
    if (!done->Ok()) Fail("{0} did not join team {1}: {2}", member.id, teamId, done->error);
    Put(driver, WireNames::PathOf({WireNames::kTeams, std::to_string(teamId), WireNames::TeamIndex::kMembers}),
        Value(*count));
    return *count;
}

// Removes the team from the three places PutTeam fills: the document, then the index entry and the
// realtime node. The members' own records are left alone and go on naming the team.
void TeamEnds(Driver& driver, int teamId) {
    std::optional<Status> done;
    Documents().RunTransaction(DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams,
                                                         WireNames::kTeamsFolder, std::to_string(teamId)})),
                               Unowned([](const Document&) { return DocumentWrite::Delete(); }),
                               Unowned([&done](const Status& status) { done = status; }));
    driver.WaitUntil("the team gone", [&] { return done.has_value(); });
    if (!done->Ok()) Fail("team {0} did not go: {1}", teamId, done->error);
    Put(driver, WireNames::PathOf({WireNames::kTeams, std::to_string(teamId)}), Value());
    Put(driver, WireNames::PathOf({WireNames::kTeamData, std::to_string(teamId)}), Value());
}

// Works like PutLifeRequest: take the next number, write the request under the member's key, then
// move the changes counter. Here the number itself is not part of the request, which holds the
// card and the time.
void PutCardRequest(Driver& driver, int teamId, const std::string& memberId, int cardId) {
    const std::string team = WireNames::PathOf({WireNames::kTeamData, std::to_string(teamId)});
    const int number = 1 + CounterOf(Read(driver, WireNames::PathOf({team, WireNames::kCardRequestCount})));
    Put(driver, WireNames::PathOf({team, WireNames::kCardRequestCount}), number);
    Put(driver, WireNames::PathOf({team, WireNames::kCardRequests, memberId}),
        ValueMap{{WireNames::CardRequest::kCard, cardId}, {WireNames::CardRequest::kTime, ChatMessage::GetTime(-1)}});
    Put(driver, WireNames::PathOf({team, WireNames::kCardRequestChanges}), number + 100);
}

// Brings the game to a running album season that contains the held cards, settles a record left
// from another season, and then collects the cards through the game's own code.
void OpenAlbum(Driver& driver, std::initializer_list<int> held) {
    CardMgr& cards = *CardMgr::Instance();
    cards.Init();
    // The cards named are the first album's: unless a season of that album is running, the clock goes to the middle
    // of its first season (the albums take turns all year, so another album's season may be running).
    const std::vector<const CardVo*> running = cards.GetCards();
    // True for an empty list, so a caller who names no cards keeps the clock where it is as long
    // as some season is running.
    const bool heldAreRunning = std::ranges::all_of(held, [&](int id) {
        return std::ranges::any_of(running, [id](const CardVo* card) { return card->Id == id; });
    });
    if (cards.CalcSeasonId() == 0 || !heldAreRunning) {
        driver.SetClock(DateTime(2026, 3, 16, 12).Stamp());
        // The first Init worked with the old clock; the cards and the season have to be taken anew
        // once the clock has moved.
        cards.Init();
    }
    // A sign-in during another album's season left the player's record in it: settled, as the game settles a record
    // whose season has gone, it holds the running season's cards.
    if (cards.GetPlayerDataSeasonId() >= 1 && cards.GetPlayerDataSeasonId() != cards.CalcSeasonId()) cards.Settle();
    // The season is worked out again here, not kept from above, because the clock may have moved
    // in between.
    cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
    cards.InitPlayerData();
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
    PlayerData::GetPlayerCardData().SaveData();
    // Comes after the player's record is set up for this season, since the cards are collected
    // into it. An id listed twice is collected twice.
    for (const int card : held) cards.CollectOneCard(card);
    driver.Step();
}

// The request goes into the team's node and the team's id into the applicant's own record, so both
// sides know of it.
void PutJoinRequest(Driver& driver, int teamId, const Member& applicant) {
    const std::string team = WireNames::PathOf({WireNames::kTeamData, std::to_string(teamId)});
    // For head 2, level 388, 3 keys and the name Bo_Ray the text is "2.1_1_388_3_Bo_Ray". The name
    // stands last, so an underscore in it comes after the parts with a fixed place.
    Put(driver, WireNames::PathOf({team, WireNames::kJoinRequests, applicant.id}),
        std::to_string(applicant.head) + ".1_1_" + std::to_string(applicant.lv) + "_" + std::to_string(applicant.keys) +
            "_" + applicant.name);
    Put(driver, WireNames::PathOf({team, WireNames::kJoinRequestChanges}),
        1 + CounterOf(Read(driver, WireNames::PathOf({team, WireNames::kJoinRequestChanges}))));
    Put(driver, WireNames::PathOf({WireNames::kUserData, applicant.id, WireNames::Record::kApplications}),
        std::to_string(teamId));
}

// Puts the team into the world and names it on the player's device, without asking to join. The
// player is among its members just when the caller lists them.
void PutOwnTeam(Driver& driver, int id, const std::string& name, int teamType, const std::vector<Member>& members) {
    PutTeam(driver, id, name, teamType, members);
    PlayerTeamData& team = PlayerData::GetTeamData();
    team.TeamId = id;
    team.TeamName = name;
    team.SaveData();
}

// The order matters: JoinOwls takes its senders by index, 0 for Ann and 5 for Fay. Bo's name holds
// the underscore that separates the packed rows and Fay's holds markup, so both show how such
// names are handled. The owls' row in PutBoards gives their 6 members as plain text and does not
// follow a change here.
const std::vector<Member>& Owls() {
    static const std::vector<Member> owls = {{"ann", "Ann", 420, 12, 1, 3, 2}, {"bo", "Bo_Ray", 388, 3, 2, 5},
                                             {"cy", "Cy", 301, 0, 0, 7},       {"dee", "Dee", 250, 0, 0, 9},
                                             {"eli", "Eli", 199, 0, 0, 11},    {"fay", "<b>Fay</b>", 120, 0, 0, 13}};
    return owls;
}

// Saves the player's state first and launches after it, so the game starts with the level, name,
// coins and team already in place. A teamId of 0 means no team.
void LaunchAt(Driver& driver, int level, int teamId, bool roomForTeamEvents) {
    driver.SaveAtSecondRoom(level);
    PlayerData::SetNameStr("Juniper");
    PlayerData::SetGoldCoin(2400);
    PlayerTeamData& team = PlayerData::GetTeamData();
    team.TeamId = teamId;
    team.SaveData();
    // A player of a world of teams has met its events before: their content is on the device, so each opens at the
    // first check that finds the player in a team.
    for (const ActivityType type : {ActivityType::TeamTreasure, ActivityType::TeamBattle, ActivityType::TeamTournament})
        driver.FetchEventContent(type);
    driver.Launch();
    if (roomForTeamEvents) {
        // What comes back are the events that could not be cleared away; one of them is enough to
        // fail, and the first is named.
        const std::vector<ActivityType> open = HomeColumns::LeaveRoomFor(
            {ActivityType::TeamTreasure, ActivityType::TeamBattle, ActivityType::TeamTournament});
        if (!open.empty()) Fail("{0} stayed open above the team events", open.front());
    }
    driver.WaitForHome();
    // Callers go on to read and write teams through these services at once, so the launch is not
    // done until both are ready.
    driver.WaitUntil("the cloud services", [] { return FirebaseMgr::IsReady() && FirebaseMgr::IsFirestoreReady(); });
}

// The recommendations go last because their rows are read back from the index entries of the three
// teams.
void SeedWorld(Driver& driver) {
    PutTeam(driver, 11, "WiseOwls", 1, Owls(), 7, 0);
    PutTeam(driver, 12, "SunnyBakers", 0, {{"gus", "Gus", 510, 20, 1}, {"hal", "Hal", 230, 0, 0}}, 23, 50);
    PutTeam(driver, 13, "LarkNest", 1, {{"ivy", "Ivy", 95, 0, 1}}, 61, 0);
    PutRecommendations(driver, {11, 12, 13});
}

// Looks the team up and, with what was found, asks to join. The wait ends when the request is
// answered, whichever way, so a caller who needs the player in the team checks the TeamId
// afterwards. For a team that is not found no request goes out and the wait is not met.
void AskToJoin(Driver& driver, int teamId, const std::string& name) {
    bool joined = false;
    FirebaseDbMgr::GetTeamInfo(teamId, Unowned([&joined](const TeamData* team) {
                                   if (team)
                                       FirebaseDbMgr::RequestJoinTeam(team,
                                                                      Unowned([&joined](bool) { joined = true; }));
                               }));
    driver.WaitUntil("joining " + name, [&] { return joined; });
}

// The chat and Bo's life request are put before the player joins, so they are already there when
// the team is opened.
void JoinOwls(Driver& driver) {
    SeedWorld(driver);
    PutMessage(driver, 11, 1, Owls()[0], "Welcome everyone! Ask for lives any time.");
    PutMessage(driver, 11, 2, Owls()[5], "<b>bold?</b> no, just my name");
    PutLifeRequest(driver, 11, "bo", 2);
    AskToJoin(driver, 11, "the owls");
}

Ref<TeamChatInfo> OwlsChatWithTheRequest(Driver& driver) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = driver.WaitForWindow("TeamAlert").As<TeamAlert>()->chatInfo;
    // The window can be open before the chat has received the request, so the list is awaited on
    // its own.
    driver.WaitUntil("the request", [&] { return !chat->lifeObjList.empty(); });
    return chat;
}

void OpenTab(Driver& driver) {
    driver.Tap("TeamTab");
    driver.WaitForWindow("TeamAlert");
    driver.Wait(1.5f);
}

// The chat has two pencils under different names and either may be the one in reach. The wait ends
// with one of them, so the tap asks again which it is and takes msgBtn where both are.
void TapPencil(Driver& driver) {
    const auto shown = [&driver](std::string_view pencil) { return driver.ReachablePoint(driver.Find(pencil)); };
    driver.WaitUntil("the chat's pencil", [&] { return shown("msgBtn") || shown("msgBtn1"); });
    driver.Tap(shown("msgBtn") ? "msgBtn" : "msgBtn1");
}

void PutBoards(Driver& driver) {
    ValueMap players;
    // A row is head, border, level, keys, region, team id, team name, team badge and player name.
    // Ann's reads "1_1_420_12_1_11_WiseOwls_7_Ann".
    for (const Member& member : Owls())
        players[member.id] = std::to_string(member.head) + "_1_" + std::to_string(member.lv) + "_" +
                             std::to_string(member.keys) + "_1_11_WiseOwls_7_" + member.name;
    players["gus"] = "2_1_510_20_16_12_SunnyBakers_23_Gus";
    // With team 0 the team's name and badge are left out, and the player's name, which holds an
    // underscore itself, follows at once.
    players["solo"] = "4_1_150_0_3_0_Solo_Flyer";
    PutDocument(driver, WireNames::PathOf({"", WireNames::kTeamData, WireNames::kPlayerBoard}),
                {{WireNames::kBoardRows, players}});
    PutDocument(driver, WireNames::PathOf({"", WireNames::kTeamData, std::string(WireNames::kPlayerRegionBoard) + "1"}),
                {{WireNames::kBoardRows, players}});
    const ValueList teams = {"11_WiseOwls_7_6_1753_1", "12_SunnyBakers_23_2_760_16", "13_LarkNest_61_1_95_1"};
    PutDocument(driver, WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeamBoard}),
                {{WireNames::kBoardRows, teams}});
    PutDocument(driver, WireNames::PathOf({"", WireNames::kTeamData, std::string(WireNames::kTeamRegionBoard) + "1"}),
                {{WireNames::kBoardRows, teams}});
}

// Writes the same rows to the whole ladder's board and to region 1's. The week is named by the day
// it ends, so an end on 15 March 2027 gives "20270315"; weekEnd has to be the end the player's own
// record holds, or the boards land under another week.
void PutLadderBoards(Driver& driver, int64_t weekEnd, const ValueMap& rows) {
    const std::string week = DateTime::FromStamp(weekEnd).ToString("yyyyMMdd");
    for (const std::string board :
         {std::string(WireNames::kLadderBoard), WireNames::kLadderRegionBoard + std::string("1")})
        PutDocument(driver, WireNames::PathOf({"", WireNames::kRanks, WireNames::kLadderBoards, week, board}),
                    {{WireNames::kBoardRows, rows}});
}

namespace {

// The player's seat "issue/band/group/place" as its group and place, and a place of the same group that is not it.
struct Seat {
    std::string group;
    std::string other;
};

// "20270315/1/4/1" gives the group "20270315/1/4" and the other place "2"; for a place other than
// 1 the other is "1", so the two cannot meet. An id with fewer than four parts, such as the empty
// one of a player not yet placed, fails here.
Seat SeatOf(const std::string& rankId) {
    const std::vector<std::string> parts = Strings::Split(rankId, '/');
    if (parts.size() < 4) Fail("the player has no seat in a group: \"{0}\"", rankId);
    return {parts[0] + "/" + parts[1] + "/" + parts[2], parts[3] == "1" ? "2" : "1"};
}

}

// Seats a rival in the player's own cup group, so the player must have been placed before. The cup
// decides which seat and version are read, and the version decides the root.
void PutCupRival(Driver& driver, ActivityType cup, int cups) {
    const ActivityData& events = PlayerData::GetActivityData();
    const bool isHamburger = cup == ActivityType::LevelCup2;
    const Seat seat = SeatOf(isHamburger ? events.HamburgerCupRankId : events.CupRankId);
    const int version = isHamburger ? events.LevelHamburgerCupVersion : events.LevelCupVersion;
    if (version != 3 && version != 5)
        Fail("a rival is written in the cups' group documents, not in storage {0}", version);
    // The rival takes the seat that is not the player's, so the player's row is not overwritten.
    // The time is in milliseconds, a minute before now.
    const CupRankData row("rival" + seat.other, seat.group + "/" + seat.other, "Wren", cups, 2, 0, 0, 0,
                          TimeU::Now() - 60'000, "");
    const char* root = version == 5 ? (isHamburger ? WireNames::kHamburgerCupDocumentsNew : WireNames::kCupDocumentsNew)
                                    : (isHamburger ? WireNames::kHamburgerCupDocuments : WireNames::kCupDocuments);
    // The root and the row's text form both follow the version and have to change together.
    PutDocument(driver, "/" + std::string(root) + "/" + seat.group,
                {{seat.other, version == 5 ? row.ToServerString_New() : row.ToServerString()}});
}

// The mate goes into the player's own group at the seat SeatOf found free of the player. Unlike
// the cups' rivals, the row is a map of fields on the realtime board, kept under its place.
void PutLevelPassMate(Driver& driver, int keys) {
    const Seat seat = SeatOf(PlayerData::GetLevelPassData().RankId);
    bool done = false;
    namespace Row = WireNames::LevelPassRow;
    const ValueMap row{{Row::kAccount, "mate" + seat.other},
                       {Row::kPlace, seat.group + "/" + seat.other},
                       {Row::kName, "Wren"},
                       {Row::kKeys, keys},
                       {Row::kTime, TimeU::Now() - 60'000}};
    Services::Get().jobRealtime->Commit(DbPath(WireNames::kLevelPassBoard).Below(seat.group).Child(seat.other), row,
                                        std::nullopt, Unowned([&done](const Result<bool>&) { done = true; }));
    driver.WaitUntil("the mate's row", [&] { return done; });
}

void OpenRankTab(Driver& driver) {
    driver.Tap("RankTab");
    driver.WaitForWindow("RankAlert");
    driver.Wait(1.5f);
}

// Enabled() gives the switch itself, not a copy. RunJobs looks at it later too, to decide whether
// the starter players take part.
void UseStarterWorld() { EmbeddedJobs::Enabled() = true; }

// The recommendations stand for the whole starter world: once their document exists, the world is
// taken as built. Each round of the outer wait sends a new read and waits for its answer, and a
// failed read counts as "not there yet".
void WaitForStarterWorld(Driver& driver) {
    driver.WaitUntil("the starter world", [&] {
        std::optional<bool> found;
        Services::Get().documents->Get(
            DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kRecommendations})),
            Unowned([&found](const Result<Document>& read) { found = read.Ok() && read.value.exists; }));
        driver.WaitUntil("the recommendations", [&] { return found.has_value(); });
        return *found;
    });
}

namespace {

// Waits for the starter world first, since a search before it would find nothing.
int FindStarterTeam(Driver& driver, const std::string& name) {
    WaitForStarterWorld(driver);
    std::optional<int> found;
    FirebaseDbMgr::SearchTeams(name, Unowned([&found, name](const std::vector<TeamRankData_DB>* teams) {
                                   // Marks the search as answered before looking at the teams:
                                   // unset means still waiting, -1 means no such team. Just an
                                   // exact name counts, as the answer may hold other teams.
                                   found = -1;
                                   if (!teams) return;
                                   for (const TeamRankData_DB& team : *teams)
                                       if (team.name == name) found = team.id;
                               }));
    driver.WaitUntil("the team " + name, [&] { return found.has_value(); });
    if (*found < 1) Fail("no starter team is called {0}", name);
    return *found;
}

// A failed read gives an empty document, so to the caller it looks like one without fields.
Document ReadDocument(Driver& driver, const DbPath& path) {
    std::optional<Document> answer;
    Documents().Get(path,
                    Unowned([&answer](const Result<Document>& read) { answer = read.Ok() ? read.value : Document(); }));
    driver.WaitUntil(path.Text(), [&] { return answer.has_value(); });
    return *answer;
}

}

ValueMap TeamDocument(Driver& driver, int teamId) {
    return ReadDocument(driver, DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams,
                                                          WireNames::kTeamsFolder, std::to_string(teamId)})))
        .fields;
}

namespace {

// The team's first member, by account key, has scored this in the running event, as their game writes their activity:
// the rows of the group take a team's score no further than its members' entries give.
void ScoreFirstMember(Driver& driver, int team, bool tournament, int score) {
    const DbPath path =
        DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder}))
            .Child(std::to_string(team));
    const Value stored = ReadDocument(driver, path).fields.ValueOr(WireNames::TeamDocument::kActivities, Value());
    if (!stored.IsMap() || stored.AsMap().empty()) Fail("team {0} has no members", team);
    ValueMap datas = stored.AsMap();
    // A reference into the map: the text assigned to it below changes the copy that is then
    // written back whole.
    Value& wire = datas.begin()->second;
    std::vector<std::string> fields = Strings::Split(wire.IsText() ? wire.AsText() : "", '_');
    // Makes room up to the tenth field and fills it with "0". A text of "time_30_12" has three
    // fields and gets seven more; a longer one is not cut.
    fields.resize(std::max<size_t>(fields.size(), 10), "0");
    fields[WireNames::Activity::kTime] = ChatMessage::GetTimeStr(-1);
    // The tournament's entry counts items: as few as its points take.
    int items = score;
    if (tournament) {
        // Stops at the smallest count whose score reaches the wanted one; a score of 0 takes no
        // items. The upper bound ends the loop if the score is out of reach.
        for (items = 0; items < 1'000'000 && ActivityMgr::GetTeamTournamentScore(items) < score; ++items) {
        }
    }
    fields[tournament ? WireNames::Activity::kTournament : WireNames::Activity::kBattle] = std::to_string(items);
    wire = Value(Strings::Join(fields, "_"));
    bool done = false;
    Documents().Write(path, DocumentWrite::MergeFields({{WireNames::TeamDocument::kActivities, std::move(datas)}}),
                      Unowned([&done](const Status&) { done = true; }));
    driver.WaitUntil(path.Text(), [&] { return done; });
}

}

// Gives each team the next place in band 1 of the running week, as a draw would, and writes its
// row, its place and its score wherever they are kept. The starter teams must exist, and no team
// is drawn if the week's event is not running.
void PlaceInGroup(Driver& driver, bool tournament, const std::vector<std::pair<std::string, int>>& teams) {
    const ActivityType type = tournament ? ActivityType::TeamTournament : ActivityType::TeamBattle;
    // The week's end by the event's own rule: the player, in no team yet, has not opened it.
    int64_t endTime = -1;
    bool completed = false;
    // Also fills endTime, which the issue is made from, so it has to run before the paths are
    // built.
    if (!ActivityMgr::IsActivityCanOpen(type, true, endTime, completed, 5)) Fail("the week's event is not running");
    const std::string issue =
        tournament ? FirebaseDbMgr::GetTeamTournamentIssue(endTime) : FirebaseDbMgr::GetTeamBattleIssue(endTime);
    const DbPath counter = DbPath(tournament ? WireNames::kTournamentGroups : WireNames::kBattleGroups).Child(issue);
    const char* node = tournament ? WireNames::kTournamentGroupId : WireNames::kBattleGroupId;
    for (const auto& [name, score] : teams) {
        const int id = FindStarterTeam(driver, name);
        const Value entry = Read(driver, WireNames::PathOf({WireNames::kTeams, std::to_string(id)}));
        const int count =
            int(TeamWire::Number(ReadDocument(driver, counter)
                                     .fields.ValueOr(std::string(WireNames::kTeamsDrawnInBand) + "1", Value()))
                    .value_or(0)) +
            1;
        // The counter is written before the next team is drawn, so each gets a number of its own:
        // a band with 4 teams drawn gives 5 and then 6. Whoever draws after this loop goes on from
        // there.
        PutDocument(driver, counter.Text(), {{std::string(WireNames::kTeamsDrawnInBand) + "1", count}});
        // The group and the place below both come from the same count and the same 30; changing
        // one alone would put teams into seats that do not fit.
        const std::string group =
            issue + "/1/" + std::to_string(FirebaseDbMgr::GetTeamBattleGroupByGroupNum(count, 30));
        const std::string position = std::to_string(FirebaseDbMgr::GetTeamBattleGroupPosByGroupNum(count, 30));
        const TeamBattleRankData row(std::to_string(id), group + "/" + position,
                                     entry.Member(WireNames::TeamIndex::kName).AsText(), score,
                                     int(TeamWire::Number(entry.Member(WireNames::TeamIndex::kBadge)).value_or(0)));
        // The counter's path already ends with the issue, so just the band and the group's number
        // are added: from a group "issue/1/4" the part after the last slash gives "1/4".
        PutDocument(driver, counter.Below("1/" + group.substr(group.rfind('/') + 1)).Text(),
                    {{position, row.RowText()}});
        Put(driver, WireNames::PathOf({WireNames::kTeamData, std::to_string(id), node}), Value(row.uid));
        Put(driver,
            WireNames::PathOf(
                {WireNames::kTeams, std::to_string(id),
                 tournament ? WireNames::TeamIndex::kTournamentGroup : WireNames::TeamIndex::kBattleGroup}),
            Value(row.uid));
        Put(driver,
            WireNames::PathOf(
                {WireNames::kTeams, std::to_string(id),
                 tournament ? WireNames::TeamIndex::kTournamentScore : WireNames::TeamIndex::kBattleScore}),
            Value(score));
        ScoreFirstMember(driver, id, tournament, score);
    }
}

// The points go to the members in the order of their keys in the map. With points 12 and 30 in a
// team of twelve, the first two get them and the other ten entries stay as they were.
void ScoreTreasure(Driver& driver, const std::string& name, const std::vector<int>& points) {
    const DbPath path =
        DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder}))
            .Child(std::to_string(FindStarterTeam(driver, name)));
    const Value stored = ReadDocument(driver, path).fields.ValueOr(WireNames::TeamDocument::kActivities, Value());
    // Fewer points than members are fine; more would leave points with nobody to hold them.
    if (!stored.IsMap() || stored.AsMap().size() < points.size())
        Fail("{0} has fewer than {1} members", name, points.size());
    ValueMap datas = stored.AsMap();
    size_t next = 0;
    for (auto& [member, wire] : datas) {
        if (next == points.size()) break;
        // time, last and current activity, treasure points: the rest of the text stays as it was.
        std::vector<std::string> fields = Strings::Split(wire.IsText() ? wire.AsText() : "", '_');
        // The treasure points are the fourth field, and an entry may end before it: "time_30_12"
        // becomes "time_30_12_0" and can then be set.
        fields.resize(std::max<size_t>(fields.size(), 4), "0");
        fields[WireNames::Activity::kTime] = ChatMessage::GetTimeStr(-1);
        fields[WireNames::Activity::kTreasure] = std::to_string(points.at(next++));
        wire = Value(Strings::Join(fields, "_"));
    }
    bool done = false;
    Documents().Write(path, DocumentWrite::MergeFields({{WireNames::TeamDocument::kActivities, std::move(datas)}}),
                      Unowned([&done](const Status&) { done = true; }));
    driver.WaitUntil(path.Text(), [&] { return done; });
}

void JoinStarterTeam(Driver& driver, const std::string& name) {
    const int team = FindStarterTeam(driver, name);
    AskToJoin(driver, team, name);
    // The request being answered does not mean it was granted; the player's own TeamId tells.
    if (PlayerData::GetTeamData().TeamId != team) Fail("the player could not join {0}", name);
}

void RunJobs(Driver& driver) {
    // Loaded once for the whole process. If the loading gives nothing, the jobs run without
    // starter players, as they do when the switch is off.
    static const std::optional<Population> population = Population::Load();
    // The starter players come in only where the script asked for them; otherwise the world keeps to its own.
    const Population* starters = EmbeddedJobs::Enabled() && population ? &*population : nullptr;
    std::optional<Status> ran;
    EmbeddedJobs::RunOnce(TimeU::Now(), starters, Unowned([&ran](const Status& status) { ran = status; }));
    driver.WaitUntil("the jobs", [&] { return ran.has_value(); });
    if (!ran->Ok()) Fail("the jobs did not run: {0}", ran->error);
}

// Sends the player's record and, for a player in a team, their entry in it, with the state held at
// this moment.
void TellTheWin(Driver& driver) {
    FirebaseDbMgr::UpdateUserDataInfoToDatabase({}, false);
    if (PlayerData::GetTeamData().TeamId > 0) {
        bool merged = false;
        FirebaseDbMgr::UpdateTeamData(TeamBackend::OwnKey(), Unowned([&merged] { merged = true; }), nullptr, false);
        driver.WaitUntil("the player's entry in the team", [&] { return merged; });
    }
    // The record above is sent without a callback, so nothing says when it has arrived; this
    // second gives it time.
    driver.Wait(1);
}

// The order is what makes the levels believable to the rules: the old state is told first, then
// the clock moves, then the keys rise and the new state is told. For 5 levels the clock moves by 6
// of the shortest levels, one more than they need.
void TellLevelsWon(Driver& driver, int levels) {
    TellTheWin(driver);
    driver.MoveClock(double(levels + 1) * double(Rules::CurrentLimits().shortestLevelSeconds));
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.KeyCount += levels * int(Rules::CurrentLimits().keysPerLevel);
    pass.SaveData();
    TellTheWin(driver);
}

// Sets the clock before the launch, so the game starts in the week asked for, and places the
// rivals before the player joins, while the player is still in no team.
void InBigTeam(Driver& driver, int64_t now, int treasure, int battle, bool rivals) {
    driver.SetClock(now);
    UseStarterWorld();
    LaunchAt(driver, 60, 0, true);
    if (rivals)
        PlaceInGroup(
            driver, false,
            {{"BattleBirds", 120}, {"MeadowLarks", 64}, {"LosSoles", 38}, {"DieFalken", 17}, {"Croissants", 0}});
    JoinStarterTeam(driver, "GoldenHive");
    // The levels that won the scores, which the rules ask of a member's entry.
    TellLevelsWon(driver, (std::max(treasure, battle) + 5) / 6);
    PlayerTeamData& own = PlayerData::GetTeamData();
    own.TreasureScore = treasure;
    own.BattleScore = battle;
    // The scores come after the levels are told and are just saved on the device; this function
    // does not send them.
    own.SaveData();
}

void InTournamentTeam(Driver& driver, int64_t now, int count, int shown, bool rivals) {
    driver.SetClock(now);
    UseStarterWorld();
    LaunchAt(driver, 60, 0, true);
    if (rivals)
        PlaceInGroup(driver, true, {{"BattleBirds", 24}, {"TeaAndCrumpets", 9}, {"LeStelle", 3}, {"Amigos", 0}});
    JoinStarterTeam(driver, "GoldenHive");
    // The levels that won the count, which the rules ask of a member's entry.
    TellLevelsWon(driver, (count + 5) / 6);
    PlayerTeamData& own = PlayerData::GetTeamData();
    own.TournamentScore = count;
    // Both last-shown scores get the same value, apart from the count, so a caller can leave a
    // gain between them: a count of 9 with 6 shown leaves 3.
    own.LastShowTeamTournamentScore = own.LastRankShowTeamTournamentScore = shown;
    own.SaveData();
}

// Changes the rules' limits for this one event so that they fit the event as the player's game has
// it open. The current limits are copied first, so the other events keep theirs.
void RunEventAsOpened(ActivityType type) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    const int64_t now = WallClock::NowMs() / 1000;
    Rules::Limits limits = Rules::CurrentLimits();
    // In seconds, while EndTime is in milliseconds. An event with two days left gives 172,800 +
    // 7,200 = 180,000 as the last value; one that is over counts as 0 left and gives 7,200.
    limits.events[int(type)] = {now - 3'600, 7 * 86'400, std::max<int64_t>(info.EndTime / 1000 - now, 0) + 2 * 3'600};
    Rules::SetLimits(limits);
}

// Puts the player into the running ladder week with this tier and these items, sends the record,
// and builds the boards from it. The steps follow each other strictly: the event's week, the
// ladder's record, the levels behind the items, the upload, and the jobs last.
void JoinLadderWeek(Driver& driver, int tier, int items) {
    // The week the event itself runs: its end names the week's boards, and every return home puts the record back
    // on it.
    ActivityMgr::CheckLadderTournamentActivity(false);
    const ActivityInfo week = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament);
    // The stored state may still say open for a week that has ended, so the end time is checked as
    // well.
    if (week.State != ActivityInfo::kOpen || week.EndTime < TimeU::Now()) Fail("the ladder's week is not running");
    LadderData& ladder = PlayerData::GetLadderData();
    ladder.LadderEndTime = week.EndTime;
    ladder.LadderTierId = tier;
    ladder.LadderItemCount = items;
    // A week the player has looked at already: its tier and rewards were shown and paid.
    ladder.LadderLastShowTierId = tier;
    ladder.LadderLastShowItemCount = items;
    // For tier 3 the claimed index is at least 2; one that is already higher is kept, so a claimed
    // reward does not come up again.
    ladder.LadderClaimRewardIdx = std::max(ladder.LadderClaimRewardIdx, tier - 1);
    ladder.SaveData();
    // The week's items were won a level each.
    TellLevelsWon(driver, items);
    bool uploaded = false;
    // Sent once more with a callback, because TellLevelsWon sends the record without one.
    FirebaseDbMgr::UpdateUserDataInfoToDatabase(Unowned([&uploaded] { uploaded = true; }), true);
    driver.WaitUntil("the player's record", [&] { return uploaded; });
    // The week's copy of the record goes up on its own, unawaited: the boards are built once it has arrived.
    const std::string copy =
        WireNames::PathOf({WireNames::kLadderRows, DateTime::FromStamp(ladder.LadderEndTime).ToString("yyyyMMdd"),
                           TeamBackend::OwnKey()});
    driver.WaitUntil("the ladder copy", [&] { return Read(driver, copy).IsMap(); });
    RunJobs(driver);
}

}
