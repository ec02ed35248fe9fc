// The line of the phone's keyboard while it is up: what has been typed, or its placeholder. It lies over every
// window, just above where the keys would be, and hides when the keyboard goes.
#pragma once

#include "engine/scene/Component.h"

class Label;

class KeyboardLine final : public Component {
public:
    Ref<Node> bar;
    Ref<Label> text, placeholder;

protected:
    void OnStart() override;
    void OnUpdate() override;

    COMPONENT(KeyboardLine, Component);
};
