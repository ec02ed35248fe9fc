/*
 * Runs the flight animations frame by frame and checks where the flier is at chosen moments and
 * when the callbacks come. Durations are in seconds and 60 frames make one. Several tests destroy
 * a node, or pass an empty one, halfway through to pin down what still has to finish.
 */
#include "engine/core/Frame.h"
#include "engine/render/Groups.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/flight/RewardCollectU.h"

#include <gtest/gtest.h>

TEST(Flights, AnArcBendsUpwardsUnlessToldASide) {
    // `halfWay` is the straight midpoint pushed aside by 3/32 of the distance: 16 long gives 1.5,
    // 8 long 0.75, and no length no push. Side 0 bends upwards whether the flight goes right or
    // left, and to the left when it goes straight up; side 1 turns that last one to the right.
    const struct {
        Vec3 end;
        int side;
        Vec2 halfWay;
    } cases[] = {{{16, 0, 0}, 0, {8, 1.5f}}, {{-16, 0, 0}, 0, {-8, 1.5f}}, {{0, 16, 0}, 0, {-1.5f, 8}},
                 {{0, 16, 0}, 1, {1.5f, 8}}, {{8, 0, 0}, 0, {4, 0.75f}},   {{0, 0, 0}, 0, {0, 0}}};
    for (const auto& [end, side, halfWay] : cases) {
        const Ref<Node> flier = Node::Create("Flier");
        // Time fitting is off and the ease linear, so that 30 frames are exactly half of the
        // flight.
        FlyAnimU::PlayArcFly(flier, Vec3(0), end, 1,
                             {.forceDirFlag = side, .needAutoFitTime = false, .ease = Ease::Linear});
        Frame::StepFrames(30);
        EXPECT_LT(glm::distance(Vec2(flier->Position()), halfWay), 0.01f) << ToText(end);
    }
}

TEST(Flights, OnlyTheShadowedArcIsNeverSlowerThanAskedAndBothOutliveTheirNode) {
    const Ref<Node> flier = Node::Create("Flier");
    bool plain = false, shadowed = false;
    FlyAnimU::PlayArcFly(flier, Vec3(0), {64, 0, 0}, 1, {.onComplete = Unowned([&] { plain = true; })});
    FlyAnimU::PlayArcFlyWithShadow(flier, {}, {}, Vec3(0), {64, 0, 0}, 1,
                                   {.onComplete = Unowned([&] { shadowed = true; })});
    // Over 64 units the plain arc stretches the asked 1 s to about 4: unfinished at 3.9, done by
    // 4.1. The shadowed one ends sooner, and both report although their node is gone.
    DestroyNow(flier);
    Frame::StepSeconds(3.9f);
    EXPECT_TRUE(shadowed && !plain);
    Frame::StepSeconds(0.2f);
    EXPECT_TRUE(plain);
}

TEST(Flights, AViaFlightPassesItsPointOnce) {
    const Ref<Node> flier = Node::Create("Flier");
    int passes = 0;
    FlyAnimU::PlayArcFlyVia(flier, Vec3(0), {2, 5, 0}, {9, 1, 0}, 1,
                            {.viaT = 0.25f, .onVia = Unowned([&] { ++passes; }), .ease = Ease::Linear});
    // 15 frames are 0.25 s, the moment at which `viaT` puts the flier on its middle point.
    Frame::StepFrames(15);
    EXPECT_LT(glm::distance(flier->Position(), Vec3(2, 5, 0)), 0.01f);
    Frame::StepSeconds(1);
    EXPECT_EQ(passes, 1);
    // A last argument of 0 throws without moving the flier, which stays at the end of the flight
    // before.
    EXPECT_ANY_THROW(FlyAnimU::PlayPeakFly(flier, Vec3(0), Vec3(1), 0));
    EXPECT_LT(glm::distance(flier->Position(), Vec3(9, 1, 0)), 0.01f);
}

TEST(Flights, ABurstDeliversItsItemsInOrder) {
    const Ref<ObjectPool> pool = Node::Create("Pool")->AddComponent<ObjectPool>();
    pool->objectTemplate = Template::Of(Node::CreatePrototype("Item"));
    const Ref<Node> target = Node::Create("Target");
    target->SetPosition(Vec3(300, 0, 0));
    std::vector<int> arrived;
    const auto note = [&](int index, Ref<Node> item) {
        EXPECT_TRUE(item->ActiveSelf());
        EXPECT_NEAR(item->Position().x, 300, 0.01f);
        arrived.push_back(index);
    };
    FlyAnimU::PlayFlyBurstItems(pool->node, target, 3, pool,
                                {.onEachItemArrived = Unowned(note), .randomOffsetHalfExtent = 0});
    Frame::StepSeconds(10);
    EXPECT_EQ(arrived, (std::vector{0, 1, 2}));
}

TEST(Flights, ARewardWithNowhereToGoStillCallsBack) {
    const Ref<Node> reward = Node::Create("Reward");
    bool isDone = false;
    // No frame is stepped after this, so the callback has to run inside the call.
    RewardCollectU::Collect(reward, ItemId::Life, 300, Unowned([&] { isDone = true; }));
    EXPECT_TRUE(isDone && !reward->ActiveSelf());
}

TEST(Flights, ABackdropLightsItsGlowWhereTheRewardLandsAndSwitchesItOffOnlyOnceFadedOut) {
    for (const bool glowGoesFirst : {false, true}) {
        const Ref<Node> window = Node::Create("Window");
        const Ref<CanvasGroup> backdrop = Node::Create("Backdrop", window)->AddComponent<CanvasGroup>();
        backdrop->SetAlpha(0);
        const Ref<Node> glow = Node::Create("Glow", window);
        glow->SetActive(false);
        FlyRewardAnimU::FadeInBackdrop(backdrop, glow, {5, 7, 0});
        EXPECT_TRUE(glow->ActiveSelf());
        EXPECT_EQ(glow->LocalPosition(), Vec3(5, 7, 0));
        Frame::StepSeconds(0.55f);
        EXPECT_EQ(backdrop->Alpha(), 1);

        FlyRewardAnimU::FadeOutBackdrop(backdrop, glow, 0.25f);
        Frame::StepSeconds(0.2f);
        ASSERT_TRUE(glow->ActiveSelf());
        // Losing the glow during the fade must not stop the backdrop, which still has to reach 0.
        if (glowGoesFirst) DestroyNow(glow);
        Frame::StepSeconds(0.1f);
        EXPECT_EQ(backdrop->Alpha(), 0);
        if (!glowGoesFirst) EXPECT_FALSE(glow->ActiveSelf());
        // The 0.55 s that brought the backdrop to 1 above leave it at 0 here, because the glow is
        // empty.
        FlyRewardAnimU::FadeInBackdrop(backdrop, {}, Vec3(0));
        FlyRewardAnimU::FadeOutBackdrop({}, glow, 0.25f);
        Frame::StepSeconds(0.55f);
        EXPECT_EQ(backdrop->Alpha(), 0) << "no glow, no backdrop";
        DestroyNow(window);
    }
}
