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

// Runs `work` in a process of its own, as a game that a test kills or restarts, and waits for it. Returns its exit
// code (1 when it threw), or minus the signal that ended it.
int InAnotherProcess(const std::function<void()>& work);
