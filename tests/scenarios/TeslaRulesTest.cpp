// The Tesla coil's rules that playing its showcase cannot pin down: which coil a battery charges, the charge and the
// door, the plan of a discharge, its hold on the board, and a coil resumed in the middle of one.
#include "engine/animation/Skeleton.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/GameMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/duck/Duck.h"
#include "game/level/elements/flex/tesla_battery/TeslaBattery.h"
#include "game/level/elements/large/hive/Hive.h"
#include "game/level/elements/large/tesla/Tesla.h"
#include "game/level/elements/large/tesla/TeslaSpreadBoltFx.h"
#include "game/level/elements/large/tesla/TeslaSpreadU.h"
#include "game/level/elements/large/tesla/TeslaTargetShakeU.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

#include <cmath>

// Named, as the scenarios are compiled together.
namespace tesla_rules {

using namespace TeslaSpreadU;

// Six by six cells without a match, coils on the top three rows, and whatever else `rest` adds.
void OpenBoard(Driver& driver, std::string_view rest) {
    // `rest` fills the {0} after the last row, so its lines are read as further level directives.
    // A letter names a column and a digit a row counted from the top, both from one, so c4 is row
    // 3, column 2 in the calls below.
    LevelPlay::Open(driver, LevelText::Parse(Format("moves 20\ngoal Tesla\nlet w WoodBox1\nboard\n g y p b g y\n"
                                                    " p b g y p b\n b g y p b g\n y p b g y p\n g y p b g y\n"
                                                    " p b g y p b\n{0}",
                                                    rest)));
    driver.Wait(0.3f);
}

Ref<Tesla> TeslaAt(int row, int col) { return ILevelLogic::Instance()->GetElementSprite(row, col, true).As<Tesla>(); }
// Takes a flat index, row * 6 + column on the six-wide boards: e5 is 4 * 6 + 4 = 28. On a board of
// another width use row and column instead, as the last test does.
Ref<ElementSprite> ElementAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell, true); }

TEST(Tesla, BatteriesGoToTheLowestPriorityUntilItsFlyingSparksCoverItsNeed) {
    Driver driver;
    OpenBoard(driver, "tesla a1 2 2\ntesla c1 2 1\ntesla e1 1 1");
    // The first number after the cell is the batteries needed, the second the priority. The coil
    // at c1 shares priority 1 with e1 and comes earlier on the board, while a1 comes first on the
    // board but has priority 2.
    const Ref<Tesla> second = TeslaAt(0, 0), first = TeslaAt(0, 2), tie = TeslaAt(0, 4);
    ASSERT_TRUE(first && second && tie);
    // Each pass reserves one spark on the chosen coil, which is what moves the choice along: two
    // for c1, one for e1, two for a1, five in all. Without AddCollectFlying the same coil would be
    // chosen each time.
    for (const Ref<Tesla>& expected : {first, first, tie, second, second}) {
        const Ref<Tesla> chosen = TeslaU::GetCollectTargetTesla();
        ASSERT_EQ(chosen, expected) << "lowest priority first, the earlier coil on a tie";
        chosen->AddCollectFlying();
    }
    EXPECT_FALSE(TeslaU::GetCollectTargetTesla()) << "every coil is served";
    // Taking back one reservation leaves c1 with one spark in flight against a need of two, so it
    // is a target again, ahead of the others.
    first->RemoveCollectFlying();
    EXPECT_EQ(TeslaU::GetCollectTargetTesla(), first);
}

TEST(Tesla, TheLastBatteryOpensTheDoorAndOnlyThenDoesItTakeHits) {
    Driver driver;
    OpenBoard(driver, "tesla a1 2");
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    ASSERT_TRUE(tesla);
    const Ref<Node> door = tesla->node->Find("anim/door");
    ASSERT_TRUE(door);
    EXPECT_FALSE(tesla->IsCanBeAttack());
    // A shut coil answers a plane with -1, where the open one below gives a weight above zero.
    EXPECT_EQ(tesla->GetPlaneTargetWeight(0, {}), -1);
    tesla->OnBatteryCollected();
    EXPECT_EQ(tesla->NeedCollectCount(), 1);
    // One battery of two is in, so the bar stands at 1 / 2 while the label on the door counts what
    // is still missing.
    EXPECT_FLOAT_EQ(tesla->GetCurProgress(), 0.5f);
    EXPECT_EQ(tesla->node->Find("anim/door/_countText")->GetComponent<Label>()->Text(), "1");
    tesla->OnBatteryCollected();
    // Activation is immediate with the last battery, but the door node goes a moment later. Code
    // that cares about the door must not take IsActivated to mean it is gone.
    EXPECT_TRUE(tesla->IsActivated());
    EXPECT_TRUE(door->ActiveSelf()) << "the door waits for the bar to fill";
    driver.Wait(0.2f);
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_TRUE(tesla->IsCanBeAttack());
    EXPECT_GT(tesla->GetPlaneTargetWeight(0, {}), 0);

    // The need stops at zero instead of going to -1, which matters because sparks already in
    // flight can land after the coil is full.
    tesla->OnBatteryCollected();
    EXPECT_EQ(tesla->NeedCollectCount(), 0) << "a spark that reaches an open coil changes nothing";
}

