// A switch, and the group in which at most one switch is on.
#pragma once

#include "engine/ui/Control.h"

class ToggleGroup;

class Toggle : public Control {
public:
    bool IsOn() const { return isOn; }
    // Switching on first switches the rest of its group off. Listeners hear of changes inside the call.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void OnValueChanged(Callback<bool> listener) { onValueChanged.Add(std::move(listener)); }

    Ref<ToggleGroup> Group() const { return group; }
    void SetGroup(Ref<ToggleGroup> value);

    // A click on the one that must stay on in its group tells the listeners once more that it is on.
    void OnPointerClick(const PointerEvent& event) override;

    Event<bool> onValueChanged;

protected:
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void Notify();
    void JoinGroup(bool notify);
    void ShowMarks();

    bool isOn = false;
    Ref<Node> mark;    // shown while it is on
    Ref<Node> offMark; // and while it is off
    Ref<ToggleGroup> group;
    HandlerName valueHandler;

    COMPONENT(Toggle, Control);
};

class ToggleGroup : public Component {
public:
    Ref<Toggle> ActiveToggle() const;
    // Whether the player may switch the last one off. Code always may.
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

private:
    friend class Toggle;

    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> members;

    COMPONENT(ToggleGroup, Component);
};
