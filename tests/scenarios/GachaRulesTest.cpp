// The capsule machine's door and balls, which the showcase's play cannot pin down.
#include "game/level/data/LevelText.h"
#include "game/level/elements/large/gacha/Gacha.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace gacha_rules {

// Opens a one-machine level and checks its door, its hits and the release of its balls.
// OpenMachine builds the board from text, lets it settle and hands back the machine, which each
// test asserts before using. The tests then call the machine directly rather than playing moves,
// setting LevelSceneMgr::usedStep by hand to stand for a new move. That counter and the flight
// counters are static, so the order of calls matters.
Ref<Gacha> OpenMachine(Driver& driver, std::string_view machine) {
    LevelPlay::Open(driver, LevelText::Parse(Format("moves 20\ngoal Gacha\nboard\n g y p b\n p b g y\n b g y p\n"
                                                    " g y p b\ngacha {0}",
                                                    machine)));
    driver.Wait(0.2f);
    return ILevelLogic::Instance()->GetElementSprite(0, 1, true).As<Gacha>();
}

int BallsOut() { return LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Gacha); }

TEST(Gacha, OnlyAnOpenDoorLetsAHitTakeABall) {
    Driver driver;
    const Ref<Gacha> machine = OpenMachine(driver, "b1");
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->showHp(), 4);
    EXPECT_FALSE(machine->IsCanbeAttackState());
    machine->Attacked(1, true, 0, true, false);
    EXPECT_EQ(machine->showHp(), 4) << "shut";

    machine->SetOpening(true);
    machine->Attacked(1, true, 0, true, false);
    EXPECT_EQ(machine->showHp(), 3);
    // The total would be 2 if the hit on the shut door had also collected a ball.
    EXPECT_EQ(BallsOut(), 1);
}

TEST(Gacha, ALargeMachineTogglesItsDoorOnceAMoveHoweverManyCellsAreTold) {
    Driver driver;
    const Ref<Gacha> machine = OpenMachine(driver, "b1 large");
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->showHp(), 8);
    LevelSceneMgr::usedStep = 1;
    // Six calls share one usedStep. Six is even, so a toggle on each call would leave the door
    // shut again.
    for (int cell = 0; cell < 6; ++cell) machine->RefreshAfterStep(false, false);
    EXPECT_TRUE(machine->IsOpening());
    // The door counts as open at once, but its animation needs time to finish.
    driver.Wait(0.6f);
    EXPECT_FALSE(machine->IsPlayingDoorAnim());
    EXPECT_TRUE(machine->IsCanbeAttackState());

    // Hit while open: it shuts at the end of the move instead of toggling.
    machine->Attacked(1, true, 0, true, false);
    LevelSceneMgr::usedStep = 2;
    machine->RefreshAfterStep(false, false);
    EXPECT_FALSE(machine->IsOpening());

    // With one move left a shut machine opens, and a sky on it would freeze it.
    LevelSceneMgr::usedStep = 3;
    machine->RefreshAfterStep(true, true);
    EXPECT_FALSE(machine->IsOpening());
    // Still move 3: the frozen call above must not use up the move's one change, or this one would
    // do nothing.
    machine->RefreshAfterStep(true, false);
    EXPECT_TRUE(machine->IsOpening());
}

TEST(Gacha, BallsReleasedTogetherLeaveTwoFramesApart) {
    Driver driver;
    const Ref<Gacha> machine = OpenMachine(driver, "b1");
    ASSERT_TRUE(machine);
    driver.Wait(0.5f);
    // Each call moves the shared delay on, so these three reads must stay in order: 11, 13, then
    // 15 frames at 60 a second.
    EXPECT_NEAR(Gacha::GetNextFlyDelay(), 11 / 60.0f, 1e-4f);
    EXPECT_NEAR(Gacha::GetNextFlyDelay(), 13 / 60.0f, 1e-4f);
    EXPECT_NEAR(Gacha::GetNextFlyDelay(), 15 / 60.0f, 1e-4f);
    Gacha::ResetShared();
    // Offsets run from 20 down to 0 over 21 calls, then wrap to 20.
    for (int flight = 0; flight < 21; ++flight) EXPECT_EQ(Gacha::GetNextFlySortingOffset(), 20 - flight);
    EXPECT_EQ(Gacha::GetNextFlySortingOffset(), 20);
}

} // namespace gacha_rules
