// The board merging by itself: which items may take part, the order in which equal items are paired, and the pairs
// of one wave, which fly at the same time. A pair whose merge opens a presentation or a tutorial step flies alone.
// The view flies the pairs and lands each with the board's ordinary ChangeTwoItem.
#pragma once

#include "game/events/merge/core/MergeBoard.h"

#include <functional>
#include <utility>
#include <vector>

namespace MergeCore {

// How a board ranks its chains for pairing, lower first; a chain outside the table takes no part.
struct AutoMergeOrder {
    int (*priority)(int type) = nullptr;
    bool (*takesPart)(int type) = nullptr;
    // A free pair takes a half-covered twin further down the list as its target, so that the merge clears it.
    bool preferHalfCoveredTarget = true;
};
// The farm board's: wheat, wool, food, boxes, then the coins.
int FarmAutoMergePriority(int type);
bool FarmAutoMergeTakesPart(int type);
inline constexpr AutoMergeOrder kFarmAutoMerge{&FarmAutoMergePriority, &FarmAutoMergeTakesPart};

// An item that may pair: not in a bubble, not under a cloud, with a row, not the top of its chain. Covered items take
// part; the pairing decides what they may do.
bool IsAutoMergeCandidate(const Board& board, int grid, const AutoMergeOrder& order);
// The source flies onto the target: equal items, the source free of covers, the target not thickly covered.
bool CanPairForAutoMerge(const Board& board, int source, int target);
// The candidates in cell order, sorted by chain, step, id and cover; where the order asks for it, a half-covered
// twin moved up to be the target of a free pair.
std::vector<int> SortedAutoMergeCandidates(const Board& board, const AutoMergeOrder& order);
// Whether any pair is on the board.
bool HasAutoMergePair(const Board& board, const AutoMergeOrder& order);

// One wave: every adjacent pair of the sorted list that can pair, up to the first whose merge must happen alone,
// which flies by itself as the wave's first pair or waits for the next. `alone` tells of a source.
using MustMergeAlone = std::function<bool(int source)>;
std::vector<std::pair<int, int>> PlanAutoMergeWave(const Board& board, const AutoMergeOrder& order,
                                                   const MustMergeAlone& alone);

// The flight's length: a tenth of a second a cell pitch, at least a tenth.
float AutoMergeFlightSeconds(float dx, float dy, float pitch);

}
