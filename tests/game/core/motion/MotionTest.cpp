/*
 * Drives the game's tweens, delayed calls and skeleton components by stepping frames, and checks
 * where they stand at chosen moments. Each test gets a fresh node and a counter that finish
 * callbacks raise, so it can tell a motion that ended from one that was cut off. Components read
 * their fields when their node is enabled or when frames run, which is why fields are filled in
 * before either. The expected values follow from the time stepped so far, added up over all the
 * steps in a test.
 */
#include "engine/animation/TestClips.h"
#include "engine/core/Frame.h"
#include "engine/particles/Particles.h"
#include "engine/render/Image.h"
#include "game/core/motion/AppearEffects.h"
#include "game/core/motion/SpineAnimationEx.h"
#include "game/core/motion/SpineComponents.h"
#include "game/core/motion/SpineParticleTrigger.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/core/motion/TweenU.h"
#include "game/core/motion/TweenUEx.h"
#include "game/core/motion/UIEnableMove.h"

namespace {

class MotionTest : public testing::Test {
protected:
    Callback<> Count() {
        return Unowned([this] { ++calls; });
    }
    // The ramp rises from 0 to 1 over its default length of one second, so its value can be read
    // as the part of a turn that is done.
    Ref<TweenValue> AddRamp(TweenStyle style, int times) {
        const Ref<TweenValue> tween = node->AddComponent<TweenValue>();
        tween->to = 1;
        tween->style = style;
        tween->times = times;
        tween->SetFinishFunc(Unowned([this] { ++calls; }));
        return tween;
    }

    Ref<Node> node = Node::Create("node");
    int calls = 0;
};

}

