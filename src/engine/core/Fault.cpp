/*
 * Keeps a bounded list of fault messages shared by all threads, passes new ones to the log and the
 * reporter, and adds the call stack of a throw when that is enabled. A throw passes through the
 * allocation wrapper, which stores its stack per thread; RecordException on the same thread then
 * takes it and hands the finished text to Record.
 */
#include "engine/core/Fault.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StackTrace.h"

#include <mutex>

namespace {

// A fault that repeats every frame must not eat a player's memory.
constexpr size_t kMaxKeptFaults = 200;

struct FaultState {
    std::mutex mutex;
    std::vector<std::string> messages;
    std::function<void(const std::string&)> reporter;
};

FaultState& TheFaults() {
    // Allocated and not deleted, so that faults recorded while static objects are destroyed still
    // find it.
    static FaultState& state = *new FaultState;
    return state;
}

bool stackTracesEnabled = false;
thread_local StackTrace lastThrow;

}

namespace Faults {

void Record(std::string message) {
    FaultState& state = TheFaults();
    {
        const std::lock_guard lock(state.mutex);
        // A message already in the list is counted again while there is room, but not logged or
        // reported again. Once Take has emptied the list, the same message is new once more.
        if (std::ranges::find(state.messages, message) != state.messages.end()) {
            if (state.messages.size() < kMaxKeptFaults) state.messages.push_back(std::move(message));
            return;
        }
        if (state.messages.size() == kMaxKeptFaults) state.messages.erase(state.messages.begin());
        state.messages.push_back(message);
    }
    Log::Write(LogLevel::Error, "Fault: " + message);
    // Called after the lock is released, so a reporter may itself use Count or Take without a
    // deadlock.
    if (state.reporter) state.reporter(message);
}

void RecordException(std::string_view where, const std::exception& error) {
    // Taking the trace also clears it, so that a later fault does not carry this one's stack.
    const std::string trace = std::exchange(lastThrow, {}).Describe();
    Record(Format("{0}: {1}{2}", where, error.what(), trace));
}

size_t Count() {
    const std::lock_guard lock(TheFaults().mutex);
    return TheFaults().messages.size();
}

std::vector<std::string> Take() {
    const std::lock_guard lock(TheFaults().mutex);
    return std::exchange(TheFaults().messages, {});
}

void SetReporter(std::function<void(const std::string&)> reporter) { TheFaults().reporter = std::move(reporter); }

void EnableStackTraces() { stackTracesEnabled = true; }

}

void ThrowGameError(const std::string& message) { throw GameError(message); }

void FailOnMissingObject(const char* where, bool wasSet) {
    const std::string_view signature = where;
    // The type is what stands between the last "= " and the closing bracket: a signature ending in
    // "[T = Owl]" gives "Owl".
    const size_t start = signature.rfind("= ") + 2;
    Fail("use of {0} Ref<{1}>", wasSet ? "a destroyed" : "an empty",
         signature.substr(start, signature.size() - start - 1));
}

// The linker routes every throw through here (--wrap), which is the only moment its stack can be seen.
extern "C" void* __real___cxa_allocate_exception(size_t size);
extern "C" void* __wrap___cxa_allocate_exception(size_t size) {
    if (stackTracesEnabled) lastThrow = StackTrace::Capture();
    return __real___cxa_allocate_exception(size);
}
