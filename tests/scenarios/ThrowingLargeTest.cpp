// The rules of the large obstacles that throw things onto the board when they break, where playing their showcases
// cannot show them.
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/chicken/Chicken.h"
#include "game/level/elements/flex/lamp/Lamp.h"
#include "game/level/elements/flex/penguin/Penguin.h"
#include "game/level/elements/large/henhouse/Henhouse.h"
#include "game/level/elements/large/hive/Hive.h"
#include "game/level/elements/large/incubator/Incubator.h"
#include "game/level/elements/large/lamp_generator/LampGenerator.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace throwing_large {

void HitOnce(const Ref<ElementSprite>& element) {
    ASSERT_TRUE(element->PreReduceHp(false));
    element->RemoveLock();
    element->Attacked(element->elementIndex, true, 0, true, false);
}

// Henhouses of pairs 1 and 3 on a1 and e1; the hens on a5 and d6 belong to pair 1, the one on h6 to pair 2.
constexpr const char* kFarm = "moves 20\ngoal Chick 3\nboard\n g y r b g y r b\n r b g y r b g y\n b g y r b g y r\n"
                              " g y r b g y r b\n r b g y r b g y\n b g y r b g y r\n"
                              "henhouse a1 1\nhenhouse e1 3\nput a5,d6,h6 Chicken\nchicken a5 1\nchicken d6 1\n"
                              "chicken h6 2";

TEST(Henhouse, ItsLastHitFillsTheNestsOfItsOwnPairAndHoldsTheBoardUntilTheEggsHaveLanded) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kFarm));
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Henhouse> house = level->GetElementSprite(0, 0, true).As<Henhouse>();
    const Ref<Chicken> first = level->GetElementSprite(4, 0, true).As<Chicken>();
    const Ref<Chicken> second = level->GetElementSprite(5, 3, true).As<Chicken>();
    const Ref<Chicken> stranger = level->GetElementSprite(5, 7, true).As<Chicken>();
    ASSERT_TRUE(house && first && second && stranger);
    EXPECT_EQ(house->pairId, 1);
    EXPECT_EQ(house->showHp(), 4);

    for (int hit = 0; hit < 3; ++hit) HitOnce(house);
    EXPECT_FALSE(level->PendingActions.HasPending()) << "eggs before the last hit";
    HitOnce(house);
    EXPECT_FALSE(level->GetElementSprite(0, 0, true).Is<Henhouse>()) << "the house stays";
    EXPECT_TRUE(level->PendingActions.HasPending()) << "the board is calm while eggs fly";
    EXPECT_FALSE(first->IsFrameReady());
    EXPECT_TRUE(first->IsEmpty()) << "filled before the egg landed";

    LevelPlay::WaitUntilCalm(driver);
    EXPECT_FALSE(level->PendingActions.HasPending());
    EXPECT_FALSE(first->IsEmpty());
    EXPECT_FALSE(second->IsEmpty());
    EXPECT_TRUE(stranger->IsEmpty()) << "a hen of another pair got an egg";
    EXPECT_TRUE(first->PreReduceHp(false)) << "a filled hen takes no hit";
    first->RemoveLock();

    // No hen of pair 3: the egg sound, and the wait ends with the hit.
    const Ref<Henhouse> lonely = level->GetElementSprite(0, 4, true).As<Henhouse>();
    ASSERT_TRUE(lonely);
    for (int hit = 0; hit < 4; ++hit) HitOnce(lonely);
    EXPECT_FALSE(level->PendingActions.HasPending());
    EXPECT_TRUE(stranger->IsEmpty());
}