TEST(Tesla, ABatteryLightsOnItsFirstHitAndChargesACoilWithItsSecond) {
    Driver driver;
    OpenBoard(driver, "tesla a1 2\nput e5 TeslaBattery");
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    const int cell = 4 * 6 + 4;
    const Ref<TeslaBattery> battery = ElementAt(cell).As<TeslaBattery>();
    ASSERT_TRUE(tesla && battery);
    const Ref<Node> unlit = battery->node->Find("content/unlit"), lit = battery->node->Find("content/lit");
    ILevelLogic::Instance()->ExplodeElementSprite(cell, false, true, true);
    driver.Wait(0.3f);
    EXPECT_EQ(battery->showHp(), 1);
    EXPECT_TRUE(lit->ActiveSelf());
    EXPECT_FALSE(unlit->ActiveSelf());

    // Read between the two hits, so that the comparison covers just the hit that destroys the
    // battery and sends its spark.
    const int energy = LevelPlay::RescueEnergySent();
    ILevelLogic::Instance()->ExplodeElementSprite(cell, false, true, true);
    // Two steps let the spark leave but not land. Meanwhile it counts as collecting and the need
    // stays at 2; on landing, the collecting count falls to 0 and the need to 1 together.
    driver.Step(2);
    EXPECT_EQ(LevelPlay::RescueEnergySent(), energy) << "no rescue energy: a rescue board's total counts no battery";
    EXPECT_EQ(tesla->CollectingCount(), 1) << "the spark is on its way";
    EXPECT_EQ(tesla->NeedCollectCount(), 2);
    driver.Wait(0.5f);
    EXPECT_EQ(tesla->CollectingCount(), 0);
    EXPECT_EQ(tesla->NeedCollectCount(), 1);

    // Half a unit is short enough to meet the lower limit of 5 frames at 60 a second, about 0.083
    // s. Three units is above it and takes 12 frames, 0.2 s.
    EXPECT_FLOAT_EQ(TeslaBatteryFlyItem::FlightSeconds({0, 0, 0}, {0.5f, 0, 0}), 5 / 60.0f) << "never under 5 frames";
    EXPECT_FLOAT_EQ(TeslaBatteryFlyItem::FlightSeconds({0, 0, 0}, {0, 3, 0}), 12 / 60.0f);
}

TEST(Tesla, ABoardOfGemsGivesAnEmptyPlan) {
    Driver driver;
    // A need of 0 gives a coil that is open from the start, so the tests of the discharge can skip
    // the batteries.
    OpenBoard(driver, "tesla a1 0");
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    ASSERT_TRUE(tesla);
    const SpreadPlan plan = BuildSpreadPlan(tesla, tesla->node->Position());
    EXPECT_TRUE(plan.groups.empty()) << "gems are never targets, nor the coil itself";
    EXPECT_TRUE(plan.targets.empty());
}

