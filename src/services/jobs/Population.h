// The players and teams that a new world starts with, so that the first player's search, recommended teams and boards
// show others. Two content tables, StarterTeam.csv and StarterPlayer.csv, read once when the world is made.
#pragma once

#include "engine/core/Fields.h"
#include "services/rules/Rules.h"

#include <optional>
#include <span>

struct StarterTeamVo {
    int Id = 0; // the table's own number; the world draws the team's id when it is written
    std::string Name;
    int Badge = 0;
    std::string Desc;
    int TeamType = 1; // 1 open, 0 by request
    int RequireLv = 0;
    int RequireKey = 0;
    int Region = 1;
    int Activity = 2; // this week's
    int LastActivity = 0;
    RECORD(StarterTeamVo);
};

struct StarterPlayerVo {
    std::string Id; // the account key
    std::string Name;
    int Head = 1;
    int Border = 1;
    int NameStyle = 0;
    int Badge = 0;
    int Level = 1;
    int Keys = 0;
    int Region = 1;
    int Team = 0; // a StarterTeam's Id, or 0
    int Role = 0; // in the team: 1 leader, 2 co-leader
    int Helps = 0;
    int Activity = 0; // today's, in the team
    int LadderTier = 0;
    int LadderItems = 0;
    RECORD(StarterPlayerVo);
};

// A row of the team tournament's rewards: type 0 a step, its items, its rank, and its points before "|".
struct TournamentRewardRow {
    int ID = 0;
    int Type = 0;
    int Count = 0;
    int Rank = 0;
    std::string Reward;
    RECORD(TournamentRewardRow);
};
Rules::TournamentSteps TournamentStepsOf(std::vector<TournamentRewardRow> rows);
// The team tournament's steps, from the baked table of its rewards: none where the content has no such table.
Rules::TournamentSteps LoadTournamentSteps();

struct Population {
    std::vector<StarterTeamVo> teams;
    std::vector<StarterPlayerVo> players;

    // The assets of the two tables.
    static constexpr std::string_view kTeamsPath = "Assets/Res/Configs/Module/StarterTeam";
    static constexpr std::string_view kPlayersPath = "Assets/Res/Configs/Module/StarterPlayer";

    // From the baked tables; throws when they do not read.
    static Population Read(std::span<const uint8_t> teams, std::span<const uint8_t> players);
    // From the baked content; none, and a warning, when it has no tables.
    static std::optional<Population> Load();

    const StarterTeamVo* TeamOf(int id) const;
};
