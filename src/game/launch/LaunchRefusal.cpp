#include "game/launch/LaunchRefusal.h"

#include "engine/core/Format.h"
#include "engine/os/Os.h"
#include "game/config/language/LanguageMgr.h"

namespace {

constexpr std::string_view kTitle = "Larkbloom";

std::string Text(const char* id, std::string_view english) {
    return LanguageMgr::LanguageReady() ? LanguageMgr::GetText(id) : std::string(english);
}

}

namespace LaunchRefusal {

std::string Words(std::string_view reason) {
    return Format("{0}\n\n{1}\n\n{2}", Text("7060002", "Larkbloom could not start"), reason,
                  Text("7060005", "Larkbloom closes when you close this message."));
}

void End(std::string_view reason) {
    Os::ShowError(std::string(kTitle), Words(reason));
    Os::Quit();
}

}
