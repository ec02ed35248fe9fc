// A started routine with the routines it is waiting on, and the scheduler of them all. For the scene's own use.
#pragma once

#include "engine/scene/Routine.h"

class RunningRoutine final : public Object {
public:
    // Lists the routine among its owner's, then runs it to its first wait.
    static RoutineHandle Start(Routine routine, std::vector<RoutineHandle>& ownersRoutines);
    static void ResumeDue(bool atEndOfFrame);
    // Unwinds member routines whose object was destroyed, while its memory is still there.
    static void UnwindOrphans();

    explicit RunningRoutine(Routine routine);

    void Enter(Routine::Coroutine nested);
    void WaitFor(const Wait& condition);
    void Stop();

private:
    bool IsDue(bool atEndOfFrame) const;
    void Resume();
    void DropOrphanedCalls();
    void Finish();

    Routine outermost;
    Routine::Coroutine innermost;
    const Wait* wait = nullptr;
    int waitBeganInFrame = 0;
    bool isExecuting = false;
};
