/*
 * Keeps one flat list of ids that is sorted again after each push and each cell taken, so
 * PopOneItem only has to take the front. Load leaves the order as saved, and that order holds
 * until the next sort.
 */
#include "game/events/merge/core/MergeStorage.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace MergeCore {

void Storage::Load(std::string_view saved) {
    ids.clear();
    for (const std::string& piece : Strings::Words(saved, "_"))
        if (const std::optional<int> id = Strings::ParseInt(piece)) ids.push_back(*id);
}

std::string Storage::Save() const {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += '_';
        text += std::to_string(ids[i]);
    }
    return text;
}

int Storage::PopOneItem() {
    if (ids.empty()) return -1;
    const int id = ids.front();
    ids.erase(ids.begin());
    return id;
}

void Storage::PushOneItem(int id) {
    if (id < 1) return;
    ids.push_back(id);
    Sort();
}

bool Storage::TakeCell(Board& board, int grid, int bubbleItem) {
    if (grid < 0 || grid >= board.Size() || board.At(grid).token.IsEmpty()) return false;
    Cell& cell = board.At(grid);
    ids.insert(ids.end(), cell.stored.begin(), cell.stored.end());
    ids.insert(ids.end(), cell.top.begin(), cell.top.end());
    // Asked before Clear below, which empties the cell this id is chosen from.
    ids.push_back(board.InBubble(grid) ? bubbleItem : cell.token.id);
    std::erase(board.mergeSaveItems, grid);
    std::erase(board.mergeSaveMaxItems, grid);
    cell.stored.clear();
    cell.top.clear();
    board.Clear(grid);
    // Holds swept ids to the rule PushOneItem keeps for single ones.
    std::erase_if(ids, [](int id) { return id < 1; });
    Sort();
    return true;
}

void Storage::Sort() {
    // An id without a rank goes after every ranked one, so that the order stays one order whatever the mix.
    const auto key = [this](int id) { return std::pair{rank(id).value_or(std::numeric_limits<int>::max()), id}; };
    // With rank 2 for ids 9 and 7 and none for 3, the list 3, 9, 7 becomes 7, 9, 3.
    std::ranges::stable_sort(ids, {}, key);
}

}
