// The gummies' rules that a bot playing their showcase cannot pin down: where a big gummy's packs go, and when a bear
// counts.
#include "engine/core/Lists.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/large/gummy/Gummies.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace gummy {

using GummyU::Pair;

// A board of 4 by 4 whose big gummy stands on b2 to c3 (cells 5, 6, 9 and 10).
void OpenBoard(Driver& driver) {
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal SmallGummy 4\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\ngummy b2"));
}

const std::vector<int> kFootprint = {5, 6, 9, 10};

std::vector<int> Cells(const GummyU::MidGummyPicks& picks) {
    std::vector<int> cells;
    for (const auto* list : {&picks.flat, &picks.upright})
        for (const Pair& pair : *list) cells.insert(cells.end(), {pair.first, pair.second});
    return cells;
}

struct Case {
    const char* what;
    std::vector<int> candidates;
    int weightFlat;
    int roll; // every draw of 1 to 100
    size_t flat, upright;
};

class MidGummyPicks : public testing::TestWithParam<Case> {};

TEST_P(MidGummyPicks, TakeTwoPairsThatShareNoCell) {
    Driver driver;
    OpenBoard(driver);
    const Case& c = GetParam();
    const GummyU::MidGummyPicks picks =
        GummyU::PickMidGummies(c.candidates, kFootprint, c.weightFlat, [&] { return c.roll; }, [](int) { return 0; });
    EXPECT_EQ(picks.flat.size(), c.flat) << c.what;
    EXPECT_EQ(picks.upright.size(), c.upright) << c.what;
    std::vector<int> cells = Cells(picks);
    std::ranges::sort(cells);
    EXPECT_EQ(std::ranges::adjacent_find(cells), cells.end()) << c.what << ": two packs on one cell";
}

// Cells 0 to 3 are the top row, 12 to 15 the bottom one; 0, 4 and 8 the left column.
INSTANTIATE_TEST_SUITE_P(
    , MidGummyPicks,
    testing::Values(Case{"nothing free: its own cells, both lying flat", {}, 50, 10, 2, 0},
                    Case{"nothing free: its own cells, both upright", {}, 50, 90, 0, 2},
                    Case{"a draw must be below the odds to lie flat", {0, 1, 2, 3, 4, 8}, 50, 50, 0, 2},
                    Case{"all flat at 100", {0, 1, 2, 3, 12, 13}, 100, 99, 2, 0},
                    Case{"none flat at 0 while an upright pair is left", {0, 4, 8, 12, 1, 2}, 0, 1, 0, 2}));

TEST(BigGummy, PicksFreeCellsBeforeItsOwnAndAvoidsMarkedCells) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal SmallGummy 4\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\ngummy b2\ngummy-area a1 ExceptArea\ngummy-area a2 ExceptArea"));
    const std::vector<int> landing = GummyU::LandingCells(true);
    EXPECT_FALSE(Lists::Contains(landing, 0));
    EXPECT_FALSE(Lists::Contains(landing, 4));
    EXPECT_FALSE(Lists::Contains(landing, 5)) << "the gummy's own cells hold no gem";
    // The first pair of free upright cells is the left column's lowest two, a3 and a4.
    const GummyU::MidGummyPicks picks =
        GummyU::PickMidGummies(landing, kFootprint, 0, [] { return 1; }, [](int) { return 0; });
    ASSERT_EQ(picks.upright.size(), 2u);
    EXPECT_EQ(picks.upright[0].first, 8);
    EXPECT_EQ(picks.upright[0].second, 12);
}

// A gem that another throw is already coming down on, or that a hit has booked, is no landing cell: two packs on one
// cell would leave one of them standing where it cannot be seen, and the board never at rest.
TEST(BigGummy, LandsNoPackOnACellAnotherThrowOrHitHasTaken) {
    Driver driver;
    OpenBoard(driver);
    LevelLogicU::LockOneTile(0, TileLockType::CreatElement);
    ASSERT_TRUE(ILevelLogic::Instance()->GetElementSprite(3)->PreReduceHp(false));
    const std::vector<int> landing = GummyU::LandingCells(false);
    EXPECT_FALSE(Lists::Contains(landing, 0)) << "a throw is landing there";
    EXPECT_FALSE(Lists::Contains(landing, 3)) << "a hit is on its way there";
    EXPECT_TRUE(Lists::Contains(landing, 1));
}

TEST(SmallGummy, CountsForTheGoalOnlyAMomentAfterItsHit) {
    Driver driver;
    OpenBoard(driver);
    const Ref<BigGummy> box = ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<BigGummy>();
    ASSERT_TRUE(box);
    for (int layer = 0; layer < 4; ++layer) {
        box->Attacked(box->elementIndex, true, 0, false, false);
        driver.Wait(0.3f);
    }
    LevelPlay::WaitUntilCalm(driver);
    Ref<MidGummy> pack;
    for (int cell = 0; cell < 16 && !pack; ++cell)
        pack = ILevelLogic::Instance()->GetElementSprite(cell).As<MidGummy>();
    ASSERT_TRUE(pack) << "the box threw no pack";
    pack->Attacked(pack->elementIndex, true, 0, false, false);
    pack->Attacked(pack->elementIndex, true, 0, false, false);
    LevelPlay::WaitUntilCalm(driver);
    Ref<SmallGummy> bear;
    for (int cell = 0; cell < 16 && !bear; ++cell)
        bear = ILevelLogic::Instance()->GetElementSprite(cell).As<SmallGummy>();
    ASSERT_TRUE(bear) << "the pack threw no bear";
    const int before = LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::SmallGummy);
    bear->Attacked(bear->elementIndex, true, 0, false, false);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::SmallGummy), before);
    driver.Wait(0.5f);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::SmallGummy), before + 1);
}

} // namespace gummy
