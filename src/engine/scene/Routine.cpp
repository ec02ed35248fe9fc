/*
 * Runs coroutines from one list, resuming them in two frame steps: one for ordinary waits, one for
 * waits that end with the frame. Each entry keeps a chain of nested calls, resumes the innermost
 * and follows the caller links back out. Awaiting a Routine extends the chain; awaiting a Wait
 * records it and hands control back to the frame loop. Finished entries stay listed until
 * UnwindOrphans erases them.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/scene/RunningRoutine.h"

namespace {

// In starting order. Never destroyed: unwinding them at exit would run game code.
std::vector<std::unique_ptr<RunningRoutine>>& RunningRoutines() {
    static auto& routines = *new std::vector<std::unique_ptr<RunningRoutine>>;
    return routines;
}

void ResumeRoutines() { RunningRoutine::ResumeDue(false); }
void ResumeRoutinesAtEndOfFrame() { RunningRoutine::ResumeDue(true); }

}

FRAME_STEP(Routines, ResumeRoutines);
FRAME_STEP(EndOfFrame, ResumeRoutinesAtEndOfFrame);

// Only records the nested routine; the loop in Resume starts it. The holder is kept so that
// DropOrphanedCalls can destroy the nested frame from outside.
void Routine::await_suspend(Coroutine caller) {
    promise_type& promise = coroutine.promise();
    promise.caller = caller;
    promise.holder = this;
    caller.promise().runner->Enter(coroutine);
}

// Carries a nested routine's exception into its caller. A discarded routine has no coroutine left,
// so its caller simply goes on.
void Routine::await_resume() const {
    if (coroutine && coroutine.promise().error) std::rethrow_exception(coroutine.promise().error);
}

void Routine::Discard() {
    if (!coroutine) return;
    // Holds the object until the whole frame is gone; the promise's own reference dies partway
    // through.
    const std::shared_ptr<const void> subject = coroutine.promise().keptAlive;
    std::exchange(coroutine, {}).destroy();
}

void Wait::await_suspend(Routine::Coroutine waiter) const { waiter.promise().runner->WaitFor(*this); }

// The clock starts at construction, not at the co_await.
Seconds::Seconds(float seconds) : end(Time::PreciseNow() + seconds - Time::kTolerance) {}
bool Seconds::IsOver() const { return Time::PreciseNow() >= end; }

RealSeconds::RealSeconds(float seconds) : end(Time::RealNow() + seconds - Time::kTolerance) {}
bool RealSeconds::IsOver() const { return Time::RealNow() >= end; }

// NextFrame(3) made in frame 10 is over in frame 13.
NextFrame::NextFrame(int count) : end(Time::FrameCount() + count) {}
bool NextFrame::IsOver() const { return Time::FrameCount() >= end; }

void RoutineHandle::Stop() const {
    if (runner) runner->Stop();
}

RunningRoutine::RunningRoutine(Routine routine) : outermost(std::move(routine)) { Enter(outermost.coroutine); }

RoutineHandle RunningRoutine::Start(Routine routine, std::vector<RoutineHandle>& ownersRoutines) {
    RoutineHandle handle;
    handle.runner = RunningRoutines().emplace_back(std::make_unique<RunningRoutine>(std::move(routine))).get();
    // Drops ended routines, so the owner's list does not grow with each start.
    std::erase_if(ownersRoutines, [](const RoutineHandle& other) { return !other; });
    ownersRoutines.push_back(handle);
    // The routine may end inside this call, and the handle returned then tests false.
    handle.runner->Resume();
    return handle;
}

void RunningRoutine::ResumeDue(bool atEndOfFrame) {
    auto& routines = RunningRoutines();
    // The count is fixed beforehand: routines started during the pass have already run to their
    // first wait.
    for (size_t i = 0, count = routines.size(); i < count; ++i) {
        RunningRoutine& routine = *routines[i];
        // Must come before IsDue, whose condition may read the destroyed object.
        routine.DropOrphanedCalls();
        bool isDue = false;
        if (!Guard("routine's wait", [&] { isDue = routine.IsDue(atEndOfFrame); })) routine.Stop();
        if (isDue) routine.Resume();
    }
}

void RunningRoutine::UnwindOrphans() {
    auto& routines = RunningRoutines();
    for (size_t i = 0; i < routines.size(); ++i) routines[i]->DropOrphanedCalls();
    std::erase_if(routines, [](const auto& routine) { return !routine->Exists(); });
}

void RunningRoutine::Enter(Routine::Coroutine nested) {
    nested.promise().runner = this;
    innermost = nested;
}

void RunningRoutine::WaitFor(const Wait& condition) {
    // Keeps only the address, so the wait must live in the suspended coroutine's frame.
    wait = &condition;
    waitBeganInFrame = Time::FrameCount();
}

void RunningRoutine::Stop() {
    Retire();
    // A coroutine cannot be destroyed while it executes; Resume then finishes it once it reaches a
    // wait or ends.
    if (!isExecuting) Finish();
}

bool RunningRoutine::IsDue(bool atEndOfFrame) const {
    if (!Exists()) return false;
    // No wait is left after an orphaned call was dropped; the caller goes on in the ordinary step.
    if (!wait) return !atEndOfFrame;
    if (wait->EndsWithTheFrame() != atEndOfFrame) return false;
    // Seconds(0) begun in frame 10 is first asked in frame 11, while an end-of-frame wait may end
    // in the frame it began.
    return (atEndOfFrame || waitBeganInFrame < Time::FrameCount()) && wait->IsOver();
}

// Entering and leaving a nested routine both come back here, so that no depth of nesting grows the stack.
void RunningRoutine::Resume() {
    wait = nullptr;
    isExecuting = true;
    while (!wait && innermost) {
        const Routine::Coroutine resumed = innermost;
        resumed.resume();
        // Tests the handle that was resumed, as innermost may by now be a nested routine. A
        // finished frame stays suspended, so its caller can still be read.
        if (resumed.done()) innermost = resumed.promise().caller;
    }
    isExecuting = false;
    // The outermost routine has no caller to receive its exception, so it is rethrown under Guard.
    if (!innermost) Guard("routine", [this] { outermost.await_resume(); });
    if (!innermost || !Exists()) Finish();
}

// The caller of a routine that lost its object goes on as if that had ended.
void RunningRoutine::DropOrphanedCalls() {
    Routine::Coroutine orphan;
    for (Routine::Coroutine call = innermost; call; call = call.promise().caller) {
        // The last match is the outermost orphan; destroying its frame also destroys the calls
        // nested in it.
        if (call.promise().subject.IsSet() && !call.promise().subject.IsAlive()) orphan = call;
    }
    if (!orphan) return;
    if (!orphan.promise().caller) return Finish();
    // Both must let go of the doomed frames before Discard runs their destructors.
    innermost = orphan.promise().caller;
    wait = nullptr;
    orphan.promise().holder->Discard();
}

void RunningRoutine::Finish() {
    // Retiring first makes handles test false while the scopes unwind.
    Retire();
    innermost = {};
    wait = nullptr;
    outermost.Discard();
}
