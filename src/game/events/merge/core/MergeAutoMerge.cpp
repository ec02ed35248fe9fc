/*
 * Plans which equal items a board merges by itself. Candidates are filtered cell by cell, then
 * sorted so that equal ids stand side by side, and pairs are read off as neighbours in that list.
 * HasAutoMergePair and PlanAutoMergeWave both start from the same sorted list and only read the
 * board.
 */
#include "game/events/merge/core/MergeAutoMerge.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace MergeCore {

namespace {

constexpr float kSecondsPerCell = 0.1f;

}

int FarmAutoMergePriority(int type) {
    switch (type) {
    case 1: return 0; // wheat
    case 5: return 1; // wool
    case 4: return 2; // food
    case 3: return 3; // boxes
    case 2: return 4; // coins
    default: return 99;
    }
}

bool FarmAutoMergeTakesPart(int type) { return type >= 1 && type <= 5; }

bool IsAutoMergeCandidate(const Board& board, int grid, const AutoMergeOrder& order) {
    const Cell& cell = board.At(grid);
    if (cell.token.IsEmpty() || board.InBubble(grid) || cell.underCloud) return false;
    const std::optional<ItemFacts> facts = board.Facts(grid);
    return facts && !facts->IsTop() && order.takesPart(facts->type);
}

bool CanPairForAutoMerge(const Board& board, int source, int target) {
    return board.At(source).token.id == board.At(target).token.id && board.At(source).cover == 0 &&
           board.At(target).cover != 2;
}

std::vector<int> SortedAutoMergeCandidates(const Board& board, const AutoMergeOrder& order) {
    std::vector<int> list;
    for (int grid = 0; grid < board.Size(); ++grid)
        if (IsAutoMergeCandidate(board, grid, order)) list.push_back(grid);
    // Cover comes last in the key, so within a run of equal ids the free items stand first and can
    // be sources. The row is certain to exist, as IsAutoMergeCandidate let through only cells that
    // have one.
    const auto key = [&](int grid) {
        const ItemFacts facts = *board.Facts(grid);
        return std::make_tuple(order.priority(facts.type), facts.idx, board.At(grid).token.id, board.At(grid).cover);
    };
    std::ranges::stable_sort(list, [&](int a, int b) { return key(a) < key(b); });
    if (!order.preferHalfCoveredTarget) return list;

    // A free pair takes a half-covered twin as its target when one follows, so the cover goes with the merge.
    size_t i = 0;
    while (i + 1 < list.size()) {
        if (!CanPairForAutoMerge(board, list[i], list[i + 1])) {
            ++i;
            continue;
        }
        if (board.At(list[i + 1]).cover == 0) {
            const int id = board.At(list[i]).token.id;
            // Equal ids form one unbroken run, so the search may stop at the first other id. Three
            // twins with covers 0, 0, 1 become 0, 1, 0: the first pair clears the cover and a free
            // item is left over.
            for (size_t k = i + 2; k < list.size() && board.At(list[k]).token.id == id; ++k)
                if (board.At(list[k]).cover == 1) {
                    std::swap(list[i + 1], list[k]);
                    break;
                }
        }
        i += 2;
    }
    return list;
}

bool HasAutoMergePair(const Board& board, const AutoMergeOrder& order) {
    const std::vector<int> list = SortedAutoMergeCandidates(board, order);
    // Looking at neighbours is enough, because a free item of an id sorts directly before its next
    // twin.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (CanPairForAutoMerge(board, list[i], list[i + 1])) return true;
    return false;
}

std::vector<std::pair<int, int>> PlanAutoMergeWave(const Board& board, const AutoMergeOrder& order,
                                                   const MustMergeAlone& alone) {
    const std::vector<int> list = SortedAutoMergeCandidates(board, order);
    std::vector<std::pair<int, int>> wave;
    size_t i = 0;
    while (i + 1 < list.size()) {
        if (!CanPairForAutoMerge(board, list[i], list[i + 1])) {
            ++i;
            continue;
        }
        // An empty `alone` lets every pair fly together. With pairs A, B, C where B must be alone,
        // this wave is A only; if B came first, it would be B only.
        const bool single = alone && alone(list[i]);
        if (single && !wave.empty()) break;
        wave.emplace_back(list[i], list[i + 1]);
        if (single) break;
        // Both cells are used up, so no cell lands in two pairs of a wave.
        i += 2;
    }
    return wave;
}

float AutoMergeFlightSeconds(float dx, float dy, float pitch) {
    // The offsets and pitch share one unit: 300 by 400 at a pitch of 100 is 5 cells, so 0.5
    // seconds, while half a cell is raised to 0.1.
    return std::max(kSecondsPerCell, kSecondsPerCell * std::hypot(dx, dy) / pitch);
}

}
