/*
 * Measures the running board in cells: how many rows or columns lie between each edge and the
 * nearest tile, and which cell holds a world point. The four margins share one scan of the level's
 * tile configs and differ only in the distance they hand to it.
 */
#include "game/level/board/LevelMapU.h"

#include "game/core/ScreenU.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

// The least `distance(level, row, col)` of any tile, and `otherwise` on a board of holes.
template <class Distance>
int MarginOfTiles(int LevelConfig::* otherwise, Distance distance) {
    const LevelConfig& level = *ILevelLogic::Instance()->levelConfig;
    int margin = level.*otherwise;
    for (int cell = 0; cell < level.mapGridCount(); ++cell)
        if (int(level.tileConfigArr.at(cell).tileType) != 0)
            margin = std::min(margin, distance(level, cell / level.mapCol, cell % level.mapCol));
    return margin;
}

}

namespace LevelMapU {

int GetUpEmptyRow() {
    return MarginOfTiles(&LevelConfig::mapRow, [](const LevelConfig&, int row, int) { return row; });
}

int GetDownEmptyRow() {
    return MarginOfTiles(&LevelConfig::mapRow,
                         [](const LevelConfig& level, int row, int) { return level.mapRow - 1 - row; });
}

int GetLeftEmptyCol() {
    return MarginOfTiles(&LevelConfig::mapCol, [](const LevelConfig&, int, int col) { return col; });
}

int GetRightEmptyCol() {
    return MarginOfTiles(&LevelConfig::mapCol,
                         [](const LevelConfig& level, int, int col) { return level.mapCol - 1 - col; });
}

int GetElementIndexByWorldPos(Vec3 worldPos) {
    const float side = QVConst::kTileSizeX * ScreenU::getPadMapScale();
    const Vec3 first = ILevelLogic::Instance()->getTilePosition(0);
    // A tile's position is its centre, so half a side leads to the board's edge. Rows count
    // downwards while y grows upwards: with side 1 and cell 0 at y 0, a point at y -0.6 gives 1.1
    // and so row 1. Flooring puts a point just above the board in row -1, where truncation would
    // give row 0.
    const int row = Math::FloorToInt((first.y + side / 2 - worldPos.y) / side);
    const int col = Math::FloorToInt((worldPos.x - (first.x - side / 2)) / side);
    return ElementU::GetIndex(row, col);
}

TileConfig* getTileConfigByWorldPosition(Vec3 worldPos) {
    return ILevelLogic::Instance()->levelConfig->GetTileConfig(GetElementIndexByWorldPos(worldPos));
}

}
