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
