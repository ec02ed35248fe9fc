/*
 * Prints lines at or above the console level to standard error, then hands each line, whatever its
 * level, to the registered listeners. Both work on one shared state made at first use, whose mutex
 * stays held while listeners run.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

LogLevel ConsoleLevelFromEnvironment() {
    const char* name = std::getenv("LARKBLOOM_LOG");
    return ParseEnum<LogLevel>(name ? name : "").value_or(LogLevel::Warning);
}

struct LogState {
    // Recursive, so that a listener can write to the log from within its own call without
    // deadlocking.
    std::recursive_mutex mutex;
    LogLevel consoleLevel = ConsoleLevelFromEnvironment();
    std::vector<Log::Listener*> listeners;
};

LogState& TheLog() {
    // Never deleted, so objects destroyed at exit can still write or unregister.
    static LogState& state = *new LogState;
    return state;
}

}

namespace Log {

void Write(LogLevel level, std::string_view message) {
    const std::lock_guard lock(TheLog().mutex);
    if (level >= TheLog().consoleLevel) {
        std::fprintf(stderr, "%s: %.*s\n", EnumName(level).c_str(), int(message.size()), message.data());
    }
    // By index, since a listener that registers another during its call may reallocate the vector.
    for (size_t i = 0; i < TheLog().listeners.size(); ++i) TheLog().listeners[i]->onLine(level, message);
}

void SetConsoleLevel(LogLevel level) {
    const std::lock_guard lock(TheLog().mutex);
    TheLog().consoleLevel = level;
}

Listener::Listener(std::function<void(LogLevel, std::string_view)> onLine) : onLine(std::move(onLine)) {
    const std::lock_guard lock(TheLog().mutex);
    TheLog().listeners.push_back(this);
}

Listener::~Listener() {
    const std::lock_guard lock(TheLog().mutex);
    std::erase(TheLog().listeners, this);
}

}
