// How an item comes into its cell: a reward's arc home and a harvested item's fall, each with its own time.
#include "game/events/merge/MergeCellMotion.h"

#include "engine/scene/Node.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

TEST(MergeCellMotion, ARewardArcsUpOnItsWayHomeAndAHarvestedItemSwellsAsItFalls) {
    Driver driver;
    driver.OpenStage();
    const Ref<Node> anchor = Node::Create("Anchor");

    const Ref<Node> reward = Node::Create("Reward", anchor);
    reward->SetLocalPosition(Vec3(1000, 0, 0));
    EXPECT_NEAR(MergeCellMotion::ArcHome(reward), 0.747f, 1e-4f);
    driver.Wait(0.37f);
    EXPECT_GT(reward->LocalPosition().y, 50.f) << "halfway it stands above the straight way";
    driver.Wait(0.5f);
    EXPECT_LT(glm::length(reward->LocalPosition()), 0.5f);

    const Ref<Node> wheat = Node::Create("Wheat", anchor);
    wheat->SetLocalPosition(Vec3(0, 500, 0));
    wheat->SetLocalScale(0.4f);
    EXPECT_NEAR(MergeCellMotion::FallHome(wheat), 0.5f, 1e-4f);
    driver.Wait(0.2f);
    EXPECT_NEAR(wheat->LocalScale().x, 1.2f, 0.05f);
    EXPECT_NEAR(wheat->LocalPosition().y, 300.f, 20.f) << "it falls at an even pace";
    driver.Wait(0.35f);
    EXPECT_NEAR(wheat->LocalScale().x, 1.f, 1e-3f);
    EXPECT_LT(glm::length(wheat->LocalPosition()), 0.5f);
}

// The idle hint's nudge leans an item 0.2 world units towards its partner, swelling, twice, and leaves it home at
// its own size after 1.7 s; towards its own cell it only pulses.
TEST(MergeCellMotion, ANudgeLeansTowardsItsPartnerTwiceAndEndsHome) {
    Driver driver;
    driver.OpenStage();
    const Ref<Node> cell = Node::Create("Cell");
    const Ref<Node> item = Node::Create("Item", cell);
    EXPECT_FLOAT_EQ(MergeCellMotion::Nudge(item, cell, cell->Position() + Vec3(5, 0, 0)), 1.7f);
    driver.Wait(0.21f);
    EXPECT_NEAR(item->LocalPosition().x, cell->InverseTransformPoint(cell->Position() + Vec3(0.2f, 0, 0)).x, 0.05f);
    EXPECT_NEAR(item->LocalPosition().y, 0, 1e-3f);
    EXPECT_NEAR(item->LocalScale().x, 1.1f, 0.01f);
    driver.Wait(0.9f);
    EXPECT_GT(item->LocalPosition().x, 0.f) << "the second lean";
    driver.Wait(0.7f);
    EXPECT_FLOAT_EQ(item->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(item->LocalScale().x, 1);

    MergeCellMotion::Nudge(item, cell, cell->Position());
    driver.Wait(0.21f);
    EXPECT_FLOAT_EQ(item->LocalPosition().x, 0);
    EXPECT_NEAR(item->LocalScale().x, 1.1f, 0.01f);
}
