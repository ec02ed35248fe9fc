#include "game/launch/LaunchRefusal.h"

#include "engine/core/Format.h"
#include "engine/os/Os.h"
#include "game/config/language/LanguageMgr.h"

namespace {

constexpr std::string_view kTitle = "Larkbloom";

// The player's language once the launch has its texts; English before, and where the language has no text for it
// (a table that could not be read shows every text as its id).
std::string Text(const char* id, std::string_view english) {
    if (!LanguageMgr::LanguageReady()) return std::string(english);
    std::string text = LanguageMgr::GetText(id);
    return text.empty() || text == id ? std::string(english) : text;
}

}

namespace LaunchRefusal {

std::string CouldNotStart() { return Text("7060002", "Larkbloom could not start"); }

std::string Words(std::string_view reason) {
    return Format("{0}\n\n{1}\n\n{2}", CouldNotStart(), reason,
                  Text("7060005", "Larkbloom closes when you close this message."));
}

void End(std::string_view reason) {
    Os::ShowError(std::string(kTitle), Words(reason));
    Os::Quit();
}

}
