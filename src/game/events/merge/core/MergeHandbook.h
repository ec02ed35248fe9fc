// The handbook of the boards that keep one (generations 3 to 5): for every item of a chain that carries a
// completion reward, whether the player has found it (1) and opened its cell in the book (2). One design for the
// three; a `HandbookRules` says what a generation does differently. No engine, no tables: the caller hands in its
// item rows.
#pragma once

#include "engine/core/OrderedMap.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MergeCore {

// A row of an item table as the handbook sees it.
struct HandbookRow {
    int id = 0;
    int type = 0;
    std::string_view handbookReward;
};

struct HandbookRules {
    std::vector<int> typeOrder;     // the order in which the queries visit the types
    bool idOneAlwaysMember = false; // id 1 is added, found, at the first fill
    bool keepsUnknownIds = false;   // saved ids that the table lacks are kept; else skipped
    bool readsOldForm = false;      // a saved string without "|" lists bare states
};

using HandbookCells = OrderedMap<int, int>;

// The types that carry a reward: those of every row with a handbook reward.
std::vector<int> HandbookTypes(std::span<const HandbookRow> rows);
// The rewarded types in the order a run's end settles them: the generation's own order, then any other type the
// table rewards, in table order.
std::vector<int> HandbookSettleOrder(std::span<const HandbookRow> rows, const HandbookRules& rules);
// The first fill: every row of a handbook type at 0, in table order.
void FillHandbook(HandbookCells& cells, std::span<const HandbookRow> rows, const HandbookRules& rules);
// Sets the states from a saved string; the empty string sets them all to 0.
void ReadHandbook(HandbookCells& cells, std::string_view saved, const HandbookRules& rules);
// "id_state" entries joined by "|", in the map's order.
std::string WriteHandbook(const HandbookCells& cells);
// Every row of the type is at `state` or above (a type without rows is).
bool AllCellsReach(const HandbookCells& cells, std::span<const HandbookRow> rows, int type, int state);
// The reward of a type: the first of its rows that has one.
std::optional<std::string> HandbookReward(std::span<const HandbookRow> rows, int type);
inline bool ClaimBitSet(int flags, int type) { return (flags & (1 << type)) > 0; }

}
