// What the merge boards ask of their offers' windows, which come with the offers.
#pragma once

#include "game/core/kinds/ActivityType.h"

namespace MergeOffers {

// The window of the second board or the farm without boxes: boxes for an advert, the gift chain, or a level.
// Nothing once the event has ended.
void OpenGetBoxTips(ActivityType type);
// The board whose window without boxes sells a gift chain through its gift button (the endless chain or the tower,
// whichever is open), or None.
ActivityType GetBoxTipsBoardOf(ActivityType chain);
// A board's endless gift chain and its vertical chain.
void OpenEndlessGift(ActivityType board);
void OpenVerticalEndlessGift(ActivityType board);

}