// Which nests hold an egg lives on in the saved level: a resumed board has the same hens full and empty.
TEST(Henhouse, AResumedLevelKeepsTheNestsItsEggsFilled) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kFarm));
    const Ref<Henhouse> house = ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<Henhouse>();
    ASSERT_TRUE(house);
    for (int hit = 0; hit < 4; ++hit) HitOnce(house);
    LevelPlay::WaitUntilCalm(driver);
    LevelResume::SaveAndWait(driver);

    LevelResume::ReenterFromSave(driver);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Chicken> first = level->GetElementSprite(4, 0, true).As<Chicken>();
    const Ref<Chicken> second = level->GetElementSprite(5, 3, true).As<Chicken>();
    const Ref<Chicken> stranger = level->GetElementSprite(5, 7, true).As<Chicken>();
    ASSERT_TRUE(first && second && stranger);
    EXPECT_FALSE(first->IsEmpty());
    EXPECT_FALSE(second->IsEmpty());
    EXPECT_TRUE(stranger->IsEmpty());
    EXPECT_TRUE(first->PreReduceHp(false)) << "a filled hen still takes hits";
    first->RemoveLock();
    EXPECT_FALSE(level->GetElementSprite(0, 0, true).Is<Henhouse>()) << "the broken house is not rebuilt";
}

// The eggs start close together at the house and fly over points a little above their hens, moved away from the
// house's side when the flock spreads wide.
// The board makes no ice round a hen, so the ice goal would count ice that is never there and the level could not be
// won: the level is refused with the hen named.
TEST(Henhouse, AHenInIceIsRefused) {
    const std::string frozen = std::string(kFarm) + "\nput a5 IceCube1\ngoal Chick 3; IceCube";
    try {
        LevelText::CheckPlayable(*LevelText::Parse(frozen));
        ADD_FAILURE() << "a hen in ice was taken";
    } catch (const LevelText::Mistake& mistake) {
        EXPECT_STREQ(mistake.what(), "the Chicken on a5 stands in ice, which never forms round an obstacle: put the "
                                     "ice beside it");
    }
    EXPECT_NO_THROW(LevelText::CheckPlayable(*LevelText::Parse(std::string(kFarm) + "\nput a4 IceCube1")));
}

TEST(Henhouse, EggsStartAtTheHouseAndPassOverPointsAboveTheirHens) {
    struct Case {
        float sourceX;
        float viaShift; // of the first egg's via point, against no shift
    };
    const std::vector<Vec3> hens{{-4, 0, 0}, {4, 0, 0}}; // spread = 0.25 * 4 - 0.5 = 0.5
    for (const Case c : {Case{3, -0.5f}, Case{-3, 0.5f}, Case{0.05f, 0}}) {
        Vec3 center(1);
        const std::vector<Vec3> points = Henhouse::GetEggFirstEndPosList(hens, Vec3(c.sourceX, 5, 0), center);
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(center, Vec3(0));
        EXPECT_NEAR(points[0].x, c.sourceX - 0.2f, 1e-5f) << "start = source + 0.05 of the way from the centre";
        EXPECT_NEAR(points[0].y, 5, 1e-5f);
        EXPECT_NEAR(points[1].x, -3 + c.viaShift, 1e-5f) << c.sourceX;
        EXPECT_NEAR(points[1].y, 1.5f, 1e-5f);
        EXPECT_NEAR(points[3].x, 3 + c.viaShift, 1e-5f) << c.sourceX;
    }
    Vec3 center(7);
    EXPECT_TRUE(Henhouse::GetEggFirstEndPosList({}, Vec3(0), center).empty());
    EXPECT_EQ(center, Vec3(0));
    EXPECT_EQ(Henhouse::GetEggFirstEndPosList({{2, 2, 0}}, Vec3(9, 0, 0), center)[1].x, 2) << "one hen spreads nothing";
}

