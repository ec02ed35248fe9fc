// What the idle hints of the farm, the door board and the digging board share: the cells of each item by id, free
// or half covered, and the draws that pick a pair to lean together or a cell to tap. Each board keeps its own order
// of what it points at first.
#pragma once

#include "game/events/merge/core/MergeRewards.h"

#include <map>
#include <span>
#include <utility>
#include <vector>

namespace MergeCore {

using CellsById = std::map<int, std::vector<int>>;

// The items a hint may point at: none in a bubble, thickly covered or under a cloud. `top` is the first cell that
// holds `topId` (the walk stops there); otherwise `order` lists the ids in the order they are first met free.
struct HintCells {
    int top = -1;
    std::vector<int> order;
    CellsById free, covered;
};
HintCells GatherHintCells(const Board& board, int topId);
// How many cells of `id` the list holds.
size_t CountOf(const CellsById& cells, int id);

// A pair of one of `ids`: the id drawn, then a free cell of it, then its partner among the other free cells and,
// where `covered` is given, the half-covered ones after them.
std::pair<int, int> DrawPair(std::span<const int> ids, const CellsById& free, const CellsById* covered,
                             RandomSource& random);
// A free cell of one of `ids`, the id drawn first.
int DrawCell(std::span<const int> ids, const CellsById& free, RandomSource& random);

}
