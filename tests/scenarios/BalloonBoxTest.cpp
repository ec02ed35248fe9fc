// The balloon box's rules that a bot playing its showcase cannot pin down: which balloon each hit pops.
#include "game/level/elements/large/balloon_box/BalloonBox.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace balloon_box {

// Colour codes as the hits pass them. They are not balloon positions: the default box lists red,
// green, yellow, blue, so yellow (4) sits at index 2 and blue (3) at index 3.
constexpr int kRed = 1, kGreen = 2, kBlue = 3, kYellow = 4;

// The colours word is appended to the level's balloons line, and an empty one gives the box its
// default four colours. Cell b2 is row 1, column 1 counted from zero. Callers check the returned
// box before using it.
Ref<BalloonBox> OpenBox(Driver& driver, std::string_view colours = "") {
    LevelPlay::Open(driver, LevelText::Parse(Format("moves 20\ngoal Balloon 4\nboard\n g y p b\n p b g y\n b g y p\n"
                                                    " g y p b\nballoons b2 {0}",
                                                    colours)));
    return ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<BalloonBox>();
}

// Lists positions in the box's colour list, not colour codes, in ascending order. A popped balloon
// leaves a gap, so the others keep their index.
std::vector<int> Shown(const BalloonBox& box) {
    std::vector<int> shown;
    for (int index = 0; index < 4; ++index)
        if (box.IsBalloonShown(index)) shown.push_back(index);
    return shown;
}

int Collected() { return LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Balloon); }

// An effect hit carries no colour, so it pops the first balloon left, whatever its colour.
void EffectHit(BalloonBox& box) { box.Attacked(box.elementIndex, true, 0, false, false); }

TEST(BalloonBox, AMatchBesidePopsOnlyABalloonOfItsColour) {
    Driver driver;
    const Ref<BalloonBox> box = OpenBox(driver);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->ColorList(), (std::vector<int>{kRed, kGreen, kYellow, kBlue}));
    EXPECT_EQ(Shown(*box), (std::vector<int>{0, 1, 2, 3}));

    box->SideAttacked(box->elementIndex, kRed);
    EXPECT_EQ(Shown(*box), (std::vector<int>{1, 2, 3}));
    box->SideAttacked(box->elementIndex, kBlue);
    EXPECT_EQ(Shown(*box), (std::vector<int>{1, 2}));
    box->SideAttacked(box->elementIndex, kRed);
    EXPECT_EQ(Shown(*box), (std::vector<int>{1, 2})) << "no red balloon is left";
    EXPECT_EQ(box->showHp(), 2);
    EXPECT_EQ(box->Hp(), 2) << "an ignored side hit reserves no hit point";
    EXPECT_EQ(Collected(), 2);
}

TEST(BalloonBox, ATwoColourSideHitPopsEitherColourInOrder) {
    Driver driver;
    const Ref<BalloonBox> box = OpenBox(driver);
    ASSERT_TRUE(box);
    // Green is at index 1 and yellow at index 2. One hit pops a single balloon even though both
    // colours match; the second finds green gone and takes yellow.
    box->SideAttacked2(box->elementIndex, kGreen, kYellow);
    EXPECT_EQ(box->HadClearIndexList(), (std::vector<int>{1}));
    box->SideAttacked2(box->elementIndex, kGreen, kYellow);
    EXPECT_EQ(box->HadClearIndexList(), (std::vector<int>{1, 2}));
}

