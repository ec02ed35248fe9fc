/*
 * Plays a script against a driver, with the steps given as a file or directly as text. The script
 * is read first because its steps decide whether the driver draws, and the server is chosen before
 * the driver is built.
 */
#include "lab/Script.h"
#include "lab/Verb.h"
#include "services/Services.h"
#include "services/remote/RemoteLink.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <sstream>

namespace {

class DriveVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("SCRIPT", script, "A file of steps, or the steps themselves with ';' between them")
            ->required();
        command
            .add_option("--server", server,
                        "Play against a larkbloom-server (ws://host:port) in place of the save folder's settings.json")
            ->check([](const std::string& address) {
                // CLI11 takes an empty string as a valid value and any other as the error to show.
                return RemoteLink::IsAddress(address) ? std::string() : std::string("is ws://host:port or wss://");
            });
        command.footer("Steps (points are fractions of the screen from its top left):\n" + Script::Help());
    }

    bool Run() override {
        // If SCRIPT does not open as a file, its text is kept and run as the steps.
        if (const std::ifstream file(script); file) script = (std::ostringstream() << file.rdbuf()).str();
        options.draw = Script::TakesPictures(script);
        if (!server.empty()) Services::UseServer(server);
        options.paceWithAServer = true;
        Driver driver(options);
        Script::Run(driver, script);
        return true;
    }

    std::string script;
    std::string server;
};

}

LAB_VERB(DriveVerb, "drive", "Plays a script of taps, waits and checks");
