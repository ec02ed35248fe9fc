/*
 * Gives the level editor its actions for slot machines. Add, Remove and UpdateSprite_Edit go
 * through LargeEditU with one shared Kind, while Config looks up a record itself and sends it to
 * observers, who open the settings.
 */
#include "game/level/elements/large/slot_machine/SlotMachine.h"

#include "engine/scene/Node.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace SlotMachineU {

namespace {

const LargeEditU::Kind<SlotMachineConfig>& Kind() {
    static const LargeEditU::Kind<SlotMachineConfig> kind{&LevelConfig::slotMachineConfigDic, &LEMgr::slotMachineList,
                                                          Vec3(1.0f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex) {
    const auto record = std::make_shared<SlotMachineConfig>(elementIndex);
    // Stops if nothing was added or the record already has weights, so existing odds are not
    // doubled. The entries go in through the shared pointer after the add.
    if (!LargeEditU::Add(Kind(), record) || !record->genConfigs.empty()) return;
    for (const SpecialElementType special : EntranceDefaultConfigU::GetSpecialTypeList())
        record->genConfigs.push_back({.specialType = special, .weights = SpecialWeight::kEven});
}

void Config(int elementIndex) {
    // The table is keyed by anchor, but any cell of the footprint may be asked for, so each record
    // is tested. Without a match nothing is sent.
    for (const auto& [anchor, record] : EditedLevel().slotMachineConfigDic)
        if (record && record->Contain(elementIndex))
            return ObserverMgr::notifyObserver("打开老虎机配置面板", Payload::Of(record));
}

void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace SlotMachineU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 150, .code = int(LargeElementType::SlotMachine)});