TEST(Tesla, APlanLightsEachClusterOutwardsFromItsNearestTarget) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Tesla\nlet w WoodBox1\nboard\n g y p b g w\n"
                                             " p b g y p b\n b g y p b g\n y p w g y p\n g y p w g y\n"
                                             " p b g y w b\ntesla a1 0"));
    driver.Wait(0.3f);
    const Ref<Tesla> coil = TeslaAt(0, 0);
    ASSERT_TRUE(coil);
    // Crates that touch only at a corner belong to one cluster: c4, d5 and e6 form a group, while
    // f1 has no crate beside it and forms its own. That makes two groups holding four targets.
    const SpreadPlan plan = BuildSpreadPlan(coil, coil->node->Position());
    ASSERT_EQ(plan.groups.size(), 2u) << "the crate in the corner stands alone";
    ASSERT_EQ(plan.targets.size(), 4u);

    // The diagonal chain c4, d5, e6: one wave a step, each bolt from the crate before it.
    const SpreadGroup* chain = &plan.groups[0];
    // The order of the groups is not relied on. The lone crate has a single wave, so a group with
    // one wave means that the chain is the other one.
    if (chain->waves.size() == 1) chain = &plan.groups[1];
    ASSERT_EQ(chain->waves.size(), 3u);
    const SpreadLink& root = chain->waves[0].links.at(0);
    // The root of a cluster is its target nearest the coil, here c4, and its bolt starts at the
    // emit position given to BuildSpreadPlan. Later links start from a struck target instead.
    EXPECT_TRUE(root.isFromEmitPos);
    EXPECT_EQ(root.target->gridIndex, 3 * 6 + 2);
    const SpreadLink& next = chain->waves[1].links.at(0);
    EXPECT_FALSE(next.isFromEmitPos);
    EXPECT_EQ(next.target->gridIndex, 4 * 6 + 3);
    // The bolt to d5 begins exactly where the one to c4 ended, so the chain is drawn without a
    // gap.
    EXPECT_EQ(next.fromPos, root.toPos);
    EXPECT_EQ(chain->waves[2].links.at(0).target->gridIndex, 5 * 6 + 4);

    // A bolt covers 2.32 units in a tenth of a second. Equal ends must give exactly 0, as
    // neighbouring links may have no distance to run.
    EXPECT_NEAR(GetSpreadDuration({0, 0, 0}, {2.32f, 0, 0}), 0.1f, 1e-5f);
    EXPECT_EQ(GetSpreadDuration({1, 1, 0}, {1, 1, 0}), 0);
}

TEST(Tesla, EachCellGivesItsTopmostLayerThatCanBeHitAndALargeElementIsOneTarget) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Tesla\nboard\n g y p b g y\n p b g y p b\n b g y p b g\n"
                                             " y p b g y p\n g y p b g y\n p+ChainLock1 * *+Glass1 y p b\n"
                                             "put e4-f5 Glass1\nsafe e4\ntesla a1 0"));
    driver.Wait(0.3f);
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    ASSERT_TRUE(tesla);
    std::vector<TargetPtr> targets;
    CollectSpreadTargets(tesla, targets);
    using enum SpreadTargetLayer;
    // The safe at its own cell, the glass of its other cells, the chain over a gem and the glass under a bomb; not the
    // bomb standing on nothing, nor the gems.
    const std::vector<std::pair<int, SpreadTargetLayer>> expected = {{22, Element}, {23, Ground}, {28, Ground},
                                                                     {29, Ground},  {30, Cover},  {32, Ground}};
    std::vector<std::pair<int, SpreadTargetLayer>> found;
    for (const TargetPtr& target : targets) found.emplace_back(target->gridIndex, target->layer);
    // The order is compared too: targets come by rising cell index. The safe covers cells 22, 23,
    // 28 and 29 but is listed once, at 22, and the glass under it there is left out because a cell
    // gives one layer.
    EXPECT_EQ(found, expected);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets[0]->edgeIndices.size(), 4u) << "every cell of a two by two is on its outline";
    EXPECT_TRUE(ShouldScaleLargeSpreadFx(targets[0]->sprite.As<LargeSprite>()));
}

TEST(Tesla, TheLastHitHoldsTheBoardUntilEveryTargetIsStruckAndTheCoilBreaks) {
    Driver driver;
    OpenBoard(driver, "tesla a1 0\nput c4,f6 WoodBox1");
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    ASSERT_TRUE(tesla);
    // With a single hit point left, the next Attacked is the last hit and starts the discharge.
    tesla->SetHp(1);
    tesla->Attacked(0, true, 0, true, false);
    EXPECT_TRUE(IsLastHitDamageUnsettled());
    EXPECT_TRUE(ElementAt(3 * 6 + 2)) << "nothing is struck before the bolts have run";
    // After 0.3 s the discharge is running and the crate still stands, so damage is held back
    // until the bolts are done rather than dealt as each one arrives.
    driver.Wait(0.3f);
    EXPECT_TRUE(tesla->IsSpreadStarted());
    EXPECT_TRUE(ElementAt(3 * 6 + 2));
    driver.Wait(2);
    EXPECT_FALSE(IsLastHitDamageUnsettled());
    EXPECT_NE(ElementAt(3 * 6 + 2).As<ElementSprite>(), nullptr) << "a new piece has fallen in";
    // The cell has been refilled by now, so a null check would not show that the crate is gone;
    // its barrier type does.
    EXPECT_FALSE(ElementAt(3 * 6 + 2)->GetBarrierElementType() == BarrierElementType::WoodBox1);
    EXPECT_FALSE(ElementAt(5 * 6 + 5)->GetBarrierElementType() == BarrierElementType::WoodBox1);
    EXPECT_FALSE(TeslaAt(0, 0)) << "the coil has broken";
    // The coil counts towards the goal once, when it breaks, whatever number of targets it struck.
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Tesla), 1);
}

