/*
 * Plays clips through Animator and Skeleton and checks what they leave on nodes, which events they
 * report and in what order. A test writes its clips as XML, AddPlayer bakes them and sets them on
 * a new component, and time then moves by Frame steps or by Skeleton::Advance. The fixture gives a
 * root that has one child, body, which is what clips without a target move here. Listen gathers a
 * skeleton's reports in one list, so that their order can be compared as a whole.
 */
#include <gmock/gmock.h>

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/TestClips.h"
#include "engine/core/Frame.h"
#include "engine/render/Image.h"

using testing::ElementsAre;
using testing::HasSubstr;

class ClipEventCounter final : public Component {
public:
    void Count() { ++count; }
    int count = 0;
    COMPONENT(ClipEventCounter, Component);
};
// HANDLER makes Count reachable by name, which is how the text "Count" in a clip's events finds
// it.
FIELDS(ClipEventCounter, HANDLER(Count));

namespace {

class AnimationTest : public testing::Test {
protected:
    // The callbacks have no owner and write to the fixture's list, so the skeleton must not report
    // once the fixture is gone.
    void Listen(Skeleton& skeleton) {
        skeleton.Started().Add(Unowned([this](TrackEntry& entry) { heard.push_back("start " + entry.Name()); }));
        skeleton.Completed().Add(Unowned([this](TrackEntry& entry) { heard.push_back("end " + entry.Name()); }));
        skeleton.EventFired().Add(Unowned([this](TrackEntry&, const std::string& name) { heard.push_back(name); }));
    }

    Ref<Node> root = Node::Create("root");
    // Declared after root because it is created as root's child.
    Ref<Node> body = Node::Create("body", root);
    std::vector<std::string> heard;
};

}

TEST_F(AnimationTest, MotionLiesOverWhatCodeSetsAndLeavesNoTrace) {
    const auto animator = AddPlayer<Animator>(root, R"(
        <Motion name="up" length="2" y="0, 100 Linear" scale="1, 2 Linear" alpha="1, 0 Linear"/>
        <Clip name="rise" like="up" length="1" amount="2"/> <Clip name="rest"/>)");
    animator->Play("rise");
    Frame::StepSeconds(0.25);
    body->SetLocalX(7);
    body->SetLocalScale(3);
    Frame::StepSeconds(0.25);
    // Halfway through the clip, y is 50 pixels, doubled by amount to 100. The motion's two seconds
    // are squeezed into the clip's one; otherwise y would be at 50 here.
    EXPECT_NEAR(glm::distance(body->LocalPosition(), Vec3(7, 1, 0)), 0, 1e-3) << "100 pixels are a world unit";
    // Amount doubles the departure from 1, not the scale itself: 1.5 becomes 2, which multiplies
    // the 3 set by code. Alpha below stays at its plain 0.5.
    EXPECT_NEAR(body->LocalScale().x, 6, 1e-3);
    EXPECT_NEAR(body->GetComponent<TintGroup>()->color.a, 0.5, 1e-3);

    animator->Play("rest");
    Frame::Step();
    EXPECT_EQ(body->LocalPosition(), Vec3(7, 0, 0));
    EXPECT_EQ(body->LocalScale(), Vec3(3));
    EXPECT_EQ(body->GetComponent<TintGroup>()->color.a, 1);
}

