// Named settings, and the small tables about the player, profiles and rescues.
#pragma once

#include "game/config/BaseCFG.h"
#include "services/jobs/Population.h"

struct ParameterVo {
    std::string Id; // name of the setting, matched exactly (case-sensitive)
    std::string Value;
    RECORD(ParameterVo);
};
struct ParameterCFG : MapCFG<ParameterCFG, ParameterVo> {
    // Without a fallback the setting is required: one that is missing or is no number throws.
    static const std::string& Text(std::string_view name) { return at(name).Value; }
    static int Int(std::string_view name);
    static int Int(std::string_view name, int fallback);
    static float Float(std::string_view name);
    static float Float(std::string_view name, float fallback);
};

struct PlayerLevelContralVo {
    int Now_level = 0; // first level of a band of 100 levels: 0, 100, 200 and so on
    int AScore = 0;    // ability score at or above which the ability level is 5
    int BScore = 0;    // threshold of ability level 4
    int CScore = 0;    // threshold of ability level 3
    int DScore = 0;    // threshold of ability level 2
    int EScore = 0;    // threshold of ability level 1; below it the level is 0
    RECORD(PlayerLevelContralVo);
};
struct PlayerLevelContralCFG : MapCFG<PlayerLevelContralCFG, PlayerLevelContralVo> {};

struct PlayerNameVo {
    int Id = 0;        // robot opponent id
    std::string Name;  // the robot's display name, shown unchanged
    int Head = 0;      // avatar picture id
    int Border = 0;    // avatar border id
    int NameStyle = 0; // name style id
    int Badge = 0;     // badge id; no reader
    RECORD(PlayerNameVo);
};
struct PlayerNameCFG : MapCFG<PlayerNameCFG, PlayerNameVo> {};

struct ProfileItemsVo {
    int Id = 0;                   // profile item id, the value a reward of profile item kind carries
    std::string Name;             // text id of the item's name
    int Type = 0;                 // 1 avatar, 2 avatar border, 3 name style, 4 badge
    int SubType = 0;              // how an item not yet owned is offered
    int SubId = 0;                // by SubType: a decoration scene, a live-event type or a badge id
    std::string GetDesc;          // text id of the description of how to obtain the item
    int GetAction = 0;            // 2: the item is put on at once when obtained
    std::string ValidTime;        // for event borders
    std::string MultiActivityIds; // live-event types joined by "_"
    RECORD(ProfileItemsVo);
};
struct ProfileItemsCFG : MapCFG<ProfileItemsCFG, ProfileItemsVo> {};

struct ProductVo {
    int Id = 0;          // product row id
    int Type = 0;        // product kind
    int SubType = 0;     // product sub-kind
    std::string Product; // product content
    std::string Price;   // price text
    std::string Name;    // name text id
    int Discount = 0;
    int Color = 0;         // colour id
    int Icon = 0;          // icon id
    std::string ProductId; // store product id
    RECORD(ProductVo);
};
struct ProductCFG : MapCFG<ProductCFG, ProductVo> {};

struct UnlockItemVo {
    int UnlockLevel = 0; // level at which the item unlocks
    int ItemId = 0;      // the unlocked item
    int RewardNum = 0;   // how many of the item are granted with the unlock
    RECORD(UnlockItemVo);
};
struct UnlockItemCFG : MapCFG<UnlockItemCFG, UnlockItemVo> {};

struct SpecialMatchTipVo {
    int LevelId = 0;
    int Target = 0; // kind of move that the hints of this level point out first
    RECORD(SpecialMatchTipVo);
};
struct SpecialMatchTipCFG : MapCFG<SpecialMatchTipCFG, SpecialMatchTipVo> {};

struct RescueLevelVo {
    int Id = 0;         // main level id at which a rescue interlude is offered
    std::string Levels; // joined by "|" rescue level ids, played in that order
    RECORD(RescueLevelVo);
};
struct RescueLevelCFG : MapCFG<RescueLevelCFG, RescueLevelVo> {};

struct Rescue24Vo {
    int Id = 0;
    int Type = 0;        // 1 an item reward; 2 a rescue milestone
    int Count = 0;       // levels to pass in the event to reach this row
    std::string Rewards; // reward string
    RECORD(Rescue24Vo);
};
struct Rescue24CFG : MapCFG<Rescue24CFG, Rescue24Vo> {};

struct ReturnRewardVo {
    int ID = 0;               // returning-player phase
    int Back_stage = 0;       // unused
    std::string Back_rewards; // reward string of the welcome-back window
    RECORD(ReturnRewardVo);
};
struct ReturnRewardCFG : MapCFG<ReturnRewardCFG, ReturnRewardVo> {};

struct QuillpeakVo {
    int Id = 0;         // box number, 1 to 3
    int Num = 0;        // unused
    std::string Reward; // reward string of the box
    RECORD(QuillpeakVo);
};
struct QuillpeakCFG : MapCFG<QuillpeakCFG, QuillpeakVo> {};

// The players and teams that a new world starts with (the world reads them itself; listed here for the bake).
struct StarterTeamCFG : ListCFG<StarterTeamCFG, StarterTeamVo> {};
struct StarterPlayerCFG : ListCFG<StarterPlayerCFG, StarterPlayerVo> {};
