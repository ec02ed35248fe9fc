/*
 * Runs nodes and components through hooks, cloning, scene changes, routines and delays, and checks
 * what happened and in what order. Test components and callbacks append words to one shared
 * journal while the tests advance frames by hand. Reading the journal also empties it, so a check
 * sees just the words written since the reading before. Frames last a sixtieth of a second, which
 * is what the exact frame counts rest on.
 */
#include "engine/core/Frame.h"
#include "engine/scene/Scenes.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string journal;

std::string TakeJournal() { return std::exchange(journal, {}); }

class Diarist : public Component {
public:
    void Note(std::string what) { journal += node->Name() + "." + what + " "; }

    Routine Nap(float seconds) {
        // The guard's word is written when the routine ends and also when it is dropped during the
        // wait, so "unwound" without "woke" marks a nap cut short.
        const ScopeExit cleanUp([] { journal += "unwound "; });
        co_await Seconds(seconds);
        Note("woke");
    }
    Routine WaitOn(Ref<Diarist> other) {
        // The wait is over when the other's nap ends in either way, so this routine goes on even
        // if the nap was cut short.
        co_await other->Nap(1);
        Note("went on");
    }
    Routine StopItself() {
        co_await NextFrame();
        // Stopping takes effect at the next wait, not here, so the note that follows is still
        // written.
        StopAllRoutines();
        Note("stopped");
        co_await NextFrame();
        Note("never");
    }
    Routine Stumble() {
        co_await NextFrame();
        partner->Note("never");
    }

    Ref<Diarist> partner;
    std::vector<Ref<Node>> marks;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    // The partner is tested inside the hook to show whether a Ref to a component destroyed just
    // before still holds.
    void OnDestroy() override { Note(partner ? "destroy+partner" : "destroy"); }

    COMPONENT(Diarist, Component);
};

FIELDS(Diarist, FIELD(partner), FIELD(marks), HANDLER(Note));

class Ticker : public Component {
    void OnUpdate() override { journal += node->Name() + " "; }
};

// The step lets the start hook run, and its words are dropped with those of creating and enabling,
// so a test begins with an empty journal.
Ref<Diarist> StartedDiarist(std::string_view name) {
    const Ref<Diarist> diarist = Node::Create(name)->AddComponent<Diarist>();
    Frame::Step();
    TakeJournal();
    return diarist;
}

}

TEST(Scene, RunsHooksInOrderAndEndsRefsOnlyAfterThem) {
    const Ref<Node> prototype = Node::CreatePrototype("a");
    // Components on a prototype run no hooks, so the journal stays empty. The child's partner sits
    // on the parent, which is destroyed first.
    Node::Create("b", prototype)->AddComponent<Diarist>()->partner = prototype->AddComponent<Diarist>();
    EXPECT_EQ(TakeJournal(), "");

    const Ref<Node> copy = InstantiateInactive(prototype);
    copy->SetName("a");
    copy->SetActive(true);
    EXPECT_EQ(TakeJournal(), "a.create a.enable b.create b.enable ");
    // Destroying waits for the frame's end: the Ref still holds here, and both start hooks run
    // before any disable hook.
    Destroy(copy);
    EXPECT_TRUE(copy);
    Frame::Step();
    EXPECT_EQ(TakeJournal(), "a.start b.start a.disable b.disable a.destroy b.destroy+partner ");
    EXPECT_FALSE(copy);
}

TEST(Scene, UpdatesInCreationOrderWhateverTheOrderOfEnabling) {
    const Ref<Node> first = Node::Create("1")->AddComponent<Ticker>()->node;
    Node::Create("2")->AddComponent<Ticker>();
    first->SetActive(false);
    Frame::Step();
    first->SetActive(true);
    Frame::Step();
    // The first step writes "2 " alone. After the first node is enabled again the second step
    // writes "1 2 ", so a late return does not put it last.
    EXPECT_EQ(TakeJournal(), "2 1 2 ");
}

TEST(Scene, ACloneRemapsInnerReferencesAndKeepsOuterOnes) {
    const Ref<Diarist> source = StartedDiarist("source");
    const Ref<Node> outside = Node::Create("outside");
    source->marks = {Node::Create("inside", source->node), outside};
    const Ref<Diarist> copy = Instantiate(source);
    EXPECT_THAT(copy->marks, ElementsAre(copy->node->Find("inside"), outside));
    TakeJournal();
    copy->marks[0]->FindHandler("Note(hello)")();
    EXPECT_EQ(TakeJournal(), "source(Clone).hello ");
}

