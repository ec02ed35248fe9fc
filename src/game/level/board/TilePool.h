// The level scene's factory and pools of board elements.
#pragma once

#include "game/core/Singleton.h"

class TilePool : public ComponentSingleton<TilePool> {
public:
    // Blasts no longer shake the pieces; the camera shakes instead.
    static void Shake(float) {}

    COMPONENT(TilePool, ComponentSingleton<TilePool>);
};
