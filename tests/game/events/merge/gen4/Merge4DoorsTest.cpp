// The door board's own rules over small tables: the stage a board shows, building and saving it, the box button and
// its multiplier, a merge with what it unlocks and grants, the store and the deadlock it helps out of, and entering
// a door. Every change is read back as a restart would find it.
#include "game/events/merge/gen4/Merge4Doors.h"
#include "engine/core/Strings.h"
#include "game/config/CfgFiles.h"
#include "game/config/MergeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeBigReward.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "lab/MergeCells.h"

#include <gmock/gmock.h>

#include <deque>

namespace {

using MergeDoors::DoorBoard;
using testing::ElementsAre;
using testing::IsEmpty;

ActivityData& Doors() { return PlayerData::GetActivityData(); }

using Rolls = MergeCells::ScriptedDraws;

const DateTime kDay(2026, 3, 1, 8, 0, 0);

std::string Cells(int count, std::initializer_list<std::pair<int, std::string>> items, std::string rest = "0") {
    return MergeCells::SavedCells(count, items, rest);
}

std::string Bubble(int id) { return MergeCore::CellToken::Bubble(id, kDay.AddSeconds(120)).ToString(); }

// Main items 1 to 13 (their ids their levels), coins 14 to 17, boxes 18 to 22, tools 23 to 25, the door 31 and a
// prize 32. Three stages: 3 x 3 from the start, 4 x 4 from level 4 and 5 x 5 from level 6, so the first stage may
// make main items up to 4 and the last two have no cap. The first two stages hold a door.
class Merge4Doors : public testing::Test {
protected:
    Merge4Doors() {
        PlayerServer::Init();
        const auto chain = [](int first, int last, int type) {
            for (int id = first; id <= last; ++id)
                Merge4ItemCFG::items[std::to_string(id)] = {
                    .Id = id, .Type = type, .Idx = id - first + 1, .Level = last - id + 1, .Icon = "x"};
        };
        chain(1, 13, 1), chain(14, 17, 2), chain(18, 22, 3), chain(23, 25, 5);
        Merge4ItemCFG::items["31"] = {.Id = 31, .Type = 6, .Idx = 1, .Level = 1, .Icon = "door_close"};
        Merge4ItemCFG::items["32"] = {.Id = 32, .Type = 7, .Idx = 1, .Level = 1, .Icon = "max", .Reward = "11_1"};
        Merge4ItemCFG::items["3"].Reward = "14_1|23_2"; // a main 3 spills a coin and two tools
        Merge4ItemCFG::items["13"].ClickReward = "14_1|32_1";
        Merge4ItemCFG::items["14"].Reward = "2_5";
        Merge4ItemCFG::items["22"].Reward = "2_50_0_0";
        Merge4ItemCFG::items["1001"] = {.Id = 1001, .Reward = "2_500|51_1010"};
        Merge4StageCFG::items["1"] = {.Id = 1, .MapWidth = 3, .MapHeight = 3, .UnlockLevel = 1};
        Merge4StageCFG::items["2"] = {.Id = 2, .MapWidth = 4, .MapHeight = 4, .UnlockLevel = 4};
        Merge4StageCFG::items["3"] = {.Id = 3, .MapWidth = 5, .MapHeight = 5, .UnlockLevel = 6};
        // Stage 1: the door on cell 0, a main 1 on cell 4, a main 2 under two covers on cell 8.
        Merge4MapCFG::items["101"] = {.Id = 101, .ItemId = 31};
        Merge4MapCFG::items["105"] = {.Id = 105, .ItemId = 1};
        Merge4MapCFG::items["109"] = {.Id = 109, .ItemId = 2, .CoverId = 2};
        // Stage 2: the door on cell 3 and a coin under one cover on cell 5; stage 3: a main 5 on cell 0.
        Merge4MapCFG::items["204"] = {.Id = 204, .ItemId = 31};
        Merge4MapCFG::items["206"] = {.Id = 206, .ItemId = 14, .CoverId = 1};
        Merge4MapCFG::items["301"] = {.Id = 301, .ItemId = 5};
        ActivityData& data = Doors();
        data.activityInfos[int(ActivityType::Merge4)].Id = int(ActivityType::Merge4);
        data.OpenActivity(ActivityType::Merge4, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        data.Merge4ShowLevel = 1;
        data.Merge4ItemNum = 5;
        data.SaveData();
        PrefsU::SetInt("Merge4Multiple", 1);
        ActivityMgr::InitMerge4Handbook();
    }

    // The board as a restart would find it: a new window, which has read the stage table.
    DoorBoard Restarted() {
        DoorBoard board;
        board.ReadStageCount();
        board.Build(kDay);
        return board;
    }
    // A saved board of the given stage and level.
    DoorBoard At(int level, std::string cells, std::string saveId = {}) {
        Doors().Merge4ShowLevel = level;
        Doors().Merge4ShowScore = std::move(cells);
        Doors().Merge4SaveID = std::move(saveId);
        Doors().SaveData();
        return Restarted();
    }
};

}

TEST_F(Merge4Doors, AFreshBoardComesFromItsStagesStartMapAndIsSavedAtOnce) {
    DoorBoard board = Restarted();
    EXPECT_EQ(board.Stage(), 1);
    EXPECT_EQ(board.Width(), 3);
    EXPECT_EQ(Doors().Merge4ShowScore, "31_0_0|0|0|0|1_0_0|0|0|0|2_0_2");
    EXPECT_EQ(board.Board().At(8).cover, 2);
    EXPECT_EQ(board.DoorCell(), 0);
    EXPECT_EQ(Restarted().Board().SaveCells(), board.Board().SaveCells());
    // A saved string shorter than the board leaves the last cells empty; a longer one loses its extra cells.
    EXPECT_EQ(At(1, "5|6").Board().SaveCells(), "5|6|0|0|0|0|0|0|0");
    EXPECT_EQ(At(1, Cells(12, {{11, "7"}}, "1")).Board().SaveCells(), "1|1|1|1|1|1|1|1|1");
}

TEST_F(Merge4Doors, TheStageShownFollowsTheLevelAndKeepsAWaitingDoorsBoard) {
    struct Case {
        int level;
        bool doorWaiting;
        int current; // the stage the window showed before; 0 at its first build
        int stage;
        bool flagAfter;
    } cases[] = {
        // A new run, and first builds by the level alone.
        {1, false, 0, 1, false},
        {5, false, 0, 2, false},
        {7, false, 0, 3, false},
        // The door into stage 2 waits, then the one into stage 3; the chain climbed on past the unlock level is
        // still shown the board whose door waits.
        {4, true, 0, 1, true},
        {6, true, 0, 2, true},
        {7, true, 0, 2, true},
        // A stage chosen before stays.
        {5, false, 2, 2, false},
        {5, false, 3, 3, false},
    };
    for (const Case& c : cases) {
        Doors().Merge4ShowLevel = c.level;
        Doors().Merge4NeedOpenDoor = c.doorWaiting;
        EXPECT_EQ(MergeDoors::ChooseStage(Doors(), c.current, 3), c.stage) << c.level << " " << c.doorWaiting;
        EXPECT_EQ(Doors().Merge4NeedOpenDoor, c.flagAfter) << c.level << " " << c.doorWaiting;
    }
    EXPECT_EQ(MergeDoors::StageCap(1, 3), 4);
    EXPECT_EQ(MergeDoors::StageCap(2, 3), std::numeric_limits<int>::max());
}

TEST_F(Merge4Doors, TheMergeThatUnlocksADoorSavesItWithTheLevelSoAKillOrAFurtherMergeKeepsTheBoard) {
    // Stage 2 (no cap): two main 5 and two main 6 on a 4 x 4 board.
    DoorBoard board = At(5, Cells(16, {{3, "31"}, {4, "5"}, {5, "5"}, {8, "6"}}));
    ASSERT_EQ(board.Stage(), 2);
    Rolls rolls;
    DoorBoard::Merged merged = board.ChangeTwoItem(4, 5, false, kDay, rolls);
    EXPECT_TRUE(merged.newLevel);
    EXPECT_TRUE(merged.doorUnlocked);
    EXPECT_TRUE(merged.keyFlies);
    EXPECT_EQ(Doors().Merge4ShowLevel, 6);
    EXPECT_TRUE(Doors().Merge4NeedOpenDoor) << "saved with the level, before the key flies";

    // Killed before the key landed: the same 4 x 4 board comes back.
    DoorBoard again = Restarted();
    EXPECT_EQ(again.Stage(), 2);
    EXPECT_EQ(again.Board().At(5).token.id, 6);

    // One level further before entering: still the board whose door waits, not the next stage's grid.
    merged = again.ChangeTwoItem(5, 8, false, kDay, rolls);
    EXPECT_TRUE(merged.newLevel);
    EXPECT_FALSE(merged.doorUnlocked);
    EXPECT_EQ(Doors().Merge4ShowLevel, 7);
    DoorBoard later = Restarted();
    EXPECT_EQ(later.Stage(), 2);
    EXPECT_EQ(later.Width(), 4);
    EXPECT_EQ(later.Board().At(8).token.id, 7);
    EXPECT_EQ(later.DoorCell(), 3);
}

TEST_F(Merge4Doors, ALevelThatUnlocksNoStageLeavesNoDoorWaiting) {
    DoorBoard board = At(1, Cells(9, {{0, "31"}, {1, "1"}, {2, "1"}}));
    Rolls rolls;
    const DoorBoard::Merged merged = board.ChangeTwoItem(1, 2, false, kDay, rolls);
    EXPECT_TRUE(merged.newLevel);
    EXPECT_FALSE(merged.doorUnlocked);
    EXPECT_FALSE(Doors().Merge4NeedOpenDoor);
    EXPECT_EQ(Restarted().Stage(), 1);
}

TEST_F(Merge4Doors, EqualItemsAtTheCapChangePlacesAndAskForTheNextStageOnlyOnceItsDoorIsOpen) {
    for (const bool doorOpen : {false, true}) {
        // Level 4 opens the door into stage 2; below it two main 4 came back from the store.
        Doors().Merge4NeedOpenDoor = doorOpen;
        DoorBoard board = At(doorOpen ? 4 : 3, Cells(9, {{0, "31"}, {1, "4"}, {2, "4"}, {3, "3"}, {4, "3"}}));
        ASSERT_EQ(board.Stage(), 1);
        Rolls rolls;
        DoorBoard::Merged merged = board.ChangeTwoItem(1, 2, false, kDay, rolls);
        EXPECT_EQ(merged.outcome.result, MergeCore::DropResult::Exchanged);
        EXPECT_EQ(merged.stageTips, doorOpen);
        // Below the cap they merge; nothing is dropped on the door, nor is the door dragged.
        merged = board.ChangeTwoItem(3, 4, false, kDay, rolls);
        EXPECT_EQ(merged.outcome.result, MergeCore::DropResult::Merged);
        EXPECT_FALSE(merged.stageTips);
        EXPECT_FALSE(board.AcceptsDrop(4, 0, false));
        EXPECT_FALSE(board.CanDrag(0));
    }
}

TEST_F(Merge4Doors, AMergeSpillsItsRewardsAndStoresWhatFindsNoCellOnTheMergedItem) {
    // Main 3 spills a coin and two tools; one cell is free.
    DoorBoard board = At(2, Cells(9, {{1, "2"}, {2, "2"}, {5, "0"}}, "17"));
    Rolls rolls;
    const DoorBoard::Merged merged = board.ChangeTwoItem(1, 2, false, kDay, rolls);
    EXPECT_TRUE(merged.rewarded);
    ASSERT_EQ(merged.rewards.spilled.size(), 2u); // the freed cell 1 and cell 5
    EXPECT_EQ(merged.rewards.stored.size(), 1u);
    const DoorBoard again = Restarted();
    EXPECT_THAT(again.Board().mergeSaveItems, ElementsAre(2));
    EXPECT_EQ(again.Board().At(2).stored.size(), 1u);
    EXPECT_EQ(Doors().Merge4ShowLevel, 3);
}

TEST_F(Merge4Doors, TheFirstTopMainItemGrantsTheBigRewardOnce) {
    DoorBoard board = At(12, Cells(25, {{0, "12"}, {1, "12"}, {2, "12"}, {3, "12"}}));
    board.bigReward = MergeDoors::BigRewardConfig();
    const int coins = PlayerData::GoldCoin();
    Rolls rolls;
    DoorBoard::Merged merged = board.ChangeTwoItem(0, 1, false, kDay, rolls);
    EXPECT_TRUE(merged.bigReward);
    EXPECT_TRUE(merged.topItem);
    EXPECT_TRUE(Doors().Merge4GetBigReward);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
    // Noted with its run, so that the account's other device, which may reach the top item apart, is paid once.
    EXPECT_TRUE(PlayerData::GetSettledRuns().PaidFor(
        int(ActivityType::Merge4), Doors().GetActivityInfo(ActivityType::Merge4).EndTime, MergeU::kTopItemPart));
    // The top item holds its click rewards, given out a tap at a time.
    EXPECT_THAT(board.Board().At(1).top, ElementsAre(14, 32));
    merged = board.ChangeTwoItem(2, 3, false, kDay, rolls);
    EXPECT_FALSE(merged.bigReward);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
}

TEST_F(Merge4Doors, ASecondTapCollectsOrOpensInTheSameSaveAsTheCellEmpties) {
    DoorBoard board = At(1, Cells(9, {{0, "31"}, {1, "14"}, {2, "22"}, {3, "13"}, {4, "5"}}));
    const int coins = PlayerData::GoldCoin();
    Rolls rolls;
    EXPECT_EQ(board.SecondTap(1, rolls).act, DoorBoard::Act::Collected);
    EXPECT_EQ(board.SecondTap(2, rolls).act, DoorBoard::Act::BoxOpened);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 55);
    EXPECT_EQ(board.SecondTap(4, rolls).act, DoorBoard::Act::Click);
    EXPECT_EQ(board.SecondTap(0, rolls).act, DoorBoard::Act::Door);
    // A top item with nothing stored leaves the board at this tap.
    const DoorBoard::Tapped top = board.SecondTap(3, rolls);
    EXPECT_TRUE(top.top.removed);
    const DoorBoard again = Restarted();
    EXPECT_EQ(again.Board().SaveCells(), "31|0|0|0|5|0|0|0|0");
}

