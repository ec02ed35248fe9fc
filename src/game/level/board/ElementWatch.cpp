/*
 * Times states by polling: a timer keeps its start moment and call stack until it is stopped or
 * has reported, while a history keeps the newest ten call stacks.
 */
#include "game/level/board/ElementWatch.h"

#include "engine/core/Time.h"
#include "game/core/DebugEx.h"
#include "game/level/board/BaseElement.h"

void ElementWatch::Timer::Start() {
    since = Time::Now();
    trace = StackTrace::Capture();
}

bool ElementWatch::Timer::ReportAfter(float seconds, std::string_view state, const BaseElement& element) {
    if (!since || Time::Now() <= *since + seconds) return false;
    DebugEx::LogErrorFormat("{0} has been {1} for over {2} s, since{3}", element.Describe(), state, seconds,
                            trace.Describe());
    // Clearing the start makes later polls return false until Start runs again.
    Stop();
    return true;
}

void ElementWatch::History::Record() {
    constexpr size_t kKept = 10;
    if (traces.size() == kKept) traces.pop_front();
    traces.push_back(StackTrace::Capture());
}

std::string ElementWatch::History::Describe() const {
    std::string text;
    for (const StackTrace& trace : traces) text += trace.Describe() + "\n";
    return text;
}
