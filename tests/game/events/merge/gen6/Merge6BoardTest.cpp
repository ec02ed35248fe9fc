// The order merge board's rules, played without a window: the record and its pass, the food a generator makes,
// taps, merges and the queues they leave, what the orders can serve, serving, the rescue and dead-lock refresh
// orders, and the energy clock. The fixture lays small boards over the shipped tables.
#include "game/events/merge/gen6/Merge6Board.h"
#include "engine/core/Strings.h"

#include "engine/core/Json.h"
#include "engine/scene/Node.h"
#include "game/config/CfgFiles.h"
#include "game/config/MergeTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen6/Merge6Energy.h"
#include "game/events/merge/gen6/Merge6ViewGM.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/resources/ResU.h"
#include "lab/MergeCells.h"
#include "tests/engine/core/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

using namespace MergeOrder;
using testing::ElementsAre;

namespace {

using Draws = MergeCells::ScriptedDraws;

const DateTime kNow(2026, 3, 1, 8, 0, 0);

Merge6Data& Record() { return PlayerData::GetMerge6Data(); }

// The shipped tables, a running event and a fresh run.
class Merge6Rules : public testing::Test {
protected:
    Merge6Rules() {
        CfgFiles::LoadAll();
        PlayerServer::Init();
        ActivityData& events = PlayerData::GetActivityData();
        events.activityInfos[int(ActivityType::Merge6)].Id = int(ActivityType::Merge6);
        events.OpenActivity(ActivityType::Merge6, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        // Past the first guide.
        events.SetActivityGuideState(ActivityType::Merge6, 2);
        events.SaveData();
        Merge6Data fresh;
        fresh.ResetPeriod(5, TimeU::Now());
        PlayerData::SetMerge6Data(fresh);
        ActivityMgr::RefreshMerge6UnlockCache();
    }

    // 36 cells from a short list, the rest empty; "x" marks a full cover, "h" a half one.
    static std::string Cells(std::initializer_list<std::string> first, const std::string& rest = "0") {
        std::vector<std::string> cells(first);
        while (cells.size() < size_t(kGridCount)) cells.push_back(rest);
        return Strings::Join(cells, "|");
    }
    // Saved orders of table rows or of board-made needs.
    static ::Merge6OrderData Table(int id, int character = 0) {
        ::Merge6OrderData record;
        record.OrderId = id;
        record.CharacterId = character;
        record.RemainTime = -1;
        return record;
    }
    static ::Merge6OrderData Made(const std::string& needs, bool rescue) {
        ::Merge6OrderData record;
        record.IsExtraGenerated = true;
        record.IsRescueGenerated = rescue;
        record.ExtraOrderNeedIds = needs;
        return record;
    }
    // A board as saved, built as an opening builds it.
    static void Save(const std::string& cells, std::vector<::Merge6OrderData> orders = {},
                     const std::string& stored = {}) {
        Record().Merge6ShowScore = cells;
        Record().Merge6SaveID = stored;
        Record().Merge6OrderData = std::move(orders);
        Record().SaveData();
    }
    OrderBoard& Open(bool firstGuide = false) {
        board.emplace();
        board->bubbleMax = 3;
        board->Build(kNow, firstGuide, draws);
        return *board;
    }
    std::string Token(int grid) const { return board->Board().At(grid).token.ToString(); }

    std::optional<OrderBoard> board;
    Draws draws;
};

}

// --- The record ---

TEST(Merge6Record, ANewRecordWritesItsStringsAsNullAndARunsOpeningAsEmpty) {
    const std::string fresh = Json::Write(Merge6Data());
    EXPECT_TRUE(fresh.starts_with(R"({"Merge6SaveID":null,"Merge6UnlockItemID":null,"Merge6ItemNum":0,)"
                                  R"("Merge6ShowScore":null,)"))
        << fresh;
    EXPECT_NE(fresh.find(R"("Vertical6EndlessGiftStep":1,"Merge6Stage":1,)"), std::string::npos);
    EXPECT_NE(fresh.find(R"("Merge6OrderData":[],"Merge6CompletedOnceOrderData":[],)"), std::string::npos);

    Merge6Data opened;
    opened.Merge6TotalOpenTimes = 4;
    opened.Merge6DeadlockRefreshMode = true;
    opened.ResetPeriod(5, 1234);
    const std::string text = Json::Write(opened);
    EXPECT_TRUE(text.starts_with(R"({"Merge6SaveID":"","Merge6UnlockItemID":"","Merge6ItemNum":5,)"
                                 R"("Merge6ShowScore":"",)"))
        << text;
    EXPECT_EQ(opened.Merge6LastRecoverEndTime, 1234);
    EXPECT_EQ(opened.Merge6TotalOpenTimes, 4) << "the open count and the dead-lock fields outlive a run";
    EXPECT_TRUE(opened.Merge6DeadlockRefreshMode);
    EXPECT_FALSE(Json::Read<Merge6Data>(fresh)->Merge6ShowScore.has_value());
    EXPECT_EQ(Json::Read<Merge6Data>(text)->Merge6ShowScore, std::string());
}

TEST(Merge6Record, BoardMadeNeedsReadBackAtMostThreeWholeIds) {
    EXPECT_EQ(BuildExtraOrderNeedIdsString({101, 202, 303}), "101|202|303");
    EXPECT_EQ(BuildExtraOrderNeedIdsString({}), "");
    struct Case {
        std::optional<std::string> raw;
        std::optional<std::vector<int>> ids;
    };
    for (const Case& c :
         {Case{"101|202|303|404", std::vector{101, 202, 303}}, Case{" 101 || x|0|-3|102", std::vector{101, 102}},
          Case{"", std::nullopt}, Case{std::nullopt, std::nullopt}, Case{"x|0", std::nullopt}})
        EXPECT_EQ(ParseExtraOrderNeedIds(c.raw), c.ids) << c.raw.value_or("(none)");
}

TEST_F(Merge6Rules, ItemsMetReadTheirFlagAndThePassPaysEachLevelOnce) {
    Merge6Data& data = Record();
    ActivityMgr::_merge6UnlockCache.reset();
    data.Merge6UnlockItemID = "101_1|102_0|x_1|7";
    EXPECT_TRUE(data.IsItemUnlocked(101));
    EXPECT_FALSE(data.IsItemUnlocked(102));
    EXPECT_FALSE(data.IsItemUnlocked(103));

    // The shipped pass: levels need 1, 3, 5... served orders and pay 2, 2, 3... energy free, 5, 5, 6... paid.
    data.OrderCompleteTimes = 0;
    data.ClaimPassReward(1, true);
    EXPECT_EQ(data.Merge6ItemNum, 5) << "not yet reached";
    EXPECT_EQ(data.GetUnclaimedPassRewardSlotCount(), 0);
    data.OrderCompleteTimes = 5;
    data.ClaimPassReward(3, true);
    data.ClaimPassReward(3, true);
    EXPECT_EQ(data.Merge6ItemNum, 5 + 3);
    EXPECT_EQ(data.FreePassRewardClaimFlag, 8);
    EXPECT_EQ(data.GetUnclaimedPassRewardSlotCount(), 2) << "levels 1 and 2; the paid track waits for the pass";
    EXPECT_EQ(data.GetUnclaimedPassRewardItemNum(), 2 + 2);
    data.IsUnlockPass = true;
    EXPECT_EQ(data.GetUnclaimedPassRewardSlotCount(), 2 + 3);
    EXPECT_EQ(data.GetUnclaimedPassRewardItemNum(), 2 + 2 + 5 + 5 + 6);
    EXPECT_EQ(Json::Read<Merge6Data>(Json::Write(PlayerData::GetMerge6Data()))->Merge6ItemNum, 8) << "saved";
}

// The items met are read from the record the event's check finds: a save taken over from the account's other device
// (by a sign-in that chose the cloud's save) is read as that device met them, and the next item met joins its list,
// where a list kept from the save it replaced answered for it and was written over it.
TEST_F(Merge6Rules, ItemsMetFollowTheRecordTheEventsCheckFinds) {
    Record().Merge6UnlockItemID = "101_1";
    ActivityMgr::SetMerge6ItemUnlocked(102);
    ASSERT_TRUE(Record().IsItemUnlocked(102));
    Merge6Data other = Record();
    other.Merge6UnlockItemID = "201_1";
    PlayerData::SetMerge6Data(other);
    ActivityMgr::CheckMerge6Activity(false);
    EXPECT_FALSE(Record().IsItemUnlocked(102));
    EXPECT_TRUE(Record().IsItemUnlocked(201));
    ActivityMgr::SetMerge6ItemUnlocked(202);
    EXPECT_EQ(Record().Merge6UnlockItemID, "201_1|202_1");
}

TEST_F(Merge6Rules, TheShopsPassAndGiftPackAreRecordedOnTheOpenOrderBoard) {
    MergeU::UnlockMergePass();
    MergeU::RecordMergeGiftPurchase();
    const std::optional<Merge6Data> saved = Json::Read<Merge6Data>(Json::Write(PlayerData::GetMerge6Data()));
    EXPECT_TRUE(saved->IsUnlockPass);
    EXPECT_EQ(saved->MergeGiftBuyTimes, 1);
}

// --- Generators ---

TEST_F(Merge6Rules, AGeneratorsFoodIsBetterOnlyOnceItsBetterFoodsWereMet) {
    struct Case {
        bool two, three;
        int roll, food;
    };
    for (const Case& c : {Case{false, false, 99, 101}, Case{true, false, 89, 101}, Case{true, false, 90, 102},
                          Case{false, true, 90, 103}, Case{false, true, 99, 103}, Case{true, true, 89, 101},
                          Case{true, true, 90, 102}, Case{true, true, 97, 102}, Case{true, true, 98, 103}}) {
        Record().Merge6UnlockItemID = std::string(c.two ? "102_1|" : "") + (c.three ? "103_1" : "");
        ActivityMgr::RefreshMerge6UnlockCache();
        Draws roll{c.roll};
        EXPECT_EQ(GetGenerateFoodId(1, false, Record(), roll), c.food) << c.two << c.three << " " << c.roll;
        EXPECT_EQ(roll.calls, c.two || c.three ? 1 : 0) << "no draw before a better food was met";
    }
    Draws roll{99};
    EXPECT_EQ(GetGenerateFoodId(1, true, Record(), roll), 101) << "the first guide";
    EXPECT_EQ(GetGenerateFoodId(7, false, Record(), roll), 101) << "no such generator";
}

TEST_F(Merge6Rules, ATapSpendsOneEnergyAndTheSavedBoardAlreadyHoldsTheFood) {
    Save(Cells({"1", "101", "0", "0"}, "201"));
    OrderBoard& orders = Open();
    Record().Merge6ItemNum = 1;
    draws.draws = {1}; // the second free cell
    const OrderBoard::Produced produced = orders.OnClickGenerator(0, false, false, draws);
    EXPECT_EQ(produced.result, OrderBoard::Tap::Produced);
    EXPECT_EQ(produced.cell, 3);
    EXPECT_EQ(produced.food, 101);
    EXPECT_EQ(produced.coinCell, -1);
    EXPECT_EQ(Record().Merge6ItemNum, 0);
    EXPECT_EQ(Record().Merge6ShowScore->substr(0, 12), "1|101|0|101|");

    // Without energy: the offer, or once the event is over its notice; nothing changes either way.
    EXPECT_EQ(orders.OnClickGenerator(0, false, false, draws).result, OrderBoard::Tap::NoEnergy);
    EXPECT_EQ(orders.OnClickGenerator(0, true, false, draws).result, OrderBoard::Tap::EventOver);
    Record().Merge6ItemNum = 3;
    // A queued item waiting keeps the generator still.
    orders.Board().At(1).stored = {21};
    orders.Board().mergeSaveItems = {1};
    EXPECT_EQ(orders.OnClickGenerator(0, false, false, draws).result, OrderBoard::Tap::Waiting);
    orders.Board().Place(2, 201);
    EXPECT_EQ(orders.OnClickGenerator(0, false, false, draws).result, OrderBoard::Tap::BoardFull);
    EXPECT_EQ(Record().Merge6ItemNum, 3);
}

TEST_F(Merge6Rules, ALuckyTapThrowsAFirstCoinOnTheFirstOtherEmptyCellAndTheGuidesTapGoesToTheSecondFreeCell) {
    Save(Cells({"1", "0_0_2", "0", "0"}, "201"));
    OrderBoard& orders = Open();
    const OrderBoard::Produced lucky = orders.OnClickGenerator(0, false, false, draws, 103);
    EXPECT_EQ(lucky.crit, 2);
    EXPECT_EQ(lucky.cell, 1) << "a covered empty cell takes a tap's food";
    EXPECT_EQ(lucky.coinCell, 2);
    EXPECT_EQ(lucky.coinId, 21);
    EXPECT_TRUE(lucky.coinGuide) << "the coin guide has not been shown";
    EXPECT_THAT(std::vector({Token(1), Token(2)}), ElementsAre("103_0_2", "21"));
    EXPECT_TRUE(Record().IsItemUnlocked(21));

    // One free cell: the food and no coin.
    const OrderBoard::Produced alone = orders.OnClickGenerator(0, false, false, draws, 102);
    EXPECT_EQ(alone.cell, 3);
    EXPECT_EQ(alone.coinCell, -1);

    Save(Cells({"1", "101", "0", "0", "0"}, "201"));
    OrderBoard& guided = Open(true);
    const OrderBoard::Produced first = guided.OnClickGenerator(0, false, true, draws);
    EXPECT_EQ(first.food, 101);
    EXPECT_EQ(first.cell, 3);
}

// --- Merges and queues ---

TEST_F(Merge6Rules, AMergeMakesTheNextFoodAndASwapTakesItsQueueAndItsPlaceInTheList) {
    Save(Cells({"101", "101", "104", "0", "1", "1"}, "201"), {}, "2_21,22");
    OrderBoard& orders = Open();
    ASSERT_THAT(orders.Board().mergeSaveItems, ElementsAre(2));
    const OrderBoard::Merged merged = orders.ChangeTwoItem(0, 1, kNow, draws, false);
    EXPECT_EQ(merged.outcome.result, MergeCore::DropResult::Merged);
    EXPECT_EQ(Token(1), "102");
    EXPECT_EQ(merged.idx, 2);
    EXPECT_TRUE(Record().IsItemUnlocked(102));

    // The queued 104 moves to an empty cell: the list names its new cell, in memory and saved.
    EXPECT_EQ(orders.ChangeTwoItem(2, 3, kNow, draws, false).outcome.result, MergeCore::DropResult::Moved);
    EXPECT_THAT(orders.Board().mergeSaveItems, ElementsAre(3));
    EXPECT_EQ(Record().Merge6SaveID, "3_21,22");
    // Two generators never merge: they change places with bare ids.
    EXPECT_EQ(orders.ChangeTwoItem(4, 5, kNow, draws, false).outcome.result, MergeCore::DropResult::Exchanged);
}

TEST_F(Merge6Rules, WhenTheBubbleTakesTheLastFreeCellTheMergesRewardsWaitOnTheMergedFood) {
    // Two 104s make a 105, which spills a first coin; the merge frees only the dragged cell.
    Save(Cells({"104", "104", "1"}, "201"));
    OrderBoard& orders = Open();
    draws.draws = {0, 0}; // the bubble's roll wins, on the one free cell
    const OrderBoard::Merged merged = orders.ChangeTwoItem(0, 1, kNow, draws, false);
    ASSERT_TRUE(merged.rewards.bubbleCell);
    EXPECT_TRUE(merged.rewarded);
    EXPECT_EQ(Token(0).substr(0, 4), "105_");
    EXPECT_EQ(Record().Merge6MaxBubbleNum, 1);
    EXPECT_THAT(orders.Board().At(1).stored, ElementsAre(21));
    EXPECT_EQ(Record().Merge6SaveID, "1_21");
    // Until it has a cell, the generators wait.
    orders.Board().EndBubble(0);
    orders.Board().Clear(0);
    EXPECT_EQ(orders.OnClickGenerator(2, false, false, draws).result, OrderBoard::Tap::Waiting);
    ASSERT_TRUE(orders.FlySaveItems(draws));
    EXPECT_EQ(Token(0), "21");
    EXPECT_EQ(Record().Merge6SaveID, "");
}

TEST_F(Merge6Rules, ACoinPaysItsRewardOnTheSecondTapAndLeavesItsCell) {
    Save(Cells({"21", "22_0_1"}, "201"));
    OrderBoard& orders = Open();
    const int coins = PlayerData::GoldCoin();
    ASSERT_TRUE(orders.CollectCoin(0));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 5);
    EXPECT_EQ(Record().Merge6ShowScore->substr(0, 2), "0|");
    EXPECT_FALSE(orders.CollectCoin(1)) << "a covered coin stays";
    EXPECT_FALSE(orders.CollectCoin(0));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 5);
}

