// The saved state of the two mission events. A mission's id is its Mission1Type or Mission2Type.
#pragma once

#include "engine/core/Fields.h"

ENUM(Mission1Type, LevelCup = 101, MysteriousPalace, CumulativeWins, CollectRed, Coins, PassSuperHardLevels,
     CollectCards, Decoration, FirstTryPass, CreateColorBalls, Merge1, Merge2, Merge3, Merge4, Merge5, Merge6);
ENUM(Mission2Type, LevelHamburgerCup = 201, BalloonDog, BalloonRace, CollectPlane, Coins, PassHardLevels, CollectCards,
     Decoration, FirstTryPass, CreateColorBalls, Merge1, Merge2, Merge3, Merge4, Merge5, Merge6);

struct OneMissionData {
    int MissionId = 0;
    int Progress = 0;
    int ClaimRewardFlag = 0; // a bit for each stage
    RECORD(OneMissionData);
};

struct Mission1Data {
    std::vector<OneMissionData> MissionList; // in display order
    int StageRewardClaimFlag = 0;            // a bit for each stage's box
    bool IsClaimedBigReward = false;
    bool IsInited = false;             // missions were drawn for this run
    bool IsUseLastEnterChance = false; // the window was opened once after the end
    bool IsSortedByTextWidth = true;

    void SaveData();
    RECORD(Mission1Data);
};

struct Mission2Data {
    std::vector<OneMissionData> MissionList;
    int BoxRewardClaimFlag = 0; // a bit for each box
    bool IsInited = false;
    bool IsUseLastEnterChance = false;
    bool IsSortedByTextWidth = true;
    int TotalProgress = 0; // tickets collected

    void SaveData();
    RECORD(Mission2Data);
};
