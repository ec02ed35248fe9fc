/*
 * Keeps an on/off state, shows it by two marks, and lets a toggle that turns on switch off the
 * others in its group. Clicks and changes from code meet in Set; joining a group applies the same
 * rule.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Lists.h"

FIELDS(Toggle, FIELD(isOn), FIELD(mark), FIELD(offMark), FIELD(group), FIELD(valueHandler).Named("onValueChanged"));
FIELDS(ToggleGroup, FIELD(allowSwitchOff));

void Toggle::SetGroup(Ref<ToggleGroup> value) {
    if (group) Lists::Remove(group->members, Ref(this));
    group = value;
    JoinGroup(true);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!AcceptsInput()) return;
    if (isOn && group && !group->allowSwitchOff) {
        // The toggle stays on, but its listeners still hear of the click.
        Notify();
    } else {
        SetIsOn(!isOn);
    }
}

void Toggle::OnEnable() {
    Control::OnEnable();
    valueHandler.Remember(*node);
    JoinGroup(true);
    ShowMarks();
}

void Toggle::Set(bool value, bool notify) {
    // Also ends the recursion through the group, as a toggle that has turned off switches no
    // others.
    if (isOn == value) return;
    isOn = value;
    ShowMarks();
    // The others turn off and report it before this one reports that it is on.
    JoinGroup(notify);
    if (notify) Notify();
}

void Toggle::Notify() {
    valueHandler.Invoke(*node, isOn ? "true" : "false");
    onValueChanged(isOn);
}

void Toggle::JoinGroup(bool notify) {
    if (!group) return;
    std::erase(group->members, nullptr);
    Lists::AddUnique(group->members, Ref(this));
    // Works on a copy, since listeners called on the way may change the membership.
    for (const Ref<Toggle>& other : std::vector(group->members)) {
        if (isOn && other && other != this) other->Set(false, notify);
    }
}

void Toggle::ShowMarks() {
    if (mark) mark->SetActive(isOn);
    if (offMark) offMark->SetActive(!isOn);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    const auto found =
        std::ranges::find_if(members, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    return found == members.end() ? nullptr : *found;
}
