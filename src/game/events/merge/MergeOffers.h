// What the merge boards ask of their offers' windows, which come with the offers.
#pragma once

#include "game/core/kinds/ActivityType.h"

namespace MergeOffers {

// The window of the second board or the farm without boxes: boxes for an advert, the gift chain, or a level.
// Nothing once the event has ended.
void OpenGetBoxTips(ActivityType type);
// A board's endless gift chain and its vertical chain.
void OpenEndlessGift(ActivityType board);
void OpenVerticalEndlessGift(ActivityType board);

}
