// The driver's script language: one step a line (or between semicolons), `#` for comments, quotes round blanks.
#pragma once

#include "lab/Driver.h"

#include <span>

namespace Script {

using Args = std::span<const std::string>;

struct Step {
    // "tap NODE [SECONDS]": the words outside brackets say how many arguments it needs.
    std::string_view usage;
    std::string_view help;
    void (*run)(Driver& driver, Args args);
};

// At namespace scope: const bool added = Script::AddSteps({{"name ARG", "What it does", [](Driver&, Args) {...}}});
bool AddSteps(std::initializer_list<Step> steps);
std::string Help();

// Throws at the first step that fails or records a fault, and names it.
void Run(Driver& driver, std::string_view script);
bool TakesPictures(std::string_view script);

// An argument as a number; `fallback` when it was left out.
float Number(Args args, size_t index, float fallback = 0);

}
