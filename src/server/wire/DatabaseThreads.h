// The threads that wait for the database for the wire threads: each takes the next piece of work from one line.
// Handing work over never waits for one of them to run, so a wire thread goes on with its games at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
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
    // A thread waits for work without spinning: a wait that spins yields the processor again and again before it
    // sleeps, which dozens of idle threads paid at every hand-over.
    std::condition_variable hasWork;
    bool isEnding = false;
    std::vector<std::thread> threads;
};

}
