#include "GameFigures.h"

#include "game/level/data/LevelText.h"
#include "lab/LevelPlay.h"
#include "lab/Workers.h"

#include <sstream>

void MeasureInWorker(benchmark::State& state, const std::function<std::string()>& play) {
    const auto report = [&](int, const WorkerResult& result) {
        if (!result.succeeded) return state.SkipWithError(result.text.c_str());
        std::istringstream figures(result.text);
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
