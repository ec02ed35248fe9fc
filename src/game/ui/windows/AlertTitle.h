// The title strip of a window.
#pragma once

#include "engine/scene/Component.h"

class TextLabelEx;

class AlertTitle final : public Component {
public:
    void UpdateTitle_TextId(std::string_view textId);
    void UpdateTitle_TextStr(std::string_view textStr);

    Ref<TextLabelEx> txtTitle;

    COMPONENT(AlertTitle, Component);
};
