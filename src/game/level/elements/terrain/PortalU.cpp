/*
 * Maps a direction to a picture's turn in degrees; Down and unlisted directions give 0.
 */
#include "game/level/elements/terrain/PortalU.h"

namespace PortalU {

int GetPortalRotate(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: return 180;
    case DirectionType::Left: return -90;
    case DirectionType::Right: return 90;
    default: return 0;
    }
}

}
