// Redraws the views that join their neighbours of one kind into one shape, such as carpet or a key cabinet.
// Such a kind derives from ISplice.
#pragma once

#include "game/core/ElementU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerSprites.h"

// Which of a cell's eight neighbours belong to its shape.
class SpliceNeighbors {
public:
    bool operator[](DirectionType direction) const { return joined.at(int(direction) - 1); }

    // `belongs` is asked about each neighbour on the board.
    template <class Test>
    static SpliceNeighbors Of(int tileIndex, Test belongs) {
        SpliceNeighbors neighbors;
        std::ranges::transform(ElementU::GetNear8(tileIndex), neighbors.joined.begin(),
                               [&](int cell) { return cell >= 0 && belongs(cell); });
        return neighbors;
    }

private:
    std::array<bool, 8> joined{};
};

namespace ElementSpliceU {

void RefreshAllGround();
void RefreshAllKeyCabinet();
void RefreshAllMagicLamp();
void RefreshAllVine();

// The grounds of that kind on the cell and round it.
template <class Kind>
void Refresh(int elementIndex) {
    const MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    if (!grid) return;
    const auto refresh = [](const MapGrid* cell) {
        if (cell && cell->groundSprite.Is<Kind>()) cell->groundSprite.As<ISplice>()->Refresh();
    };
    using enum DirectionType;
    refresh(grid);
    for (const DirectionType direction : {Up, Down, Left, Right, LeftUp, LeftDown, RightUp, RightDown})
        refresh(grid->Neighbor(direction));
}

// Whether the cell is listed in that group and still holds its piece of it.
bool CheckKeyCabinetOnTileIndex(int tileIndex, int groupIdx);
bool CheckMagicLampOnTileIndex(int tileIndex, int groupIdx);
SpliceNeighbors GetAroundHasKeyCabinet(int tileIndex, int groupIdx);
SpliceNeighbors GetAroundHasMagicLamp(int tileIndex, int groupIdx);

}
