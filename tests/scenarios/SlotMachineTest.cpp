// The slot machine's rules that a bot playing its showcase cannot pin down: the special it draws and where that goes
// when its lamps go out, the cells it aims at, and what it throws at the end.
#include "game/level/elements/large/slot_machine/SlotMachine.h"
#include "game/core/ElementU.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

#include <algorithm>

// Named, as the scenarios are compiled together.
namespace slot_machine {

using enum SpecialElementType;

// Five by five without a match; the machine stands over the top two rows' first three cells.
Ref<SlotMachine> Open(Driver& driver, const std::string& machine,
                      const char* rows = " g y b g y\n y b g y b\n b g y b g\n g y b g y\n y b g y b\n") {
    // The machine line is appended straight after the rows, so a custom board must end with a
    // newline. The lookup at row 0, column 0 works because the machines here are placed at a1;
    // callers assert the result before using it.
    LevelPlay::Open(driver, LevelText::Parse(std::string("moves 20\ngoal SlotMachine 1\nboard\n") + rows + machine));
    return ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<SlotMachine>();
}

// Runs one hit through the machine in order: book it, remove the lock, land it. A failed ASSERT
// here returns from this helper only, so the calling test carries on with its next line.
void Hit(SlotMachine& machine) {
    ASSERT_TRUE(machine.PreReduceHp(false));
    machine.RemoveLock();
    machine.Attacked(machine.elementIndex, false, 0, false, false);
}

// The board calls the step hook once for each of the machine's six cells.
void EndMove(SlotMachine& machine, int move) {
    // The step number is set before the hooks run, because the machine's answer depends on whether
    // it was hit during that same step.
    LevelSceneMgr::usedStep = move;
    // Six calls still make up one move: a machine at 1 hp ends at 3, and its special advances one
    // place, not six.
    for (int cell = 0; cell < 6; ++cell) machine.RefreshAfterStep(false, false);
}

// Scans by rising cell index, so the result is already sorted and can be compared directly with a
// sorted target list. Cells without an element are skipped.
std::vector<int> CellsOf(FlexElementType kind) {
    std::vector<int> cells;
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell)
        if (const Ref<ElementSprite> e = ILevelLogic::Instance()->GetElementSprite(cell))
            if (e->GetFlexElementType() == kind) cells.push_back(cell);
    return cells;
}

// Of the 4 hp, the first hit opens the cover and the other three light the lamps. Only the last
// weight is non-zero, which makes the draw certain: SpecialColor.
TEST(SlotMachine, TheCoverDrawsByWeightAndEachMoveWithoutAHitMovesTheSpecialAlongTheLoop) {
    Driver driver;
    const Ref<SlotMachine> machine = Open(driver, "slot a1 r 0 0 0 0 10");
    ASSERT_TRUE(machine);
    ASSERT_EQ(machine->GetMaxHp(), 4);
    LevelSceneMgr::usedStep = 1;
    Hit(*machine);
    EXPECT_TRUE(machine->isCoverOpen);
    EXPECT_EQ(machine->specialType, SpecialColor);
    EndMove(*machine, 2);
    EXPECT_EQ(machine->specialType, SpecialColor) << "no lamp was lit: nothing goes back";

    // Starts from SpecialColor, so the first entry is what follows it. Five rounds visit the four
    // kinds and check the wrap back to the plane.
    const SpecialElementType loop[] = {SpecialPlane, SpecialBomb, SpecialRow, SpecialColor, SpecialPlane};
    int move = 3;
    for (const SpecialElementType next : loop) {
        // Each round uses two step numbers: the first round hits in step 3 and ends step 4 without
        // a hit, so the next one hits in step 5.
        LevelSceneMgr::usedStep = move;
        Hit(*machine);
        Hit(*machine); // two hits in one move light two lamps
        EXPECT_EQ(machine->showHp(), 1);
        EXPECT_TRUE(machine->IsLampShown(0) && machine->IsLampShown(1));
        LevelPlay::WaitUntilCalm(driver);
        driver.Wait(0.6f);
        EndMove(*machine, move);
        EXPECT_EQ(machine->showHp(), 1) << "the step that hit it changes nothing";
        // A step without a hit gives back both lamps at once, taking hp from 1 to 3, while the
        // special changes with the animation checked below.
        EndMove(*machine, ++move);
        EXPECT_EQ(machine->showHp(), 3);
        EXPECT_TRUE(machine->isPlayingBonusBackAnim);
        const int before = machine->showHp();
        // The helper still asserts that PreReduceHp accepts this hit, so what is tested is that
        // landing it leaves hp alone.
        Hit(*machine);
        EXPECT_EQ(machine->showHp(), before) << "hits are ignored while the lamps go back";
        driver.Wait(0.6f);
        EXPECT_FALSE(machine->IsLampShown(0) || machine->IsLampShown(1));
        EXPECT_EQ(machine->specialType, next);
        ++move;
    }
}

