// Portals: a piece that leaves the entry cell comes out of the exit cell, wherever that lies.
#pragma once

#include "game/core/DirectionType.h"

namespace PortalU {

// How far a portal's picture turns, in degrees, for the way the pieces run through its cell. The pictures are drawn
// for pieces falling down.
int GetPortalRotate(DirectionType direction);

}
