#include "GameFigures.h"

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
