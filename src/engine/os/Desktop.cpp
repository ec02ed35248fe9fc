// The Linux desktop's answers to Os.h.
#include "engine/os/Os.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>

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

} // namespace

namespace Os {

void UseDesktop() {
    DeviceFacts& facts = Device();
    facts.locale = DesktopLocale().value_or(facts.locale);
    if (utsname system{}; uname(&system) == 0) {
        facts.operatingSystem = std::string(system.sysname) + " " + system.release;
        facts.processorName = system.machine;
    }
    Hooks().openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    Hooks().keepScreenAwake = [](bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
}

void WatchNetwork() { Hooks().isReachable = HasNetworkInterface; }

} // namespace Os
