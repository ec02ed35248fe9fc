/*
 * Sorts the board's items into free and half-covered cells by id, then draws from those lists for
 * a hint. GatherHintCells runs first and its caller looks at `top` before the lists, which are
 * incomplete when the walk stopped early. The draws change neither the board nor the lists.
 */
#include "game/events/merge/core/MergeIdleHint.h"

namespace MergeCore {

namespace {

int DrawIndex(RandomSource& random, size_t count) { return random.Range(0, static_cast<int>(count)); }

}

HintCells GatherHintCells(const Board& board, int topId) {
    HintCells cells;
    for (int grid = 0; grid < board.Size(); ++grid) {
        const Cell& cell = board.At(grid);
        if (cell.token.IsEmpty() || board.InBubble(grid) || cell.cover > 1 || cell.underCloud) continue;
        const int id = cell.token.id;
        if (id == topId) {
            cells.top = grid;
            return cells;
        }
        if (cell.cover == 0) {
            // This must come before the push below, which creates the entry that `contains` looks
            // for.
            if (!cells.free.contains(id)) cells.order.push_back(id);
            cells.free[id].push_back(grid);
        } else {
            cells.covered[id].push_back(grid);
        }
    }
    return cells;
}

size_t CountOf(const CellsById& cells, int id) {
    const auto found = cells.find(id);
    return found == cells.end() ? 0 : found->second.size();
}

std::pair<int, int> DrawPair(std::span<const int> ids, const CellsById& free, const CellsById* covered,
                             RandomSource& random) {
    const int id = ids[DrawIndex(random, ids.size())];
    // A copy, so that taking out the first cell keeps it from being its own partner. With free
    // cells 3 and 8 and covered cell 5, drawing 8 leaves 3 and 5. The id needs two cells in all,
    // at least one of them free.
    std::vector<int> cells = free.at(id);
    const int pick = DrawIndex(random, cells.size());
    const int first = cells[pick];
    cells.erase(cells.begin() + pick);
    if (covered)
        if (const auto found = covered->find(id); found != covered->end())
            cells.insert(cells.end(), found->second.begin(), found->second.end());
    return {first, cells[DrawIndex(random, cells.size())]};
}

int DrawCell(std::span<const int> ids, const CellsById& free, RandomSource& random) {
    // `at` throws for an id without a free cell, so `ids` must come from the free list.
    const std::vector<int>& cells = free.at(ids[DrawIndex(random, ids.size())]);
    return cells[DrawIndex(random, cells.size())];
}

}
