// A backdrop that three quick taps turn invisible, and let pointers through, when nothing is open above it.
#pragma once

#include "engine/ui/Pointer.h"

class UIBgHide : public Component, public PressHandler {
public:
    static constexpr float ClickInterval = 0.5f;

    void OnPointerClick(const PointerEvent&) override;

private:
    int _clickCount = 0;
    float _lastClickTime = 0;

    COMPONENT(UIBgHide, Component);
};
