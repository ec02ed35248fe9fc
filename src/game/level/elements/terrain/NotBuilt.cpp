#include "engine/core/Fault.h"
#include "game/level/board/MapGrid.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/WoodObstructU.h"

bool MovingFrameU::IsMoving() {
    NOT_BUILT();
    return false;
}
int MovingFrameU::GetOwner(int) {
    NOT_BUILT();
    return -1;
}
bool MovingFrameU::CanDropInto(int, int) {
    NOT_BUILT();
    return true;
}
Vec3 MovingFrameU::GetOffset(int) {
    NOT_BUILT();
    return Vec3(0);
}
Vec3 MovingFrameU::GetWorldOffset(Ref<Node>, int) {
    NOT_BUILT();
    return Vec3(0);
}
Vec3 MovingFrameU::ToParentPos(Ref<Node>, Vec3 position) {
    NOT_BUILT();
    return position;
}
void MovingFrameU::Attach(Ref<Node>, int) { NOT_BUILT(); }
bool MovingFrameU::CanJoinBg(const MapGrid*, const MapGrid*) {
    NOT_BUILT();
    return true;
}
bool MovingFrameU::IsBgEmpty(const MapGrid*, const MapGrid* neighbor) {
    NOT_BUILT();
    return MapGridEx::IsNullOrOutMapOrNullGrid(neighbor);
}
int MovingFrameU::GetFixedOuters(const MapGrid*) {
    NOT_BUILT();
    return 0;
}
void MovingFrameU::RefreshStaticCorners(MapGrid*, Ref<TileBg>) { NOT_BUILT(); }
bool WoodObstructU::CheckObstructBetweenTwoIndex(int, int) {
    NOT_BUILT();
    return false;
}
