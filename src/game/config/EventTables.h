// The stages, opponents and rewards of the passes, races and cups.
#pragma once

#include "game/config/BaseCFG.h"

struct BalloonDogVo {
    int Id = 0;
    int Type = 0;          // variant of the event; the rows of one Type form one stage list
    int Stage = 0;         // stage number
    std::string ChestIcon; // icon name of the stage's chest; empty: no chest icon
    int Level = 0;         // level wins needed to finish the stage
    int LostLimit = 0;     // life points at the start of the stage
    std::string Reward;    // reward string of the stage; empty: no reward
    RECORD(BalloonDogVo);
};
struct BalloonDogCFG : MapCFG<BalloonDogCFG, BalloonDogVo> {};

struct BattlePassVo {
    int Id = 0;             // position of the row
    std::string Level;      // level label
    int Tyep = 0;           // 1: a pass level (in id order they form the pass)
    int GoalNumber = 0;     // points needed for this level
    std::string FreeReward; // reward string of the free track
    std::string FreeChest;  // icon name (folder "RewardBox_Icon") of the free track's box
    std::string PaidReward; // reward string of the paid track
    std::string PaidChest;  // icon name (folder "RewardBox_Icon") of the paid track's box
    RECORD(BattlePassVo);
};
struct BattlePassCFG : MapCFG<BattlePassCFG, BattlePassVo> {};

struct CoinChallengeVo {
    int Id = 0;           // task id (also its bit in the player's claimed-task mask, bit Id modulo 64)
    int TargetNum = 0;    // coin-challenge count at which the task's reward becomes due
    std::string Rewards;  // reward string (tier 1, and fallback for the other tiers)
    std::string Rewards2; // reward string for the piggy-bank tier 2; empty: Rewards
    std::string Rewards3; // reward string for the piggy-bank tier 3; empty: Rewards
    RECORD(CoinChallengeVo);
};
struct CoinChallengeCFG : MapCFG<CoinChallengeCFG, CoinChallengeVo> {};

struct CompetitionMatchVo {
    int Id = 0;            // position of the row
    int Score = 0;         // performance score from which this opponent set applies
    std::string Parameter; // weighted opponents
    RECORD(CompetitionMatchVo);
};
struct CompetitionMatchCFG : MapCFG<CompetitionMatchCFG, CompetitionMatchVo> {};

struct CompetitionRobotVo {
    int Id = 0;          // robot id
    int Interval = 0;    // seconds between two progress attempts of the robot, before the random spread
    int FloatUpper = 0;  // upper spread in percent
    int FloatLower = 0;  // lower spread in percent
    int Probability = 0; // chance in percent that an attempt gives the robot one point
    RECORD(CompetitionRobotVo);
};
struct CompetitionRobotCFG : MapCFG<CompetitionRobotCFG, CompetitionRobotVo> {};

struct ConsecutiveWinsVo {
    int Id = 0;
    int Round = 0;       // round of the balloon race
    std::string Rewards; // reward string for finishing the round at Position
    int Score = 0;       // added to the player's race performance score when the reward is claimed
    int Position = 0;    // finishing position, 1 for the winner
    int Fail = 0;
    RECORD(ConsecutiveWinsVo);
};
struct ConsecutiveWinsCFG : MapCFG<ConsecutiveWinsCFG, ConsecutiveWinsVo> {};

struct CumulativeWinsVo {
    int Id = 0;
    int Round = 0;       // round of the cumulative-wins race
    std::string Rewards; // reward string for finishing the round at Position
    int Score = 0;
    int Position = 0; // finishing position, 1 for the winner
    RECORD(CumulativeWinsVo);
};
struct CumulativeWinsCFG : MapCFG<CumulativeWinsCFG, CumulativeWinsVo> {};

struct FiftyRewardVo {
    int ID = 0;
    int Type = 0;          // 1, 2: ranks of the level and hamburger cups; 3: joining; 4: collecting
    int Rank = 0;          // rank (types 1, 2) or collection step (type 4)
    std::string Reward;    // reward string; empty: no reward
    std::string ChestIcon; // chest icon suffix (the sprite is "lcr_reward" followed by it)
    RECORD(FiftyRewardVo);
};
struct FiftyRewardCFG : MapCFG<FiftyRewardCFG, FiftyRewardVo> {};

struct LadderRewardVo {
    int ID = 0;
    int Score = 0;      // score of the tier (tier rows): the tournament items needed for it
    int Type = 0;       // up to 99: a tier; 101: a global rank; 102: a regional rank
    int Idx = 0;        // order within its list, ascending
    std::string Reward; // reward string
    RECORD(LadderRewardVo);
};
struct LadderRewardCFG : MapCFG<LadderRewardCFG, LadderRewardVo> {};

struct LevelPassRewardVo {
    int ID = 0;
    int Type = 0;          // 1, 2: the two rank lists; 3: collecting; 4: the older level pass
    int Rank = 0;          // rank or collection step; the lists are sorted by ascending Rank
    std::string Reward;    // reward string
    int CollectNum = 0;    // keys to collect for this step (collection rows)
    std::string ChestIcon; // chest icon name
    RECORD(LevelPassRewardVo);
};
struct LevelPassRewardCFG : MapCFG<LevelPassRewardCFG, LevelPassRewardVo> {};
