// What the home screen costs when nothing moves on it: at most 30 draw calls, and no allocation in a frame.
#include "Allocations.h"
#include "engine/render/Renderer.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "lab/Driver.h"
#include "lab/Workers.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void OpenStillHome(Driver& driver) {
    driver.LaunchToHome(3);
    // The opening, the tab icons' first moves and any pop-up have passed.
    driver.Wait(4);
}

std::string MeasureStillHome(Driver& driver) {
    constexpr int kFrames = 120;
    driver.Step(kFrames);
    Renderer::Measure();
    const size_t before = AllocationCount();
    driver.Step(kFrames);
    const size_t allocations = AllocationCount() - before;
    Renderer::Measure();
    return Format("allocations {0} drawCalls {1}", double(allocations) / kFrames, Renderer::Stats().drawCalls);
}

void StillHome(benchmark::State& state) {
    const auto play = [&](int) {
        Driver driver;
        OpenStillHome(driver);
        return MeasureStillHome(driver);
    };
    const auto report = [&](int, const WorkerResult& result) {
        if (!result.succeeded) return state.SkipWithError(result.text.c_str());
        std::istringstream figures(result.text);
        for (std::string name; figures >> name;) figures >> state.counters[name].value;
    };
    for (auto _ : state) RunInWorkers(1, 1, play, report);
}

}

BENCHMARK(StillHome)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
