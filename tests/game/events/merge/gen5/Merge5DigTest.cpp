// The digging board's own rules over small tables: the board from the site map, digs and their outputs, the scroll
// into the storage, merges, gems and the stages, each saved with what it earns so that a restart finds neither more
// nor less.
#include "game/events/merge/gen5/Merge5Dig.h"
#include "engine/core/Strings.h"
#include "game/config/CfgFiles.h"
#include "game/config/MergeTables.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "lab/MergeCells.h"

#include <gmock/gmock.h>

#include <deque>
#include <ranges>

namespace {

using namespace MergeDig;
using testing::ElementsAre;
using testing::IsEmpty;

Merge5Data& Record() { return PlayerData::GetMerge5Data(); }

using Rolls = MergeCells::ScriptedDraws;

const DateTime kDay(2026, 3, 1, 8, 0, 0);

std::string Cells(std::initializer_list<std::pair<int, std::string>> items, std::string rest = "0") {
    return MergeCells::SavedCells(kGridCount, items, rest);
}

std::vector<std::string> Tokens(const Dig& dig, std::initializer_list<int> grids) {
    std::vector<std::string> out;
    for (int grid : grids) out.push_back(dig.Board().At(grid).token.ToString());
    return out;
}

// A main chain 1 to 13, coins 14 to 16, boxes 17 and 18, red gems 21 to 24, blue gems 31 to 34, a plain mine 6 at
// id 100, a five-point mine 151 to 155 that throws two main items, a gem mine 161 to 162 of red gems.
class Merge5Digging : public testing::Test {
protected:
    Merge5Digging() {
        PlayerServer::Init();
        Merge5ItemCFG::items.clear();
        Merge5MapCFG::items.clear();
        Merge5StageRewardCFG::items.clear();
        const auto chain = [](int first, int last, int type, int priority) {
            for (int id = first; id <= last; ++id)
                Merge5ItemCFG::items[std::to_string(id)] = {.Id = id,
                                                            .Type = type,
                                                            .Idx = id - first + 1,
                                                            .Level = id == last ? 1 : 0,
                                                            .Icon = "x",
                                                            .RepositoryPriority = priority};
        };
        chain(1, 13, kMain, 1), chain(14, 16, kCoin, 3), chain(17, 18, kBox, 4), chain(21, 24, kRedGem, 2);
        chain(31, 34, kBlueGem, 2);
        for (int id = 151; id <= 155; ++id)
            Merge5ItemCFG::items[std::to_string(id)] = {.Id = id, .Type = kMine, .Level = 1, .Reward = "1_2"};
        for (int id = 161; id <= 162; ++id)
            Merge5ItemCFG::items[std::to_string(id)] = {.Id = id, .Type = kRedGemMine, .Level = 1, .Reward = "21_1"};
        Merge5ItemCFG::items["100"] = {.Id = 100, .Type = kMine, .Level = 1, .Reward = "x_1"};
        Merge5ItemCFG::items["4"].Reward = "14_3"; // a main 4 spills three coins
        Merge5ItemCFG::items["13"].ClickReward = "14_1|2_2";
        Merge5ItemCFG::items["14"].Reward = "2_10";
        for (int gem = 21; gem <= 24; ++gem)
            Merge5ItemCFG::items[std::to_string(gem)].Reward = std::to_string(5 * (gem - 20));
        // Stages need 10, 20 and 30.
        for (int stage = 1; stage <= 3; ++stage)
            Merge5StageRewardCFG::items[std::to_string(stage)] = {
                .Id = stage, .NeedProgress = 10 * stage, .Rewards = "2_" + std::to_string(100 * stage)};
        // The site: 84 cells of mines 152 under two covers on even lines, with main item 1 at the start of odd ones.
        for (int id = 1; id <= 84; ++id) {
            const int line = (id - 1) / kGridWidth;
            Merge5MapCFG::items[std::to_string(id)] =
                line % 2 == 0 ? Merge5MapVo{.Id = id, .ItemId = 152, .CoverId = 2}
                              : Merge5MapVo{.Id = id, .ItemId = (id - 1) % kGridWidth == 0 ? 1 : 0};
        }
        ActivityData& events = PlayerData::GetActivityData();
        events.activityInfos[int(ActivityType::Merge5)].Id = int(ActivityType::Merge5);
        events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        events.SaveData();
        Merge5Data fresh;
        fresh.ResetPeriod(5);
        PlayerData::SetMerge5Data(fresh);
        ActivityMgr::InitMerge5Handbook();
    }
    ~Merge5Digging() override {
        Merge5ItemCFG::items.clear();
        Merge5MapCFG::items.clear();
        Merge5StageRewardCFG::items.clear();
    }

