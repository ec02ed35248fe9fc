// Scales its node evenly to suit its parent's size, measured against the design screen, the tallest design
// screen or the node's own size.
#pragma once

#include "engine/ui/HandlerName.h"

class AspectScaleFitter : public Component {
public:
    // HeightControlsWidth only ever shrinks: on a taller parent a screen-sized node grows in height instead.
    NESTED_ENUM(AspectMode, None, WidthControlsHeight, HeightControlsWidth, EnvelopeParent);

    AspectMode Mode() const { return m_AspectMode; }
    void SetMode(AspectMode mode);
    bool IsAspectModeValid() const { return m_AspectMode != AspectMode::EnvelopeParent || node->Parent(); }
    void UpdateRect();
    // Fits now, also while the node is hidden, for a layout that reads the node's scale before it shows again.
    void Refit();

    bool m_UseDesignSize = false;
    bool m_UseBestSize = false;
    // After every update, whether or not anything changed.
    Event<> OnAspectUpdate;

protected:
    void OnEnable() override {
        updateHandler.Remember(*node);
        UpdateRect();
    }
    void OnStart() override;
    void OnRectChanged() override { UpdateRect(); }
    void OnParentChanged() override { UpdateRect(); }

private:
    bool IsOnRootCanvas() const;
    Vec2 ReferenceSize() const;
    void Fit();

    AspectMode m_AspectMode = AspectMode::None;
    HandlerName updateHandler;

    bool isFitting = false;

    COMPONENT(AspectScaleFitter, Component);
};
