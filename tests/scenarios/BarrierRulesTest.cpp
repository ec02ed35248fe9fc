// The rules of the obstacles that playing their showcases cannot show: which matches beside them count, and where
// planes may aim. Each board makes one red match beside the obstacle on b4.
#include "engine/animation/Skeleton.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/bear_box/BearBox.h"
#include "game/level/elements/barrier/bedside_table/BedsideTable.h"
#include "game/level/elements/barrier/bow_tie/BowTie.h"
#include "game/level/elements/barrier/bread_machine/BreadMachine.h"
#include "game/level/elements/barrier/candy_jar/CandyJar.h"
#include "game/level/elements/barrier/chicken/Chicken.h"
#include "game/level/elements/barrier/color_box/ColorBox.h"
#include "game/level/elements/barrier/owl_statue/OwlStatue.h"
#include "game/level/elements/barrier/paint_can/PaintCan.h"
#include "game/level/elements/barrier/vending_machine/VendingMachine.h"
#include "game/level/elements/large/hive/Hive.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace barrier_rules {

constexpr int kRed = 1, kGreen = 2, kBlue = 3;

// Swapping the last two of the bottom row makes three reds on a5 to c5, beside what stands on b4.
Ref<ElementSprite> AfterRedMatchBeside(Driver& driver, const std::string& obstacle) {
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"
                                             " r r b r\nput b4 " +
                                             obstacle));
    LevelPlay::Swap(driver, 4, 3, 4, 2);
    LevelPlay::WaitUntilCalm(driver);
    return ILevelLogic::Instance()->GetElementSprite(3, 1, true);
}

struct BoxCase {
    const char* box;
    int hitPointsLeft;
};

class ColorBoxBeside : public testing::TestWithParam<BoxCase> {};

TEST_P(ColorBoxBeside, ARedMatchWearsDownOnlyARedBox) {
    Driver driver;
    const Ref<ElementSprite> box = AfterRedMatchBeside(driver, GetParam().box);
    ASSERT_TRUE(box.Is<ColorBox>());
    EXPECT_EQ(box->showHp(), GetParam().hitPointsLeft);
}

INSTANTIATE_TEST_SUITE_P(, ColorBoxBeside,
                         testing::Values(BoxCase{"ColorBoxBlue2", 2}, BoxCase{"ColorBoxRed2", 1},
                                         BoxCase{"ColorBoxPink3", 3}, BoxCase{"ColorBoxRed3", 2}),
                         [](const testing::TestParamInfo<BoxCase>& box) { return std::string(box.param.box); });

// The super colour hits with both of its colours: either one of them may be the box's.
TEST(ColorBox, ASideHitOfTwoColoursCountsWhenEitherIsTheBoxs) {
    Driver driver;
    const Ref<ElementSprite> box = AfterRedMatchBeside(driver, "ColorBoxBlue3");
    const int cell = box->elementIndex;
    box->SideAttacked2(cell, kRed, kGreen);
    EXPECT_EQ(box->showHp(), 3);
    box->SideAttacked2(cell, kRed, kBlue);
    EXPECT_EQ(box->showHp(), 2);
}

// A box is no piece of its colour: a run of three that a red box and a red piece flank is not waiting to grow.
TEST(ColorBox, ARunBesideABoxOfItsColourClearsAtOnce) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b\n p b g y\n r g y p\n"
                                             " r o r b\n g r p b\nput b4 ColorBoxRed2"));
    const Ref<ElementSprite> box = ILevelLogic::Instance()->GetElementSprite(3, 1, true);
    ASSERT_TRUE(box.Is<ColorBox>());
    LevelPlay::Swap(driver, 4, 0, 4, 1);
    LevelPlay::WaitUntilCalm(driver, 5);
    EXPECT_EQ(box->showHp(), 1);
}

TEST(PaintCan, TheFirstMatchPaintsItAndOnlyThatColourTipsItOver) {
    Driver driver;
    const Ref<ElementSprite> element = AfterRedMatchBeside(driver, "PaintCan");
    const Ref<PaintCan> can = element.As<PaintCan>();
    ASSERT_TRUE(can);
    EXPECT_EQ(can->GetColor(), kRed);
    EXPECT_EQ(can->showHp(), 1);

    const int cell = can->elementIndex;
    can->SideAttacked(cell, kBlue);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(ILevelLogic::Instance()->GetElementSprite(cell), can) << "a blue match left a red can standing";
    EXPECT_EQ(can->showHp(), 1);

    can->SideAttacked(cell, kRed);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_NE(ILevelLogic::Instance()->GetElementSprite(cell), can);
}

