/*
 * Reads C++ source as plain text, without parsing: one pass blanks comments and literals, and the
 * other helpers test names and match parentheses by position.
 */
#include "lab/checks/CodeScan.h"

#include <algorithm>
#include <cctype>

namespace CodeScan {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Blanked(std::string_view source) {
    std::string code(source);
    const auto blank = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && i < code.size(); ++i)
            if (code[i] != '\n') code[i] = ' ';
    };
    for (size_t at = 0; at < code.size(); ++at) {
        if (code.compare(at, 2, "//") == 0) {
            const size_t end = std::min(code.find('\n', at), code.size());
            blank(at, end);
            at = end;
        } else if (code.compare(at, 2, "/*") == 0) {
            // With no closing mark, find gives npos and the clamp makes end the source's length,
            // so the rest is blanked.
            const size_t end = std::min(code.find("*/", at + 2), code.size() - 2) + 2;
            blank(at, end);
            at = end - 1;
        } else if (code[at] == '"' ||
                   (code[at] == '\'' && !(at > 0 && std::isxdigit(static_cast<unsigned char>(code[at - 1]))))) {
            const char quote = code[at];
            // A backslash skips two characters, so \" closes nothing; that can overshoot the end,
            // hence the clamp below.
            size_t end = at + 1;
            while (end < code.size() && code[end] != quote && code[end] != '\n') end += code[end] == '\\' ? 2 : 1;
            blank(at + 1, end);
            at = std::min(end, code.size() - 1);
        }
    }
    return code;
}

// Parentheses inside literals count too, so pass blanked text; in "f(a(b))", open 1 gives 6.
size_t ClosingParenthesis(std::string_view code, size_t open) {
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == '(') ++depth;
        if (code[i] == ')' && --depth == 0) return i;
    }
    return code.size();
}

// What follows the name is not checked: "Format" also matches at "FormatNumber(" unless the name
// includes its "(".
bool CallAt(std::string_view code, size_t at, std::string_view name) {
    return code.substr(at, name.size()) == name && (at == 0 || !IsWordChar(code[at - 1]));
}

}
