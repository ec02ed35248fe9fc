// The boosters of the bar on a real board: what each one clears, and that none spends a move.
#include "game/core/ElementU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/boosters/Booster.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/paint_can/PaintCan.h"
#include "game/level/flow/ItemUseAlert.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace {

// Five by five without a match; the middle cell, c3, is row 2 and column 2.
constexpr char kBoard[] = "moves 20\ngoal y 999\nboard\n"
                          " r g b y p\n"
                          " g b y p r\n"
                          " b y p r g\n"
                          " y p r g b\n"
                          " p r g b y\n";
constexpr int kSide = 5;
constexpr int kMiddle = 12;

class Boosters : public testing::Test {
protected:
    void Open(const std::string& more = "") {
        LevelPlay::Open(driver, LevelText::Parse(kBoard + more));
        for (int cell = 0; cell < kSide * kSide; ++cell) lives.push_back(LifeOf(cell));
        movesLeft = LevelSceneMgr::getRemainStep_IncludeExtra();
    }

    void Use(std::shared_ptr<Booster> booster, int cell) {
        booster->ActiveBooster(cell, {});
        EXPECT_TRUE(ILevelLogic::Instance()->IsRepairingMap()) << "the board settles only once the booster has acted";
        driver.Wait(0.1f);
        LevelPlay::WaitUntilCalm(driver);
        EXPECT_EQ(MapBoosterU::BoosterHitType, BoosterHitType::None);
        EXPECT_EQ(LevelSceneMgr::getRemainStep_IncludeExtra(), movesLeft) << "a booster spends no move";
    }

    // Which piece stands in a cell, by its use of the pool.
    static std::pair<ObjectId, int> LifeOf(int cell) {
        const Ref<ElementSprite> piece = ElementU::GetElementSprite(cell);
        return piece ? std::pair{piece.Id(), piece->returnToPoolTimes} : std::pair{ObjectId{}, 0};
    }
    bool WasReplaced(int cell) const { return LifeOf(cell) != lives.at(cell); }
    void ClearLine(bool isRow);

    Driver driver;
    std::vector<std::pair<ObjectId, int>> lives;
    int movesLeft = 0;
};

TEST_F(Boosters, TheHammerBreaksOnePieceAndTheGlassUnderIt) {
    Open("put c3 Glass2");
    Use(std::make_shared<HammerBooster>(), kMiddle);
    EXPECT_TRUE(WasReplaced(kMiddle));
    ASSERT_TRUE(GroundSpriteU::GetGround(kMiddle));
    EXPECT_EQ(GroundSpriteU::GetGround(kMiddle)->showHp(), 1);
    EXPECT_FALSE(WasReplaced(kMiddle - 1));
    EXPECT_FALSE(WasReplaced(kMiddle + 1));
}

// The chain takes the hit meant for the middle piece; the other four of the line are gone.
void Boosters::ClearLine(bool isRow) {
    Open("put c3 ChainLock1");
    const Ref<ElementSprite> middle = ElementU::GetElementSprite(kMiddle);
    const int middleLife = middle->returnToPoolTimes;
    if (isRow) {
        Use(std::make_shared<HBooster>(), kMiddle);
    } else {
        Use(std::make_shared<VBooster>(), kMiddle);
    }
    EXPECT_FALSE(CoverSpriteU::IsCover(kMiddle));
    EXPECT_TRUE(middle && middle->returnToPoolTimes == middleLife && middle->InMap()) << "the chained piece stays";
    std::vector<int> line;
    for (int i = 0; i < kSide; ++i) line.push_back(isRow ? 2 * kSide + i : i * kSide + 2);
    for (const int cell : line)
        if (cell != kMiddle) EXPECT_TRUE(WasReplaced(cell)) << cell;
    // Below the row and beside the column nothing moves.
    for (const int cell : isRow ? std::vector{15, 19} : std::vector{11, 13}) EXPECT_FALSE(WasReplaced(cell)) << cell;
}

// An empty paint can takes a direct hit only from a booster: each booster books its hit as a booster's, and the can
// ends painted with its booked and shown hit points alike and nothing left locked.
class BoosterOnPaintCan : public Boosters, public testing::WithParamInterface<int> {};

TEST_P(BoosterOnPaintCan, BooksItsHitAsABoosters) {
    const std::shared_ptr<Booster> boosters[] = {std::make_shared<HammerBooster>(), std::make_shared<HBooster>(),
                                                 std::make_shared<VBooster>()};
    Open("put c3 PaintCan");
    const Ref<PaintCan> can = ElementU::GetElementSprite(kMiddle).As<PaintCan>();
    ASSERT_TRUE(can);
    ASSERT_GE(can->showHp(), 2);
    // The hammer and the row book their hits as they start, the column once its cannon is about to fire.
    const float bookedBy[] = {0, 0, 1.2f};
    const int hitPoints = can->Hp();
    boosters[GetParam()]->ActiveBooster(kMiddle, {});
    driver.Wait(bookedBy[GetParam()]);
    EXPECT_EQ(can->LockCount(), 1) << "nothing held the can for the booster's hit";
    EXPECT_EQ(can->Hp(), hitPoints - 1);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(MapBoosterU::BoosterHitType, BoosterHitType::None);
    EXPECT_EQ(ElementU::GetElementSprite(kMiddle), can);
    EXPECT_EQ(can->showHp(), 1);
    EXPECT_EQ(can->Hp(), can->showHp()) << "the hit landed without its booking";
    EXPECT_EQ(can->LockCount(), 0);
    EXPECT_GE(can->GetColor(), 1);
}

