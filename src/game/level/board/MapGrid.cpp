/*
 * Fills a cell from its tile record, passes hits on to the skies around it, and answers whether
 * its layers and locks allow a fall, a swap or a match. The tests in MapGridEx only read the cell.
 */
#include "game/level/board/MapGrid.h"

#include "game/level/board/layers/LayerSprites.h"

MapGrid::MapGrid(int row, int col, int elementIndex, TileConfig* tileConfig)
    : row(row), col(col), elementIndex(elementIndex) {
    ApplyFrameTile(tileConfig);
}

void MapGrid::ApplyFrameTile(TileConfig* config) {
    tileConfig = config;
    isNullGrid = config->tileType == TileType::None;
    isEnter = config->tileType == TileType::Enter || config->tileType == TileType::MagicBox;
    isExit = config->tileType == TileType::Exit;
    moveFrom = config->moveFromDirection;
    moveTo = config->moveToDirection;
    // The links to neighbours stay, as they belong to the place and not to the tile. Portals have
    // to be set again afterwards, as MapGridU::Init does for new cells.
    portalExit = portalEnter = nullptr;
}

bool MapGrid::lockDrop() const { return dropLockAlways || Time::Now() < recordDropLockTime; }

void MapGrid::OnGridEffectSides(ElementEffectType effectType, ElementEffectSubType subType) const {
    const auto skyOf = [](const MapGrid* grid) {
        return grid && grid->skySprite && grid->skySprite->Hp() > 0 ? grid->skySprite : nullptr;
    };
    // The first four links are the straight neighbours. A sky there that implements both
    // interfaces is told twice, unless the first call leaves it without hit points.
    for (MapGrid* link : std::span(links).first(4))
        if (const auto sky = skyOf(InMapGrid(link)).As<ISide4GridEffectedElement>())
            sky->OnSide4GridEffected(link->elementIndex, effectType, subType);
    for (MapGrid* link : links)
        if (const auto sky = skyOf(InMapGrid(link)).As<ISideGridEffectedElement>())
            sky->OnSideGridEffected(link->elementIndex, effectType, subType);
}

void MapGrid::ReleaseData() {
    // Works on copies of the references, so a release that clears the cell's own fields cannot
    // pull a layer away in mid-call.
    for (const Ref<ElementSprite>& layer :
         std::array<Ref<ElementSprite>, 5>{groundSprite, elementSprite, surroundSprite, coverSprite, skySprite})
        if (layer) layer->ReleaseData();
}

namespace MapGridEx {

bool IsSkyLock_CantDrop(const MapGrid* grid) {
    return HasFlag(grid->lockType, TileLockType::Sky) && !grid->skySprite.Is<IUnderDropableSkyElement>();
}

bool IsMatchType(const MapGrid* grid, int matchType) {
    const ElementSprite* element = grid->elementSprite.Get();
    return element && element->IsMatchable() && element->MatchColorType() == matchType && element->LockCount() == 0 &&
           element->Hp() > 0 && !element->isExchanging && !IsTileLock(grid);
}

bool IsCanDropStatus(const MapGrid* grid) {
    if (IsNullOrOutMapOrNullGrid(grid)) return false;
    if (grid->coverSprite && !grid->coverSprite->IsDropable()) return false;
    if (grid->surroundSprite && !grid->surroundSprite->IsDropable()) return false;
    return !IsTileLock_CantDrop(grid);
}

bool IsCanExchangeStatus(const MapGrid* grid) {
    if (IsNullOrOutMapOrNullGrid(grid)) return false;
    if (grid->coverSprite && !grid->coverSprite->IsExchangeable()) return false;
    if (grid->surroundSprite && !grid->surroundSprite->IsExchangeable()) return false;
    // Stricter than the drop test: a sky lock forbids the swap, while a piece may still fall under
    // a sky that is an IUnderDropableSkyElement.
    return !IsTileLock(grid);
}

}
