// A potted plant's cuts, which the bot's play never aims at: what a cut takes, when, what counts, and where planes aim.
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace potted_plant {

// A plant of five cells up the first column, from its pot on a5 to its tip on a1.
constexpr const char* kPlant =
    "moves 20\ngoal Lvy 1\nboard\n . . . .\n . . . .\n . . . .\n . . . .\n . . . .\nplant a5-a1";
constexpr int kPot = 16, kSecond = 12, kThird = 8, kFourth = 4, kTip = 0;

Ref<Lvy> NodeAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<Lvy>(); }

void Spend(const Ref<Lvy>& node) {
    while (node->showHp() > 0) {
        ASSERT_TRUE(node->PreReduceHp(false));
        node->RemoveLock();
        node->Attacked(node->elementIndex, false, 0, true, false);
    }
}

TEST(PottedPlant, ACutTakesTheRestUpToTheTipInTurnAndTheNodeBeforeBecomesTheTip) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kPlant));
    for (const int cell : {kPot, kSecond, kThird, kFourth, kTip}) ASSERT_TRUE(NodeAt(cell)) << cell;
    const Ref<Lvy> fourth = NodeAt(kFourth), tip = NodeAt(kTip);

    Spend(NodeAt(kThird));
    // The rest leave the board at once and go one after the other, a tenth of a second apart.
    EXPECT_FALSE(NodeAt(kFourth));
    EXPECT_TRUE(fourth->IsInClearing());
    driver.Wait(0.15f);
    EXPECT_FALSE(fourth->IsInClearing());
    EXPECT_TRUE(tip->IsInClearing());
    driver.Wait(1);
    EXPECT_FALSE(tip->IsInClearing());
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Lvy), 0);
    ASSERT_TRUE(NodeAt(kSecond));
    EXPECT_EQ(NodeAt(kSecond)->Index(), 1);

    // Breaking the pot takes what is left of the plant, and counts it once.
    Spend(NodeAt(kPot));
    driver.Wait(1);
    EXPECT_FALSE(NodeAt(kSecond));
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Lvy), 1);
}

// A plant cut back before the level was saved comes back cut: the node before the cut is its tip again.
TEST(PottedPlant, AResumedPlantThatWasCutBackShowsItsNewTip) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kPlant));
    Spend(NodeAt(kThird));
    LevelPlay::WaitUntilCalm(driver);
    LevelResume::SaveAndWait(driver);
    LevelResume::ReenterFromSave(driver);

    const Ref<Lvy> second = NodeAt(kSecond);
    ASSERT_TRUE(second);
    EXPECT_FALSE(NodeAt(kThird));
    EXPECT_TRUE(second->_topLvy->node->ActiveSelf());
    EXPECT_FALSE(second->_middleLvy->node->ActiveSelf());
}

// A pot broken by a blast with a delay stands spent in its cell until it leaves: a hit in that time takes nothing more,
// and the plant still leaves once and counts once.
TEST(PottedPlant, ASpentPotWaitingToLeaveTakesNoFurtherHit) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kPlant));
    const Ref<Lvy> pot = NodeAt(kPot);
    while (pot->showHp() > 0) {
        ASSERT_TRUE(pot->PreReduceHp(false));
        pot->RemoveLock();
        pot->Attacked(kPot, true, pot->showHp() == 1 ? 0.5f : 0, true, false);
    }
    ASSERT_EQ(NodeAt(kPot), pot);

    pot->Attacked(kPot, true, 0.5f, true, false);
    EXPECT_EQ(pot->showHp(), 0);
    driver.Wait(1);
    EXPECT_FALSE(NodeAt(kPot));
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Lvy), 1);
}

TEST(PottedPlant, APlaneAimsAtNoTrunkNodeWhileAWeakerNodeOfItsPlantStands) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kPlant));
    const PropellerAim aim{};
    EXPECT_GT(NodeAt(kThird)->GetPlaneTargetWeight(kThird, aim), 0);
    ASSERT_TRUE(NodeAt(kTip)->PreReduceHp(false));
    EXPECT_EQ(NodeAt(kThird)->GetPlaneTargetWeight(kThird, aim), -1);
    EXPECT_GT(NodeAt(kTip)->GetPlaneTargetWeight(kTip, aim), 0);
    EXPECT_GT(NodeAt(kPot)->GetPlaneTargetWeight(kPot, aim), 0);
}

} // namespace potted_plant
