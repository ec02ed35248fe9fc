// What both gift chains read and decide alike: the rows of a gift family in their order, a board's row of the chain's
// generation table, one build of the rows per board, and when a chain is on sale in its board's run. Each chain keeps
// its own walk of the cells, since the endless chain goes by position and the vertical chain by its "next" column.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityHooks.h"
#include "game/events/merge/MergeGenerations.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace ChainRules {

// The rows of one gift family of a chain's table, by ascending GiftOrder, rows of equal order kept in table order.
template <class Vo, class Table>
std::vector<Vo> FamilyRows(const Table& table, int giftType) {
    std::vector<Vo> vos;
    for (const Vo& vo : table)
        if (vo.GiftType == giftType) vos.push_back(vo);
    std::ranges::stable_sort(vos, {}, &Vo::GiftOrder);
    return vos;
}

// The row of the generation table that names the type as its board or as its chain; null for neither.
template <class Generation, size_t N>
const Generation* GenerationFor(const std::array<Generation, N>& all, ActivityType type) {
    for (const Generation& g : all)
        if (g.board == type || g.chain == type) return &g;
    return nullptr;
}

// One build of a chain's rows per board, kept as long as the process lives: `build` runs on first use, and again
// while what it built is empty (a table not read yet).
template <class Rows, class Generation, size_t N>
const Rows& RowsFor(const std::array<Generation, N>& all, const Generation& g, Rows (*build)()) {
    static std::array<Rows, N> built;
    Rows& rows = built[&g - all.data()];
    if (rows.vos.empty()) rows = build();
    return rows;
}

// When a chain is on sale in its board's run.
struct Sale {
    ActivityType board;
    ActivityType chain;
    std::function<bool(int64_t left)> inWindow; // with this long left of the board, in milliseconds
    int64_t (*endOf)(int64_t boardEnd);         // the end of a chain opened in its window
    std::function<void()> opened;               // the chain's own place reset and saved as it opens
};
// Opens the chain within its window, once the board's content is downloaded and the board runs, and closes it outside
// the window; a closed board leaves it as it is. The developer's switchboard overrides the window: forced open, the
// chain runs as long as its board; forced closed, it closes.
void Check(const Sale& sale);

// The check of a chain's kind: the chain's own check of the generation the kind is of.
template <auto generationOf, auto check, ActivityType kind>
void CheckKind() {
    check(*generationOf(kind));
}

// The hooks of a chain on every board, one row a kind, the rows differing only by it: its check, and the note that
// its board's run was ended ahead of the clock. At namespace scope, as the rows of ACTIVITY_HOOKS.
template <auto generationOf, auto check, ActivityType... kinds>
bool AddHooksOfEach() {
    return (ActivityHookTable::Add({.type = kinds,
                                    .check = &CheckKind<generationOf, check, kinds>,
                                    .runEndedAhead = &MergeGen::RunEndedAhead<kinds>}) &
            ...);
}

}
