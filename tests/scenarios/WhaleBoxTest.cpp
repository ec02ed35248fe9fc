// The whale tank's rules that a bot playing its showcase cannot pin down: how many minnows one clearing may take, and
// the whale that cannot be hit while it swims in.
#include "game/level/elements/large/whale_box/WhaleBox.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace whale_box {

Ref<WhaleBox> OpenTank(Driver& driver, std::string_view goal = "Whale 1") {
    LevelPlay::Open(driver, LevelText::Parse(Format("moves 20\ngoal {0}\nboard\n g y p b g\n p b g y p\n b g y p b\n"
                                                    " g y p b g\n y p b g y\nwhale b2",
                                                    goal)));
    return ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<WhaleBox>();
}

// A clearing that reaches every cell of the tank: each cell books its hit, as the board does, and then they land.
int ClearingOverEveryCell(WhaleBox& tank) {
    int booked = 0;
    for (const int cell : tank.areaIndexList)
        if (tank.PreReduceHp(false)) ++booked, (void)cell;
    for (int hit = 0; hit < booked; ++hit) {
        tank.RemoveLock();
        tank.Attacked(tank.elementIndex, true, 0, false, false);
    }
    return booked;
}

TEST(WhaleBox, OneClearingTakesTheMinnowsButNotTheWhaleBehindThem) {
    Driver driver;
    const Ref<WhaleBox> tank = OpenTank(driver);
    ASSERT_TRUE(tank);
    const int minnows = tank->GetMaxHp() - WhaleBox::kWhaleHp;
    ASSERT_EQ(tank->MinnowsShown(), minnows);
    EXPECT_TRUE(tank->IsCanBeSide());
    EXPECT_FALSE(tank->isAtkRemoveDuplicate()) << "every cell reached takes a minnow";

    EXPECT_EQ(ClearingOverEveryCell(*tank), minnows) << "nine cells reached, but only the minnows are taken";
    EXPECT_EQ(tank->showHp(), WhaleBox::kWhaleHp);
    EXPECT_TRUE(tank->IsWhaleStage());
    EXPECT_TRUE(tank->IsWhaleEntering());
    EXPECT_FALSE(tank->IsCanbePreAttackState(false));
    EXPECT_EQ(tank->GetPlaneTargetWeight(tank->elementIndex, {}), -1) << "no plane aims at a whale swimming in";
    tank->Attacked(tank->elementIndex, true, 0, false, false);
    EXPECT_EQ(tank->showHp(), WhaleBox::kWhaleHp) << "a hit during its entry is dropped";

    driver.Wait(1);
    EXPECT_FALSE(tank->IsWhaleEntering());
    EXPECT_FALSE(tank->IsCanBeSide()) << "the whale takes no side hits";
    EXPECT_TRUE(tank->isAtkRemoveDuplicate()) << "one hit a clearing";
    EXPECT_TRUE(tank->IsCanbePreAttackState(false));
}

TEST(WhaleBox, TheLastHitCountsTheTankAndFreesItsCells) {
    Driver driver;
    const Ref<WhaleBox> tank = OpenTank(driver);
    ASSERT_TRUE(tank);
    const std::vector<int> footprint = tank->areaIndexList;
    tank->SetHp(1);
    EXPECT_TRUE(tank->IsWhaleStage());
    EXPECT_EQ(tank->MinnowsShown(), 0);
    tank->Attacked(tank->elementIndex, true, 0, false, false);
    EXPECT_EQ(LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Whale), 1);
    for (const int cell : footprint) EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(cell)) << "cell " << cell;
    LevelPlay::WaitUntilCalm(driver);
}

TEST(WhaleBox, ARestoredTankShowsTheMinnowsLeft) {
    Driver driver;
    const Ref<WhaleBox> tank = OpenTank(driver);
    ASSERT_TRUE(tank);
    tank->SetHp(tank->GetMaxHp() - 1);
    EXPECT_FALSE(tank->IsWhaleStage());
    EXPECT_EQ(tank->MinnowsShown(), tank->GetMaxHp() - WhaleBox::kWhaleHp - 1);
}

} // namespace whale_box

namespace whale_box {

// A match beside a chained cell of the tank books the last minnow's hit, which the chain keeps from landing; the board
// gives that hit point back, and the tank must then take hits again.
TEST(WhaleBox, ALastMinnowHitThatAChainKeptOffDoesNotHoldTheTankShut) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Whale 1\nboard\n g y p b g\n p b g y p\n b g y p b\n"
                                             " g y p b g\n y p b g y\nwhale b2\nput d4 ChainLock1"));
    const Ref<WhaleBox> tank = ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<WhaleBox>();
    ASSERT_TRUE(tank);
    tank->SetHp(WhaleBox::kWhaleHp + 1);
    ElementList hit, hitSkies;
    ILevelLogic::Instance()->ExplodeSideElementSprite(ILevelLogic::Instance()->GetElementSprite(4, 3, true), &hit,
                                                      &hitSkies, RemoveDuplicateType::Config);
    driver.Wait(0.5f);
    ASSERT_TRUE(CoverSpriteU::GetCover(3 * 5 + 3)) << "the chain held";
    EXPECT_EQ(tank->Hp(), WhaleBox::kWhaleHp + 1);
    EXPECT_TRUE(tank->IsCanbePreAttackState(true)) << "the last minnow can still be hit";
    EXPECT_EQ(ClearingOverEveryCell(*tank), 1);
    EXPECT_TRUE(tank->IsWhaleStage());
    LevelPlay::WaitUntilCalm(driver);
}

} // namespace whale_box
