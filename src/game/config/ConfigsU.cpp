/*
 * Searches table rows and one text setting from the start on each call, stopping at the first
 * match and keeping nothing.
 */
#include "game/config/ConfigsU.h"

#include "engine/core/Strings.h"

UnlockItemVo* ConfigsU::GetUnlockItemVoByItemId(int itemId) {
    for (UnlockItemVo& row : UnlockItemCFG::Rows()) {
        if (row.ItemId == itemId) return &row;
    }
    return nullptr;
}

// With "3_100,5_2", item 5 gives 2 and item 9 gives 0. An entry is checked only when the search
// reaches it.
int ConfigParseU::ParseNewPlayerDefaultData(ItemId itemId) {
    for (const std::string& entry : Strings::Split(ParameterCFG::Text("NewPlayerDefaultData"), ',')) {
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        const std::optional<int> id = Strings::ParseInt(parts[0]);
        const std::optional<int> amount = parts.size() > 1 ? Strings::ParseInt(parts[1]) : std::nullopt;
        if (!id || !amount) Fail("\"{0}\" in NewPlayerDefaultData is not an item and an amount", entry);
        if (*id == itemId) return *amount;
    }
    return 0;
}