    // A board as saved, then built as an opening builds it.
    Dig Saved(const std::string& cells, const std::string& stored = {}, const std::string& storage = {}) {
        Record().Merge5ShowScore = cells;
        Record().Merge5SaveID = stored;
        Record().Merge5RepositoryID = storage;
        Record().SaveData();
        return Restarted();
    }
    // The board as a restart would find it.
    static Dig Restarted() {
        Dig dig;
        dig.Build(kDay);
        return dig;
    }
    static int64_t Now() { return TimeU::Now(); }
};

}

// --- Pure rules ---

TEST(Merge5Rules, TheSiteMapRepeatsItsTailAndAShortMapItsLastRow) {
    struct Case {
        int cell, rows, id;
    };
    for (const Case& c : {Case{0, 700, 1}, Case{699, 700, 700}, Case{700, 700, 601}, Case{799, 700, 700},
                          Case{800, 700, 601}, Case{640, 500, 500}, Case{599, 600, 600}, Case{600, 600, 600}})
        EXPECT_EQ(GetMergeMapConfigId(c.cell, c.rows), c.id) << c.cell << " of " << c.rows;
}

TEST(Merge5Rules, OutputsClimbWithTheMainLevelButGemsNever) {
    struct Case {
        bool gem;
        int level, roll, id;
    };
    for (const Case& c :
         {Case{false, 1, 99, 10}, Case{false, 2, 79, 10}, Case{false, 2, 80, 11}, Case{false, 3, 87, 10},
          Case{false, 3, 88, 11}, Case{false, 9, 95, 11}, Case{false, 9, 96, 12}, Case{true, 9, 99, 10}})
        EXPECT_EQ(GetMineOutputID(10, c.gem, c.level, c.roll), c.id) << c.level << " " << c.roll;
    EXPECT_EQ(AfterHit(153), 152);
    EXPECT_EQ(AfterHit(151), 0);
    EXPECT_EQ(AfterHit(100), 0);
    EXPECT_EQ(MineHp(153), 3);
    EXPECT_EQ(MineMaxHp(153), 5);
}

TEST(Merge5Rules, TheDepthNoticeComesAtEachMilestoneAndNotPastTheLast) {
    EXPECT_FALSE(CanShowDepthNotice(7, 9));
    EXPECT_TRUE(CanShowDepthNotice(9, 11));
    EXPECT_FALSE(CanShowDepthNotice(11, 13));
    EXPECT_TRUE(CanShowDepthNotice(19, 21));
    EXPECT_TRUE(CanShowDepthNotice(99, 101));
    EXPECT_FALSE(CanShowDepthNotice(101, 103));
    EXPECT_EQ(GetDepthStageIndex(999), -1);
    EXPECT_EQ(GetDepthStageIndex(4000), 2);
}

// --- The board and its saved strings ---

TEST_F(Merge5Digging, ANewPeriodLaysTheSiteFromItsDepthAndSavesAtOnce) {
    Dig dig = Restarted();
    EXPECT_THAT(Tokens(dig, {0, 6, 7, 41}), ElementsAre("152_0_2", "1_0_0", "0_0_0", "152_0_2"));
    EXPECT_EQ(Record().Merge5ShowScore->substr(0, 16), "152_0_2|152_0_2|");
    EXPECT_EQ(dig.Board().At(0).cover, 2);

    // A depth of three lines starts on an odd line of the site.
    Record().Merge5ShowScore = std::string();
    Record().Merge5Depth = 3;
    EXPECT_THAT(Tokens(Restarted(), {0, 6}), ElementsAre("1_0_0", "152_0_2"));
}

TEST_F(Merge5Digging, ABubbleThatRanOutWhileClosedLoadsAsTheFirstCoinWithItsCoverAndIsSaved) {
    const std::string gone = std::to_string(MergeCore::EncodeBubbleEnd(kDay.AddSeconds(-1)));
    const std::string live = std::to_string(MergeCore::EncodeBubbleEnd(kDay.AddSeconds(60)));
    const Dig dig = Saved(Cells({{0, "5_" + gone + "_1"}, {1, "5_" + gone}, {2, "5_" + live}}), "2_3|5_+7,8");
    EXPECT_THAT(Tokens(dig, {0, 1}), ElementsAre("14_0_1", "14"));
    EXPECT_EQ(Record().Merge5ShowScore->substr(0, 13), "14_0_1|14|5_" + live.substr(0, 1));
    EXPECT_EQ(dig.Board().LiveBubbles(), 1);
    // Stored items on an empty cell are skipped.
    EXPECT_EQ(dig.Board().SaveStoredItems(), "2_3");
}

