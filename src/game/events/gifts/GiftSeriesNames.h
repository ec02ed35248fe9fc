// The names a gift series goes by in its window, its banner and its home button: its analytics event, its products'
// prefix and its first tier.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string_view>

struct GiftSeriesNames {
    std::string_view eventName;
    std::string_view productPrefix;
    ActivityType firstTier;
};