TEST(PaintCan, PlanesLeaveAFullCanAloneAndBoostersPaintIt) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal PaintCan\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nput b2 PaintCan"));
    const Ref<PaintCan> can = ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<PaintCan>();
    ASSERT_TRUE(can);
    EXPECT_EQ(can->GetPlaneTargetWeight(can->elementIndex, PropellerAim{}), -1);
    EXPECT_TRUE(can->IgnoreAddWidget(PropellerAim{}));

    // A direct hit reaches an empty can only while a booster strikes, and gives it a colour that the level drops.
    EXPECT_FALSE(can->PreReduceHp(false));
    MapBoosterU::BoosterHitType = BoosterHitType::Hammer;
    ASSERT_TRUE(can->PreReduceHp(false));
    can->RemoveLock();
    can->Attacked(can->elementIndex, true, 0, true, false);
    MapBoosterU::BoosterHitType = BoosterHitType::None;
    EXPECT_EQ(can->showHp(), 1);
    EXPECT_GE(can->GetColor(), 1);
    EXPECT_LE(can->GetColor(), 5);
    EXPECT_GT(can->GetPlaneTargetWeight(can->elementIndex, PropellerAim{}), -1);
}

// Hits that reach a jar while it is still popping a sweet wait their turn, one a frame, and keep the board unsettled.
// The sweet that completes the goal breaks every jar at once, and the hits still waiting in them count for nothing.
TEST(CandyJar, WaitingHitsPopOneAFrameAndTheLastSweetBreaksEveryJar) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal CandyJar 5\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nput b2 CandyJar\nput c3 CandyJar"));
    const Ref<CandyJar> first = ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<CandyJar>();
    const Ref<CandyJar> second = ILevelLogic::Instance()->GetElementSprite(2, 2, true).As<CandyJar>();
    ASSERT_TRUE(first && second);
    for (int hit = 0; hit < 3; ++hit) first->Attacked(first->elementIndex, false, 0, true, true);
    for (int hit = 0; hit < 3; ++hit) second->Attacked(second->elementIndex, false, 0, true, true);
    EXPECT_EQ(first->WaitingHits(), 2);
    EXPECT_EQ(GameMgr::AnimCollectingCount, 4);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::CandyJar), 2) << "the first hits count at once";

    // A waiting hit goes only once the sweet before it has left, and never two from one jar in a frame.
    driver.Step(3);
    EXPECT_EQ(GameMgr::AnimCollectingCount, 4);
    int waiting = first->WaitingHits();
    for (int frame = 0; frame < 20 && first->WaitingHits() == waiting; ++frame) driver.Step();
    EXPECT_EQ(first->WaitingHits(), waiting - 1);

    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(GameMgr::AnimCollectingCount, 0);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::CandyJar), 5)
        << "the hit still waiting in the second jar when the goal completed was counted";
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    EXPECT_NE(ILevelLogic::Instance()->GetElementSprite(1, 1, true), Ref<ElementSprite>(first));
    EXPECT_NE(ILevelLogic::Instance()->GetElementSprite(2, 2, true), Ref<ElementSprite>(second));
}