TEST_F(Merge4Doors, ABoxCostsOneOnTheFirstStageAndTheMultipliersPriceLaterAndNeverHalfOpens) {
    // Stage 1: x4 saved, one box spent, the drop follows the level shown.
    PrefsU::SetInt("Merge4Multiple", 3);
    DoorBoard first = At(1, Cells(9, {}));
    Rolls rolls{0, 99};
    DoorBoard::Opened opened = first.OnClickBox(false, false, rolls);
    EXPECT_EQ(opened.result, DoorBoard::Open::Done);
    EXPECT_EQ(opened.cost, 1);
    EXPECT_EQ(opened.id, 1);
    EXPECT_EQ(Doors().Merge4ItemNum, 4);
    EXPECT_EQ(Restarted().Board().At(opened.cell).token.id, 1) << "the box is spent in the save of its item";

    // Stage 2 with x4 and three boxes: the out-of-boxes window, nothing spent.
    Doors().Merge4ItemNum = 3;
    DoorBoard second = At(5, Cells(16, {{3, "31"}}));
    opened = second.OnClickBox(false, false, rolls);
    EXPECT_EQ(opened.result, DoorBoard::Open::NoBox);
    EXPECT_EQ(Doors().Merge4ItemNum, 3);
    Doors().Merge4ItemNum = 4;
    Rolls high{0, 97};
    opened = second.OnClickBox(false, false, high);
    EXPECT_EQ(opened.cost, 4);
    EXPECT_EQ(opened.id, 5);
    EXPECT_EQ(Doors().Merge4ItemNum, 0);
}

