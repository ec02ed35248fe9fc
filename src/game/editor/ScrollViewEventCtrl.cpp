/*
 * Each of the three drag handlers asks DragMovesBoard afresh and passes the event either to the
 * grid item or to the scroll view, found by node name.
 */
#include "game/editor/ScrollViewEventCtrl.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"

FIELDS(ScrollViewEventCtrl, REQUIRED(gridItem));

namespace {

bool DragMovesBoard() {
    // Either one is enough: the move flag, or the big board being the first-level choice.
    return LEMgr::Instance()->isNeedMoveBigChessBoard ||
           LEMgr::Instance()->editFirstType == EditFirstType::BigChessboard;
}

Ref<ScrollView> BoardScrollView() { return Scenes::Find("Scroll View")->GetComponent<ScrollView>(); }

}

void ScrollViewEventCtrl::OnBeginDrag(const PointerEvent& event) {
    if (!DragMovesBoard()) return gridItem->OnBeginDrag(event);
    BoardScrollView()->OnBeginDrag(event);
}

void ScrollViewEventCtrl::OnDrag(const PointerEvent& event) {
    if (!DragMovesBoard()) return gridItem->OnDrag(event);
    BoardScrollView()->OnDrag(event);
    // The cell's button goes off with the first movement, not at the beginning of the drag, and
    // OnEndDrag turns it on again.
    SetClickable(false);
}

void ScrollViewEventCtrl::OnEndDrag(const PointerEvent& event) {
    if (!DragMovesBoard()) return gridItem->OnEndDrag(event);
    BoardScrollView()->OnEndDrag(event);
    SetClickable(true);
}

void ScrollViewEventCtrl::SetClickable(bool clickable) const {
    if (const Ref<Button> button = node->GetComponent<Button>()) button->SetInteractable(clickable);
}
