// Sends a drag on an editor cell to that cell or, while the big board is being moved, to the board's scroll view.
#pragma once

#include "engine/ui/Pointer.h"

class Grid_Item;

class ScrollViewEventCtrl : public Component, public DragHandler {
public:
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    Ref<Grid_Item> gridItem;

private:
    void SetClickable(bool clickable) const;

    COMPONENT(ScrollViewEventCtrl, Component);
};