// A machine drops a can for every hit: the first at once, those that come while it is dropping one after another, the
// board unsettled meanwhile. The can that completes the goal breaks every machine, and the hits still waiting go.
TEST(VendingMachine, WaitingHitsDropInTurnAndTheCanThatCompletesTheGoalBreaksEveryMachine) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal CannedSoda 4\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nput b2 VendingMachine\nput c3 VendingMachine"));
    const Ref<ElementSprite> first = ILevelLogic::Instance()->GetElementSprite(1, 1, true);
    const Ref<ElementSprite> second = ILevelLogic::Instance()->GetElementSprite(2, 2, true);
    ASSERT_TRUE(first.Is<VendingMachine>() && second.Is<VendingMachine>());
    for (int hit = 0; hit < 3; ++hit) first->Attacked(first->elementIndex, false, 0, true, true);
    for (int hit = 0; hit < 2; ++hit) second->Attacked(second->elementIndex, false, 0, true, true);
    EXPECT_EQ(GameMgr::AnimCollectingCount, 3);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::CannedSoda), 2) << "the first hits count at once";

    // A waiting hit drops its can only once the can before it is out.
    driver.Wait(0.3f);
    EXPECT_EQ(GameMgr::AnimCollectingCount, 3);
    EXPECT_FALSE(BoardLogic::Current()->IsCalm());

    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(GameMgr::AnimCollectingCount, 0);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::CannedSoda), 4)
        << "the hit still waiting when the goal completed dropped nothing";
    EXPECT_TRUE(first->isInvalid && second->isInvalid);
    EXPECT_NE(ILevelLogic::Instance()->GetElementSprite(1, 1, true), first);
    EXPECT_NE(ILevelLogic::Instance()->GetElementSprite(2, 2, true), second);
}

// A fresh level puts as many bears into the boxes as its goal wants: the boxes marked for one first, never one marked
// empty, the rest drawn. An empty box breaks for nothing, and the last bear found clears every box that is left.
TEST(BearBox, TheGoalsBearsGoIntoTheBoxesAndTheLastOneFoundClearsTheRest) {
    Driver driver;
    const std::shared_ptr<LevelConfig> level =
        LevelText::Parse("moves 20\ngoal Bear 2\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"
                         "put a1 BearBox1\nput b1 BearBox1\nput c1 BearBox1\nput d1 BearBox1\nput a4 BearBox2");
    constexpr int kMarkedBear = 0, kMarkedEmpty = 1;
    level->bearBoxGenTypeConfigDic[kMarkedBear] = RandomGenType::Yes;
    level->bearBoxGenTypeConfigDic[kMarkedEmpty] = RandomGenType::No;
    LevelPlay::Open(driver, level);

    std::vector<Ref<BearBox>> withBear, empty;
    for (const int cell : {0, 1, 2, 3, 12}) {
        const Ref<BearBox> box = ILevelLogic::Instance()->GetElementSprite(cell).As<BearBox>();
        ASSERT_TRUE(box) << cell;
        (box->HasBear() ? withBear : empty).push_back(box);
    }
    ASSERT_EQ(withBear.size(), 2u);
    EXPECT_EQ(withBear.front()->elementIndex, kMarkedBear);
    EXPECT_EQ(empty.front()->elementIndex, kMarkedEmpty);

    const auto hit = [&](const Ref<BearBox>& box) {
        for (int hitPoints = box->showHp(); hitPoints > 0; --hitPoints) {
            ASSERT_TRUE(box->PreReduceHp(false));
            box->RemoveLock();
            box->Attacked(box->elementIndex, true, 0, true, false);
            LevelPlay::WaitUntilCalm(driver);
        }
    };
    hit(empty.front());
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Bear), 0);
    EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(kMarkedEmpty).Is<BearBox>());

    hit(withBear[0]);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Bear), 1);
    EXPECT_TRUE(ILevelLogic::Instance()->GetElementSprite(12).Is<BearBox>()) << "boxes stay while a bear is hidden";
    hit(withBear[1]);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Bear), 2);
    for (const int cell : {0, 1, 2, 3, 12})
        EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(cell).Is<BearBox>()) << cell;
}

// Bedside tables stand on the bottom row of a board without pink pieces, so that every pink gem is one they threw.
std::vector<Ref<BedsideTable>> OpenBedsideTables(Driver& driver, const std::string& goal) {
    LevelPlay::Open(driver, LevelText::Parse("moves 20\n" + goal +
                                             "\nboard\n g y r b\n r b g y\n b g y r\n g y r b\n"
                                             "put a4 BedsideTable1\nput d4 BedsideTable3"));
    return {ILevelLogic::Instance()->GetElementSprite(3, 0, true).As<BedsideTable>(),
            ILevelLogic::Instance()->GetElementSprite(3, 3, true).As<BedsideTable>()};
}

