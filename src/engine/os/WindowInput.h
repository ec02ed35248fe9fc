// Turns a desktop window's events into the game's input: the mouse is a finger, and Escape is the back key.
#pragma once

#include "engine/core/Math.h"

union SDL_Event;

namespace WindowInput {

// A window position becomes position * scale + offset on the game's screen.
struct Placement {
    Vec2 scale{1};
    Vec2 offset{0};
};

void Feed(const SDL_Event& event, const Placement& placement);

}