// --- Orders ---

TEST_F(Merge6Rules, AFirstOpeningDrawsTheOneTimeOrdersInTableOrderAndALongListIsCutToFour) {
    Save(Cells({"1"}));
    OrderBoard& orders = Open();
    ASSERT_EQ(orders.Bar().Count(), 3);
    EXPECT_EQ(orders.Bar().Record(0)->OrderId, 1);
    EXPECT_THAT(orders.Bar().Needs(0), ElementsAre(102)) << "the first guide's order";
    EXPECT_EQ(orders.Bar().Record(1)->OrderId, 2);
    EXPECT_EQ(orders.Bar().Record(2)->OrderId, 3);
    EXPECT_THAT(std::vector({orders.Bar().Record(0)->CharacterId, orders.Bar().Record(1)->CharacterId,
                             orders.Bar().Record(2)->CharacterId}),
                ElementsAre(0, 1, 2));

    Save(Cells({"1"}), {Table(4), Table(5), Table(6), Table(7), Table(8), Table(9)});
    EXPECT_EQ(Open().Bar().Count(), 4);
    EXPECT_EQ(Record().Merge6OrderData.size(), 4u) << "saved";
}

TEST_F(Merge6Rules, RowsAreDrawnStrictlyAboveTheirMinimumStageAndUpToTheirMaximum) {
    Merge6OrderVo row{.MinStageLevel = 2, .MaxStageLevel = 4};
    EXPECT_FALSE(InStageRange(row, 2));
    EXPECT_TRUE(InStageRange(row, 3));
    EXPECT_TRUE(InStageRange(row, 4));
    EXPECT_FALSE(InStageRange(row, 5));
    // Past the last stage orders keep coming from it.
    Record().Merge6Stage = ActivityMgr::GetMerge6MaxStage() + 1;
    EXPECT_EQ(PickStage(), ActivityMgr::GetMerge6MaxStage());
}

