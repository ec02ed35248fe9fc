// Key cabinets stand together: a spent cabinet keeps its cell until its whole group is spent, and planes are drawn to
// the last one standing. The bot, which only plays for the goal, never shows either.
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"
#include "engine/animation/Animator.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace key_cabinet {

Ref<KeyCabinet> CabinetAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<KeyCabinet>(); }

TEST(KeyCabinet, SpentCabinetsWaitForTheirGroupAndTheLastOneStandingDrawsThePlanes) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Key 5\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"
                                             "put a1 KeyCabinet\nput b1 KeyCabinet\nput a2 KeyCabinet\n"
                                             "put b2 KeyCabinet\nput d4 KeyCabinet\ncabinets a1-b2"));
    const std::vector<int> square = {0, 1, 4, 5};
    for (const int cell : square) ASSERT_TRUE(CabinetAt(cell) && CabinetAt(cell)->groupIdx == 0) << cell;
    ASSERT_EQ(CabinetAt(15)->groupIdx, -1);
    const PropellerAim aim{};
    const int alone = CabinetAt(0)->GetPlaneTargetWeight(0, aim);

    for (int spent = 0; spent < 3; ++spent) {
        const Ref<KeyCabinet> cabinet = CabinetAt(square[spent]);
        ASSERT_TRUE(cabinet->PreReduceHp(false));
        cabinet->RemoveLock();
        cabinet->Attacked(cabinet->elementIndex, true, 0.2f, true, false);
        driver.Wait(1);
        EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Key), spent + 1);
    }
    // Three are spent and hidden, yet still in their cells; the fourth weighs more for a plane than any lone cabinet.
    for (int spent = 0; spent < 3; ++spent) {
        const Ref<KeyCabinet> cabinet = CabinetAt(square[spent]);
        ASSERT_TRUE(cabinet);
        EXPECT_FALSE(cabinet->animator->node->ActiveSelf());
    }
    const Ref<KeyCabinet> last = CabinetAt(5);
    EXPECT_EQ(last->GetPlaneTargetWeight(5, aim), alone + 600);
    EXPECT_TRUE(last->IsLastBlood(5, aim));
    // A cabinet of no group is never the last of one.
    EXPECT_EQ(CabinetAt(15)->GetPlaneTargetWeight(15, aim), alone);
    EXPECT_FALSE(CabinetAt(15)->IsLastBlood(15, aim));

    // Its hit breaks all four, after the hit's delay.
    ASSERT_TRUE(last->PreReduceHp(false));
    last->RemoveLock();
    last->Attacked(last->elementIndex, true, 0.2f, true, false);
    EXPECT_TRUE(CabinetAt(0));
    driver.Wait(1);
    for (const int cell : square) EXPECT_FALSE(CabinetAt(cell)) << cell;
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Key), 4);
    EXPECT_TRUE(CabinetAt(15));
}

} // namespace key_cabinet
