// Work off the main thread, and the way back to it.
#pragma once

#include "engine/core/Callback.h"

#include <functional>
#include <memory>
#include <optional>

namespace MainThread {

// Runs `action` in the arrivals phase of the next frame, in posting order. Safe from any thread.
void Post(Callback<> action);
bool IsCurrent();
// What the main thread does while a repeatable frame waits for the workers, instead of sleeping: `work` says whether
// it did something, and is asked again at once if so, else once a job ends or a worker calls WakeToWork. Null for
// nothing. Answers what was set before.
bool (*SetWorkWhileWaiting(bool (*work)()))();
// For a worker that has just made such work. Any thread.
void WakeToWork();
// How long the repeatable frames have slept in all, waiting for the workers' jobs due in them (the work done meanwhile
// not counted), in seconds: a frame in real time never waits so, its jobs arrive on a later frame. For measures of
// the game's own work in a frame.
double WaitedSeconds();

}

namespace Jobs {

// Runs `work` on a worker, then `done` on the main thread. `work` must touch no Object and own all it uses; if it
// throws, that is a fault and `done` still runs. In a repeatable run, `done` always comes in the next frame.
void Run(std::function<void()> work, Callback<> done = {});

// The same, for work whose answer is not wanted at once: in a repeatable run `done` comes `frames` frames later, and
// only that frame waits for `work`, so that the frames before it run beside it. Elsewhere it comes once `work` ends.
// Workers take the job that is due first.
void RunWithin(int frames, std::function<void()> work, Callback<> done = {});

// The same with a result: Jobs::Compute<Picture>([bytes] { return Decode(bytes); }, {this, &Atlas::OnDecoded}).
template <class T>
void Compute(std::function<T()> work, Callback<T> done) {
    auto result = std::make_shared<T>();
    Run([result, work = std::move(work)] { *result = work(); }, {result, [result, done] { done(std::move(*result)); }});
}

// Blocks until every job's work has ended. Their `done` callbacks still wait for their frame.
void WaitForAll();

}
