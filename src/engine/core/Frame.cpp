#include "engine/core/Frame.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"

#include <cmath>
#include <utility>

namespace {

struct FrameStep {
    FramePhase phase;
    std::string_view name;
    void (*run)();
};

std::vector<FrameStep>& FrameSteps() {
    static std::vector<FrameStep> steps;
    return steps;
}

bool framesAreRepeatable = true;
bool stepping = false;

}

namespace Frame {

void Step(double seconds) {
    Time::Advance(seconds);
    const bool outer = !std::exchange(stepping, true);
    for (const FrameStep& step : FrameSteps()) Guard(step.name, step.run);
    if (outer) stepping = false;
}

bool IsRunning() { return stepping; }

void StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void StepSeconds(double seconds) { StepFrames(int(std::ceil(seconds / kFixedStep - 1e-4))); }

bool IsRepeatable() { return framesAreRepeatable; }

void SetRepeatable(bool repeatable) { framesAreRepeatable = repeatable; }

bool AddStep(FramePhase phase, const char* name, void (*step)()) {
    FrameSteps().push_back({phase, name, step});
    std::ranges::sort(FrameSteps(), {}, [](const FrameStep& s) { return std::pair(s.phase, s.name); });
    return true;
}

}
