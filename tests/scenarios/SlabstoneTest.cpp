// The rules of the stone slab that the bot's play of the showcase does not pin down: a slab leaves only with its
// last plant, once, and planes favour that last plant.
#include "game/level/elements/barrier/slabstone/Slabstone.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace slabstone_rules {

// A 2 by 3 slab on the top two rows.
Ref<Slabstone> OpenSlab(Driver& driver) {
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Slabstone\nboard\n . . . b\n . . . g\n b g y p\n"
                                             " g y p b\n y p b g\nslab a1-c2\n"));
    LevelPlay::WaitUntilCalm(driver);
    return ILevelLogic::Instance()->GetElementSprite(0, 0, true).As<Slabstone>();
}

std::vector<Ref<Slabstone>> Plants() {
    std::vector<Ref<Slabstone>> plants;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            plants.push_back(ILevelLogic::Instance()->GetElementSprite(row, col, true).As<Slabstone>());
    return plants;
}

// Books the hit, as the board does, and lands it.
void Hit(const Ref<Slabstone>& plant) {
    ASSERT_TRUE(plant->PreReduceHp(false));
    plant->RemoveLock();
    plant->Attacked(plant->elementIndex, false, 0, false, false);
}

TEST(Slabstone, TheSlabLeavesOnceWithItsLastPlant) {
    Driver driver;
    ASSERT_TRUE(OpenSlab(driver));
    const std::vector<Ref<Slabstone>> plants = Plants();
    ASSERT_EQ(plants.size(), 6u);
    for (const Ref<Slabstone>& plant : plants) {
        ASSERT_TRUE(plant);
        ASSERT_EQ(plant->showHp(), 2);
        Hit(plant);
        if (plant != plants.back()) Hit(plant);
    }
    LevelPlay::WaitUntilCalm(driver);
    // Five plants gone and one left: the slab stays, and each spent cell holds its place.
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Slabstone), 0);
    for (const Ref<Slabstone>& plant : plants)
        EXPECT_TRUE(ILevelLogic::Instance()->GetElementSprite(plant->elementIndex));

    Hit(plants.back());
    driver.Step(2);
    EXPECT_TRUE(ILevelLogic::Instance()->GetElementSprite(0, 0, true).Is<Slabstone>()) << "it leaves 0.2 s later";
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Slabstone), 1) << "the board waits for it";
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Slabstone), 1);
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(cell / 3, cell % 3, true).Is<Slabstone>()) << cell;
}

TEST(Slabstone, APlaneFavoursTheLastPlantOnly) {
    Driver driver;
    ASSERT_TRUE(OpenSlab(driver));
    const std::vector<Ref<Slabstone>> plants = Plants();
    for (size_t k = 0; k + 2 < plants.size(); ++k) {
        Hit(plants[k]);
        Hit(plants[k]);
    }
    Hit(plants[4]);
    Hit(plants[5]);
    // Two plants left with one hit each: neither is the last.
    EXPECT_FALSE(plants[5]->IsLastBlood(plants[5]->elementIndex, PropellerAim{}));
    const int shared = plants[5]->GetPlaneTargetWeight(plants[5]->elementIndex, PropellerAim{});
    EXPECT_EQ(plants[0]->GetPlaneTargetWeight(plants[0]->elementIndex, PropellerAim{}), 0);
    Hit(plants[4]);
    EXPECT_TRUE(plants[5]->IsLastBlood(plants[5]->elementIndex, PropellerAim{}));
    EXPECT_EQ(plants[5]->GetPlaneTargetWeight(plants[5]->elementIndex, PropellerAim{}), shared + 600);
}

// Spent plants keep their cells in the saved level, the top-left one included, so that the slab still leaves, and
// counts, with the last plant after a resume.
TEST(Slabstone, AResumedSlabKeepsItsSpentPlantsAndStillLeaves) {
    Driver driver;
    ASSERT_TRUE(OpenSlab(driver));
    std::vector<Ref<Slabstone>> plants = Plants();
    for (const Ref<Slabstone>& plant : plants) {
        ASSERT_TRUE(plant);
        Hit(plant);
        if (plant != plants.back()) Hit(plant);
    }
    LevelPlay::WaitUntilCalm(driver);
    LevelResume::SaveAndWait(driver);

    LevelResume::ReenterFromSave(driver);
    plants = Plants();
    for (size_t i = 0; i < plants.size(); ++i) {
        ASSERT_TRUE(plants[i]) << i;
        EXPECT_EQ(plants[i]->showHp(), i + 1 == plants.size() ? 1 : 0) << i;
    }
    Hit(plants.back());
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Slabstone), 1);
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(cell / 3, cell % 3, true).Is<Slabstone>()) << cell;
}

} // namespace slabstone_rules
