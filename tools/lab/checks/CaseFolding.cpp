// The game compares text without regard to case through Strings::FoldCase alone, which folds the case of every script:
// a player's name, message or search in Cyrillic, Greek or accented Latin letters is compared as one in plain Latin
// is. A lowering of ASCII letters alone in the game's code is the mistake.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <regex>

CONTENT_CHECK(CaseFolding) {
    static const std::regex kAsciiCase(
        R"re(\b(Strings::ToLower|Strings::ToUpper|std::tolower|std::toupper|towlower|towupper)\s*\()re");
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        const std::string source = Files::Read(file.string()).value_or("");
        // Each name the expression finds says "lower" or "upper"; the expression is slow on a file that says neither.
        if (source.find("ower") == std::string::npos && source.find("pper") == std::string::npos) continue;
        for (auto match = std::sregex_iterator(source.begin(), source.end(), kAsciiCase);
             match != std::sregex_iterator(); ++match) {
            const auto at = source.begin() + std::ptrdiff_t(match->position(0));
            Fault("{0}:{1}: {2} folds the case of ASCII letters alone: compare with Strings::FoldCase",
                  file.generic_string(), 1 + std::count(source.begin(), at, '\n'), (*match)[1].str());
        }
    }
}
