/*
 * Supplies a row's default redraw on a new index, and the animations around rows: the entry slide
 * and the opening and closing of a pop-up. Each animation kills the tweens left on its node first,
 * so that two never pull at it together.
 */
#include "game/ui/lists/RingCell.h"

#include "engine/tween/Tween.h"
#include "game/core/sound/AudioMgr.h"

#include <algorithm>

FIELDS(RingCell, HANDLER(InvokeClickCallback), HANDLER(InvokeSelectCallback));

void RingCell::UpdateIndex(int index) {
    mScrollIndex = index;
    Refresh();
}

void SlideRowIn(const Ref<Node>& row, int index, Vec2 leftPos, const RowSlide& slide) {
    if (!row) return;
    const float w = std::max(100.0f, row->Size().x);
    Tween::KillAll(row);
    // With the default slide, a row 800 wide at index 2 starts at 800 + 800 * 3 * 0.3 = 1520 and
    // takes 24 / 60 = 0.4 seconds to reach leftPos.
    row->SetAnchoredPosition({w + w * float(index + slide.startRowOffset) * slide.startShare, 0});
    const Ref<Node> body = row;
    Tween::AnchoredMove(body, leftPos, float(2 * index + slide.frames) / 60)
        .OnComplete({body, [body] { Tween::AnchoredMove(body, {0, 0}, 7.0f / 60); }});
}

void OpenRowPopup(const Ref<Node>& panel, const Ref<Node>& arrowUp, const Ref<Node>& arrowDown,
                  const RowPopupPlace& place) {
    // The room below the row: the viewport's height, less how far the content and the row stand down it.
    const Ref<Node> row = panel->Parent() ? panel->Parent()->Parent() : Ref<Node>();
    const Ref<Node> content = row ? row->Parent() : Ref<Node>();
    const Ref<Node> viewport = content ? content->Parent() : Ref<Node>();
    // The row's y is negative down the content, and the content's grows with scrolling: 1000 + 300
    // - 900 leaves 400, so the pop-up opens above.
    const float room = (viewport ? viewport->Size().y : 0) + (content ? content->AnchoredPosition().y : 0) +
                       (row ? row->AnchoredPosition().y : 0);
    const bool above = room < kRowPopupRoom;
    if (arrowDown) arrowDown->SetActive(above);
    if (arrowUp) arrowUp->SetActive(!above);
    panel->SetPivot(above ? place.pivotAbove : place.pivotBelow);
    panel->SetAnchoredPosition(above ? place.posAbove : place.posBelow);
    // Later siblings are drawn on top, so the pop-up isn't covered by the next rows.
    if (row) row->SetAsLastSibling();
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    Tween::KillAll(panel);
    panel->SetLocalScale(Vec3(0));
    panel->SetActive(true);
    Tween::Scale(panel, 1, 0.2f).SetEase(Ease::OutBack);
}

void CloseRowPopup(const Ref<Node>& panel) {
    Tween::KillAll(panel);
    Tween::Scale(panel, 0, 0.15f).OnComplete({panel, [panel] { panel->SetActive(false); }});
}
