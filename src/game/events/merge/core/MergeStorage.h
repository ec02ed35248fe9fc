// The store beside a board: items put away by a drag, swept in from a board that is left behind, and handed back
// one at a time onto a free cell. Its order is the board's own (a rank by kind or a table column, then the id), so
// that what the player most needs comes out first; it saves as the ids joined by "_".
#pragma once

#include "game/events/merge/core/MergeBoard.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MergeCore {

class Storage {
public:
    // An item's place in the order, smallest first; none when the table has no row for it.
    using Rank = std::function<std::optional<int>(int id)>;
    explicit Storage(Rank rank) : rank(std::move(rank)) {}

    // The saved ids in their saved order; pieces that are not numbers are skipped.
    void Load(std::string_view saved);
    std::string Save() const;

    int Count() const { return static_cast<int>(ids.size()); }
    const std::vector<int>& ItemIds() const { return ids; }
    // The next item out, or -1 when the store is empty.
    int PopOneItem();
    // Ids below 1 are ignored; the store is sorted again.
    void PushOneItem(int id);
    // A cell's item with what it carries: its stored items, its top rewards, then the item itself, a live bubble
    // as `bubbleItem`. The cell is emptied and leaves the board's lists of holders; a bubble stops counting as live.
    // False for an empty cell.
    bool TakeCell(Board& board, int grid, int bubbleItem);
    // Sorted by rank, then id; ids without a rank last, by id.
    void Sort();

private:
    Rank rank;
    std::vector<int> ids;
};

}
