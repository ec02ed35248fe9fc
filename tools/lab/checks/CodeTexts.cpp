// Every text id that the game's code names, as a quoted seven-digit number, is a text of the content. A missing one
// shows as its bare number; the bake's list of untranslated texts then covers the other languages.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace {

// The sources are read from the project's folder, where the tests and the lab are run.
constexpr const char* kGameSources = "src/game";

// Ids that the code looks up only when the table has them: the propeller's wording copied over a rocket's.
constexpr std::string_view kReadOnlyWhenPresent[] = {"2005017", "2025030"};

struct Use {
    std::string id;
    std::string where; // file:line
};

std::vector<Use> TextIdsNamedIn(const std::filesystem::path& file) {
    static const std::regex kQuotedId(R"id("([0-9]{7})")id");
    std::vector<Use> uses;
    const std::string source = Files::Read(file.string()).value_or("");
    int line = 1;
    size_t counted = 0;
    for (auto match = std::sregex_iterator(source.begin(), source.end(), kQuotedId); match != std::sregex_iterator();
         ++match) {
        const size_t at = size_t(match->position(0));
        line += int(std::count(source.begin() + std::ptrdiff_t(counted), source.begin() + std::ptrdiff_t(at), '\n'));
        counted = at;
        uses.push_back({(*match)[1].str(), file.generic_string() + ":" + std::to_string(line)});
    }
    return uses;
}

}

void ContentCheck::ExpectTextsNamedIn(const std::string& folder) {
    for (const std::filesystem::path& file : ContentCheck::SourcesIn(folder)) {
        for (const Use& use : TextIdsNamedIn(file)) {
            if (std::ranges::find(kReadOnlyWhenPresent, use.id) != std::end(kReadOnlyWhenPresent)) continue;
            ExpectText(use.id, use.where);
        }
    }
}

CONTENT_CHECK(CodeTexts) {
    if (ContentCheck::GameSources()) ContentCheck::ExpectTextsNamedIn(kGameSources);
}

// A number that the code puts beside a unit of its own ("{0}h", "{0:D2} days", "{0}M") shows that unit in English
// in every language: the units are texts of the tables (game/core/UnitTexts.h). Log lines are the developers'.
CONTENT_CHECK(CodeUnits) {
    static const std::regex kUnitAfterNumber(
        R"re("[^"\n]*\{[0-9](:[^}]*)?\} ?(d|h|m|s|M|day|days|min|sec|hours?)\b[^"\n]*")re");
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        if (file.filename() == "UnitTexts.h") continue;
        const std::string source = Files::Read(file.string()).value_or("");
        for (auto match = std::sregex_iterator(source.begin(), source.end(), kUnitAfterNumber);
             match != std::sregex_iterator(); ++match) {
            const size_t at = size_t(match->position(0));
            const size_t lineStart = source.rfind('\n', at) + 1;
            // A log line speaks to developers.
            if (source.substr(lineStart, at - lineStart).find("Log") != std::string::npos) continue;
            const int line = 1 + int(std::count(source.begin(), source.begin() + std::ptrdiff_t(at), '\n'));
            Fault("{0}:{1}: {2} writes its unit in the code", file.generic_string(), line, match->str());
        }
    }
}
