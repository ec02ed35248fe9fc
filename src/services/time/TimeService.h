// The service that tells the true time, so that moving the device's clock does not move the game's.
#pragma once

#include "engine/core/Callback.h"

#include <memory>
#include <string>

struct TimeAnswer {
    std::string body;  // {"time":<milliseconds since 1970>}
    std::string error; // empty on success
};

class TimeService {
public:
    virtual ~TimeService() = default;

    // Answers once, on the main thread.
    virtual void Request(Callback<const TimeAnswer&> done) = 0;

    // The service that the game asks; while there is none, it runs on the device's clock.
    static std::shared_ptr<TimeService>& Current() {
        static std::shared_ptr<TimeService> current;
        return current;
    }
};

// Asks `url`, or with an empty one answers from the system's clock.
std::shared_ptr<TimeService> MakeTimeService(std::string url);