INSTANTIATE_TEST_SUITE_P(HammerRowColumn, BoosterOnPaintCan, testing::Values(0, 1, 2));

// The back key over a booster's overlay puts the booster back: the next tap on the board is a tap, not a hammer.
TEST_F(Boosters, TheBackKeyPutsTheChosenBoosterBack) {
    Open();
    const auto hammers = [] { return PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount; };
    const int owned = hammers();
    ASSERT_GE(owned, 2);
    driver.Tap("Hammer");
    driver.WaitForWindow("ItemUseAlert");
    driver.PressBack();
    driver.Wait(0.5f);
    EXPECT_FALSE(ILevelLogic::Instance()->IsUsingBooster);
    LevelPlay::TapCell(driver, 2, 2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_FALSE(WasReplaced(kMiddle)) << "a booster put back struck";
    EXPECT_EQ(hammers(), owned);

    driver.Tap("Hammer");
    driver.WaitForWindow("ItemUseAlert");
    LevelPlay::TapCell(driver, 2, 2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_TRUE(WasReplaced(kMiddle));
    EXPECT_EQ(hammers(), owned - 1);
}

// A booster used or put back at once, before its overlay has lifted the button, leaves the button to be pressed again.
TEST_F(Boosters, ABoosterUsedOrPutBackAtOnceCanBeChosenAgain) {
    Open();
    const auto hammers = [] { return PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount; };
    const int owned = hammers();
    ASSERT_GE(owned, 2);
    for (const bool putBack : {true, false}) {
        driver.Tap("Hammer");
        putBack ? driver.PressBack() : LevelPlay::TapCell(driver, 0, 0);
        LevelPlay::WaitUntilCalm(driver);
        driver.Wait(0.5f);
        EXPECT_FALSE(ILevelLogic::Instance()->IsUsingBooster) << putBack;
    }
    EXPECT_EQ(hammers(), owned - 1);
    driver.Tap("Hammer");
    driver.WaitForWindow("ItemUseAlert");
    LevelPlay::TapCell(driver, 2, 2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_TRUE(WasReplaced(kMiddle));
    EXPECT_EQ(hammers(), owned - 2);
}

// A booster chosen while the board still plays strikes nothing once the goals are met and the last goal piece is on its
// way to the counter: the level is won, and the booster stays the player's. The same tap before the win strikes (the
// test above).
TEST_F(Boosters, AChosenBoosterStrikesNothingOnceTheGoalsAreMet) {
    Open();
    const auto hammers = [] { return PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount; };
    const int owned = hammers();
    ASSERT_GE(owned, 1);
    driver.Tap("Hammer");
    driver.WaitForWindow("ItemUseAlert");
    ASSERT_TRUE(ILevelLogic::Instance()->IsUsingBooster);
    const auto level = ILevelLogic::Instance();
    const LevelCollectType goal = level->levelConfig->levelTargetConfig.levelTargetList.at(0).collectType;
    LevelSceneMgr::addAlreadyCollectCount(goal, 999);
    level->AddFlyingCount(goal); // on its way to the counter
    ASSERT_EQ(level->gameStatus, LevelGameStatus::Start);
    LevelPlay::TapCell(driver, 2, 2);
    driver.Wait(1);
    EXPECT_FALSE(WasReplaced(kMiddle)) << "the hammer struck after the win";
    EXPECT_EQ(hammers(), owned);
}

// Nor can a booster be chosen then: its button opens neither the overlay nor the shop. Before the win the same tap
// opens the overlay (the test above).
TEST_F(Boosters, NoBoosterCanBeChosenOnceTheGoalsAreMet) {
    Open();
    const auto level = ILevelLogic::Instance();
    const LevelCollectType goal = level->levelConfig->levelTargetConfig.levelTargetList.at(0).collectType;
    LevelSceneMgr::addAlreadyCollectCount(goal, 999);
    level->AddFlyingCount(goal);
    ASSERT_EQ(level->gameStatus, LevelGameStatus::Start);
    driver.Tap("Hammer");
    driver.Wait(1);
    EXPECT_FALSE(level->IsUsingBooster);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(ItemUseAlert::kKey));
}

TEST_F(Boosters, TheRowBoosterClearsItsRow) { ClearLine(true); }
TEST_F(Boosters, TheColumnBoosterClearsItsColumn) { ClearLine(false); }

TEST_F(Boosters, TheGloveSwapsWithoutAMatchAndRefusesTwinPieces) {
    Open();
    const Ref<ElementSprite> left = ElementU::GetElementSprite(kMiddle - 1);
    const Ref<ElementSprite> middle = ElementU::GetElementSprite(kMiddle);
    Use(std::make_shared<ExchangeBooster>(std::vector{kMiddle - 1, kMiddle}), kMiddle);
    EXPECT_EQ(ElementU::GetElementSprite(kMiddle), left);
    EXPECT_EQ(ElementU::GetElementSprite(kMiddle - 1), middle);

    ExchangeBooster::PlayExchangeFalse(kMiddle - 1, kMiddle);
    driver.Wait(1);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(ElementU::GetElementSprite(kMiddle), left) << "a refused swap comes back";
    EXPECT_EQ(LevelPlay::BoardText().size(), size_t(kSide * kSide + kSide - 1));
}

} // namespace