// Only the hit that takes the last hit point lets the bees out; they keep the board busy until they have stung, and
// the best block for them is the crate of four boxes, which they break.
TEST(Hive, ItsLastHitLetsOutThreeBeesThatStingTheBestBlock) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Hive\ngoal WoodBox\nlet w WoodBox1\nboard\n"
                                             " g y r b g y\n r b g y r b\n b g y r b g\n g y r b w w\n"
                                             " r b g y w w\n b g y r b g\nhive a1"));
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Hive> hive = level->GetElementSprite(0, 0, true).As<Hive>();
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->showHp(), 5);
    hive->SetHp(2);
    HitOnce(hive);
    driver.Wait(0.7f);
    EXPECT_EQ(GameMgr::totalActivatingComboCount, 0) << "bees from a hive that stands";

    HitOnce(hive);
    EXPECT_FALSE(level->GetElementSprite(0, 0, true).Is<Hive>());
    driver.Wait(0.7f);
    EXPECT_EQ(GameMgr::totalActivatingComboCount, Hive::kBees) << "each bee in flight keeps the board busy";
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(GameMgr::totalActivatingComboCount, 0);
    for (const auto [row, col] : {std::pair{3, 4}, {3, 5}, {4, 4}, {4, 5}})
        EXPECT_FALSE(level->GetElementSprite(row, col, true).Is<BarrierSprite>()) << row << "," << col;
}

TEST(Hive, TheBoardWaitsForItsBeesWhereNothingFallsIntoItsCells) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Hive\ngoal WoodBox\nlet w WoodBox1\nboard\n"
                                             " g y r b g y\n r w w w w b\n b w g y w g\n g w r b w b\n"
                                             " r w w w w y\n b g y r b g\nhive c3"));
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Hive> hive = level->GetElementSprite(2, 2, true).As<Hive>();
    ASSERT_TRUE(hive);
    LevelPlay::WaitUntilCalm(driver);
    hive->SetHp(1);
    HitOnce(hive);
    driver.Step(1);
    // The crates all round keep the hive's cells empty, so only the bees can hold the board until they sting.
    for (int frame = 0; GameMgr::totalActivatingComboCount < Hive::kBees; ++frame) {
        ASSERT_LT(frame, 120) << "the bees never set off";
        ASSERT_FALSE(BoardLogic::Current()->IsCalm()) << "calm while the bees spread, frame " << frame;
        driver.Step(1);
    }
    LevelPlay::WaitUntilCalm(driver);
}

// A bee that arrives where a piece is still falling through must not sting it: the piece would fly to its goal and
// fall on as well, counted but still on the board, and the board would never come to rest.
TEST(Hive, ABeeLeavesAPieceThatIsStillFallingThroughItsBlock) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal y 10\nboard\n r y b g y r\n b g y r b g\n y r g b r y\n"
                                             " g b r y g b\n b y g r y r\nhive e1"));
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    LevelPlay::WaitUntilCalm(driver);
    const Ref<ObjectPool> pool = FxPool::Instance()->GetLargeParticlePool("Hive/Bee");
    ASSERT_TRUE(pool);
    const Ref<Bee> bee = pool->ApplyObject(true)->GetComponent<Bee>();
    ASSERT_TRUE(bee);

    // The yellow on a3 falls to a5 once the two pieces under it break.
    for (const int row : {3, 4}) HitOnce(level->GetElementSprite(row, 0, true));
    int passing = -1;
    for (int frame = 0; passing < 0; ++frame) {
        ASSERT_LT(frame, 60) << "nothing fell";
        driver.Step(1);
        for (int row = 0; row < 5; ++row) {
            const Ref<ElementSprite> piece = level->GetElementSprite(row, 0, true);
            if (piece && piece->IsMoving() && piece->collectType == LevelCollectType::JewelYellow)
                passing = ElementU::GetIndex(row, 0);
        }
    }
    // As the bee booked the cell when it was empty.
    SkySpriteU::LockTile(passing, TileLockType::ElementAttack);
    bee->targetInfos = {{passing, nullptr, nullptr, -1}};
    bee->DestroyTargets(false, false);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::JewelYellow), 0) << "stung while it fell";

    LevelPlay::WaitUntilCalm(driver);
    for (int cell = 0; cell < 30; ++cell) {
        const Ref<ElementSprite> piece = level->GetElementSprite(cell);
        ASSERT_TRUE(piece) << cell;
        if (piece.Is<LargeSprite>()) continue;
        EXPECT_TRUE(piece->node->ActiveSelf()) << "a piece left on the board by its goal flight on " << cell;
        EXPECT_EQ(piece->elementIndex, cell);
        EXPECT_EQ(piece->LockCount(), 0) << cell;
    }
}

