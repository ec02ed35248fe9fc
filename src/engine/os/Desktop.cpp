// The Linux desktop's answers to Os.h.
#include "engine/os/Os.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <ranges>

namespace {

// "de_DE.UTF-8" gives "de_DE".
std::optional<std::string> DesktopLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view text = value;
        const std::string_view locale = text.substr(0, text.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") break;
        return std::string(locale);
    }
    return std::nullopt;
}

bool HasNetworkInterface() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true;
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        found |= (family == AF_INET || family == AF_INET6) && (entry->ifa_flags & IFF_RUNNING) &&
                 !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return found;
}

// Whether a program of that name would run from the search path.
bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    for (const auto part : std::views::split(std::string_view(path), ':')) {
        const std::string folder(part.begin(), part.end());
        if (access(((folder.empty() ? "." : folder) + "/" + std::string(program)).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// SDL hands the address to xdg-open and reports success before knowing whether it started, so without it a tap on a
// link would do nothing and say nothing: then the opening fails here, and the caller can tell the player.
bool OpenWithDesktop(const std::string& url) { return OnPath("xdg-open") && SDL_OpenURL(url.c_str()) == 0; }

} // namespace

namespace Os {

void UseDesktop() {
    DeviceFacts& facts = Device();
    facts.locale = DesktopLocale().value_or(facts.locale);
    if (utsname system{}; uname(&system) == 0) {
        facts.operatingSystem = std::string(system.sysname) + " " + system.release;
        facts.processorName = system.machine;
    }
    Hooks().openUrl = OpenWithDesktop;
    Hooks().keepScreenAwake = [](bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
    Hooks().showError = [](const std::string& title, const std::string& message) {
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
    };
}

void WatchNetwork() { Hooks().isReachable = HasNetworkInterface; }

} // namespace Os
