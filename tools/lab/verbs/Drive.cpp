#include "lab/Script.h"
#include "lab/Verb.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <sstream>

namespace {

class DriveVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("SCRIPT", script, "A file of steps, or the steps themselves with ';' between them")
            ->required();
        command.footer("Steps (points are fractions of the screen from its top left):\n" + Script::Help());
    }

    bool Run() override {
        if (const std::ifstream file(script); file) script = (std::ostringstream() << file.rdbuf()).str();
        options.draw = Script::TakesPictures(script);
        Driver driver(options);
        Script::Run(driver, script);
        return true;
    }

    std::string script;
};

}

LAB_VERB(DriveVerb, "drive", "Plays a script of taps, waits and checks");
