/*
 * Maps the cloud table onto board cells and view coordinates, and finds which clouds are closed,
 * due or next. Table positions count from 1 and board indexes from 0, so code that crosses over
 * shifts by one. Progress is the single `unlockIdx`: PlaceClouds flags the cells of the rows from
 * it on, LiftCloud clears one cloud's flags without moving it, and CloudsLeftBehind moves it
 * without touching the board.
 */
#include "game/events/merge/core/MergeClouds.h"

namespace MergeCore {

GridPoint GridPos(const MergeTraits& traits, int n, float pitch) {
    // The last column divides evenly and would give 0: at width 5, n = 5 is column 5 of row 1 and
    // n = 6 is column 1 of row 2.
    const int col = n % traits.width == 0 ? traits.width : n % traits.width;
    const int row = (n + traits.width - 1) / traits.width;
    const float midCol = (traits.width + 1) / 2.0f;
    const float midRow = (traits.height + 1) / 2.0f;
    return {(static_cast<float>(col) - midCol) * pitch, (midRow - static_cast<float>(row)) * pitch};
}

std::vector<int> CloudCells(const MergeTraits& traits, const CloudRow& cloud) {
    std::vector<int> cells;
    for (int i = 0; i < cloud.height; ++i)
        for (int j = 0; j < cloud.width; ++j) {
            const int index = cloud.pos - 1 + traits.width * i + j;
            if (index >= 0 && index < traits.Cells()) cells.push_back(index);
        }
    return cells;
}

GridPoint CloudCentre(const MergeTraits& traits, const CloudRow& cloud, float pitch) {
    // At board width 5, a 2 x 2 cloud at pos 1 has last index 0 + 5 + 1 = 6, which is cell number
    // 7.
    const int last = cloud.pos - 1 + traits.width * (cloud.height - 1) + cloud.width - 1;
    const GridPoint first = GridPos(traits, cloud.pos, pitch);
    const GridPoint end = GridPos(traits, last + 1, pitch);
    return {(first.x + end.x) / 2, (first.y + end.y) / 2};
}

std::vector<CloudRow> ClosedClouds(std::span<const CloudRow> rows, int unlockIdx) {
    std::vector<CloudRow> closed;
    if (static_cast<int>(rows.size()) < unlockIdx) return closed;
    for (const CloudRow& row : rows)
        if (row.id >= unlockIdx) closed.push_back(row);
    return closed;
}

std::optional<CloudRow> CloudOfLevel(std::span<const CloudRow> rows, int level) {
    for (const CloudRow& row : rows)
        if (row.level == level) return row;
    return std::nullopt;
}

std::optional<CloudRow> NextKeyCloud(std::span<const CloudRow> rows, int showLevel) {
    // The first match in table order is the nearest cloud only while the rows rise by level.
    for (const CloudRow& row : rows)
        if (row.level > showLevel) return row;
    return std::nullopt;
}

std::vector<CloudRow> PlaceClouds(Board& board, std::span<const CloudRow> rows, int unlockIdx) {
    std::vector<CloudRow> placed = ClosedClouds(rows, unlockIdx);
    for (const CloudRow& cloud : placed)
        for (int cell : CloudCells(board.Traits(), cloud)) board.SetUnderCloud(cell, true);
    return placed;
}

std::vector<int> LiftCloud(Board& board, const CloudRow& cloud) {
    std::vector<int> revealed;
    for (int cell : CloudCells(board.Traits(), cloud)) {
        board.SetUnderCloud(cell, false);
        if (board.At(cell).cover < 1) revealed.push_back(cell);
    }
    return revealed;
}

std::vector<CloudRow> CloudsLeftBehind(std::span<const CloudRow> rows, int& unlockIdx, int showLevel) {
    std::vector<CloudRow> behind;
    // Raising the index inside the walk lets one pass take several clouds: with `unlockIdx` 2,
    // level 6 reached and rows 2 and 3 at levels 4 and 6, both are returned and the index ends at
    // 4. This needs the rows in rising id order.
    for (const CloudRow& row : rows)
        if (row.id == unlockIdx && row.level <= showLevel) behind.push_back(row), ++unlockIdx;
    return behind;
}

}