// --- Digging ---

TEST_F(Merge5Digging, ADigSpendsAShovelHitsTheMineAndThrowsItsOutputsIntoEmptyCellsThenTheStorage) {
    // Only cells 40 and 41 are empty.
    Dig dig = Saved(Cells({{40, "0"}, {41, "0"}, {0, "153_0_0"}}, "2"));
    Rolls rolls{1, 0, 0, 0}; // cell 41, then cell 40
    const Dig::DugMine dug = dig.DigMine(0, DigGuide::None, Now(), rolls);
    EXPECT_EQ(dug.result, Dig::DigResult::Dug);
    EXPECT_FALSE(dug.emptied);
    EXPECT_EQ(Record().Merge5ItemNum, 4);
    EXPECT_THAT(dug.outputs, ElementsAre(std::pair{41, 1}, std::pair{40, 1}));
    EXPECT_THAT(dug.toStorage, IsEmpty());
    EXPECT_EQ(dug.lines, 0); // the mine is still in the top lines

    // A full board sends the rest to the storage, saved in the same frame as the hit.
    const Dig::DugMine full = dig.DigMine(0, DigGuide::None, Now(), rolls);
    EXPECT_THAT(full.toStorage, ElementsAre(1, 1));
    const Dig again = Restarted();
    EXPECT_THAT(Tokens(again, {0, 40, 41}), ElementsAre("151", "1", "1"));
    EXPECT_THAT(again.Repository().ItemIds(), ElementsAre(1, 1));
    EXPECT_EQ(Record().Merge5ItemNum, 3);
}

TEST_F(Merge5Digging, AMineDugEmptyBreaksThickCoversAroundItAndAMineBesideItLosesBoth) {
    // Cell 7 (line 1) holds the last point; left 6 a thick item, right 8 a thick mine, below 13 a thin cover, above
    // 1 a thick empty cell.
    Dig dig = Saved(Cells({{7, "151"}, {6, "2_0_2"}, {8, "153_0_2"}, {13, "3_0_1"}, {1, "0_0_2"}}, "2"));
    Rolls rolls;
    const Dig::DugMine dug = dig.DigMine(7, DigGuide::None, Now(), rolls);
    EXPECT_TRUE(dug.emptied);
    EXPECT_THAT(dug.coversWorn, ElementsAre(6, 8, 1));
    // The outputs take the empty cells, covered or not, the mine's own among them; a covered one keeps its cover.
    EXPECT_THAT(dug.outputs, ElementsAre(std::pair{1, 1}, std::pair{7, 1}));
    EXPECT_THAT(Tokens(Restarted(), {6, 8, 13, 1, 7}), ElementsAre("2_0_1", "153_0_0", "3_0_1", "1_0_1", "1"));
}

TEST_F(Merge5Digging, WithoutAShovelNothingChangesAndAnEndedEventSaysSo) {
    Dig dig = Saved(Cells({{0, "153"}}, "2"));
    Record().Merge5ItemNum = 0;
    Rolls rolls;
    EXPECT_EQ(dig.DigMine(0, DigGuide::None, Now(), rolls).result, Dig::DigResult::NoShovel);
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).EndTime;
    EXPECT_EQ(dig.DigMine(0, DigGuide::None, end + 1, rolls).result, Dig::DigResult::EventOver);
    EXPECT_EQ(dig.Board().At(0).token.id, 153);
    // A covered mine or an item is no dig.
    Record().Merge5ItemNum = 5;
    Dig covered = Saved(Cells({{0, "153_0_1"}, {1, "5"}}, "2"));
    EXPECT_EQ(covered.DigMine(0, DigGuide::None, Now(), rolls).result, Dig::DigResult::NotAMine);
    EXPECT_EQ(covered.DigMine(1, DigGuide::None, Now(), rolls).result, Dig::DigResult::NotAMine);
    EXPECT_EQ(Record().Merge5ItemNum, 5);
}

TEST_F(Merge5Digging, TheTutorialsFirstOutputLandsOnTheThirteenthEmptyCell) {
    Dig dig = Saved(Cells({{0, "153"}}));
    Rolls rolls;
    const Dig::DugMine dug = dig.DigMine(0, DigGuide::Running, Now(), rolls);
    EXPECT_TRUE(dug.guideStepDone);
    EXPECT_EQ(dug.outputs.front().first, 13);
    // Too few empty cells: the tutorial must close and the output is drawn.
    Dig crowded = Saved(Cells({{0, "153"}, {1, "0"}, {2, "0"}}, "2"));
    const Dig::DugMine crowdedDig = crowded.DigMine(0, DigGuide::Running, Now(), rolls);
    EXPECT_TRUE(crowdedDig.guideEnded);
    EXPECT_EQ(crowdedDig.outputs.front().first, 1);
}

