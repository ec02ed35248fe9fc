// The tables of milestone, wheel, collect, team and streak rewards.
#pragma once

#include "game/config/BaseCFG.h"

struct MilestoneVo {
    int Level = 0;       // level id whose clear earns the milestone
    std::string Rewards; // reward string granted at that clear
    RECORD(MilestoneVo);
};
struct MilestoneCFG : MapCFG<MilestoneCFG, MilestoneVo> {};

struct SpinRewardVo {
    int Id = 0;         // slot id
    std::string Reward; // reward of the slot: a single reward item
    int Weight = 0;     // draw weight of the slot
    RECORD(SpinRewardVo);
};
struct SpinRewardCFG : MapCFG<SpinRewardCFG, SpinRewardVo> {};

struct StageRewardVo {
    int Id = 0;            // stage row, numbered 1 to the row count without gaps
    int CollectType = 0;   // 1: a stage of the plane collect event; 2: a stage of the red collect event
    int CollectNum = 0;    // collectables needed to finish the stage
    std::string Reward;    // reward string of the stage's chest
    int Ad = 0;            // unused
    std::string ChestIcon; // chest picture name in the reward-box picture folder
    RECORD(StageRewardVo);
};
struct StageRewardCFG : MapCFG<StageRewardCFG, StageRewardVo> {};

struct TeamBattleRewardVo {
    int ID = 0;
    int Type = 0;       // 1: reward of a team's final rank
    int Rank = 0;       // rank the row rewards
    std::string Reward; // reward string; the rank lists show its first item
    RECORD(TeamBattleRewardVo);
};
struct TeamBattleRewardCFG : MapCFG<TeamBattleRewardCFG, TeamBattleRewardVo> {};

struct TeamTournamentRewardVo {
    int ID = 0;
    int Type = 0;       // 0: a step of the progress bar; 1: a team rank; 2: a player rank
    int Count = 0;      // for type 0: the collected amount at which the step is reached
    int Rank = 0;       // for types 1 and 2: the rank rewarded
    std::string Reward; // for types 1 and 2: reward string
    RECORD(TeamTournamentRewardVo);
};
struct TeamTournamentRewardCFG : MapCFG<TeamTournamentRewardCFG, TeamTournamentRewardVo> {};

struct TeamTreasureRewardVo {
    int ID = 0;
    int Index = 0;      // tier number of a box row (all boxes of one tier share it)
    int Type = 0;       // −1 marks a rank-reward row
    int Rank = 0;       // for rank rows: the rank rewarded
    std::string Reward; // reward string of the box or rank
    int Score = 0;      // for box rows: the team treasure score at which the box opens
    RECORD(TeamTreasureRewardVo);
};
struct TeamTreasureRewardCFG : MapCFG<TeamTreasureRewardCFG, TeamTreasureRewardVo> {};

struct TopUpBonusVo {
    int Day = 0;        // day of the weekly gift, from 1 without gaps
    std::string Reward; // reward string of that day's bonus
    RECORD(TopUpBonusVo);
};
struct TopUpBonusCFG : MapCFG<TopUpBonusCFG, TopUpBonusVo> {};

struct WinningStreakVo {
    int Id = 0;        // win-streak step, 1 to 3
    int Type = 0;      // unused
    std::string Props; // reward string of the boosters a level starts with for this streak
    RECORD(WinningStreakVo);
};
struct WinningStreakCFG : MapCFG<WinningStreakCFG, WinningStreakVo> {};
