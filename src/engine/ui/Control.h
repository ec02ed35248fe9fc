// The base of buttons, toggles, sliders and fields: it can be selected, pressed and switched off.
#pragma once

#include "engine/render/Image.h"
#include "engine/ui/HandlerName.h"
#include "engine/ui/Pointer.h"

// How a control shows that it is pressed or switched off. Sprite swaps the picture of its target image, where
// it has a picture for the state; Tint darkens all of the control.
ENUM(ControlTransition, None, Sprite, Tint);

class Control : public Component, public PressHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled, and allowed by the canvas groups above it.
    bool AcceptsInput() const;
    bool IsSelected() const { return Pointer::Selected() == node; }

    ControlTransition Transition() const { return transition; }
    void SetTransition(ControlTransition value);
    // The image on its own node, unless another was named.
    Ref<Image> TargetImage() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();

    bool interactable = true;
    ControlTransition transition = ControlTransition::Sprite;
    Ref<Image> target;
    Sprite pressedSprite;
    Sprite disabledSprite;

    bool pressed = false;

    COMPONENT(Control, Component);
};
