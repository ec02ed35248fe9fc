// The tables of the card collection and of badges.
#pragma once

#include "game/config/BaseCFG.h"

struct CardVo {
    int Id = 0;                       // card id
    int SeasonId = 0;                 // season of the card; the card manager keeps a card list per season
    std::string Name;                 // text id of the card's name
    int BelongDeckId = 0;             // deck (CardDeck key) of the card
    int Level = 0;                    // stars of the card, 1 to 5
    int CanExchange = 0;              // 0 on a five-star card: a special card (CardMgr.IsSpecialCard)
    int ConvertToStarCount = 0;       // exchange stars credited when a duplicate of this card is collected
    std::string CardFrontPreviewPath; // sprite name of the card front in the deck's atlas
    std::string CardFrontDetailPath;
    RECORD(CardVo);
};
struct CardCFG : MapCFG<CardCFG, CardVo> {};

struct CardDeckVo {
    int Id = 0;          // deck id
    int SeasonId = 0;    // season of the deck
    std::string Name;    // text id of the deck's theme name
    std::string CardIds; // card ids of the deck joined by "_"
    std::string FirstStageRewards;
    std::string SecondStageRewards; // reward for completing the deck once the set has been collected at least once
    std::string ThemeIconPath;
    std::string CardTagPath;
    int TmpColorType = 0; // outline colour type of the deck's name labels (and of its cards' labels)
    RECORD(CardDeckVo);
};
struct CardDeckCFG : MapCFG<CardDeckCFG, CardDeckVo> {};

struct CardPackVo {
    int Id = 0;                    // pack id
    int SeasonId = 0;              // season; the packs of the current season are indexed by Level
    int Level = 0;                 // pack level
    int ItemId = 0;                // inventory item id of the pack
    std::string Title;             // text id of the title
    std::string SimpleDesc;        // text id of the short description
    std::string DetailDesc;        // text id of the long description
    int CardNum = 0;               // cards in one pack
    std::string ProbabilityConfig; // odds of a card's star level
    std::string SpecialConfig;     // level-4 packs: entries of two numbers joined by "_", entries joined by "|"
    std::string IconPath;          // file name under "Assets/Res/Textures/NotAtlas/Card_remote/CardPackIcon/"
    std::string IconWithNumPath;
    std::string ParticleSuffix;
    RECORD(CardPackVo);
};
struct CardPackCFG : MapCFG<CardPackCFG, CardPackVo> {};

struct CardRewardBoxVo {
    int Id = 0;            // box id (listed by the set's ExchangeBoxIds)
    int SeasonId = 0;      // season
    int NeedStarCount = 0; // exchange stars the box costs
    std::string Rewards;   // reward string of the box
    std::string IconName;  // icon name in the folder "RewardBox_Icon"
    std::string RewardBoxPrefabPath;
    RECORD(CardRewardBoxVo);
};
struct CardRewardBoxCFG : MapCFG<CardRewardBoxCFG, CardRewardBoxVo> {};

struct CardSetVo {
    int Id = 0;       // set id
    int SeasonId = 0; // season; the sets of a season form a list in file order
    int CollectTimes = 0;
    std::string Name;            // text id of the season's theme name
    std::string CardDeckIds;     // deck ids of the set joined by "_"
    std::string CoinRewardCount; // coin amount text of the big reward, shown unchanged
    std::string ItemRewardCount; // item amount text of the big reward, shown unchanged
    int BadgeId = 0;             // badge (Badge key) awarded for completing the set; below 1: none
    std::string RewardBoxIconPath;
    std::string RewardBoxPrefabPath; // name of the reward box shown when the set is completed
    std::string BigRewards;          // reward string for completing the set
    std::string ExchangeBoxIds;      // CardRewardBox ids of the season joined by "_"
    RECORD(CardSetVo);
};
struct CardSetCFG : MapCFG<CardSetCFG, CardSetVo> {};

struct BadgeVo {
    int Id = 0;                       // badge id
    int SeasonId = 0;                 // card season of the badge; below 1: a built-in badge
    std::string BadgeNameId;          // text id of the badge's name
    std::string BadgeIconPath;        // small badge picture
    std::string LargeBadgePath;       // large badge picture
    std::string BadgeIconMaskPath;    // mask picture of the small badge
    std::string BadgeSelectFramePath; // frame picture shown when the badge is selected
    std::string BadgeLightSweepPath;
    int HaveLowPath = 0; // 1 or more
    std::string LargeBadgeShowParticlePath;
    std::string LargeBadgeFrontParticlePath; // front-particle template in the same folder; empty: none
    RECORD(BadgeVo);
};
struct BadgeCFG : MapCFG<BadgeCFG, BadgeVo> {};
