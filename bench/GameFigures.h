// A game needs a process to itself, so a bench that plays one runs it in a worker whose figures come back as text:
// names and numbers in turn ("worstFrameMs 12.5 drawCalls 10"). Each becomes a counter of the benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

void MeasureInWorker(benchmark::State& state, const std::function<std::string()>& play);

class Driver;

// A full board of 9 by 11 whose goal never ends, settled past the adverts that the launch asked for and short of the
// first hint.
void OpenFullBoard(Driver& driver);

// Until the adverts that the launch asked for are in: each that arrives has the home screen behind a window check every
// event again, which is not the window's to pay for.
void WaitForLaunchAdverts(Driver& driver);

// The first merge board with every cell full and three bubbles counting down, open over the home screen.
void OpenFullMergeBoard(Driver& driver);
// A team tournament group of 30 teams on the tournament window's board. Answers how long the group's read took, in ms.
double OpenFullTournamentBoard(Driver& driver);

// The heap allocations of each of these frames, and the draw calls of the last: "allocations 0 drawCalls 12".
std::string MeasureStillFrames(Driver& driver, int frames);
// The same, and the time a frame took on average: "allocations 0 drawCalls 12 frameMs 3.5".
std::string MeasureAndTimeStillFrames(Driver& driver, int frames);
