// Where an explosion sets off its ripple: the tiles of the board shake, and the ripple shows unless the device is slow.
#include "game/core/DeviceU.h"
#include "game/core/camera/BombWaves.h"
#include "game/level/board/TilePool.h"

void BombWavesControll::ShowWaves(Vec3 postion, float radius, float shakeSize, float speed, float renderTime) {
    if (isLevelPass) return;
    if (shakeSize > 0) TilePool::Shake(shakeSize);
    if (DeviceU::IsLowDevice() || !bombWaves) return;
    bombWaves->ShowWaves(postion, radius, speed, renderTime);
}
