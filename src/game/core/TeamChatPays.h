// What the team's chat pays this player once for a mate's message, and the list of the save that marks each one paid
// ("_team:number"): the coins of a mate's shared pass gift taken, and those of a mate's request for lives helped. The
// chat pays them; a copy of the save met on the account's other device takes the marks, and the coins with them.
#pragma once

#include "game/core/kinds/ItemId.h"

#include <string>

namespace TeamChatPays {

struct Pay {
    const char* listKey;
    int coins;

    // The pay as a reward's text.
    std::string Reward() const { return std::to_string(int(ItemId::GoldCoin)) + "_" + std::to_string(coins); }
};

inline constexpr Pay kPassGift{"kCurBpGiftList", 50};
inline constexpr Pay kLifeHelp{"kCurHelpLivesList", 5};
inline constexpr Pay kAll[] = {kPassGift, kLifeHelp};

}
