/*
 * Works out which cells each multi-cell object covers, and in which order, when its record is
 * built. Rectangles are filled from an anchor or two corners, straight lines are turned to begin
 * at their start cell, and train and plant paths grow leg by leg through ExtendPath. When the
 * frame shifts, RemapFrame moves the footprint and then lets RemapCells move the other indexes
 * that a type holds.
 */
#include "game/level/data/AreaConfigs.h"

#include <algorithm>

#include "game/config/LevelTables.h"
#include "game/level/data/GridIndexMap.h"

namespace {

// Every cell gets a slot, even one off the board, so a list position fixes its place: in a block 3
// wide, position 4 is row 1, column 1. The fold orders of OrigamiConfig rely on this.
std::vector<int> BlockCells(int anchor, int rows, int cols) {
    std::vector<int> cells;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            cells.push_back(ElementU::GetIndex(ElementU::GetRow(anchor) + row, ElementU::GetCol(anchor) + col, true));
    return cells;
}

// Rectangles are listed from their top-left cell, so one that runs up or left has to be turned round.
void StartAtTail(std::vector<int>& cells, DirectionType direction) {
    if (direction == DirectionType::Up || direction == DirectionType::Left) std::ranges::reverse(cells);
}

// Adds one straight leg; from must be the last cell so far, or the start of an empty path. Equal
// or out-of-line cells change nothing. With corners (0,0) and (0,3), a leg to (0,5) replaces the
// corner (0,3) and adds the cells (0,4) and (0,5).
void ExtendPath(std::vector<int>& corners, std::vector<int>& cells, int from, int to) {
    const DirectionType direction = ElementU::GetDirection4(from, to);
    if (direction == DirectionType::None) return;
    if (corners.empty()) {
        corners.push_back(from);
        cells.push_back(from);
    }
    const bool straightOn = corners.size() > 1 && ElementU::GetDirection4(corners.end()[-2], from) == direction;
    if (straightOn) corners.pop_back();
    corners.push_back(to);
    while (cells.back() != to) cells.push_back(ElementU::GetIndexByDirection(cells.back(), direction, false));
}

// For (1,4) and (3,2), min gives the top-left corner (1,2) and max the bottom-right one (3,4).
int CornerOf(int first, int second, const int& (*pick)(const int&, const int&)) {
    return ElementU::GetIndex(pick(ElementU::GetRow(first), ElementU::GetRow(second)),
                              pick(ElementU::GetCol(first), ElementU::GetCol(second)), false);
}

} // namespace

bool AreaConfig::Contain(int elementIndex) const {
    return std::ranges::find(areaIndexList, elementIndex) != areaIndexList.end();
}

void AreaConfig::RemapFrame(GridIndexMap& shift) {
    // The owners that share a record may each ask; a second pass would map indexes that are
    // already new.
    if (!shift.Visit(*this)) return;
    shift.Remap(areaIndexList);
    RemapCells(shift);
}

AnchoredConfig::AnchoredConfig(int anchor, int rows, int cols) : elementIndex(anchor) {
    areaIndexList = BlockCells(anchor, rows, cols);
}

void AnchoredConfig::RemapCells(GridIndexMap& shift) { elementIndex = shift.Get(elementIndex); }

int GachaConfig::BallCountOfSize(bool isLarge) {
    const ElementVo* row = ElementCFG::getVo(isLarge ? "Gacha8" : "GachaSmall4");
    // The row's hit points serve as the ball count; the fixed numbers stand in when the row is
    // absent or holds none.
    if (row && row->Hp > 0) return row->Hp;
    return isLarge ? 8 : 4;
}

LineConfig::LineConfig(int start, int end)
    : StartElementIndex(start), EndElementIndex(end), Direction(ElementU::GetDirection4(start, end)) {
    ElementU::GetAreaBetweenTwoIndex(start, end, areaIndexList, false);
    StartAtTail(areaIndexList, Direction);
}

void LineConfig::RemapCells(GridIndexMap& shift) {
    StartElementIndex = shift.Get(StartElementIndex);
    EndElementIndex = shift.Get(EndElementIndex);
}

std::string TapeMeasure2Config::GetPrefabNameByDirType() const {
    return Direction == DirectionType::None ? "" : "TapeMeasure2_" + std::string(EnumName(Direction));
}

TrainConfig::TrainConfig(int startIndex, int endIndex) : elementIndex(startIndex) {
    ExtendPath(cornerIndexList, areaIndexList, startIndex, endIndex);
}

void TrainConfig::AppendLine(int endIndex) {
    // A track whose first leg was refused has no end to go on from, so it stays empty whatever is
    // appended.
    if (!cornerIndexList.empty()) ExtendPath(cornerIndexList, areaIndexList, cornerIndexList.back(), endIndex);
}

