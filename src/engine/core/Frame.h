// The frame: one fixed order of phases, which the engine's modules fill with their steps.
#pragma once

#include <array>

enum class FramePhase {
    Input,
    Arrivals, // finished loads, worker jobs and service answers
    Start,
    Update,
    Routines,
    Delays,
    Tweens,
    Clips, // and particles and sound
    LateUpdate,
    Layout,
    Draw,
    EndOfFrame,
    Destruction,
    Commit, // of the frame's saved state
    Count,
};

// What the main thread's time in a frame is spent on apart from the phase it falls in, for tools that take a slow
// frame apart.
enum class FrameCost {
    Upload, // sending pictures to the graphics card
    Decode, // decoding, on the main thread, what a load or a picture needed at once
    Count,
};

// The main thread's time so far, each phase's steps and each cost, in seconds. A cost is left out of the phase that
// it falls in, and a cost within another out of that one.
struct FrameCosts {
    std::array<double, size_t(FramePhase::Count)> phases{};
    std::array<double, size_t(FrameCost::Count)> costs{};
};

namespace Frame {

inline constexpr double kFixedStep = 1.0 / 60;

// Advances the clocks and runs one frame. An exception in a step becomes a fault.
void Step(double seconds = kFixedStep);
// For tests and tools: whole frames at the fixed step.
void StepFrames(int count);
void StepSeconds(double seconds);
// Whether a frame's steps are running now, rather than the code of a tool or test between frames.
bool IsRunning();

// On unless the real-time loop turns it off. While it is on, whatever another thread produces arrives on a
// frame that does not depend on how fast that thread ran: the loop waits for it instead.
bool IsRepeatable();
void SetRepeatable(bool repeatable);

// Steps of one phase run in the order of their names. Use FRAME_STEP.
bool AddStep(FramePhase phase, const char* name, void (*step)());

// Off until a tool turns it on: then every step and every CostScope on the main thread is timed.
void SetCosting(bool on);
const FrameCosts& CostsSoFar();

// Times what it spans as `cost`, on the main thread while costing is on.
class CostScope {
public:
    explicit CostScope(FrameCost cost);
    ~CostScope();
    CostScope(const CostScope&) = delete;
    CostScope& operator=(const CostScope&) = delete;

private:
    FrameCost cost;
    bool timed;
    double start = 0, within = 0;
};

// For measuring a frame's own work, apart from whatever runs between frames: `begins` is called before the first step
// of each outermost frame and `ends` after its last. One watcher at a time; nullptr for none.
void Watch(void (*begins)(), void (*ends)());

}

// At namespace scope in a source file: FRAME_STEP(Tweens, StepTweens);
#define FRAME_STEP(phase, function)                                                                                    \
    [[maybe_unused]] static const bool function##IsAFrameStep = Frame::AddStep(FramePhase::phase, #function, function)
