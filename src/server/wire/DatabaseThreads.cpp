/*
 * A fixed set of threads sleeps until the shared queue has work or the end is flagged, both under
 * one lock.
 */
#include "server/wire/DatabaseThreads.h"

namespace ServerWire {

DatabaseThreads::DatabaseThreads(int count) {
    // A count of 0 or -3 still starts one thread, so posted work has a taker.
    for (int index = 0; index < std::max(count, 1); ++index) threads.emplace_back([this] { Run(); });
}

DatabaseThreads::~DatabaseThreads() { Join(); }

void DatabaseThreads::Post(std::function<void()> work) {
    {
        const std::lock_guard held(lock);
        due.push_back(std::move(work));
    }
    hasWork.notify_one();
}

void DatabaseThreads::Join() {
    {
        const std::lock_guard held(lock);
        // The destructor's call after an explicit Join stops here, as joining a thread twice
        // throws.
        if (isEnding) return;
        isEnding = true;
    }
    hasWork.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void DatabaseThreads::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock held(lock);
            hasWork.wait(held, [this] { return !due.empty() || isEnding; });
            // What was handed over before the end still runs.
            if (due.empty()) return;
            work = std::move(due.front());
            due.pop_front();
        }
        // Runs unlocked, so others can post and take meanwhile; an exception escaping it would end
        // the process.
        work();
    }
}

}
