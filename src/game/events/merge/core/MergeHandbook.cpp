/*
 * Builds the handbook's map of item id to state from the table, loads and saves it as text, and
 * answers questions about whole types. FillHandbook has to run before ReadHandbook, because saved
 * states go into cells that already exist and an unknown id is dropped unless the rules keep it.
 * The queries take the rows again each time, since the map holds no types.
 */
#include "game/events/merge/core/MergeHandbook.h"

#include "engine/core/Strings.h"

#include <algorithm>

namespace MergeCore {

namespace {

// An old saved form's place for the state at `position`: ids 1 to 13, then 18 on; 14 to 17 had no place.
int OldFormId(size_t position) { return position <= 12 ? int(position) + 1 : int(position) + 5; }

}

std::vector<int> HandbookTypes(std::span<const HandbookRow> rows) {
    std::vector<int> types;
    for (const HandbookRow& row : rows)
        if (!row.handbookReward.empty() && std::ranges::find(types, row.type) == types.end()) types.push_back(row.type);
    return types;
}

std::vector<int> HandbookSettleOrder(std::span<const HandbookRow> rows, const HandbookRules& rules) {
    // The generation's order goes in whole, even a type that the table does not reward;
    // HandbookReward returns nothing for such a type.
    std::vector<int> order = rules.typeOrder;
    for (const int type : HandbookTypes(rows))
        if (std::ranges::find(order, type) == order.end()) order.push_back(type);
    return order;
}

void FillHandbook(HandbookCells& cells, std::span<const HandbookRow> rows, const HandbookRules& rules) {
    const std::vector<int> types = HandbookTypes(rows);
    // One rewarded row brings in its whole type, so rows without a reward of their own get a cell
    // too. That is why the types are gathered before this walk.
    for (const HandbookRow& row : rows)
        if (std::ranges::find(types, row.type) != types.end()) cells.TryAdd(row.id, 0);
    if (rules.idOneAlwaysMember) cells[1] = 1;
}

void ReadHandbook(HandbookCells& cells, std::string_view saved, const HandbookRules& rules) {
    if (saved.empty()) {
        // The cells stay and only their states are reset, including that of id 1 if the fill
        // marked it found.
        for (auto& [id, state] : cells) state = 0;
        return;
    }
    if (rules.readsOldForm && saved.find('|') == std::string_view::npos) {
        const std::vector<std::string> states = Strings::Split(saved, '_');
        for (size_t i = 0; i < states.size(); ++i) {
            const std::optional<int> state = Strings::ParseInt(states[i]);
            // The place in the list decides the id, so an unreadable state is skipped without
            // shifting those after it. Place 12 is id 13 and place 13 is id 18.
            if (int* cell = cells.Find(OldFormId(i)); cell && state) *cell = *state;
        }
        return;
    }
    for (const std::string& entry : Strings::Split(saved, '|')) {
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        if (parts.size() < 2) continue;
        const std::optional<int> id = Strings::ParseInt(parts[0]);
        const std::optional<int> state = Strings::ParseInt(parts[1]);
        // A malformed entry is passed over alone; the rest of the string still loads.
        if (!id || !state) continue;
        if (int* cell = cells.Find(*id))
            *cell = *state;
        else if (rules.keepsUnknownIds)
            cells.Add(*id, *state);
    }
}

std::string WriteHandbook(const HandbookCells& cells) {
    std::string text;
    for (const auto& [id, state] : cells) {
        if (!text.empty()) text += '|';
        text += std::to_string(id) + '_' + std::to_string(state);
    }
    return text;
}

bool AllCellsReach(const HandbookCells& cells, std::span<const HandbookRow> rows, int type, int state) {
    for (const HandbookRow& row : rows) {
        if (row.type != type) continue;
        const int* cell = cells.Find(row.id);
        // A row without a cell counts as not reached, so an unfilled map fails for any type that
        // has rows.
        if (!cell || *cell < state) return false;
    }
    return true;
}

std::optional<std::string> HandbookReward(std::span<const HandbookRow> rows, int type) {
    for (const HandbookRow& row : rows)
        if (row.type == type && !row.handbookReward.empty()) return std::string(row.handbookReward);
    return std::nullopt;
}

}
