// The items, boards, stages and passes of the six merge events. A chain is all items of one Type.
#pragma once

#include "game/config/BaseCFG.h"

struct MergeItemVo {
    int Id = 0;         // item id
    std::string Name;   // unused
    int Type = 0;       // chain; only chains 2 and above pay out Reward at settlement
    int Level = 0;      // 1: top item
    std::string Icon;   // picture name
    std::string Reward; // that of item 22 (23 in NewMergeItem) is the big reward
    int Bubble = 0;     // bubble chance in percent
    int IFAds = 0;      // 1: advert offered
    int Gold = 0;       // coins asked
    RECORD(MergeItemVo);
};
struct MergeItemCFG : MapCFG<MergeItemCFG, MergeItemVo> {};
using NewMergeItemVo = MergeItemVo;
struct NewMergeItemCFG : MapCFG<NewMergeItemCFG, NewMergeItemVo> {};

struct Merge3ItemVo {
    int Id = 0;       // item id
    int Type = 0;     // chain: 2 and 7 reward items
    int Idx = 0;      // step in the chain
    int Level = 0;    // 1: top item
    std::string Icon; // picture name
    std::string Reward;
    int Bubble = 0;             // bubble chance in percent
    int AD = 0;                 // 1: advert offered
    int Cost = 0;               // coins asked
    std::string ClickReward;    // board items released by tapping
    std::string HandbookReward; // chain's handbook reward
    RECORD(Merge3ItemVo);
};
struct Merge3ItemCFG : MapCFG<Merge3ItemCFG, Merge3ItemVo> {};

struct Merge4ItemVo {
    int Id = 0;       // item id; the Reward of row 1001 holds the event's avatar border
    int Type = 0;     // chain: chain 1 is the key chain
    int Idx = 0;      // step in the chain; compared with Merge4StageCFG.UnlockLevel
    int Level = 0;    // 1: top item
    std::string Icon; // picture name
    std::string Reward;
    int Bubble = 0;             // bubble chance in percent
    int AD = 0;                 // 1: advert offered
    int Cost = 0;               // coins asked
    std::string HandbookReward; // chain's handbook reward
    std::string ClickReward;    // board items released by tapping
    RECORD(Merge4ItemVo);
};
struct Merge4ItemCFG : MapCFG<Merge4ItemCFG, Merge4ItemVo> {};

struct Merge5ItemVo {
    int Id = 0;       // item id
    int Type = 0;     // chain: chains above 5 are mines
    int Idx = 0;      // step in the chain
    int Level = 0;    // 1: top item
    std::string Icon; // picture name
    std::string Reward;
    int Bubble = 0;             // bubble chance in percent
    int AD = 0;                 // 1: advert offered
    int Cost = 0;               // coins asked
    std::string HandbookReward; // chain's handbook reward
    std::string ClickReward;    // board items released by tapping
    int RepositoryPriority = 0; // storage order, ascending
    RECORD(Merge5ItemVo);
};
struct Merge5ItemCFG : MapCFG<Merge5ItemCFG, Merge5ItemVo> {};

struct Merge6ItemVo {
    int Id = 0;              // item id
    int Type = 0;            // chain: 1 generators
    int Idx = 0;             // step in the chain
    int Level = 0;           // 1: top item (never merged)
    std::string Icon;        // picture name
    std::string Reward;      // also the settlement reward of the item
    int Bubble = 0;          // bubble chance in percent
    int AD = 0;              // 1: advert offered
    int Cost = 0;            // coins asked
    std::string ClickReward; // board items released by tapping
    RECORD(Merge6ItemVo);
};
struct Merge6ItemCFG : MapCFG<Merge6ItemCFG, Merge6ItemVo> {};

struct NewMergeCloudVo {
    int Id = 0;        // cell number, 1 to 30 (the generation-2 board has 30 cells)
    int ItemId = 0;    // item in the cell at the start
    int CloudId = 0;   // cover (cloud) of the cell at the start
    int ReduceNum = 0; // unused
    int OneLayer = 0;  // unused
    RECORD(NewMergeCloudVo);
};
struct NewMergeCloudCFG : MapCFG<NewMergeCloudCFG, NewMergeCloudVo> {};

