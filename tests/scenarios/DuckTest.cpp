// The rules of the duck roads that the bot's play of the showcase does not pin down: how many hits a road takes, and
// how the ducks walk, meet and count for the goal.
#include "game/level/elements/barrier/duck/Duck.h"
#include "engine/core/Frame.h"
#include "game/core/ElementU.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace duck_rules {

const char* const kBoard = "moves 20\ngoal Duck\nboard\n g y p b g\n p b g y p\n b g y p b\n g y p b g\n y p b g y\n";

Ref<Duck> DuckAt(int row, int col) { return ILevelLogic::Instance()->GetElementSprite(row, col, true).As<Duck>(); }

struct RoadCase {
    const char* road;
    int hitPoints;
};

class DuckRoadHitPoints : public testing::TestWithParam<RoadCase> {};

// The pair shares the road cells between them; a road of two cells has none, so that pair can never be hit.
TEST_P(DuckRoadHitPoints, ThePairSharesTheCellsBetweenThem) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(std::string(kBoard) + "ducks " + GetParam().road + "\n"));
    LevelPlay::WaitUntilCalm(driver);
    const Ref<Duck> start = DuckAt(0, 0);
    ASSERT_TRUE(start);
    ASSERT_TRUE(start->Group());
    EXPECT_EQ(start->showHp(), GetParam().hitPoints);
    EXPECT_EQ(start->Group()->EndDuck()->showHp(), GetParam().hitPoints);
}

INSTANTIATE_TEST_SUITE_P(, DuckRoadHitPoints,
                         testing::Values(RoadCase{"a1,b1", 0}, RoadCase{"a1,e1", 3}, RoadCase{"a1,a3,c3", 3}));

struct PathCase {
    const char* road;
    std::vector<int> points; // the two ends and the turns
};

class DuckRoadWrittenAsAPath : public testing::TestWithParam<PathCase> {};

// A road written as a path names every cell on it, yet a duck turns only where the road does: on a straight step it
// swims on, where it was squeezed into the cell's middle as at a turn.
TEST_P(DuckRoadWrittenAsAPath, TurnsOnlyWhereTheRoadTurns) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(std::string(kBoard) + "ducks " + GetParam().road + "\n"));
    const Ref<Duck> start = DuckAt(0, 0);
    ASSERT_TRUE(start && start->Group());
    const std::span<const int> points = start->Group()->Points();
    EXPECT_EQ(std::vector<int>(points.begin(), points.end()), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(, DuckRoadWrittenAsAPath,
                         testing::Values(PathCase{"a1-e1", {0, 4}}, PathCase{"a1-a3-c3", {0, 10, 12}},
                                         PathCase{"a1,a3,c3", {0, 10, 12}}, PathCase{"a1,b1", {0, 1}}));

// Only a point that the road runs straight on through is dropped: a road whose points are out of line, or that names
// one cell twice, is read as written, so that the level's own checks find it broken and drop it, where it was read as
// no point at all and the reader marked the ducks of an empty road.
TEST(DuckRoad, PointsOutOfLineAreReadAsWritten) {
    for (const auto& [road, points] :
         {std::pair<const char*, std::vector<int>>{"a1,b2", {0, 6}}, {"a1,a1", {0, 0}}, {"a1,a3,b4", {0, 10, 16}}}) {
        std::shared_ptr<LevelConfig> level;
        ASSERT_NO_THROW(level = LevelText::Parse(std::string(kBoard) + "ducks " + road + "\n")) << road;
        ASSERT_EQ(level->duckGroupList.size(), 1u) << road;
        EXPECT_EQ(level->duckGroupList[0], points) << road;
    }
}

// Three hits on the start duck of a five-cell road: it swims three cells, taking up the road, and the pair then meet,
// break together and count twice for the goal. They yield no rescue energy: a rescue board's total counts no duck.
TEST(Duck, ThreeHitsWalkTheStartDuckToItsPartnerAndBothAreCollected) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(std::string(kBoard) + "ducks a1,e1\n"));
    LevelPlay::WaitUntilCalm(driver);
    const Ref<Duck> start = DuckAt(0, 0);
    const Ref<Duck> end = DuckAt(0, 4);
    ASSERT_TRUE(start && end);
    const int energy = LevelPlay::RescueEnergySent();
    start->Attacked(start->elementIndex, false, 0, false, false);
    driver.Step(30);
    // A hit while it swims lengthens the walk without a new wait.
    start->Attacked(start->elementIndex, false, 0, false, false);
    start->Attacked(start->elementIndex, false, 0, false, false);
    EXPECT_EQ(start->showHp(), 0);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Duck), 0);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Duck), 2);
    EXPECT_EQ(LevelPlay::RescueEnergySent(), energy);
    for (int col = 0; col < 5; ++col)
        EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(0, col, true).Is<DuckRoad>()) << col;
}

