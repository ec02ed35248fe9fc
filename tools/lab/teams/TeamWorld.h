// Other players and their teams, written into the databases as their own devices would write them, for the lab's
// pictures and the tests of the team windows. Each call waits for its write.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "game/core/kinds/ActivityType.h"

#include <string>
#include <vector>

class Driver;
class TeamChatInfo;

namespace TeamWorld {

struct Member {
    std::string id;
    std::string name;
    int lv = 40;
    int keys = 0;
    int role = 0; // 1 leader, 2 co-leader
    int head = 1;
    int nameStyle = 0; // below 1: the plain name
};

// A team document, its index entry and its counters.
void PutTeam(Driver& driver, int id, const std::string& name, int teamType, const std::vector<Member>& members,
             int badge = 7, int requireLv = 0);
// The same, with the player a member of it: the save holds the team as a member's save does.
void PutOwnTeam(Driver& driver, int id, const std::string& name, int teamType, const std::vector<Member>& members);
// The recommendations that the server's job would write: these teams, as the join page lists them.
void PutRecommendations(Driver& driver, const std::vector<int>& teamIds);
// A message of another member.
void PutMessage(Driver& driver, int teamId, int msgId, const Member& sender, const std::string& text);
void PutLifeRequest(Driver& driver, int teamId, const std::string& memberId, int helps, int need = 5);
void PutJoinRequest(Driver& driver, int teamId, const Member& applicant);
// A member shares a gift of the pass of this theme, open until `endTime`.
void PutPassGift(Driver& driver, int teamId, int msgId, const Member& sender, int theme, int64_t endTime);
// A member leaves the team, or is taken out of it, as the games involved write it: gone from the team's document,
// and their team field cleared.
void Leaves(Driver& driver, int teamId, const std::string& memberId);
// A mate joins the team behind the player's game, as the joiner's own game writes it: their entry and activity in the
// document, its member count, and the count in the team's search entry. Answers the count.
int Joins(Driver& driver, int teamId, const Member& member);
// The team's last member leaves: its document, its index entry and its data go, as that game removes them.
void TeamEnds(Driver& driver, int teamId);
// A member asks the team for a card, as their game would.
void PutCardRequest(Driver& driver, int teamId, const std::string& memberId, int cardId);
// The album of the running season is open, and the player holds these cards.
void OpenAlbum(Driver& driver, std::initializer_list<int> held);

// A player at that level and in that team (-1: teams never opened), launched to the home screen, with the team events'
// content on the device. With `roomForTeamEvents`, the events whose buttons keep their places before the team events'
// in the column stay closed: at that level they open as their content comes, and would hide the team events' buttons.
void LaunchAt(Driver& driver, int level, int teamId, bool roomForTeamEvents = false);
// Three teams of others, recommended: the open WiseOwls (11), the closed SunnyBakers (12, from level 50), LarkNest
// (13).
void SeedWorld(Driver& driver);
const std::vector<Member>& Owls();
// The player asks to join the team `teamId` (`name` in a wait's words) and waits for the answer, whichever it is.
void AskToJoin(Driver& driver, int teamId, const std::string& name);
// The player joins the owls, whose chat holds two messages and a member's request for lives.
void JoinOwls(Driver& driver);
// A player at level 60 who joined the owls, on their chat with the member's request for lives on show.
Ref<TeamChatInfo> OwlsChatWithTheRequest(Driver& driver);
void OpenTab(Driver& driver);
// Taps the chat's pencil, which opens the phone's keyboard: the chat shows it in one of two rows of buttons, the one
// with the album's card button while the album is open to the player.
void TapPencil(Driver& driver);
// The player and team boards that the server's job would write, with the owls and the bakers on them.
void PutBoards(Driver& driver);
// The global and the first region's ladder boards of the week that ends at `weekEnd`, as the server draws them: a row
// for each player key, in the board's row text (head, border, tier, items, ...).
void PutLadderBoards(Driver& driver, int64_t weekEnd, const ValueMap& rows);
// Another player in the player's group of that cup (LevelCup or LevelCup2), with `cups`, at another place of the
// group, written as that player's game writes its row, in the group document of the storage the cup was joined on.
void PutCupRival(Driver& driver, ActivityType cup, int cups);
// Another player in the player's level-pass subgroup, with `keys`, written as the server holds the row.
void PutLevelPassMate(Driver& driver, int keys);
void OpenRankTab(Driver& driver);

// The world a new game starts in: the starter players and teams, and the jobs that rank them. Before the launch.
void UseStarterWorld();
// Until the jobs' first run, which the launch starts, has written the recommended teams.
void WaitForStarterWorld(Driver& driver);
// The player joins the starter team of that name, once the world has it.
void JoinStarterTeam(Driver& driver, const std::string& name);
// Starter teams, by name with their score, placed in this week's battle (or tournament) group before the player's
// team, as their members' games place them: each draws the next count of the issue, stores its group id and writes
// its row, and its index entry carries the id and the score that the jobs rewrite the rows from. After the launch.
void PlaceInGroup(Driver& driver, bool tournament, const std::vector<std::pair<std::string, int>>& teams);
// The first members of that starter team (by account key) have won levels in this week's treasure: each one's
// activity is written as their game writes it, now, with these treasure points. Before the player joins, the points
// stand as reached before the joining.
void ScoreTreasure(Driver& driver, const std::string& name, const std::vector<int>& points);
// One more run of the jobs, now, and until its writes are stored; with the starter players where the starter world
// was asked for. A run that stops (a write refused or lost) fails the step.
void RunJobs(Driver& driver);
// The player takes part in the ladder's running week at that tier, and the jobs put the world's others on its board.
void JoinLadderWeek(Driver& driver, int tier, int items);
// What the game writes after a won level: the player's record, and their own entry in their team's document with the
// team events' scores their save holds.
void TellTheWin(Driver& driver);
// The player wins `levels` levels of the level pass, a level's time and the most keys a level gives each (as many as
// it adds to a team event), and their game tells the databases of them (TellTheWin, before and after). A test that
// gives the player a team event's score or a week's ladder items has them win the levels first, since the rules
// take none that no level won.
void TellLevelsWon(Driver& driver, int levels);
// A player of the starter world's big team GoldenHive, launched at `now` with these scores of the week's treasure and
// battle, won in levels as the rules ask. With `rivals`, other teams were placed in this week's battle group before
// the player's team, with their scores.
void InBigTeam(Driver& driver, int64_t now, int treasure, int battle, bool rivals = false);
// The same in the tournament's week: `count` items, the window having last shown `shown` of them. With `rivals`,
// other teams were placed in this week's tournament group before the player's team.
void InTournamentTeam(Driver& driver, int64_t now, int count, int shown, bool rivals = false);
// The rules of the game alone run the team event `type` as the player's save runs it, from an hour ago to an hour
// past its end: for a test that opened it by the developer's switch on a day the content's calendar keeps it shut.
void RunEventAsOpened(ActivityType type);

Value Read(Driver& driver, std::string_view path);
// The team's document as the database stores it now (its fields; none when there is no such team).
ValueMap TeamDocument(Driver& driver, int teamId);
void Put(Driver& driver, std::string_view path, Value value);

}
