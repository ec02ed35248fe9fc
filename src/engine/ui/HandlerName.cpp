/*
 * Resolves a handler's text into a call and looks it up from the firing node first, then from the
 * home that Remember stored.
 */
#include "engine/ui/HandlerName.h"

void HandlerName::Invoke(const Node& node, std::string_view value) const {
    if (call.empty()) return;
    // OnPick with the value 2 becomes OnPick(2), while OnPick(3) keeps its own argument.
    const std::string resolved = call.ends_with(')') ? call : Format("{0}({1})", call, value);
    Callback<> handler = node.FindHandler(resolved);
    if (!handler && home) handler = home->FindHandler(resolved);
    if (!handler) Fault("{0}: no handler {1} on or above it", node.Path(), call);
    handler();
}

void HandlerName::Remember(const Node& node) {
    if (call.empty()) return;
    if (Ref<Node> holder = node.FindHandlerHolder(call)) home = std::move(holder);
}

bool FromText(std::string_view text, HandlerName& handler) {
    handler.call = text;
    return true;
}

std::string ToText(const HandlerName& handler) { return handler.call; }
