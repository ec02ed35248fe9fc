// The TV in the level editor.
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/elements/flex/tv/TV.h"

namespace TVU {

void UpdateSprite_Edit() {
    for (const auto& [index, cell] : EditorMgr().mapGridItemDic) {
        // An entry without a cell counts as None, so it fails the test below and the null
        // reference is not followed.
        const FlexElementType flex = cell ? cell->Config().flexType : FlexElementType::None;
        if (flex == FlexElementType::TV || IsBetween(flex, FlexElementType::TV_Red, FlexElementType::TV_Pink))
            cell->updateFlexLayer();
    }
}

} // namespace TVU
