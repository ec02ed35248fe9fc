/*
 * Places what merges, taps and producers give: onto empty cells while there are some, otherwise
 * into a holder cell's `stored` list. `mergeSaveItems` is the queue of holders with stored items;
 * RewardMerge and ProduceRun add to it and FlySaveItems empties it from the front, one item per
 * call. ClickOnMaxItem gives out a cell's separate `top` list, but only once its stored items are
 * gone. Lists of empty cells are snapshots, so code that places several items strikes off each
 * cell it uses.
 */
#include "game/events/merge/core/MergeRewards.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace MergeCore {

namespace {

int Draw(RandomSource& random, size_t count) { return random.Range(0, static_cast<int>(count)); }

}

int GameRandom::Range(int min, int end) { return Random::Range(min, end); }

// Flattens "id_count" entries into one id per item: "7_2|9_1" gives 7, 7, 9. An entry without a
// readable count is skipped, and a negative count adds nothing.
std::vector<int> ExpandRewardIds(std::string_view reward) {
    std::vector<int> ids;
    for (const std::string& entry : Strings::Words(reward, "|")) {
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        const std::optional<int> id = Strings::ParseInt(parts[0]);
        const std::optional<int> count = parts.size() > 1 ? Strings::ParseInt(parts[1]) : std::nullopt;
        if (!id || !count) continue;
        ids.insert(ids.end(), static_cast<size_t>(std::max(*count, 0)), *id);
    }
    return ids;
}

// Works in three steps that share one list of free cells: perhaps a bubble, then rewards onto the
// board, then the remainder into the holder. The plan records what went where.
RewardPlan CreateAniReward(Board& board, int holder, int level, std::vector<int> rewardIds, BubbleBudget& budget,
                           DateTime nowUtc, RandomSource& random) {
    RewardPlan plan;
    std::vector<int> free = board.EmptyCells(true);

    const std::optional<ItemFacts> made = board.FactsOf(level);
    // The roll comes last, so no random number is used up when a bubble is ruled out anyway. A
    // `bubble` of 15 passes on rolls 0 to 14.
    if (!free.empty() && budget.bubblesReleased <= kMaxBubblesReleased && board.LiveBubbles() < budget.bubbleMax &&
        made && made->bubble > 0 && random.Range(0, 100) < made->bubble) {
        const int pick = Draw(random, free.size());
        plan.bubbleCell = free[pick];
        board.Place(free[pick], CellToken::Bubble(level, nowUtc.AddSeconds(kBubbleSeconds)));
        free.erase(free.begin() + pick);
        ++budget.bubblesReleased;
    }

    // While stored items wait anywhere, new rewards queue behind them.
    if (board.mergeSaveItems.empty()) {
        while (!rewardIds.empty() && !free.empty()) {
            const int cell = Draw(random, free.size());
            const int entry = Draw(random, rewardIds.size());
            plan.spilled.emplace_back(free[cell], rewardIds[entry]);
            board.Place(free[cell], rewardIds[entry]);
            free.erase(free.begin() + cell);
            rewardIds.erase(rewardIds.begin() + entry);
        }
    }

    // Leaving here keeps a holder with nothing new to store out of the queue.
    if (rewardIds.empty()) return plan;
    Cell& store = board.At(holder);
    store.stored.insert(store.stored.end(), rewardIds.begin(), rewardIds.end());
    // A holder stands in the queue once, however many items it stores, and keeps its earlier
    // place.
    if (std::ranges::find(board.mergeSaveItems, holder) == board.mergeSaveItems.end())
        board.mergeSaveItems.push_back(holder);
    plan.stored = std::move(rewardIds);
    return plan;
}

RewardPlan RewardMerge(Board& board, int holder, int made, std::string_view reward, int bubbleMax, int& released,
                       DateTime nowUtc, RandomSource& random) {
    BubbleBudget budget{.bubbleMax = bubbleMax, .bubblesReleased = released};
    // Comes before the rewards are placed, because any holder left in the queue stops them from
    // going onto the board.
    board.PruneStoredHolders();
    RewardPlan plan = CreateAniReward(board, holder, made, ExpandRewardIds(reward), budget, nowUtc, random);
    released = budget.bubblesReleased;
    return plan;
}

std::optional<Release> FlySaveItems(Board& board, RandomSource& random) {
    if (board.mergeSaveItems.empty()) return std::nullopt;
    const std::vector<int> free = board.EmptyCells(true);
    if (free.empty()) return std::nullopt;
    const int holder = board.mergeSaveItems.front();
    Cell& cell = board.At(holder);
    if (cell.token.IsEmpty()) return std::nullopt;
    // A holder with nothing stored leaves the queue without a release, and the next call turns to
    // the one behind it. With holders 4 and 9 and a single item in 4, that item flies and the
    // queue is left with 9.
    int id = -1;
    if (!cell.stored.empty()) id = cell.stored.front(), cell.stored.erase(cell.stored.begin());
    if (cell.stored.empty()) board.mergeSaveItems.erase(board.mergeSaveItems.begin());
    if (id < 0) return std::nullopt;
    const int to = free[Draw(random, free.size())];
    board.Place(to, id);
    return Release{.holder = holder, .cell = to, .id = id};
}

TopRelease ClickOnMaxItem(Board& board, int grid, RandomSource& random) {
    TopRelease release;
    Cell& cell = board.At(grid);
    // Listed while the tapped item still stands, so its own cell is not a target even if this tap
    // removes it.
    const std::vector<int> empty = board.EmptyCells(false);
    if (empty.empty()) {
        release.result = TopTap::NoFreeCell;
    } else if (!cell.stored.empty()) {
        release.result = TopTap::StoredFirst;
    } else if (!cell.top.empty()) {
        release.id = cell.top.front();
        cell.top.erase(cell.top.begin());
        release.cell = empty[Draw(random, empty.size())];
        board.Place(release.cell, release.id);
        release.result = TopTap::Released;
    }
    if (cell.top.empty()) std::erase(board.mergeSaveMaxItems, grid);
    // The tap that releases the last top item also clears the cell when nothing is stored, so no
    // extra tap is needed.
    if (cell.top.empty() && cell.stored.empty()) board.Clear(grid), release.removed = true;
    return release;
}

ProduceRun::ProduceRun(Board& board, RandomSource& random)
    : board(board), random(random), empty(board.EmptyCells(false)) {}

ProduceRun::Drop ProduceRun::Put(int id, std::optional<int> place) {
    if (empty.empty()) {
        // The board was full before the first drop, so there is no holder: the id is not kept and
        // the default Drop tells the caller.
        if (first < 0) return {};
        Cell& holder = board.At(first);
        holder.stored.push_back(id);
        if (std::ranges::find(board.mergeSaveItems, first) == board.mergeSaveItems.end())
            board.mergeSaveItems.push_back(first);
        storedAny = true;
        return {.stored = true};
    }
    // `place` counts within the cells still empty, not on the board: with 2, 6 and 9 left, place 1
    // takes cell 6, and place 1 again takes 9. A place outside the list falls back to the first
    // cell.
    int pick = place ? *place : Draw(random, empty.size());
    if (pick < 0 || pick >= static_cast<int>(empty.size())) pick = 0;
    const int cell = empty[pick];
    empty.erase(empty.begin() + pick);
    // The run's first cell becomes the holder for the items that come after the board has filled
    // up.
    if (first < 0) first = cell;
    board.Place(cell, id);
    return {.cell = cell};
}

}
