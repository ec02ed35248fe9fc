// Faults: things that must not happen but that a player's game survives. Tests and the lab fail on them.
#pragma once

#include "engine/core/Format.h"

#include <functional>
#include <source_location>
#include <stdexcept>
#include <vector>

// What Fail throws. The frame loop turns any exception that reaches it into a fault.
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Faults {

// Safe from any thread.
void Record(std::string message);
void RecordException(std::string_view where, const std::exception& error);
size_t Count();
// The faults recorded since the last call.
std::vector<std::string> Take();
// For crash reporting. Called on the thread that recorded the fault.
void SetReporter(std::function<void(const std::string&)> reporter);
// Makes every exception's fault carry the call stack of its throw. Slow, so meant for tests and the lab.
void EnableStackTraces();

}

// Records a fault and goes on.
template <class... Args>
void Fault(std::string_view pattern, const Args&... args) {
    Faults::Record(Format(pattern, args...));
}

[[noreturn]] void ThrowGameError(const std::string& message);

// Abandons the current hook, callback or routine.
template <class... Args>
[[noreturn]] void Fail(std::string_view pattern, const Args&... args) {
    ThrowGameError(Format(pattern, args...));
}

// Runs `action`. An exception becomes a fault, and the result false.
template <class F>
bool Guard(std::string_view where, F&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Faults::RecordException(where, error);
        return false;
    }
}

// Runs `action` when the scope is left, however it is left: also when the routine that holds it is stopped.
template <class F>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(F action) : action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { Guard("scope exit", action); }

private:
    F action;
};
