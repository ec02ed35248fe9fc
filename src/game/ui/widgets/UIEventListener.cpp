/*
 * Passes pointer events to the callbacks set on the listener and decides which clicks count. A
 * press clears the flags of the last one and may start the long-press routine, a release stops it,
 * and the click handler then reads those flags.
 */
#include "game/ui/widgets/UIEventListener.h"

#include "engine/core/Time.h"
#include "engine/render/Image.h"

FIELDS(UIEventListener, FIELD(IsAlphaHit), FIELD(breakClickAfterLongPress), FIELD(breakClickWhileDrag), FIELD(clickCd));

namespace {

constexpr float kLongPressWait = 0.1f;
constexpr float kLeastAlphaHit = 0.1f;

}

void UIEventListener::OnStart() {
    const Ref<Image> image = node->GetComponent<Image>();
    if (IsAlphaHit && image) image->SetAlphaHitThreshold(kLeastAlphaHit);
}

void UIEventListener::OnPointerDown(const PointerEvent& event) {
    m_IsPointerDown = true;
    m_IsPointerMovedAfterDown = false;
    isLongPressBreak = false;
    Relay(onDown, event);
    if (onLongPress && IsActiveAndEnabled()) last_press_co = StartRoutine(RepeatLongPress());
}

void UIEventListener::OnPointerUp(const PointerEvent& event) {
    m_IsPointerDown = false;
    last_press_co.Stop();
    Relay(onUp, event);
}

void UIEventListener::OnPointerClick(const PointerEvent& event) {
    if (isLongPressBreak || event.dragging || (breakClickWhileDrag && m_IsPointerMovedAfterDown)) return;
    GlobalEventListener::m_globalClickEveListener(node);
    // A click dropped here does not restart the cool-down, as the time is taken only for one that
    // passes.
    if (onClick && clickCd <= Time::UnscaledNow() - last_onclick) {
        last_onclick = Time::UnscaledNow();
        onClick(node);
    }
    GlobalEventListener::m_globalClickEndListener(node);
    GlobalEventListener::m_Dispatcher.DispatchEvent(GlobalEventListener::kClickEventCode, event);
}

void UIEventListener::Relay(const VoidDelegate& callback, const PointerEvent& event) {
    // Stored first, so that the callback can read the event through CurrentPointerData.
    m_currentPointerData = event;
    callback(node);
}

Routine UIEventListener::RepeatLongPress() {
    // With the default start of 0.3 the first call comes after 0.4 seconds, then one each 0.1.
    co_await Seconds(longPressStart);
    co_await Seconds(kLongPressWait);
    while (onLongPress) {
        onLongPress(node);
        if (breakClickAfterLongPress) isLongPressBreak = true;
        co_await Seconds(kLongPressWait);
    }
}
