// What a merge pays out on the board: the chance of a bubble copy, the reward items spilled onto free cells, and the
// ones that find no room and wait on the merged item, released one at a time. Pure functions over a board and a
// random source, so that a view only flies what was decided here.
#pragma once

#include "game/events/merge/core/MergeBoard.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace MergeCore {

// Draws whole numbers from min up to but not including end.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int min, int end) = 0;
};
// The game's stream for whatever changes how the game plays.
class GameRandom final : public RandomSource {
public:
    int Range(int min, int end) override;
};

// A reward string "id_count|id_count" read as item ids, each repeated count times, in order. Entries that are not
// numbers are skipped.
std::vector<int> ExpandRewardIds(std::string_view reward);

// What the board's record counts and caps, read before and written back after a merge's rewards.
struct BubbleBudget {
    int bubbleMax = 0;       // live bubbles allowed at once: the event row's Parameter
    int bubblesReleased = 0; // since the event opened; the record saves it
};

struct RewardPlan {
    std::optional<int> bubbleCell;            // the cell the bubble copy flies to
    std::vector<std::pair<int, int>> spilled; // cell and item id, in the order they fly
    std::vector<int> stored;                  // what went onto the holder's stored items
};

// After a merge into `holder` that made item `level` with rewards `rewardIds`: a bubble when a free cell is left,
// fewer bubbles are live than allowed, not too many were released and a roll from 0 to 99 is below the item's
// chance; then, unless stored items wait anywhere, each free cell takes a reward drawn from the rest; what is left
// is stored on the holder. The board holds the result at once; the view flies it.
RewardPlan CreateAniReward(Board& board, int holder, int level, std::vector<int> rewardIds, BubbleBudget& budget,
                           DateTime nowUtc, RandomSource& random);

// A rewarding merge as the farm, the door board and the digging board pay it: the holder lists pruned of cells that
// hold nothing more, then the reward string `reward` spilled or stored and the bubble drawn under the board's cap,
// `released` carrying the record's count of bubbles released in and out. Nothing is saved here.
RewardPlan RewardMerge(Board& board, int holder, int made, std::string_view reward, int bubbleMax, int& released,
                       DateTime nowUtc, RandomSource& random);

struct Release {
    int holder = -1;
    int cell = -1;
    int id = 0;
};
// One stored item from the first holder to a free cell, or nothing when none waits, no cell is free or the holder
// is empty. The board runs it on every fifth frame.
std::optional<Release> FlySaveItems(Board& board, RandomSource& random);

// A second tap on a top item: its next top reward flies to a drawn empty cell (covered ones too), unless no cell is
// empty or its stored items must leave first. A top item left with neither list is taken off the board.
enum class TopTap { NoFreeCell, StoredFirst, Released, Nothing };
struct TopRelease {
    TopTap result = TopTap::Nothing;
    int cell = -1;
    int id = 0;
    bool removed = false; // the top item gave its last and left its cell
};
TopRelease ClickOnMaxItem(Board& board, int grid, RandomSource& random);

// A producer's items put down at once (a harvest and its food, a shearing): each on a drawn cell of those empty when
// it began, covered or not; once they are used up the rest wait as stored items on the first cell it filled.
class ProduceRun {
public:
    ProduceRun(Board& board, RandomSource& random);
    // No cell was empty when it began: the producer gives nothing.
    bool NoRoom() const { return first < 0 && empty.empty(); }
    size_t EmptyLeft() const { return empty.size(); }
    struct Drop {
        int cell = -1;       // where it lands; -1 when it was stored
        bool stored = false; // on First()
    };
    // `place` picks a cell of the empty list instead of the draw (the first tutorial's harvest).
    Drop Put(int id, std::optional<int> place = std::nullopt);
    int First() const { return first; }
    bool StoredAny() const { return storedAny; }

private:
    Board& board;
    RandomSource& random;
    std::vector<int> empty;
    int first = -1;
    bool storedAny = false;
};

}
