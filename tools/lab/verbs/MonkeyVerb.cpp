#include "lab/Gallery.h"
#include "lab/Monkey.h"
#include "lab/Verb.h"
#include "lab/Workers.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

class MonkeyVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--minutes", minutes, "Game time of each run")->capture_default_str();
        command.add_option("--runs", runs, "How many runs, with seeds counting up from --seed")->capture_default_str();
        command
            .add_option("--from", starts,
                        "The saves to start from, taken in turn: gallery screens such as home:40 or level:12, or "
                        "launch for a first launch")
            ->delimiter(',');
    }

    bool Run() override {
        bool allWell = true;
        RunInWorkers(
            runs, jobs, [this](int run) { return PlayOnce(run); },
            [&](int run, const WorkerResult& result) {
                allWell &= result.succeeded && result.faults == 0;
                std::printf("seed=%d from=%s %s faults=%zu %s\n", int(options.seed) + run, StartOf(run).c_str(),
                            result.succeeded ? "ok" : "FAILED", result.faults, result.text.c_str());
            });
        return allWell;
    }

    std::string PlayOnce(int run) {
        options.seed += run;
        Driver driver(options);
        const std::string start = StartOf(run);
        start == kFirstLaunch ? driver.Launch() : Gallery::Open(driver, start);
        Monkey monkey(driver, int(options.seed));
        try {
            monkey.Play(minutes * 60);
        } catch (const GameError& error) {
            Fail("{0}\n{1}", error.what(), monkey.Trail());
        }
        return Faults::Count() > 0 ? "\n" + monkey.Trail() : Format("actions={0}", monkey.ActionCount());
    }

    std::string StartOf(int run) const { return starts.empty() ? kFirstLaunch : starts[size_t(run) % starts.size()]; }

    static constexpr const char* kFirstLaunch = "launch";
    double minutes = 5;
    int runs = 1;
    std::vector<std::string> starts;
};

}

LAB_VERB(MonkeyVerb, "monkey", "Plays at random, and reports faults and input that stays blocked");
