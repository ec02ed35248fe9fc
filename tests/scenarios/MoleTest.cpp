// The moles' rules that a bot playing their showcase cannot pin down: one comes back after a move without a hit, and
// only once its fellow has finished going down.
#include "game/level/elements/large/mole/Mole.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace mole {

Ref<Mole> OpenBed(Driver& driver) {
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Mole 4\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nmole b2"));
    return ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<Mole>();
}

std::vector<int> MolesUp(const Mole& bed) {
    std::vector<int> up;
    for (int index = 0; index < Mole::kMoles; ++index)
        if (bed.IsMoleUp(index)) up.push_back(index);
    return up;
}

int Down() { return LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Mole); }

// The board calls the step hook once for each of the bed's four cells.
void EndMove(Mole& bed, int move) {
    LevelSceneMgr::usedStep = move;
    for (int cell = 0; cell < 4; ++cell) bed.RefreshAfterStep(false, false);
}

TEST(Mole, AMoleComesBackAfterAMoveWithoutAHitLastDownFirstUp) {
    Driver driver;
    const Ref<Mole> bed = OpenBed(driver);
    ASSERT_TRUE(bed);
    ASSERT_EQ(bed->GetMaxHp(), Mole::kMoles);
    LevelSceneMgr::usedStep = 5;
    bed->Attacked(bed->elementIndex, false, 0, false, false);
    bed->Attacked(bed->elementIndex, false, 0, false, false);
    EXPECT_EQ(Down(), 2);
    LevelPlay::WaitUntilCalm(driver);
    driver.Wait(1);
    EXPECT_EQ(MolesUp(*bed), (std::vector<int>{2, 3}));

    EndMove(*bed, 5);
    EXPECT_EQ(bed->showHp(), 2) << "the bed was hit during this move";
    EndMove(*bed, 6);
    EXPECT_EQ(bed->showHp(), 3) << "one mole a move, however many cells report it";
    EXPECT_EQ(Down(), 1);
    EXPECT_EQ(MolesUp(*bed), (std::vector<int>{1, 2, 3}));
    driver.Wait(1);
    EndMove(*bed, 7);
    EXPECT_EQ(MolesUp(*bed), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Down(), 0);
    EndMove(*bed, 8);
    EXPECT_EQ(bed->showHp(), Mole::kMoles) << "never above its moles";
}

// A mole that is still going down keeps the others from coming back, and taps from shaking them.
TEST(Mole, NothingComesBackWhileAMoleIsGoingDown) {
    Driver driver;
    const Ref<Mole> bed = OpenBed(driver);
    ASSERT_TRUE(bed);
    LevelSceneMgr::usedStep = 1;
    bed->Attacked(bed->elementIndex, false, 0, false, false);
    driver.Wait(0.2f);
    ASSERT_TRUE(bed->isPlayingDownAnim);
    EXPECT_TRUE(bed->IsMoleUp(0)) << "it is seen going down";
    EndMove(*bed, 2);
    EXPECT_EQ(bed->showHp(), 3);
    driver.Wait(1);
    EXPECT_FALSE(bed->isPlayingDownAnim);
    EXPECT_FALSE(bed->IsMoleUp(0));
    EndMove(*bed, 3);
    EXPECT_EQ(bed->showHp(), 4);
}

// The goal counts the moles that are down, also past its target: a mole that comes back must not undo a goal that
// the moles still down have met.
TEST(Mole, AMetGoalStillCountsEveryMoleThatIsDown) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Mole 1\ngoal r 30\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nmole b2"));
    const Ref<Mole> bed = ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<Mole>();
    ASSERT_TRUE(bed);
    LevelSceneMgr::usedStep = 5;
    bed->Attacked(bed->elementIndex, false, 0, false, false);
    bed->Attacked(bed->elementIndex, false, 0, false, false);
    EXPECT_EQ(Down(), 2);
    LevelPlay::WaitUntilCalm(driver);
    driver.Wait(1);
    EndMove(*bed, 6);
    EXPECT_EQ(bed->showHp(), 3);
    EXPECT_EQ(Down(), 1) << "one mole is still down, and the goal of one stays met";
}

TEST(Mole, ARestoredBedShowsTheMolesOfItsHitPoints) {
    Driver driver;
    const Ref<Mole> bed = OpenBed(driver);
    ASSERT_TRUE(bed);
    bed->SetHp(2);
    EXPECT_EQ(MolesUp(*bed), (std::vector<int>{2, 3}));
}

} // namespace mole
