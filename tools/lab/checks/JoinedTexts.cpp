// A text of the tables that the code joins to another piece before a label shows it: in Arabic each piece comes laid
// out from the right on its own, so the joined line reads its pieces in the wrong order. A whole sentence belongs in
// one text of the tables, its numbers and names in its placeholders.
#include "lab/ContentCheck.h"
#include "lab/checks/CodeScan.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>

namespace joined_texts {

// The calls whose argument a player reads.
constexpr std::string_view kTextCalls[] = {"SetTextStr(",   "SetTextLocalizeStr(", "SetText(",  "ShowTip(",
                                           "InitWithText(", "SetDescTxt(",         "ShowPlain("};
// The calls that answer a text ready for display, laid out for its language.
constexpr std::string_view kShownTexts[] = {
    "GetText(", "GetFormatText(", "GetCountText(", "GetFormatTextByCount(", "GetTextAppendString(",
    "Say(",     "RewardLength(",  "GetTime("};

using CodeScan::Blanked;
using CodeScan::CallAt;
using CodeScan::IsWordChar;

}

std::vector<ContentCheck::PlayerTextFault> ContentCheck::JoinedShownTexts(std::string_view source) {
    const std::string code = joined_texts::Blanked(source);
    const std::string_view view = code;
    std::vector<PlayerTextFault> faults;
    for (size_t i = 0; i < view.size(); ++i) {
        const auto call = std::ranges::find_if(
            joined_texts::kTextCalls, [&](std::string_view name) { return joined_texts::CallAt(view, i, name); });
        if (call == std::end(joined_texts::kTextCalls)) continue;
        // Along the call's own arguments: a joining + and a shown text, both directly among them.
        bool joins = false, shown = false;
        int depth = 0;
        size_t at = i + call->size() - 1;
        for (; at < view.size(); ++at) {
            const char c = view[at];
            if (c == '(' || c == '{' || c == '[') {
                ++depth;
                continue;
            }
            if (c == ')' || c == '}' || c == ']') {
                if (--depth == 0) break;
                continue;
            }
            if (depth != 1) continue;
            if (c == '+' && view[at + 1] != '+' && view[at + 1] != '=' && view[at - 1] != '+') joins = true;
            if (std::ranges::any_of(joined_texts::kShownTexts, [&](std::string_view name) {
                    // A qualified call counts by its last name: LanguageMgr::GetText(.
                    return joined_texts::CallAt(view, at, name);
                }))
                shown = true;
        }
        if (joins && shown) {
            const int line = 1 + int(std::count(view.begin(), view.begin() + ptrdiff_t(i), '\n'));
            faults.push_back({line, "a text of the tables joined to another piece: give the whole line one text"});
        }
        i = at;
    }
    return faults;
}

CONTENT_CHECK(JoinedTexts) {
    const auto files = ContentCheck::PlayersTextSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        const std::string path = file.generic_string();
        for (const ContentCheck::PlayerTextFault& fault :
             ContentCheck::JoinedShownTexts(Files::Read(file.string()).value_or("")))
            Fault("{0}:{1}: {2}", path, fault.line, fault.what);
    }
}
