// A value along a track: a slider, or with `interactable` off a progress bar. The fill and the handle are
// anchored across their parents by the value.
#pragma once

#include "engine/ui/Control.h"

class Slider : public Control, public DragHandler {
public:
    float Value() const { return value; }
    // Kept within the range.
    void SetValue(float wanted);
    void SetValueWithoutNotify(float wanted);
    float NormalizedValue() const { return Math::InverseLerp(minValue, maxValue, value); }
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    void OnValueChanged(Callback<float> listener) { onValueChanged.Add(std::move(listener)); }

    void OnPointerDown(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent&) const override { return AcceptsInput(); }
    void OnDrag(const PointerEvent& event) override;

    Event<float> onValueChanged;

protected:
    void OnEnable() override;

private:
    int Axis() const { return vertical ? 1 : 0; }
    void AnchorBetween(Node& part, float from, float to) const;

    Ref<Node> fill;
    Ref<Node> handle;
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    bool vertical = false; // grows upwards rather than to the right
    bool reverse = false;
    HandlerName valueHandler;

    COMPONENT(Slider, Control);
};
