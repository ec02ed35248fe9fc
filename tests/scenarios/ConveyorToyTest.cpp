// Conveyor toys ride their belt after every move and leave together once all of them are smashed. The bot never shows
// a toy that stands on no belt, nor the pull of the last toy on a plane.
#include "game/level/elements/barrier/conveyor_toy/ConveyorToy.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/ui/effects/SpriteFill.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace conveyor_toy {

Ref<ConveyorToy> ToyAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<ConveyorToy>(); }

void Hit(Driver& driver, const Ref<ConveyorToy>& toy) {
    ASSERT_TRUE(toy->PreReduceHp(false));
    toy->RemoveLock();
    toy->Attacked(toy->elementIndex, true, 0.2f, true, false);
    driver.Wait(1);
}

TEST(ConveyorToy, ToysRideOnAndLeaveWithTheirBeltOnceAllAreSmashed) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal ConveyorToy 5\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nput a1 ConveyorToy\nput b1 ConveyorToy\nput c1 ConveyorToy\n"
                                             "put d1 ConveyorToy\nput d4 ConveyorToy\nbelt a1-d1"));
    std::vector<Ref<ConveyorToy>> riders;
    for (int cell = 0; cell < 4; ++cell) {
        riders.push_back(ToyAt(cell));
        ASSERT_TRUE(riders.back() && riders.back()->groupIdx == 0) << cell;
    }
    const Ref<ConveyorToy> stray = ToyAt(15);
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->groupIdx, -1);

    // One move: each toy one cell on, and the last one back in at the start. The toy on no belt stays put.
    for (const Ref<ConveyorToy>& toy : riders) toy->RefreshAfterStep(false, false);
    stray->RefreshAfterStep(false, false);
    EXPECT_FALSE(stray->IsRiding());
    driver.Wait(1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ToyAt((k + 1) % 4), riders[k]) << k;
    EXPECT_EQ(ToyAt(15), stray);

    // Two hits each: the box opens, then the toy is smashed, counts for the goal and keeps its cell.
    const PropellerAim aim{};
    const int alone = stray->GetPlaneTargetWeight(15, aim);
    for (int k = 0; k < 3; ++k) {
        const Ref<ConveyorToy> toy = riders[k];
        Hit(driver, toy);
        EXPECT_FALSE(toy->box->ActiveSelf());
        EXPECT_TRUE(toy->toy->ActiveSelf());
        Hit(driver, toy);
        EXPECT_EQ(toy->showHp(), 0);
        EXPECT_FALSE(toy->toy->ActiveSelf());
        EXPECT_EQ(ToyAt(toy->elementIndex), toy);
        EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::ConveyorToy), k + 1);
        EXPECT_EQ(toy->GetPlaneTargetWeight(toy->elementIndex, aim), 0);
    }
    // The last one with hit points pulls planes harder than a lone toy; its last hit takes the whole belt.
    const Ref<ConveyorToy> last = riders[3];
    EXPECT_EQ(last->GetPlaneTargetWeight(last->elementIndex, aim), alone + 600);
    EXPECT_FALSE(last->IsLastBlood(last->elementIndex, aim));
    Hit(driver, last);
    EXPECT_TRUE(last->IsLastBlood(last->elementIndex, aim));
    EXPECT_FALSE(stray->IsLastBlood(15, aim));
    Hit(driver, last);
    for (int cell = 0; cell < 4; ++cell) EXPECT_FALSE(ToyAt(cell)) << cell;
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::ConveyorToy), 4);
    EXPECT_EQ(ToyAt(15), stray);
}

// The toy that leaves an open belt by its exit is hidden beyond the exit while it slides out, and comes back in at the
// entrance hidden short of it: in every frame of the move, whichever side it is on, no part of it shows off the belt.
TEST(ConveyorToy, TheToyThatWrapsRoundIsMaskedByThePortOfTheSideItIsOn) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal ConveyorToy 3\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\nput a2 ConveyorToy\nput a3 ConveyorToy\nput a4 ConveyorToy\n"
                                             "belt a4-a2"));
    constexpr int kEntrance = 12, kExit = 4;
    std::vector<Ref<ConveyorToy>> riders;
    for (const int cell : {kEntrance, 8, kExit}) riders.push_back(ToyAt(cell));
    for (const Ref<ConveyorToy>& toy : riders) ASSERT_TRUE(toy);
    const Ref<ConveyorToy> wrapping = riders.back();
    const std::vector<Ref<SpriteFill>> fills = wrapping->toy->Parent()->GetComponentsInChildren<SpriteFill>(true);
    ASSERT_FALSE(fills.empty());

    // The kinds of mask of a belt that runs up: hidden beyond a line it leaves by, hidden short of one it comes in by.
    constexpr int kHiddenBeyond = 3, kHiddenShort = 4;
    const float exitY = ILevelLogic::Instance()->getTilePosition(kExit).y;
    const float entranceY = ILevelLogic::Instance()->getTilePosition(kEntrance).y;
    for (const Ref<ConveyorToy>& toy : riders) toy->RefreshAfterStep(false, false);
    for (int frame = 0; wrapping->IsRiding(); ++frame) {
        ASSERT_LT(frame, 60);
        driver.Step();
        const float y = wrapping->node->Position().y;
        if (!wrapping->IsRiding() || (y < exitY && y > entranceY)) continue;
        const int shown = y >= exitY ? kHiddenBeyond : kHiddenShort;
        for (const Ref<SpriteFill>& fill : fills)
            EXPECT_EQ(fill->spriteRenderer->Properties().GetInt("_FillType"), shown) << "frame " << frame;
    }
    EXPECT_EQ(ToyAt(kEntrance), wrapping);
}

} // namespace conveyor_toy
