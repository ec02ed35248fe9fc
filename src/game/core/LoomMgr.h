// The game's bridge between threads. Any thread may queue an action; the main thread runs them at the start of a frame.
#pragma once

#include "engine/core/Callback.h"

#include <functional>
#include <source_location>

namespace LoomMgr {

// One queued by another queued action runs in the same frame.
void QueueOnMainThread(Callback<> action, std::source_location caller = std::source_location::current());
// The delay is in game time, so it stands still while the time scale is 0.
void QueueOnMainThread(Callback<> action, float delayTime);

// Runs `action` on a worker. It must touch no Object and own all that it uses.
void RunAsync(std::function<void()> action);

} // namespace LoomMgr