TEST_F(Merge6Rules, NewOrdersTakeTheCustomersNotOnScreenInTurn) {
    Save(Cells({"1"}), {Table(4, 0), Table(5, 2), Table(6, 5)});
    OrderBoard& orders = Open();
    EXPECT_THAT(orders.Bar().CharacterPool(), ElementsAre(1, 3, 4, 6, 7));
    std::vector<int> handed;
    for (int i = 0; i < 5; ++i) handed.push_back(orders.Bar().TakeNextCharacterIdForNewOrder(-1));
    EXPECT_THAT(handed, ElementsAre(1, 3, 4, 6, 7));
    // Run dry, the pool is rebuilt from the saved list as it stands, the omitted slot's customer free again.
    EXPECT_EQ(orders.Bar().TakeNextCharacterIdForNewOrder(0), 0);
    EXPECT_EQ(orders.Bar().TakeNextCharacterIdForNewOrder(0), 1);
}

TEST_F(Merge6Rules, EachOrderCountsTheWholeBoardAndOnlyUncoveredItemsThatAreNoBubble) {
    const std::string bubble = "102_" + std::to_string(MergeCore::EncodeBubbleEnd(kNow.AddSeconds(100)));
    Save(Cells({"102", "103_0_1", bubble}, "201"),
         {Made("102", false), Made("102|103", false), Made("102|102", false)});
    OrderBoard& orders = Open();
    EXPECT_THAT(orders.Satisfaction(0), ElementsAre(true));
    EXPECT_TRUE(orders.Ready(0));
    EXPECT_THAT(orders.Satisfaction(1), ElementsAre(true, false)) << "a half-covered 103 does not count";
    EXPECT_THAT(orders.Satisfaction(2), ElementsAre(true, false)) << "nor does the bubble";
    EXPECT_THAT(ComputeOrderNeedSatisfaction({1, 2, 3, 1}, {1, 2, 3, 1}), ElementsAre(true, true, true));
    EXPECT_TRUE(ComputeOrderNeedSatisfaction({}, {1}).empty());
}

