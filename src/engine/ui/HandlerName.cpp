#include "engine/ui/HandlerName.h"

void HandlerName::Invoke(const Node& node, std::string_view value) const {
    if (call.empty()) return;
    const Callback<> handler = node.FindHandler(call.ends_with(')') ? call : Format("{0}({1})", call, value));
    if (!handler) Fault("{0}: no handler {1} on or above it", node.Path(), call);
    handler();
}

bool FromText(std::string_view text, HandlerName& handler) {
    handler.call = text;
    return true;
}

std::string ToText(const HandlerName& handler) { return handler.call; }
