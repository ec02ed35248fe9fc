// The game's diagnostic log: written in development builds, silent in release builds. A line here is not a fault.
#pragma once

#include "engine/core/Format.h"

#include <exception>
#include <string_view>

namespace DebugEx {

inline constexpr int kLevelWrite = 10;
inline constexpr int kLevelSilent = 20;
inline int LogLevel = kLevelWrite;

inline void SetLogLevel(int level) { LogLevel = level; }
inline bool IsWriting() { return LogLevel <= kLevelWrite; }

// Writes "[<ms since the last line>] Error:<message>".
void LogError(std::string_view message);
inline void LogError(const std::exception& error) { LogError(error.what()); }

inline void LogErrorFormat(std::string_view text) { LogError(text); }

// Formats "{0}", "{1}"... only when the line will be written.
template <class... Args>
void LogErrorFormat(std::string_view format, const Args&... args) {
    if (IsWriting()) LogError(Format(format, args...));
}

} // namespace DebugEx

namespace CrashU {

// Marks the step that a guarded function has reached, for its crash report.
constexpr int LineNum(int line) { return line; }

} // namespace CrashU