// A saved board-made order whose needs do not read stands as an order of no needs: never ready, however the board
// lies, and named in the log with its slot each time the board opens.
TEST_F(Merge6Rules, ABoardMadeOrderWhoseNeedsDoNotReadIsNeverReadyAndIsLogged) {
    std::vector<std::string> lines;
    const Log::Listener listener = KeepLogLinesWith("RestoredOrders", lines);
    Save(Cells({"1", "102", "102"}), {Made("102", false), Made("x|0", true), Made("102|102", false)});
    OrderBoard& orders = Open();
    EXPECT_TRUE(orders.Bar().Needs(1).empty());
    EXPECT_FALSE(orders.Ready(1));
    EXPECT_TRUE(orders.Ready(0) && orders.Ready(2));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("槽 1"), std::string::npos);
}

TEST_F(Merge6Rules, OrderRewardsReadTheirLastNumberAndBoardMadeOnesDoubleByLevel) {
    struct Case {
        std::string reward;
        int smile, coin;
    };
    for (const Case& c : {Case{"x_7", 7, 0}, Case{"3|5", 3, 5}, Case{"2_4|2_9", 4, 9}, Case{"", 0, 0},
                          Case{"a|b", 0, 0}, Case{"5_|1", 0, 1}})
        EXPECT_EQ(std::pair(ParseOrderReward(c.reward).smile, ParseOrderReward(c.reward).coin),
                  std::pair(c.smile, c.coin))
            << c.reward;
    const OrderRewards made = ComputeBoardGeneratedOrderRewards({101, 102, 103});
    EXPECT_EQ(std::pair(made.smile, made.coin), std::pair(7, 4));
    EXPECT_EQ(ComputeBoardGeneratedOrderRewards({99999}).smile, 1) << "an item without a row";
}

