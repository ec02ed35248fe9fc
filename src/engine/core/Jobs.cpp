#include "engine/core/Jobs.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr int kMaxWorkers = 6;

struct Job {
    std::function<void()> work;
    Callback<> done;
    int64_t due = 0; // the delivery, counted as the frames' arrivals are, that it is to arrive by
    bool finished = false;
};

class JobQueue {
public:
    void Post(Callback<> action) {
        const std::lock_guard lock(mutex);
        posted.push_back(std::move(action));
    }

    void Add(int frames, std::function<void()> work, Callback<> done) {
        const std::lock_guard lock(mutex);
        undelivered.push_back(std::make_unique<Job>(Job{std::move(work), std::move(done), deliveries + frames}));
        // After the last one that is due no later, so that jobs due together start in the order they were added.
        Job* job = undelivered.back().get();
        waiting.insert(std::ranges::upper_bound(waiting, job->due, {}, &Job::due), job);
        if (++unfinished > workers && workers < kMaxWorkers) {
            ++workers;
            std::thread(&JobQueue::Work, this).detach();
        }
        workAdded.notify_one();
    }

    void WaitForAll() {
        std::unique_lock lock(mutex);
        workFinished.wait(lock, [this] { return unfinished == 0; });
    }

    // Counts this frame's delivery. In a repeatable run it then waits for the jobs that are due by it, doing
    // `meanwhile` as long as that finds something to do.
    void BeginDelivery(bool repeatable, bool (*meanwhile)()) {
        std::unique_lock lock(mutex);
        ++deliveries;
        if (!repeatable) return;
        const auto dueHaveEnded = [this] {
            return std::ranges::none_of(
                undelivered, [this](const auto& job) { return job && !job->finished && job->due <= deliveries; });
        };
        while (!dueHaveEnded()) {
            // Counted first, so that what comes while `meanwhile` runs is not waited for.
            const int changesBefore = changes;
            if (meanwhile) {
                lock.unlock();
                const bool busy = meanwhile();
                lock.lock();
                if (busy) continue;
            }
            const auto sleeping = std::chrono::steady_clock::now();
            workFinished.wait(lock, [&] { return dueHaveEnded() || changes != changesBefore; });
            slept += std::chrono::steady_clock::now() - sleeping;
        }
    }

    double Slept() {
        const std::lock_guard lock(mutex);
        return std::chrono::duration<double>(slept).count();
    }

    void Wake() {
        const std::lock_guard lock(mutex);
        ++changes;
        workFinished.notify_all();
    }

    // The callbacks of finished jobs in the order they were started, then what was posted. In a repeatable run only
    // those that are due.
    std::vector<Callback<>> TakeArrivals(bool repeatable) {
        std::vector<std::unique_ptr<Job>> finished; // destroyed after the lock is released
        const std::lock_guard lock(mutex);
        std::vector<Callback<>> arrivals;
        for (std::unique_ptr<Job>& job : undelivered) {
            if (!job->finished || (repeatable && job->due > deliveries)) continue;
            arrivals.push_back(std::move(job->done));
            finished.push_back(std::move(job));
        }
        std::erase(undelivered, nullptr);
        std::ranges::move(posted, std::back_inserter(arrivals));
        posted.clear();
        return arrivals;
    }

private:
    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            workAdded.wait(lock, [this] { return !waiting.empty(); });
            Job* job = waiting.front();
            waiting.pop_front();
            lock.unlock();
            Guard("worker job", job->work);
            lock.lock();
            job->finished = true;
            --unfinished;
            ++changes;
            workFinished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable workAdded;
    std::condition_variable workFinished;
    std::deque<Job*> waiting;
    std::vector<std::unique_ptr<Job>> undelivered;
    std::vector<Callback<>> posted;
    int64_t deliveries = 0;
    int unfinished = 0;
    int changes = 0; // jobs ended and wakings, for the main thread's wait
    int workers = 0;
    std::chrono::steady_clock::duration slept{};
};

// Never destroyed: its workers run until the process ends.
JobQueue& TheJobQueue() {
    static JobQueue& queue = *new JobQueue;
    return queue;
}

const pthread_t mainThreadId = pthread_self();
bool (*workWhileWaiting)() = nullptr;

void DeliverArrivals() {
    TheJobQueue().BeginDelivery(Frame::IsRepeatable(), workWhileWaiting);
    for (const Callback<>& arrival : TheJobQueue().TakeArrivals(Frame::IsRepeatable())) Guard("posted action", arrival);
}

}

FRAME_STEP(Arrivals, DeliverArrivals);

void MainThread::Post(Callback<> action) { TheJobQueue().Post(std::move(action)); }

bool MainThread::IsCurrent() { return pthread_equal(pthread_self(), mainThreadId); }

bool (*MainThread::SetWorkWhileWaiting(bool (*work)()))() { return std::exchange(workWhileWaiting, work); }

void MainThread::WakeToWork() { TheJobQueue().Wake(); }

double MainThread::WaitedSeconds() { return TheJobQueue().Slept(); }

void Jobs::Run(std::function<void()> work, Callback<> done) { RunWithin(1, std::move(work), std::move(done)); }

void Jobs::RunWithin(int frames, std::function<void()> work, Callback<> done) {
    TheJobQueue().Add(std::max(frames, 1), std::move(work), std::move(done));
}

void Jobs::WaitForAll() { TheJobQueue().WaitForAll(); }
