// The numbers of the things a player can be given. Tables, saves and reward strings hold them as plain ints, so an
// ItemId converts to and compares with an int. Any other number is a plain inventory count.
#pragma once

#include "engine/core/Enum.h"

// Unscoped for that conversion, inside a namespace of its own so that its members still need "ItemId::".
namespace ItemIds {

enum ItemId : int {
    Life = 1,
    GoldCoin = 2,
    Star = 3,
    // Boosters used in a level
    Item_Hammer = 11,
    Item_Row = 12,
    Item_Col = 13,
    Item_Exchange = 14,
    // Boosters that a level starts with
    Item_StartTwoSpecial = 21,
    Item_StartBomb = 22,
    Item_StartColor = 23,
    Item_StartPlane = 24,
    Item_SuperColor = 25,
    // Perks
    Item_DoubleTime = 31,
    Item_ActivityStep_2 = 32,
    Item_ActivityMaxLife_3 = 33,
    Item_RemoveAds = 34,
    // Items of live events
    Item_MedicalKit = 41, // for every open merge event
    Item_MergeGift = 42,
    Item_ProfileItem = 51, // the reward's count is the profile item id
    Item_BpProfileItem = 52,
    Item_BpTeamItem = 53,
    Item_CardPack1 = 61,
    Item_CardPack2 = 62,
    Item_CardPack3 = 63,
    Item_CardPack4 = 64,
    Item_CardPack5 = 65,
    Item_MysteriousPalace = 71,
    Item_LadderItem = 72,
    Item_Merge6Generator1 = 1001,
    Item_Merge6Generator2 = 1002,
    Item_Merge6Generator3 = 1003,
    Item_Merge6Generator4 = 1004,
};

}

using ItemId = ItemIds::ItemId;

// The album's card packs, from the smallest to the largest.
constexpr bool IsCardPackItem(int itemId) {
    return itemId >= ItemId::Item_CardPack1 && itemId <= ItemId::Item_CardPack5;
}

// A profile item id is its type * 1000 + its resource number.
ENUM(ProfileItemType, Head, Border, NameStyle, Badge);
