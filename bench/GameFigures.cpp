/*
 * Carries a bench's figures from its worker to the benchmark's counters, and gives the benches
 * shared steps for reaching a steady screen and measuring it. A play function brings its own
 * driver to the state it wants, steps it through still frames and returns text, which is split
 * into counters here. The frame helpers only step the driver, so the caller must have let the
 * screen settle first.
 */
#include "GameFigures.h"

#include "Allocations.h"
#include "engine/core/Format.h"
#include "engine/render/Renderer.h"
#include "game/ads/ADMgr.h"
#include "game/level/data/LevelText.h"
#include "lab/Driver.h"
#include "lab/LevelPlay.h"
#include "lab/Workers.h"

#include <chrono>
#include <sstream>

void MeasureInWorker(benchmark::State& state, const std::function<std::string()>& play) {
    const auto report = [&](int, const WorkerResult& result) {
        if (!result.succeeded) return state.SkipWithError(result.text.c_str());
        std::istringstream figures(result.text);
        // A value that is not a number fails the stream, which ends the loop with the pairs before
        // it kept.
        for (std::string name; figures >> name;) figures >> state.counters[name].value;
    };
    for (auto _ : state) RunInWorkers(1, 1, [&](int) { return play(); }, report);
}

void OpenFullBoard(Driver& driver) {
    std::string text = "moves 200\ngoal r 9999\nboard\n";
    for (int row = 0; row < 11; ++row) text += " . . . . . . . . .\n";
    LevelPlay::Open(driver, LevelText::Parse(text));
    // The adverts' loading is not the board's, and the first hint begins ten seconds after the board is ready.
    driver.Wait(6);
}

void WaitForLaunchAdverts(Driver& driver) {
    driver.WaitUntil(
        "the adverts",
        [] {
            const Ref<ADMgr> ads = ADMgr::Instance();
            return ads && ads->IsRawRewardAdLoaded() && ads->IsInterstitialAdLoaded() && !ads->isRvAdLoading() &&
                   !ads->isInterstitialAdLoading();
        },
        120);
}

std::string MeasureStillFrames(Driver& driver, int frames) {
    Renderer::Measure();
    const size_t before = AllocationCount();
    driver.Step(frames);
    // Read before the second renderer measurement, so that only the steps are counted. The
    // division is fractional: 60 allocations in 120 frames report 0.5.
    const size_t allocations = AllocationCount() - before;
    Renderer::Measure();
    return Format("allocations {0} drawCalls {1}", double(allocations) / frames, Renderer::Stats().drawCalls);
}

std::string MeasureAndTimeStillFrames(Driver& driver, int frames) {
    const auto start = std::chrono::steady_clock::now();
    const std::string figures = MeasureStillFrames(driver, frames);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return figures + Format(" frameMs {0}", spent.count() / frames);
}
