#include "app/Application.h"
#include "services/Services.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <random>

namespace {

// The folder of the save under the user's data folder. Players have theirs already: it never changes.
constexpr std::string_view kFolderName = "larkbloom";

}

int main(int argc, char** argv) {
    AppOptions options{.dataFolder = Os::DefaultDataFolder(kFolderName),
                       .display = {.title = "Larkbloom"},
                       .seed = std::random_device()(),
                       .watchNetwork = true};
    std::string tier = "high";
    bool mute = false;
    std::string server;

    CLI::App app("Larkbloom: a match-3 game with a garden to bring back to life.", "larkbloom");
    app.set_version_flag("--version", "Larkbloom " LARKBLOOM_VERSION);
    app.add_option("--data-dir", options.dataFolder, "Where the save, settings and downloads live")
        ->capture_default_str();
    app.add_option("--tier", tier, "The class of device to behave as")
        ->check(CLI::IsMember({"high", "mid-high", "mid-low", "low"}))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "The seed of all chance (default: a new one each run)");
    app.add_flag("--mute", mute, "Leave the sound card alone");
    app.add_option("--server", server, "Play against a larkbloom-server (ws://host:port) in place of settings.json's");
    CLI11_PARSE(app, argc, argv);
    options.tier = *Os::ParseDeviceClass(tier);
    options.sound = !mute;
    if (!server.empty()) Services::UseServer(server);

    Os::UseDesktop();
    const int status = Application::Play(options);
    // All is saved by now. The managers are process-wide, and have no order in which they could be destroyed.
    std::fflush(nullptr);
    std::_Exit(status);
}
