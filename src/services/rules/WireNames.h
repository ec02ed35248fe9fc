// What the game's online code and the rule book both spell: the places of the databases, the letters of a record's
// fields, the packed entries of a team's members, and how a name reads to a mate. Each is spelled here once, so that
// what the game writes is what the server judges; the test `WireNames.NoStringOfTheWireIsSpelledOutsideItsHeader`
// names any of these strings spelled again in a file that speaks to the databases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace WireNames {

// A name as a mate would read it on a screen: what the screen draws of it (ShownName), in the order the characters
// stand there from the left (a right-to-left run turned round, as a label lays the name out on a line of its own),
// in its compatibility form without case, without what shows nothing (spaces, joiners, fillers, marks), and each
// letter as the confusable skeleton draws it, whatever its script. Two members of a team never go by one such name.
std::string NameKey(std::string_view name);

// A name as every screen draws it: without the signs that no name may hold (NameFaultOf), which a name stored before
// they were refused may still hold. A direction control would draw it in another order than its own, a blank sign
// as a box, a separator or a control would break its line.
std::string ShownName(std::string_view name);

// Why a text cannot stand as a name that others read, where it cannot. A direction control would draw a run of the
// name in the order the control gives, and a mate's name so ("\u202EneB" drawn "Ben"): so a name holds none
// (U+202A to U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C), nor a sign drawn as a blank box (U+2800, U+1D159),
// nor a line or paragraph separator, nor a control; a right-to-left name without them is as any other. And a name
// that shows nothing at all would be compared with no one.
enum class NameFault { None, HiddenSign, ShowsNothing };
NameFault NameFaultOf(std::string_view name);

// ---- The places ----

// A place of these names, joined by "/": PathOf({kTeamData, team, kCardRequests}). A first name "" gives a path from
// the root ("/TeamData").
inline std::string PathOf(std::initializer_list<std::string_view> names) {
    std::string path;
    for (const std::string_view& name : names) {
        if (&name != names.begin()) path += '/';
        path += name;
    }
    return path;
}

// The realtime database's team data (TeamData/<team>/...), and in the documents the teams (TeamData/Team/0/<team>),
// their counter (TeamData/Team) and the boards the server's jobs write (TeamData/<board>).
inline constexpr char kTeamData[] = "TeamData";
// A player's public record (UserData/<account>/...), and in the documents their cloud save.
inline constexpr char kUserData[] = "UserData";
// The copy of the public record that the boards rank.
inline constexpr char kUserRankData[] = "UserRankData";
// The team search's index (Team/<team>), and the teams' folder of documents, whose documents stand in its one
// folder "0" (TeamData/Team/0/<team>).
inline constexpr char kTeams[] = "Team";
inline constexpr char kTeamsFolder[] = "0";
// The field of the teams' folder that draws each new team's id.
inline constexpr char kTeamCount[] = "TeamCount";
// A player's row in the ladder's week (LadderTournamentData/<issue>/<account>), in the letters of their record.
inline constexpr char kLadderRows[] = "LadderTournamentData";

