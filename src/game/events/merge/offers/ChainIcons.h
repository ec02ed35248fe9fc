// The pictures every gift chain window loads before it opens: what a cell's rewards can show.
#pragma once

#include <string_view>

namespace ChainIcons {

// Of the common atlas.
inline constexpr std::string_view kCommon[] = {"Icon_CoinMore",     "Icon_Coin",
                                               "Icon_Life",         "Icon_LifeEndless2",
                                               "Icon_ItemArrow",    "Icon_ItemCannon",
                                               "Icon_ItemExchange", "Icon_ItemHammer",
                                               "Icon_SpecialBomb",  "Icon_SpecialBombEndless",
                                               "Icon_SpecialColor", "Icon_SpecialColorEndless",
                                               "Icon_SpecialRow",   "Icon_SpecialRowEndless",
                                               "Icon_SpecialPlane"};
// Chests: Icon_RewardBox1 to this one.
inline constexpr int kChests = 7;

}