TEST(BalloonBox, EveryPopCountsAndSendsEnergyAndTheLastTakesTheBoxAway) {
    Driver driver;
    const Ref<BalloonBox> box = OpenBox(driver, "AllYellow");
    ASSERT_TRUE(box);
    // Copied before the hits, because the box is gone from its cells after the fourth.
    const std::vector<int> footprint = box->areaIndexList;
    // Energy is compared as a difference from this reading, so the test does not depend on the
    // counter starting at zero.
    const int energyBefore = LevelPlay::RescueEnergySent();
    box->SideAttacked(box->elementIndex, kGreen);
    EXPECT_EQ(box->showHp(), 4) << "a green match cannot pop a yellow balloon";
    for (int pop = 1; pop <= 4; ++pop) {
        EffectHit(*box);
        EXPECT_EQ(Collected(), pop);
        EXPECT_EQ(LevelPlay::RescueEnergySent() - energyBefore, pop);
    }
    for (const int cell : footprint) EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(cell)) << "cell " << cell;
    LevelPlay::WaitUntilCalm(driver);
}

TEST(BalloonBox, ARestoredBoxShowsOnlyItsBalloonsLeftAndPopsTheFirstOfThem) {
    Driver driver;
    const Ref<BalloonBox> box = OpenBox(driver);
    ASSERT_TRUE(box);
    // The hit points must agree with the cleared list set next: four balloons less the two at 0
    // and 3 leave 2.
    box->SetHp(2);
    box->SetHasClearList({0, 3});
    EXPECT_EQ(Shown(*box), (std::vector<int>{1, 2}));
    EffectHit(*box);
    EXPECT_EQ(Shown(*box), (std::vector<int>{2}));
    // The list keeps the order of popping, not index order: the new 1 follows the restored 0 and
    // 3.
    EXPECT_EQ(box->HadClearIndexList(), (std::vector<int>{0, 3, 1}));
}

// A box that the level gave no colours has no balloon to pop: effects still wear it down and take it away.
TEST(BalloonBox, ABoxWithoutColoursTakesEffectHitsWithoutPoppingAnything) {
    Driver driver;
    const Ref<BalloonBox> box = OpenBox(driver, "None");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Shown(*box).empty());
    box->SideAttacked(box->elementIndex, kRed);
    EXPECT_EQ(box->showHp(), 4);
    const std::vector<int> footprint = box->areaIndexList;
    // The four hit points are used up one per hit, though no index is ever added to the cleared
    // list.
    for (int hit = 0; hit < 4; ++hit) EffectHit(*box);
    EXPECT_TRUE(box->HadClearIndexList().empty());
    EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(footprint.front()));
    LevelPlay::WaitUntilCalm(driver);
}

} // namespace balloon_box

namespace balloon_box {

// A blue match beside a chained cell of the box: the chain holds, nothing pops, and the next effect hit still pops the
// first balloon left, not the blue one that the match was after.
TEST(BalloonBox, AMatchThatAChainKeptOffLeavesNoColourForTheNextHit) {
    Driver driver;
    // Unlike the board of OpenBox, this one has a blue piece on c4, right below the chained cell
    // c3.
    LevelPlay::Open(driver, LevelText::Parse("moves 20\ngoal Balloon 4\nboard\n g y p b\n p b g y\n b g y p\n"
                                             " g y b p\nballoons b2\nput c3 ChainLock1"));
    const Ref<BalloonBox> box = ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<BalloonBox>();
    ASSERT_TRUE(box);
    ElementList hit, hitSkies;
    // Row 3, column 2 is that blue piece; only its side hits are set off.
    ILevelLogic::Instance()->ExplodeSideElementSprite(ILevelLogic::Instance()->GetElementSprite(3, 2, true), &hit,
                                                      &hitSkies, RemoveDuplicateType::Config);
    driver.Wait(0.2f);
    ASSERT_EQ(Shown(*box), (std::vector<int>{0, 1, 2, 3})) << "the chain held";
    // Reserves a hit point, which must succeed before the lock is released and the hit lands.
    ASSERT_TRUE(box->PreReduceHp(false));
    box->RemoveLock();
    EffectHit(*box);
    // Red at index 0 went. A remembered blue would have popped index 3 and left 0, 1 and 2.
    EXPECT_EQ(Shown(*box), (std::vector<int>{1, 2, 3}));
    LevelPlay::WaitUntilCalm(driver);
}

} // namespace balloon_box