TEST(Tesla, ALargeElementIsStruckOnEachOfItsCellsUnlessItTakesOneHitAMove) {
    Driver driver;
    OpenBoard(driver, "tesla a1 0\ntnt c4\nsafe e4");
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    const Ref<ElementSprite> cake = ElementAt(3 * 6 + 2), safe = ElementAt(3 * 6 + 4);
    ASSERT_TRUE(tesla && cake && safe);
    // The cake and the safe each cover two by two cells, so the same discharge reaches four cells
    // of both. The difference in lost hit points, 4 against 1, comes from how each element takes a
    // blow.
    const int cakeBefore = cake->showHp(), safeBefore = safe->showHp();
    tesla->SetHp(1);
    tesla->Attacked(0, true, 0, true, false);
    driver.WaitUntil("the discharge", [] { return !IsLastHitDamageUnsettled(); }, 5);
    EXPECT_EQ(cake->showHp(), cakeBefore - 4) << "one hit for each of its four cells";
    EXPECT_EQ(safe->showHp(), safeBefore - 1) << "a safe takes one hit from any one blow";
}

TEST(Tesla, ATrainIsATargetOnEachOfItsCellsAndShakesTheCarOnTheCellReached) {
    Driver driver;
    OpenBoard(driver, "tesla a1 0\ntrain c6-f6");
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    const Ref<Train> train = ElementAt(5 * 6 + 5).As<Train>();
    ASSERT_TRUE(tesla && train);
    std::vector<TargetPtr> targets;
    CollectSpreadTargets(tesla, targets);
    // The train lies on c6 to f6, cells 32 to 35, and gives one target for each. This differs from
    // the safe above, which gives one target for all of its cells.
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_FALSE(ShouldScaleLargeSpreadFx(train));
    // Asks for the part standing on d6, cell 33. It must be a node below the train's own, or a
    // spark on one cell would shake the whole train.
    const Ref<Node> car = train->GetTeslaHitShakeTransform(5 * 6 + 3);
    ASSERT_TRUE(car);
    EXPECT_NE(car, train->node);
    EXPECT_EQ(car->GetComponentInParent<Train>(), train) << "a part of the train, not all of it";

    const int before = train->showHp();
    tesla->SetHp(1);
    tesla->Attacked(0, true, 0, true, false);
    driver.WaitUntil("the discharge", [] { return !IsLastHitDamageUnsettled(); }, 5);
    EXPECT_LT(train->showHp(), before);
}

TEST(Tesla, AResumedCoilKeepsTheBatteriesItStillLacksAndItsHitPoints) {
    Driver driver;
    OpenBoard(driver, "tesla a1 3\ntesla c1 1");
    TeslaAt(0, 0)->OnBatteryCollected();
    TeslaAt(0, 2)->OnBatteryCollected();
    // Lets the door of the second coil finish opening before its hit points are lowered and the
    // board is saved.
    driver.Wait(0.3f);
    TeslaAt(0, 2)->SetHp(2);
    LevelPlay::WaitUntilCalm(driver);
    LevelResume::SaveAndWait(driver);

    LevelResume::ReenterFromSave(driver);
    // The coils are looked up again because re-entering builds the level from the save; references
    // taken before it would not show what was restored.
    const Ref<Tesla> shut = TeslaAt(0, 0), open = TeslaAt(0, 2);
    ASSERT_TRUE(shut && open);
    EXPECT_EQ(shut->NeedCollectCount(), 2);
    EXPECT_FALSE(shut->IsCanBeAttack());
    EXPECT_EQ(open->NeedCollectCount(), 0);
    EXPECT_EQ(open->showHp(), 2);
    EXPECT_TRUE(open->IsCanBeAttack());
}

