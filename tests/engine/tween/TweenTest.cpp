/*
 * Checks easing functions, curves and tweens, the latter alone, in sequences and through handles
 * that have gone stale. The fixture supplies one node to move and a list of notes; callbacks made
 * by Note append to the list, so a test can compare which callbacks ran and in what order. Time
 * moves either by stepping frames, which drives the active tweens, or by calling Advance on a
 * single tween. The slides are linear, so the expected positions follow directly from the elapsed
 * time.
 */
#include "engine/tween/Tween.h"

#include <gmock/gmock.h>

#include "engine/core/Frame.h"
#include "engine/scene/Node.h"

using testing::ElementsAre;

namespace {

class TweenTest : public testing::Test {
protected:
    Callback<> Note(std::string what) {
        return Unowned([this, what] { notes.push_back(what); });
    }
    Tween SlideTo(float x, float seconds) { return Tween::LocalMoveX(node, x, seconds).SetEase(Ease::Linear); }
    float X() const { return node->LocalPosition().x; }

    Ref<Node> node = Node::Create("node");
    std::vector<std::string> notes;
};

// Sets the flag once the awaited tween has ended. The flag is written through a pointer, so it
// must outlive the routine.
Routine SetWhenDone(Tween tween, bool* done) {
    co_await tween;
    *done = true;
}

}

TEST(EaseTest, MatchesKnownValuesAndHasNoJumps) {
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutBack, 0.5f, 1.08770f},    {Ease::InOutBack, 0.25f, -0.09968f},
        {Ease::OutBounce, 0.5f, 0.76562f}, {Ease::OutElastic, 0.15f, 1.35355f}};
    for (const auto& [ease, t, value] : cases) EXPECT_NEAR(Eased(ease, t), value, 1e-4) << EnumName(ease);
    // Neighbouring samples a thousandth apart may differ by at most 0.05, which catches a wrong
    // seam between the pieces of an ease.
    for (Ease ease : EnumValues<Ease>())
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.05) << EnumName(ease);
}

TEST(CurveTest, FollowsTangentsAndReadsItsOwnText) {
    Curve curve, copy;
    // Each key is a time, a value and a slope. Halfway between the two, the mean value 0.5 plus an
    // eighth of the length 2 times the slope difference 4 gives 1.5.
    ASSERT_TRUE(FromText("0 0 4, 2 1 0", curve));
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1.5f);
    // Beyond the last key the curve holds that key's value.
    EXPECT_EQ(curve.Evaluate(5), 1);
    ASSERT_TRUE(FromText("0 0, .5 1, 1 0", curve));
    EXPECT_LT(curve.Evaluate(0.55f), 1) << "a smooth key is a peak, not passed";
    ASSERT_TRUE(FromText(ToText(curve), copy));
    EXPECT_EQ(copy.Keys(), curve.Keys());
    ASSERT_TRUE(FromText("OutBack", curve));
    EXPECT_NEAR(curve.Evaluate(0.51f), Eased(Ease::OutBack, 0.51f), 1e-3);
    EXPECT_FALSE(FromText("0 0, one", curve));
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsOnTheExactFrame) {
    const Tween tween =
        SlideTo(10, 0.5f).SetDelay(0.1f).OnStart(Note("start")).OnComplete(Note("end")).OnKill(Note("kill"));
    // The numbers rest on 60 frames a second: the delay takes 6 frames and the slide 30. The node
    // is moved to 4 during the delay, and 21 frames in, the slide is half done, at 7 between 4 and
    // 10.
    Frame::StepFrames(3);
    node->SetLocalX(4);
    Frame::StepFrames(18);
    EXPECT_NEAR(X(), 7, 1e-3);
    // This makes 35 frames, one short of the end, so only the start has been noted.
    Frame::StepFrames(14);
    EXPECT_THAT(notes, ElementsAre("start"));
    Frame::Step();
    EXPECT_EQ(X(), 10);
    EXPECT_THAT(notes, ElementsAre("start", "end", "kill"));
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, LoopsByType) {
    // A quarter into the second turn, Restart is at 2.5 again, Yoyo has come back from 10 to 7.5,
    // and Incremental has gone on from 10 to 12.5.
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 2.5f, 10}, {LoopType::Yoyo, 7.5f, 0}, {LoopType::Incremental, 12.5f, 20}};
    for (const auto& [type, inSecondTurn, atEnd] : cases) {
        node->SetLocalX(0);
        SlideTo(10, 1).SetLoops(2, type);
        Frame::StepSeconds(1.25);
        EXPECT_NEAR(X(), inSecondTurn, 1e-3) << EnumName(type);
        Frame::StepSeconds(1);
        EXPECT_EQ(X(), atEnd) << EnumName(type);
    }
}

