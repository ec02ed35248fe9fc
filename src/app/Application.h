// Puts the engine, the services and the game together. The game's own main() and the lab both start through it.
#pragma once

#include "engine/os/Display.h"
#include "engine/os/Os.h"

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    // Empty: a temporary folder.
    std::string dataFolder;
    DisplayOptions display;
    DeviceClass tier = DeviceClass::High;
    uint64_t seed = 1;
    bool sound = false;
    // Whether reachability follows this computer's network, for a game against a server elsewhere. The lab's worlds
    // and the tests set it themselves.
    bool watchNetwork = false;
};

namespace Application {

// The whole of a game: opens, launches and runs it until the player quits, then closes. A game that cannot start
// says why (Os::ShowError) and gives EXIT_FAILURE.
int Play(const AppOptions& options);

// Throws, with a message fit for the player, when the game cannot run here.
void Open(const AppOptions& options);
// Loads the launch scene, from which the game takes over.
void Launch();
// Runs frames in real time until the player quits.
void Run();
// Lets the game see that it is quitting, and commits what it saves then.
void Close();

}
