// What the code puts into a player's text by itself: a number (which reads as a count in one form a language only
// through NumberU) and a word of the code's own (which stays English in every language: it belongs in the tables).
#include "lab/ContentCheck.h"
#include "lab/checks/CodeScan.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace player_texts {

// The calls whose arguments a player reads.
constexpr std::string_view kTextCalls[] = {
    "SetTextStr", "SetTextLocalizeStr", "SetText",    "GetFormatText", "GetCountText", "GetFormatTextByCount",
    "ShowTip",    "InitWithText",       "SetDescTxt", "ShowPlain"};
// The number conversions that bypass NumberU.
constexpr std::string_view kRawNumbers[] = {"std::to_string(", "StringEx::ToStringIntCach(",
                                            "StringEx::ToStringLongCatch(", "FormatNumber(", "Format("};
// Calls that take a text id rather than a text.
constexpr std::string_view kTextIdCalls[] = {"GetText(", "GetTextWithoutLocation(", "SetTextId(", "HasLanguageKey("};
// Words that every language shows as they stand: a name for a player who has none, and the label of a player's id.
constexpr std::string_view kKeptWords[] = {"Player", "ID:"};

using CodeScan::CallAt;
using CodeScan::IsWordChar;

// The end of the literal, character or comment that starts at `at`, or `at` itself when none does.
size_t SkipQuoted(std::string_view s, size_t at) {
    const char c = s[at];
    if (c == '"') {
        if (at > 0 && s[at - 1] == 'R') {
            const size_t open = s.find('(', at);
            const std::string close = ")" + std::string(s.substr(at + 1, open - at - 1)) + "\"";
            const size_t end = s.find(close, open);
            return end == std::string_view::npos ? s.size() : end + close.size();
        }
        size_t i = at + 1;
        while (i < s.size() && s[i] != '"') i += s[i] == '\\' ? 2 : 1;
        return std::min(i + 1, s.size());
    }
    if (c == '\'') {
        // 86'400 is a number.
        if (at > 0 && std::isxdigit(static_cast<unsigned char>(s[at - 1])) && at + 1 < s.size() &&
            std::isxdigit(static_cast<unsigned char>(s[at + 1])))
            return at + 1;
        size_t i = at + 1;
        while (i < s.size() && s[i] != '\'') i += s[i] == '\\' ? 2 : 1;
        return std::min(i + 1, s.size());
    }
    if (s.substr(at, 2) == "//") {
        const size_t end = s.find('\n', at);
        return end == std::string_view::npos ? s.size() : end;
    }
    if (s.substr(at, 2) == "/*") {
        const size_t end = s.find("*/", at + 2);
        return end == std::string_view::npos ? s.size() : end + 2;
    }
    return at;
}

// The closing parenthesis of the one at `open`.
size_t Closing(std::string_view s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size();) {
        if (const size_t skipped = SkipQuoted(s, i); skipped != i) {
            i = skipped;
            continue;
        }
        if (s[i] == '(') ++depth;
        if (s[i] == ')' && --depth == 0) return i;
        ++i;
    }
    return s.size();
}

// The name of the call whose parentheses hold `at`, within [from, at).
std::string_view EnclosingCall(std::string_view s, size_t from, size_t at) {
    int depth = 0;
    for (size_t i = at; i-- > from;) {
        if (s[i] == ')') ++depth;
        if (s[i] == '(' && depth-- == 0) {
            size_t start = i;
            while (start > from && (IsWordChar(s[start - 1]) || s[start - 1] == ':')) --start;
            return s.substr(start, i - start);
        }
    }
    return {};
}

bool EndsWith(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.ends_with(end); }

// The literal's text less its rich-text tags and placeholders has a word of two Latin letters or more.
bool HasLatinWord(std::string_view literal) {
    int run = 0;
    for (size_t i = 0; i < literal.size(); ++i) {
        const char c = literal[i];
        if (c == '<' || c == '{') {
            const size_t end = literal.find(c == '<' ? '>' : '}', i);
            if (end == std::string_view::npos) break;
            i = end;
            run = 0;
            continue;
        }
        run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

}

using namespace player_texts;

std::vector<ContentCheck::PlayerTextFault> ContentCheck::PlayerTextFaults(std::string_view source) {
    std::vector<PlayerTextFault> faults;
    const auto lineOf = [&](size_t at) {
        return 1 + int(std::count(source.begin(), source.begin() + ptrdiff_t(at), '\n'));
    };
    for (size_t i = 0; i < source.size();) {
        if (const size_t skipped = SkipQuoted(source, i); skipped != i) {
            i = skipped;
            continue;
        }
        const auto call = std::ranges::find_if(kTextCalls, [&](std::string_view name) {
            return CallAt(source, i, name) && source.substr(i + name.size(), 1) == "(";
        });
        if (call == std::end(kTextCalls)) {
            ++i;
            continue;
        }
        const size_t open = i + call->size(), close = Closing(source, open);
        // A log line speaks to developers.
        const size_t lineStart = source.rfind('\n', i) + 1;
        const bool logged = source.substr(lineStart, i - lineStart).find("Log") != std::string_view::npos;
        for (size_t at = open + 1; at < close && !logged;) {
            if (source[at] == '"') {
                const size_t end = SkipQuoted(source, at);
                const std::string_view literal = source.substr(at + 1, end - at - 2);
                const std::string_view caller = EnclosingCall(source, open, at);
                const bool ownText = caller.empty() || caller == *call || EndsWith(caller, "Format") ||
                                     EndsWith(caller, "FormatCounts") || caller == "std::string";
                if (ownText && HasLatinWord(literal) && std::ranges::find(kKeptWords, literal) == std::end(kKeptWords))
                    faults.push_back({lineOf(at), "\"" + std::string(literal) + "\" is a word of the code's own"});
                at = end;
                continue;
            }
            if (const size_t skipped = SkipQuoted(source, at); skipped != at) {
                at = skipped;
                continue;
            }
            const auto raw =
                std::ranges::find_if(kRawNumbers, [&](std::string_view name) { return CallAt(source, at, name); });
            if (raw != std::end(kRawNumbers)) {
                const std::string_view caller = EnclosingCall(source, open, at);
                const bool textId = std::ranges::any_of(kTextIdCalls, [&](std::string_view name) {
                    return EndsWith(caller, name.substr(0, name.size() - 1));
                });
                if (!textId) {
                    faults.push_back(
                        {lineOf(at), std::string(*raw) + "...) puts a number into the text without NumberU"});
                    at = Closing(source, source.find('(', at));
                    continue;
                }
            }
            ++at;
        }
        i = close;
    }
    return faults;
}

CONTENT_CHECK(CodeNumbers) {
    const auto files = ContentCheck::PlayersTextSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        for (const ContentCheck::PlayerTextFault& fault :
             ContentCheck::PlayerTextFaults(Files::Read(file.string()).value_or("")))
            Fault("{0}:{1}: {2}", file.generic_string(), fault.line, fault.what);
    }
}
