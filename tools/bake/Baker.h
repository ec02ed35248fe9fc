// Runs the steps over a content folder and installs what they made.
#pragma once

#include "bake/Step.h"

namespace Bake {

struct Options {
    std::string content;
    std::string out;
    std::string cache;
    int jobs = 1;
    std::vector<std::string> freshSteps; // their jobs run even when cached
    bool verbose = false;
};

struct Summary {
    std::vector<std::string> errors; // "file:line: error: what", sorted
    std::vector<std::string> warnings;
    int jobsRun = 0;
    int jobsCached = 0;
    int filesWritten = 0;
};

std::vector<Step>& RegisteredSteps();

// A bake with errors leaves the baked folder as it was.
Summary Run(const Options& options, std::vector<Step> steps);

// "*" stands for any run of characters.
bool Matches(std::string_view pattern, std::string_view text);

} // namespace Bake
