// The tesla battery in the level editor.
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/elements/flex/tesla_battery/TeslaBattery.h"

namespace TeslaBatteryU {

// Both edits change the cell's type first and update its flex layer afterwards, so that the layer
// follows the new type; the tile index must have an entry in the editor's map.
void Add_Edit(int tileIndex) {
    const Ref<Grid_Item> cell = EditorMgr().mapGridItemDic.at(tileIndex);
    cell->SetFlexType_TeslaBattery();
    cell->updateFlexLayer();
}

void Remove_Edit(int tileIndex) {
    const Ref<Grid_Item> cell = EditorMgr().mapGridItemDic.at(tileIndex);
    cell->SetElementType_Random(false);
    cell->updateFlexLayer();
}

} // namespace TeslaBatteryU
