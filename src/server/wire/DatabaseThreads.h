// The threads that wait for the database for the wire threads: each takes the next piece of work from one line.
// Handing work over never waits for one of them to run, so a wire thread goes on with its games at once.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace ServerWire {

class DatabaseThreads {
public:
    explicit DatabaseThreads(int count);
    ~DatabaseThreads();
    DatabaseThreads(const DatabaseThreads&) = delete;
    DatabaseThreads& operator=(const DatabaseThreads&) = delete;

    // Runs `work` on the first of the threads that is free, in the order it was handed over.
    void Post(std::function<void()> work);
    // Returns once everything handed over has run, and the threads have ended; nothing may be handed over after.
    void Join();

private:
    void Run();

    std::mutex lock;
    std::deque<std::function<void()>> due;
    // One for each piece of work waiting, and one for each thread once they are to end.
    std::counting_semaphore<> waiting{0};
    bool isEnding = false;
    std::vector<std::thread> threads;
};

}
