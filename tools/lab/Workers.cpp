/*
 * Runs tasks in forked child processes and gathers what they answer. `RunInWorkers` starts
 * children up to the limit, each writing to a temporary file opened before the fork, and turns
 * every child that ends into a `WorkerResult` from that file and its exit status. Results wait in
 * a map until their turn to be reported. `InAnotherProcess` does the simpler job of one child and
 * its exit code.
 */
#include "lab/Workers.h"

#include "engine/core/Fault.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <thread>

namespace {

constexpr unsigned kWorkerTimeLimitSeconds = 3600;
// A worker's exit status is its count of faults, with this bit set when the task threw.
constexpr int kTaskThrew = 0x80;

struct WorkerProcess {
    int task;
    FILE* answer;
};

[[noreturn]] void WorkAndExit(const std::function<std::string(int)>& run, const WorkerProcess& worker) {
    // A task that hangs is ended by SIGALRM, which `CollectResult` reports as a signal.
    alarm(kWorkerTimeLimitSeconds);
    int status = 0;
    try {
        std::fputs(run(worker.task).c_str(), worker.answer);
    } catch (const std::exception& error) {
        std::fputs(error.what(), worker.answer);
        status = kTaskThrew;
    }
    std::fflush(nullptr);
    // `_exit` skips the exit handlers inherited from the parent and flushes nothing, hence the
    // flush before it. The count is capped at 127 to stay clear of the top bit: 3 faults and a
    // throw give 0x83.
    _exit(status | int(std::min<size_t>(Faults::Count(), kTaskThrew - 1)));
}

WorkerResult CollectResult(const WorkerProcess& worker, int status) {
    WorkerResult result;
    // Parent and child share one file position, which the child's writing has left at the end.
    std::rewind(worker.answer);
    for (int c; (c = std::fgetc(worker.answer)) != EOF;) result.text += char(c);
    std::fclose(worker.answer);
    if (!WIFEXITED(status)) return {Format("killed by signal {0}", WTERMSIG(status))};
    result.succeeded = (WEXITSTATUS(status) & kTaskThrew) == 0;
    result.faults = WEXITSTATUS(status) & ~kTaskThrew;
    return result;
}

}

void RunInWorkers(int taskCount, int jobs, const std::function<std::string(int)>& run,
                  const std::function<void(int, const WorkerResult&)>& onResult) {
    std::map<pid_t, WorkerProcess> running;
    std::map<int, WorkerResult> finished;
    for (int started = 0, reported = 0; reported < taskCount;) {
        if (started < taskCount && int(running.size()) < std::max(jobs, 1)) {
            const WorkerProcess worker{started++, std::tmpfile()};
            // Text still buffered would be copied into the child and written twice.
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child < 0) Fail("cannot start a worker process");
            if (child == 0) WorkAndExit(run, worker);
            running[child] = worker;
            continue;
        }
        int status = 0;
        // An ended child that is not in the map is ignored.
        if (const auto ended = running.extract(wait(&status)))
            finished[ended.mapped().task] = CollectResult(ended.mapped(), status);
        for (; finished.contains(reported); ++reported) onResult(reported, finished.extract(reported).mapped());
    }
}

// The library may answer 0 when it cannot tell.
int CoreCount() { return std::max(1u, std::thread::hardware_concurrency()); }

int InAnotherProcess(const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) Fail("cannot start a process");
    if (child == 0) {
        int status = 0;
        try {
            work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            status = 1;
        }
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}