// --- The scroll ---

TEST_F(Merge5Digging, ClearingTheTopSixLinesScrollsTwoIntoTheStorageAndAKillReopensTheScrolledBoard) {
    const std::string live = std::to_string(MergeCore::EncodeBubbleEnd(kDay.AddSeconds(60)));
    // The last mine lies on the bottom line; the top lines hold a top item with two top rewards and an upward one,
    // a bubble, and a covered item. Cell 20 holds upward rewards and stays.
    Dig dig = Saved(Cells({{36, "151"}, {0, "13"}, {1, "5_" + live}, {2, "3_0_2"}, {20, "6"}, {27, "12_0_0"}}),
                    "0_4+14,2|20_9,9");
    ASSERT_EQ(dig.Board().LiveBubbles(), 1);
    Rolls rolls;
    const Dig::DugMine dug = dig.DigMine(36, DigGuide::None, Now(), rolls);
    EXPECT_EQ(dug.lines, 2);
    EXPECT_EQ(dug.lineItems.size(), 12u);
    EXPECT_EQ(dug.oldDepth, 7);
    EXPECT_EQ(dug.newDepth, 9);
    EXPECT_FALSE(dug.newDepthStage);
    EXPECT_EQ(Record().Merge5Depth, 2);
    // The upward reward, the top rewards and the item; the bubble as the first coin; the covered item too.
    // The two outputs landed on the top line too. Main items first, then the coins.
    EXPECT_THAT(dug.outputs, ElementsAre(std::pair{3, 1}, std::pair{4, 1}));
    EXPECT_THAT(dig.Repository().ItemIds(), ElementsAre(4, 2, 13, 3, 1, 1, 14, 14));
    EXPECT_EQ(dig.Board().LiveBubbles(), 0);
    // Cell 20 is now cell 8, and its stored items are saved under its new number.
    EXPECT_EQ(Record().Merge5SaveID, "8_9,9");
    // The new lines are site lines 7 and 8.
    EXPECT_THAT(Tokens(dig, {30, 35, 36}), ElementsAre("1_0_0", "0_0_0", "152_0_2"));

    const Dig reopened = Restarted();
    EXPECT_EQ(reopened.Board().SaveCells(), dig.Board().SaveCells());
    EXPECT_EQ(reopened.Board().SaveStoredItems(), "8_9,9");
    EXPECT_THAT(reopened.Repository().ItemIds(), ElementsAre(4, 2, 13, 3, 1, 1, 14, 14));
    EXPECT_EQ(Record().Merge5ItemNum, 4);
}

TEST_F(Merge5Digging, AMineAnywhereInTheTopSixLinesEvenCoveredHoldsTheScroll) {
    Dig dig = Saved(Cells({{35, "152_0_2"}, {40, "151"}}));
    Rolls rolls;
    EXPECT_EQ(dig.DigMine(40, DigGuide::None, Now(), rolls).lines, 0);
    EXPECT_EQ(Record().Merge5Depth, 0);
}

TEST_F(Merge5Digging, TheThirdScrollPassesAThousandMetres) {
    Record().Merge5Depth = 2;
    Dig dig = Saved(Cells({{36, "151"}}));
    Rolls rolls;
    const Dig::DugMine dug = dig.DigMine(36, DigGuide::None, Now(), rolls);
    EXPECT_EQ(dug.newDepth, 11);
    EXPECT_TRUE(dug.newDepthStage);
}

// --- The storage ---

TEST_F(Merge5Digging, TheStorageGivesItsLowestPriorityFirstAndOnlyToAFreeUncoveredCell) {
    Dig dig = Saved(Cells({{5, "0"}, {6, "0_0_1"}}, "2"), {}, "14_x_5_21");
    EXPECT_THAT(dig.Repository().ItemIds(), ElementsAre(14, 5, 21)); // as saved, until something goes in
    dig.Repository().PushOneItem(15, true);
    EXPECT_THAT(dig.Repository().ItemIds(), ElementsAre(5, 21, 14, 15));
    EXPECT_EQ(Record().Merge5RepositoryID, "5_21_14_15");

    Rolls rolls;
    const std::optional<Dig::Taken> taken = dig.OnClickRepository(rolls);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->cell, 5);
    EXPECT_EQ(taken->id, 5);
    EXPECT_FALSE(dig.OnClickRepository(rolls)); // the covered cell takes nothing
    const Dig reopened = Restarted();
    EXPECT_THAT(reopened.Repository().ItemIds(), ElementsAre(21, 14, 15));
    EXPECT_EQ(reopened.Board().At(5).token.id, 5);
}

