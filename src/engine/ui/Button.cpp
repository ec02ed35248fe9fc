/*
 * Gates a click once through AcceptsInput, then runs the template's handler before the listeners
 * that code added.
 */
#include "engine/ui/Button.h"

FIELDS(Button, FIELD(clickHandler).Named("onClick"));

void Button::OnEnable() {
    Control::OnEnable();
    clickHandler.Remember(*node);
}

void Button::SetOnClick(Callback<> listener) {
    onClick.Clear();
    OnClick(std::move(listener));
}

void Button::Click() {
    if (!AcceptsInput()) return;
    clickHandler.Invoke(*node);
    onClick();
}
