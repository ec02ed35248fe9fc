#include "game/editor/EntranceConfigPanels.h"

#include "engine/scene/Node.h"
#include "game/core/ObserverMgr.h"
#include "game/editor/EditorConfigItems.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/SpawnRules.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(CustomEntranceConfigPanel, REQUIRED(backBtn), REQUIRED(configItemRoot), REQUIRED(configItemTemplate));
FIELDS(EntranceChanceConfigPanel, REQUIRED(backBtn), REQUIRED(configItems));

// ---- One entrance's own weights ----

void CustomEntranceConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void CustomEntranceConfigPanel::Init(const Payload& payload) {
    const auto record = payload.Get<std::optional<std::shared_ptr<EntranceCustomChanceConfig>>>(0);
    if (!record || !*record) return;
    EntranceCustomChanceConfig& chances = **record;
    const std::vector<SpecialElementType> specials = EntranceDefaultConfigU::GetSpecialTypeList();
    const std::vector<FlexElementType> flexes = EntranceDefaultConfigU::GetFlexTypeList();

    // The rows depend only on the fixed lists, so they are made once and serve every record after.
    if (configItemRoot->ChildCount() == 1) {
        const auto addRow = [this](std::string_view name) {
            const Ref<Node> row = Instantiate(configItemTemplate, configItemRoot);
            row->SetActive(true);
            row->SetName(name);
        };
        for (const SpecialElementType type : specials) addRow(EnumName(type));
        for (const FlexElementType type : flexes) addRow(EnumName(type));
    }

    // Every offered type gets an entry; the ones there keep their place and weight.
    std::vector<EntranceGenConfig>& entries = chances.entranceConfigList;
    for (const SpecialElementType type : specials)
        if (std::ranges::none_of(entries, [type](const EntranceGenConfig& entry) { return entry.specialType == type; }))
            entries.push_back(EntranceConfigU::getEntranceConfig(type));
    for (const FlexElementType type : flexes)
        if (std::ranges::none_of(entries, [type](const EntranceGenConfig& entry) { return entry.flexType == type; }))
            entries.push_back(EntranceConfigU::getEntranceConfig(type));

    // The list no longer grows while the panel is open, so the rows may hold its entries.
    for (EntranceGenConfig& entry : entries) {
        std::string name;
        if (entry.flexType != FlexElementType::None)
            name = EnumName(entry.flexType);
        else if (entry.specialType != SpecialElementType::None)
            name = EnumName(entry.specialType);
        else
            continue;
        const Ref<Node> row = configItemRoot->Find(name);
        if (const Ref<EntranceConfigItem> item = row ? row->GetComponent<EntranceConfigItem>() : nullptr)
            item->Init(entry);
    }
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [] { ObserverMgr::notifyObserver("关闭自定义入口配置面板", Payload()); }});
}

// ---- The level's common weights ----

void EntranceChanceConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void EntranceChanceConfigPanel::Init(const Payload&) {
    std::vector<EntranceGenConfig>& entries = EditedLevel().entranceCommonChanceConfigList;
    if (std::ranges::none_of(entries,
                             [](const EntranceGenConfig& entry) { return entry.flexType == FlexElementType::Penguin; }))
        entries.push_back(EntranceConfigU::getEntranceConfig(FlexElementType::Penguin));
    for (EntranceGenConfig& entry : entries) {
        if (entry.flexType == FlexElementType::None) continue;
        const Ref<Node> row = configItems->Find(EnumName(entry.flexType));
        if (const Ref<EntranceChanceConfigItem> item = row ? row->GetComponent<EntranceChanceConfigItem>() : nullptr)
            item->Init(entry);
    }
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [] { ObserverMgr::notifyObserver("关闭入口概率配置面板", Payload()); }});
}
