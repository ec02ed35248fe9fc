// The script steps that put the player among other players: the starter world, and a team of it to join.
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"

#include "lab/Driver.h"

#include "game/player/PlayerData.h"

// The list is added while the program's static objects are initialised, and the variable is just a
// place to keep the call's result.
[[maybe_unused]] const bool teamStepsAdded = Script::AddSteps({
    {"starter-world", "Before the launch: the world starts with the starter players and teams",
     [](Driver&, Script::Args) { TeamWorld::UseStarterWorld(); }},
    {"player-name NAME",
     "The player's name, as team mates and other players see it, so that two games of a script are told apart",
     [](Driver&, Script::Args args) { PlayerData::SetNameStr(args[0]); }},
    {"join-team NAME", "The player joins that team of the starter world (BattleBirds and GoldenHive hold twelve)",
     [](Driver& driver, Script::Args args) { TeamWorld::JoinStarterTeam(driver, args[0]); }},
    {"member-treasure NAME POINTS...",
     "After the launch, before join-team: the first members of that starter team have this week's treasure points",
     [](Driver& driver, Script::Args args) {
         // The team's name is the first argument: "member-treasure GoldenHive 12 30" has a size of
         // 3 and gives the points 12 and 30.
         if (args.size() < 2) Fail("member-treasure takes a team and at least one member's points");
         std::vector<int> points;
         for (size_t i = 1; i < args.size(); ++i) points.push_back(int(Script::Number(args, i)));
         TeamWorld::ScoreTreasure(driver, args[0], points);
     }},
    {"group-rivals KIND NAME SCORE...",
     "After the launch, before join-team: these starter teams are placed in this week's battle (or tournament) group "
     "with their scores, as their members' games place them",
     [](Driver& driver, Script::Args args) {
         // Checked here because the call below asks just whether the kind is "tournament" and
         // would take another word for the battle.
         if (args.empty() || (args[0] != "battle" && args[0] != "tournament"))
             Fail("group-rivals takes battle or tournament");
         std::vector<std::pair<std::string, int>> teams;
         // Names and scores come in pairs after the kind: "battle BattleBirds 120 LosSoles 38" is
         // read at i = 1 and i = 3. The order counts, since each team draws the next place.
         for (size_t i = 1; i < args.size(); i += 2) teams.emplace_back(args[i], int(Script::Number(args, i + 1)));
         TeamWorld::PlaceInGroup(driver, args[0] == "tournament", teams);
     }},
});