int PinkGemsOnTheBoard() {
    int count = 0;
    for (int cell = 0; cell < 16; ++cell)
        if (const Ref<ElementSprite> piece = ILevelLogic::Instance()->GetElementSprite(cell))
            count += piece->GetFlexElementType() == FlexElementType::Jewel_Pink;
    return count;
}

void HitOnce(Driver& driver, const Ref<ElementSprite>& element) {
    ASSERT_TRUE(element->PreReduceHp(false));
    element->RemoveLock();
    element->Attacked(element->elementIndex, true, 0, true, false);
    LevelPlay::WaitUntilCalm(driver);
}

// The hit that empties the last drawer throws three gems and fills the drawers again; the production that covers the
// goal shuts every table, and a shut table takes no more hits.
TEST(BedsideTable, TheLastDrawerThrowsThreeGemsAndTheProductionThatCoversTheGoalShutsEveryTable) {
    Driver driver;
    const std::vector<Ref<BedsideTable>> tables = OpenBedsideTables(driver, "goal p 6");
    ASSERT_TRUE(tables[0] && tables[1]);
    HitOnce(driver, tables[0]);
    EXPECT_EQ(PinkGemsOnTheBoard(), 3);
    EXPECT_EQ(tables[0]->GetState(), BedsideTable::State::idle3);
    EXPECT_EQ(tables[0]->showHp(), 3);
    EXPECT_EQ(tables[1]->GetState(), BedsideTable::State::idle3) << "three of six: the tables stay open";

    for (int drawer = 0; drawer < 3; ++drawer) HitOnce(driver, tables[1]);
    EXPECT_EQ(ILevelLogic::Instance()->Board().bedsideTableCreateList[int(FlexElementType::Jewel_Pink)], 6);
    for (const Ref<BedsideTable>& table : tables) {
        EXPECT_EQ(table->GetState(), BedsideTable::State::close);
        EXPECT_FALSE(table->PreReduceHp(false));
        EXPECT_EQ(table->GetPlaneTargetWeight(table->elementIndex, PropellerAim{}), 0);
    }
}

// Where pink gems are no goal and nothing on the board wants one, the first production covers all there is to cover:
// it shuts every table even when no cell can take a gem, and the tables stop emptying their drawers for nothing.
TEST(BedsideTable, AProductionWithNoGoalToFeedShutsEveryTableThoughNoCellTakesAGem) {
    Driver driver;
    LevelPlay::Open(driver,
                    LevelText::Parse("moves 20\ngoal r 6\nboard\n g y\nput a1 BedsideTable1\nput b1 BedsideTable3"));
    const Ref<BedsideTable> first = ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<BedsideTable>();
    const Ref<BedsideTable> second = ILevelLogic::Instance()->GetElementSprite(0, 1, true).As<BedsideTable>();
    ASSERT_TRUE(first && second);
    HitOnce(driver, first);
    EXPECT_EQ(ILevelLogic::Instance()->Board().bedsideTableCreateList[int(FlexElementType::Jewel_Pink)], 0);
    for (const Ref<BedsideTable>& table : {first, second}) {
        EXPECT_EQ(table->GetState(), BedsideTable::State::close);
        EXPECT_FALSE(table->PreReduceHp(false));
    }
}

// A resumed table takes back its drawers together with its hit points, so that the next hit empties the right one.
TEST(BedsideTable, AResumedTableTakesBackItsHitPointsWithItsDrawers) {
    Driver driver;
    const std::vector<Ref<BedsideTable>> tables = OpenBedsideTables(driver, "goal p 9");
    const Ref<BedsideTable> table = tables[1];
    ASSERT_TRUE(table);
    table->SetHp(1);
    EXPECT_EQ(table->GetState(), BedsideTable::State::idle1);
    EXPECT_EQ(table->Hp(), 1);
    EXPECT_EQ(table->showHp(), 1);
    HitOnce(driver, table);
    EXPECT_EQ(PinkGemsOnTheBoard(), 3) << "the one drawer left was the last";

    table->SetHp(0);
    EXPECT_EQ(table->GetState(), BedsideTable::State::close);
    EXPECT_EQ(table->showHp(), 0);
    EXPECT_FALSE(table->PreReduceHp(false));
}

