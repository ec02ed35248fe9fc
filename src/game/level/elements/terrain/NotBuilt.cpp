/*
 * Both MovingFrameU functions here only invoke NOT_BUILT; the first is followed by returning 0.
 */
#include "engine/core/Fault.h"
#include "game/level/board/MapGrid.h"
#include "game/level/elements/terrain/MovingFrameU.h"

int MovingFrameU::GetFixedOuters(const MapGrid*) {
    NOT_BUILT();
    return 0;
}
void MovingFrameU::RefreshStaticCorners(MapGrid*, Ref<TileBg>) { NOT_BUILT(); }