TEST(Scene, ReplacingASceneSparesKeptNodesAndLeaksNothing) {
    const Ref<Node> prototype = Node::CreatePrototype("scene");
    Node::Create("leaf", Node::Create("branch", prototype))->AddComponent<Diarist>();
    const Ref<Node> kept = Node::Create("kept");
    Scenes::KeepAcrossScenes(kept);
    Scenes::Replace("first", prototype);
    // Counted with the first scene standing: an equal count after the second means that nothing of
    // the first stayed behind.
    const size_t objects = Object::LiveCount();
    Scenes::Replace("second", prototype);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Scenes::Of(Scenes::Find("branch/leaf"))->Name(), "second");
    EXPECT_EQ(Object::LiveCount(), objects);
}

TEST(Node, FollowsItsAnchorsAndKeepsItsWorldPlaceWhenMoved) {
    const Ref<Node> panel = Node::Create("panel");
    const Ref<Node> bar = Node::Create("bar", panel);
    // Both anchors lie on the panel's top edge, at its left and right ends. With the panel 200 by
    // 400 around the origin, the offsets give -90 to 90 across and 150 to 200 in height, though
    // the panel gets its size last.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetOffsets({10, -50}, {-10, 0});
    panel->SetSize({200, 400});
    EXPECT_EQ(bar->WorldRect(), (Rect{-90, 150, 180, 50}));

    const Ref<Node> other = Node::Create("other");
    other->SetLocalPosition(7, 7);
    other->SetLocalScale(2);
    other->SetLocalAngle(90);
    // The new parent is shifted, doubled and turned, so the bar's local values must change to keep
    // its place; rounding is why the checks allow 0.01.
    bar->SetParent(other);
    EXPECT_NEAR(bar->WorldRect().x, -90, 0.01);
    EXPECT_NEAR(bar->WorldRect().height, 50, 0.01);
}

TEST(Routine, WakesOnTheExactFrameAndUnwindsWhenItsNodeIsSwitchedOff) {
    const Ref<Diarist> a = StartedDiarist("a");
    a->StartRoutine(a->Nap(0.1f));
    const RoutineHandle longer = a->StartRoutine(a->Nap(5));
    // 0.1 seconds is six frames, so five pass in silence and the sixth wakes the nap.
    Frame::StepFrames(5);
    EXPECT_EQ(TakeJournal(), "");
    Frame::Step();
    EXPECT_EQ(TakeJournal(), "a.woke unwound ");
    a->node->SetActive(false);
    EXPECT_EQ(TakeJournal(), "a.disable unwound ");
    EXPECT_FALSE(longer);
}

TEST(Routine, NeverOutlivesItsThis) {
    const Ref<Diarist> host = StartedDiarist("host");
    const Ref<Diarist> guest = StartedDiarist("guest");
    // Both naps belong to the guest though the host runs them, so both unwind when the guest is
    // destroyed. The host's own routine survives and goes on.
    host->StartRoutine(guest->Nap(1));
    host->StartRoutine(host->WaitOn(guest));
    Destroy(guest->node);
    Frame::StepSeconds(2);
    EXPECT_EQ(TakeJournal(), "guest.disable guest.destroy unwound unwound host.went on ");
}

TEST(Routine, StopsItselfAtItsNextWaitAndFailsAlone) {
    const Ref<Diarist> a = StartedDiarist("a");
    // The partner is empty, so this routine fails in the second frame. The one started after it
    // must still run, and the failure is collected as a fault.
    a->StartRoutine(a->Stumble());
    a->StartRoutine(a->StopItself());
    Frame::StepFrames(3);
    EXPECT_EQ(TakeJournal(), "a.stopped ");
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("use of an empty Ref")));
}

TEST(Delay, RunsByTimeThenBySchedulingOrderAndEndsWithItsNode) {
    const auto note = [](std::string what) { return Unowned([what] { journal += what; }); };
    const Ref<Node> hidden = Node::Create("hidden"), doomed = Node::Create("doomed");
    // 16 frames make 0.2667 seconds. The delay of 0.26 falls due in that same last frame and still
    // runs first, by its time; b and c are equal and keep the order in which they were scheduled.
    Delay(0.26666668f, note("b"));
    Delay(hidden, 0.26666668f, note("c"));
    Delay(0.26f, note("a"));
    Delay(doomed, 0.1f, note("x"));
    Delay(0.1f, note("y")).Cancel();
    const DelayHandle early = Delay(0.1f, note("0"));
    // Completing runs the callback at once, and a second call does nothing, so one "0" leads the
    // journal.
    early.Complete();
    early.Complete();
    // Switching a node off leaves its delay running, while destroying the node ends it: c is
    // written and x is not.
    hidden->SetActive(false);
    Destroy(doomed);
    Frame::StepFrames(16);
    EXPECT_EQ(TakeJournal(), "0abc");
    EXPECT_EQ(PendingDelayCount(), 0u);
}
