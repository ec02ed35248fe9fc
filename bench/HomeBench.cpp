// What the home screen costs when nothing moves on it: at most 30 draw calls, and no allocation in a frame.
#include "GameFigures.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "lab/Driver.h"

#include <benchmark/benchmark.h>

namespace {

void OpenStillHome(Driver& driver, int level = 3) {
    driver.LaunchToHome(level);
    // The opening, the tab icons' first moves and any pop-up have passed.
    driver.Wait(4);
}

std::string MeasureStillHome(Driver& driver) {
    constexpr int kFrames = 120;
    driver.Step(kFrames);
    return MeasureStillFrames(driver, kFrames);
}

void StillHome(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        OpenStillHome(driver);
        return MeasureStillHome(driver);
    });
}

// Far enough on for the event buttons, whose countdowns redraw once a second.
void StillHomeWithCountdowns(benchmark::State& state) {
    MeasureInWorker(state, [] {
        Driver driver;
        OpenStillHome(driver, 35);
        return MeasureStillHome(driver);
    });
}

}

BENCHMARK(StillHome)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StillHomeWithCountdowns)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