TEST(Merge6Bar, ReadyOrdersComeFirstByTheirSmilesThenTheNearestToReady) {
    // B: one of two filled; A: ready, smile 3; C: ready, smile 5.
    EXPECT_THAT(SortOrderBar({{.slot = 0, .flags = {true, false}, .displayIndex = 0},
                              {.slot = 1, .flags = {true}, .smileReward = 3, .displayIndex = 1},
                              {.slot = 2, .flags = {true}, .smileReward = 5, .displayIndex = 2}}),
                ElementsAre(2, 1, 0));
    // Equal counts: the lower levels missing first; a full tie keeps the current order.
    EXPECT_THAT(SortOrderBar({{.slot = 0, .flags = {true, false}, .uncheckedLevelSum = 4, .displayIndex = 0},
                              {.slot = 1, .flags = {true, false}, .uncheckedLevelSum = 2, .displayIndex = 1},
                              {.slot = 2, .flags = {false, true}, .uncheckedLevelSum = 2, .displayIndex = 2},
                              {.slot = 3, .flags = {false, false, false}, .displayIndex = 3}}),
                ElementsAre(1, 2, 0, 3));
}

// --- Serving ---

TEST_F(Merge6Rules, ServingTakesTheFirstMatchingItemsPaysAtOnceAndReplacesTheOrder) {
    Save(Cells({"102", "102", "102", "0"}, "201"), {Table(3), Table(4), Table(5)});
    OrderBoard& orders = Open();
    const int coins = PlayerData::GoldCoin();
    const OrderBoard::Served served = orders.OnClickServeBtn(0, draws);
    ASSERT_EQ(served.result, OrderBoard::Serve::Served);
    EXPECT_THAT(served.consumed, ElementsAre(0, 1));
    EXPECT_EQ(Record().Merge6ShowScore->substr(0, 8), "0|0|102|");
    EXPECT_EQ(Record().Merge6StageProgress, 4);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 8);
    EXPECT_EQ(Record().OrderCompleteTimes, 1);
    EXPECT_EQ(served.passLevelCompleted, 1);
    EXPECT_THAT(Record().Merge6CompletedOnceOrderData, ElementsAre(3)) << "a one-time order never comes back";
    EXPECT_NE(Record().Merge6OrderData[0].OrderId, 3);
    EXPECT_EQ(orders.OnClickServeBtn(1, draws).result, OrderBoard::Serve::NotReady);
    // All of it is on the disk before a flight starts: a kill now neither loses the pay nor serves it again.
    const std::optional<Merge6Data> stored = Json::Read<Merge6Data>(PrefsU::GetString("kMerge6Data"));
    EXPECT_EQ(stored->Merge6ShowScore->substr(0, 8), "0|0|102|");
    EXPECT_EQ(stored->Merge6StageProgress, 4);
    EXPECT_EQ(stored->OrderCompleteTimes, 1);
    EXPECT_THAT(stored->Merge6CompletedOnceOrderData, ElementsAre(3));
    EXPECT_EQ(PrefsU::GetInt("kGoldCoin"), coins + 8);
}

TEST_F(Merge6Rules, TheServeThatCompletesThePassesFirstLevelPointsAtThePassOnce) {
    Record().OrderCompleteTimes = 1; // the first level needs one served order
    EXPECT_TRUE(ShouldTriggerMergePassGuide(0));
    EXPECT_FALSE(ShouldTriggerMergePassGuide(1)) << "it was complete before this serve";
    SetGuideShown(GuideType::MergePassGuide);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge6).GuideState, 2 | 8);
    EXPECT_FALSE(ShouldTriggerMergePassGuide(0));
}

TEST_F(Merge6Rules, AServedFoodsQueueDropsOneItemAndKeepsTheRestQueuedOnIt) {
    // The 102 on cell 0 holds three coins; one cell is free besides.
    Save(Cells({"102", "0"}, "201"), {Table(1), Table(4), Table(5)}, "0_21,22,23");
    OrderBoard& orders = Open();
    const OrderBoard::Served served = orders.OnClickServeBtn(0, draws);
    ASSERT_EQ(served.result, OrderBoard::Serve::Served);
    ASSERT_EQ(served.released.size(), 1u);
    const int landed = served.released[0].cell;
    EXPECT_EQ(served.released[0].id, 21);
    EXPECT_THAT(orders.Board().At(landed).stored, ElementsAre(22, 23));
    EXPECT_EQ(Record().Merge6SaveID, std::to_string(landed) + "_22,23") << "saved, so a restart still has them";
    OrderBoard& reopened = Open();
    EXPECT_THAT(reopened.Board().At(landed).stored, ElementsAre(22, 23));

    // Without a free cell for its queue, nothing is served.
    Save(Cells({"102"}, "201"), {Table(1), Table(4), Table(5)}, "0_21");
    EXPECT_EQ(Open().OnClickServeBtn(0, draws).result, OrderBoard::Serve::NoRoom);
    EXPECT_EQ(Token(0), "102");
}

TEST_F(Merge6Rules, ARescueOrderIsServedOnceAndLeavesTheBar) {
    // Two cells free, no pair, nothing ready: a rescue order of board foods is added and is ready at once.
    Save(Cells({"101", "102", "103", "201", "0", "0"}, "1"), {Table(10), Table(11), Table(12)});
    OrderBoard& orders = Open();
    ASSERT_FALSE(orders.HasAnySubmittableOrder());
    EXPECT_TRUE(orders.RefreshOrders(false, draws).rescueAdded);
    ASSERT_EQ(orders.Bar().Count(), 4);
    EXPECT_TRUE(orders.Bar().Record(3)->IsRescueGenerated);
    EXPECT_TRUE(orders.Ready(3));
    EXPECT_FALSE(orders.RefreshOrders(false, draws).rescueAdded) << "never a fifth";
    EXPECT_EQ(orders.OnClickServeBtn(3, draws).result, OrderBoard::Serve::Served);
    EXPECT_EQ(orders.Bar().Count(), 3);
    // Nothing of this during the first guide.
    EXPECT_FALSE(orders.RefreshOrders(true, draws).rescueAdded);
}

// --- The dead-lock ---