// An incubator on c3 walled in by crates, c3 marked first and d3 second for its penguins: those two are picked, and the
// cells it gives back itself, when too few are left, are the two it has not picked yet, so that no two penguins land
// on one cell and all three stand on the board.
TEST(Incubator, NoCellIsPickedTwiceWhenItsOwnCellsComeBack) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal WoodBox\nlet w WoodBox1\nboard\n w w w w w w\n"
                                             " w w w w w w\n w w r b w w\n w w g y w w\n w w w w w w\n"
                                             " w w w w w w\nincubator c3\nincubator-area c3 FirstArea\n"
                                             "incubator-area d3 SecondArea"));
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Incubator> incubator = level->GetElementSprite(2, 2, true).As<Incubator>();
    ASSERT_TRUE(incubator);
    const int marked = ElementU::GetIndex(2, 2), second = ElementU::GetIndex(2, 3);
    for (int draw = 0; draw < 8; ++draw) {
        const std::vector<int> picks = incubator->PickPenguinCells();
        ASSERT_EQ(picks.size(), 3u);
        EXPECT_EQ(picks[0], marked);
        EXPECT_EQ(picks[1], second);
        EXPECT_EQ(ElementU::GetRow(picks[2]), 3) << "the row below, whose cells no area took";
    }

    LevelPlay::WaitUntilCalm(driver);
    incubator->SetHp(1);
    HitOnce(incubator);
    LevelPlay::WaitUntilCalm(driver);
    int penguins = 0;
    for (int cell = 0; cell < 36; ++cell) penguins += level->GetElementSprite(cell).Is<Penguin>() ? 1 : 0;
    EXPECT_EQ(penguins, Incubator::kPenguins) << "each thrown penguin stands on a cell of its own";
}

// A row of five cells from a1 to its machine on e1, over a board of four rows. c3 is marked first for lamps, a4 and b4
// are kept from them unless nothing else is left.
Ref<LampGenerator> OpenLampRow(Driver& driver, const char* row = "a1-e1") {
    LevelPlay::Open(driver, LevelText::Parse(Format("moves 20\ngoal Lamp\nboard\n g y r b g\n r b g y r\n"
                                                    " b g y r b\n g y r b g\nlampmaker {0}\n"
                                                    "lampmaker-area c3 FirstArea\nlampmaker-area a4 ExceptArea\n"
                                                    "lampmaker-area b4 ExceptArea",
                                                    row)));
    return ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<LampGenerator>();
}

TEST(LampGenerator, ItsLampsGoToTheFirstAreaThenAnywhereAndOnlyThenToTheCellsKeptFromThem) {
    Driver driver;
    const Ref<LampGenerator> maker = OpenLampRow(driver);
    ASSERT_TRUE(maker);
    const int marked = ElementU::GetIndex(2, 2), keptFirst = ElementU::GetIndex(3, 0),
              keptSecond = ElementU::GetIndex(3, 1);
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(maker->PickLampTargetIndex(false), marked);

    // Everything locked but the kept cells and the maker's own.
    std::vector<int> locked;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            const int cell = ElementU::GetIndex(row, col);
            if (row == 0 || cell == keptFirst || cell == keptSecond) continue;
            SkySpriteU::LockTile(cell, TileLockType::CreatElement);
            locked.push_back(cell);
        }
    EXPECT_EQ(maker->PickLampTargetIndex(false), keptFirst) << "the lowest of the kept cells";
    for (const int cell : {keptFirst, keptSecond}) SkySpriteU::LockTile(cell, TileLockType::CreatElement);
    EXPECT_EQ(maker->PickLampTargetIndex(false), -1) << "a cell that the maker still covers";
    EXPECT_EQ(maker->PickLampTargetIndex(true), -1) << "covered while it has hit points";
    maker->SetHp(0);
    const int last = maker->PickLampTargetIndex(true);
    EXPECT_NE(std::ranges::find(maker->areaIndexList, last), maker->areaIndexList.end()) << last;
    for (const int cell : locked) SkySpriteU::UnlockTile(cell, TileLockType::CreatElement);
    for (const int cell : {keptFirst, keptSecond}) SkySpriteU::UnlockTile(cell, TileLockType::CreatElement);
}

