/*
 * Derives a control's look from two flags, interactable and pressed. The setters and the pointer
 * handlers change their state and then call ShowState, which works the look out from both flags.
 * Subclasses ask AcceptsInput before they act.
 */
#include "engine/ui/Control.h"

#include "engine/render/Groups.h"

FIELDS(Control, FIELD(interactable), FIELD(transition), FIELD(target), FIELD(pressedSprite), FIELD(disabledSprite));

namespace {

constexpr Color kPressedTint{0.85f, 0.85f, 0.85f, 1};
constexpr Color kSwitchedOffTint{0.7f, 0.7f, 0.7f, 0.7f};

}

void Control::SetInteractable(bool value) {
    interactable = value;
    ShowState();
}

bool Control::AcceptsInput() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowInteraction(*node);
}

void Control::SetTransition(ControlTransition value) {
    transition = value;
    ShowState();
}

Ref<Image> Control::TargetImage() const { return target ? target : node->GetComponent<Image>(); }

void Control::OnPointerDown(const PointerEvent&) {
    if (!AcceptsInput()) return;
    Pointer::Select(node);
    pressed = true;
    ShowState();
}

// Not gated by AcceptsInput, so a control that was switched off while held still drops its pressed
// state.
void Control::OnPointerUp(const PointerEvent&) {
    pressed = false;
    ShowState();
}

void Control::OnEnable() { ShowState(); }

// The look is left as it is here; the ShowState in OnEnable brings it up to date.
void Control::OnDisable() { pressed = false; }

void Control::ShowState() {
    if (transition == ControlTransition::Tint) {
        // interactable is asked first, so a switched-off control looks so even while held.
        node->GetOrAddComponent<TintGroup>()->color = !interactable ? kSwitchedOffTint
                                                      : pressed     ? kPressedTint
                                                                    : Color::White();
    } else if (const Ref<Image> image = TargetImage(); image && transition == ControlTransition::Sprite) {
        image->SetOverrideSprite(!interactable ? disabledSprite : pressed ? pressedSprite : Sprite());
    }
}
