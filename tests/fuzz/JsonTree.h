// What the JSON tree's own reader makes of a text, as the game's value: the reference that the game's reader, which
// builds each value itself, is checked against in the unit tests and by the fuzz targets.
#pragma once

#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace JsonTree {

// The game's reader allows this many lists and maps inside each other, and so the tree's is held to it.
constexpr int kDeepest = 64;

inline Value ToValue(const nlohmann::ordered_json& tree) {
    if (tree.is_boolean()) return tree.get<bool>();
    if (tree.is_number_unsigned()) return tree.get<uint64_t>();
    if (tree.is_number_integer()) return tree.get<int64_t>();
    if (tree.is_number_float()) return tree.get<double>();
    if (tree.is_string()) return tree.get<std::string>();
    if (tree.is_array()) {
        ValueList list;
        for (const auto& item : tree) list.push_back(ToValue(item));
        return list;
    }
    if (!tree.is_object()) return {};
    ValueMap map;
    for (const auto& [key, member] : tree.items()) map[key] = ToValue(member);
    return map;
}

inline std::optional<Value> Parse(std::string_view text) {
    bool tooDeep = false;
    const auto tree = nlohmann::ordered_json::parse(
        text,
        [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
            tooDeep |= depth > kDeepest;
            return !tooDeep;
        },
        false);
    return tree.is_discarded() || tooDeep ? std::nullopt : std::optional(ToValue(tree));
}

}
