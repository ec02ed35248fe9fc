// The board core's view of a merge item table: any of the generations' tables whose rows carry Type, Level and
// Bubble.
#pragma once

#include "game/config/MergeTables.h"
#include "game/events/merge/core/MergeBoard.h"

namespace MergeCore {

// What the board reads of a row of any item table; a table without steps leaves `idx` at 0.
template <class Vo>
ItemFacts FactsOfRow(const Vo& row) {
    ItemFacts facts{.type = row.Type, .level = row.Level, .bubble = row.Bubble};
    if constexpr (requires { row.Idx; }) facts.idx = row.Idx;
    return facts;
}

template <class Table>
class TableItemRows final : public ItemRows {
public:
    bool Find(int id, ItemFacts& facts) const override {
        const auto* row = Table::getVo(id);
        if (!row) return false;
        facts = FactsOfRow(*row);
        return true;
    }
};

using MergeItemRows = TableItemRows<MergeItemCFG>;
using Merge2ItemRows = TableItemRows<NewMergeItemCFG>;

}
