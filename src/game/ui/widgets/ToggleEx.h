// A toggle that shrinks while it is pressed, and clicks when it is let go.
#pragma once

#include "engine/ui/Toggle.h"

class ToggleEx final : public Toggle {
public:
    Ref<Node> ScaleTransform() const { return m_scaleTransform ? m_scaleTransform : node; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    Ref<Node> m_scaleTransform;
    float m_scaleRatio = 0.85f;
    Vec3 localScale{1};

    COMPONENT(ToggleEx, Toggle);
};

// The toggle that does neither.
using ToggleExx = Toggle;
