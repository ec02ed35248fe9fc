// Pointer events on the interface. A press goes to the nearest node, at or above the topmost graphic under
// the pointer, that has a PressHandler; a drag to the nearest that has a DragHandler. Every enabled handler
// on that node hears it. A component takes part by deriving from the handlers it needs.
#pragma once

#include "engine/render/Graphic.h"

// Positions are screen pixels; ScreenToLocal (Camera.h) brings them into a node.
struct PointerEvent {
    Vec2 position{0};
    Vec2 delta{0}; // since the previous frame
    Vec2 pressPosition{0};
    Vec2 wheel{0};
    Ref<Node> hit; // the topmost node under the pointer now
    bool dragging = false;
};

// The order is down, up, click. A drag that goes to another node ends the press with an up and no click.
class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the node that was pressed.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    // A press that may yet become a drag.
    virtual void OnGrab(const PointerEvent&) {}
    // False offers a drag that is about to begin to the handlers further up first.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    // After the up and the click, if there are any.
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

// Heard by the node under the pointer and by all its ancestors.
class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerMove(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

class WheelHandler {
public:
    virtual void OnWheel(const PointerEvent&) = 0;

protected:
    ~WheelHandler() = default;
};

// Catches pointers over its node's rectangle and draws nothing: an input blocker, or a larger target.
class HitArea : public Graphic {
    COMPONENT(HitArea, Graphic);
};

namespace Pointer {

// The nodes whose graphics lie under a screen point, topmost first.
std::vector<Ref<Node>> HitsAt(Vec2 screenPoint);
bool IsOverUi();
// The node that a press at this point would go to.
Ref<Node> PressTargetAt(Vec2 screenPoint);
// The press under way ends here with an up and no click; a drag it starts still goes on. For a control that
// moved under the finger as it came down, so that what it lands on is not what the player meant.
void CancelPress();

// The node of the control that was last pressed; missing after a press anywhere else. It is up to date
// by the time of the frame's updates.
Ref<Node> Selected();
void Select(Ref<Node> node);

template <class Handler>
std::vector<Ref<Component>> HandlersOn(const Node& node) {
    std::vector<Ref<Component>> handlers;
    for (const Ref<Component>& component : node.ComponentSpan()) {
        if (component.Is<Handler>() && component->IsActiveAndEnabled()) handlers.emplace_back(component);
    }
    return handlers;
}

// Hands an event to a node's handlers, and answers whether it has any. Also for passing one on:
// Pointer::Send(list, &DragHandler::OnDrag, event).
template <class Handler>
bool Send(Ref<Node> node, void (Handler::*message)(const PointerEvent&), const PointerEvent& event) {
    if (!node) return false;
    const std::vector<Ref<Component>> handlers = HandlersOn<Handler>(*node);
    for (const Ref<Component>& handler : handlers) {
        if (!handler || !handler->IsActiveAndEnabled()) continue;
        Guard("pointer event", [&] { (dynamic_cast<Handler&>(*handler).*message)(event); });
    }
    return !handlers.empty();
}

}
