// The top hat's throws: how many flowers each takes, and that the hats close once the goal's flowers are all thrown.
#include "game/level/elements/barrier/top_hat/TopHat.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace top_hat {

constexpr int kFlower = int(FlexElementType::TopHatFlower);

Ref<TopHat> HatAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<TopHat>(); }

void Empty(Driver& driver, const Ref<TopHat>& hat) {
    for (int hits = 3; hits > 0; --hits) {
        ASSERT_TRUE(hat->PreReduceHp(false));
        hat->RemoveLock();
        hat->Attacked(hat->elementIndex, true, 0, true, false);
    }
    driver.Wait(2);
}

TEST(TopHat, EachThrowTakesWhatTheGoalStillNeedsAndTheLastOneClosesEveryHat) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal TopHatFlower 4\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\n y p b g\nput a1 TopHat\nput d1 TopHat"));
    const Ref<TopHat> first = HatAt(0), second = HatAt(3);
    ASSERT_TRUE(first && second);
    const auto thrown = [] { return ILevelLogic::Instance()->Board().topHatCreateList.at(kFlower); };

    Empty(driver, first);
    EXPECT_EQ(thrown(), 3);
    EXPECT_EQ(first->showHp(), 3);
    EXPECT_FALSE(first->isInvalid);
    EXPECT_FALSE(first->isActive);
    EXPECT_TRUE(ILevelLogic::Instance()->Board().topHatLockGrids.empty());

    // The fourth flower is the last the goal needs: both hats close.
    Empty(driver, second);
    EXPECT_EQ(thrown(), 4);
    EXPECT_TRUE(first->isInvalid && second->isInvalid);
    EXPECT_EQ(first->GetPlaneTargetWeight(0, PropellerAim{}), 0);
    int flowers = 0;
    for (int cell = 0; cell < 20; ++cell)
        flowers +=
            ILevelLogic::Instance()->GetElementSprite(cell) &&
            ILevelLogic::Instance()->GetElementSprite(cell)->GetFlexElementType() == FlexElementType::TopHatFlower;
    EXPECT_EQ(flowers, 4);
}

// A resumed level counts on from the flowers thrown before it: the throw that makes up the goal still closes the hats.
TEST(TopHat, AResumedLevelCountsOnFromTheFlowersAlreadyThrown) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal TopHatFlower 6\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y p b\n y p b g\nput a1 TopHat\nput d1 TopHat"));
    ASSERT_TRUE(HatAt(0));
    Empty(driver, HatAt(0));
    LevelPlay::WaitUntilCalm(driver);
    LevelResume::SaveAndWait(driver);
    LevelResume::ReenterFromSave(driver);

    const Ref<TopHat> second = HatAt(3);
    ASSERT_TRUE(second);
    EXPECT_EQ(ILevelLogic::Instance()->Board().topHatCreateList[kFlower], 3);
    Empty(driver, second);
    EXPECT_EQ(ILevelLogic::Instance()->Board().topHatCreateList[kFlower], 6);
    EXPECT_TRUE(second->isInvalid) << "six thrown in all: the hats should have closed";
}

} // namespace top_hat