TEST_F(Merge6Rules, AStuckFullBoardGetsOneFreeRefreshThatMakesAnOrderOfItsFoods) {
    // Every cell a different food, none wanted twice over, and a generator.
    std::string text;
    for (int i = 0; i < kGridCount; ++i) {
        const int id = i < 10 ? 101 + i : i < 19 ? 201 + i - 10 : i < 27 ? 301 + i - 19 : i < 35 ? 401 + i - 27 : 1;
        text += (i ? "|" : "") + std::to_string(id);
    }
    Save(text, {Table(8), Table(9), Made("105|105", false)});
    OrderBoard& orders = Open();
    ASSERT_TRUE(orders.IsDeadLocked());
    orders.RefreshOrders(false, draws);
    EXPECT_TRUE(Record().Merge6DeadlockRefreshMode);
    EXPECT_TRUE(Record().Merge6DeadlockRefreshFreePending);
    EXPECT_TRUE(std::ranges::all_of(Record().Merge6OrderData, [](const auto& r) { return r.CanRefresh; }));

    EXPECT_EQ(orders.OnOrderRefreshClicked(1, false, draws), OrderBoard::RefreshPress::Refreshed);
    EXPECT_TRUE(orders.Ready(1));
    EXPECT_FALSE(Record().Merge6DeadlockRefreshMode) << "a ready order ends the dead-lock";
    EXPECT_FALSE(Record().Merge6DeadlockRefreshFreePending);
    EXPECT_TRUE(Record().Merge6OrderData[0].CanRefresh) << "the others keep their buttons";
    // The next refresh is paid: 100 coins, or none taken when the player has fewer.
    EXPECT_EQ(orders.OnOrderRefreshClicked(0, false, draws), OrderBoard::RefreshPress::OpenPayWindow);
    PlayerData::SetGoldCoin(150);
    EXPECT_TRUE(orders.TryApplyDeadlockOrderRefreshPaymentAndExecute(0, RefreshPayMode::Gold, false, draws));
    EXPECT_EQ(PlayerData::GoldCoin(), 50);
    EXPECT_FALSE(orders.TryApplyDeadlockOrderRefreshPaymentAndExecute(2, RefreshPayMode::Gold, false, draws));
    EXPECT_EQ(PlayerData::GoldCoin(), 50);
}

TEST_F(Merge6Rules, WithoutFoodsARefreshAsksForABetterFoodOfAGeneratorMetAndAFailedOneKeepsTheFreeRefresh) {
    Save(Cells({"1", "21_0_0", "22_0_0"}, "1"), {Table(4), Table(5), Table(6)});
    OrderBoard& orders = Open();
    ASSERT_TRUE(orders.IsDeadLocked());
    orders.RefreshOrders(false, draws);
    EXPECT_EQ(orders.OnOrderRefreshClicked(0, false, draws), OrderBoard::RefreshPress::Refreshed);
    EXPECT_THAT(orders.Bar().Needs(0), ElementsAre(103)) << "generator 1's, but not the 102 it asked for already";
    EXPECT_TRUE(Record().Merge6DeadlockRefreshMode) << "the board is still stuck";

    // No generator met at all: nothing to ask for, and the free refresh stays.
    Save(Cells({"21_0_0"}, "24"), {Table(4), Table(5), Table(6)});
    Record().Merge6UnlockItemID = std::string();
    ActivityMgr::RefreshMerge6UnlockCache();
    Record().Merge6DeadlockRefreshMode = false;
    OrderBoard& bare = Open();
    bare.RefreshOrders(false, draws);
    ASSERT_TRUE(Record().Merge6DeadlockRefreshFreePending);
    EXPECT_EQ(bare.OnOrderRefreshClicked(0, false, draws), OrderBoard::RefreshPress::FreeFailed);
    EXPECT_TRUE(Record().Merge6DeadlockRefreshFreePending);
    EXPECT_EQ(Record().Merge6OrderData[0].OrderId, 4);
}

TEST_F(Merge6Rules, DuringTheFirstGuideTheBarShowsItsFirstOrderAlone) {
    Save(std::string());
    OrderBoard& orders = Open(true);
    EXPECT_TRUE(orders.SlotShown(0));
    EXPECT_FALSE(orders.SlotShown(1));
    EXPECT_TRUE(orders.Satisfaction(1).empty());
    EXPECT_EQ(orders.OnOrderRefreshClicked(0, true, draws), OrderBoard::RefreshPress::Ignored);
}

TEST_F(Merge6Rules, AnIdleBoardPointsAtAServeThenAPairNoOrderWantsThenCoinsGeneratorsAndRefreshes) {
    // 102 is wanted and ready; a pair of 101s, one of them half covered, and a free pair of 103s.
    Save(Cells({"102", "101", "101_0_1", "101", "103", "103", "1", "0"}, "24_0_2"),
         {Made("104", false), Made("102", false), Made("105", false)});
    OrderBoard& orders = Open();
    EXPECT_EQ(ChooseIdleHint(orders, {2, 1, 0}, draws).kind, IdleHint::Serve);
    EXPECT_EQ(ChooseIdleHint(orders, {2, 1, 0}, draws).slot, 1);
    Record().Merge6OrderData[1] = Made("106", false);
    for (int pick = 0; pick < 4; ++pick) {
        Draws roll{pick};
        const IdleHint hint = ChooseIdleHint(orders, {0, 1, 2}, roll);
        ASSERT_EQ(hint.kind, IdleHint::Merge);
        EXPECT_EQ(hint.pair.second, 2) << "the half-covered 101 is always in the pair";
    }
    // A pair an order wants is left alone.
    Save(Cells({"103", "103", "24", "1", "0"}, "24_0_2"),
         {Made("103|105", false), Made("105", false), Made("106", false)});
    EXPECT_EQ(ChooseIdleHint(Open(), {0, 1, 2}, draws).kind, IdleHint::Coin);
    Save(Cells({"1", "0"}, "24_0_2"), {Made("105", false), Made("106", false), Made("107", false)});
    OrderBoard& bare = Open();
    EXPECT_EQ(ChooseIdleHint(bare, {0, 1, 2}, draws).kind, IdleHint::Generator);
    Record().Merge6ItemNum = 0;
    EXPECT_EQ(ChooseIdleHint(bare, {0, 1, 2}, draws).kind, IdleHint::None);
    Record().Merge6OrderData[2].CanRefresh = true;
    EXPECT_EQ(ChooseIdleHint(bare, {0, 2, 1}, draws).slot, 2);
}

