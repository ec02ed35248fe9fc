// What the reward windows read of the screen.
#pragma once

#include "game/ads/ADMgr.h"

namespace RewardScreen {

inline bool CanShowBanner() { return ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner(); }

}
