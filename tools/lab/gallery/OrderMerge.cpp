#include "lab/Gallery.h"

#include "game/config/MergeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/gen6/Merge6Board.h"
#include "game/events/merge/gen6/Merge6Life.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/MergeCells.h"

namespace {

// The 36 cells, all empty but those given.
std::string OrderCells(std::initializer_list<std::pair<int, std::string>> items) {
    return MergeCells::SavedCells(MergeOrder::kGridCount, items);
}

// An order event two days from its end, past its first guide, with a board of the screen's own.
void OpenOrdersRun(Driver& driver, std::string cells, int energy = 5) {
    driver.SaveReturningPlayer(60);
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(ActivityType::Merge6)].Id = int(ActivityType::Merge6);
    data.OpenActivity(ActivityType::Merge6, TimeU::Now() + int64_t{2} * 24 * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge6, 2);
    data.SaveData();
    MergeOrder::StartPeriod();
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.Merge6ShowScore = std::move(cells);
    orders.Merge6ItemNum = energy;
    orders.SaveData();
}

void OpenOrders(Driver& driver) {
    driver.LaunchToHome(60);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge6));
    MergeEntry::OpenBoard(ActivityType::Merge6);
    driver.WaitForWindow("Merge6View");
    driver.Wait(1);
}

}

// A run's first board as the map lays it: `tap Cell20; tap Cell20` makes a treat.
SCREEN(OrderBoard) {
    OpenOrdersRun(driver, {});
    OpenOrders(driver);
}

// Three bubbles on the second row, at the left end, in the middle and at the right end: `tap Cell6`, `tap Cell8` or
// `tap Cell11` opens the bubble's tip, which leans inwards over an outer column with its arrow on the cell.
SCREEN(OrderBoardBubbles) {
    const std::string bubble = MergeCore::CellToken::Bubble(103, TimeU::DateTimeUtcNow().AddSeconds(290)).ToString();
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {6, bubble}, {8, bubble}, {11, bubble}, {14, "102"}, {15, "102"}}));
    OpenOrders(driver);
}

// Two treats an order wants, side by side: `drag Cell14 Cell15` makes it, then `tap ServeBtn` serves it.
SCREEN(OrderBoardServe) {
    OpenOrdersRun(
        driver,
        OrderCells({{0, "1"}, {14, "101"}, {15, "101"}, {20, "2"}, {27, "21"}, {30, "101_0_1"}, {31, "0_0_2"}}));
    OpenOrders(driver);
}

// Two smiles short of the first stage, whose box brings the teapot: `tap ServeBtn`, and the box opens over the board.
SCREEN(OrderBoardStage) {
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {8, "102"}}));
    PlayerData::GetMerge6Data().Merge6StageProgress = 8;
    PlayerData::GetMerge6Data().SaveData();
    OpenOrders(driver);
}

// Two smiles short of the last stage: `tap ServeBtn`, the board closes behind its box and opens again after it.
SCREEN(OrderBoardLastStage) {
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {8, "102"}}));
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.Merge6Stage = ActivityMgr::GetMerge6MaxStage();
    orders.Merge6StageProgress = ActivityMgr::GetMerge6StageRewardVo(orders.Merge6Stage)->NeedProgress - 2;
    orders.SaveData();
    OpenOrders(driver);
}

// Two smiles short of the last stage, with an order of a top treat worth 512 smiles: `tap ServeBtn`, the last stage's
// box opens over home, and once it closes the board comes back under the two endless rewards the serve ran into, one
// after the other.
SCREEN(OrderBoardLastStageRunsOn) {
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {8, "110"}}));
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.Merge6Stage = ActivityMgr::GetMerge6MaxStage();
    orders.Merge6StageProgress = ActivityMgr::GetMerge6StageRewardVo(orders.Merge6Stage)->NeedProgress - 2;
    ::Merge6OrderData topTreat;
    topTreat.IsExtraGenerated = true;
    topTreat.RemainTime = -1;
    topTreat.ExtraOrderNeedIds = "110";
    orders.Merge6OrderData = {topTreat};
    orders.SaveData();
    OpenOrders(driver);
}