TEST_F(Merge4Doors, ABoxWaitsForStoredItemsAndTheTutorialsBoxLandsOnTheSixthEmptyCell) {
    Rolls rolls;
    DoorBoard waiting = At(1, Cells(9, {{0, "31"}, {4, "2"}}), "4_14");
    EXPECT_EQ(waiting.OnClickBox(false, false, rolls).result, DoorBoard::Open::Held);
    EXPECT_EQ(Doors().Merge4ItemNum, 5);
    DoorBoard board = At(1, Cells(9, {{0, "31"}, {4, "2"}}));
    EXPECT_EQ(board.OnClickBox(true, false, rolls).result, DoorBoard::Open::Held) << "while a new level shows";
    const DoorBoard::Opened guided = board.OnClickBox(false, true, rolls);
    EXPECT_EQ(guided.cell, 7); // of the empty cells 1, 2, 3, 5, 6, 7 and 8, the sixth
    EXPECT_FALSE(guided.guideEnded);
    // Too few empty cells for the tutorial's place: it ends and the cell is drawn.
    DoorBoard crowded = At(1, Cells(9, {{0, "31"}, {1, "0"}, {2, "0"}}, "5"));
    const DoorBoard::Opened ended = crowded.OnClickBox(false, true, rolls);
    EXPECT_TRUE(ended.guideEnded);
    EXPECT_EQ(ended.cell, 1);
    // A full board spends nothing.
    const int boxes = Doors().Merge4ItemNum;
    DoorBoard full = At(1, Cells(9, {}, "5"));
    EXPECT_EQ(full.OnClickBox(false, false, rolls).result, DoorBoard::Open::NoRoom);
    EXPECT_EQ(Doors().Merge4ItemNum, boxes);
}

