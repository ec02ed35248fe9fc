/*
 * Hands twelve gift activity types, from the two newbie gifts to the week gift, to a single
 * ACTIVITY_NOT_BUILT registration.
 */
#include "game/events/ActivityHooks.h"

ACTIVITY_NOT_BUILT(ActivityType::NewbieGift1, ActivityType::NewbieGift2, ActivityType::WeekendGift,
                   ActivityType::WeekendGift2, ActivityType::WeekendGift3, ActivityType::WeekendGift4,
                   ActivityType::WeekendGift5, ActivityType::WeekendGift6, ActivityType::WeekendGift7,
                   ActivityType::WeekendGift8, ActivityType::ThreeRowGift, ActivityType::WeekGift);
