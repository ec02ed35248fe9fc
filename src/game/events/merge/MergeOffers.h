// What the merge boards ask of their offers' windows, which come with the offers.
#pragma once

#include "game/events/ActivityType.h"

namespace MergeOffers {

// The second board's window for a board without boxes: boxes for an advert, the gift pack, or a level.
void OpenGetBoxTips(ActivityType type);

}
