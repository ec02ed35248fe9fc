// Everything that the game asks of the device apart from its window. A port to another platform replaces this folder;
// tests and tools replace the facts (Os::Device) and the actions (Os::Hooks).
#pragma once

#include "engine/core/Callback.h"
#include "engine/os/Http.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class DeviceClass { High, MidHigh, MidLow, Low };

// The hardware figures default to those of a strong device: on a desktop they say little about what it can draw.
struct DeviceFacts {
    std::string model = "Desktop";
    std::string codeName = "desktop"; // the maker's internal name of the model
    std::string name = "Desktop";     // what its owner calls it
    std::string operatingSystem = "Linux";
    std::string locale = "en_US"; // language and region

    int screenWidth = 1440; // of the display, in pixels; not of the window
    int memoryMb = 8192;
    std::string processorName = "Generic";
    int processorCount = 8;
    int processorMhz = 3000;

    std::string graphicsApi = "OpenGLES3";
    std::string graphicsName = "Generic";
    std::string graphicsVendor = "Generic";
    std::string graphicsVersion = "OpenGL ES 3.0";
    int graphicsMemoryMb = 4096;
    int shaderLevel = 35;
    int maxTextureSize = 4096;
    float dpi = 96;
    bool supportsAstc = true;
    bool isHandheld = false;

    std::string LanguageCode() const; // "en"
    std::string Region() const;       // "US", or empty
};

// An empty hook does nothing, and the network counts as reachable.
struct OsHooks {
    std::function<void(int milliseconds)> vibrate;
    std::function<bool(const std::string& url)> openUrl;
    std::function<bool()> requestReview;
    std::function<bool()> isReachable;
    std::function<void(bool awake)> keepScreenAwake;
    // A window that says what went wrong, for when the game cannot start; false when none could be shown.
    std::function<bool(const std::string& title, const std::string& message)> showError;
    // Runs on a worker. When empty, the request is really made.
    std::function<HttpResponse(const HttpRequest&)> httpGet;
};

namespace Os {

DeviceFacts& Device();
OsHooks& Hooks();
// Takes this computer's names and locale and installs the hooks that really act. The game calls it; tests don't.
void UseDesktop();
// Makes reachability follow this computer's network (any interface up but loopback). Only for a game against a server
// elsewhere: the embedded ones need none, and one on this computer is reached without.
void WatchNetwork();
// Sets the hardware figures to those of a typical device of the class.
void Imitate(DeviceClass deviceClass);
// "high", "mid-high", "mid-low", "low", or 0 to 3.
std::optional<DeviceClass> ParseDeviceClass(std::string_view text);

// $XDG_DATA_HOME/<app> and $XDG_CACHE_HOME/<app>, with the standard fall-backs. The game names its own folder.
std::string DefaultDataFolder(std::string_view app);
std::string UserCacheFolder(std::string_view app);
std::string ExecutableFolder();
// Creates the folder, closed to other users; throws with a message fit for the player when it can't be written.
void SetDataFolder(const std::string& folder);
// "2.34.0"
std::string_view AppVersion();

// Where saves and downloads go. Until it is set, a fresh temporary folder.
const std::string& DataFolder();
// For a tool or a test to call as it ends.
void RemoveTemporaryDataFolder();

void Vibrate(int milliseconds);
// Web, mail and store addresses only. False when nothing opened it.
bool OpenUrl(const std::string& url);
std::string EscapeUrl(std::string_view text);
// False when the platform has no review prompt.
bool RequestReview();
bool IsReachable();
void KeepScreenAwake(bool awake);
// Tells the player why the game cannot go on, where a game that simply never appeared would say nothing: on the
// standard error, and in a window of the system's own when there is a desktop.
void ShowError(const std::string& title, const std::string& message);
// Answers on the main thread in a later frame.
void HttpGet(const std::string& url, float timeoutSeconds, Callback<const HttpResponse&> done);

// The main loop ends after this frame.
void Quit();
// For a tool that plays on where a player would have left.
void CancelQuit();
bool IsQuitting();

} // namespace Os
