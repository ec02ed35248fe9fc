/*
 * Builds one list item for each readable level number in the rescue table and scrolls the list to
 * the player's last level. Entries parses the table and also counts its parts, and ScrollPosition
 * turns that count into a scroll fraction.
 */
#include "game/rescue/ui/RescueLevelSelectView.h"

#include "engine/core/Strings.h"
#include "engine/ui/ScrollView.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/level/flow/start/LevelLists.h"
#include "game/player/PlayerData.h"

#include <charconv>

FIELDS(RescueLevelSelectView, REQUIRED(levelItem), REQUIRED(rect), REQUIRED(content));

namespace {

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "12a", " 12" and an empty part give
    // nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}

std::vector<RescueLevelSelectView::Entry> RescueLevelSelectView::Entries(int* listed) {
    std::vector<const RescueLevelVo*> rows;
    for (const RescueLevelVo& row : RescueLevelCFG::Rows()) rows.push_back(&row);
    // The sort is stable, so rows with equal ids keep their table order. A row "3|x|5" adds two
    // entries but raises the count by three.
    std::ranges::stable_sort(rows, {}, [](const RescueLevelVo* row) { return row->Id; });
    std::vector<Entry> entries;
    int parts = 0;
    for (const RescueLevelVo* row : rows) {
        for (const std::string& part : Strings::Split(row->Levels, '|')) {
            ++parts;
            if (const std::optional<int> level = ParseInt(part)) entries.push_back({row->Id, *level});
        }
    }
    if (listed) *listed = parts;
    return entries;
}

float RescueLevelSelectView::ScrollPosition(int listed) {
    int last = PlayerData::LastPlayLevelId();
    // Levels past the one-shot start are folded to the places just after the normal levels, by
    // their remainder.
    if (last > QVConst::kOneShotStartLevel) last = GameMgr::maxLevelId() + last % QVConst::kOneShotLevelRange;
    const float rows = float(listed + GameMgr::maxLevelId() + QVConst::kOneShotLevelRange) / DEFAULT_ROW_COUNT;
    // The row size cancels out: level 500 among 1000 places gives 50 / 100 = 0.5.
    return rows > 0 ? (float(last) / DEFAULT_ROW_COUNT) / rows : 0;
}

void RescueLevelSelectView::OnStart() {
    BaseAlert::OnStart();
    int listed = 0;
    for (const Entry& entry : Entries(&listed)) {
        const Ref<Node> made = Instantiate(levelItem, content);
        made->SetActive(true);
        const Ref<LevelItem> item = made->GetComponent<LevelItem>();
        if (!item) continue;
        item->isRescue = true;
        item->level = entry.level;
        item->rescueId = entry.rescueId;
        item->closeEvent.push_back({this, &RescueLevelSelectView::OnCloseBtn});
    }
    rect->SetVerticalNormalizedPosition(ScrollPosition(listed));
}
