// The performance figures (`make bench`). Each file beside this one registers its own benchmarks; the table of
// targets comes last. `--targets` prints only the table, `--targets=KEY` one row of it, and a benchmark filter only
// the benchmarks. `--repeat=N` takes each row of the table N times in a row, each take printed.
#include "Targets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    bool onlyTargets = false, onlyBenchmarks = false;
    std::string_view targetKey;
    int takes = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--targets")) {
            onlyTargets = true;
            if (arg.starts_with("--targets=")) targetKey = arg.substr(10);
        }
        if (arg.starts_with("--repeat=")) takes = std::max(1, std::atoi(argv[i] + 9));
        onlyBenchmarks = onlyBenchmarks || arg.starts_with("--benchmark_filter") || arg.starts_with("--benchmark_list");
    }
    benchmark::Initialize(&argc, argv);
    if (!onlyTargets) benchmark::RunSpecifiedBenchmarks();
    if (!onlyBenchmarks) PrintTargets(targetKey, takes);
    std::fflush(nullptr);
    std::_Exit(0);
}
