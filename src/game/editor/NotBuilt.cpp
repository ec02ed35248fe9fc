#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"

FIELDS(LEMgr);
FIELDS(Grid_Item);

void Grid_Item::OnBeginDrag(const PointerEvent&) { NOT_BUILT(); }
void Grid_Item::OnDrag(const PointerEvent&) { NOT_BUILT(); }
void Grid_Item::OnEndDrag(const PointerEvent&) { NOT_BUILT(); }
