// Geometry of the current board. A cell's index is col + row * MapCol, with row 0 at the top.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/DirectionType.h"

#include <array>
#include <string>
#include <vector>

class ElementSprite;

ENUM(TargetAreaType, FirstArea = 0, SecondArea = 1, ExceptArea = 2);

struct TargetArea {
    int elementIndex = 0;
    TargetAreaType areaType = TargetAreaType::FirstArea;

    bool operator==(const TargetArea&) const = default;
};

struct TwoConnectArea {
    int firstTileIndex = 0;
    int secondTileIndex = 0;

    // Whether the two pairs share a cell.
    bool isCross(TwoConnectArea other) const;
    bool operator==(const TwoConnectArea&) const = default;
};

namespace ElementU {

// All 0 while no level is loaded.
inline int MapRow = 0;
inline int MapCol = 0;
inline int MapGridCount = 0;
void SetMapSize(int rows, int cols);

// Rows and columns without cells at the board's edges.
inline int UpEmptyRow = 0;
inline int DownEmptyRow = 0;
inline int LeftEmptyCol = 0;
inline int RightEmptyCol = 0;

// With checkOutMap a place off the board is -1; without, it runs on into the neighbouring row.
inline int GetIndex(int row, int col, bool checkOutMap = true) {
    if (checkOutMap && (row < 0 || col < 0 || row >= MapRow || col >= MapCol)) return -1;
    return col + row * MapCol;
}

inline int GetIndex(Vec2 colAndRow, bool checkOutMap = true) {
    return GetIndex(static_cast<int>(colAndRow.y), static_cast<int>(colAndRow.x), checkOutMap);
}

// index == GetRow(index) * MapCol + GetCol(index), for negative indexes too. Both are -1 without a board.
inline int GetRow(int index) {
    if (MapCol <= 0) return -1;
    return index / MapCol - (index % MapCol < 0 ? 1 : 0);
}

inline int GetCol(int index) { return MapCol <= 0 ? -1 : index - GetRow(index) * MapCol; }

bool IsNear4(int index1, int index2);
// Up, Down, Left, Right; -1 off the board.
std::array<int, 4> GetNear4(int index);
// The same, then LeftUp, RightUp, LeftDown, RightDown.
std::array<int, 8> GetNear8(int index);
int GetIndexByDirection(int index, DirectionType dir, bool checkOutMap = true);

// From the first cell to the second along a shared row or column, else None.
DirectionType GetDirection4(int index1, int index2);
// The same, with the quadrant's diagonal for any other cell.
DirectionType GetDirection8(int index1, int index2);
// The direction that two straight steps make.
DirectionType GetCombineDir(DirectionType last, DirectionType next);

// The rectangle that two cells span: column by column with isHor, else row by row.
void GetAreaBetweenTwoIndex(int index1, int index2, std::vector<int>& result, bool isHor = false);
// Equal cells leave `result` untouched; cells that share no row or column empty it.
void GetLineBetweenTwoIndex(int from, int to, std::vector<int>& result);
void GetLineBetweenTwoIndex_WithoutFromTo(int from, int to, std::vector<int>& result);

// The table id of a damaged element (1 <= hp < maxHp), else "".
const std::string& GetVoIdByHp(const std::string& voId, int maxHp, int hp);

// These three need a running level.
Vec3 GetWorldPosByTileIndex(int elementIndex);
bool IsInMap(int elementIndex);
Ref<ElementSprite> GetElementSprite(int elementIndex, bool checkOutMap = true);

} // namespace ElementU
