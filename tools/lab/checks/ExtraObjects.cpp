// An event's button at home may carry an extra object of its template ("Start!" over the 24-hour rescue's yard) that
// its event shows and hides beside the node; where the template gives none, the node that the button loaded stands in
// for it. Code outside the button reads it as ActivityButton::ExtraObject, which is none then: the rescue's button hid
// its extra object, that is its whole node, once its window had been opened, and left a hole in the column.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <regex>

CONTENT_CHECK(ExtraObjects) {
    static const std::regex kRead(R"((\.|->)btnObj\b)");
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        if (file.filename().string().starts_with("ActivityButton.")) continue;
        const std::string source = Files::Read(file.string()).value_or("");
        if (source.find("btnObj") == std::string::npos) continue;
        const std::string code = ContentCheck::WithoutComments(source, ContentCheck::TextsKept::Nothing);
        for (auto match = std::sregex_iterator(code.begin(), code.end(), kRead); match != std::sregex_iterator();
             ++match) {
            const auto at = code.begin() + std::ptrdiff_t(match->position(0));
            Fault("{0}:{1}: reads an event button's btnObj, which is its whole node where its template gives no extra "
                  "object: use ExtraObject()",
                  file.generic_string(), 1 + std::count(code.begin(), at, '\n'));
        }
    }
}
