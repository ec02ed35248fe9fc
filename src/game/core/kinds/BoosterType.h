// The kinds of booster. Only the hammer, the two line clearers and the exchange act on a running board.
#pragma once

#include "engine/core/Enum.h"

ENUM(BoosterType, None, Booster_Hammer, Booster_H, Booster_V, Booster_HV, Booster_Color, Booster_Exchange,
     Booster_StartDouble = 11, Booster_StartBomb, Booster_StartColor);
