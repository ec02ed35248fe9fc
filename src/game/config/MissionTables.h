// The tables of missions, the palace, new-player tasks and the one-on-one race.
#pragma once

#include "game/config/BaseCFG.h"

struct MissionVo {
    int Id = 0;                     // mission id
    std::string MissionDesc1;       // text id of the description for a target of 1
    std::string MissionDescSpecial; // text id used when the target is 2 to 4 and the language is Language.RU
    std::string MissionDesc;        // text id of the description in all other cases, formatted with the target
    int ActivityId = 0;             // live-event type the mission concerns
    std::string Params;             // integer threshold of the mission's draw condition
    int MissionMutex = 0;           // mutual-exclusion group
    int MissionOrder = 0;           // display order of the drawn missions, ascending
    std::string MissionIcon;        // icon name in the picture set "Mission_Icon_remote"
    std::string MissionTips1;       // text id of the detail tip for a target of 1 (as MissionDesc1)
    std::string MissionTipsSpecial; // unused
    std::string MissionTips;        // text id of the detail tip in all other cases
    std::string StageTargetCount;   // target of each stage, integers joined by "_", first stage first
    int IgnoreEndTime = 0;          // above 0: the mission is not bound to the event's end time
    RECORD(MissionVo);
};
struct MissionCFG : MapCFG<MissionCFG, MissionVo> {};

struct Mission2TaskRewardVo {
    int OrderId = 0; // position
    int Stage1 = 0;  // reward count of the first stage of that mission
    int Stage2 = 0;  // reward count of the second stage
    int Stage3 = 0;  // reward count of the third stage
    int Stage4 = 0;  // reward count of the fourth stage
    int Stage5 = 0;  // reward count of the fifth stage
    RECORD(Mission2TaskRewardVo);
};
struct Mission2TaskRewardCFG : MapCFG<Mission2TaskRewardCFG, Mission2TaskRewardVo> {};

struct MissionRewardBoxVo {
    int Id = 0;                 // box id
    std::string Desc;           // text id of the box description
    std::string Reward;         // reward string of the box
    int TargetProgress = 0;     // total progress of the second mission event at which the box can be claimed
    std::string RewardBoxIcon;  // box picture name in the reward-box picture folder
    std::string RewardBoxSpine; // skeletal animation of the box
    RECORD(MissionRewardBoxVo);
};
struct MissionRewardBoxCFG : MapCFG<MissionRewardBoxCFG, MissionRewardBoxVo> {};

struct MysteriousPalaceVo {
    int Id = 0;             // stage number; stages are played in ascending Id
    int Width = 0;          // board width of the stage, in blocks
    int Height = 0;         // board height of the stage, in blocks
    std::string Items;      // MysteriousPalaceItemCFG ids of the gems hidden in the stage, joined by "|"
    std::string Reward;     // reward string of the stage
    std::string RewardIcon; // picture of the stage's reward box in RewardBox_Icon; with "_2", the box opened
    std::string RewardName; // text id of the reward's name
    RECORD(MysteriousPalaceVo);
};
struct MysteriousPalaceCFG : MapCFG<MysteriousPalaceCFG, MysteriousPalaceVo> {};

struct MysteriousPalaceItemVo {
    int Id = 0;      // gem id
    int Width = 0;   // footprint width in blocks
    int Height = 0;  // footprint height in blocks
    std::string Res; // picture name of the gem
    int FilpX = 0;   // 1: the picture is mirrored left to right
    int FilpY = 0;   // 1: the picture is mirrored top to bottom
    RECORD(MysteriousPalaceItemVo);
};
struct MysteriousPalaceItemCFG : MapCFG<MysteriousPalaceItemCFG, MysteriousPalaceItemVo> {};

struct NewFriendTaskVo {
    int Id = 0;              // task id
    std::string LanguageId;  // text id of the task line in the task window, formatted with the target
    std::string LanguageId2; // text id of the task line in the level windows
    int TaskType = 0;        // 1 and 2: pass level TargetNum
    int TargetNum = 0;       // the task's target, read as the type says
    std::string Rewards;     // reward string of the task
    std::string Icon;        // icon name of the task
    RECORD(NewFriendTaskVo);
};
struct NewFriendTaskCFG : MapCFG<NewFriendTaskCFG, NewFriendTaskVo> {};
using NewFriendTaskBVo = NewFriendTaskVo;
struct NewFriendTaskBCFG : MapCFG<NewFriendTaskBCFG, NewFriendTaskBVo> {};
using NewFriendTaskCVo = NewFriendTaskVo;
struct NewFriendTaskCCFG : MapCFG<NewFriendTaskCCFG, NewFriendTaskCVo> {};

struct OneOnOneVo {
    int Id = 0;           // robot strength row
    int TimeInterval = 0; // seconds between two gains of the robot
    int Score1 = 0;       // lowest gain of the low band
    int Score2 = 0;       // top of the low band, bottom of the middle band
    int Score3 = 0;       // top of the middle band, bottom of the high band
    int Score4 = 0;       // top of the high band
    int Weight1 = 0;      // unused
    int Weight2 = 0;      // width of the middle band's share of the roll
    int Weight3 = 0;      // the high band's share of the roll
    int Upgrade = 0;      // unused
    int Downgrade = 0;    // unused
    RECORD(OneOnOneVo);
};
struct OneOnOneCFG : MapCFG<OneOnOneCFG, OneOnOneVo> {};