TEST_F(AnimationTest, AnimatorFollowsTriggersAndNextStatesAndCallsHandlers) {
    const auto counter = root->AddComponent<ClipEventCounter>();
    const auto animator = AddPlayer<Animator>(root, R"(
        <Clip name="Open" trigger="show" length="0.5" next="idle" events="0: Count, end: Count"/>
        <Clip name="idle" length="1" loop="true"/> <Clip name="hide"/>)");
    animator->SetTrigger("show");
    animator->SetTrigger("hide");
    animator->ResetTrigger("hide");
    Frame::StepSeconds(0.75);
    EXPECT_EQ(animator->CurrentState(), "idle");
    // Open ran its 0.5 seconds and fired at 0 and at its end; the other 0.25 went to idle.
    EXPECT_EQ(counter->count, 2);

    animator->AddEvent("idle", "Count", 0.5f);
    Frame::StepSeconds(2);
    // Idle goes from 0.25 to 2.25 and so passes its event at 0.5 and again at 1.5.
    EXPECT_EQ(counter->count, 4);
    animator->Play(ClipId("absent"));
    animator->Play(ClipId("Open"), 0, 0.5f);
    Frame::StepSeconds(0.3);
    // The event at 0 is left out and the one at the end counts. Idle then gets at most 0.3
    // seconds, short of its own event at 0.5.
    EXPECT_EQ(counter->count, 5) << "events before the starting point are skipped";
}

TEST_F(AnimationTest, HidingResetsAnAnimatorButDisablingOnlyHoldsIt) {
    const auto animator =
        AddPlayer<Animator>(root, R"(<Clip name="gone" length="1" scale="1, 0 Linear" active="true, .9: false"/>)");
    animator->Play("gone");
    Frame::StepSeconds(0.5);
    animator->SetEnabled(false);
    Frame::StepSeconds(1);
    // The second spent disabled does not move the clip on, so scale stays where 0.5 seconds had
    // brought it.
    EXPECT_NEAR(body->LocalScale().x, 0.5, 1e-3);
    animator->SetEnabled(true);
    Frame::StepSeconds(1);
    EXPECT_FALSE(body->ActiveSelf());
    root->SetActive(false);
    root->SetActive(true);
    // Hiding the root undid both the clip's scale and the inactive state it had given body.
    EXPECT_TRUE(body->ActiveInHierarchy());
    EXPECT_EQ(body->LocalScale().x, 1);
}

// A mask that fades itself out and then hides came back at full strength when its hiding reset its own animator.
TEST_F(AnimationTest, AClipThatHidesItsOwnNodeLeavesItHidden) {
    const auto animator = AddPlayer<Animator>(body, R"(
        <Clip name="in" length="0.2" target="." alpha="0, 1"/>
        <Clip name="out" length="0.2" target="." alpha="1, 0" active="true, 1: false"/>)");
    animator->Play("in");
    Frame::StepSeconds(0.5);
    animator->Play("out");
    Frame::StepSeconds(0.5);
    EXPECT_FALSE(body->ActiveSelf());
    body->SetActive(true);
    animator->Play("in");
    Frame::StepSeconds(0.1);
    EXPECT_TRUE(body->ActiveSelf()) << "shown by code, it plays again";
    // These keys name no Linear curve, so the bound is loose: it asks just that the fade has begun
    // again from low.
    EXPECT_LT(body->GetComponent<TintGroup>()->color.a, 0.9f);
}

TEST_F(AnimationTest, SkeletonReportsItsQueueInOrderEvenInOneLongStep) {
    const auto skeleton =
        AddPlayer<Skeleton>(root, R"(<Clip name="hit" length="1" events="0.5: Hit"/> <Clip name="idle" length="2"/>)");
    Listen(*skeleton);
    skeleton->PlayThenLoop("hit", "idle");
    skeleton->Advance(5.5f);
    // Hit takes 1 second of the 5.5 and idle the other 4.5, which is two full turns of 2 and a
    // third begun.
    EXPECT_THAT(heard, ElementsAre("start hit", "Hit", "end hit", "start idle", "end idle", "end idle"));

    skeleton->Queue("hit");
    // The third turn stood at 0.5, so this brings it to 1.9 of 2, and the next 0.2 crosses its
    // end.
    Frame::StepSeconds(1.4);
    EXPECT_EQ(skeleton->CurrentName(), "idle") << "the loop ends its turn first";
    Frame::StepSeconds(0.2);
    EXPECT_EQ(skeleton->CurrentName(), "hit");
}