TEST(Tesla, ACoilSavedInItsDischargeGoesOffAgainOnceResumed) {
    Driver driver;
    OpenBoard(driver, "tesla a1 3");
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    ASSERT_TRUE(tesla);
    // These two values are the state of a coil saved in its discharge: no hit points and no
    // batteries missing. Setting them is enough to register the discharge and hold the board, with
    // no call to Attacked.
    tesla->SetHp(0);
    tesla->SetNeedCollectCount(0);
    EXPECT_TRUE(tesla->HasSpreadRegistration());
    EXPECT_TRUE(IsLastHitDamageUnsettled());
    // There is nothing to strike here, yet the coil must still break and release its hold, or the
    // board would stay blocked.
    driver.Wait(1.5f);
    EXPECT_FALSE(TeslaAt(0, 0)) << "an empty board breaks it all the same";
    EXPECT_FALSE(IsLastHitDamageUnsettled());
}

TEST(Tesla, ABoltGrowsFromItsStartAndAShakeLeavesAMovingElementWhereItIs) {
    Driver driver;
    OpenBoard(driver, "tesla a1 0\nput f6 WoodBox1");
    const Ref<Node> object = FxPool::Instance()->GetLargeParticlePool(kBoltFx)->ApplyObject(true);
    ASSERT_TRUE(object);
    const Ref<TeslaSpreadBoltFx> bolt = object->GetComponent<TeslaSpreadBoltFx>();
    ASSERT_TRUE(bolt);
    ASSERT_TRUE(bolt->TryBegin({0, 0, 0}, {2, 0, 0}, "idle2"));
    const Ref<Node> spine = object->Find("bolt");
    // The bolt is centred between its start and its tip. Half of a 2 unit bolt reaches x = 1, so
    // its centre is at 0.5 and its scale 0.8; fully grown, the centre is at 1 and the scale 1.6.
    bolt->SetSpreadProgress(0.5f);
    EXPECT_NEAR(spine->Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(spine->LocalScale().x, 0.8f, 1e-4f);
    bolt->SetSpreadProgress(1);
    EXPECT_NEAR(spine->Position().x, 1, 1e-4f);
    EXPECT_NEAR(spine->LocalScale().x, 1.6f, 1e-4f);
    ASSERT_TRUE(bolt->TryBegin({0, 0, 0}, {0, -1, 0}, "idle1"));
    // The remainder folds whole turns away, so an angle read back as 270 passes as well as -90:
    // 270 + 90 = 360, which leaves 0.
    EXPECT_NEAR(std::remainder(spine->EulerAngles().z + 90, 360.0f), 0, 1e-3f) << "turned straight down";
    EXPECT_FALSE(bolt->TryBegin({0, 0, 0}, {1, 0, 0}, "idle3"));

    const Ref<Node> crate = ElementAt(5 * 6 + 5)->node;
    const Vec3 place = crate->LocalPosition(), scale = crate->LocalScale();
    TeslaTargetShakeU::Play(crate);
    // A second shake on top of the first must not take the shaken pose as the resting one; the
    // scale check after Stop would show it.
    TeslaTargetShakeU::Play(crate);
    driver.Wait(0.2f);
    const Vec3 moved = place + Vec3(0, -0.3f, 0);
    // Stands for a fall or swap that moves the element during its shake. Stop has to restore the
    // scale but must not write back the position from before the shake.
    crate->SetLocalPosition(moved);
    TeslaTargetShakeU::Stop(crate, false);
    EXPECT_FALSE(TeslaTargetShakeU::IsShaking(crate));
    EXPECT_EQ(crate->LocalScale(), scale);
    driver.Wait(0.1f);
    EXPECT_EQ(crate->LocalPosition(), moved) << "the shake is over and the move keeps its place";
}

// A spark that reaches a duck shakes that duck's own body, not its cell's node or its partner; a duck on its way is
// left to its walk.
TEST(Tesla, ASparkShakesOnlyTheStandingDuckItReaches) {
    Driver driver;
    OpenBoard(driver, "tesla a1 0\nducks a5,e5");
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    const Ref<Duck> start = ElementAt(4 * 6).As<Duck>(), end = ElementAt(4 * 6 + 4).As<Duck>();
    ASSERT_TRUE(tesla && start && end);
    std::vector<TargetPtr> targets;
    CollectSpreadTargets(tesla, targets);
    const auto reached = [&](const Ref<Duck>& duck) {
        for (const TargetPtr& target : targets)
            if (target->sprite == duck) return target;
        return TargetPtr{};
    };
    // An empty result means that the duck was not collected as a target, which the assertion below
    // catches before either is used.
    const TargetPtr atStart = reached(start), atEnd = reached(end);
    ASSERT_TRUE(atStart && atEnd);
    for (const TargetPtr& target : targets) EXPECT_FALSE(target->sprite.Is<DuckRoad>()) << "the road takes no hits";

    HitFxMap hitFx;
    // The map records the effects played for each target, so the same one has to go to the release
    // calls, which end the shake at once.
    PlaySpreadHitFx({atStart, tesla->node->Position(), atStart->worldPos, true}, hitFx);
    EXPECT_TRUE(TeslaTargetShakeU::IsShaking(start->_duck->node));
    EXPECT_FALSE(TeslaTargetShakeU::IsShaking(start->node));
    EXPECT_FALSE(TeslaTargetShakeU::IsShaking(end->_duck->node));
    EXPECT_FALSE(TeslaTargetShakeU::IsShaking(end->node));
    ReleaseSpreadHitFx(atStart, hitFx);
    EXPECT_FALSE(TeslaTargetShakeU::IsShaking(start->_duck->node));

    // The hit sends the end duck off. From then on it gives no transform to shake, which is what
    // the wait looks for and why the spark that follows moves nothing, though its target was
    // collected while the duck still stood.
    end->Attacked(end->elementIndex, false, 0, false, false);
    driver.WaitUntil("the end duck swims", [&] { return !end->GetTeslaHitShakeTransform(atEnd->gridIndex); }, 2);
    PlaySpreadHitFx({atEnd, tesla->node->Position(), atEnd->worldPos, true}, hitFx);
    EXPECT_FALSE(TeslaTargetShakeU::IsShaking(end->_duck->node));
    EXPECT_FALSE(TeslaTargetShakeU::IsShaking(end->node));
    ReleaseAllSpreadHitFx(hitFx);
}

// A shut coil takes no hits, whatever reaches its cells: bees with nothing better to sting leave its hit points as they
// were, so that it still goes off once its door opens.
TEST(Tesla, AShutCoilKeepsItsHitPointsWhenBeesStingIt) {
    Driver driver;
    // The coil fills the top three rows of this two-wide board and the hive lies below it, so the
    // bees find little else than the coil.
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Tesla\ngoal Hive\nboard\n g y\n p b\n b g\n y p\n g y\n"
                                             "tesla a1 2\nhive a4\n"));
    LevelPlay::WaitUntilCalm(driver);
    const Ref<Tesla> tesla = TeslaAt(0, 0);
    const Ref<Hive> hive = ILevelLogic::Instance()->GetElementSprite(3, 0, true).As<Hive>();
    ASSERT_TRUE(tesla && hive);
    const int hitPoints = tesla->showHp();
    hive->SetHp(1);
    // Plays the steps of a real last hit by hand: the hit point is reserved first, then the lock
    // comes off, then the blow lands.
    ASSERT_TRUE(hive->PreReduceHp(false));
    hive->RemoveLock();
    hive->Attacked(hive->elementIndex, true, 0, true, false);
    // The count has to be seen above zero first. Waiting for zero alone would succeed at once,
    // before a bee has left the hive.
    driver.WaitUntil("the bees out", [] { return GameMgr::totalActivatingComboCount > 0; }, 3);
    driver.WaitUntil("the bees home", [] { return GameMgr::totalActivatingComboCount == 0; }, 5);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(tesla->showHp(), hitPoints);
    EXPECT_EQ(tesla->Hp(), hitPoints);

    tesla->OnBatteryCollected();
    tesla->OnBatteryCollected();
    driver.Wait(0.3f);
    // Exactly as many hits as the coil had before the bees, so the discharge has to come from
    // these.
    for (int hit = 0; hit < hitPoints; ++hit) tesla->Attacked(0, true, 0, true, false);
    driver.WaitUntil("the discharge", [] { return !IsLastHitDamageUnsettled(); }, 5);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_FALSE(TeslaAt(0, 0)) << "the open coil goes off with its own hits";
}

} // namespace tesla_rules