// The boards and the recommended teams that the server's jobs write, documents under TeamData (the ladder's under
// Rank/Ladder/<issue>), each a list of packed rows under its one field; a region's board ends in the region's number.
inline constexpr char kTeamBoard[] = "TeamRank_Global";
inline constexpr char kTeamRegionBoard[] = "TeamRank_Region_";
inline constexpr char kPlayerBoard[] = "UserRank_Global";
inline constexpr char kPlayerRegionBoard[] = "UserRank_Region_";
inline constexpr char kLadderBoard[] = "LadderRank_Global";
inline constexpr char kLadderRegionBoard[] = "LadderRank_Region_";
inline constexpr char kBoardRows[] = "entries";
inline constexpr char kRecommendations[] = "TeamRecommendations";
inline constexpr char kRecommendedTeams[] = "recommendations";
// The record of the world's start, which the jobs keep.
inline constexpr char kStarterWorld[] = "StarterWorld";
// The team events' groups, <groups>/<issue>/<band>/<group>/<position>, and the field of <groups>/<issue> that draws
// each team's place in a band (it ends in the band's number).
inline constexpr char kBattleGroups[] = "TeamBattleGroup";
inline constexpr char kTournamentGroups[] = "TeamTournamentGroup";
inline constexpr char kTeamsDrawnInBand[] = "TeamGroupNum_";
// The cups' groups, in each storage the games have used: the realtime roots (<root>/<issue>/<band>/<group>/<position>,
// a row of fields or, in the _New ones, a packed row), the documents (<root>/<issue>/<band>/<group>, packed rows by
// position) and the first cups' documents (Rank/<realtime root>/<issue>/..., a document a row).
inline constexpr char kCups[] = "CupRank";
inline constexpr char kCupsPacked[] = "CupRank_New";
inline constexpr char kHamburgerCups[] = "HamburgerCupRank";
inline constexpr char kHamburgerCupsPacked[] = "HamburgerCupRank_New";
inline constexpr char kCupDocuments[] = "Cup";
inline constexpr char kCupDocumentsNew[] = "Cup_New";
inline constexpr char kHamburgerCupDocuments[] = "HamburgerCup";
inline constexpr char kHamburgerCupDocumentsNew[] = "HamburgerCup_New";
inline constexpr char kRanks[] = "Rank";
// The ladder's boards of each week, Rank/Ladder/<issue>/<board>.
inline constexpr char kLadderBoards[] = "Ladder";
// A group's count of the places drawn in it, and a band's (the name ends in the band's number), with the first
// cups' band document holding its count under a field of its own, and each of their bands the time it began.
inline constexpr char kPlacesDrawn[] = "GroupPlayerNum";
inline constexpr char kPlacesDrawnInBand[] = "GroupPlayerNum_";
inline constexpr char kBandCount[] = "count";
inline constexpr char kBandBegan[] = "CreateTime";

// The level pass's board of groups, LevelPassRank/<issue>/<group>/...
inline constexpr char kLevelPassBoard[] = "LevelPassRank";

// Under TeamData/<team>: the chat and its counter, the requests to join, for lives and for cards with the counters
// of each, and the team events' groups.
inline constexpr char kMessages[] = "Msg";
inline constexpr char kMessageCount[] = "MsgCount";
// TeamData/<team>/Welcomed/<account>: the members whose joining the chat has told of, which the jobs alone write.
inline constexpr char kWelcomed[] = "Welcomed";
inline constexpr char kJoinRequests[] = "Request";
inline constexpr char kJoinRequestChanges[] = "RequestOpCount";
inline constexpr char kLifeRequests[] = "LifeRequest";
inline constexpr char kLifeRequestCount[] = "LifeRequestCount";
inline constexpr char kLifeRequestChanges[] = "LifeRequestOpCount";
inline constexpr char kCardRequests[] = "CardRequest";
inline constexpr char kCardRequestCount[] = "CardRequestCount";
inline constexpr char kCardRequestChanges[] = "CardRequestOpCount";
inline constexpr char kBattleGroupId[] = "BattleGroupId";
inline constexpr char kTournamentGroupId[] = "TournamentGroupId";

// ---- The fields of the realtime records ----

// A chat message, TeamData/<team>/Msg/<number>.
namespace Message {
inline constexpr char kTime[] = "L"; // team time, in seconds
inline constexpr char kKind[] = "T";
inline constexpr char kSender[] = "I";
inline constexpr char kName[] = "N";
inline constexpr char kHead[] = "H"; // or a pass gift's theme
inline constexpr char kBorder[] = "B";
inline constexpr char kNameStyle[] = "S";
inline constexpr char kBadge[] = "Z";
inline constexpr char kText[] = "M"; // or a notice's member, or a pass gift's end
}

// A request for lives, TeamData/<team>/LifeRequest/<account>: its number, the lives asked for and the helps had.
namespace LifeRequest {
inline constexpr char kNumber[] = "I";
inline constexpr char kNeed[] = "T";
inline constexpr char kHelps[] = "C";
}

// A request for a card, TeamData/<team>/CardRequest/<account>: the card, and when (team time, in seconds).
namespace CardRequest {
inline constexpr char kCard[] = "I";
inline constexpr char kTime[] = "L";
}

