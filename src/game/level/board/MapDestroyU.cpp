#include "game/level/board/MapDestroyU.h"

#include "game/level/board/layers/LayerRegistries.h"

namespace MapDestroyU {

void DestroyGroundElement(int tileIndex, bool isSpecial) {
    if (const auto ground = GroundSpriteU::GetGround(tileIndex)) ground->Attacked(isSpecial);
}

void DestroyCover(int tileIndex, bool isSpecial) {
    if (const auto cover = CoverSpriteU::GetCover(tileIndex)) cover->Attacked(tileIndex, isSpecial, 0, true, false);
}

void DestroySurround(int tileIndex, bool isSpecial) {
    if (const auto surround = SurroundSpriteU::GetSurround(tileIndex))
        surround->Attacked(tileIndex, isSpecial, 0, true, false);
}

void DestroySky(int tileIndex) {
    if (const auto sky = SkySpriteU::GetSky(tileIndex)) sky->Attacked();
}

void BreakGroundElement(int tileIndex) {
    if (const auto ground = GroundSpriteU::GetGround(tileIndex)) ground->Breaked(tileIndex);
}

}
