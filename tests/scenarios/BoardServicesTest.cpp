// Blasts, boosters and the end of a level, on the real board.
#include "game/core/GameMgr.h"
#include "game/level/board/MapBombU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/MapU.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace {

// Opens small boards, fires blasts, boosters and wins straight through the game's static helpers,
// and reads the outcome from piece locks, counters and player data. A blast test counts the locked
// pieces right after the call, before the driver runs another frame, and then lets the driver play
// the blast out. Game state lives in statics and singletons, so each test sets the values it
// depends on before it acts.
class BoardServices : public testing::Test {
protected:
    // Cells are numbered row by row, so the centre of a 7 by 7 board is 3 * 7 + 3 = 24.
    static constexpr int kSide = 7, kCentre = 24;

    // The goal of 999 yellows keeps cascades from winning the level in the middle of a test, and
    // makes yellow the colour the goal wants.
    void Open(const std::string& text) { LevelPlay::Open(driver, LevelText::Parse("goal y 999\n" + text)); }

    void OpenSquare() {
        std::string board = "board\n";
        for (int row = 0; row < kSide; ++row) board += " . . . . . . .\n";
        Open(board);
    }

    // Counts pieces, not locks: a piece locked twice still adds one.
    static int LockedPieces() {
        return int(std::ranges::count_if(MapGridU::MapElementGridArr(), [](const MapGrid* grid) {
            return grid->elementSprite && grid->elementSprite->LockCount() > 0;
        }));
    }

    // The activity counters must reach zero before calm is awaited. After that no lock may remain
    // and each cell must show an active piece, so a blast that leaves a hole or a hidden piece
    // fails here.
    void ExpectTheBlastToEnd() {
        driver.WaitUntil(
            "the blast's end",
            [] { return GameMgr::totalActivatingComboCount == 0 && !GameMgr::totalActivatingCakeCount; }, 1);
        LevelPlay::WaitUntilCalm(driver);
        EXPECT_EQ(LockedPieces(), 0);
        for (const MapGrid* grid : MapGridU::MapElementGridArr())
            EXPECT_TRUE(grid->elementSprite && grid->elementSprite->node->ActiveSelf()) << grid->elementIndex;
    }

    static Ref<LevelLogic> level() { return LevelLogic::Instance(); }
    static Vec3 Centre() { return level()->getTilePosition(kCentre); }

    Driver driver;
};

}

TEST_F(BoardServices, ASquareBlastBooksItsCellsAndSpreadsFromTheCentre) {
    OpenSquare();
    const Ref<ElementSprite> centre = level()->GetElementSprite(kCentre), rim = level()->GetElementSprite(kCentre + 2);
    MapBombU::BombRange(Centre(), kCentre, nullptr, 2, false, true, 0, BombType::Normal, {.showShader = true});
    // A reach of 2 spans a 5 by 5 square of 25 cells; 21 are booked, four fewer.
    EXPECT_EQ(LockedPieces(), 21);
    driver.Wait(0.2f);
    // After 0.2 seconds the centre has been released while the cell two columns away still waits
    // for its hit.
    EXPECT_TRUE(centre->LockCount() == 0 && rim->LockCount() == 1);
    ExpectTheBlastToEnd();
}

TEST_F(BoardServices, BombsOfOneColourBallHitEachCellOnceBetweenThem) {
    OpenSquare();
    const Ref<ElementSprite> bomb = level()->GetElementSprite(0);
    bomb->isSpecialCreateByColor = true;
    // The list is shared between bombs and already names two cells, so this blast books 21 - 2 =
    // 19 and adds them, which brings the list to 21.
    bomb->allSpecialBombCreateByColorDestroy = std::make_shared<std::vector<int>>(std::vector{kCentre, kCentre + 1});
    MapBombU::BombRange_New_B(Centre(), kCentre, bomb, 2, false, true, 0);
    EXPECT_EQ(LockedPieces(), 19);
    EXPECT_EQ(bomb->allSpecialBombCreateByColorDestroy->size(), 21u);
    bomb->isSpecialCreateByColor = false;
    ExpectTheBlastToEnd();
}

TEST_F(BoardServices, BoardBlastsTakeEveryPiece) {
    // A piece that the goal wants goes at once; one that it does not want shatters first.
    std::string board = "board\n";
    // Only row 3 has a fixed piece, a yellow in column 3, which is cell 24.
    for (int row = 0; row < kSide; ++row) board += row == kSide / 2 ? " . . . y . . .\n" : " . . . . . . .\n";
    Open(board);
    MapBombU::BombAll(3, 3, Centre(), nullptr, false, true);
    EXPECT_EQ(LockedPieces(), kSide * kSide - 1) << "the centre goes at once";
    ExpectTheBlastToEnd();
    // Raised by hand because the wait below needs the count back at zero, which the cake blast has
    // to bring about.
    ++GameMgr::totalActivatingCakeCount;
    MapBombU::BombAllByCake(Centre(), nullptr, false, false);
    EXPECT_EQ(LockedPieces(), kSide * kSide - 1);
    ExpectTheBlastToEnd();
}

