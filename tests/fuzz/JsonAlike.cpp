#include "tests/fuzz/JsonAlike.h"

#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {
namespace {

// The game's reader allows this many lists and maps inside each other, and so the tree's is held to it.
constexpr int kDeepest = 64;

Value TreeValue(const nlohmann::ordered_json& tree) {
    if (tree.is_boolean()) return tree.get<bool>();
    if (tree.is_number_unsigned()) return tree.get<uint64_t>();
    if (tree.is_number_integer()) return tree.get<int64_t>();
    if (tree.is_number_float()) return tree.get<double>();
    if (tree.is_string()) return tree.get<std::string>();
    if (tree.is_array()) {
        ValueList list;
        for (const auto& item : tree) list.push_back(TreeValue(item));
        return list;
    }
    if (!tree.is_object()) return {};
    ValueMap map;
    for (const auto& [key, member] : tree.items()) map[key] = TreeValue(member);
    return map;
}

std::optional<Value> TreeParse(std::string_view text) {
    bool tooDeep = false;
    const auto tree = nlohmann::ordered_json::parse(
        text,
        [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
            tooDeep |= depth > kDeepest;
            return !tooDeep;
        },
        false);
    return tree.is_discarded() || tooDeep ? std::nullopt : std::optional(TreeValue(tree));
}

std::string Shown(const std::optional<Value>& value) { return value ? Json::Print(*value) : "(refused)"; }

[[noreturn]] void Differ(const char* what, const std::optional<Value>& game, const std::optional<Value>& other) {
    std::fprintf(stderr, "JSON %s\n  game: %s\n  tree: %s\n", what, Shown(game).c_str(), Shown(other).c_str());
    std::abort();
}

}

void CheckJsonAlike(std::string_view text) {
    const std::optional<Value> game = Json::Parse(text);
    // The tree's reader takes a zero byte for the end of the text; well-formed JSON has none anywhere.
    if (text.find('\0') != std::string_view::npos) {
        if (game) Differ("read a text with a zero byte", game, std::nullopt);
        return;
    }
    const std::optional<Value> tree = TreeParse(text);
    if (game.has_value() != tree.has_value() || (game && !(*game == *tree))) Differ("read differently", game, tree);
    if (!game) return;
    for (const bool indented : {false, true}) {
        const std::string printed = Json::Print(*game, indented);
        const std::optional<Value> again = Json::Parse(printed);
        if (!again || !(*again == *game)) Differ("printed and read back differently", game, again);
        const std::optional<Value> treeAgain = TreeParse(printed);
        if (!treeAgain || !(*treeAgain == *game)) Differ("printed so the tree reads it differently", game, treeAgain);
    }
}

}