// A resumed maker stands where its hits left it: two hits of five cells have drawn two pieces into the machine and
// given back the first two cells.
TEST(LampGenerator, AResumedMakerShowsItsRowDrawnInByItsHits) {
    Driver driver;
    const Ref<LampGenerator> maker = OpenLampRow(driver);
    ASSERT_TRUE(maker);
    ASSERT_EQ(maker->showHp(), 4);
    ASSERT_EQ(maker->LampPieces().size(), 3u);
    maker->SetHp(2);
    EXPECT_EQ(maker->unlockIndex, 2);
    EXPECT_EQ(maker->HiddenLampCount(), 2);
    EXPECT_FALSE(maker->LampPieces()[1]->ActiveSelf());
    EXPECT_TRUE(maker->LampPieces()[2]->ActiveSelf());
    EXPECT_NEAR(maker->_lampsPos->LocalPosition().x, -2.32f, 1e-4f);
}

// A maker of two cells has one hit: its one lamp leaves as the row arrives, and it bursts in the same step and gives
// both its cells back.
TEST(LampGenerator, AMakerOfTwoCellsThrowsOneLampAndBursts) {
    Driver driver;
    const Ref<LampGenerator> maker = OpenLampRow(driver, "a1-b1");
    ASSERT_TRUE(maker);
    EXPECT_EQ(maker->showHp(), 1);
    HitOnce(maker);
    EXPECT_EQ(maker->MovingLamps().size(), 1u);
    LevelPlay::WaitUntilCalm(driver);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    EXPECT_TRUE(level->Board().lampGeneratorDic.empty());
    EXPECT_TRUE(level->Board().lampGeneratorLockGrids.empty());
    int lamps = 0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            const Ref<ElementSprite> element = level->GetElementSprite(row, col, true);
            EXPECT_FALSE(element.Is<LampGenerator>()) << row << "," << col;
            lamps += element.Is<Lamp>() ? 1 : 0;
        }
    EXPECT_EQ(lamps, 1);
    EXPECT_EQ(level->GetElementSprite(ElementU::GetIndex(2, 2)).Is<Lamp>(), true) << "not in the marked cell";
}

// A frame that carries a maker moves the board's list of makers to its new cells; the maker's own key must move with
// it, or it is never taken off the list when it bursts.
TEST(LampGenerator, AMakerCarriedByAFrameIsListedUnderItsNewStartCell) {
    Driver driver;
    const Ref<LampGenerator> maker = OpenLampRow(driver, "a1-b1");
    ASSERT_TRUE(maker);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    GridIndexMap shift(ElementU::MapGridCount);
    for (const int col : {0, 1}) shift.Set(ElementU::GetIndex(0, col), ElementU::GetIndex(1, col));
    shift.Remap(level->Board().lampGeneratorDic);
    maker->RemapFrame(shift);
    EXPECT_EQ(maker->StartElementIndex(), ElementU::GetIndex(1, 0));
    ASSERT_NE(level->Board().lampGeneratorDic.Find(maker->StartElementIndex()), nullptr);
}

} // namespace throwing_large