TEST(SlotMachine, ItAimsAtGemsOfItsReplaceKindsFirst) {
    Driver driver;
    const Ref<SlotMachine> machine =
        Open(driver, "slot a1 r", " g y b g y\n y b g y b\n r g y b g\n g y r g y\n y b g y r\n");
    ASSERT_TRUE(machine);
    machine->FindReplaceTileIndex();
    std::vector<int> chosen = machine->targetIndexList;
    // The order of the choice is not part of this rule, so it is sorted before comparison. The
    // board holds exactly three reds outside the machine, as many as it aims at.
    std::ranges::sort(chosen);
    EXPECT_EQ(chosen, CellsOf(FlexElementType::Jewel_Red));
}

// A cell something is falling into, through or towards is no target: the special would land where a piece arrives.
TEST(SlotMachine, ItLeavesAlonePiecesACellIsStillWaitingFor) {
    Driver driver;
    const Ref<SlotMachine> machine =
        Open(driver, "slot a1 r", " g y b g y\n y b g y b\n r g y b g\n g y r g y\n y b g y r\n");
    ASSERT_TRUE(machine);
    const std::vector<int> reds = CellsOf(FlexElementType::Jewel_Red);
    // Guards the indexing below. In scan order the reds lie at row 2 column 0, row 3 column 2 and
    // row 4 column 4, counting from 0.
    ASSERT_EQ(reds.size(), 3u);
    MapGrid* passed = MapGridU::MapElementGridArr()[size_t(reds[0])];
    MapGrid* aimed = MapGridU::MapElementGridArr()[size_t(reds[1])];
    const Ref<ElementSprite> arriving = ILevelLogic::Instance()->GetElementSprite(0, 4);
    passed->passingElement = arriving;
    aimed->AimingByElement = arriving;
    machine->FindReplaceTileIndex();
    // The marks were set by hand, so they are cleared before the next ASSERT, which could leave
    // the test with them still on the board.
    passed->passingElement = nullptr;
    aimed->AimingByElement = nullptr;
    ASSERT_EQ(machine->targetIndexList.size(), 3u);
    EXPECT_EQ(machine->targetIndexList[0], reds[2]) << "the one red no piece is on its way to comes first";
    for (const int cell : machine->targetIndexList) EXPECT_NE(cell, reds[0]) << "a piece passes through it";
    for (const int cell : machine->targetIndexList) EXPECT_NE(cell, reds[1]) << "a piece is aimed at it";
}

TEST(SlotMachine, WithOneGemOfItsKindItMakesUpTheThreeFromOtherGems) {
    Driver driver;
    const Ref<SlotMachine> machine =
        Open(driver, "slot a1 r", " g y b g y\n y b g y b\n b g y b g\n g y b g y\n y b g y r\n");
    ASSERT_TRUE(machine);
    machine->FindReplaceTileIndex();
    // The size is checked first because the next line reads element 0. The single red must lead
    // the list, and the two remaining places go to other kinds.
    ASSERT_EQ(machine->targetIndexList.size(), 3u);
    EXPECT_EQ(machine->targetIndexList[0], CellsOf(FlexElementType::Jewel_Red).at(0));
    for (const int cell : machine->targetIndexList)
        EXPECT_TRUE(ILevelLogic::Instance()->GetElementSprite(cell)) << "no empty cell: other gems make up the three";
}

