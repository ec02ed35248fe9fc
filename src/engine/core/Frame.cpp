/*
 * Runs the frame's steps: AddStep keeps them sorted, and Step advances the time and runs them in
 * that order, through RunStep and Guard. While costing is on, RunStep and CostScope share
 * timedWithin, by which a timed span tells the one around it how much time to leave out.
 */
#include "engine/core/Frame.h"

#include "engine/core/Fault.h"
#include "engine/core/Jobs.h"
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace {

struct FrameStep {
    FramePhase phase;
    std::string_view name;
    void (*run)();
};

// A static within the function, because FRAME_STEP adds steps while other source files' statics
// are being initialised, perhaps before this file's.
std::vector<FrameStep>& FrameSteps() {
    static std::vector<FrameStep> steps;
    return steps;
}

bool framesAreRepeatable = true;
bool stepping = false;
void (*frameBegins)() = nullptr;
void (*frameEnds)() = nullptr;

bool costing = false;
FrameCosts costs;
// What the scopes open now have timed within themselves, to be left out of the step or scope around them.
double timedWithin = 0;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void RunStep(const FrameStep& step) {
    if (!costing) {
        Guard(step.name, step.run);
        return;
    }
    const double start = Now(), outer = std::exchange(timedWithin, 0);
    Guard(step.name, step.run);
    const double length = Now() - start;
    costs.phases[size_t(step.phase)] += length - timedWithin;
    // The span around gets the full length: a 10 ms step with a 4 ms scope inside books 6 ms but
    // reports 10.
    timedWithin = outer + length;
}

}

namespace Frame {

void Step(double seconds) {
    // A Step called from within a step is not the outermost, so it leaves the watchers and the
    // flag alone.
    const bool outer = !std::exchange(stepping, true);
    if (outer && frameBegins) frameBegins();
    Time::Advance(seconds);
    for (const FrameStep& step : FrameSteps()) RunStep(step);
    if (!outer) return;
    stepping = false;
    if (frameEnds) frameEnds();
}

bool IsRunning() { return stepping; }

void StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

// A part of a frame counts as a whole one, but the small allowance keeps a rounding error from
// adding a frame.
void StepSeconds(double seconds) { StepFrames(int(std::ceil(seconds / kFixedStep - 1e-4))); }

void SetCosting(bool on) { costing = on; }

const FrameCosts& CostsSoFar() { return costs; }

// Decided once, so that the destructor restores timedWithin even if costing is switched off in
// between.
CostScope::CostScope(FrameCost cost) : cost(cost), timed(costing && MainThread::IsCurrent()) {
    if (!timed) return;
    start = Now();
    within = std::exchange(timedWithin, 0);
}

CostScope::~CostScope() {
    if (!timed) return;
    const double length = Now() - start;
    costs.costs[size_t(cost)] += length - timedWithin;
    timedWithin = within + length;
}

bool IsRepeatable() { return framesAreRepeatable; }

void SetRepeatable(bool repeatable) { framesAreRepeatable = repeatable; }

void Watch(void (*begins)(), void (*ends)()) {
    frameBegins = begins;
    frameEnds = ends;
}

bool AddStep(FramePhase phase, const char* name, void (*step)()) {
    FrameSteps().push_back({phase, name, step});
    std::ranges::sort(FrameSteps(), {}, [](const FrameStep& s) { return std::pair(s.phase, s.name); });
    return true;
}

}
