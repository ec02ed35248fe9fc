// The cake's rules that a bot playing its showcase cannot pin down: which candle each hit lights, what a saved cake
// comes back with, and how cakes take turns to go off.
#include "game/level/elements/large/tnt/TNT.h"
#include "engine/scene/Node.h"
#include "game/core/GameMgr.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/large/tnt/TntCandle.h"
#include "game/level/logic/ILevelLogic.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace tnt {

constexpr int kRed = 1, kGreen = 2, kBlue = 3, kYellow = 4, kPink = 5;

Ref<TNT> CakeAt(int row, int col) { return ILevelLogic::Instance()->GetElementSprite(row, col, true).As<TNT>(); }

Ref<TNT> OpenCake(Driver& driver, std::string_view more = "") {
    LevelPlay::Open(driver, LevelText::Parse(Format("moves 20\ngoal TNT 8\nboard\n g y p b g y\n p b g y p b\n"
                                                    " b g y p b g\n g y p b g y\n y p b g y p\ntnt b2{0}",
                                                    more)));
    return CakeAt(1, 1);
}

std::vector<int> LitCandles(const TNT& cake) {
    std::vector<int> lit;
    for (int index = 0; index < TNT::kCandles; ++index)
        if (const int state = cake.CandleState(index); state == TntCandle::Lighting || state == TntCandle::Lit)
            lit.push_back(index);
    return lit;
}

bool SlotShowsLit(const TNT& cake, std::string_view slot) {
    const Ref<Node> lit = cake.node->Find(Format("spine/{0}/dr1", slot));
    return lit && lit->ActiveSelf();
}

TEST(TNT, AMatchBesideLightsACandleOfItsColourUntilBothAreLit) {
    Driver driver;
    const Ref<TNT> cake = OpenCake(driver);
    ASSERT_TRUE(cake);
    ASSERT_EQ(cake->GetMaxHp(), TNT::kCandles);
    cake->SideAttacked(cake->elementIndex, kRed);
    EXPECT_EQ(LitCandles(*cake), (std::vector<int>{4}));
    EXPECT_TRUE(SlotShowsLit(*cake, "Red1"));
    EXPECT_FALSE(SlotShowsLit(*cake, "Red2"));
    cake->SideAttacked(cake->elementIndex, kRed);
    EXPECT_EQ(LitCandles(*cake), (std::vector<int>{4, 5}));
    EXPECT_TRUE(SlotShowsLit(*cake, "Red2"));
    cake->SideAttacked(cake->elementIndex, kRed);
    EXPECT_EQ(cake->showHp(), 6) << "no red candle is left to light";

    cake->SideAttacked2(cake->elementIndex, kPink, kRed);
    EXPECT_EQ(cake->showHp(), 6) << "a pink match lights nothing, whatever its second colour";
    cake->SideAttacked2(cake->elementIndex, kRed, kBlue);
    EXPECT_EQ(LitCandles(*cake), (std::vector<int>{2, 4, 5}));
    driver.Wait(0.3f);
    EXPECT_EQ(cake->CandleState(2), TntCandle::Lit) << "a lighting candle settles";
}

// Specials light the candles in the order green, blue, red, yellow. So does any other hit that is not a match beside
// it: a saved cake counts its hit points by its lit candles, and such a hit would otherwise come back undone.
TEST(TNT, OtherHitsLightTheNextCandleSoThatASavedCakeKeepsThem) {
    Driver driver;
    const Ref<TNT> cake = OpenCake(driver);
    ASSERT_TRUE(cake);
    cake->Attacked(cake->elementIndex, true, 0, false, false);
    cake->Attacked(cake->elementIndex, true, 0, false, false);
    cake->Attacked(cake->elementIndex, false, 0, false, false);
    EXPECT_EQ(LitCandles(*cake), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cake->showHp(), 5);

    CacheData::ElementData_TNT saved;
    cake->SaveCacheState(saved);
    EXPECT_EQ(saved.lightColorMask, 2 * 16 + 1 * 4);
    cake->RestoreCacheState(saved);
    EXPECT_EQ(cake->showHp(), 5);
}

TEST(TNT, AResumedCakeShowsTheCandlesOfItsSavedCounts) {
    Driver driver;
    const Ref<TNT> cake = OpenCake(driver);
    ASSERT_TRUE(cake);
    CacheData::ElementData_TNT saved;
    saved.lightColorMask = 146; // red 2, green 1, blue 0, yellow 2
    cake->RestoreCacheState(saved);
    EXPECT_EQ(cake->showHp(), 3);
    EXPECT_EQ(LitCandles(*cake), (std::vector<int>{0, 4, 5, 6, 7}));
    for (const int unlit : {1, 2, 3}) EXPECT_EQ(cake->CandleState(unlit), TntCandle::Unlit) << unlit;
    EXPECT_TRUE(SlotShowsLit(*cake, "Yellow2"));
    EXPECT_FALSE(SlotShowsLit(*cake, "Blue1"));
    cake->SideAttacked(cake->elementIndex, kGreen);
    EXPECT_EQ(LitCandles(*cake), (std::vector<int>{0, 1, 4, 5, 6, 7}));
}

void LightAll(TNT& cake) {
    for (int hit = 0; hit < TNT::kCandles; ++hit) cake.Attacked(cake.elementIndex, true, 0, false, false);
}

TEST(TNT, TwoCakesLitTogetherGoOffOneAfterTheOther) {
    Driver driver;
    OpenCake(driver, "\ntnt d4");
    const Ref<TNT> first = CakeAt(1, 1), second = CakeAt(3, 3);
    ASSERT_TRUE(first && second);
    const float now = Time::Now();
    LightAll(*first);
    LightAll(*second);
    EXPECT_EQ(GameMgr::totalActivatingCakeCount, 2);
    EXPECT_NEAR(Time::Between(now, GameMgr::cakeBrokenEndTime), 2 * TNT::DestroyedNeedTime, 1e-3);
    EXPECT_NEAR(Time::Between(now, TNT::nextDestroyedTime), 2 * TNT::DestroyedNeedTime, 1e-3);
    EXPECT_TRUE(GameMgr::isCakeBombing());

    // Each leaves its cells a moment after it starts to go off.
    driver.Wait(1.7f);
    EXPECT_NE(CakeAt(1, 1), first);
    EXPECT_EQ(CakeAt(3, 3), second) << "the second waits for the first";
    driver.Wait(TNT::DestroyedNeedTime);
    EXPECT_NE(CakeAt(3, 3), second);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(GameMgr::totalActivatingCakeCount, 0);
}

// A level entered while the cakes of the one before were still booked does not keep its own cake waiting.
TEST(TNT, ANewLevelForgetsTheCakesBookedBeforeIt) {
    Driver driver;
    TNT::nextDestroyedTime = Time::Now() + 100;
    const Ref<TNT> cake = OpenCake(driver);
    ASSERT_TRUE(cake);
    LightAll(*cake);
    driver.Wait(1.7f);
    EXPECT_NE(CakeAt(1, 1), cake);
    LevelPlay::WaitUntilCalm(driver);
}

} // namespace tnt