// Two treats whose merge spills a coin, before the coin's guide was ever shown: `drag Cell14 Cell15`.
SCREEN(OrderBoardCoinGuide) {
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {14, "103"}, {15, "103"}}));
    OpenOrders(driver);
}

// Orders that can all be refreshed, two treats apart from one of them: `drag Cell14 Cell15` readies it, and its
// refresh button stays beside the serve button.
SCREEN(OrderBoardRefreshable) {
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {14, "101"}, {15, "101"}}));
    OpenOrders(driver);
    for (::Merge6OrderData& record : PlayerData::GetMerge6Data().Merge6OrderData) record.CanRefresh = true;
    PlayerData::GetMerge6Data().SaveData();
    driver.Tap("closeBtn");
    driver.WaitForWindowToClose("Merge6View");
    MergeEntry::OpenBoard(ActivityType::Merge6);
    driver.WaitForWindow("Merge6View");
    driver.Wait(1);
}

namespace {

// Orders that want the top of the second chain, which none of these boards ever holds.
void WantTopSecondFood() {
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.Merge6OrderData.clear();
    for (int character = 0; character < 3; ++character) {
        ::Merge6OrderData record;
        record.CharacterId = character;
        record.RemainTime = -1;
        record.IsExtraGenerated = true;
        record.ExtraOrderNeedIds = "209";
        orders.Merge6OrderData.push_back(record);
    }
    orders.SaveData();
}

// The generator, then the top of the first chain in every cell but the last `free` ones.
std::string ToppedBoard(int free) {
    std::string text = "1";
    for (int i = 1; i < MergeOrder::kGridCount; ++i) text += i < MergeOrder::kGridCount - free ? "|110" : "|0";
    return text;
}

}

// A full board on which nothing merges and no order can be served: every order shows its refresh button, and
// `tap RefreshBtn` refreshes one for free.
SCREEN(OrderBoardFull) {
    OpenOrdersRun(driver, ToppedBoard(0));
    WantTopSecondFood();
    OpenOrders(driver);
}

// Three cells free on a board that cannot merge or serve: `tap Cell0; tap Cell0` picks the generator and makes a treat
// into one of them, and with two left the board is stuck and a fourth customer comes with an order it can serve.
SCREEN(OrderBoardNearlyStuck) {
    OpenOrdersRun(driver, ToppedBoard(3));
    WantTopSecondFood();
    OpenOrders(driver);
}

// Energy at its cap while the run goes on: no count-down beside it.
SCREEN(OrderBoardEnergyFull) {
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {14, "101"}}), 20);
    OpenOrders(driver);
}

// The run's end has passed with three energy left: where the count-down stood, the board says it has finished.
SCREEN(OrderBoardEnded) {
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {14, "101"}}), 3);
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(ActivityType::Merge6)].EndTime = TimeU::Now() - 1000;
    data.SaveData();
    OpenOrders(driver);
}

// A full board whose second cell holds three queued treats, with an order it can serve: `tap ServeBtn`, and a queued
// treat drops into the served cell while the customer leaves.
SCREEN(OrderBoardServeWithQueue) {
    std::string cells = "1";
    for (int grid = 1; grid < MergeOrder::kGridCount; ++grid) cells += grid == 8 ? "|102" : grid == 1 ? "|103" : "|110";
    OpenOrdersRun(driver, std::move(cells));
    PlayerData::GetMerge6Data().Merge6SaveID = "1_101,101,101";
    PlayerData::GetMerge6Data().SaveData();
    OpenOrders(driver);
}

// One order served, past the pass's guide: `tap passEntryBtn; tap PassLevel1/freeClaimBtn; tap Merge6PassAlert/Close`
// pays the first level's energy, which flies as its "+2" from the entry through the board's middle into the energy.
SCREEN(OrderBoardPassEnergy) {
    OpenOrdersRun(driver, OrderCells({{0, "1"}, {14, "101"}}));
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 2 | 8);
    PlayerData::GetActivityData().SaveData();
    PlayerData::GetMerge6Data().OrderCompleteTimes = 1;
    PlayerData::GetMerge6Data().SaveData();
    OpenOrders(driver);
}