// --- Merges and taps ---

TEST_F(Merge5Digging, AMainMergeSpillsWhatFitsStoresTheRestAndRaisesTheLevelInOneSave) {
    Dig dig = Saved(Cells({{0, "3"}, {1, "3"}, {2, "0"}}, "2"));
    dig.bubbleMax = 3;
    Rolls rolls;
    const Dig::Merged merged = dig.ChangeTwoItem(0, 1, kDay, rolls);
    EXPECT_EQ(merged.outcome.result, MergeCore::DropResult::Merged);
    EXPECT_TRUE(merged.newLevel);
    EXPECT_EQ(merged.previousLevel, 1);
    EXPECT_EQ(merged.rewards.spilled.size(), 2u); // cells 0 and 2
    EXPECT_THAT(merged.rewards.stored, ElementsAre(14));
    const Dig reopened = Restarted();
    EXPECT_EQ(Record().Merge5ShowLevel, 4);
    EXPECT_EQ(reopened.Board().SaveStoredItems(), "1_14");

    // A top main item takes its row's click rewards.
    Dig top = Saved(Cells({{0, "12"}, {1, "12"}}, "2"));
    top.ChangeTwoItem(0, 1, kDay, rolls);
    EXPECT_THAT(top.Board().At(1).top, ElementsAre(14, 2, 2));
}

TEST_F(Merge5Digging, AGemFillsTheStagesAndPaysOnlyTheStageItCompletes) {
    struct Case {
        int total, gem;
        bool completed;
        int totalAfter, coins;
    };
    // Stages of 10, 20 and 30; gems 21 to 24 are worth 5, 10, 15, 20.
    for (const Case& c : {Case{5, 21, true, 10, 100}, Case{29, 21, true, 34, 200}, Case{9, 24, true, 29, 100},
                          Case{0, 21, false, 5, 0}, Case{60, 24, false, 80, 0}}) {
        Record().Merge5RewardTotalProgress = c.total;
        PlayerData::SetSettledRuns(SettledRuns{}); // each case a run of its own: no stage of it paid yet
        const int coinsBefore = PlayerData::GoldCoin();
        Dig dig = Saved(Cells({{3, std::to_string(c.gem)}}, "2"));
        Rolls rolls;
        const Dig::Tapped tapped = dig.SecondTap(3, rolls);
        EXPECT_EQ(tapped.act, Dig::Act::Gem);
        EXPECT_EQ(tapped.gem.completed, c.completed) << c.total << " + " << c.gem;
        EXPECT_EQ(Record().Merge5RewardTotalProgress, c.totalAfter);
        EXPECT_EQ(PlayerData::GoldCoin() - coinsBefore, c.coins) << c.total << " + " << c.gem;
        // A second tap finds the cell empty, and so does a restart: the stage is paid once.
        EXPECT_EQ(dig.SecondTap(3, rolls).act, Dig::Act::Nothing);
        EXPECT_EQ(Restarted().Board().At(3).token.id, 0);
        EXPECT_EQ(Record().Merge5RewardTotalProgress, c.totalAfter);
        EXPECT_EQ(PlayerData::GoldCoin() - coinsBefore, c.coins);
    }
}

TEST_F(Merge5Digging, ACoinOrABoxPaysOnceInTheSaveThatEmptiesItsCellAndATopItemHandsOutItsRewards) {
    Merge5ItemCFG::items["18"].Reward = "2_25_0_0";
    Dig dig = Saved(Cells({{0, "14"}, {1, "18"}, {2, "13"}, {3, "0"}}, "2"), "2_+15,16");
    Rolls rolls;
    const int coins = PlayerData::GoldCoin();
    EXPECT_EQ(dig.SecondTap(0, rolls).act, Dig::Act::Collected);
    EXPECT_EQ(dig.SecondTap(1, rolls).act, Dig::Act::BoxOpened);
    EXPECT_EQ(dig.SecondTap(0, rolls).act, Dig::Act::Nothing);
    EXPECT_EQ(dig.SecondTap(1, rolls).act, Dig::Act::Nothing);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10 + 25);
    // The top item's rewards go out one a tap to the cells left empty; the last one takes the top item away.
    const Dig::Tapped first = dig.SecondTap(2, rolls);
    EXPECT_EQ(first.act, Dig::Act::TopItem);
    EXPECT_EQ(first.top.id, 15);
    EXPECT_EQ(dig.SecondTap(2, rolls).top.id, 16);
    const Dig reopened = Restarted();
    EXPECT_THAT(Tokens(reopened, {0, 1, 2, 3}), ElementsAre("15", "16", "0", "0"));
    EXPECT_EQ(reopened.Board().SaveStoredItems(), "");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 10 + 25);
}

