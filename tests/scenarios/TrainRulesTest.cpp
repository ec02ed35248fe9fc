// The toy train's rules that playing its showcase cannot pin down: how hits become steps, when cells come free, what a
// resumed train shows and what planes and ladybugs are told.
#include "engine/render/Masks.h"
#include "engine/text/Label.h"
#include "game/core/QVConst.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace train_rules {

using enum DirectionType;

// A board without a match on it, with one train along its top row.
Ref<Train> OpenTrain(Driver& driver, std::string_view train) {
    LevelPlay::Open(driver, LevelText::Parse(Format("moves 20\ngoal Train\nboard\n g y p b\n p b g y\n b g y p\n"
                                                    " g y p b\ntrain {0}",
                                                    train)));
    driver.Wait(0.2f);
    return ILevelLogic::Instance()->GetElementSprite(0, 3, true).As<Train>();
}

bool Holds(const Ref<Train>& train, int col) {
    return ILevelLogic::Instance()->GetElementSprite(0, col, true) == train.As<ElementSprite>();
}

int CarsHome() { return LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Train); }

TEST(Train, TwoHitsInOneGoTakeAShortTrainHomeInOneRun) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "c1-d1");
    ASSERT_TRUE(train);
    EXPECT_EQ(train->showHp(), 2);
    train->Breaked(2);
    train->Breaked(3);
    EXPECT_EQ(train->WaitMoveSteps(), 2);
    driver.Wait(0.2f);
    EXPECT_FALSE(train->IsStepsMoving()) << "held by its tap, then a wait, before it moves";
    EXPECT_FALSE(train->IsFrameReady());
    driver.Wait(0.15f);
    EXPECT_TRUE(train->IsStepsMoving());
    driver.Wait(0.6f);
    EXPECT_EQ(CarsHome(), 1) << "the locomotive counts for nothing, its one car does";
    EXPECT_FALSE(Holds(train, 2));
    EXPECT_FALSE(Holds(train, 3));
}

// A track that ends on the board's right edge and starts on its left: the locomotive rolls on out to the right, and
// the car from the port rolls in from the left, each along its own row.
TEST(Train, AtTheBoardsEdgesItsPartsRollStraightIntoAndOutOfTheirPorts) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "1 a1-d1");
    ASSERT_TRUE(train);
    train->Breaked(3);
    driver.WaitUntil("the run", [&] { return train->IsStepsMoving(); });
    driver.Wait(0.07f);
    const Vec3 end = ILevelLogic::Instance()->getTilePosition(0, 3);
    const Vec3 start = ILevelLogic::Instance()->getTilePosition(0, 0);
    const Vec3 head = train->Head()->Position();
    EXPECT_NEAR(head.y, end.y, 0.01f);
    EXPECT_GT(head.x, end.x);
    const Vec3 comingOut = train->Car(0)->Position();
    EXPECT_NEAR(comingOut.y, start.y, 0.01f);
    EXPECT_LT(comingOut.x, start.x);
    LevelPlay::WaitUntilCalm(driver);
}

TEST(Train, HiddenCarsComeOutFirstAndOnlyThenCellsComeFree) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "3 a1-d1");
    ASSERT_TRUE(train);
    EXPECT_EQ(train->showHp(), 7);
    const Ref<Node> count = train->node->Find("port_start/left/port_exit/port_number_bg/Count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->GetComponent<Label>()->Text(), "3");
    for (int hit = 0; hit < 3; ++hit) train->Breaked(3);
    driver.Wait(1);
    EXPECT_EQ(train->HiddenCars(), 0);
    EXPECT_FALSE(train->node->Find("port_start")->ActiveSelf()) << "the empty tunnel breaks";
    EXPECT_EQ(CarsHome(), 2);
    for (int col = 0; col < 4; ++col) EXPECT_TRUE(Holds(train, col)) << col;

    train->Breaked(3);
    driver.Wait(0.6f);
    EXPECT_FALSE(Holds(train, 0));
    EXPECT_TRUE(Holds(train, 1));
    EXPECT_EQ(CarsHome(), 3);

    // A hit booked on the cell it has left, landing late, is ignored.
    train->Attacked(0, true, 0, true, false);
    EXPECT_EQ(train->showHp(), 3);
    EXPECT_EQ(train->WaitMoveSteps(), 0);
}