// The tables count on after a resume from the gems they had thrown before it, so the production that covers the goal
// still shuts them.
TEST(BedsideTable, AResumedLevelCountsOnFromTheGemsAlreadyThrown) {
    Driver driver;
    const std::vector<Ref<BedsideTable>> tables = OpenBedsideTables(driver, "goal p 6");
    ASSERT_TRUE(tables[0]);
    HitOnce(driver, tables[0]);
    LevelResume::SaveAndWait(driver);
    LevelResume::ReenterFromSave(driver);

    EXPECT_EQ(ILevelLogic::Instance()->Board().bedsideTableCreateList[int(FlexElementType::Jewel_Pink)], 3);
    const Ref<BedsideTable> second = ILevelLogic::Instance()->GetElementSprite(3, 3, true).As<BedsideTable>();
    ASSERT_TRUE(second);
    for (int drawer = 0; drawer < 3; ++drawer) HitOnce(driver, second);
    EXPECT_EQ(second->GetState(), BedsideTable::State::close) << "six thrown in all: the tables should have shut";
}

// A statue broken by a blast that lands with a delay counts for the goal and sends its rescue energy at once, and only
// leaves its cell once the delay is over.
TEST(OwlStatue, ADelayedBreakCountsAtOnceAndLeavesItsCellAfterTheDelay) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal OwlStatue 2\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nput a1 OwlStatue1\nput d4 OwlStatue3"));
    const Ref<ElementSprite> statue = ILevelLogic::Instance()->GetElementSprite(0, 0, true);
    ASSERT_TRUE(statue.Is<OwlStatue>());
    const int energy = LevelPlay::RescueEnergySent();
    ASSERT_TRUE(statue->PreReduceHp(false));
    statue->RemoveLock();
    statue->Attacked(statue->elementIndex, true, 0.4f, true, false);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::OwlStatue), 1);
    EXPECT_EQ(LevelPlay::RescueEnergySent(), energy + 1);
    driver.Wait(0.3f);
    EXPECT_EQ(ILevelLogic::Instance()->GetElementSprite(0, 0, true), statue);
    driver.Wait(0.2f);
    EXPECT_NE(ILevelLogic::Instance()->GetElementSprite(0, 0, true), statue);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::OwlStatue), 1);
}

// Hits faster than a toaster can toast wait their turn, a sixth of a second apart, but their bread is promised at once.
// The batch that completes the goal shuts every toaster, and the hit still waiting makes no bread.
TEST(BreadMachine, WaitingHitsToastInTurnAndTheBatchThatCompletesTheGoalShutsEveryToaster) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Bread 2\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nput b2 BreadMachine\nput c3 BreadMachine"));
    const Ref<BreadMachine> first = ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<BreadMachine>();
    const Ref<BreadMachine> second = ILevelLogic::Instance()->GetElementSprite(2, 2, true).As<BreadMachine>();
    ASSERT_TRUE(first && second);
    for (int hit = 0; hit < 6; ++hit) first->Attacked(first->elementIndex, false, 0, true, true);
    EXPECT_EQ(LevelSceneMgr::levelGoalWillCollectDic[LevelCollectType::Bread], 12);
    EXPECT_EQ(first->WaitingHits(), 5);
    driver.Step(3);
    EXPECT_EQ(first->WaitingHits(), 5) << "the next hit waits a sixth of a second";

    LevelPlay::WaitUntilCalm(driver);
    // The first batch covers the goal a third of a second in; the batches already toasting by then still land.
    const int bread = LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Bread);
    EXPECT_GE(bread, 2);
    EXPECT_LE(bread, 6) << "hits still waiting when the goal was met made bread";
    EXPECT_EQ(first->WaitingHits(), 0);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(ILevelLogic::Instance()->GetElementSprite(1, 1, true), Ref<ElementSprite>(first)) << "toasters stay";
}

