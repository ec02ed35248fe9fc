#include "lab/TurnedClocks.h"
#include "lab/Verb.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

class TurnedClockVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--script", only, "Only the scripts whose name holds this, such as \"8 years\"");
        command.add_option("--level", clocks.level, "The player's level")->capture_default_str();
        command
            .add_option("--levels", clocks.levelsWon,
                        "Levels both roads win at each true moment after the first wrong launch")
            ->capture_default_str();
        command
            .add_option("--levels-before", clocks.levelsBefore,
                        "Levels won on the save both roads start from, the day before the first moment")
            ->capture_default_str();
        command.add_option("--pictures", clocks.pictures,
                           "Save the first screen of each launch there, at --size, named by its moment");
    }

    bool Run() override {
        clocks.width = options.size.x;
        clocks.height = options.size.y;
        bool whole = true;
        for (const TurnedClocks::Script& script : TurnedClocks::Scripts()) {
            if (script.name.find(only) == std::string::npos) continue;
            const TurnedClocks::Outcome outcome = TurnedClocks::Compare(script, clocks);
            std::printf("%s: %zu differences from the honest road\n", script.name.c_str(), outcome.faults.size());
            for (const std::string& line : outcome.journal) std::printf("  %s\n", line.c_str());
            for (const std::string& fault : outcome.faults) std::printf("  fault: %s\n", fault.c_str());
            whole &= outcome.faults.empty();
        }
        return whole;
    }

    std::string only;
    TurnedClocks::Options clocks;
};

}

LAB_VERB(TurnedClockVerb, "turned-clock",
         "Plays each script of a clock turned by hand on a save beside its honest road, and names what differs");
