#include "app/Application.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "engine/core/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/launch/LaunchRefusal.h"
#include "game/player/SaveTraces.h"
#include "game/ui/services/ServicePresenters.h"
#include "game/ui/windows/SceneMgr.h"
#include "services/Services.h"
#include "services/remote/RemoteLink.h"

#include <chrono>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

void SetPaused(bool paused) {
    Audio::SetPaused(paused);
    Scenes::NotifyAppPause(paused);
    Prefs::Commit();
}

// A minimised game runs no frames; the first one afterwards accounts for the time away.
void WaitWhileMinimised() {
    if (!Display::Minimised()) return;
    SetPaused(true);
    while (Display::Minimised() && !Display::CloseRequested()) Display::PumpEvents();
    SetPaused(false);
}

// A server elsewhere is out of reach without a network, and the game says so at once rather than waiting on it. One on
// this computer is always within reach, and the embedded databases need no network at all.
void WatchNetworkForTheServer() {
    const std::string& server = Services::Get().settings.server;
    if (!server.empty() && !RemoteLink::IsOnThisComputer(server)) Os::WatchNetwork();
}

// Vertical sync normally sets the pace. This holds it where there is none, with a little room so as not to fight it.
void KeepFrameRate(SteadyClock::time_point frameBegan) {
    constexpr double kShareOfFrame = 0.95;
    const int rate = Display::TargetFrameRate() > 0 ? Display::TargetFrameRate() : std::max(60, Display::RefreshRate());
    std::this_thread::sleep_until(frameBegan + std::chrono::duration<double>(kShareOfFrame / rate));
}

}

namespace Application {

int Play(const AppOptions& options) {
    try {
        Open(options);
        Launch();
        Run();
        Close();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // Said in the system's box, which the game ends with.
        Os::ShowError("Larkbloom", LaunchRefusal::Words(error.what()));
        return EXIT_FAILURE;
    }
}

void Open(const AppOptions& options) {
    if (DebugMgr::IsReleaseMode()) DebugEx::SetLogLevel(DebugEx::kLevelSilent);
    Assets::GetCatalogue();
    if (!options.dataFolder.empty()) Os::SetDataFolder(options.dataFolder);
    SaveTraces::Note(Os::DataFolder());
    Prefs::Open(Os::DataFolder());
    Services::Get().presenters = MakeServicePresenters();
    if (options.watchNetwork) WatchNetworkForTheServer();
    Os::Imitate(options.tier);
    Random::SetSeed(options.seed);
    Display::Open(options.display);
    if (options.sound) Audio::Open();
}

void Launch() {
    const std::string path = SceneName::PathOf(SceneName::kLaunch);
    const Template scene = Template::Load(path);
    if (!scene) Fail("The game's content is incomplete: {0} is missing.", path);
    Scenes::Replace(SceneName::kLaunch, scene.Root());
}

void Run() {
    Frame::SetRepeatable(false);
    for (SteadyClock::time_point last = SteadyClock::now(); !Os::IsQuitting() && !Display::CloseRequested();) {
        Display::PumpEvents();
        WaitWhileMinimised();
        const SteadyClock::time_point now = SteadyClock::now();
        Frame::Step(std::chrono::duration<double>(now - std::exchange(last, now)).count());
        KeepFrameRate(now);
    }
}

void Close() {
    Scenes::NotifyAppQuit();
    Prefs::Close();
    Jobs::WaitForAll();
    Audio::Close();
    Display::Close();
    Os::RemoveTemporaryDataFolder();
}

}
