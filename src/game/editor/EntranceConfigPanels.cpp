/*
 * Opens the editor's weight panels on lists that stay in their owners' records, so a row changes
 * the record itself and no step here copies weights back. A subclass's Init finds the record named
 * by the payload and passes its list to Show, which makes the rows once, fills gaps in the list,
 * ties entries to rows by name and rewires the back button. The common-chance panel follows the
 * same path by itself, with rows already laid out in the scene. Closing is announced through
 * ObserverMgr.
 */
#include "game/editor/EntranceConfigPanels.h"

#include "engine/scene/Node.h"
#include "game/core/ObserverMgr.h"
#include "game/editor/EditorConfigItems.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/editor/Grid_Item.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/SpawnRules.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(WeightListConfigPanel, REQUIRED(backBtn), REQUIRED(configItemRoot), REQUIRED(configItemTemplate));
FIELDS(CustomEntranceConfigPanel);
FIELDS(SnowConfigPanel);
FIELDS(TinCanConfigPanel);
FIELDS(EntranceChanceConfigPanel, REQUIRED(backBtn), REQUIRED(configItems));

// ---- Lists of weights ----

void WeightListConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void WeightListConfigPanel::Show(std::vector<EntranceGenConfig>& entries, const std::vector<FlexElementType>& flexes,
                                 std::string_view closeKey, std::function<void()> first) {
    const std::vector<SpecialElementType> specials = EntranceDefaultConfigU::GetSpecialTypeList();
    // The rows depend only on the fixed lists, so they are made once and serve every record after.
    if (configItemRoot->ChildCount() == 1) {
        const auto addRow = [this](std::string_view name) {
            const Ref<Node> row = Instantiate(configItemTemplate, configItemRoot);
            row->SetActive(true);
            // The name is the key by which entries find their row further down, so both places
            // must use EnumName.
            row->SetName(name);
        };
        // Rows appear in the order of these calls: with the five specials and a list of 47 pieces,
        // 52 rows stand beside the template.
        for (const SpecialElementType type : specials) addRow(EnumName(type));
        for (const FlexElementType type : flexes) addRow(EnumName(type));
    }

    // Every offered type gets an entry; the ones there keep their place and weight.
    for (const SpecialElementType type : specials)
        if (std::ranges::none_of(entries, [type](const EntranceGenConfig& entry) { return entry.specialType == type; }))
            entries.push_back(EntranceConfigU::getEntranceConfig(type));
    for (const FlexElementType type : flexes)
        if (std::ranges::none_of(entries, [type](const EntranceGenConfig& entry) { return entry.flexType == type; }))
            entries.push_back(EntranceConfigU::getEntranceConfig(type));

    // The list no longer grows while the panel is open, so the rows may hold its entries.
    for (EntranceGenConfig& entry : entries) {
        std::string name;
        // The flex type decides when both are set; an entry with neither has no row to fill.
        if (entry.flexType != FlexElementType::None)
            name = EnumName(entry.flexType);
        else if (entry.specialType != SpecialElementType::None)
            name = EnumName(entry.specialType);
        else
            continue;
        // An entry whose type has no row is passed over and stays in the list as it is.
        const Ref<Node> row = configItemRoot->Find(name);
        if (const Ref<EntranceConfigItem> item = row ? row->GetComponent<EntranceConfigItem>() : nullptr)
            item->Init(entry);
    }
    // The panel can be opened again, and without this one click would also run the handlers of
    // earlier openings.
    backBtn->onClick.Clear();
    // The key is copied because closeKey is a view, and the handler runs long after this call has
    // returned.
    backBtn->OnClick({this, [key = std::string(closeKey), first] {
                          if (first) first();
                          ObserverMgr::notifyObserver(key, Payload());
                      }});
}

// ---- One entrance's own weights ----

void CustomEntranceConfigPanel::Init(const Payload& payload) {
    // This share of the record ends with Init, so its owner has to keep it while the rows edit its
    // entries.
    const auto record = payload.Get<std::optional<std::shared_ptr<EntranceCustomChanceConfig>>>(0);
    if (!record || !*record) return;
    Show((*record)->entranceConfigList, EntranceDefaultConfigU::GetFlexTypeList(), "关闭自定义入口配置面板");
}

// ---- What a snow cell or a tin can gives ----

void SnowConfigPanel::Init(const Payload& payload) {
    const int cell = payload.Get<std::optional<int>>(0).value_or(-1);
    SnowConfig* snow = EditedLevel().snowConfigDic.Find(cell);
    if (!snow) return;
    std::vector<FlexElementType> flexes = EntranceDefaultConfigU::GetFlexTypeList();
    // Placed at the front, the ice cream gets the first row after the specials.
    flexes.insert(flexes.begin(), FlexElementType::SnowIceCream);
    // The cell is captured by number and its view is looked up at the click, so a view that is
    // gone by then is simply not redrawn.
    Show(snow->entranceConfigList, flexes, "关闭雪配置面板", [cell] {
        if (const auto view = EditorMgr().mapGridItemDic.find(cell); view != EditorMgr().mapGridItemDic.end())
            view->second->updateFlexLayer();
    });
}

void TinCanConfigPanel::Init(const Payload& payload) {
    TinCanConfig* can = EditedLevel().tinCanConfigDic.Find(payload.Get<std::optional<int>>(0).value_or(-1));
    if (can) Show(can->entranceConfigList, EntranceDefaultConfigU::GetFlexTypeList(), "关闭锡罐配置面板");
}

// ---- The level's common weights ----

void EntranceChanceConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void EntranceChanceConfigPanel::Init(const Payload&) {
    std::vector<EntranceGenConfig>& entries = EditedLevel().entranceCommonChanceConfigList;
    // Only the penguin is topped up here, unlike Show, which adds every offered type.
    if (std::ranges::none_of(entries,
                             [](const EntranceGenConfig& entry) { return entry.flexType == FlexElementType::Penguin; }))
        entries.push_back(EntranceConfigU::getEntranceConfig(FlexElementType::Penguin));
    for (EntranceGenConfig& entry : entries) {
        // An entry without a flex type, such as one for a special, has no row in this panel.
        if (entry.flexType == FlexElementType::None) continue;
        const Ref<Node> row = configItems->Find(EnumName(entry.flexType));
        if (const Ref<EntranceChanceConfigItem> item = row ? row->GetComponent<EntranceChanceConfigItem>() : nullptr)
            item->Init(entry);
    }
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [] { ObserverMgr::notifyObserver("关闭入口概率配置面板", Payload()); }});
}
