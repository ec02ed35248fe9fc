// Runs games side by side. The game's state is process-wide, so each gets a process of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct WorkerResult {
    // What the task returned; or, when it threw, crashed or hung, why.
    std::string text;
    bool succeeded = false;
    size_t faults = 0;
};

// Call it before this process has started a game. `onResult` hears the tasks in order, as soon as it can.
void RunInWorkers(int taskCount, int jobs, const std::function<std::string(int task)>& run,
                  const std::function<void(int task, const WorkerResult&)>& onResult);

int CoreCount();