// Ribbons join a row of five bow ties. Finishing the middle one takes the others out of their cells at once, and they
// leave in a wave, each counting for the goal, their ribbons with them.
TEST(BowTie, FinishingOneBowTieTakesItsWholeGroupAlongTheRibbons) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal BowTie 5\nboard\n g y r b g\n r b g y r\n b g y r b\n"
                                             " g y r b g\nput a2 BowTie3\nput b2 BowTie3\nput c2 BowTie3\n"
                                             "put d2 BowTie3\nput e2 BowTie3\nbowties a2,b2,c2,d2,e2"));
    const auto& lines = ILevelLogic::Instance()->Board().bowTieGraphLineDic;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.begin()->second->lineList.size(), 4u);

    const Ref<ElementSprite> middle = ILevelLogic::Instance()->GetElementSprite(1, 2, true);
    ASSERT_TRUE(middle.Is<BowTie>());
    HitOnce(driver, middle);
    HitOnce(driver, middle);
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(ILevelLogic::Instance()->GetElementSprite(1, col, true)->showHp(), col == 2 ? 1 : 3) << col;
    ASSERT_TRUE(middle->PreReduceHp(false));
    middle->RemoveLock();
    middle->Attacked(middle->elementIndex, true, 0, true, false);
    for (int col = 0; col < 5; ++col)
        EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(1, col, true).Is<BowTie>()) << "cell " << col << " kept";
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::BowTie), 5);
    EXPECT_TRUE(lines.begin()->second->lineList.empty());
}

// A frame carries a pair of bow ties, one above the other, one cell right. Their ribbon rides along to stand between
// their new cells, and finishing one of them takes the ribbon away with the group.
TEST(BowTie, TheRibbonsOfAGroupRideAMovingFrameAndLeaveWithIt) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ncolors r g b y\ngoal BowTie 2\nboard\n r g b y r g b\n"
                                             " g r y r _ _ y\n b r g b _ _ r\n y g y r b g y\nput b2 BowTie1\n"
                                             "put b3 BowTie1\nbowties b2,b3\nframe b2-d3 Right\n"));
    LevelPlay::WaitUntilCalm(driver);
    MovingFrameU::Cache().pending = true;
    driver.WaitUntil("the slide", MovingFrameU::IsMoving);
    driver.WaitUntil("the end of the slide", [] { return !MovingFrameU::IsSettling(); });

    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int c2 = ElementU::GetIndex(1, 2), c3 = ElementU::GetIndex(2, 2);
    ASSERT_TRUE(level->GetElementSprite(c2).Is<BowTie>());
    const auto& lines = level->Board().bowTieGraphLineDic;
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines.begin()->second->lineList.size(), 1u);
    const BowTieLine& ribbon = lines.begin()->second->lineList.front();
    EXPECT_EQ(std::minmax(ribbon.startIndex, ribbon.endIndex), std::minmax(c2, c3));
    ASSERT_TRUE(ribbon.lineObj);
    const Vec3 between = (level->getTilePosition(c2) + level->getTilePosition(c3)) / 2.0f;
    EXPECT_LT(glm::distance(ribbon.lineObj->Position(), between), 0.01f) << "the ribbon stayed behind";

    HitOnce(driver, level->GetElementSprite(c2));
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::BowTie), 2);
    EXPECT_TRUE(lines.begin()->second->lineList.empty()) << "a ribbon was left on the board";
}

// Below the high tier a nest shows its still picture; a tap leaves it so, and only an egg landing or a hit brings the
// skeleton out.
TEST(Chicken, ATapOnALowTierDeviceKeepsTheStillPicture) {
    Driver driver;
    const std::shared_ptr<LevelConfig> level =
        LevelText::Parse("moves 20\ngoal Chick 2\nboard\n g y r b\n r b g y\n b g y r\n g y r b\nput b2 Chicken");
    constexpr int kNest = 5;
    level->chickenConfigDic[kNest] = std::make_shared<ChickenConfig>(ChickenConfig{kNest, 1, false});
    LevelPlay::Open(driver, level);
    const Ref<Chicken> hen = ILevelLogic::Instance()->GetElementSprite(kNest).As<Chicken>();
    ASSERT_TRUE(hen);
    LevelPlay::WaitUntilCalm(driver);
    DeviceU::PerformanceLevel = 2;
    hen->PlayIdleAnim();
    ASSERT_TRUE(hen->_staticRoot->ActiveSelf());
    hen->OnClick();
    EXPECT_FALSE(hen->_skeletonAnim->node->ActiveSelf());
    EXPECT_TRUE(hen->_staticRoot->ActiveSelf());
    HitOnce(driver, hen);
    EXPECT_EQ(hen->showHp(), 1);
    driver.Wait(3);
    EXPECT_TRUE(hen->_staticRoot->ActiveSelf());
    DeviceU::PerformanceLevel = 0;
}