TEST_F(Merge4Doors, TheMultiplierStepsAndTheDropLevels) {
    struct Click {
        int from, boxes, to;
        bool tip;
    } clicks[] = {{1, 1, 1, true}, {1, 2, 2, false}, {2, 3, 1, false}, {2, 4, 3, false}, {3, 99, 1, false}};
    for (const Click& c : clicks) {
        const MergeDoors::MultipleClick next = MergeDoors::NextMultiple(c.from, c.boxes);
        EXPECT_EQ(next.value, c.to) << c.from << " " << c.boxes;
        EXPECT_EQ(next.needMoreTip, c.tip) << c.from << " " << c.boxes;
    }
    struct Drop {
        int stage, showLevel, multiple, roll, id;
    } drops[] = {{1, 1, 3, 99, 1}, {1, 2, 1, 79, 1}, {1, 2, 1, 80, 2}, {1, 5, 1, 87, 1}, {1, 5, 1, 88, 2},
                 {1, 5, 1, 96, 3}, {2, 5, 1, 0, 1},  {2, 5, 2, 95, 3}, {2, 5, 3, 96, 5}};
    for (const Drop& d : drops)
        EXPECT_EQ(MergeDoors::DropLevel(d.stage, d.showLevel, d.multiple, d.roll), d.id)
            << d.stage << " " << d.showLevel << " " << d.multiple << " " << d.roll;
    PrefsU::SetInt("Merge4Multiple", 7);
    EXPECT_EQ(MergeDoors::GetMultiple(), 1);
}

TEST_F(Merge4Doors, TheStoreTakesAnItemWithWhatItCarriesAndABubbleAsTheFirstCoin) {
    DoorBoard board = At(5, Cells(16, {{3, "31"}, {0, "13"}, {1, Bubble(6)}, {2, "24"}}, "5"), "0_23+14,32");
    ASSERT_EQ(board.Board().LiveBubbles(), 1);
    EXPECT_TRUE(board.PutIntoStorage(0));
    EXPECT_TRUE(board.PutIntoStorage(1));
    EXPECT_EQ(board.Board().LiveBubbles(), 0) << "a stored bubble no longer counts against the cap";
    EXPECT_TRUE(board.PutIntoStorage(2));
    EXPECT_EQ(Doors().Merge4RepositoryID, "13_23_24_14_14_32");
    EXPECT_EQ(Doors().Merge4SaveID, "");
    // Killed now, on a board with one free cell: the main item comes back first, and then there is no room.
    Doors().Merge4ShowScore = Cells(16, {{3, "31"}, {0, "0"}}, "5");
    Doors().SaveData();
    DoorBoard again = Restarted();
    Rolls rolls;
    const DoorBoard::TakenOut out = again.OnClickRepository(rolls);
    EXPECT_EQ(out.id, 13);
    EXPECT_EQ(out.cell, 0);
    EXPECT_EQ(Doors().Merge4RepositoryID, "23_24_14_14_32");
    EXPECT_EQ(Restarted().Board().At(0).token.id, 13);
    EXPECT_TRUE(again.OnClickRepository(rolls).noRoom);
    EXPECT_EQ(again.Storage().Count(), 5);
}