// A player's public record, UserData/<account> (and its rank copy), whose letters a ladder row carries too.
namespace Record {
inline constexpr char kName[] = "N";
inline constexpr char kHead[] = "H";
inline constexpr char kBorder[] = "B";
inline constexpr char kNameStyle[] = "S";
inline constexpr char kBadge[] = "Z";
inline constexpr char kLevel[] = "L"; // a ladder row: the tier
inline constexpr char kKeys[] = "K";
inline constexpr char kRegion[] = "R";
// The team: its id, or id_name_badge.
inline constexpr char kTeam[] = "T";
// The teams asked to join, their ids joined by "_".
inline constexpr char kApplications[] = "A";
// The mailboxes, which only team mates fill: lives, and cards (each a packed card gift under its key).
inline constexpr char kLifeBox[] = "E";
inline constexpr char kCardBox[] = "C";
// The emptyings of each mailbox, counted under its letter: the owner's game empties one and counts the emptying in
// the same write, so that a game stopped on its way tells afterwards whether the emptying went through.
inline constexpr char kMailTaken[] = "M";
// A ladder row's items.
inline constexpr char kLadderItems[] = "P";
}

// The lives' mailbox, UserData/<account>/E: the lives it takes, the lives waiting, and under each number up to the
// waiting ones the name of who sent that life.
namespace LifeBox {
inline constexpr char kLives[] = "T";
inline constexpr char kWaiting[] = "C";
}

// A team's entry in the search index, Team/<team>.
namespace TeamIndex {
inline constexpr char kName[] = "n";
inline constexpr char kBadge[] = "b";
inline constexpr char kKeys[] = "k";
inline constexpr char kLevel[] = "l";
inline constexpr char kType[] = "t";
inline constexpr char kMembers[] = "c";
inline constexpr char kRegion[] = "r";
inline constexpr char kActivity[] = "a";
inline constexpr char kLastActivity[] = "p";
inline constexpr char kScore[] = "s";
inline constexpr char kBattleScore[] = "j";
inline constexpr char kTournamentScore[] = "f";
inline constexpr char kTournamentGroup[] = "y";
inline constexpr char kBattleGroup[] = "z";
}

// A row of the level pass's board, LevelPassRank/<issue>/<group>/<subgroup>/<position>.
namespace LevelPassRow {
inline constexpr char kAccount[] = "i";
inline constexpr char kPlace[] = "u";
inline constexpr char kName[] = "n";
inline constexpr char kKeys[] = "k";
inline constexpr char kHead[] = "h";
inline constexpr char kBorder[] = "b";
inline constexpr char kNameStyle[] = "s";
inline constexpr char kBadge[] = "z";
inline constexpr char kTime[] = "t";
inline constexpr char kRegion[] = "r";
}

// A row of a realtime cup, and of the first cups' documents.
namespace CupRow {
inline constexpr char kAccount[] = "userId";
inline constexpr char kPlace[] = "uid";
inline constexpr char kName[] = "name";
inline constexpr char kCups[] = "cup";
inline constexpr char kHead[] = "headIcon";
inline constexpr char kBorder[] = "borderIcon";
inline constexpr char kNameStyle[] = "nameStyleId";
inline constexpr char kBadge[] = "badgeId";
inline constexpr char kTime[] = "lastCupTime";
}

// ---- The team's document, TeamData/Team/0/<team> ----

namespace TeamDocument {
inline constexpr char kName[] = "name";
inline constexpr char kBadge[] = "badge";
inline constexpr char kDescription[] = "desc";
inline constexpr char kRequiredLevel[] = "requireLv";
inline constexpr char kRequiredKeys[] = "requireKey";
inline constexpr char kType[] = "teamType";
inline constexpr char kCreated[] = "createTime";
inline constexpr char kRegion[] = "region";
inline constexpr char kFixedRegion[] = "fixedRegion";
inline constexpr char kMemberCount[] = "memberNum";
// Account key: packed member entry.
inline constexpr char kMembers[] = "members";
// Account key: a member's activity, time_earlier_today_treasure_..., ten fields joined by "_".
inline constexpr char kActivities[] = "memberDatas";
inline constexpr char kActivity[] = "teamActivityScore";
inline constexpr char kLastActivity[] = "lastTeamActivityScore";
inline constexpr char kActivityRolled[] = "lastTeamActivityScoreTime";
inline constexpr char kLeftTreasure[] = "leftMemberTreasureScore";
inline constexpr char kLastLeftTreasure[] = "lastLeftMemberTreasureScore";
inline constexpr char kTreasureTier[] = "treasureTierType";
inline constexpr char kLastTreasureTier[] = "lastTreasureTierType";
inline constexpr char kTreasureTierOffset[] = "treasureTierOffset";
inline constexpr char kBattleId[] = "battleId";
inline constexpr char kTournamentId[] = "tournamentId";
}