void TrainConfig::RemapCells(GridIndexMap& shift) {
    elementIndex = shift.Get(elementIndex);
    shift.Remap(cornerIndexList);
}

LvyConfig::LvyConfig(int startIndex, int endIndex) { ExtendPath(cornerIndexList, areaIndexList, startIndex, endIndex); }

void LvyConfig::AppendLine(int endIndex) {
    if (!cornerIndexList.empty()) ExtendPath(cornerIndexList, areaIndexList, cornerIndexList.back(), endIndex);
}

void LvyConfig::RemapCells(GridIndexMap& shift) { shift.Remap(cornerIndexList); }

std::vector<int> CellsAlongPath(const std::vector<int>& corners) {
    std::vector<int> turns;
    std::vector<int> cells;
    // Until a leg is accepted, the path is measured from the first corner. The first pass goes
    // from that corner to itself and adds nothing, so a single corner gives no cells.
    for (const int corner : corners) ExtendPath(turns, cells, turns.empty() ? corners.front() : turns.back(), corner);
    return cells;
}

std::vector<int> TurnsAlongPath(const std::vector<int>& points) {
    std::vector<int> turns;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!turns.empty() && i + 1 < points.size()) {
            const DirectionType in = ElementU::GetDirection4(turns.back(), points[i]);
            // Two out-of-line steps would both give None and compare equal, so None is ruled out
            // first to keep such points. Of (0,0), (0,2), (0,5), (3,5), only (0,2) is dropped.
            if (in != DirectionType::None && in == ElementU::GetDirection4(points[i], points[i + 1])) continue;
        }
        turns.push_back(points[i]);
    }
    return turns;
}

SpanConfig::SpanConfig(int start, int end, bool columnByColumn)
    : StartElementIndex(start), EndElementIndex(end),
      RowLen(std::abs(ElementU::GetRow(end) - ElementU::GetRow(start)) + 1),
      ColLen(std::abs(ElementU::GetCol(end) - ElementU::GetCol(start)) + 1) {
    ElementU::GetAreaBetweenTwoIndex(start, end, areaIndexList, columnByColumn);
}

void SpanConfig::RemapCells(GridIndexMap& shift) {
    StartElementIndex = shift.Get(StartElementIndex);
    EndElementIndex = shift.Get(EndElementIndex);
}

BlindsConfig::BlindsConfig(int start, int end, bool isHor) : SpanConfig(start, end, isHor), IsHor(isHor) {
    const int down = ElementU::GetRow(end) - ElementU::GetRow(start);
    const int across = ElementU::GetCol(end) - ElementU::GetCol(start);
    // The corners need not be in line, so one axis decides and the other only breaks a tie. With
    // isHor, (1,4) to (3,2) goes left: the cells, listed column by column, are reversed so that
    // column 4 comes first.
    if (isHor)
        Direction = across < 0 || (across == 0 && down < 0) ? DirectionType::Left : DirectionType::Right;
    else
        Direction = down < 0 || (down == 0 && across < 0) ? DirectionType::Up : DirectionType::Down;
    StartAtTail(areaIndexList, Direction);
}

BlindsConfig::BlindsConfig(int start, int end)
    : SpanConfig(start, end), Direction(ElementU::GetDirection4(start, end)) {
    StartAtTail(areaIndexList, Direction);
}

SlabstoneConfig::SlabstoneConfig(int corner, int opposite)
    : SpanConfig(CornerOf(corner, opposite, std::min<int>), CornerOf(corner, opposite, std::max<int>)) {}

void OrigamiConfig::Init(int leftUp, DirectionType foldDirection) {
    constexpr int kSide = 4;
    static constexpr int kFoldOrders[4][kSide * kSide] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 14, 15, 8, 9, 13, 12}, // Up
        {15, 14, 13, 12, 11, 10, 9, 8, 5, 4, 1, 0, 7, 6, 2, 3}, // Down
        {12, 8, 4, 0, 13, 9, 5, 1, 6, 2, 7, 3, 14, 10, 11, 15}, // Left
        {3, 7, 11, 15, 2, 6, 10, 14, 9, 13, 8, 12, 1, 5, 4, 0}, // Right
    };
    leftUpIndex = leftUp;
    direction = foldDirection;
    areaIndexList.clear();
    // The table has one row for each direction from Up to Right, and this check keeps the index
    // below within it. Any other direction leaves the footprint empty.
    if (!IsBetween(direction, DirectionType::Up, DirectionType::Right)) return;
    const std::vector<int> square = BlockCells(leftUp, kSide, kSide);
    for (const int position : kFoldOrders[int(direction) - 1]) areaIndexList.push_back(square[position]);
}

void OrigamiConfig::RemapCells(GridIndexMap& shift) { leftUpIndex = shift.Get(leftUpIndex); }
