// A listener's handle. Dropping it does not stop the listener; the end of the callback's owner does.
#pragma once

#include <memory>

class Subscription {
public:
    void Stop() const { *stopped = true; }
    bool IsStopped() const { return *stopped; }

private:
    std::shared_ptr<bool> stopped = std::make_shared<bool>(false);
};