TEST(Train, LadybugsAndPlanesAreToldWhichCellsTheBookedStepsFree) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "a1-d1");
    ASSERT_TRUE(train);
    for (int col = 0; col < 4; ++col) EXPECT_FALSE(train->IsGridWillFree(col)) << col;
    const int weight = train->GetPlaneTargetWeight(2, PropellerAim{});
    EXPECT_EQ(train->GetPlaneTargetWeight(0, PropellerAim{}), weight - 1) << "the next cell to come free";

    train->Breaked(3);
    EXPECT_TRUE(train->IsGridWillFree(0));
    EXPECT_FALSE(train->IsGridWillFree(1));
    EXPECT_EQ(train->GetPlaneTargetWeight(0, PropellerAim{}), 0);
    EXPECT_EQ(train->GetPlaneTargetWeight(1, PropellerAim{}), weight - 1);
}

// Once the head is home the tail stands one cell further on, and the next step frees the tail's own cell.
TEST(Train, AfterTheHeadIsHomeTheTailIsTheNextCellToComeFree) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "a1-d1");
    ASSERT_TRUE(train);
    const int weight = train->GetPlaneTargetWeight(2, PropellerAim{});
    train->Breaked(3);
    driver.Wait(1.0f);
    ASSERT_TRUE(train->HeadGone());
    ASSERT_FALSE(Holds(train, 0));
    ASSERT_TRUE(Holds(train, 1));
    for (int col = 1; col < 4; ++col) EXPECT_FALSE(train->IsGridWillFree(col)) << col;
    EXPECT_EQ(train->GetPlaneTargetWeight(1, PropellerAim{}), weight - 1) << "the tail goes next";
    EXPECT_EQ(train->GetPlaneTargetWeight(2, PropellerAim{}), weight);

    train->Breaked(3);
    EXPECT_TRUE(train->IsGridWillFree(1));
    EXPECT_FALSE(train->IsGridWillFree(2));
    EXPECT_EQ(train->GetPlaneTargetWeight(1, PropellerAim{}), 0);
    EXPECT_EQ(train->GetPlaneTargetWeight(2, PropellerAim{}), weight - 1);
    driver.Wait(1.0f);
    EXPECT_FALSE(Holds(train, 1));
    EXPECT_TRUE(Holds(train, 2));
}

TEST(Train, AResumedTrainStandsOnTheCellsItHadNotLeft) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "a1-d1");
    ASSERT_TRUE(train);
    train->SetHp(2);
    train->SetAreaElementSprite();
    EXPECT_TRUE(train->HeadGone());
    EXPECT_EQ(train->CarCount(), 2);
    EXPECT_FALSE(train->node->Find("cars/train/train_head")->ActiveSelf());
    EXPECT_EQ(train->showHp(), 2);
    EXPECT_TRUE(Holds(train, 2));
    EXPECT_TRUE(Holds(train, 3));
}

Ref<Node> ChildStartingWith(const Ref<Node>& parent, std::string_view name) {
    for (const Ref<Node>& child : parent->ChildSpan())
        if (child->Name().starts_with(name)) return child;
    return {};
}

// The tunnel's mouth hides a car that is still in it; when the last car leaves, the tunnel breaks, but its mouth
// lingers a moment so that the rest of that car does not show through. The tail takes up the track behind it.
TEST(Train, CarsRollOutOfTheTunnelsMouthAndTheTrackEndsUnderTheTail) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "1 a1-d1");
    ASSERT_TRUE(train);
    const Vec3 start = ILevelLogic::Instance()->getTilePosition(0, 0);
    const Ref<Node> mouth = train->StartPort()->Find("left/mask");
    ASSERT_TRUE(mouth && mouth->GetComponent<SpriteMask>());
    EXPECT_NEAR(mouth->Position().x, start.x - QVConst::kTileSizeX, 0.01f);
    EXPECT_FALSE(train->Car(0)->Find("mask")->ActiveSelf()) << "no tail yet while cars wait in the tunnel";

    train->Breaked(3);
    driver.WaitUntil("the run", [&] { return train->IsStepsMoving(); });
    driver.Wait(0.05f);
    EXPECT_FALSE(train->StartPort()->ActiveSelf());
    const Ref<Node> lingering = ChildStartingWith(train->node, "mask");
    ASSERT_TRUE(lingering) << "the broken tunnel's mouth";
    EXPECT_TRUE(lingering->ActiveInHierarchy());
    EXPECT_NEAR(lingering->Position().x, mouth->Position().x, 0.01f);
    const Ref<Node> comingOut = train->Car(0);
    EXPECT_LT(comingOut->Position().x, start.x) << "still partly in the tunnel";
    for (const Ref<Drawable>& art : comingOut->GetComponentsInChildren<Drawable>(true))
        EXPECT_EQ(art->GetMaskInteraction(), MaskInteraction::Outside) << art->node->Name();
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_FALSE(ChildStartingWith(train->node, "mask")) << "gone after its moment";

    // At rest the tail's mask covers the back half of its cell, the rail it has left behind.
    const Ref<Node> tail = train->Car(0)->Find("mask");
    ASSERT_TRUE(tail->ActiveSelf());
    const float T = QVConst::kTileSizeX;
    EXPECT_NEAR(tail->LocalScale().x, 0.5f * T, 1e-4f);
    EXPECT_NEAR(tail->LocalScale().y, 0.6f * T, 1e-4f);
    EXPECT_NEAR(tail->LocalPosition().x, -0.25f * T, 1e-4f);
    EXPECT_FALSE(train->Car(0)->Find("mask2")->ActiveSelf());
    const Ref<SpriteMask> wipe = tail->GetComponent<SpriteMask>();
    const Ref<Node> rail = train->node->Find("rails/rail_line");
    ASSERT_TRUE(wipe && rail);
    EXPECT_TRUE(wipe->Reaches(rail->Find("hor")->GetComponent<Drawable>()->SortingOrder())) << "wipes rails";
    EXPECT_FALSE(wipe->Reaches(train->Car(0)->Find("hor/art")->GetComponent<Drawable>()->SortingOrder()))
        << "but never its own car";

    // A later raise of the whole train moves the masks' reach with it.
    const int back = wipe->backSortingOrder;
    train->AddOrder(40);
    EXPECT_EQ(wipe->backSortingOrder, back + 40);
}

