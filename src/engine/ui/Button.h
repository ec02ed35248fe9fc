// A control that reports clicks.
#pragma once

#include "engine/ui/Control.h"

class Button : public Control {
public:
    void OnClick(Callback<> listener) { onClick.Add(std::move(listener)); }
    // Replaces the listeners that code has added, as a recycled row must.
    void SetOnClick(Callback<> listener);
    // Acts as a click does, without a pointer.
    void Click();

    void OnPointerClick(const PointerEvent&) override { Click(); }

    Event<> onClick;

protected:
    void OnEnable() override;

private:
    HandlerName clickHandler;

    COMPONENT(Button, Control);
};
