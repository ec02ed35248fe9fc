// The script steps that put the player among other players: the starter world, and a team of it to join.
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"

#include "lab/Driver.h"

[[maybe_unused]] const bool teamStepsAdded = Script::AddSteps({
    {"starter-world", "Before the launch: the world starts with the starter players and teams",
     [](Driver&, Script::Args) { TeamWorld::UseStarterWorld(); }},
    {"join-team NAME", "The player joins that team of the starter world (BattleBirds and GoldenHive hold twelve)",
     [](Driver& driver, Script::Args args) { TeamWorld::JoinStarterTeam(driver, args[0]); }},
});
