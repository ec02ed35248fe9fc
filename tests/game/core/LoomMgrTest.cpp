/*
 * Checks the queue that brings work to the main thread: actions wait there until a frame runs
 * them, at once or after a delay. An exception in an action or a worker becomes a recorded fault
 * and does not stop the rest.
 */
#include "game/core/LoomMgr.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

TEST(LoomMgr, WhatWorkersAndActionsQueueRunsInOneFrameDespiteErrors) {
    std::string heard;
    LoomMgr::QueueOnMainThread([] { Fail("first"); });
    LoomMgr::RunAsync([&] {
        LoomMgr::QueueOnMainThread(Unowned([&] {
            heard += "a";
            // Queued while the queue is being run, and still heard in the same step.
            LoomMgr::QueueOnMainThread(Unowned([&] { heard += "b"; }));
        }));
        throw std::runtime_error("worker");
    });
    Frame::Step();
    EXPECT_EQ(heard, "ab");
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("first"), HasSubstr("RunAction 子线程异常: worker")));
}

TEST(LoomMgr, DelaysFollowGameTimeAndKeepTheirOrder) {
    std::string heard;
    for (const auto& [name, delay] : {std::pair('a', 0.5f), {'b', 0.2f}, {'c', 0.5f}})
        LoomMgr::QueueOnMainThread(Unowned([&heard, name] { heard += name; }), delay);
    // At scale 0 the second that passes does not count towards the delays. Equal delays keep the
    // order of queueing, so a comes before c.
    Time::SetScale(0);
    Frame::StepSeconds(1);
    Time::SetScale(1);
    Frame::StepSeconds(0.3);
    EXPECT_EQ(heard, "b");
    Frame::StepSeconds(1);
    EXPECT_EQ(heard, "bac");
}
