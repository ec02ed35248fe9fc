#include "game/ui/lists/RingCell.h"

FIELDS(RingCell, HANDLER(InvokeClickCallback), HANDLER(InvokeSelectCallback));

void RingCell::UpdateIndex(int index) {
    mScrollIndex = index;
    Refresh();
}