TEST_F(TweenTest, SequenceKeepsItsOrderEvenInOneLongFrame) {
    const Tween sequence = Tween::Sequence()
                               .AppendCallback(Note("first"))
                               .Append(SlideTo(10, 1).OnComplete(Note("slid")))
                               .Join(Tween::Scale(node, 2, 2))
                               .AppendInterval(1)
                               .Append(SlideTo(5, 1).SetRelative())
                               .AppendCallback(Note("last"))
                               .InsertCallback(1.5f, Note("inserted"))
                               .OnComplete(Note("end"));
    // The joined scaling starts with the slide but lasts until 2, so the interval runs from 2 to 3
    // and the last slide from 3 to 4.
    EXPECT_EQ(sequence.Duration(), 4);
    // One step passes the whole sequence, yet the relative slide must still start from the 10 that
    // the first one reached, and the callback inserted at 1.5 must come between the two.
    sequence.Advance(10);
    EXPECT_EQ(X(), 15);
    EXPECT_THAT(notes, ElementsAre("first", "slid", "inserted", "last", "end"));
}

TEST_F(TweenTest, SequenceLoopsRewindAndRestart) {
    const auto build = [&] {
        return Tween::Sequence().AppendCallback(Note("turn")).Append(SlideTo(10, 1)).Append(SlideTo(30, 1));
    };
    const Tween yoyo = build().SetLoops(Tween::kEndless, LoopType::Yoyo);
    for (float expected : {5, 10, 20, 30, 20, 10, 5, 0, 5}) {
        Frame::StepSeconds(0.5);
        EXPECT_NEAR(X(), expected, 1e-2);
    }
    // The end of the way back and the start of the third turn fall together and don't each add a
    // note, so two turns begun forwards give two notes.
    EXPECT_EQ(notes.size(), 2u);
    yoyo.Rewind();
    EXPECT_EQ(X(), 0);

    const Tween kept = build().SetAutoKill(false);
    Frame::StepSeconds(3);
    // Without auto kill, a finished tween keeps its handle valid and can be restarted.
    EXPECT_TRUE(kept.IsActive() && kept.IsDone());
    kept.Restart();
    Frame::StepSeconds(0.5);
    EXPECT_NEAR(X(), 5, 1e-2);
    EXPECT_EQ(notes.size(), 4u);
}

TEST_F(TweenTest, EndsWithItsTargetButNotWhenThatIsHidden) {
    SlideTo(10, 1).OnComplete(Note("end")).OnKill(Note("kill"));
    Tween::Sequence().Append(SlideTo(1, 1)).AppendCallback(Note("granted"));
    Tween::Sequence().Append(SlideTo(1, 1)).SetLoops(Tween::kEndless);
    Tween::Float(0, 1, 1, {node, [] {}}).SetLoops(Tween::kEndless);
    // Hiding the node leaves all four tweens active; destroying it halfway through is what ends
    // them.
    node->SetActive(false);
    Frame::StepSeconds(0.5);
    EXPECT_EQ(Tween::ActiveCount(), 4);
    DestroyNow(node);
    Frame::StepSeconds(1);
    // The plain slide is killed without completing. The finite sequence still runs to its callback
    // though its slide has lost the target, while the endless tweens stop, or they would never
    // end.
    EXPECT_THAT(notes, ElementsAre("kill", "granted"));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, StaleAndAbsentHandlesTouchNothing) {
    const Tween stale = SlideTo(1, 0);
    Frame::Step();
    SlideTo(10, 1); // takes over the finished one's storage
    // The handle still names the finished tween. Were it taken for the new one, the slide would be
    // delayed, paused or killed.
    stale.SetDelay(9).Pause().Kill();
    // A tween without a target gives an empty handle, on which a whole chain of calls does
    // nothing.
    Tween::Scale(nullptr, 1, 1).SetEase(Ease::InBack).Append(Tween()).Complete();
    Frame::StepSeconds(1);
    EXPECT_EQ(X(), 10);
}