// A player's cloud save, the document UserData/<account>: its parts, and the name shown with it.
namespace CloudSave {
inline constexpr char kParts[] = "PlayerServer";
inline constexpr char kName[] = "name";
}

// ---- Packed texts ----

// The fields of a packed text (a member entry, an activity, a card gift, a team field) are joined by this, and a
// field's parts (head.badge.region, border.style) by the second.
inline constexpr char kJoin = '_';
inline constexpr char kPartJoin = '.';

// A packed text laid out by the places below, each field at its own (Packed({{MemberEntry::kRole, "1"}, ...})), joined
// by kJoin: the writers lay a text out by the places its readers read it by. A text whose last places are left out
// ends at the last one given.
inline std::string Packed(std::initializer_list<std::pair<size_t, std::string>> fields) {
    std::vector<std::string> at;
    for (const auto& [place, text] : fields) {
        if (at.size() <= place) at.resize(place + 1);
        at[place] = text;
    }
    std::string packed;
    for (size_t place = 0; place < at.size(); ++place) {
        if (place > 0) packed += kJoin;
        packed += at[place];
    }
    return packed;
}

// A member entry: role_head.badge.region_border.style_level_keys_helps_name, the name last, which may hold the join.
namespace MemberEntry {
inline constexpr size_t kRole = 0;
inline constexpr size_t kHead = 1;
inline constexpr size_t kBorder = 2;
inline constexpr size_t kLevel = 3;
inline constexpr size_t kKeys = 4;
inline constexpr size_t kHelps = 5;
inline constexpr size_t kName = 6;
// An entry with fewer fields is no member's.
inline constexpr size_t kFields = 7;
}

// A member's activity in the team's document: the time (team seconds), the week's and today's activity, and each team
// event's score of the running event and of the one before; the tournament's as items, with its issue (yyyyMMdd).
namespace Activity {
inline constexpr size_t kTime = 0;
inline constexpr size_t kWeek = 1;
inline constexpr size_t kToday = 2;
inline constexpr size_t kTreasure = 3;
inline constexpr size_t kLastTreasure = 4;
inline constexpr size_t kBattle = 5;
inline constexpr size_t kLastBattle = 6;
inline constexpr size_t kTournament = 7;
inline constexpr size_t kLastTournament = 8;
inline constexpr size_t kTournamentIssue = 9;
}

// A card gift in a mailbox: head_border_card_period_name, the name last.
namespace CardGift {
inline constexpr size_t kHead = 0;
inline constexpr size_t kBorder = 1;
inline constexpr size_t kCard = 2;
inline constexpr size_t kPeriod = 3;
inline constexpr size_t kName = 4;
}

// ---- What a player may do how often, as the game lets them and the server holds them to ----

// The content's settings (the named settings table) of the album's cards: how many a player may give their team
// mates in a day, and ask them for.
inline constexpr char kCardsGivenADaySetting[] = "CardDailySendTimes";
inline constexpr char kCardRequestsADaySetting[] = "CardDailyRequestTimes";
// A card request stands for a day: its asker asks again once it is over.
inline constexpr int64_t kCardRequestSeconds = 86'400;
// A player asks their team for lives at most this often, and for so many: a full bar's, the pass's ticket's more.
inline constexpr int64_t kLifeRequestSeconds = 4 * 3'600;
inline constexpr int kLivesAsked = 5;
inline constexpr int kLivesAskedWithTheTicket = 8;
// The rows of a group that draws its places: a cup's, a level pass's subgroup and a team event's.
inline constexpr int kCupGroupSize = 50;
inline constexpr int kLevelPassGroupSize = 20;
inline constexpr int kTeamGroupSize = 30;
// A team holds at most so many members, and so many of them co-leaders.
inline constexpr int kMostMembers = 50;
inline constexpr int kMostCoLeaders = 3;

}
