/*
 * Strikes or breaks the layers that lie on a cell. The small functions look up a single layer and
 * pass the hit on to it, while BreakGridElements works down through a whole cell and can be
 * stopped early by a sky that locks it.
 */
#include "game/level/board/MapDestroyU.h"

#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialSprite.h"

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

void BreakGridElements(MapGrid* grid, bool isCarpet) {
    if (MapGridEx::IsNullOrOutMapOrNullGrid(grid)) return;
    const int cell = grid->elementIndex;
    // A locking sky that cannot be attacked shields all below it. Blinds are broken but still
    // shield the rest this time; other skies let the break go on.
    if (const Ref<SkySprite> sky = grid->skySprite; sky && SkySpriteU::IsTileLock(cell, TileLockType::Sky)) {
        if (!sky->IsCanBeAttack()) return;
        sky->Breaked(cell);
        if (sky->skyType == SkyType::Blinds) return;
    }
    if (grid->coverSprite) grid->coverSprite->Breaked(cell);
    if (grid->surroundSprite) grid->surroundSprite->Breaked(cell);

    const Ref<ElementSprite> element = grid->elementSprite;
    // Carpet takes the place of the ground break. It needs a cell that is empty or whose element
    // can be destroyed or can drop, and that has no carpet yet.
    if (!isCarpet)
        BreakGroundElement(cell);
    else if ((!element || element->IsCanDestroy() || element->IsDropable()) && !GroundSpriteU::GetCarpet(cell))
        ILevelLogic::Instance()->CreateCarpet(cell, true, DirectionType::None, 0);

    if (const auto special = element.As<SpecialSprite>()) {
        // A special is fired instead of broken, and one marked isSpecialCreateByColor is left
        // alone here.
        if (!special->isSpecialCreateByColor) special->ActiveSpecial(isCarpet, false);
    } else if (element) {
        element->Breaked(cell);
    }
}

}
