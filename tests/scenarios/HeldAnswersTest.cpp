// The kit's hold on the databases' answers: what it catches waits, arrives once in the order it came when let go, or
// fails; a listener stopped meanwhile hears nothing; what it does not catch passes as it comes.
#include "lab/HeldAnswers.h"
#include "lab/Driver.h"

#include "engine/core/Frame.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a fresh driver and an empty transcript. Callbacks append to the transcript as
// they run, so comparing the whole string checks which answers came, how often and in what order.
class Held : public testing::Test {
protected:
    void SetUp() override { driver.Launch(); }

    // Reads the document and notes its answer in `heard`: its name, and "!" when it failed.
    void Read(const std::string& path) {
        Services::Get().documents->Get(DbPath(path), Unowned([this, path](const Result<Document>& read) {
                                           heard += DbPath(path).Key() + (read.Ok() ? " " : "! ");
                                       }));
    }

    Driver driver;
    std::string heard;
};

}

TEST_F(Held, AnswersWaitUntilLetGoThenArriveOnceInTheirOrderAndLaterOnesPass) {
    // Only reads under this path are caught. The read of 1/other lies outside it, and the write to
    // 0/c lies inside but is of another kind, so both pass at once.
    HeldAnswers held("Cup_New/2027068/0", {DatabaseCall::Read});
    Read("Cup_New/2027068/0/a");
    Read("Cup_New/2027068/1/other");
    Services::Get().realtime->Get(DbPath("Cup_New/2027068/0/b"),
                                  Unowned([this](const Result<Snapshot>&) { heard += "b "; }));
    Services::Get().documents->Write(DbPath("Cup_New/2027068/0/c"), DocumentWrite::MergeAll({{"x", 1}}),
                                     Unowned([this](const Status&) { heard += "written "; }));
    driver.Wait(2);
    EXPECT_EQ(heard, "other written ") << "a write and another document pass";
    EXPECT_EQ(held.Caught(), 2) << "a document's read and a tree's";
    EXPECT_EQ(held.Waiting(), 2);
    held.Release();
    // Releasing only marks the answers to go: the transcript is unchanged here, and the next step
    // delivers a and b in the order they were asked.
    EXPECT_EQ(heard, "other written ") << "never inside the call that lets them go";
    driver.Step();
    EXPECT_EQ(heard, "other written a b ");
    Read("Cup_New/2027068/0/d");
    driver.Wait(1);
    EXPECT_EQ(heard, "other written a b d ");
    EXPECT_EQ(held.Caught(), 2) << "the hold is over";
}

TEST_F(Held, AnswersFailFromTheFrameTheirMomentComesUntilReleasedAndAStoppedListenerHearsNone) {
    // With an empty path and no kinds named, the hold catches both calls below, the read and the
    // listener.
    HeldAnswers held("", {});
    Read("Cup_New/2027068/0/a");
    int heardByListener = 0;
    const Subscription listening = Services::Get().documents->Listen(
        DbPath("Cup_New/2027068/0/a"), Unowned([&heardByListener](const Result<Document>&) { ++heardByListener; }));
    driver.Wait(1);
    EXPECT_EQ(held.Waiting(), 2) << held.Describe();
    // The listener's first answer is already waiting when it is stopped, so the failure that comes
    // later must not reach it and its count stays 0.
    listening.Stop();
    bool due = false;
    // The condition is false at first, so a further second passes with nothing delivered.
    held.FailWhen([&] { return due; });
    driver.Wait(1);
    EXPECT_EQ(heard, "");
    due = true;
    driver.Step(2);
    EXPECT_EQ(heard, "a! ");
    EXPECT_EQ(heardByListener, 0);
    // This read is asked after the condition came true and still fails, so failing covers new
    // calls too, not just those that were waiting.
    Read("Cup_New/2027068/0/b");
    driver.Step(2);
    EXPECT_EQ(heard, "a! b! ") << "an outage, until it is over";
    held.Release();
    Read("Cup_New/2027068/0/c");
    driver.Wait(1);
    EXPECT_EQ(heard, "a! b! c ");
}
