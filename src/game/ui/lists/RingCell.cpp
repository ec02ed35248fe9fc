#include "game/ui/lists/RingCell.h"

#include "engine/tween/Tween.h"

#include <algorithm>

FIELDS(RingCell, HANDLER(InvokeClickCallback), HANDLER(InvokeSelectCallback));

void RingCell::UpdateIndex(int index) {
    mScrollIndex = index;
    Refresh();
}

void SlideRowIn(const Ref<Node>& row, int index, Vec2 leftPos) {
    if (!row) return;
    const float w = std::max(100.0f, row->Size().x);
    Tween::KillAll(row);
    row->SetAnchoredPosition({w + w * float(index + 1) * 0.3f, 0});
    const Ref<Node> body = row;
    Tween::AnchoredMove(body, leftPos, float(2 * index + 20) / 60).OnComplete({body, [body] {
                                                                                   Tween::AnchoredMove(body, {0, 0},
                                                                                                       7.0f / 60);
                                                                               }});
}
