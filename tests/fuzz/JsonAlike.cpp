/*
 * Reads a text with both parsers and compares the outcomes, then prints the value compactly and
 * indented and has both parsers read each print again. Any mismatch ends in Differ, which aborts
 * the process so that a fuzzer or test notices it.
 */
#include "tests/fuzz/JsonAlike.h"

#include "engine/core/Json.h"
#include "tests/fuzz/JsonTree.h"

#include <cstdio>
#include <cstdlib>

namespace Fuzz {
namespace {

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
    const std::optional<Value> tree = JsonTree::Parse(text);
    // Two refusals count as agreement, so the values are compared only when both exist; the check
    // below then stops, as a refused text leaves nothing to print.
    if (game.has_value() != tree.has_value() || (game && !(*game == *tree))) Differ("read differently", game, tree);
    if (!game) return;
    for (const bool indented : {false, true}) {
        const std::string printed = Json::Print(*game, indented);
        const std::optional<Value> again = Json::Parse(printed);
        if (!again || !(*again == *game)) Differ("printed and read back differently", game, again);
        const std::optional<Value> treeAgain = JsonTree::Parse(printed);
        if (!treeAgain || !(*treeAgain == *game)) Differ("printed so the tree reads it differently", game, treeAgain);
    }
}

}
