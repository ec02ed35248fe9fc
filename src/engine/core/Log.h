// The log. Safe to write from any thread.
#pragma once

#include "engine/core/Format.h"

#include <functional>

ENUM(LogLevel, Debug, Info, Warning, Error, Silent);

namespace Log {

void Write(LogLevel level, std::string_view message);

template <class... Args>
void Debug(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Debug, Format(pattern, args...));
}
template <class... Args>
void Info(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Info, Format(pattern, args...));
}
template <class... Args>
void Warning(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Warning, Format(pattern, args...));
}
template <class... Args>
void Error(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Error, Format(pattern, args...));
}

// The lowest level printed to standard error: Warning, or what the variable LARKBLOOM_LOG names.
void SetConsoleLevel(LogLevel level);

// Hears every line, on the thread that wrote it, for as long as it lives.
class Listener {
public:
    explicit Listener(std::function<void(LogLevel, std::string_view)> onLine);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

private:
    friend void Write(LogLevel, std::string_view);
    std::function<void(LogLevel, std::string_view)> onLine;
};

}
