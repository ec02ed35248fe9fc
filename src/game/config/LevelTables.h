// The tables that tune a level: elements, their introductions, difficulty, the reward and extra moves.
#pragma once

#include "game/config/BaseCFG.h"

struct ElementVo {
    std::string Id;         // one row for each hit-point level; the ids differ only in that number
    int Hp = 0;             // hit points at this row
    int Type = 0;           // 2 marks a special piece
    int isMatchable = 0;    // 1: takes part in colour matches
    int isDropable = 0;     // 1: falls into empty cells
    int isExchangeable = 0; // 1: can be swapped by the player, unless locked
    int isCanBeAttack = 0;  // 1: can be hit
    int isCanDestroy = 0;   // 1: can be destroyed
    int isCanSide = 0;
    int isAttackCanSide = 0;
    int isCanBeSide = 0;
    int DestroySideRemoveDuplicate = 0;
    int EffectAttackRemoveDuplicate = 0;
    int isCanEffectGround = 0;
    int Weight = 0;          // base weight of the element as a target of the plane special
    int TargetWeight = 0;    // added to Weight while the element is a collection goal of the level
    int DifficultyScore = 0; // score of the element in the dynamic-difficulty estimate of a board
    int AttackMove = 0;
    int MatchColorType = 0;       // colour used for matching
    int isFlyToCollectTarget = 0; // 1: when collected as a level goal the element flies to the goal counter
    int isTip = 0;                // 1 or more: a goal element of this kind is marked by the aiming tip effect
    RECORD(ElementVo);
};
struct ElementCFG : MapCFG<ElementCFG, ElementVo> {};

struct ElementalGuidanceVo {
    int LV = 0;                  // level id at which a new element is introduced
    int ElementName = 0;         // text id of the element's name
    int ElementUnlock = 0;       // text id of the unlock line
    int ElementIntroduction = 0; // text id of the description
    std::string ElementPicture;  // text id whose text names its picture
    int IsBigElement = 0;        // above 0: a large element
    RECORD(ElementalGuidanceVo);
};
struct ElementalGuidanceCFG : MapCFG<ElementalGuidanceCFG, ElementalGuidanceVo> {};
using ElementalGuidanceBVo = ElementalGuidanceVo;
struct ElementalGuidanceBCFG : MapCFG<ElementalGuidanceBCFG, ElementalGuidanceBVo> {};
using ElementalGuidanceCVo = ElementalGuidanceVo;
struct ElementalGuidanceCCFG : MapCFG<ElementalGuidanceCCFG, ElementalGuidanceCVo> {};

struct DifficultyWeightVo {
    int Id = 0;    // level id
    int Na = 0;    // counted fails after which the help begins, for ability grade A
    int P1a = 0;   // score gained by each further fail
    int P2a = 0;   // score that a win uses up
    int opena = 0; // above 0: on; the same four follow for grades B to E
    int Nb = 0;
    int P1b = 0;
    int P2b = 0;
    int openb = 0;
    int Nc = 0;
    int P1c = 0;
    int P2c = 0;
    int openc = 0;
    int Nd = 0;
    int P1d = 0;
    int P2d = 0;
    int opend = 0;
    int Ne = 0;
    int P1e = 0;
    int P2e = 0;
    int opene = 0;
    RECORD(DifficultyWeightVo);
};
struct DifficultyWeightCFG : MapCFG<DifficultyWeightCFG, DifficultyWeightVo> {};

struct LevelRewardVo {
    int LevelDifficultyType = 0;
    std::string Description; // description text
    int BaseCoins = 0;       // coins added for winning a level of this type
    int BaseCoins_B = 0;     // unused
    int Stars = 0;           // stars won by winning a level of this type
    bool IsDouble = false;   // unused
    int Multiply = 0;
    RECORD(LevelRewardVo);
};
struct LevelRewardCFG : MapCFG<LevelRewardCFG, LevelRewardVo> {};

struct BuyStepVo {
    int Count = 0;     // ordinal of the coin purchase of extra moves within one level attempt
    int Steps = 0;     // moves added by this purchase
    int Price = 0;     // coins charged
    std::string Prize; // extra items given with the purchase
    std::string Icon;  // unused
    RECORD(BuyStepVo);
};
struct BuyStepCFG : MapCFG<BuyStepCFG, BuyStepVo> {};

struct BuyStepDiscountVo {
    int Count = 0;    // ordinal of the discounted purchase over the player's whole game
    int Steps = 0;    // not read by the game (the moves come from BuyStep)
    int Price = 0;    // discounted coin price
    int Discount = 0; // percent shown as "{0}% OFF"
    RECORD(BuyStepDiscountVo);
};
struct BuyStepDiscountCFG : MapCFG<BuyStepDiscountCFG, BuyStepDiscountVo> {};

struct FailAddStepVo {
    int StepsNum = 0;   // number of plays of the current level from which the row applies
    int ExtraSteps = 0; // free extra moves offered in the out-of-moves window
    RECORD(FailAddStepVo);
};
struct FailAddStepCFG : ListCFG<FailAddStepCFG, FailAddStepVo> {};