// --- The shipped tables ---

class Merge5Content : public testing::Test {
protected:
    Merge5Content() {
        CfgFiles::LoadAll();
        PlayerServer::Init();
    }
};

TEST_F(Merge5Content, ChainsGrowByOneIdMinesCarryTheirPointsAndEveryOutputHasARow) {
    const auto row = [](int id) { return Merge5ItemCFG::getVo(id); };
    const struct {
        int first, top, type;
    } chains[] = {{1, 13, kMain}, {21, 24, kCoin}, {31, 34, kBox}, {41, 44, kRedGem}, {51, 54, kBlueGem}};
    for (const auto& chain : chains)
        for (int id = chain.first; id <= chain.top; ++id) {
            ASSERT_TRUE(row(id)) << id;
            EXPECT_EQ(row(id)->Type, chain.type) << id;
            EXPECT_EQ(row(id)->Level == 1, id == chain.top) << id;
            EXPECT_EQ(row(id)->Idx, id - chain.first + 1) << id;
        }
    EXPECT_EQ(ActivityMgr::GetMerge5ItemId(Merge5ItemType::Coin, 1), 21);
    for (const Merge5ItemVo& item : Merge5ItemCFG::Rows()) {
        for (int id : MergeCore::ExpandRewardIds(item.ClickReward)) EXPECT_TRUE(row(id)) << item.Id << " gives " << id;
        if (item.Type == kMain)
            for (int id : MergeCore::ExpandRewardIds(item.Reward)) EXPECT_TRUE(row(id)) << item.Id << " spills " << id;
        if (IsGemType(item.Type)) EXPECT_GT(Strings::ParseInt(item.Reward).value_or(0), 0) << item.Id;
        if (!IsMineType(item.Type)) continue;
        // Every point of a mine has its row, and each hit throws something that exists.
        EXPECT_EQ(MineHp(item.Id), item.Idx) << item.Id;
        EXPECT_GE(MineMaxHp(item.Id), MineHp(item.Id)) << item.Id;
        if (MineHp(item.Id) > 1) EXPECT_TRUE(row(AfterHit(item.Id))) << item.Id;
        const std::vector<std::string> output = Strings::Split(item.Reward, '_');
        ASSERT_EQ(output.size(), 2u) << item.Id;
        EXPECT_TRUE(row(Strings::ParseInt(output[0]).value_or(0))) << item.Id;
        // The best output a top level can draw is still in the chain.
        EXPECT_TRUE(row(GetMineOutputID(Strings::ParseInt(output[0]).value_or(0), false, 13, 99))) << item.Id;
    }
}

TEST_F(Merge5Content, TheSiteLoopsWholeLinesAndEveryBoardAScrollBringsHasAMineToDig) {
    const int rows = int(std::ranges::distance(Merge5MapCFG::Rows()));
    ASSERT_GT(rows, kMapLoopStartId - 1);
    EXPECT_EQ((rows - (kMapLoopStartId - 1)) % kGridWidth, 0);
    for (int id = 1; id <= rows; ++id) ASSERT_TRUE(Merge5MapCFG::getVo(id)) << id;
    const auto cell = [rows](int n) { return *Merge5MapCFG::getVo(GetMergeMapConfigId(n, rows)); };
    for (int n = 0; n < rows; ++n)
        if (cell(n).ItemId > 0) EXPECT_TRUE(Merge5ItemCFG::getVo(cell(n).ItemId)) << n;
    // A board at depth d shows lines d to d + 6; a scroll moves it on by two.
    for (int depth = 0; depth < 400; depth += kScrollLines) {
        bool diggable = false;
        for (int n = depth * kGridWidth; n < (depth + kGridHeight) * kGridWidth && !diggable; ++n) {
            const Merge5ItemVo* item = Merge5ItemCFG::getVo(cell(n).ItemId);
            diggable = item && IsMineType(item->Type) && cell(n).CoverId == 0;
        }
        EXPECT_TRUE(diggable) << "depth " << depth;
    }
}