TEST_F(MotionTest, PingPongCountsItsTurnsAndOnceRunsEitherWay) {
    const Ref<TweenValue> tween = AddRamp(TweenStyle::PingPong, 2);
    // One second up and a quarter down leave 0.75. Each direction counts as a turn, so two turns
    // end at 0 after two seconds, with a single finish call.
    Frame::StepSeconds(1.25);
    EXPECT_NEAR(tween->value, 0.75, 1e-3);
    Frame::StepSeconds(2);
    EXPECT_EQ(tween->value, 0);
    EXPECT_EQ(calls, 1);

    tween->style = TweenStyle::Once;
    tween->times = 0;
    tween->delay = 0.5f;
    tween->PlayReverse();
    // Half a second goes to the delay, and a quarter second of running back from 1 gives 0.75.
    Frame::StepSeconds(0.75);
    EXPECT_NEAR(tween->value, 0.75, 0.02);
    tween->duration = tween->delay = 0;
    // This cuts the reverse run off before its end, so only the forward run adds to the count.
    // With no length and no delay the value goes straight to its target.
    tween->PlayForward();
    Frame::StepFrames(3);
    EXPECT_EQ(tween->value, 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(MotionTest, ALoopRestsOnItsEndBetweenTurns) {
    const Ref<TweenValue> tween = AddRamp(TweenStyle::Loop, 3);
    node->AddComponent<TweenLoopSpaceDuration>()->spaceDuration = 0.5f;
    // Turns run from 0 to 1, 1.5 to 2.5 and 3 to 4 seconds, with rests of half a second between
    // them. 1.4 falls into the first rest and 2.0 halfway through the second turn. The last turn
    // has its rest too, so the finish call comes at 4.5, between the checks at 4.4 and 4.6.
    Frame::StepSeconds(1.4);
    EXPECT_EQ(tween->value, 1);
    Frame::StepSeconds(0.6);
    EXPECT_NEAR(tween->value, 0.5, 1e-3);
    Frame::StepSeconds(2.4);
    EXPECT_EQ(calls, 0);
    Frame::StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(MotionTest, CombineOffsetsPositionsAndACurveOvershootsAllButColours) {
    const Ref<Image> image = node->AddComponent<Image>();
    node->SetLocalX(100);
    // The node stays inactive while the fields are set, as enabling it is what applies them.
    node->SetActive(false);
    const Ref<TweenCombine> combine = node->AddComponent<TweenCombine>();
    combine->usePosition = combine->useScale = true;
    combine->toPosition = {10, 0, 0};
    combine->toColor = {1, 1, 1, 0.5f};
    // A curve with a single key stays at 2, which puts x at 100 + 10 * 2 = 120 from the first
    // moment. For the colour the overshoot is held back, so alpha stops at its target of 0.5.
    combine->animationCurve_Position = combine->animationCurve_Color = {{0, 2}};
    node->SetActive(true);
    EXPECT_EQ(node->LocalPosition().x, 120);
    EXPECT_EQ(image->Alpha(), 0.5f);
    EXPECT_FALSE(node->GetComponent<TweenScale>());
}

TEST_F(MotionTest, OnlyTheGuardedFadeEndsWhenItsGraphicIsHidden) {
    const Ref<Image> guarded = node->AddComponent<Image>(), plain = Node::Create("plain", node)->AddComponent<Image>();
    TweenUEx::DOAlpha(guarded, 0, 1).SetEase(Ease::Linear).OnComplete(Count());
    TweenUEx::DOFadeU(plain, 0, 1);
    TweenU::To({guarded, &Image::FillAmount}, {guarded, &Image::SetFillAmount}, 0.f, 1);
    Frame::StepSeconds(0.5);
    // The plain image is a child of this node, so both are hidden now. The guarded fade stays
    // halfway and never reports completion, while the other fade and the fill run on to 0.
    node->SetActive(false);
    Frame::StepSeconds(1);
    EXPECT_NEAR(guarded->Alpha(), 0.5, 1e-3);
    EXPECT_EQ(plain->Alpha() + guarded->FillAmount(), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(MotionTest, DelayedCallsRunOnceAndEndWithTheirHolder) {
    // Cancelling with true runs the call at once, which is the first of the two counted. The
    // second call is lost with the destroyed instance, and the third gets a new instance and runs
    // on time.
    TweenCallU::CancelCall(TweenCallU::DelayCall(1, Count()), true);
    TweenCallU::DelayCall(1, Count());
    DestroyNow(TweenCallU::Instance());
    TweenCallU::DelayCall(1, Count());
    Frame::StepSeconds(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(MotionTest, EnableMoveSlidesInAndBackAndOffsetsNeverAddUp) {
    node->SetActive(false);
    const Ref<UIEnableMove> move = node->AddComponent<UIEnableMove>();
    move->startPos = {-100, 0, 0};
    move->SetOffset({30, -50, 0});
    // An offset replaces the one before it, so x ends at 30 and not 60.
    move->SetOffset({30, -50, 0});
    node->SetActive(true);
    // The slide begins at the x of startPos, with the offset's y already applied.
    EXPECT_EQ(node->LocalPosition(), Vec3(-100, -50, 0));
    Frame::StepSeconds(1);
    EXPECT_EQ(node->LocalPosition(), Vec3(30, -50, 0));
    move->MoveBack(Count());
    Frame::StepSeconds(1);
    EXPECT_EQ(node->LocalPosition().x, -100);

    // With this set, entering puts the node at its end position and MoveBack calls back at once,
    // without a frame being stepped.
    UIEnableMove::IsCloseMove = true;
    move->PlayEnterFromStart();
    EXPECT_EQ(node->LocalPosition().x, 30);
    move->MoveBack(Count());
    EXPECT_EQ(calls, 2);
}

TEST_F(MotionTest, JumpAppearPeaksThenSettles) {
    node->AddComponent<JumpScaleAppear>();
    // The jump stands at 29 after 5 frames and is over after 5 + 13 = 18. The final comparisons
    // are exact, so nothing of the motion may be left over.
    Frame::StepFrames(5);
    EXPECT_NEAR(node->LocalPosition().y, 29, 0.01);
    Frame::StepFrames(13);
    EXPECT_EQ(node->LocalPosition(), Vec3(0));
    EXPECT_EQ(node->LocalScale(), Vec3(1));
}

TEST_F(MotionTest, TriggerTableCatchesAMissedStartAndContinuesOnlyWhatStopped) {
    const auto skeleton =
        AddPlayer<Skeleton>(node, "<Clip name='active' length='1' events='.3: more, .6: stop, .9: more'/>");
    const Ref<Node> holder = Node::Create("holder");
    holder->SetActive(false);
    // Each run emits one particle, which outlives the test, so Count tells how many times emission
    // was started.
    const auto sparks =
        WithField(WithField(Node::Create("sparks", holder)->AddComponent<Particles>(), "count", "1"), "life", "9");
    const auto trigger = node->AddComponent<SpineParticleTrigger>();
    using enum SpineParticleAction;
    const auto onEvent = SpineParticleMode::SpineEvent;
    trigger->_spine = skeleton;
    // The first item reaches the sparks twice, directly and through their holder, yet may start
    // them only once. The last one waits for an animation that is not played, so the holder must
    // not be hidden.
    trigger->_items = {
        {.particles = {holder, sparks->node}},
        {.particles = {holder}, .particleAction = Continue, .mode = onEvent, .eventName = "more"},
        {.particles = {holder}, .particleAction = StopEmitting, .mode = onEvent, .eventName = "stop"},
        {.objects = {{holder, false}}, .mode = SpineParticleMode::AnimationComplete, .animationName = "other"}};
    skeleton->Play("active");
    // The animation is already playing here, so its start has been missed and the trigger has to
    // make up for it.
    trigger->AddListener();
    Frame::StepSeconds(0.5);
    EXPECT_EQ(sparks->Count(), 1);
    // The "more" at 0.3 found nothing stopped and added no particle. Only after the "stop" at 0.6
    // does the "more" at 0.9 start emission again, which makes two.
    Frame::StepSeconds(1);
    EXPECT_EQ(sparks->Count(), 2);
}

TEST_F(MotionTest, ClippingFollowsTrackZero) {
    const auto skeleton = AddPlayer<Skeleton>(node, "<Clip name='active' length='1'/> <Clip name='idle'/>");
    const auto clipping = node->AddComponent<AllowSpineClipping>();
    node->AddComponent<AllowSpineClippingOnAnim>()->animationName = "active";
    node->AddComponent<DecoratedSpineOnceAnim>();
    EXPECT_FALSE(clipping->Enabled());
    Frame::StepSeconds(0.5);
    // This plays on track 1 while "active" still has time left on track 0, so clipping stays on. A
    // second later "active" has ended and clipping is off.
    skeleton->Play("idle", false, 1);
    EXPECT_TRUE(clipping->Enabled());
    Frame::StepSeconds(1);
    EXPECT_FALSE(clipping->Enabled());
}

TEST_F(MotionTest, ResettingRestartsAnInterfaceSkeletonButOnlyReappliesAWorldOne) {
    const auto skeleton = AddPlayer<Skeleton>(node, "<Clip name='active' length='1'/>");
    skeleton->Play("active")->SetTrackTime(0.5f);
    SpineAnimationEx::ResetToBeginning(skeleton);
    EXPECT_EQ(skeleton->Current()->TrackTime(), 0.5f);
    // An image below the node makes the skeleton count as an interface one. The same call left the
    // track at 0.5 before and takes it back to 0 now.
    Node::Create("body", node)->AddComponent<Image>();
    SpineAnimationEx::ResetToBeginning(skeleton);
    EXPECT_EQ(skeleton->Current()->TrackTime(), 0);
}
