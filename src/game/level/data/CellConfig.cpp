/*
 * Turns directions relative to a cell's gravity into board directions through a lookup table,
 * which a tile feeds with its own gravity in and out to find a neighbour. It also tells bare tiles
 * from the rest and maps editor choices to directions.
 */
#include "game/level/data/CellConfig.h"

#include "game/core/DebugEx.h"

DirectionType ToBoardDirection(DirectionType relative, DirectionType from, DirectionType to) {
    using enum DirectionType;
    // A row for each relative direction from Up to RightDown; a column for each gravity from Up to Right.
    static constexpr DirectionType kTurned[8][4] = {
        {Down, Up, Right, Left},
        {Up, Down, Left, Right},
        {Right, Left, Up, Down},
        {Left, Right, Down, Up},
        {RightDown, LeftUp, RightUp, LeftDown},
        {LeftDown, RightUp, RightDown, LeftUp},
        {RightUp, LeftDown, LeftUp, RightDown},
        {LeftUp, RightDown, LeftDown, RightUp},
    };
    const bool sideways = relative == Left || relative == Right;
    const bool upstream = relative == Up || relative == LeftUp || relative == RightUp;
    // What lies upstream depends on how a piece came in: Up with `from` Left and `to` Down reads
    // the Left column and gives Right.
    const DirectionType gravity = upstream ? from : to;
    // Where gravity turns, its two ends disagree about sideways. The range checks also keep both
    // table indices in bounds.
    if (!IsBetween(relative, Up, RightDown) || !IsBetween(gravity, Up, Right) || (sideways && from != to)) return None;
    return kTurned[int(relative) - 1][int(gravity) - 1];
}

bool TileConfig::IsBareTile() const {
    if (IsBetween(tileType, TileType::Normal, TileType::MagicBox)) return false;
    // An unknown code is logged, then counts as bare.
    if (tileType != TileType::None) DebugEx::LogError("IsBareTile 存在类型未定义！");
    return true;
}

int TileConfig::GetIndexByRelativeDirection(DirectionType direction) const {
    const DirectionType onBoard = ToBoardDirection(direction, moveFromDirection, moveToDirection);
    return ElementU::GetIndexByDirection(elementIndex, onBoard, true);
}

DirectionType TileConfigU::getTileDirection(EditThirdTerrainDirectionType editType) {
    using enum EditThirdTerrainDirectionType;
    // The cast needs both enums to number these directions alike; Add and Delete become Up.
    return IsBetween(editType, Down, Right) ? DirectionType(editType) : DirectionType::Up;
}
