// One of the three units of ADMgr: rewarded adverts, interstitials, and the banner.
#pragma once

#include "game/ads/AdU.h"

class BaseAD : public Object {
public:
    // Reads its placements.
    virtual void PreInit() = 0;
    // The channel is ready.
    virtual void InitAdCallback() {}
    // Every frame from then on.
    virtual void Update() = 0;
};
