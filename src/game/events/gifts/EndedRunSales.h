// The gift offers' packs that the store confirmed once the run they were sold in had ended, with nothing opened
// since: the offer's record of that run, which its next run starts from, counts them as bought before the end.
#pragma once

#include "game/core/kinds/ActivityType.h"

enum class HolidayGiftPeriodOwner;

namespace EndedRunSales {

// The weekend: its next period starts from the tier above the one sold, as once that tier was bought in time.
void WeekendTierBought(ActivityType tier);
// The holiday series: the ended period counts as one with a purchase, and a monthly pack's free part, given with the
// pack, as one left unclaimed at the end, so the next period starts a tier up.
void SeriesPeriodBought(HolidayGiftPeriodOwner owner);

}