TEST_F(BoardServices, StartBoostersLandApartOrNotAtAll) {
    Open("board\n b g y p\n g y p b\n r r b r\n");
    // Thirteen boosters cannot fit on twelve cells, so the call must refuse.
    EXPECT_FALSE(MapBoosterU::UseStartBooster1(std::vector(13, int(ItemId::Item_StartBomb)), nullptr));
    std::vector<int> cells;
    EXPECT_TRUE(MapBoosterU::UseStartBooster1(
        {ItemId::Item_StartBomb, ItemId::Item_StartColor, ItemId::Item_StartTwoSpecial}, &cells));
    driver.Wait(1.2f);
    LevelPlay::WaitUntilCalm(driver);
    ASSERT_EQ(cells.size(), 3u);
    // The cells come back in the order the boosters were asked for.
    EXPECT_EQ(level()->GetElementSprite(cells[0])->GetSpecialElementType(), SpecialElementType::SpecialBomb);
    EXPECT_EQ(level()->GetElementSprite(cells[1])->GetSpecialElementType(), SpecialElementType::SpecialColor);
    for (const int cell : cells) {
        // The list includes the cell itself, which must not count as its own neighbour.
        EXPECT_FALSE(MapBoosterU::IsAdjacentToAny(cell, cells));
        EXPECT_EQ(MapGridU::GetMapGrid(cell)->lockType, TileLockType::None);
    }
    EXPECT_EQ(MapU::GetPreExtraRewardCoin(), 3 + 3 + 2);
}

// Coins stop at the top, as every grant does: a win must not wrap them round to a debt.
TEST_F(BoardServices, AWinNeverTakesTheCoinsPastTheTop) {
    Open("moves 7\nboard\n b g y p\n g y p b\n r r b r\n");
    PlayerData::SetMaxUnlockLevelId(level()->levelConfig->levelId);
    // This is 47 below INT32_MAX, so the win has to pay at least 47 coins for the total to reach
    // the top.
    PlayerData::SetGoldCoin(2'147'483'600);
    LevelSceneMgr::SetLevelSuccess();
    EXPECT_EQ(PlayerData::GoldCoin(), INT32_MAX);
}

TEST_F(BoardServices, AWinPaysOnceUnlocksTheNextLevelAndExtendsTheStreaks) {
    Open("moves 7\nboard\n b g y p\n g y p b\n r r b r\n");
    const int levelId = level()->levelConfig->levelId, coins = PlayerData::GoldCoin();
    PlayerData::SetMaxUnlockLevelId(levelId);
    PlayerData::SetLastPlayLevelEnterCount(0);
    PlayerData::SetWinStreakCount(4);
    ActivityData& events = PlayerData::GetActivityData();
    events.WinningStreakPreCount = 7;
    events.SuperColorState = 1;
    events.SuperColorRecordWinStreakCount = 9;

    LevelSceneMgr::SetLevelSuccess();
    // The repeated call must change nothing: the checks below allow for one payment, one unlocked
    // level and one step of the streak.
    LevelSceneMgr::SetLevelSuccess();
    const int forMoves = PlayerData::GoldCoin() - coins - LevelRewardCFG::at(LevelDifficultyType::Normal).BaseCoins;
    // Seven moves are left, and 14 to 21 coins means two to three for each.
    EXPECT_TRUE(forMoves >= 14 && forMoves <= 21) << forMoves;
    EXPECT_EQ(GameMgr::lastLevelHadGetCoinCount, PlayerData::GoldCoin() - coins);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), levelId + 1);
    EXPECT_EQ(std::tuple(PlayerData::WinStreakCount(), events.WinningStreakCount, events.SuperColorState),
              std::tuple(5, 3, 2));

    // With an enter count of 1 instead of 0, the win restarts the streak at 1 rather than raising
    // it from 5 to 6.
    PlayerData::SetLastPlayLevelEnterCount(1);
    MapU::EndGameSetData();
    EXPECT_FALSE(GameMgr::unlockedNextLevelId) << "a replay unlocks nothing";
    EXPECT_EQ(PlayerData::WinStreakCount(), 1);

    // This comes last because the reward lookup above needs the table's rows; with none left,
    // asking for the base reward must still not throw.
    LevelRewardCFG::items.clear();
    EXPECT_NO_THROW(MapU::GetLevelBaseReward());
}
