// The rules of the obstacles of several cells that playing their showcases cannot show.
#include "engine/animation/ClipId.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/large/milk_basket/MilkBasket.h"
#include "game/level/elements/large/safe_box/SafeBox.h"
#include "game/level/elements/large/shooting_target_box/ShootingTargetBox.h"
#include "game/level/elements/large/snowman/Snowman.h"
#include "game/level/elements/layers/Grounds.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace large_rules {

// A crate on b3 to c4. Swapping the last two of the bottom row makes three reds on a5 to c5, under two of its cells.
Ref<MilkBasket> OpenCrate(Driver& driver) {
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Milk 20\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\n r r b r\nmilk b3"));
    return ILevelLogic::Instance()->GetElementSprite(2, 1, true).As<MilkBasket>();
}

int MilkCollected() { return LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Milk); }

// One clearing whose side hits reach two cells of the crate: the red pieces on b5 and c5, under it.
void SideHitsFromUnder(Driver& driver) {
    ElementList hit, hitSkies;
    for (const int col : {1, 2}) {
        ILevelLogic::Instance()->ExplodeSideElementSprite(ILevelLogic::Instance()->GetElementSprite(4, col, true), &hit,
                                                          &hitSkies, RemoveDuplicateType::Config);
    }
    driver.Wait(0.3f);
}

TEST(MilkBasket, AShutCrateTakesOneHitForAClearingAndAnOpenOneAHitForEachCell) {
    Driver driver;
    const Ref<MilkBasket> crate = OpenCrate(driver);
    ASSERT_TRUE(crate);
    const int full = crate->GetMaxHp();
    SideHitsFromUnder(driver);
    EXPECT_EQ(crate->showHp(), full - 1);
    EXPECT_EQ(crate->BottlesShown(), crate->BottleCount());
    EXPECT_TRUE(crate->DoorOpened());
    EXPECT_EQ(MilkCollected(), 0) << "the door counts for no milk";

    SideHitsFromUnder(driver);
    EXPECT_EQ(crate->showHp(), full - 3);
    EXPECT_EQ(crate->BottlesShown(), crate->BottleCount() - 2);
    EXPECT_EQ(MilkCollected(), 2);
}

struct Saved {
    int fromTop; // hit points below the full crate
    int bottlesShown;
    bool doorShut;
};

class MilkBasketResumed : public testing::TestWithParam<Saved> {};

TEST_P(MilkBasketResumed, ShowsTheDoorAndTheBottlesOfItsHitPoints) {
    Driver driver;
    const Ref<MilkBasket> crate = OpenCrate(driver);
    ASSERT_TRUE(crate);
    crate->SetHp(crate->GetMaxHp() - GetParam().fromTop);
    EXPECT_EQ(crate->BottlesShown(), GetParam().bottlesShown);
    EXPECT_EQ(crate->DoorOpened(), !GetParam().doorShut);
    const Ref<Node> door = crate->node->Find("door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->ActiveSelf(), GetParam().doorShut);
}

INSTANTIATE_TEST_SUITE_P(, MilkBasketResumed,
                         testing::Values(Saved{0, 10, true}, Saved{1, 10, false}, Saved{2, 9, false},
                                         Saved{10, 1, false}));

TEST(MilkBasket, TheLastBottleCountsAndTakesTheCrateAway) {
    Driver driver;
    const Ref<MilkBasket> crate = OpenCrate(driver);
    ASSERT_TRUE(crate);
    const std::vector<int> footprint = crate->areaIndexList;
    ASSERT_EQ(footprint.size(), 4u);
    crate->SetHp(2);
    crate->Attacked(crate->elementIndex, false, 0, false, false);
    EXPECT_EQ(MilkCollected(), 1);
    EXPECT_EQ(crate->BottlesShown(), 1);
    crate->Attacked(crate->elementIndex, false, 0, false, false);
    EXPECT_EQ(MilkCollected(), 2);
    for (const int cell : footprint) EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(cell)) << "cell " << cell;
    LevelPlay::WaitUntilCalm(driver);
}

// A safe's last hit may land late: it bursts at once but leaves the board, and counts, only when the hit lands.
TEST(SafeBox, EachHitShowsItsDamageAndALateLastHitCountsWhenItLands) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal SafeBox 1\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nsafe b2"));
    const Ref<SafeBox> safe = ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<SafeBox>();
    ASSERT_TRUE(safe);
    ASSERT_EQ(safe->GetMaxHp(), SafeBox::kMostHp);
    safe->OnClick();
    EXPECT_EQ(safe->LastTrigger(), ClipId("PlayClick5"));
    for (int left = SafeBox::kMostHp - 1; left >= 1; --left) {
        safe->Attacked(safe->elementIndex, false, 0, false, false);
        EXPECT_EQ(safe->showHp(), left);
        EXPECT_EQ(safe->LastTrigger(), ClipId(Format("PlayClick{0}", left)));
    }
    const int cell = safe->elementIndex;
    safe->Attacked(cell, false, 0.5f, false, false);
    EXPECT_EQ(ILevelLogic::Instance()->GetElementSprite(cell), safe);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::SafeBox), 0);
    driver.Wait(0.6f);
    EXPECT_NE(ILevelLogic::Instance()->GetElementSprite(cell), safe);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::SafeBox), 1);
}

// In a corner, the square of glass round a broken snowman keeps to the cells on the board.
TEST(Snowman, ACornerSnowmanLaysGlassOnlyOnTheBoard) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Snowman 1; Glass\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nsnowman a1"));
    const Ref<Snowman> snowman = ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<Snowman>();
    ASSERT_TRUE(snowman);
    int cells[4][4];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            cells[row][col] = ILevelLogic::Instance()->GetElementSprite(row, col, true)->elementIndex;
    snowman->SetHp(1);
    snowman->Attacked(snowman->elementIndex, false, 0, false, false);
    EXPECT_TRUE(CollectTargetU::isNeedCollect(LevelCollectType::Glass)) << "the glass is still on its way";
    LevelPlay::WaitUntilCalm(driver);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const MapGrid* grid = MapGridU::GetMapGrid(cells[row][col]);
            ASSERT_TRUE(grid);
            EXPECT_EQ(grid->groundSprite.Is<Glass>(), row <= 2 && col <= 2) << "row " << row << " col " << col;
        }
    }
}

// Behind its curtain a booth is out of reach of matches; its first effect hit only pulls the curtain, which lets side
// hits through once it has opened.
TEST(ShootingTargetBox, AMatchPassesAShutBoothByAndTheFirstEffectHitOpensIt) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal ShootingTarget 6\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\n r r b r\nbooth b3"));
    const Ref<ShootingTargetBox> booth = ILevelLogic::Instance()->GetElementSprite(2, 1, true).As<ShootingTargetBox>();
    ASSERT_TRUE(booth);
    const int full = booth->GetMaxHp();
    LevelPlay::Swap(driver, 4, 3, 4, 2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(booth->showHp(), full);
    EXPECT_FALSE(booth->DoorOpened());
    EXPECT_FALSE(booth->IsCanBeSide());

    booth->Attacked(booth->elementIndex, true, 0, false, false);
    EXPECT_EQ(booth->showHp(), full - 1);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::ShootingTarget), 0);
    driver.Wait(0.5f);
    EXPECT_TRUE(booth->DoorOpened());
    EXPECT_TRUE(booth->IsCanBeSide());
}

} // namespace large_rules
