// Shows one of several options in its caption, and lists them all when it is clicked. It builds that list
// itself, in the caption's lettering.
#pragma once

#include "engine/ui/Control.h"

class Label;

class Dropdown : public Control {
public:
    // The index of the chosen option; kept within the options, and 0 without any.
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    std::string SelectedText() const { return options.empty() ? std::string() : options.at(value); }
    const std::vector<std::string>& Options() const { return options; }
    // Tells no listener.
    void SetOptions(std::vector<std::string> texts);
    void OnValueChanged(Callback<int> listener) { onValueChanged.Add(std::move(listener)); }

    void Open();
    void Close();
    bool IsOpen() const { return bool(popup); }

    void OnPointerClick(const PointerEvent&) override { Open(); }

    Event<int> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Node> BuildList(float rowHeight);
    void BuildRow(Ref<Node> rows, int index, float rowHeight);
    void Choose(int index);

    Ref<Label> caption;
    std::vector<std::string> options;
    int value = 0;
    HandlerName valueHandler;
    Color listColor = Color::Hex(0xFFF9E9);
    Color rimColor = Color::Hex(0xD9AE6C);
    Color chosenColor = Color::Hex(0xFFDB57);

    Ref<Node> popup;

    COMPONENT(Dropdown, Control);
};