TEST_F(Merge4Doors, EnteringTheDoorSweepsTheBoardAndTheStoreIntoOneStoreKeepingPrizes) {
    Doors().Merge4RepositoryID = "14_32";
    Doors().Merge4NeedOpenDoor = true;
    // Stage 1 with its door open: a main 3 holding a stored tool and a prize, a bubble, a box, a covered main 2.
    DoorBoard board =
        At(4, Cells(9, {{0, "31"}, {1, "3"}, {2, Bubble(4)}, {3, "18"}, {4, "24"}, {5, "2_0_1"}}), "1_23+32");
    ASSERT_EQ(board.Stage(), 1);
    board.OpenDoor(kDay);
    EXPECT_EQ(Doors().Merge4RepositoryID, "2_3_23_24_18_14_14_32_32");
    EXPECT_EQ(Doors().Merge4SaveID, "");
    EXPECT_FALSE(Doors().Merge4NeedOpenDoor);
    EXPECT_EQ(board.Stage(), 2);
    EXPECT_EQ(board.Width(), 4);
    EXPECT_EQ(board.Board().At(3).token.id, 31);
    EXPECT_EQ(board.Board().At(5).cover, 1);
    EXPECT_THAT(board.Storage().ItemIds(), ElementsAre(2, 3, 23, 24, 18, 14, 14, 32, 32));
    // A restart finds the next stage and the same store.
    const DoorBoard again = Restarted();
    EXPECT_EQ(again.Stage(), 2);
    EXPECT_EQ(again.Board().SaveCells(), board.Board().SaveCells());
    EXPECT_EQ(again.Storage().Count(), 9);
}

TEST_F(Merge4Doors, AFullBoardIsADeadlockOnlyWhenNothingCanMergeOrBeTapped) {
    struct Case {
        const char* why;
        std::vector<std::pair<int, std::string>> cells;
        bool deadlock;
    } cases[] = {
        {"a free cell", {{8, "0"}}, false},
        {"nothing pairs", {}, true},
        {"two equal uncovered", {{1, "8"}, {2, "8"}}, false},
        {"one uncovered, one under a layer", {{1, "8"}, {2, "8_0_1"}}, false},
        {"both under a layer", {{1, "8_0_1"}, {2, "8_0_1"}}, true},
        {"under two layers", {{1, "8"}, {2, "8_0_2"}}, true},
        {"a coin to tap", {{1, "14"}}, false},
        {"the top box to tap", {{1, "22"}}, false},
        {"top items do not pair", {{1, "13"}, {2, "13"}}, true},
        {"a bubble does not pair", {{1, "8"}, {2, Bubble(8)}}, true},
    };
    // A 5 x 5 board of distinct main and tool items round a door.
    std::vector<std::string> distinct = {"31", "1", "2", "3", "4", "5", "6", "7", "9", "10", "11", "12", "23", "24"};
    for (Case& c : cases) {
        std::vector<std::string> cells(25, "0");
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = i < distinct.size() ? distinct[i] : "19_0_2";
        for (const auto& [grid, token] : c.cells) cells[size_t(grid)] = token;
        const std::string text = Strings::Join(cells, "|");
        EXPECT_EQ(At(7, text).IsDeadlock(), c.deadlock) << c.why;
    }
    // Only the door uncovered: no deadlock.
    EXPECT_FALSE(At(7, Cells(25, {{0, "31"}}, "19_0_2")).IsDeadlock());
}

TEST_F(Merge4Doors, OnlyAProfileItemOfTheBorderKindIsTheBigRewardsBorder) {
    const RewardConfigSet withBorder{
        {{.itemId = ItemId::GoldCoin, .rewardCount = 1500}, {.itemId = ItemId::Item_ProfileItem, .rewardCount = 1010}}};
    const std::optional<RewardConfig> border = MergeBigReward::BorderReward(withBorder);
    ASSERT_TRUE(border);
    EXPECT_EQ(border->rewardCount, 1010);
    const RewardConfigSet coinsOnly{{{.itemId = ItemId::GoldCoin, .rewardCount = 1500}}};
    EXPECT_FALSE(MergeBigReward::BorderReward(coinsOnly));
}

TEST_F(Merge4Doors, ABubbleIsBoughtOpenWithItsPriceInTheFrameThatFreesItAndAnAdvertPaysTwoBoxes) {
    Merge4ItemCFG::items["6"].Cost = 30;
    DoorBoard board = At(6, Cells(16, {{3, "31"}, {0, Bubble(6)}, {1, "6"}}));
    PlayerData::SetGoldCoin(29);
    EXPECT_EQ(board.BuyBubble(0), DoorBoard::Bought::NoCoins);
    EXPECT_EQ(board.BuyBubble(1), DoorBoard::Bought::NoBubble);
    PlayerData::SetGoldCoin(100);
    EXPECT_EQ(board.BuyBubble(0), DoorBoard::Bought::Bought);
    EXPECT_EQ(PlayerData::GoldCoin(), 70);
    EXPECT_EQ(board.Board().LiveBubbles(), 0);
    EXPECT_EQ(Restarted().Board().At(0).token.ToString(), "6");

    const int today = PlayerData::Merge4AdDailyTimes();
    DoorBoard::OnAdvertRewarded();
    EXPECT_EQ(Doors().Merge4ItemNum, 7);
    EXPECT_EQ(PlayerData::Merge4AdDailyTimes(), today + 1);
}