TEST_F(Merge5Content, TheFirstBoardSuitsTheTutorialAndStagesAndThePassFitTheirRules) {
    // A mine on cell 14 whose first hit throws main items onto the 13th empty cell, 13, beside the main item on 12,
    // and a gem on 19.
    Merge5Data fresh;
    fresh.ResetPeriod(5);
    PlayerData::SetMerge5Data(fresh);
    Dig dig;
    dig.Build(kDay);
    const MergeCore::Board& board = dig.Board();
    const auto typeAt = [&board](int grid) { return board.Facts(grid) ? board.Facts(grid)->type : 0; };
    EXPECT_EQ(typeAt(14), kMine);
    EXPECT_EQ(board.At(14).cover, 0);
    EXPECT_EQ(board.At(12).token.id, 1);
    EXPECT_EQ(board.At(12).cover, 0);
    EXPECT_TRUE(IsGemType(typeAt(19)));
    EXPECT_EQ(board.At(19).cover, 0);
    Rolls rolls;
    const Dig::DugMine dug = dig.DigMine(14, DigGuide::Running, TimeU::Now(), rolls);
    EXPECT_TRUE(dug.guideStepDone);
    ASSERT_FALSE(dug.outputs.empty());
    EXPECT_EQ(dug.outputs.front(), std::pair(13, 1));

    int biggestGem = 0;
    for (const Merge5ItemVo& item : Merge5ItemCFG::Rows())
        if (IsGemType(item.Type)) biggestGem = std::max(biggestGem, Strings::ParseInt(item.Reward).value_or(0));
    int stage = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) {
        EXPECT_EQ(row.Id, ++stage);
        EXPECT_GE(row.NeedProgress, biggestGem) << row.Id;
        EXPECT_FALSE(RewardConfigSet::ParseStr(row.Rewards).rewardConfigList.empty()) << row.Id;
    }
    EXPECT_GE(stage, 1);
    int level = 0;
    for (const Merge5PassVo& row : Merge5PassCFG::Rows()) {
        EXPECT_EQ(row.Level, ++level);
        EXPECT_LE(row.NeedItemLevel, 13);
        // The row's icon is one of the site's pictures.
        EXPECT_TRUE(std::ranges::any_of(Merge5ItemCFG::Rows(), [&](const Merge5ItemVo& item) {
            return !row.Icon.empty() && item.Icon == row.Icon;
        })) << row.Level;
    }
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 30);
}

TEST_F(Merge5Digging, TheIdleHintPrefersATopItemThenAPairThenTheStorageThenTheMines) {
    Rolls rolls;
    const auto hint = [&rolls](const Dig& dig, int stored = 0) { return ChooseIdleHint(dig.Board(), stored, rolls); };
    // A top main item counts only while it still has top rewards; the tops of the other chains never do, and
    // their lower grades pair with nothing.
    EXPECT_EQ(hint(Saved(Cells({{0, "13"}, {4, "24"}, {5, "2"}, {6, "2"}}), "0_+14")).tap, 0);
    const IdleHint noTop = hint(Saved(Cells({{0, "13"}, {4, "24"}, {7, "44"}, {5, "2"}, {6, "2"}})));
    EXPECT_EQ(noTop.tap, -1);
    EXPECT_EQ(noTop.pair, std::pair(5, 6));
    EXPECT_EQ(hint(Saved(Cells({{0, "151"}, {4, "21"}, {5, "21"}, {6, "42"}, {7, "42"}}))).pair, std::pair(-1, -1));
    // A pair with a half-covered twin comes before two free ones; bubbles and thick covers take no part.
    const std::string live = std::to_string(MergeCore::EncodeBubbleEnd(kDay.AddSeconds(60)));
    const IdleHint mixed = hint(Saved(Cells({{1, "3"}, {2, "3"}, {3, "5"}, {4, "5_0_1"}, {5, "5_" + live}})));
    EXPECT_EQ(mixed.pair, std::pair(3, 4));
    EXPECT_EQ(hint(Saved(Cells({{1, "3"}, {2, "3"}, {3, "5_0_2"}, {4, "5_0_1"}}))).pair, std::pair(1, 2));
    // Nothing to merge: the storage while a cell is free for it, else every uncovered mine.
    const IdleHint storage = hint(Saved(Cells({{0, "151"}, {1, "3"}})), 2);
    EXPECT_TRUE(storage.storage);
    EXPECT_THAT(storage.mines, IsEmpty());
    const IdleHint mines = hint(Saved(Cells({{0, "151"}, {1, "3"}, {7, "152_0_1"}, {8, "152"}})));
    EXPECT_FALSE(mines.storage);
    EXPECT_THAT(mines.mines, ElementsAre(0, 8));
}

