// A field by which a template ties an event to a HANDLER on or above the node: onClick="OnPick(3)".
// Unlike the listeners that code adds, it is copied by cloning and cannot be cleared.
#pragma once

#include "engine/scene/Component.h"

struct HandlerName {
    std::string call;

    // Does nothing when empty. The event's value is the handler's argument, unless the template gave one.
    void Invoke(const Node& node, std::string_view value = {}) const;
};

bool FromText(std::string_view text, HandlerName& handler);
std::string ToText(const HandlerName& handler);
