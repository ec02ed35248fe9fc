/*
 * Holds the facts about the device, the hooks that act on it, the data folder and the wish to
 * quit, each as one shared state for the process. Most actions look up their hook at the moment of
 * the call, and fall back on a fixed answer or do nothing when it is empty. The data folder is
 * either set explicitly or made as a temporary one when first asked for; both ways confine file
 * access to it. Web requests run on a worker and answer through a callback.
 */
#include "engine/os/Os.h"

#include "engine/core/Jobs.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace {

struct TypicalDevice {
    std::string_view name;
    int screenWidth;
    int memoryMb;
    int processorCount;
    int processorMhz;
    int graphicsMemoryMb;
};

// In the order of DeviceClass.
constexpr std::array<TypicalDevice, 4> kTypicalDevices{{
    {"high", 1440, 8192, 8, 3000, 4096},
    {"mid-high", 1080, 4096, 8, 2200, 1024},
    {"mid-low", 720, 3072, 4, 2000, 512},
    {"low", 540, 2048, 4, 1400, 256},
}};

// The path is empty until a folder is chosen. The temporary one is filled in only when DataFolder
// makes it, so RemoveTemporaryDataFolder leaves a folder set by SetDataFolder alone.
struct DataFolderChoice {
    std::mutex mutex;
    std::string path;
    std::string temporary;
};

DataFolderChoice dataFolderChoice;
bool quitRequested = false;

// Only an absolute path in the variable counts. Without one, a HOME of /home/me gives
// /home/me/.local/share/<app> for data; without HOME the path starts at the current folder.
std::string XdgFolder(const char* variable, const char* underHome, std::string_view app) {
    const char* chosen = std::getenv(variable);
    if (chosen && chosen[0] == '/') return fmt::format("{}/{}", chosen, app);
    const char* home = std::getenv("HOME");
    return fmt::format("{}/{}/{}", home ? home : ".", underHome, app);
}

} // namespace

// Without an underscore the whole locale is the language: both "de_DE" and "de" give "de".
std::string DeviceFacts::LanguageCode() const { return locale.substr(0, locale.find('_')); }

std::string DeviceFacts::Region() const {
    const size_t separator = locale.find('_');
    return separator == std::string::npos ? "" : locale.substr(separator + 1);
}

namespace Os {

// Built at the first call, so other static objects can use it while they are being constructed.
DeviceFacts& Device() {
    static DeviceFacts facts;
    return facts;
}

OsHooks& Hooks() {
    static OsHooks hooks;
    return hooks;
}

// Changes these five figures only; the graphics names, texture size and the rest stay as they
// were.
void Imitate(DeviceClass deviceClass) {
    const TypicalDevice& typical = kTypicalDevices.at(static_cast<size_t>(deviceClass));
    DeviceFacts& facts = Device();
    facts.screenWidth = typical.screenWidth;
    facts.memoryMb = typical.memoryMb;
    facts.processorCount = typical.processorCount;
    facts.processorMhz = typical.processorMhz;
    facts.graphicsMemoryMb = typical.graphicsMemoryMb;
}

// Matches exactly, by name or by place in the table: "mid-low" and "2" both give MidLow.
std::optional<DeviceClass> ParseDeviceClass(std::string_view text) {
    for (size_t i = 0; i < kTypicalDevices.size(); ++i)
        if (text == kTypicalDevices[i].name || text == std::to_string(i)) return static_cast<DeviceClass>(i);
    return std::nullopt;
}

std::string DefaultDataFolder(std::string_view app) { return XdgFolder("XDG_DATA_HOME", ".local/share", app); }

std::string UserCacheFolder(std::string_view app) { return XdgFolder("XDG_CACHE_HOME", ".cache", app); }

// On Linux this link leads to the running program, wherever it was started from.
std::string ExecutableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

void SetDataFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code failed;
    fs::create_directories(folder, failed);
    // The save and the install's credential live here: closed to others, and what the owner chose for themselves stays.
    const fs::perms owner = failed ? fs::perms::none : fs::status(folder, failed).permissions() & fs::perms::owner_all;
    // Mode 755 becomes 700. Mode 555 becomes 500, which the next check turns down with a message
    // of its own.
    if (!failed) fs::permissions(folder, owner, failed);
    if (!failed && (owner & fs::perms::owner_write) == fs::perms::none)
        throw std::runtime_error("The data folder " + folder +
                                 " is read-only, as its owner made it: the game cannot save.");
    // Asks the system itself, as the mode bits do not show a read-only file system. Execute
    // permission is needed to reach anything inside the folder.
    if (failed || access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("The data folder " + folder + " cannot be written.");
    const std::scoped_lock lock(dataFolderChoice.mutex);
    // Resolves links and relative parts, which needs the folder to exist by now.
    dataFolderChoice.path = std::filesystem::canonical(folder);
    // Every path below it is opened beneath it, no link followed in any part of it.
    Files::Confine(dataFolderChoice.path);
}

const std::string& DataFolder() {
    // Held while the folder is made, so that two threads asking first get the same one.
    const std::scoped_lock lock(dataFolderChoice.mutex);
    if (dataFolderChoice.path.empty()) {
        dataFolderChoice.path = dataFolderChoice.temporary = Files::CreateTemporaryFolder();
        Files::Confine(dataFolderChoice.path);
    }
    return dataFolderChoice.path;
}

void RemoveTemporaryDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolderChoice.temporary, ignored);
}

void Vibrate(int milliseconds) {
    if (Hooks().vibrate) Hooks().vibrate(milliseconds);
}

bool OpenUrl(const std::string& url) {
    const bool allowed = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:") ||
                         url.starts_with("market://");
    return allowed && Hooks().openUrl && Hooks().openUrl(url);
}

// Works byte by byte, so a UTF-8 letter becomes several escapes: "a b/é" gives "a%20b%2F%C3%A9".
// The slash is escaped too, so pass a path in segments.
std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The limit of 128 keeps the C locale from counting other bytes as letters.
        const bool plain = (byte < 128 && std::isalnum(byte)) || c == '-' || c == '.' || c == '_' || c == '~';
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

bool RequestReview() { return Hooks().requestReview && Hooks().requestReview(); }

bool IsReachable() { return !Hooks().isReachable || Hooks().isReachable(); }

void KeepScreenAwake(bool awake) {
    if (Hooks().keepScreenAwake) Hooks().keepScreenAwake(awake);
}

void ShowError(const std::string& title, const std::string& message) {
    // Written and flushed before the hook runs, so the message is out even if no window can be
    // shown.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
    if (Hooks().showError) Hooks().showError(title, message);
}

// Both jobs share the response, which starts as the answer for an unreachable network.
// Reachability is asked here on the caller's thread; the worker replaces the response only if it
// holds, and done reads it afterwards. The size and stall limits are HttpRequest's defaults.
void HttpGet(const std::string& url, float timeoutSeconds, Callback<const HttpResponse&> done) {
    const auto response = std::make_shared<HttpResponse>(0, "", "the network is not reachable");
    Jobs::Run(
        [response, url, timeoutSeconds, reachable = IsReachable()] {
            if (reachable) *response = Http::Get({.url = url, .timeoutSeconds = timeoutSeconds});
        },
        Unowned([response, done = std::move(done)] { done(*response); }));
}

// Only raises a flag, which CancelQuit can lower again before the loop looks at IsQuitting.
void Quit() { quitRequested = true; }
void CancelQuit() { quitRequested = false; }

std::string_view AppVersion() { return LARKBLOOM_VERSION; }

bool IsQuitting() { return quitRequested; }

} // namespace Os