// A hen is out of play until the henhouse of her pair sends her an egg (as it does through BeginEgg and LandEgg);
// then the egg and the chick take a hit each, and the chick counts for the goal. Her nest is kept for a resumed level.
TEST(Chicken, AHenTakesHitsOnlyOnceAnEggOfHerPairHasLanded) {
    Driver driver;
    const std::shared_ptr<LevelConfig> level = LevelText::Parse(
        "moves 20\ngoal Chick 2\nboard\n g y r b\n r b g y\n b g y r\n g y r b\nput b2 Chicken\nput c3 Chicken");
    constexpr int kFirst = 5, kSecond = 10;
    level->chickenConfigDic[kFirst] = std::make_shared<ChickenConfig>(ChickenConfig{kFirst, 3, true});
    level->chickenConfigDic[kSecond] = std::make_shared<ChickenConfig>(ChickenConfig{kSecond, 1, true});
    LevelPlay::Open(driver, level);
    const Ref<Chicken> hen = ILevelLogic::Instance()->GetElementSprite(kFirst).As<Chicken>();
    const Ref<Chicken> other = ILevelLogic::Instance()->GetElementSprite(kSecond).As<Chicken>();
    ASSERT_TRUE(hen && other);
    EXPECT_EQ(hen->PairId(), 3);
    EXPECT_TRUE(hen->IsEmpty());
    EXPECT_FALSE(hen->PreReduceHp(false)) << "an empty nest took a hit";
    EXPECT_EQ(hen->GetPlaneTargetWeight(kFirst, PropellerAim{}), -1);

    hen->BeginEgg();
    EXPECT_FALSE(hen->IsFrameReady()) << "an egg is on its way";
    hen->LandEgg();
    EXPECT_TRUE(hen->IsFrameReady());
    EXPECT_FALSE(hen->IsEmpty());
    EXPECT_FALSE(ILevelLogic::Instance()->levelConfig->chickenConfigDic[kFirst]->isEmpty);

    CacheData::ElementData_Chicken record;
    hen->SaveCacheState(record);
    EXPECT_EQ(record.isEmpty, 0);
    EXPECT_EQ(record.pairId, 3);

    HitOnce(driver, hen);
    EXPECT_EQ(hen->showHp(), 1);
    HitOnce(driver, hen);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Chick), 1);
    EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(kFirst).Is<Chicken>());
    EXPECT_TRUE(other->IsEmpty()) << "a hen of another pair";

    record.hasHp = true;
    record.showHp = 2;
    other->RestoreCacheState(record);
    EXPECT_FALSE(other->IsEmpty());
    EXPECT_EQ(other->PairId(), 3);
    EXPECT_EQ(other->showHp(), 2);
}

// The colour ball swapped with a piece clears every piece of that colour, and each of them hits its sides; a can or a
// hive takes one of those hits, however many of the pieces stood beside it.
TEST(ColourBallSideHits, ACanOrAHiveBesideSeveralClearedPiecesTakesOneHit) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal r 30\nboard\n g y p b g\n p b g y p\n b g y p b\n"
                                             " r o r b g\n g r p b p\n b g y p b\nput b4 PaintCan\nhive d1"));
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<PaintCan> can = level->GetElementSprite(3, 1, true).As<PaintCan>();
    const Ref<Hive> hive = level->GetElementSprite(0, 3, true).As<Hive>();
    ASSERT_TRUE(can && hive);
    const int hiveHp = hive->showHp();
    ElementList hit, skiesHit;
    // a4, c4 and b5 flank the can; c1 and c2 flank the hive.
    for (const auto [row, col] : {std::pair{3, 0}, {3, 2}, {4, 1}, {0, 2}, {1, 2}})
        level->GetElementSprite(row, col, true)->AttackSide(&hit, &skiesHit, kRed, RemoveDuplicateType::ColorAndJewel);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(level->GetElementSprite(3, 1, true), can) << "three pieces beside it painted the can and tipped it over";
    EXPECT_EQ(can->GetColor(), kRed);
    EXPECT_EQ(hive->showHp(), hiveHp - 1);
}

} // namespace barrier_rules
