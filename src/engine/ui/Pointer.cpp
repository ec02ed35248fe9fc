/*
 * Turns the pointer state read once a frame into calls on interface nodes. A frame step runs the
 * single router, which finds the topmost node under the pointer, updates hover, then handles a
 * press, a release or a drag, and last the wheel. The router keeps the pressed, grabbed, hovered
 * and selected nodes from frame to frame, and the functions at the end read or change that same
 * state.
 */
#include "engine/ui/Pointer.h"

#include "engine/core/Frame.h"
#include "engine/core/Lists.h"
#include "engine/input/Input.h"
#include "engine/os/Display.h"
#include "engine/render/DrawOrder.h"

FIELDS(HitArea);

namespace {

constexpr float kDragStartShare = 0.015f; // of the screen's width that a finger may slip during a tap

// Disabled handlers do not count, so a node that has only disabled ones is passed over and its
// parent is tried. Null when no node up to the root listens.
template <class Handler>
Ref<Node> NearestWith(Ref<Node> node) {
    while (node && Pointer::HandlersOn<Handler>(*node).empty()) node = node->Parent();
    return node;
}

Ref<Node> TopmostAt(Vec2 screenPoint) {
    const std::vector<Ref<Graphic>> graphics = GraphicsAt(screenPoint);
    return graphics.empty() ? nullptr : graphics.front()->node;
}

class PointerRouter {
public:
    void Step() {
        event.delta = Input::PointerPosition() - event.position;
        event.position = Input::PointerPosition();
        event.wheel = Input::Wheel();
        const bool moved = event.delta != Vec2(0);
        const bool wheeled = event.wheel != Vec2(0);
        // A still pointer skips the hit test; hit and hovered keep their last values until the
        // next movement, wheel turn, press or release.
        if (!moved && !wheeled && !Input::PointerPressed() && !Input::PointerReleased()) return;

        event.hit = TopmostAt(event.position);
        Hover(moved);
        if (Input::PointerPressed()) {
            Press();
        } else if (Input::PointerReleased()) {
            Release();
        } else if (moved && Input::PointerHeld()) {
            Drag();
        }
        if (wheeled) Pointer::Send(NearestWith<WheelHandler>(event.hit), &WheelHandler::OnWheel, event);
    }

    Ref<Node> selected;

    // Emptied before the up goes out, so the later release finds no press to end or to click. The
    // grabbed node is left alone.
    void CancelPress() { Pointer::Send(std::exchange(pressed, nullptr), &PressHandler::OnPointerUp, event); }

private:
    void Hover(bool moved) {
        std::vector<Ref<Node>> under;
        for (Ref<Node> node = event.hit; node; node = node->Parent()) under.push_back(node);
        // Nodes in both chains get neither an exit nor an enter: going from one button to its
        // sibling leaves their shared parent entered.
        const std::vector<Ref<Node>> before = std::exchange(hovered, under);
        for (const Ref<Node>& node : before) {
            if (!Lists::Contains(under, node)) Pointer::Send(node, &HoverHandler::OnPointerExit, event);
        }
        for (const Ref<Node>& node : under) {
            if (!Lists::Contains(before, node)) Pointer::Send(node, &HoverHandler::OnPointerEnter, event);
            if (moved) Pointer::Send(node, &HoverHandler::OnPointerMove, event);
        }
    }

    void Press() {
        event.pressPosition = event.position;
        // A finger can land far from where the pointer last was, and that jump is no movement of
        // this press.
        event.delta = Vec2(0);
        pressed = NearestWith<PressHandler>(event.hit);
        grabbed = NearestWith<DragHandler>(event.hit);
        // Cleared before the down goes out, since a handler may select its node in answer to it,
        // as TextInput does.
        if (pressed != selected) selected = nullptr;
        Pointer::Send(pressed, &PressHandler::OnPointerDown, event);
        Pointer::Send(grabbed, &DragHandler::OnGrab, event);
    }

    void Drag() {
        if (!grabbed) return;
        if (!event.dragging) {
            // On a screen 2000 pixels wide, a slip of less than 30 pixels is still a tap.
            if (glm::distance(event.position, event.pressPosition) < kDragStartShare * float(Display::Width())) return;
            event.dragging = true;
            grabbed = ChooseDragTarget();
            Pointer::Send(grabbed, &DragHandler::OnBeginDrag, event);
            // If one node is both pressed and grabbed, the press lives on and can still click at
            // the release.
            if (pressed != grabbed) Pointer::Send(std::exchange(pressed, nullptr), &PressHandler::OnPointerUp, event);
        }
        Pointer::Send(grabbed, &DragHandler::OnDrag, event);
    }

    // Climbs until every drag handler on a node wants the drag. If no node agrees, the grabbed one
    // keeps it.
    Ref<Node> ChooseDragTarget() const {
        const auto wantsDrag = [this](const Ref<Component>& handler) {
            return handler.As<DragHandler>()->WantsDrag(event);
        };
        for (Ref<Node> node = grabbed; node; node = NearestWith<DragHandler>(node->Parent())) {
            if (std::ranges::all_of(Pointer::HandlersOn<DragHandler>(*node), wantsDrag)) return node;
        }
        return grabbed;
    }

    void Release() {
        // Worked out before the up is sent, because its handlers may change the tree.
        const bool overPressed = NearestWith<PressHandler>(event.hit) == pressed;
        Pointer::Send(pressed, &PressHandler::OnPointerUp, event);
        if (overPressed) Pointer::Send(pressed, &PressHandler::OnPointerClick, event);
        if (event.dragging) Pointer::Send(grabbed, &DragHandler::OnEndDrag, event);
        // Reset only now, so that handlers of the up and the click can tell the end of a drag from
        // a tap.
        event.dragging = false;
        pressed = grabbed = nullptr;
    }

    PointerEvent event;
    Ref<Node> pressed;
    Ref<Node> grabbed;
    std::vector<Ref<Node>> hovered;
};

PointerRouter pointerRouter;

void RoutePointer() { pointerRouter.Step(); }

}

FRAME_STEP(Input, RoutePointer);

namespace Pointer {

std::vector<Ref<Node>> HitsAt(Vec2 screenPoint) {
    std::vector<Ref<Node>> nodes;
    for (const Ref<Graphic>& graphic : GraphicsAt(screenPoint)) Lists::AddUnique(nodes, graphic->node);
    return nodes;
}

bool IsOverUi() { return !GraphicsAt(Input::PointerPosition()).empty(); }

Ref<Node> PressTargetAt(Vec2 screenPoint) { return NearestWith<PressHandler>(TopmostAt(screenPoint)); }

void CancelPress() { pointerRouter.CancelPress(); }

Ref<Node> Selected() { return pointerRouter.selected; }

void Select(Ref<Node> node) { pointerRouter.selected = node; }

}
