// Attempts to show a pop-up, tried in turn until one shows something.
#pragma once

#include "engine/core/Callback.h"

#include <deque>

class PopQueue {
public:
    // An attempt answers true when it showed something.
    void AddQueue(Query<bool> func) { queue.push_back(std::move(func)); }

    // Runs and drops attempts until one succeeds; false when none of the next twenty does.
    bool PopNext() {
        for (int tried = 0; tried < kMostAttempts && !queue.empty(); tried++) {
            const Query<bool> attempt = std::move(queue.front());
            queue.pop_front();
            if (attempt()) return true;
        }
        return false;
    }

private:
    static constexpr int kMostAttempts = 20;

    std::deque<Query<bool>> queue;
};