TEST_F(TweenTest, KillsAndCompletesByTargetOrId) {
    const Ref<Node> other = Node::Create("other");
    SlideTo(10, 1).OnComplete(Note("slid"));
    Tween::Scale(other, 2, 1).SetId(node);
    Tween::Sequence()
        .Append(Tween::LocalMoveY(node, 3, 1))
        .AppendCallback(Note("inner"))
        .OnComplete(Note("end"))
        .SetId("fly");
    // The slide matches by its target and the scaling by its id, and both are completed before
    // they are killed. The sequence isn't counted, though a tween inside it moves the same node.
    EXPECT_EQ(Tween::KillAll(node, true), 2);
    EXPECT_EQ(other->LocalScale().x, 2);
    EXPECT_EQ(Tween::CompleteAll("fly"), 1);
    EXPECT_EQ(node->LocalPosition(), Vec3(10, 3, 0));
    // Completing a sequence at once brings its tweens to their end values and calls its own
    // OnComplete, but skips the callbacks inside it.
    EXPECT_THAT(notes, ElementsAre("slid", "end"));
}

TEST_F(TweenTest, AFailingCallbackEndsOnlyItsOwnTween) {
    Tween::Float(0, 1, 1, [] { Fail("broken setter"); });
    // The sequence kills itself from its first callback, so the second must not run although both
    // are due at the same moment.
    Tween::Sequence().AppendCallback([] { Tween::KillAll("doomed"); }).AppendCallback(Note("never")).SetId("doomed");
    SlideTo(10, 1);
    Frame::StepSeconds(1);
    EXPECT_EQ(X(), 10);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(Faults::Take().size(), 1u);
}

TEST_F(TweenTest, CanBeAwaitedAndCanIgnoreTheTimeScale) {
    Time::SetScale(0);
    bool scaled = false, unscaled = false;
    const Ref<Component> host = node->AddComponent<Component>();
    host->StartRoutine(SetWhenDone(Tween::Scale(node, 2, 0.1f), &scaled));
    host->StartRoutine(SetWhenDone(SlideTo(1, 0.1f).SetUnscaled(), &unscaled));
    Frame::StepSeconds(0.5);
    EXPECT_TRUE(unscaled && !scaled);
}

TEST_F(TweenTest, RotatesByMode) {
    // From 30 to 340, Fast takes the short way of 50 degrees down and is at 5 halfway;
    // FastBeyond360 goes up by 310 and is at 185; LocalAxisAdd adds half of 340 and is at 200.
    const std::pair<RotateMode, float> halfWay[] = {
        {RotateMode::Fast, 5}, {RotateMode::FastBeyond360, 185}, {RotateMode::LocalAxisAdd, 200}};
    for (const auto& [mode, angle] : halfWay) {
        node->SetLocalAngle(30);
        Tween::LocalRotate(node, {0, 0, 340}, 1, mode).SetEase(Ease::Linear).Advance(0.5f);
        EXPECT_NEAR(node->LocalAngle(), angle, 0.01) << EnumName(mode);
    }
}

TEST_F(TweenTest, JumpsArcAndShakesComeHome) {
    const Tween jump = Tween::Jump(node, {4, 2, 0}, 3, 1, 1);
    jump.Advance(0.5f);
    // Halfway along, the straight path is at 2, 1, and the jump's full height of 3 comes on top.
    EXPECT_EQ(node->Position(), Vec3(2, 4, 0));
    jump.Complete();
    float furthest = 0;
    // The handle turns false when the shake has ended, which ends the loop; the node must then be
    // exactly where it began.
    for (const Tween shake = Tween::ShakePosition(node, 1, {}); shake; Frame::Step())
        furthest = std::max(furthest, glm::distance(node->Position(), Vec3(4, 2, 0)));
    EXPECT_NEAR(furthest, 1, 0.05);
    EXPECT_EQ(node->Position(), Vec3(4, 2, 0));
}

TEST_F(TweenTest, TypesWholeLettersAndSkipsTags) {
    const Tween typing = Tween::Text({}, Unowned([this](std::string text) { notes.push_back(text); }), "é<b>ü</b>c", 3);
    // Three letters in three seconds make one letter a step. A tag takes no time and appears with
    // the letter before it, and the two bytes of é are never parted.
    for (typing.SetEase(Ease::Linear); typing;) typing.Advance(1);
    EXPECT_THAT(notes, ElementsAre("é<b>", "é<b>ü</b>", "é<b>ü</b>c"));
}
