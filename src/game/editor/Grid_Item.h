// A cell of the level editor's board.
#pragma once

#include "engine/scene/Component.h"

struct PointerEvent;

class Grid_Item : public Component {
public:
    void OnBeginDrag(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent& event);

    COMPONENT(Grid_Item, Component);
};
