// larkbloom-bake: turns the content folder into the files that the game loads.
#include "bake/Baker.h"
#include "bake/art/ContactSheet.h"
#include "engine/assets/Assets.h"
#include "engine/os/Os.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <thread>

int main(int argc, char** argv) {
    Bake::Options options;
    options.cache = Os::UserCacheFolder("larkbloom") + "/bake";
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> stepNames;
    for (const Bake::Step& step : Bake::RegisteredSteps()) stepNames.push_back(step.name);

    CLI::App app("Turns Larkbloom's content sources into the files that the game loads.");
    app.add_option("--content", options.content, "The folder of sources")->required();
    app.add_option("--out", options.out, "The folder to bake into")->required();
    app.add_option("--cache", options.cache, "Where results are kept; work trees can share it")->capture_default_str();
    app.add_option("-j,--jobs", options.jobs, "How many jobs run at once")->envname("JOBS")->check(CLI::PositiveNumber);
    app.add_option("--fresh", options.freshSteps, "Run a step's jobs even when they are cached")
        ->check(CLI::IsMember(stepNames));
    app.add_flag("-v,--verbose", options.verbose, "Repeat the warnings of cached jobs");
    std::vector<std::string> pictures;
    app.add_option("--sheet", pictures, "Instead of baking, draw these recipes or art files into the PNG file --out")
        ->allow_extra_args(false);
    CLI11_PARSE(app, argc, argv);
    // Whatever a source names is resolved from the sources, never from a content folder that lies about.
    Assets::MountNothing();

    std::vector<Bake::Step> steps = Bake::RegisteredSteps();
    if (!pictures.empty())
        steps = {Bake::ContactSheetStep(pictures, std::exchange(options.out, options.cache + "/sheet"))};

    const auto start = std::chrono::steady_clock::now();
    const Bake::Summary summary = Bake::Run(options, steps);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    for (const std::string& line : summary.warnings) fmt::print(stderr, "{}\n", line);
    for (const std::string& line : summary.errors) fmt::print(stderr, "{}\n", line);
    if (options.verbose || summary.jobsRun > 0 || summary.filesWritten > 0)
        fmt::print("bake: {} jobs run, {} cached, {} files written in {:.2f} s\n", summary.jobsRun, summary.jobsCached,
                   summary.filesWritten, took.count());
    return summary.errors.empty() ? 0 : 1;
}