// --- Energy ---

TEST_F(Merge6Rules, EnergyComesBackOneUnitATwentyMinutePeriodUpToTwenty) {
    constexpr int64_t kMinute = 60'000;
    const int64_t now = TimeU::Now();
    struct Case {
        int count;
        int64_t ago;
        bool ended;
        int after;
        int64_t stampMoved;
    };
    for (const Case& c : {Case{10, 75 * kMinute, false, 13, 60 * kMinute},
                          Case{19, 180 * kMinute, false, 20, 180 * kMinute}, Case{0, 20 * kMinute - 1000, false, 0, 0},
                          Case{25, 100 * kMinute, false, 25, 0}, Case{5, 100 * kMinute, true, 5, 0}}) {
        Record().Merge6ItemNum = c.count;
        Record().Merge6LastRecoverEndTime = now - c.ago;
        TryOfflineRecoverEnergy(Record(), now, c.ended);
        EXPECT_EQ(Record().Merge6ItemNum, c.after) << c.count << " " << c.ago;
        EXPECT_EQ(Record().Merge6LastRecoverEndTime, now - c.ago + c.stampMoved) << c.count << " " << c.ago;
    }
    // The countdown after a catch-up runs to the end of the unfinished period; a clock never set runs a full one.
    Record().Merge6LastRecoverEndTime = now - 15 * kMinute;
    EXPECT_EQ(GetNextRecoverEndTime(Record(), now), now + 5 * kMinute);
    Record().Merge6LastRecoverEndTime = 0;
    EXPECT_EQ(TryOfflineRecoverEnergy(Record(), now, false), 0);
    EXPECT_EQ(GetNextRecoverEndTime(Record(), now), now + kAutoRecoverIntervalMs);

    Record().Merge6ItemNum = 19;
    EXPECT_TRUE(OnRecoverCountdownFinish(Record(), now, false));
    EXPECT_EQ(Record().Merge6ItemNum, 20);
    EXPECT_FALSE(OnRecoverCountdownFinish(Record(), now + 1, false)) << "one unit an end, never past the cap";
    // At the cap the clock stands, in memory as in the save; the spend that takes the energy below it starts the clock
    // and saves it with the spend: the countdown then runs a full period, after a restart too.
    const int64_t standing = Record().Merge6LastRecoverEndTime;
    ActivityMgr::AddMerge6Items(1);
    EXPECT_EQ(Record().Merge6LastRecoverEndTime, standing);
    ActivityMgr::AddMerge6Items(-1);
    EXPECT_EQ(Record().Merge6LastRecoverEndTime, standing) << "still at the cap";
    TimeU::Travel(5000);
    const int64_t before = TimeU::Now();
    ActivityMgr::AddMerge6Items(-1);
    const std::optional<Merge6Data> saved = Json::Read<Merge6Data>(PrefsU::GetString("kMerge6Data"));
    const int64_t spent = saved->Merge6LastRecoverEndTime;
    EXPECT_EQ(spent, Record().Merge6LastRecoverEndTime);
    EXPECT_GE(spent, before);
    EXPECT_LE(spent, TimeU::Now());
    EXPECT_EQ(GetNextRecoverEndTime(*saved, spent + 1000), spent + kAutoRecoverIntervalMs);
    Record().Merge6ItemNum = 20;

    // An advert gives two, counted against the day's cap as it is granted.
    PlayerData::SetMerge6AdDailyTimes(4);
    ASSERT_TRUE(CanWatchAdvertForEnergy(5));
    GrantAdvertEnergy();
    EXPECT_EQ(Record().Merge6ItemNum, 22) << "rewards are never cut to the cap";
    EXPECT_FALSE(CanWatchAdvertForEnergy(5));
}

// --- The event's end ---

TEST_F(Merge6Rules, AnEndedRunIsSettledOnceItsBoardClosesWithItsCoinsQueuesEnergyAndPass) {
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge6)};
    Merge6Data& data = Record();
    data.Merge6ItemNum = 3;
    data.OrderCompleteTimes = 1; // the pass's first level, two energy, never claimed
    Save(Cells({"22", "21_0_2", "102"}, "0"), {}, "2_21+24");
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::Merge6, TimeU::Now() - 1);
    const int coins = PlayerData::GoldCoin();

    ActivityMgr::CheckMerge6Activity(false);
    EXPECT_EQ(MergeGen::LeftoversOf(ActivityType::Merge6).itemNum, 3);
    EXPECT_EQ(MergeGen::LeftoversOf(ActivityType::Merge6).passItemNum, 2);
    EXPECT_EQ(MergeGen::LeftoversOf(ActivityType::Merge).itemNum, 0) << "each board keeps its own";
    EXPECT_FALSE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge6)) << "until its board closes";

    ActivityMgr::CheckMerge6Activity(true);
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge6));
    EXPECT_EQ(data.Merge6ItemNum, 0);
    EXPECT_EQ(data.Merge6ShowScore, std::string());
    EXPECT_TRUE(ActivityMgr::ShowPreMerge6Rewards({}));
    // The board's two coins and the queued ones pay; the food's spill does not.
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 15 + 5 + 5 + 100);
    EXPECT_EQ(MergeGen::LeftoversOf(ActivityType::Merge6).boxRewardShowNum, 3 + 2);
    EXPECT_FALSE(ActivityMgr::ShowPreMerge6Rewards({})) << "a second closing pays nothing";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 15 + 5 + 5 + 100);
}