TEST_F(Merge5Digging, TheAutomaticMergeFliesMainsThenBlueThenRedGemsBoxesCoinsAndANewLevelAlone) {
    // Main 2s, two free 5s and a half-covered one, blue gems, red gems, boxes, coins and two mines that take no
    // part. The free 5s pair with each other: the half-covered one waits.
    Record().Merge5ShowLevel = 6;
    Dig dig = Saved(Cells({{0, "14"},
                           {1, "14"},
                           {2, "31"},
                           {3, "31"},
                           {4, "2"},
                           {5, "2"},
                           {6, "151"},
                           {7, "151"},
                           {8, "5_0_1"},
                           {9, "5"},
                           {10, "5"},
                           {11, "21"},
                           {12, "21"},
                           {13, "17"},
                           {14, "17"}}));
    const auto wave = [&dig](TopGuidesDue due = {}) {
        return MergeCore::PlanAutoMergeWave(dig.Board(), kDigAutoMerge,
                                            [&dig, due](int source) { return dig.MustMergeAlone(source, due); });
    };
    EXPECT_THAT(wave(), ElementsAre(std::pair(4, 5), std::pair(9, 10), std::pair(2, 3), std::pair(11, 12),
                                    std::pair(13, 14), std::pair(0, 1)));
    // A 6 never made before: the 5s wait for a wave of their own.
    Record().Merge5ShowLevel = 5;
    EXPECT_THAT(wave(), ElementsAre(std::pair(4, 5)));
    // Ending a chain flies alone only while its tutorial is to come.
    Dig tops = Saved(Cells({{0, "33"}, {1, "33"}}));
    EXPECT_FALSE(tops.MustMergeAlone(0, {}));
    EXPECT_TRUE(tops.MustMergeAlone(0, {.gem = true}));
    EXPECT_FALSE(tops.MustMergeAlone(0, {.main = true, .coinOrBox = true}));
}

TEST_F(Merge5Digging, ABoughtBubbleSpendsItsCostOnceInTheSaveThatFreesIt) {
    Merge5ItemCFG::items["6"].Cost = 30;
    const std::string live = std::to_string(MergeCore::EncodeBubbleEnd(kDay.AddSeconds(60)));
    Dig dig = Saved(Cells({{2, "6_" + live}, {3, "6_" + live}}));
    PlayerData::SetGoldCoin(40);
    EXPECT_EQ(dig.BuyBubble(2), Dig::Bought::Freed);
    EXPECT_EQ(dig.BuyBubble(2), Dig::Bought::NoBubble); // a second tap finds no bubble
    EXPECT_EQ(dig.BuyBubble(3), Dig::Bought::TooFewCoins);
    EXPECT_EQ(PlayerData::GoldCoin(), 10);
    const Dig reopened = Restarted();
    EXPECT_THAT(Tokens(reopened, {2}), ElementsAre("6"));
    EXPECT_TRUE(reopened.Board().InBubble(3));
    EXPECT_EQ(reopened.Board().LiveBubbles(), 1);
    // An advert frees it for nothing, once.
    EXPECT_TRUE(dig.FreeBubbleByAdvert(3));
    EXPECT_FALSE(dig.FreeBubbleByAdvert(3));
    EXPECT_EQ(PlayerData::GoldCoin(), 10);
    EXPECT_THAT(Tokens(Restarted(), {3}), ElementsAre("6"));
}

TEST_F(Merge5Digging, TheConsolesAutoPlayMergesFirstThenFillsFromTheStorageThenDigs) {
    const Dig::AutoSwitches all{.merge = true, .storage = true, .dig = true};
    // The lowest pair that may merge: a covered source or a thick target is passed over.
    Dig pairs = Saved(Cells({{0, "152"}, {1, "3_0_1"}, {2, "3_0_2"}, {3, "5"}, {4, "5_0_1"}, {9, "153"}}), {}, "7");
    const Dig::AutoStep merge = pairs.NextAutoStep(all);
    EXPECT_EQ(merge.kind, Dig::AutoStep::Merge);
    EXPECT_EQ(std::pair(merge.source, merge.target), std::pair(3, 4));
    EXPECT_EQ(pairs.NextAutoStep({.storage = true}).kind, Dig::AutoStep::Storage);
    const Dig::AutoStep dig = pairs.NextAutoStep({.dig = true}, {0});
    EXPECT_EQ(dig.kind, Dig::AutoStep::Dig);
    EXPECT_EQ(dig.source, 9); // the mine on 0 is being dug
    EXPECT_EQ(pairs.NextAutoStep({}).kind, Dig::AutoStep::None);
}
