/*
 * Holds a shift of cell indices that starts with each cell mapped to itself, and applies it to
 * lists in place.
 */
#include "game/level/data/GridIndexMap.h"

#include <numeric>

#include "engine/core/Fault.h"

GridIndexMap::GridIndexMap(int count) : indices(count) { std::iota(indices.begin(), indices.end(), 0); }

int GridIndexMap::Get(int index) const { return index >= 0 && index < std::ssize(indices) ? indices[index] : index; }

void GridIndexMap::Remap(std::vector<int>& cells) {
    if (!Visit(cells)) return;
    // Each entry reads the unchanged table, so two cells can swap.
    for (int& cell : cells) cell = Get(cell);
}

void GridIndexMap::ReportCollision(int cell) const {
    Fault("A frame shift moves the record of cell {0} onto cell {1}, which already has one", cell, Get(cell));
}
