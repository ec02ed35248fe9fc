/*
 * Hands the new-year and monthly gift activity types, eight of each with the first one unnumbered,
 * to ACTIVITY_NOT_BUILT in a single list; no other code lives here.
 */
#include "game/events/ActivityHooks.h"

ACTIVITY_NOT_BUILT(ActivityType::NewYearGift, ActivityType::NewYearGift2, ActivityType::NewYearGift3,
                   ActivityType::NewYearGift4, ActivityType::NewYearGift5, ActivityType::NewYearGift6,
                   ActivityType::NewYearGift7, ActivityType::NewYearGift8, ActivityType::MonthlyGift,
                   ActivityType::MonthlyGift2, ActivityType::MonthlyGift3, ActivityType::MonthlyGift4,
                   ActivityType::MonthlyGift5, ActivityType::MonthlyGift6, ActivityType::MonthlyGift7,
                   ActivityType::MonthlyGift8);
