/*
 * Moves the content by shifts measured in the viewport's space. Drags and the wheel move it as
 * their events arrive; the late update then either coasts and springs back or, during a drag,
 * measures the finger's speed for the fling to come. Both paths ask how far a shift would uncover
 * the viewport and correct it according to the limit. The late update ends by telling listeners if
 * the content or the view has changed.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Layout.h"

FIELDS(ScrollView, FIELD(content), FIELD(viewport), FIELD(horizontal), FIELD(vertical), FIELD(limit), FIELD(inertia),
       FIELD(valueHandler).Named("onValueChanged"), FIELD(endDragHandler).Named("onEndDrag"));

namespace {

// A fling of 1000 units a second is down to 135 after one second.
constexpr float kSpeedKeptPerSecond = 0.135f;
constexpr float kRestingSpeed = 4;
constexpr float kRestingDistance = 0.05f;
constexpr float kSpringRate = 18; // a second; critically damped
constexpr float kRubberStiffness = 0.55f;
constexpr float kFlingResponse = 20; // a second: how quickly the velocity follows the finger
constexpr float kWheelNotch = 180;
constexpr float kScrollEpsilon = 0.001f;

// How far the content follows a pull past its end: ever less, and never by a whole view.
float RubberBand(float pull, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 1000, a pull of 100 moves the content about 52 and a pull of 1000 about 355.
    return std::copysign(viewSize - viewSize / (std::abs(pull) * kRubberStiffness / viewSize + 1), pull);
}

}

Vec2 ScrollView::NormalizedPosition() const {
    if (!content) return Vec2(0);
    const Rect view = Viewport()->GetRect();
    const Rect bounds = ContentBounds();
    Vec2 position;
    for (const int axis : {0, 1}) {
        const float range = bounds.Size()[axis] - view.Size()[axis];
        const float passed = view.Min()[axis] - bounds.Min()[axis];
        // With content of 3000 in a view of 1000, 500 hidden before the view's start gives 500 /
        // 2000 = 0.25. Content pulled past an end gives values below 0 or above 1. Without any
        // range to scroll, the answer is 0 or 1 rather than a division by zero.
        position[axis] = range > kScrollEpsilon ? passed / range : passed > kScrollEpsilon ? 1 : 0;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (const int axis : {0, 1}) ScrollAxisTo(axis, position[axis]);
}

// The inverse of NormalizedPosition for one axis. The layout is rebuilt first, as the shift
// depends on the content's present size. The position is not clamped, and a locked axis can be set
// too.
void ScrollView::ScrollAxisTo(int axis, float position) {
    if (!content) return;
    Layout::RebuildDirty();
    const Rect view = Viewport()->GetRect();
    const Rect bounds = ContentBounds();
    Vec2 shift(0);
    shift[axis] = (view.Min() - position * (bounds.Size() - view.Size()) - bounds.Min())[axis];
    MoveContent(shift);
    velocity[axis] = 0;
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    const Vec2 travel = glm::abs(event.position - event.pressPosition);
    // Lets nested views share a drag: a sideways pull on a vertical list is declined, so a
    // horizontal view further up can take it. An exact diagonal counts as vertical.
    return travel.x > travel.y ? horizontal : vertical;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!content || !IsActiveAndEnabled()) return;
    dragging = true;
    // Starts from the previous frame's pointer, so the OnDrag that follows at once covers this
    // frame's step, but the slip before the drag began is not made up.
    dragPoint = ScreenToLocal(*Viewport(), event.position - event.delta);
    dragStretch = Vec2(0);
    onBeginDrag();
}

// Works by steps rather than from where the drag began, so that code may move the content under the finger.
void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging || !content) return;
    const Vec2 point = ScreenToLocal(*Viewport(), event.position);
    // The stretch is added back so that the rubber band works on the whole pull, not on each step.
    // At the end of the content in a view of 1000, a first pull of 100 moves it 52 and leaves a
    // stretch of 48; another 100 brings it to 99 in all, just as one pull of 200 would.
    const Vec2 wanted = (point - std::exchange(dragPoint, point)) * FreeAxes() + dragStretch;
    const Vec2 back = WayBack(wanted);
    Vec2 shift = wanted + back;
    if (limit == ScrollLimit::Elastic) {
        for (const int axis : {0, 1}) shift[axis] -= RubberBand(back[axis], Viewport()->Size()[axis]);
        dragStretch = wanted - shift;
    }
    MoveContent(shift);
    draggedThisFrame += shift;
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // A drag that was refused or cut short by OnDisable ends here without an event.
    if (!std::exchange(dragging, false)) return;
    endDragHandler.Invoke(*node);
    onEndDrag();
}

void ScrollView::OnWheel(const PointerEvent& event) {
    if (!content) return;
    StopMovement();
    const Vec2 shift = -event.wheel * kWheelNotch * FreeAxes();
    // The wheel stops at the ends even when the limit is elastic.
    MoveContent(shift + WayBack(shift));
}

void ScrollView::OnLateUpdate() {
    if (!content) return;
    Layout::RebuildDirty();
    const float seconds = Time::UnscaledDelta();
    if (!dragging) {
        Coast(seconds);
    } else if (inertia && seconds > 0) {
        // Runs in frames without movement too, so holding the finger still before letting go lets
        // the fling die away. At 60 frames a second each frame closes a third of the gap.
        velocity = Math::Lerp(velocity, draggedThisFrame / seconds, seconds * kFlingResponse);
    }
    draggedThisFrame = Vec2(0);
    ReportChange();
}

void ScrollView::OnEnable() {
    valueHandler.Remember(*node);
    endDragHandler.Remember(*node);
}

void ScrollView::OnDisable() {
    dragging = false;
    StopMovement();
}

// In the viewport's space. Content smaller than the view counts as large as it, grown about its pivot.
Rect ScrollView::ContentBounds() const {
    const Node& view = *Viewport();
    const Rect rect = content->GetRect();
    // The corners may swap places under a negative scale, hence the min and max below.
    const Vec2 first = view.InverseTransformPoint(content->TransformPoint(Vec3(rect.Min(), 0)));
    const Vec2 second = view.InverseTransformPoint(content->TransformPoint(Vec3(rect.Max(), 0)));
    // Content of 400 in a view of 1000 lacks 600. With its pivot at the top, all 600 are added
    // below, so it rests against the view's top edge.
    const Vec2 lacking = glm::max(view.Size() - glm::abs(second - first), Vec2(0));
    return Rect::FromCorners(glm::min(first, second) - lacking * content->Pivot(),
                             glm::max(first, second) + lacking * (1.f - content->Pivot()));
}

Vec2 ScrollView::WayBack(Vec2 shift) const {
    if (limit == ScrollLimit::Unrestricted) return Vec2(0);
    const Rect view = Viewport()->GetRect();
    const Rect bounds = ContentBounds();
    // The bounds are at least as large as the view, so an axis has a gap on one side at most. If a
    // shift leaves the content's far edge 100 short of the view's, the answer is +100.
    const Vec2 gapBefore = glm::max(bounds.Min() + shift - view.Min(), Vec2(0));
    const Vec2 gapAfter = glm::max(view.Max() - bounds.Max() - shift, Vec2(0));
    return (gapAfter - gapBefore) * FreeAxes();
}

void ScrollView::MoveContent(Vec2 shift) {
    // Tiny shifts are dropped, so content at rest is not written to every frame.
    if (glm::length(shift) > kScrollEpsilon) content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

void ScrollView::Coast(float seconds) {
    const Vec2 back = WayBack(Vec2(0));
    Vec2 shift(0);
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (limit == ScrollLimit::Elastic && std::abs(back[axis]) > kRestingDistance) {
            // The exact solution of a critically damped spring over the time step, so the motion
            // does not depend on the frame rate. Resting 100 units past the end, the content is
            // about 54 units back after a tenth of a second.
            const float decay = std::exp(-kSpringRate * seconds);
            const float push = (speed - kSpringRate * back[axis]) * seconds;
            shift[axis] = back[axis] + (push - back[axis]) * decay;
            speed = (speed - kSpringRate * push) * decay;
        } else {
            speed = inertia && std::abs(speed) > kRestingSpeed ? speed * std::pow(kSpeedKeptPerSecond, seconds) : 0;
            shift[axis] = speed * seconds;
        }
    }
    shift *= FreeAxes();
    if (limit == ScrollLimit::Clamped) {
        const Vec2 blocked = WayBack(shift);
        shift += blocked;
        // An axis that ran into its end loses its speed; the other glides on.
        velocity *= Vec2(glm::equal(blocked, Vec2(0)));
    }
    MoveContent(shift);
}

void ScrollView::ReportChange() {
    const Rect bounds = ContentBounds();
    const Rect view = Viewport()->GetRect();
    if (bounds == reportedContent && view == reportedView) return;
    // Stored before the listeners run, so a move made by one of them is reported in the next late
    // update.
    reportedContent = bounds;
    reportedView = view;
    if (!valueHandler.call.empty()) valueHandler.Invoke(*node, ToText(NormalizedPosition()));
    onValueChanged(NormalizedPosition());
}