TEST(SlotMachine, TheThirdLampThrowsThreeSpecialsOfItsKindAndFreesTheirCells) {
    Driver driver;
    const Ref<SlotMachine> machine = Open(driver, "slot a1 r 0 0 0 0 0");
    ASSERT_TRUE(machine);
    LevelSceneMgr::usedStep = 1;
    // Four hits take hp from 4 to 0: one for the cover, three for the lamps, all within one step
    // so that no lamp goes back between them.
    for (int hit = 0; hit < 4; ++hit) Hit(*machine);
    EXPECT_EQ(machine->specialType, SpecialPlane) << "all weights 0 give the plane";
    // Checked before any time passes: the machine counts as collected on its last hit, not when
    // its specials land.
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::SlotMachine), 1);
    driver.Wait(3);
    EXPECT_EQ(ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<SlotMachine>(), nullptr);
    EXPECT_TRUE(ILevelLogic::Instance()->Board().slotMachineLockGrids.empty());
}

TEST(SlotMachine, AMachineResumedWithTwoLampsLitShowsThemAndPutsThemOutAfterAMoveWithoutAHit) {
    Driver driver;
    const Ref<SlotMachine> machine = Open(driver, "slot a1");
    ASSERT_TRUE(machine);
    CacheData::ElementData_SlotMachine saved;
    saved.hasHp = true;
    // With 4 hp in full, 1 left means three hits taken: the cover and two lamps. The third lamp
    // must therefore stay dark.
    saved.showHp = 1;
    saved.specialType = int(SpecialBomb);
    machine->RestoreCacheState(saved);
    EXPECT_EQ(machine->showHp(), 1);
    EXPECT_TRUE(machine->isCoverOpen);
    EXPECT_EQ(machine->specialType, SpecialBomb);
    EXPECT_TRUE(machine->IsLampShown(0) && machine->IsLampShown(1));
    EXPECT_FALSE(machine->IsLampShown(2));
    // The step is taken relative to the current counter, as this test never sets it. The restored
    // machine has not been hit in this level, so one further step puts its lamps out.
    EndMove(*machine, LevelSceneMgr::usedStep + 1);
    EXPECT_EQ(machine->showHp(), 3);
    driver.Wait(0.6f);
    EXPECT_FALSE(machine->IsLampShown(0) || machine->IsLampShown(1));
    EXPECT_EQ(machine->specialType, SpecialRow) << "after the bomb on the loop";
}

// The board is not at rest while a spent machine has yet to throw: a save then would lose its specials.
TEST(SlotMachine, TheBoardWaitsForASpentMachineToThrow) {
    Driver driver;
    // The second goal stays open when the machine is collected, so the last hit does not complete
    // the level's goals by itself.
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal SlotMachine 1\ngoal r 30\nboard\n"
                                             " g y b g y\n y b g y b\n b g y b g\n g y b g y\n y b g y b\n"
                                             "slot a1 r 0 0 0 0 0"));
    const Ref<SlotMachine> machine = ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<SlotMachine>();
    ASSERT_TRUE(machine);
    LevelSceneMgr::usedStep = 1;
    for (int hit = 0; hit < 4; ++hit) Hit(*machine);
    // No fixed wait is used here, unlike in the tests that wait 3 seconds: calm itself has to
    // cover the throw, or the next check still finds the machine.
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<SlotMachine>(), nullptr)
        << "calm came before the machine had thrown";
    int specials = 0;
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell)
        if (const Ref<ElementSprite> e = ILevelLogic::Instance()->GetElementSprite(cell)) specials += e->IsSpecial();
    // Exactly three shows that the specials have landed by the time the board is calm and are
    // still there to be saved.
    EXPECT_EQ(specials, 3);
}

// A rocket machine draws row or column for each rocket it throws, and each flies with the shadow of its own kind.
TEST(SlotMachine, ARocketMachineThrowsRowAndColumnRockets) {
    Driver driver;
    // Only the second weight is set, which makes the drawn kind a rocket. Row or column is left
    // open for each throw, so the count below accepts both.
    const Ref<SlotMachine> machine = Open(driver, "slot a1 r 0 10 0 0 0");
    ASSERT_TRUE(machine);
    LevelSceneMgr::usedStep = 1;
    for (int hit = 0; hit < 4; ++hit) Hit(*machine);
    driver.Wait(3);
    int rockets = 0;
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell)
        if (const Ref<ElementSprite> e = ILevelLogic::Instance()->GetElementSprite(cell))
            rockets += e->GetSpecialElementType() == SpecialRow || e->GetSpecialElementType() == SpecialCol;
    EXPECT_GE(rockets, 3) << "the board may make one more of its own";
}

} // namespace slot_machine
