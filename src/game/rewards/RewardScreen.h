// What the reward windows read of the screen.
#pragma once

#include "game/ads/ADMgr.h"
#include "game/core/ScreenU.h"

namespace RewardScreen {

inline bool CanShowBanner() { return ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner(); }

// 0 on a 1080 x 1920 screen, 1 from 1080 x 2400, and the straight line between.
inline float Tallness() {
    const float h = float(ScreenU::ds_height());
    return Math::Clamp01((h - ScreenU::DesignSize.y) / (ScreenU::BestSize.y - ScreenU::DesignSize.y));
}

}
