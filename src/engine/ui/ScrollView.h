// Moves a content node behind a viewport: by dragging, with inertia and a spring at the ends, or by the wheel.
// It runs on unscaled time. Disabled, it leaves the content entirely alone. Clipping is a mask's job.
#pragma once

#include "engine/ui/HandlerName.h"
#include "engine/ui/Pointer.h"

ENUM(ScrollLimit, Elastic, Clamped, Unrestricted);

class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    Ref<Node> Content() const { return content; }
    void SetContent(Ref<Node> value) { content = value; }
    // Its own node, unless another was named.
    Ref<Node> Viewport() const { return viewport ? viewport : node; }

    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    void SetLimit(ScrollLimit value) { limit = value; }
    bool HasInertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }

    // Of the content, in design units a second.
    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 value) { velocity = value; }
    void StopMovement() { velocity = Vec2(0); }
    bool IsDragging() const { return dragging; }

    // (0, 0) shows the content's bottom-left corner, (1, 1) its top-right. Setting it stops that axis.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position) { ScrollAxisTo(0, position); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position) { ScrollAxisTo(1, position); }

    // Told the normalised position in the late update of a frame in which anything moved or changed size.
    void OnValueChanged(Callback<Vec2> listener) { onValueChanged.Add(std::move(listener)); }

    void OnGrab(const PointerEvent&) override { StopMovement(); }
    bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    Event<Vec2> onValueChanged;
    Event<> onBeginDrag;
    Event<> onEndDrag;

protected:
    void OnLateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 FreeAxes() const { return {horizontal ? 1 : 0, vertical ? 1 : 0}; }
    Rect ContentBounds() const;
    // The move that would bring the content, once shifted, back to cover the viewport.
    Vec2 WayBack(Vec2 shift) const;
    void MoveContent(Vec2 shift);
    void ScrollAxisTo(int axis, float position);
    void Coast(float seconds);
    void ReportChange();

    Ref<Node> content;
    Ref<Node> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollLimit limit = ScrollLimit::Elastic;
    bool inertia = true;
    HandlerName valueHandler;
    HandlerName endDragHandler;

    Vec2 velocity{0};
    bool dragging = false;
    Vec2 dragPoint{0};   // where the pointer last was, in the viewport
    Vec2 dragStretch{0}; // how far the pointer has gone that the content has not followed
    Vec2 draggedThisFrame{0};
    Rect reportedContent;
    Rect reportedView;

    COMPONENT(ScrollView, Component);
};
