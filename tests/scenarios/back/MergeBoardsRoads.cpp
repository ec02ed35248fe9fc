// The roads of the merge boards that pay on their own screen, each through the board's button at home: the door
// board's box opened by its second tap, whose prizes show in the merge reward layer over the board; the digging
// board's gem that completes a stage, whose pieces fly to the stage's chest and whose box opens over the board; the
// digging board closed at its period's end, whose leftovers show over home; and the order board's order served,
// whose coins and smiles fly and whose smiles complete a stage, its box opening over the board.
#include "engine/core/DateTime.h"
#include "game/core/PrefsU.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/gen6/Merge6Board.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/MergeCells.h"
#include "tests/scenarios/back/BackRoads.h"

#include <string>

namespace MergeBoardsBackRoads {

using BackRoads::Settle;

// A day into a run of each board, by the event list's own turns: the door board's began on 2027-03-10 at 08:00, the
// digging board's on 2027-03-15, the order board's on 2027-03-29.
const int64_t kDoorsDay = DateTime(2027, 3, 11, 9, 0).Stamp();
const int64_t kDigDay = DateTime(2027, 3, 16, 9, 0).Stamp();
const int64_t kOrdersDay = DateTime(2027, 3, 30, 9, 0).Stamp();

// A board, its button at home and the level from which its event opens.
struct Board {
    ActivityType type;
    const char* button;
    const char* window;
    int level;
};

// The board's event open at home by the list's own turns, every guide of the board behind the player, its record as
// `setUp` leaves it, opened by the board's button.
void OpenTheBoard(Driver& driver, const Board& board, void (*setUp)()) {
    driver.LaunchToEventButton(board.type, board.button, board.level);
    Settle(driver);
    PlayerData::GetActivityData().SetActivityGuideState(board.type, -1);
    PlayerData::GetActivityData().SaveData();
    setUp();
    driver.Tap(std::string("MainSceneUI/") + board.button);
    driver.WaitForWindow(board.window, 20);
    driver.Wait(2);
}

// The board opened so, and the first tap on `cell` selects what lies there.
void SelectOnTheBoard(Driver& driver, const Board& board, void (*setUp)(), const std::string& cell) {
    OpenTheBoard(driver, board, setUp);
    driver.Tap(std::string(board.window) + "/" + cell);
    driver.Wait(0.5f);
}

const Board kDoors{ActivityType::Merge4, "Merge4Btn", "Merge4View", 60};
const Board kDig{ActivityType::Merge5, "Merge5Btn", "Merge5View", 80};
const Board kOrders{ActivityType::Merge6, "Merge6Btn", "Merge6View", 80};

// The door board's first stage as its run laid it, but for a box of the first step waiting on cell 12, spilled by a
// merge of level 5: its first tap selects it, the second opens it.
void DoorBoxReach(Driver& driver) {
    SelectOnTheBoard(
        driver, kDoors,
        [] {
            PlayerData::GetActivityData().Merge4ShowScore =
                "31|2_0_2|18_0_2|3_0_2|14_0_2|14_0_1|2_0_1|23_0_1|1_0_2|19_0_2|2_0_1|0|18|0|23_0_2|0|0|0|0|0|3_0_2|0|"
                "1|0|18_0_1";
            PlayerData::GetActivityData().SaveData();
            PrefsU::SetInt("Merge4HeadBorderShown", 1);
            PrefsU::SetInt("Merge4MultipleGuideShown", 1);
        },
        "Cell12");
}

void DoorBoxEarn(Driver& driver) { driver.Tap("Merge4View/Cell12"); }

// The digging board's first site, as its period laid it, with 29 of the first stage's 30 gems in: the red gem on
// cell 19 completes it. Its first tap selects it, the second breaks it.
void DigStageReach(Driver& driver) {
    SelectOnTheBoard(
        driver, kDig,
        [] {
            PlayerData::GetMerge5Data().Merge5RewardTotalProgress = 29;
            PlayerData::GetMerge5Data().SaveData();
        },
        "Cell19");
}

void DigStageEarn(Driver& driver) { driver.Tap("Merge5View/Cell19"); }

// The digging board left open over its period's end, its shovels spent: its close settles the period and the merge
// reward layer shows what the site left over home.
void DigEndReach(Driver& driver) {
    SelectOnTheBoard(
        driver, kDig,
        [] {
            PlayerData::GetMerge5Data().Merge5ItemNum = 0;
            PlayerData::GetMerge5Data().SaveData();
        },
        "Cell19");
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).EndTime + 1000);
    driver.Wait(2);
}

void DigEndEarn(Driver& driver) { driver.Tap("Merge5View/closeBtn"); }

// The order board's first orders as its run drew them, two smiles short of the first stage, with the treat the first
// order wants on cell 8: its serve button delivers it, paying coins and the smiles that open the stage's box.
void OrderServeReach(Driver& driver) {
    OpenTheBoard(driver, kOrders, [] {
        Merge6Data& orders = PlayerData::GetMerge6Data();
        orders.Merge6ShowScore = MergeCells::SavedCells(MergeOrder::kGridCount, {{0, "1"}, {8, "102"}});
        orders.Merge6StageProgress = 8;
        orders.SaveData();
    });
}

void OrderServeEarn(Driver& driver) { driver.Tap("Merge6View/ServeBtn"); }

const RewardBacks::Road kRoads[] = {
    {"DoorBoardBox", "Merge4View FlyRewardMergeActivity", DoorBoxReach, DoorBoxEarn, nullptr, kDoorsDay},
    {"DigBoardStage", "Merge5View FlyRewardGiftBoxAndOpen", DigStageReach, DigStageEarn, nullptr, kDigDay},
    {"DigBoardEnd", "Merge5View FlyRewardMergeActivity", DigEndReach, DigEndEarn, nullptr, kDigDay},
    {"OrderBoardServe", "Merge6View FlyRewardGiftBox", OrderServeReach, OrderServeEarn, nullptr, kOrdersDay},
};

BACK_ROADS(MergeBoards, kRoads);

}
