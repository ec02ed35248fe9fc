// A number read back from what a label shows, where the code takes it for plain digits: a count is shown grouped
// ("2 450"), so a shown count compared with the digits of a number ("2450") never matches from 1000 on, and one parsed
// as digits reads as 2. The number itself, or NumberU::ReadHumenStr of the shown text, says what the label means.
#include "lab/ContentCheck.h"
#include "lab/checks/CodeScan.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <span>

namespace shown_numbers {

// The developers' own tools, whose fields hold what the developer typed.
constexpr std::string_view kNotPlayersTexts[] = {"/debug/", "/editor/"};

// Reading what a label shows.
constexpr std::string_view kShownReads[] = {"TextStr()", "ShownText()", "->Text()", ".Text()"};
// The same, where a number is parsed from it: a field's typed text may be parsed, a label's may not.
constexpr std::string_view kLabelReads[] = {"TextStr()", "ShownText()", "TextComponent()->Text()"};
// A number written as plain digits.
constexpr std::string_view kPlainDigits[] = {"to_string(", "ToStringIntCach(", "ToStringLongCatch(", "GetPlainStr("};
// Parsing digits.
constexpr std::string_view kParses[] = {"ParseInt(", "ParseInt64(", "ParseFloat(", "ParseDouble(", "stoi(",
                                        "stol(",     "stoll(",      "stof(",       "atoi("};

using CodeScan::Blanked;
using CodeScan::ClosingParenthesis;
using CodeScan::IsWordChar;

bool Holds(std::string_view part, std::span<const std::string_view> names) {
    return std::ranges::any_of(names, [&](std::string_view name) {
        for (size_t at = part.find(name); at != std::string_view::npos; at = part.find(name, at + 1))
            if (name.front() == '.' || name.front() == '-' || at == 0 || !IsWordChar(part[at - 1])) return true;
        return false;
    });
}

// Where the operand that ends at `at` begins, walking back over brackets.
size_t OperandStart(std::string_view code, size_t at) {
    int depth = 0;
    for (size_t i = at; i-- > 0;) {
        const char c = code[i];
        if (c == ')' || c == ']') ++depth;
        if ((c == '(' || c == '[') && depth-- == 0) return i + 1;
        if (depth > 0) continue;
        if (std::string_view(",;{}?").find(c) != std::string_view::npos) return i + 1;
        if (i > 0 && (code.substr(i - 1, 2) == "&&" || code.substr(i - 1, 2) == "||")) return i + 1;
    }
    return 0;
}

// Where the operand that begins at `at` ends.
size_t OperandEnd(std::string_view code, size_t at) {
    int depth = 0;
    for (size_t i = at; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth-- == 0) return i;
        if (depth > 0) continue;
        if (code.substr(i, 2) == "::") {
            ++i;
            continue;
        }
        if (std::string_view(",;{}?:").find(c) != std::string_view::npos) return i;
        if (code.substr(i, 2) == "&&" || code.substr(i, 2) == "||") return i;
    }
    return code.size();
}

}

using namespace shown_numbers;

std::vector<ContentCheck::PlayerTextFault> ContentCheck::ShownNumberReads(std::string_view source) {
    const std::string code = Blanked(source);
    const std::string_view view = code;
    std::vector<PlayerTextFault> faults;
    const auto lineOf = [&](size_t at) {
        return 1 + int(std::count(code.begin(), code.begin() + ptrdiff_t(at), '\n'));
    };
    for (size_t at = 1; at + 2 < view.size(); ++at) {
        const std::string_view op = view.substr(at, 2);
        if ((op != "==" && op != "!=") || std::string_view("=!<>").find(view[at - 1]) != std::string_view::npos ||
            view[at + 2] == '=')
            continue;
        const size_t leftFrom = OperandStart(view, at), rightFrom = at + 2;
        const std::string_view left = view.substr(leftFrom, at - leftFrom);
        const std::string_view right = view.substr(rightFrom, OperandEnd(view, rightFrom) - rightFrom);
        if ((Holds(left, kShownReads) && Holds(right, kPlainDigits)) ||
            (Holds(right, kShownReads) && Holds(left, kPlainDigits)))
            faults.push_back({lineOf(at), "compares a shown count with the plain digits of a number: compare numbers"});
    }
    for (const std::string_view parse : kParses) {
        for (size_t at = view.find(parse); at != std::string_view::npos; at = view.find(parse, at + 1)) {
            if (at > 0 && IsWordChar(view[at - 1])) continue;
            const size_t open = at + parse.size() - 1;
            const std::string_view argument = view.substr(open, ClosingParenthesis(view, open) - open);
            if (Holds(argument, kLabelReads))
                faults.push_back({lineOf(at), "reads a shown count as plain digits: keep the number, or read it with "
                                              "NumberU::ReadHumenStr"});
        }
    }
    std::ranges::sort(faults, {}, &PlayerTextFault::line);
    return faults;
}

CONTENT_CHECK(ShownNumbers) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        const std::string path = file.generic_string();
        if (std::ranges::any_of(kNotPlayersTexts,
                                [&](std::string_view part) { return path.find(part) != std::string::npos; }))
            continue;
        for (const ContentCheck::PlayerTextFault& fault :
             ContentCheck::ShownNumberReads(Files::Read(file.string()).value_or("")))
            Fault("{0}:{1}: {2}", path, fault.line, fault.what);
    }
}
