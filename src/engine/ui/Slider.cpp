/*
 * Maps a number to anchors and a pointer position back to a number. Presses, drags and code all
 * end in SetValueWithoutNotify, which rounds, clamps and places the parts; SetValue adds the
 * events.
 */
#include "engine/ui/Slider.h"

#include "engine/render/Camera.h"

FIELDS(Slider, FIELD(fill), FIELD(handle), FIELD(minValue), FIELD(maxValue), FIELD(value), FIELD(wholeNumbers),
       FIELD(vertical), FIELD(reverse), FIELD(valueHandler).Named("onValueChanged"));

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueWithoutNotify(wanted);
    // Compared after rounding and clamping, so a drag within one whole number or past an end stays
    // silent.
    if (value == before) return;
    valueHandler.Invoke(*node, Format("{0}", value));
    onValueChanged(value);
}

void Slider::SetValueWithoutNotify(float wanted) {
    value = Math::Clamp(wholeNumbers ? std::nearbyint(wanted) : wanted, minValue, maxValue);
    const float end = reverse ? 1 - NormalizedValue() : NormalizedValue();
    // At 0.3 the fill spans 0 to 0.3, or reversed 0.7 to 1.
    if (fill) AnchorBetween(*fill, reverse ? end : 0, reverse ? 1 : end);
    if (handle) AnchorBetween(*handle, end, end);
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!AcceptsInput()) return;
    // The parts are anchored as shares of their parent, so the pointer must be measured in that
    // same rectangle.
    const Ref<Node> track = handle ? handle->Parent() : fill ? fill->Parent() : node;
    const Rect rect = track->GetRect();
    const float along =
        Math::InverseLerp(rect.Min()[Axis()], rect.Max()[Axis()], ScreenToLocal(*track, event.position)[Axis()]);
    // A quarter along a range of 0 to 8 gives 2, or 6 when reversed.
    SetValue(Math::Lerp(minValue, maxValue, reverse ? 1 - along : along));
}

void Slider::OnEnable() {
    Control::OnEnable();
    valueHandler.Remember(*node);
    // Brings the stored value into range and places the parts without telling listeners.
    SetValueWithoutNotify(value);
}

void Slider::AnchorBetween(Node& part, float from, float to) const {
    Vec2 min = part.AnchorMin();
    Vec2 max = part.AnchorMax();
    min[Axis()] = from;
    max[Axis()] = to;
    part.SetAnchors(min, max);
}