TEST_F(Merge4Doors, TheIdleHintPointsAtTheTopItemThenAMainPairThenATopCoinThenTheStoreThenACoinPair) {
    struct Case {
        const char* why;
        std::vector<std::pair<int, std::string>> cells;
        bool storageVisible;
        int tap;
        std::pair<int, int> pair;
        bool storage;
    } cases[] = {
        {"the top main item first", {{0, "5"}, {1, "5"}, {6, "13"}}, true, 6, {-1, -1}, false},
        {"a main pair, the second half-covered", {{0, "5"}, {1, "17"}, {2, "5_0_1"}}, true, -1, {0, 2}, false},
        {"under two layers is no partner", {{0, "5"}, {1, "17"}, {2, "5_0_2"}}, true, 1, {-1, -1}, false},
        {"a top coin to tap", {{0, "17"}, {1, "14"}, {2, "14"}}, true, 0, {-1, -1}, false},
        {"the store, once, with room", {{1, "14"}, {2, "14"}}, true, -1, {-1, -1}, true},
        {"a coin pair without the store", {{1, "14"}, {2, "14"}}, false, -1, {1, 2}, false},
        {"a lone item: nothing", {{1, "7"}}, false, -1, {-1, -1}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, std::string>> cells = c.cells;
        cells.emplace_back(3, "31");
        std::vector<std::string> all(16, "0");
        for (const auto& [grid, token] : cells) all[size_t(grid)] = token;
        const std::string text = Strings::Join(all, "|");
        const DoorBoard board = At(5, text);
        Rolls rolls;
        const MergeDoors::IdleHint hint = MergeDoors::ChooseIdleHint(board.Board(), c.storageVisible, false, rolls);
        EXPECT_EQ(hint.tap, c.tap) << c.why;
        EXPECT_EQ(hint.pair, c.pair) << c.why;
        EXPECT_EQ(hint.storage, c.storage) << c.why;
    }
}

TEST_F(Merge4Doors, TheHeadBorderShowsOnceARunWhileTheBigRewardWaits) {
    ProfileItemsCFG::items["1010"] = {
        .Id = 1010, .Type = 2, .SubType = 2, .SubId = 61, .ValidTime = "2020-01-01 00:00:00,2099-01-01 00:00:00"};
    GameMgr::isProfileItemDownloaded = true;
    const int64_t now = TimeU::Now();
    EXPECT_TRUE(MergeBigReward::NeedShowHeadBorder(Merge4View::kBigReward, now));
    EXPECT_FALSE(MergeBigReward::NeedShowHeadBorder(Merge4View::kBigReward,
                                                    Doors().GetActivityInfo(ActivityType::Merge4).EndTime));
    PrefsU::SetInt(MergeDoors::kHeadBorderShownPref, 1);
    EXPECT_FALSE(MergeBigReward::NeedShowHeadBorder(Merge4View::kBigReward, now));
    PrefsU::SetInt(MergeDoors::kHeadBorderShownPref, 0);
    Doors().Merge4GetBigReward = true;
    EXPECT_FALSE(MergeBigReward::NeedShowHeadBorder(Merge4View::kBigReward, now));
    // A big reward without a border has nothing to show.
    Doors().Merge4GetBigReward = false;
    Merge4ItemCFG::items["1001"].Reward = "2_500|2_1010";
    EXPECT_FALSE(MergeBigReward::NeedShowHeadBorder(Merge4View::kBigReward, now));
    GameMgr::isProfileItemDownloaded = false;
}

TEST(Merge4DoorsScreen, TheBoardShrinksOnShortScreensNeverBelowItsFloorAndRefusesABannerWithoutRoom) {
    struct Case {
        float height, notch;
        int rows;
        bool banner;
        float scale;
    } cases[] = {
        {2400, 0, 7, true, 1.0f},                      // tall: the banner's room and the full board
        {1920, 0, 7, false, 0.84f},                    // short: no banner, the floor
        {2200, 80, 7, false, (2200 - 1007) / 1238.0f}, // a notch: no banner, the board shrinks
        {1920, 0, 5, false, 1.0f},                     // a board that fits stands at full size
    };
    for (const Case& c : cases) {
        const MergeDoors::BoardLayout layout = MergeDoors::LayOutBoard(c.height, c.notch, true, c.rows);
        EXPECT_EQ(layout.banner, c.banner) << c.height;
        EXPECT_EQ(layout.bottom, c.banner ? 140 : 0) << c.height;
        EXPECT_EQ(layout.top, c.notch);
        EXPECT_NEAR(layout.scale, c.scale, 1e-4) << c.height;
    }
    EXPECT_FALSE(MergeDoors::LayOutBoard(2400, 0, false, 7).banner);

    // The slider stops at its ends.
    EXPECT_FLOAT_EQ(MergeDoors::SliderShift(2000, 900, 0, 500), -500);
    EXPECT_FLOAT_EQ(MergeDoors::SliderShift(2000, 900, 0, 1500), -1100);
    EXPECT_FLOAT_EQ(MergeDoors::SliderShift(2000, 900, -400, -300), 300);
    EXPECT_FLOAT_EQ(MergeDoors::SliderShift(2000, 900, -200, -300), 200);

    using Digits = std::array<std::string, 3>;
    EXPECT_EQ(MergeDoors::CountdownDigits(90 * 60000), (Digits{"01", "30", "00"}));
    EXPECT_EQ(MergeDoors::CountdownDigits(45000), (Digits{"00", "00", "45"}));
    EXPECT_EQ(MergeDoors::CountdownDigits(-5), (Digits{"00", "00", "00"}));
    EXPECT_EQ(MergeDoors::CountdownDigits(int64_t{100} * 3600000 + 61000), (Digits{"100", "01", "01"}));
}

TEST(Merge4DoorsScreen, TheBubbleTipLeansInwardsOnlyBeyond180UnitsFromTheBoardsMiddle) {
    const std::pair<float, DirectionType> cases[] = {{-510, DirectionType::LeftUp}, {-180.5f, DirectionType::LeftUp},
                                                     {-180, DirectionType::Up},     {0, DirectionType::Up},
                                                     {180, DirectionType::Up},      {180.5f, DirectionType::RightUp},
                                                     {340, DirectionType::RightUp}};
    for (const auto& [x, direction] : cases) EXPECT_EQ(MergeU::BubbleTipDirection(x), direction) << x;
}

TEST_F(Merge4Doors, TheDoorSwallowsTheBoardDiagonalByDiagonalFromTheTopLeft) {
    const DoorBoard board = At(1, Cells(9, {{1, "5"}, {3, "6"}, {4, "31"}, {8, "7_0_1"}}));
    const std::vector<std::vector<int>> groups = MergeDoors::SwallowGroups(board.Board(), board.Width());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_THAT(groups[0], ElementsAre(1, 3));
    EXPECT_THAT(groups[1], ElementsAre(4));
    EXPECT_THAT(groups[2], ElementsAre(8));
}

TEST_F(Merge4Doors, AnUnlockLevelOnABoardWithoutADoorFliesNoKey) {
    // A stage 2 board saved without its door (an older layout): the level still unlocks stage 3.
    DoorBoard board = At(5, Cells(16, {{4, "5"}, {5, "5"}}));
    Rolls rolls;
    const DoorBoard::Merged merged = board.ChangeTwoItem(4, 5, false, kDay, rolls);
    EXPECT_TRUE(merged.doorUnlocked);
    EXPECT_FALSE(merged.keyFlies) << "the window must lift its mask itself";
}

TEST_F(Merge4Doors, GuidesShowOnceAPlayerAndTheStoreShowsEmptyOnlyOnADeadlock) {
    for (const MergeDoors::GuideType type :
         {MergeDoors::kNormalGuide, MergeDoors::kDeadlockRepositoryGuide, MergeDoors::kMultipleGuide}) {
        EXPECT_TRUE(MergeDoors::IsShowGuideState(type)) << type;
        MergeDoors::SetGuideState(type);
        EXPECT_FALSE(MergeDoors::IsShowGuideState(type)) << type;
    }
    EXPECT_EQ(Doors().GetActivityInfo(ActivityType::Merge4).GuideState, (1 << 1) | (1 << 6));
    EXPECT_EQ(PrefsU::GetInt(MergeDoors::kMultipleGuidePref, 0), 1);
    EXPECT_TRUE(MergeDoors::MaxItemGuideDue(17));
    EXPECT_FALSE(MergeDoors::MaxItemGuideDue(16));
    EXPECT_FALSE(MergeDoors::MaxItemGuideDue(13)) << "a top main item has its own presentation";
    MergeDoors::SetGuideState(MergeDoors::kMaxItemGuide);
    EXPECT_FALSE(MergeDoors::MaxItemGuideDue(22));

    // A full board of distinct items behind a covered corner: a deadlock, so the empty store shows.
    std::vector<std::string> cells = {"19_0_2", "31", "1", "2", "3", "4", "5", "6", "7"};
    const std::string text = Strings::Join(cells, "|");
    DoorBoard stuck = At(1, text);
    EXPECT_TRUE(stuck.IsDeadlock());
    EXPECT_TRUE(stuck.StorageShown());
    EXPECT_EQ(stuck.DeadlockGuideItem(), 2);
    // Once an item went in, the store stays shown after the deadlock ends.
    EXPECT_TRUE(stuck.PutIntoStorage(2));
    EXPECT_FALSE(stuck.IsDeadlock());
    EXPECT_TRUE(stuck.StorageShown());
    // An empty store on a board with room gives its place to the advert button.
    Doors().Merge4RepositoryID.clear();
    EXPECT_FALSE(At(1, Cells(9, {{1, "31"}})).StorageShown());
}

namespace {

class Merge4DoorsContent : public testing::Test {
protected:
    Merge4DoorsContent() {
        CfgFiles::LoadAll();
        PlayerServer::Init();
    }
};

}

TEST_F(Merge4DoorsContent, StagesGrowToAtMost49CellsAndEveryStageButTheLastHoldsItsDoor) {
    int id = 0, cells = 0;
    const int stages = MergeDoors::StageCount();
    ASSERT_GE(stages, 2);
    for (const Merge4StageVo& stage : Merge4StageCFG::Rows()) {
        EXPECT_EQ(stage.Id, ++id);
        const int size = stage.MapWidth * stage.MapHeight;
        EXPECT_LE(stage.MapWidth, 7);
        EXPECT_LE(stage.MapHeight, 7);
        EXPECT_GE(size, cells) << "stage " << stage.Id << " is smaller than the one before";
        cells = size;
        if (stage.Id == 1) EXPECT_LE(stage.UnlockLevel, 1);
        int doors = 0;
        for (int grid = 0; grid < size; ++grid) {
            const Merge4MapVo* cell = Merge4MapCFG::getVo(stage.Id * 100 + grid + 1);
            ASSERT_TRUE(cell) << "stage " << stage.Id << " cell " << grid;
            if (cell->ItemId == 0) {
                EXPECT_EQ(cell->CoverId, 0) << "a cover over nothing on stage " << stage.Id << " cell " << grid;
                continue;
            }
            ASSERT_TRUE(Merge4ItemCFG::getVo(cell->ItemId)) << cell->ItemId;
            if (MergeDoors::TypeOf(cell->ItemId) == MergeDoors::kDoor) ++doors;
        }
        EXPECT_EQ(doors, stage.Id < stages ? 1 : 0) << "stage " << stage.Id;
    }
    for (const Merge4MapVo& cell : Merge4MapCFG::Rows()) {
        const Merge4StageVo* stage = Merge4StageCFG::getVo(cell.Id / 100);
        ASSERT_TRUE(stage) << cell.Id;
        EXPECT_LT(cell.Id % 100 - 1, stage->MapWidth * stage->MapHeight) << cell.Id;
    }
}

TEST_F(Merge4DoorsContent, ChainsGrowByOneIdToTheirTopAndTheFirstStageOpensWithTheTutorialsPair) {
    const struct {
        int first, top, type;
    } chains[] = {{1, 13, 1}, {14, 17, 2}, {18, 22, 3}, {23, 30, 5}};
    for (const auto& chain : chains)
        for (int id = chain.first; id <= chain.top; ++id) {
            const Merge4ItemVo* row = Merge4ItemCFG::getVo(id);
            ASSERT_TRUE(row) << id;
            EXPECT_EQ(row->Type, chain.type) << id;
            EXPECT_EQ(row->Idx, id - chain.first + 1) << id;
            EXPECT_EQ(row->Level, chain.top - id + 1) << id;
        }
    EXPECT_EQ(ActivityMgr::GetMerge4ItemId(Merge4ItemType::Coin, 1), 14);
    for (const Merge4ItemVo& item : Merge4ItemCFG::Rows()) {
        for (int id : MergeCore::ExpandRewardIds(item.ClickReward))
            EXPECT_TRUE(Merge4ItemCFG::getVo(id)) << item.Id << " gives " << id;
        if (item.Type == MergeDoors::kMain || item.Type == MergeDoors::kBranch)
            for (int id : MergeCore::ExpandRewardIds(item.Reward))
                EXPECT_TRUE(Merge4ItemCFG::getVo(id)) << item.Id << " spills " << id;
        if (item.Type == MergeDoors::kReward) EXPECT_TRUE(RewardConfig::ParseStr(item.Reward, true)) << item.Id;
    }
    ASSERT_TRUE(MergeDoors::BigRewardConfig());
    // The big reward's frame is a profile item the game knows, on offer while the event's season runs.
    const Merge4ItemVo* big = Merge4ItemCFG::getVo(MergeDoors::kBigRewardRow);
    ASSERT_NE(big->Reward.find("51_1010"), std::string::npos);
    ASSERT_TRUE(ProfileItemsCFG::getVo(1010));
    EXPECT_EQ(ProfileItemsCFG::getVo(1010)->SubId, int(ActivityType::Merge4));

    // The first stage: the tutorial's box lands on the sixth empty cell, which is the one cell that takes the
    // tutorial's drop, and the item waiting on the marked cell merges onto it there.
    DoorBoard board;
    board.ReadStageCount();
    board.Build(kDay);
    const std::vector<int> empty = board.Board().EmptyCells(false);
    ASSERT_GT(empty.size(), size_t(MergeDoors::kGuideBoxPlace));
    const int drop = MergeCore::TraitsOf(4).guideDrop[0];
    ASSERT_EQ(empty[MergeDoors::kGuideBoxPlace], drop);
    board.Board().Place(drop, 1);
    EXPECT_TRUE(board.AcceptsDrop(Merge4GuideAlert::kMarkedCell, drop, true));
    EXPECT_TRUE(board.Board().WouldMerge(Merge4GuideAlert::kMarkedCell, drop));
}

TEST_F(Merge4Doors, TheConsolesBoardWithoutMovesIsADeadlock) {
    const std::optional<std::string> cells = MergeDoors::DeadlockBoardCells(9);
    ASSERT_TRUE(cells);
    EXPECT_EQ(*cells, "13|1_0_1|2_0_1|3_0_1|4_0_1|5_0_1|6_0_1|7_0_1|8_0_1");
    DoorBoard stuck = At(1, *cells);
    EXPECT_TRUE(stuck.IsDeadlock());
    EXPECT_TRUE(stuck.StorageShown());
    EXPECT_EQ(stuck.DeadlockGuideItem(), 0);
}