TEST_F(AnimationTest, AnUnknownClipIsAFaultThatStillCompletes) {
    const auto skeleton = AddPlayer<Skeleton>(root, "<Clip name='idle'/>");
    Listen(*skeleton);
    // The entry's own callback destroys the node that carries the skeleton in the middle of its
    // report; the listeners must still hear one start and one end.
    skeleton->Play("absent")->completed.Add({root, [this] { DestroyNow(root); }});
    Frame::StepFrames(2);
    EXPECT_THAT(heard, ElementsAre("start absent", "end absent"));
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("absent")));
}

TEST_F(AnimationTest, SkinsSlotsAndFieldsOverwriteUntilTheSetupPose) {
    const Ref<Node> hat = Node::Create("hat", root), lit = Node::Create("lit", body), dark = Node::Create("dark", body);
    const Ref<Image> bar = Node::Create("bar", root)->AddComponent<Image>();
    // Set before the skeleton is added, so that the setup pose has lit hidden and dark shown.
    lit->SetActive(false);
    const auto skeleton = AddPlayer<Skeleton>(root, R"(
        <Clip name="bald" target="hat" active="false"/>
        <Clip name="drain" length="1" target="bar" field="Image.fillAmount" keys="1, 0 Linear"/>)");
    skeleton->SetSkin("bald");
    skeleton->SetAttachment("body", "lit");
    skeleton->Play("drain")->SetTrackTime(0.75f);
    // An advance of zero applies the pose at the track time already set: at 0.75 a fall from 1 to
    // 0 leaves 0.25.
    skeleton->Advance(0);
    EXPECT_TRUE(lit->ActiveSelf() && !dark->ActiveSelf() && !hat->ActiveSelf());
    EXPECT_NEAR(bar->FillAmount(), 0.25, 1e-3);
    skeleton->SetToSetupPose();
    skeleton->Advance(0);
    // The slot goes back to its setup child, but the skin outlasts the setup pose, so hat stays
    // hidden.
    EXPECT_TRUE(!lit->ActiveSelf() && dark->ActiveSelf() && !hat->ActiveSelf());
    // No clip has this name; it takes the former skin off, at once and without an advance.
    skeleton->SetSkin("default");
    EXPECT_TRUE(hat->ActiveSelf());
}

TEST_F(AnimationTest, ClonesShareClipsAndStaggerTheirOwnChildren) {
    Node::Create("second", root);
    const auto original =
        AddPlayer<Skeleton>(root, R"(<Clip name="in" length="1" target="*" stagger="0.5" scale="0, 1 Linear"/>)");
    const Ref<Skeleton> clone = Instantiate(original);
    EXPECT_EQ(clone->Clips().Find("in"), original->Clips().Find("in"));
    clone->Play("in");
    clone->Advance(0.75f);
    EXPECT_EQ(clone->node->Child(0)->LocalScale().x, 1);
    // Length covers the whole stagger, so each child has 0.5 seconds: the first is done at 0.5 and
    // the second is halfway at 0.75.
    EXPECT_NEAR(clone->node->Child(1)->LocalScale().x, 0.5, 1e-3);
    EXPECT_EQ(root->Child(1)->LocalScale().x, 1);
}

TEST(ClipBakerTest, RefusesMistakes) {
    // One mistake each: an unknown motion, a misspelt attribute, a key that is no number, key
    // times that go back, an event after the end, keys without a field, and no name.
    for (const char* xml :
         {"<Clip name='a' like='nothing'/>", "<Clip name='a' scael='1'/>", "<Clip name='a' x='0, far'/>",
          "<Clip name='a' x='.6: 0, .4: 1'/>", "<Clip name='a' length='1' events='2: Late'/>",
          "<Clip name='a' keys='1'/>", "<Clip length='1'/>"})
        EXPECT_THROW(BakeTestClips(xml), std::runtime_error) << xml;
}
