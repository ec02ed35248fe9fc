/*
 * Redraws joined shapes and works out which neighbours belong to them. The refresh functions walk
 * the whole map and call ISplice::Refresh on matching views; the GetAround functions answer for
 * one cell, by testing its neighbours against a group in the level's configuration.
 */
#include "game/level/board/ElementSpliceU.h"

#include "engine/core/Lists.h"
#include "game/level/logic/ILevelLogic.h"

#include <ranges>

namespace {

void RedrawJoins(Ref<ElementSprite> view) {
    // An empty slot or a view that joins nothing is passed over.
    if (const auto splice = view.As<ISplice>()) splice->Refresh();
}

bool CellHoldsBarrier(int cell, BarrierElementType type) {
    const Ref<ElementSprite> element = ILevelLogic::Instance()->GetElementSprite(cell);
    return element && element->GetBarrierElementType() == type;
}

void RedrawBarriers(BarrierElementType type) {
    for (const MapGrid* grid : MapGridU::MapElementGridArr() | std::views::reverse)
        if (CellHoldsBarrier(grid->elementIndex, type)) RedrawJoins(grid->elementSprite);
}

}

namespace ElementSpliceU {

void RefreshAllGround() {
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) RedrawJoins(grid->groundSprite);
}

void RefreshAllKeyCabinet() { RedrawBarriers(BarrierElementType::KeyCabinet); }

void RefreshAllMagicLamp() { RedrawBarriers(BarrierElementType::MagicLamp); }

void RefreshAllVine() {
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        if (grid->skySprite && grid->skySprite->skyType == SkyType::Vine) RedrawJoins(grid->skySprite);
}

bool CheckKeyCabinetOnTileIndex(int tileIndex, int groupIdx) {
    const CellGroups& groups = ILevelLogic::Instance()->levelConfig->keyCabinetList;
    // The index is checked before the group is read. The piece itself is checked last, so a listed
    // cell stops joining once its cabinet is gone. A cabinet listed only in group 0 gives false
    // for group 1, which keeps touching cabinets of different groups apart.
    return Lists::HasIndex(groups, groupIdx) && Lists::Contains(groups[groupIdx], tileIndex) &&
           CellHoldsBarrier(tileIndex, BarrierElementType::KeyCabinet);
}

bool CheckMagicLampOnTileIndex(int tileIndex, int groupIdx) {
    const auto& groups = ILevelLogic::Instance()->levelConfig->magicLampList;
    return Lists::HasIndex(groups, groupIdx) && Lists::Contains(groups[groupIdx]->areaIndexList, tileIndex) &&
           CellHoldsBarrier(tileIndex, BarrierElementType::MagicLamp);
}

SpliceNeighbors GetAroundHasKeyCabinet(int tileIndex, int groupIdx) {
    return SpliceNeighbors::Of(tileIndex, [=](int cell) { return CheckKeyCabinetOnTileIndex(cell, groupIdx); });
}

SpliceNeighbors GetAroundHasMagicLamp(int tileIndex, int groupIdx) {
    return SpliceNeighbors::Of(tileIndex, [=](int cell) { return CheckMagicLampOnTileIndex(cell, groupIdx); });
}

}
