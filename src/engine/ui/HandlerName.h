// A field by which a template ties an event to a HANDLER on or above the node: onClick="OnPick(3)".
// Unlike the listeners that code adds, it is copied by cloning and cannot be cleared.
#pragma once

#include "engine/scene/Component.h"

struct HandlerName {
    std::string call;

    HandlerName() = default;
    // A copy stands where it is put: it answers to the handlers above its own place, never to its source's.
    HandlerName(const HandlerName& other) : call(other.call) {}
    HandlerName& operator=(const HandlerName& other) {
        call = other.call;
        home = nullptr;
        return *this;
    }

    // Does nothing when empty. The event's value is the handler's argument, unless the template gave one. With none
    // on or above the node, the node that held it where the control last stood with one answers.
    void Invoke(const Node& node, std::string_view value = {}) const;
    // Its control calls it as it is switched on: a control lifted out from under its window, as a tutorial lifts
    // what it lights into its own, still answers to the handler of the place it came from.
    void Remember(const Node& node);

private:
    Ref<Node> home;
};

bool FromText(std::string_view text, HandlerName& handler);
std::string ToText(const HandlerName& handler);
