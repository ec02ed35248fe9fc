// Development builds: notices an element that stays too long in a state that should pass, and says who put it there.
#pragma once

#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"

#include <deque>
#include <optional>
#include <string>

class BaseElement;

class ElementWatch {
public:
    // One passing state.
    class Timer {
    public:
        void Start();
        void Stop() { since.reset(); }
        void Set(bool running) { running ? Start() : Stop(); }
        // Logs once, with the calls that started it.
        bool ReportAfter(float seconds, std::string_view state, const BaseElement& element);

    private:
        std::optional<Time::Moment> since;
        StackTrace trace;
    };

    // The last few calls of one kind.
    class History {
    public:
        void Record();
        void Clear() { traces.clear(); }
        const std::deque<StackTrace>& Traces() const { return traces; }
        std::string Describe() const;

    private:
        std::deque<StackTrace> traces;
    };

    Timer locked, moving, outOfMap, hitBooked;
    History lockChanges, protections, bookings;
};