// --- The console ---

TEST_F(Merge6Rules, TheConsoleSetsUpAStuckBoardAndAFreshStartKeepsWhatWasMet) {
    const Ref<Merge6View_GM> panel = Node::Create("Merge6View_GM")->AddComponent<Merge6View_GM>();
    panel->OnClick_TriggerDeadlock();
    OrderBoard& orders = Open();
    EXPECT_EQ(Token(35), "110_0");
    EXPECT_THAT(orders.Bar().Needs(2), ElementsAre(209));
    ASSERT_TRUE(orders.IsDeadLocked());
    orders.RefreshOrders(false, draws);
    EXPECT_TRUE(Record().Merge6DeadlockRefreshMode);

    Record().Merge6UnlockItemID = "101_1";
    Merge6View_GM::ItemLevel = 104;
    EXPECT_EQ(Merge6View_GM::GeneratorItem(), DebugMgr::IsDevMode() ? 104 : 0);
    panel->OnClick_Reset();
    EXPECT_EQ(Merge6View_GM::ItemLevel, 0);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge6).State, 0);
    EXPECT_EQ(Record().Merge6ShowScore, std::string());
    EXPECT_TRUE(Record().Merge6OrderData.empty());
    EXPECT_EQ(Record().Merge6UnlockItemID, "101_1") << "what was met stays";
    EXPECT_TRUE(Record().Merge6DeadlockRefreshMode) << "and so do the dead-lock flags";
}

// --- The shipped tables ---

TEST_F(Merge6Rules, TheShippedChainsMapAndOrdersKeepTheBoardsRules) {
    // Foods of generator g are g x 100 + n, of type g + 2, step n; the last of a chain tops it.
    for (int g = 1; g <= 4; ++g) {
        ASSERT_TRUE(Merge6ItemCFG::getVo(g)) << g;
        EXPECT_EQ(Merge6ItemCFG::getVo(g)->Type, kGenerator);
        const int top = ActivityMgr::GetMerge6ItemMaxId(Merge6ItemType(g + 2));
        for (int id = g * 100 + 1; id <= top; ++id) {
            const Merge6ItemVo* row = Merge6ItemCFG::getVo(id);
            ASSERT_TRUE(row) << id;
            EXPECT_EQ(row->Type, g + 2) << id;
            EXPECT_EQ(row->Idx, id - g * 100) << id;
            EXPECT_EQ(row->Level == 1, id == top) << id;
        }
    }
    EXPECT_EQ(ActivityMgr::GetMerge6ItemId(Merge6ItemType::Coin, 1), 21);
    // Every item has its picture in both looks of the board.
    for (const Merge6ItemVo& row : Merge6ItemCFG::Rows())
        for (const char* atlas : {"Merge6_remote", "Merge6_Dessert_remote"})
            EXPECT_TRUE(ResU::Exists(ResU::GetLoadSpriteFromAtlasPath(atlas, row.Icon))) << atlas << " " << row.Icon;
    for (const Merge6ItemVo& row : Merge6ItemCFG::Rows())
        for (const int id : MergeCore::ExpandRewardIds(row.Reward + "|" + row.ClickReward))
            if (row.Type != kCoin) EXPECT_TRUE(Merge6ItemCFG::getVo(id)) << row.Id << " gives " << id;

    // The first board: the guide's generator on 20 makes its food on the second free cell, 12, beside the 101 on
    // 13 that is dragged onto it.
    Save(std::string());
    OrderBoard& orders = Open(true);
    const OrderBoard::Produced first = orders.OnClickGenerator(20, false, true, draws);
    EXPECT_EQ(first.cell, 12);
    EXPECT_EQ(first.food, 101);
    EXPECT_EQ(orders.Board().At(13).token.id, 101);
    EXPECT_EQ(orders.ChangeTwoItem(13, 12, kNow, draws, true).outcome.newId, 102);
    EXPECT_TRUE(orders.Ready(0)) << "the first order asks for just that 102";
    EXPECT_EQ(MergeCore::TraitsOf(6).guideDrop[0], 12);

    // Every order asks for foods that exist, of generators its stages have brought.
    std::map<int, int> generatorFromStage{{1, 0}};
    for (const Merge6StageRewardVo& stage : Merge6StageRewardCFG::Rows())
        if (stage.GeneratorReward > 0) generatorFromStage[stage.GeneratorReward] = stage.Id;
    for (const Merge6OrderVo& row : Merge6OrderCFG::Rows()) {
        const std::vector<int> needs = ParseNeedItems(row.NeedItems);
        EXPECT_FALSE(needs.empty()) << row.Id;
        EXPECT_LE(needs.size(), 3u) << row.Id;
        for (const int id : needs) {
            ASSERT_TRUE(Merge6ItemCFG::getVo(id)) << row.Id << " needs " << id;
            ASSERT_TRUE(generatorFromStage.contains(id / 100)) << row.Id;
            EXPECT_GE(row.MinStageLevel, generatorFromStage[id / 100]) << row.Id << " needs " << id;
        }
    }
    // Every stage can draw an order.
    for (int stage = 1; stage <= ActivityMgr::GetMerge6MaxStage(); ++stage)
        EXPECT_TRUE(std::ranges::any_of(Merge6OrderCFG::Rows(), [stage](const Merge6OrderVo& row) {
            return row.IsOnce == 0 && row.Weight > 0 && InStageRange(row, stage);
        })) << stage;
    EXPECT_LE(std::ranges::distance(Merge6PassCFG::Rows()), 30);
}
