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

// The rows of the live events' table and of the album's cards, as far as the rules read them: each column in the
// order the content's tables keep, the unread ones too.
struct ActivityRow {
    int Id = 0;
    std::string Template;
    int Priority = 0;
    int QuitPriority = 0;
    std::string ShowTiming;
    int JoinType = 0;
    std::string StartType;
    int StartLevel = 0;
    int StartLimit = 0;
    int Duration = 0;
    int StartInterval = 0;
    std::string StartTime;
    std::string EndTime;
    int PurchaseLimt = 0;
    std::string NotOpenTime;
    int GiftType = 0;
    int GiftOrder = 0;
    std::string Theme;
    std::string Parameter;
    int NeedInternet = 0;
    int ActivityType = 0;
    RECORD(ActivityRow);
};
struct CardRow {
    int Id = 0;
    int SeasonId = 0;
    std::string Name;
    int BelongDeckId = 0;
    int Level = 0;
    int CanExchange = 0; // 0: a special card, never given or asked for
    int ConvertToStarCount = 0;
    std::string CardFrontPreviewPath;
    std::string CardFrontDetailPath;
    RECORD(CardRow);
};
// A row of the won levels' rewards: a difficulty's multiplier of the keys and cups a won level gives.
struct LevelRewardRow {
    int LevelDifficultyType = 0;
    std::string Description;
    int BaseCoins = 0;
    int BaseCoins_B = 0;
    int Stars = 0;
    bool IsDouble = false;
    int Multiply = 0;
    RECORD(LevelRewardRow);
};
// A row of the ladder's rewards: for a tier (Type up to 99), the total of items that lifts a player out of it.
struct LadderRewardRow {
    int ID = 0;
    int Score = 0;
    int Type = 0;
    int Idx = 0;
    std::string Reward;
    RECORD(LadderRewardRow);
};
// A chest of the team treasure: the team activity score its tier asks (-1 for the rows that pay a member's place).
struct TreasureChestRow {
    int ID = 0;
    int Index = 0;
    int Type = 0;
    int Rank = 0;
    std::string Reward;
    int Score = 0;
    RECORD(TreasureChestRow);
};
// A row of the content's named settings.
struct SettingRow {
    std::string Id;
    std::string Value;
    RECORD(SettingRow);
};
// When an event runs, from its row: a window every so many hours from a date and time (UTC), or from one weekday to
// another each week, counted from the first day's start. None for the others.
std::optional<Rules::EventTimes> EventTimesOf(const ActivityRow& row);
// The limits that the content gives the rules: the team tournament's steps, the live events' times (the pass's
// season among them), the keys a won level gives at most (its difficulty's highest multiplier, doubled), the cards a
// player may give, how many a day and how many they may ask for; each left as it is where its table is not there.
void LoadContentLimits(Rules::Limits& limits);
// The rules judge by the content's limits over `limits`: the server at its start, over its own settings, and the
// game's embedded databases as they are made.
void UseContentLimits(Rules::Limits limits);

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
