// Small readings of a source that the checks which read the game's code share.
#pragma once

#include <string>
#include <string_view>

namespace CodeScan {

// A letter, a digit or '_': a piece of a name.
bool IsWordChar(char c);

// The source with its comments and the insides of its literals blanked, line for line: every place keeps its line and
// column, so a match in the blanked text names the line of the source. A ' after a digit (86'400) opens no literal.
std::string Blanked(std::string_view source);

// The parenthesis that closes the one at `open`, or the end of `code` when none does.
size_t ClosingParenthesis(std::string_view code, size_t open);

// Whether `code` has `name` at `at`, its first letter not the end of a longer name.
bool CallAt(std::string_view code, size_t at, std::string_view name);

}