// A duck that has swum keeps its place in the saved level, and the pair's shared hit points are counted again from
// where the two stand.
TEST(Duck, AResumedRoadCountsItsHitPointsFromWhereTheDucksStand) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(std::string(kBoard) + "ducks a1,e1\n"));
    LevelPlay::WaitUntilCalm(driver);
    const Ref<Duck> swimmer = DuckAt(0, 0);
    ASSERT_TRUE(swimmer);
    swimmer->Attacked(swimmer->elementIndex, false, 0, false, false);
    LevelPlay::WaitUntilCalm(driver);
    ASSERT_TRUE(DuckAt(0, 1));
    LevelResume::SaveAndWait(driver);

    LevelResume::ReenterFromSave(driver);
    const Ref<Duck> start = DuckAt(0, 1), end = DuckAt(0, 4);
    ASSERT_TRUE(start && end);
    ASSERT_EQ(start->Group(), end->Group());
    EXPECT_TRUE(start->IsStart());
    EXPECT_EQ(start->showHp(), 2);
    EXPECT_EQ(start->Facing(), DirectionType::Right);
    EXPECT_EQ(end->Facing(), DirectionType::Left);
    EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(0, 0, true).Is<DuckRoad>()) << "the road it took up";
    for (int col : {2, 3}) EXPECT_TRUE(ILevelLogic::Instance()->GetElementSprite(0, col, true).Is<DuckRoad>()) << col;
}

// A long frame is walked through in full: the 0.12 s wait before the first step takes only part of it.
TEST(Duck, ALongFrameCarriesTheWalkPastTheWaitBeforeTheFirstStep) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(std::string(kBoard) + "ducks a1,e1\n"));
    LevelPlay::WaitUntilCalm(driver);
    const Ref<Duck> start = DuckAt(0, 0);
    ASSERT_TRUE(start);
    start->AddWaitingCount();
    Frame::Step(0.5);
    EXPECT_EQ(start->elementIndex, ElementU::GetIndex(0, 1));
    EXPECT_TRUE(start->End());
}

// A step that lands right on its half takes the duck into its next cell there, where it is placed: it is drawn halfway
// along, not back on the cell it is leaving.
TEST(Duck, AStepThatLandsOnItsHalfIsDrawnHalfwayIntoTheNextCell) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(std::string(kBoard) + "ducks a1,e1\n"));
    LevelPlay::WaitUntilCalm(driver);
    const Ref<Duck> start = DuckAt(0, 0);
    ASSERT_TRUE(start);
    const Vec3 from = ILevelLogic::Instance()->getTilePosition(0, 0),
               to = ILevelLogic::Instance()->getTilePosition(0, 1);
    start->AddWaitingCount();
    start->Update_Duck(Duck::StartMoveWait);
    start->Update_Duck(Duck::MoveGridT / 2);
    EXPECT_EQ(start->elementIndex, ElementU::GetIndex(0, 1));
    EXPECT_NEAR(start->node->Position().x, (from.x + to.x) / 2, 1e-3f);
}

// A road on a frame that slides: its turn moves with it, in the level and in the pair's group alike.
TEST(Duck, ARoadCarriedByAFrameTurnsWhereItNowLies) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Duck\ncolors r g b y\nboard\n g y r b _\n r b g y _\n"
                                             " b g y r b\n y r b g y\nducks a1,a2,c2\nframe a1-d2 Right\n"));
    LevelPlay::WaitUntilCalm(driver);
    const Ref<Duck> start = DuckAt(0, 0);
    ASSERT_TRUE(start && start->Group());
    EXPECT_TRUE(start->Group()->CheckIsCorner(ElementU::GetIndex(1, 0)));

    MovingFrameU::Cache().pending = true;
    driver.WaitUntil("the slide", MovingFrameU::IsMoving);
    driver.WaitUntil("the end of the slide", [] { return !MovingFrameU::IsSettling(); });

    ASSERT_EQ(DuckAt(0, 1), start);
    const std::vector<int>& road = ILevelLogic::Instance()->levelConfig->duckGroupList.at(0);
    EXPECT_EQ(road, (std::vector<int>{ElementU::GetIndex(0, 1), ElementU::GetIndex(1, 1), ElementU::GetIndex(1, 3)}));
    EXPECT_TRUE(std::ranges::equal(start->Group()->Points(), road));
    EXPECT_TRUE(start->Group()->CheckIsCorner(ElementU::GetIndex(1, 1)));
    EXPECT_FALSE(start->Group()->CheckIsCorner(ElementU::GetIndex(1, 0)));
}

} // namespace duck_rules