// A train on a higher layer is raised as a whole; a car that comes out of its tunnel later sits at the same height as
// the cars that stood on the track from the start, so its mask still takes up the rails behind it.
TEST(Train, ACarFromTheTunnelOfARaisedTrainStillTakesUpTheTrack) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "2 2 a1-d1");
    ASSERT_TRUE(train);
    train->Breaked(3);
    train->Breaked(3);
    LevelPlay::WaitUntilCalm(driver);
    const Ref<Node> tail = train->Car(0);
    const int rail = train->node->Find("rails/rail_line/hor")->GetComponent<Drawable>()->SortingOrder();
    EXPECT_TRUE(tail->Find("mask")->GetComponent<SpriteMask>()->Reaches(rail));
    EXPECT_EQ(tail->Find("hor/art")->GetComponent<Drawable>()->SortingOrder(),
              train->Car(1)->Find("hor/art")->GetComponent<Drawable>()->SortingOrder());
}

// A tapped car jolts: its piece shrinks away under the effect and comes back after a third of a second; a second tap
// ends the first jolt before it starts its own, so the piece never stays shrunk.
TEST(Train, ATappedCarShrinksUnderItsJoltAndComesBack) {
    Driver driver;
    const Ref<Train> train = OpenTrain(driver, "a1-d1");
    ASSERT_TRUE(train);
    const Ref<Node> piece = train->Car(1)->Find("hor");
    train->PlayClick(1);
    EXPECT_TRUE(piece->ActiveSelf());
    EXPECT_EQ(piece->LocalScale().x, 0);
    driver.Wait(0.2f);
    train->PlayClick(1);
    driver.Wait(0.2f);
    EXPECT_EQ(piece->LocalScale().x, 0) << "the second jolt is still on";
    driver.Wait(0.2f);
    EXPECT_EQ(piece->LocalScale().x, 1);

    const Ref<Node> head = train->Head()->Find("right");
    train->PlayClick(3);
    EXPECT_FALSE(head->ActiveSelf());
    driver.Wait(0.4f);
    EXPECT_TRUE(head->ActiveSelf());
}

TEST(TrainTrack, TheCornerOfALeftwardLegTurningDown) {
    EXPECT_EQ(TrainU::GetLineBoneName(Left, Down), "left_up");
    EXPECT_EQ(TrainU::GetBodyBoneName(Left, Down), "right_up");
    EXPECT_EQ(TrainU::GetRotateDir(Left, Down), 1);
    EXPECT_EQ(TrainU::GetRotateDir(Down, Left), -1);
    EXPECT_EQ(TrainU::GetRotateDir(Up, Down), 0);
    EXPECT_EQ(TrainU::GetDirBoneName(None, Right), "left");
    EXPECT_EQ(TrainU::GetBodyBoneName(DirectionType(9), Up), "");
    const Vec3 lean = TrainU::GetBodyNormalDir(Up, Right);
    EXPECT_NEAR(lean.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(lean.y, 0.7071f, 1e-4f);
}

} // namespace train_rules
