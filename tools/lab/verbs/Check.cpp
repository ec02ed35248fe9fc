/*
 * Runs the content checks on one driver, then prints the number of mistakes, read from Faults.
 */
#include "lab/ContentCheck.h"
#include "lab/Verb.h"

#include <cstdio>

namespace {

class CheckVerb final : public Verb {
    bool Run() override {
        Driver driver(options);
        ContentCheck::RunAll(driver);
        std::printf("%zu mistakes\n", Faults::Count());
        return true;
    }
};

}

LAB_VERB(CheckVerb, "check", "Verifies the content against what the code expects of it");
