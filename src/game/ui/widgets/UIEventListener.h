// Turns the pointer events on any node into callbacks, with a click cool-down and a repeating long press.
#pragma once

#include "engine/ui/Pointer.h"
#include "game/core/GlobalEventDispatcher.h"

class UIEventListener : public Component, public PressHandler, public DragHandler, public HoverHandler {
public:
    // Given the listener's node.
    using VoidDelegate = Callback<Ref<Node>>;

    // Adds one when the node has none.
    static Ref<UIEventListener> Get(Ref<Node> node) { return node->GetOrAddComponent<UIEventListener>(); }
    // Whether any of the interface lies under the pointer.
    static bool IsUIEvent() { return Pointer::IsOverUi(); }

    const PointerEvent& CurrentPointerData() const { return m_currentPointerData; }
    // The wait before a press starts to repeat.
    void ChangeLogPressTime(float seconds) { longPressStart = seconds; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent&) override { m_IsPointerMovedAfterDown |= m_IsPointerDown; }
    void OnPointerEnter(const PointerEvent& event) override { Relay(onEnter, event); }
    void OnPointerExit(const PointerEvent& event) override { Relay(onExit, event); }
    // A listener with no use for a drag leaves it to the list that it lies in.
    bool WantsDrag(const PointerEvent&) const override { return onBeginDrag || onDrag || onEndDrag; }
    void OnBeginDrag(const PointerEvent& event) override { Relay(onBeginDrag, event); }
    void OnDrag(const PointerEvent& event) override { Relay(onDrag, event); }
    void OnEndDrag(const PointerEvent& event) override { Relay(onEndDrag, event); }

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onUp;
    VoidDelegate onLongPress;
    VoidDelegate onBeginDrag;
    VoidDelegate onDrag;
    VoidDelegate onEndDrag;
    VoidDelegate onEnter;
    VoidDelegate onExit;

    bool IsAlphaHit = false; // the transparent parts of the node's image let pointers through
    bool breakClickAfterLongPress = false;
    bool breakClickWhileDrag = false;
    float clickCd = 0; // unscaled seconds

protected:
    void OnStart() override;

private:
    void Relay(const VoidDelegate& callback, const PointerEvent& event);
    Routine RepeatLongPress();

    PointerEvent m_currentPointerData;
    float last_onclick = 0;
    RoutineHandle last_press_co;
    float longPressStart = 0.3f;
    bool isLongPressBreak = false;
    bool m_IsPointerDown = false;
    bool m_IsPointerMovedAfterDown = false;

    COMPONENT(UIEventListener, Component);
};

// Hears of every click on any UIEventListener, even of one that its cool-down drops.
namespace GlobalEventListener {

inline constexpr int kClickEventCode = 10001;

inline UIEventListener::VoidDelegate m_globalClickEveListener; // before the listener's own callback
inline UIEventListener::VoidDelegate m_globalClickEndListener; // and after it
inline GlobalEventDispatcher<PointerEvent> m_Dispatcher;

}
