/*
 * Checks the components that make one node move with another: eased carrying, plain following,
 * binding, following by axis, and keeping a tip within a frame. The fixture supplies a leader and
 * a follower at the origin; a test links them, moves the leader, and steps a frame before it reads
 * the follower. UpdateAnchorPosYInRect is the exception, as it is called directly.
 */
#include "game/core/follow/Followers.h"

#include "engine/core/Frame.h"
#include "game/core/follow/LocalBring.h"

#include <gtest/gtest.h>

namespace {

class Following : public testing::Test {
protected:
    Ref<Node> leader = Node::Create("leader");
    Ref<Node> follower = Node::Create("follower");
};

TEST_F(Following, ACarriedPieceEasesTheSameAtAnyFrameRate) {
    const Ref<LocalBring> bring =
        leader->AddComponent<LocalBring>()->SetTarget(follower)->SetPositionLerpRatio(0, 0.5f, 0);
    leader->SetLocalX(8);
    // The ratio of 0.5 applies per 1/120 second. A step of 1/60 therefore halves the gap of 8
    // twice, to 2, and the shorter step halves it once more, to 1.
    Frame::Step(1.0 / 60);
    EXPECT_NEAR(follower->Position().x, 6, 1e-4f);
    Frame::Step(1.0 / 120);
    EXPECT_NEAR(follower->Position().x, 7, 1e-4f);

    // The offset waits 0.5 seconds, then goes from 2 to 4 within 1 second. Samples every half
    // second thus read 2, 3, 4 and 4.
    bring->SetPositionLerpRatio(1, 1, 0)->SetLerpWorldOffset({0, 2, 0}, {0, 4, 0}, 1, 0.5f);
    for (float expected : {2.f, 3.f, 4.f, 4.f}) {
        Frame::StepFrames(30);
        EXPECT_NEAR(follower->Position().y, expected, 1e-3f);
    }
}

TEST_F(Following, ACarriedPieceTurnsAtMostThirtyDegrees) {
    follower->SetLocalAngle(5);
    leader->AddComponent<LocalBring>()->SetTarget(follower)->SetFollowRotationRatio(1);
    // The turn is added to the follower's starting angle of 5 and limited to 30 either way: 90
    // gives 35, and -90 gives -25, which reads as 335.
    for (const auto& [turn, expected] : {std::pair(20.f, 25.f), {90, 35}, {-90, 335}}) {
        leader->SetLocalAngle(turn);
        Frame::Step();
        EXPECT_NEAR(follower->EulerAngles().z, expected, 0.01f);
    }
}

TEST_F(Following, FollowingEndsForGoodWhenTheLeaderHides) {
    follower->AddComponent<LocalFollow>()->SetData(leader, {1, 0, 0});
    Frame::Step();
    // The step taken while the leader is hidden ends the link, so showing and moving the leader
    // again has no effect.
    leader->SetActive(false);
    Frame::Step();
    leader->SetActive(true);
    leader->SetLocalX(5);
    Frame::Step();
    EXPECT_EQ(follower->Position().x, 1);
}

TEST_F(Following, ABoundTargetIsPushedOnlyWhenItsOwnerMoves) {
    leader->SetLocalScale(2);
    const Ref<LocalBind> bind = leader->AddComponent<LocalBind>();
    bind->target = follower;
    bind->localPos = {1, 0, 0};
    follower->SetLocalX(7);
    // The leader has not moved, so the follower keeps its x of 7, although it already takes on the
    // scale.
    Frame::Step();
    EXPECT_EQ(follower->Position().x, 7);
    EXPECT_EQ(follower->LocalScale(), Vec3(2));
    // The leader's scale applies to localPos: 1 + 2 * 1 = 3.
    leader->SetLocalX(1);
    Frame::Step();
    EXPECT_EQ(follower->Position().x, 3);
    leader->SetActive(false);
    EXPECT_FALSE(follower->ActiveSelf());
}

TEST_F(Following, APooledEffectFollowsItsAxesAndForgetsWhenHidden) {
    follower->AddComponent<PositionFollow>()
        ->SetTarget(leader)
        ->SetFollowAxis(true, false, false)
        ->SetResetOnSelfHide(true);
    leader->SetLocalPosition(3, 4);
    Frame::Step();
    // Hiding the follower drops its target. It keeps the x of 3 from before and ignores the
    // leader's move to 9; y stayed 0 because that axis is off.
    follower->SetActive(false);
    follower->SetActive(true);
    leader->SetLocalX(9);
    Frame::Step();
    EXPECT_EQ(follower->Position(), Vec3(3, 0, 0));
}

TEST_F(Following, ATipStaysInsideItsFrame) {
    const Ref<Node> frame = Node::Create("frame");
    frame->SetWidth(1000);
    follower->SetParent(leader);
    const Ref<UpdateAnchorPosYInRect> keeper = follower->AddComponent<UpdateAnchorPosYInRect>();
    keeper->rect = frame;
    keeper->paddingWidth = 20;
    follower->SetWidth(200);
    // The frame reaches 500 to each side, or 480 within the padding. At 450 the tip's right edge
    // would be at 450 + 100 = 550, so it shifts by -70; at 100 it fits and stays centred.
    for (const auto& [x, shift] : {std::pair(450.f, -70.f), {-450, 70}, {100, 0}}) {
        leader->SetAnchoredPosition({x, 0});
        keeper->UpdateRect();
        EXPECT_EQ(follower->AnchoredPosition().x, shift);
    }
}

}
