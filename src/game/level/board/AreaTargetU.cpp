#include "game/level/board/AreaTargetU.h"

#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"

namespace AreaTargetU {

std::vector<int> GetNormalJewelIndexList_NoSky_NoSurround_NoCover() {
    std::vector<int> cells;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!grid || grid->isNullGrid || !grid->elementSprite) continue;
        const int cell = grid->elementIndex;
        if (!grid->elementSprite->IsFiveColorBaseElement()) continue;
        if (SkySpriteU::IsSky(cell) || SurroundSpriteU::IsSurround(cell) || CoverSpriteU::IsCover(cell)) continue;
        cells.push_back(cell);
    }
    return cells;
}

std::vector<int> GetEntrenceGirdList() {
    std::vector<int> cells;
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        if (grid && !grid->isNullGrid && grid->isEnter) cells.push_back(grid->elementIndex);
    return cells;
}

}
