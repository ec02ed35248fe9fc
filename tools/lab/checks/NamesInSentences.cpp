// A player's text (a name, a team's name) put into a sentence of the tables without its isolate: the sentence's own
// direction then takes over the name's marks and numbers ("Bo!" shows "!Bo" in an Arabic line), where
// TeamText::NameInSentence, or RichText::Isolate, keeps the name as its writer wrote it.
#include "lab/ContentCheck.h"
#include "lab/checks/CodeScan.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace names_in_sentences {

// The developers' own tools, which show what the developer typed.
constexpr std::string_view kNotPlayersTexts[] = {"/debug/", "/editor/"};

// The calls that put their arguments into a sentence of the tables.
constexpr std::string_view kSentenceCalls[] = {"GetFormatText(", "GetCountText(", "GetFormatTextByCount(",
                                               "GetTextAppendString("};
// The calls that keep a player's text as its writer wrote it.
constexpr std::string_view kIsolates[] = {"NameInSentence", "Isolate"};

using CodeScan::Blanked;
using CodeScan::ClosingParenthesis;
using CodeScan::IsWordChar;

// Whether the place `at` lies inside the parentheses of an isolating call that opens after `from`.
bool IsIsolated(std::string_view code, size_t from, size_t at) {
    int depth = 0;
    for (size_t i = at; i-- > from;) {
        if (code[i] == ')') ++depth;
        if (code[i] != '(' || depth-- > 0) continue;
        size_t start = i;
        while (start > from && (IsWordChar(code[start - 1]) || code[start - 1] == ':')) --start;
        const std::string_view call = code.substr(start, i - start);
        if (std::ranges::any_of(kIsolates, [&](std::string_view name) { return call.ends_with(name); })) return true;
        depth = 0;
    }
    return false;
}

}

std::vector<ContentCheck::PlayerTextFault> ContentCheck::NamesInSentences(std::string_view source) {
    // A player's name or a team's, as the game's records and the player's own data hold them.
    static const std::regex kPlayersText(
        R"(\b(NameOr|NameStr|senderName|playerName|_playerName|memberName|teamName|TeamName)\b|(\.|->)name\b)");
    const std::string code = names_in_sentences::Blanked(source);
    const std::string_view view = code;
    std::vector<PlayerTextFault> faults;
    for (const std::string_view call : names_in_sentences::kSentenceCalls) {
        for (size_t at = view.find(call); at != std::string_view::npos; at = view.find(call, at + 1)) {
            if (at > 0 && names_in_sentences::IsWordChar(view[at - 1])) continue;
            const size_t open = at + call.size() - 1, close = names_in_sentences::ClosingParenthesis(view, open);
            const std::string arguments(view.substr(open, close - open));
            for (auto found = std::sregex_iterator(arguments.begin(), arguments.end(), kPlayersText);
                 found != std::sregex_iterator(); ++found) {
                const size_t place = open + size_t(found->position());
                if (names_in_sentences::IsIsolated(view, open, place)) continue;
                const int line = 1 + int(std::count(view.begin(), view.begin() + ptrdiff_t(place), '\n'));
                faults.push_back({line, "a player's text \"" + found->str() +
                                            "\" goes into a sentence without its "
                                            "isolate (TeamText::NameInSentence)"});
                break;
            }
        }
    }
    std::ranges::sort(faults, {}, &PlayerTextFault::line);
    return faults;
}

CONTENT_CHECK(NamesInSentences) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        const std::string path = file.generic_string();
        if (std::ranges::any_of(names_in_sentences::kNotPlayersTexts,
                                [&](std::string_view part) { return path.find(part) != std::string::npos; }))
            continue;
        for (const ContentCheck::PlayerTextFault& fault :
             ContentCheck::NamesInSentences(Files::Read(file.string()).value_or("")))
            Fault("{0}:{1}: {2}", path, fault.line, fault.what);
    }
}