struct Merge3MapVo {
    int Id = 0;        // cell number from 1, row by row; Merge4Map adds stage * 100
    int ItemId = 0;    // item in the cell at the start
    int CoverId = 0;   // cover of the cell at the start
    int ReduceNum = 0; // unused
    int OneLayer = 0;  // unused
    RECORD(Merge3MapVo);
};
struct Merge3MapCFG : MapCFG<Merge3MapCFG, Merge3MapVo> {};
using Merge4MapVo = Merge3MapVo;
struct Merge4MapCFG : MapCFG<Merge4MapCFG, Merge4MapVo> {};
using Merge5MapVo = Merge3MapVo;
struct Merge5MapCFG : MapCFG<Merge5MapCFG, Merge5MapVo> {};
using Merge6MapVo = Merge3MapVo;
struct Merge6MapCFG : MapCFG<Merge6MapCFG, Merge6MapVo> {};

struct Merge3CloudVo {
    int Id = 0;    // cloud number
    int Level = 0; // highest chain step the player must have shown to open the cloud
    int Pos = 0;   // cell number (from 1) of the cloud's top-left cell on the 7-column board
    int Width = 0; // columns covered
    int Heigh = 0; // rows covered
    RECORD(Merge3CloudVo);
};
struct Merge3CloudCFG : MapCFG<Merge3CloudCFG, Merge3CloudVo> {};

struct Merge4StageVo {
    int Id = 0;          // stage number
    int MapWidth = 0;    // board width of the stage, in cells
    int MapHeight = 0;   // board height of the stage, in cells
    int UnlockLevel = 0; // key-chain step that opens the stage
    RECORD(Merge4StageVo);
};
struct Merge4StageCFG : MapCFG<Merge4StageCFG, Merge4StageVo> {};

struct Merge5PassVo {
    int Level = 0; // pass level, 1 to the row count
    int NeedItemLevel = 0;
    int FreeRewardCount = 0;
    int PaidRewardCount = 0; // event items added when the paid-track reward is claimed
    std::string Icon;        // unused
    RECORD(Merge5PassVo);
};
struct Merge5PassCFG : MapCFG<Merge5PassCFG, Merge5PassVo> {};

struct Merge5StageRewardVo {
    int Id = 0;                // stage number; stages follow file order
    int NeedProgress = 0;      // progress needed to complete the stage
    std::string Rewards;       // reward string granted when the stage completes
    std::string RewardBoxName; // box picture
    RECORD(Merge5StageRewardVo);
};
struct Merge5StageRewardCFG : MapCFG<Merge5StageRewardCFG, Merge5StageRewardVo> {};

struct Merge6PassVo {
    int Level = 0;              // pass level, 1 to the row count
    int CompleteOrderCount = 0; // completed customer orders needed; shown through text id "2018337"
    int FreeRewardCount = 0;    // event items added by the free reward
    int PaidRewardCount = 0;    // event items added by the paid-track reward
    RECORD(Merge6PassVo);
};
struct Merge6PassCFG : MapCFG<Merge6PassCFG, Merge6PassVo> {};

struct Merge6StageRewardVo {
    int Id = 0;           // stage number
    int NeedProgress = 0; // smile progress that fills the stage
    std::string Rewards;  // reward string granted when the stage completes
    int GeneratorReward = 0;
    int GiftBoxIdx = 0; // which gift-box picture and animation the stage shows, from 1
    RECORD(Merge6StageRewardVo);
};
struct Merge6StageRewardCFG : MapCFG<Merge6StageRewardCFG, Merge6StageRewardVo> {};

struct Merge6OrderVo {
    int Id = 0;            // order id
    std::string NeedItems; // item ids the customer wants, joined by "|"
    std::string Reward;    // two pieces joined by "|": smile reward, then coin reward
    int MinStageLevel = 0; // the order is offered only in stages above this
    int MaxStageLevel = 0; // and only in stages up to this
    int TimeLimited = 0;   // time limit of the order; 0 or less: none
    int IsRefresh = 0;     // non-zero: the order may be refreshed (replaced by another)
    int Weight = 0;        // draw weight among repeatable orders
    int IsOnce = 0;        // 1 or more: a one-time order
    RECORD(Merge6OrderVo);
};
struct Merge6OrderCFG : MapCFG<Merge6OrderCFG, Merge6OrderVo> {};
