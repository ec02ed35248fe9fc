// The farm board's own rules over small tables: building it with its clouds, the producers, a merge and what it
// grants, and the second taps, each saved with what it earns so that a restart finds neither more nor less.
#include "game/events/merge/gen3/Merge3Farm.h"
#include "game/config/CfgFiles.h"
#include "game/config/MergeTables.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeBigReward.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "lab/MergeCells.h"
#include "tests/game/events/merge/gen3/FarmRun.h"

#include <gmock/gmock.h>

#include <deque>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

ActivityData& Farming() { return PlayerData::GetActivityData(); }

using FarmRolls = MergeCells::ScriptedDraws;

const DateTime kFarmDay(2026, 3, 1, 8, 0, 0);

std::string FarmCells(std::initializer_list<std::pair<int, std::string>> items, std::string rest = "0") {
    return MergeCells::SavedCells(MergeFarm::kGridCount, items, rest);
}

class Merge3Farming : public testing::Test {
protected:
    Merge3Farming() {
        PlayerServer::Init();
        const auto chain = [](int first, int last, int type) {
            for (int id = first; id <= last; ++id)
                Merge3ItemCFG::items[std::to_string(id)] = {
                    .Id = id, .Type = type, .Idx = id - first + 1, .Level = id == last ? 1 : 0, .Icon = "x"};
        };
        chain(1, 13, 1), chain(14, 17, 2), chain(18, 22, 3), chain(23, 27, 4), chain(28, 31, 5), chain(36, 37, 6);
        Merge3ItemCFG::items["1"].HandbookReward = "2_5"; // the wheat and the seeds are in the handbook
        Merge3ItemCFG::items["36"].HandbookReward = "2_5";
        Merge3ItemCFG::items["4"].Reward = "23_2|28_1"; // a wheat 4 spills two food and a wool
        Merge3ItemCFG::items["13"].ClickReward = "14_1|17_2";
        Merge3ItemCFG::items["17"].Reward = "2_100";
        Merge3ItemCFG::items["22"].Reward = "2_50";
        Merge3ItemCFG::items["1001"] = {.Id = 1001, .Type = 0, .Reward = "2_500|51_1007"};
        // A start map: wheat on cells 1 and 2, cell 3 under a full cover, a seed on cell 43; a cloud of 2 x 2 over
        // cells 35, 36, 42, 43 opening at level 3, and one over cells 4 to 6 at level 6.
        Merge3MapCFG::items["2"] = {.Id = 2, .ItemId = 1};
        Merge3MapCFG::items["3"] = {.Id = 3, .ItemId = 1};
        Merge3MapCFG::items["4"] = {.Id = 4, .ItemId = 5, .CoverId = 2};
        Merge3MapCFG::items["44"] = {.Id = 44, .ItemId = 37};
        Merge3CloudCFG::items["1"] = {.Id = 1, .Level = 3, .Pos = 36, .Width = 2, .Heigh = 2};
        Merge3CloudCFG::items["2"] = {.Id = 2, .Level = 6, .Pos = 5, .Width = 3, .Heigh = 1};
        OpenFarmRun(5).SaveData();
        ActivityMgr::InitMerge3Handbook();
    }

    // The board as a restart would find it.
    MergeFarm::Farm Restarted() {
        MergeFarm::Farm farm;
        farm.Build(kFarmDay);
        return farm;
    }
};

}

TEST_F(Merge3Farming, AFreshBoardComesFromItsStartMapWithTheCloudsAndIsSavedAtOnce) {
    MergeFarm::Farm farm;
    const MergeFarm::Farm::Built built = farm.Build(kFarmDay);
    EXPECT_EQ(Farming().Merge3ShowScore.substr(0, 20), "0|1_0_0|1_0_0|5_0_2|");
    EXPECT_EQ(farm.Board().At(3).cover, 2);
    EXPECT_EQ(built.closed.size(), 2u);
    EXPECT_TRUE(farm.Board().At(35).underCloud);
    EXPECT_TRUE(farm.Board().At(43).underCloud);
    EXPECT_FALSE(farm.Board().At(44).underCloud);
    // A second opening reads back the same tokens.
    EXPECT_EQ(Restarted().Board().SaveCells(), farm.Board().SaveCells());
}

TEST_F(Merge3Farming, ACloudWhoseKeyNeverLandedLiftsWhenTheBoardIsBuilt) {
    MergeFarm::Farm first;
    first.Build(kFarmDay);
    // Level 3 was reached, and the game stopped before the key reached the cloud.
    Farming().Merge3ShowLevel = 3;
    Farming().SaveData();
    MergeFarm::Farm farm;
    const MergeFarm::Farm::Built built = farm.Build(kFarmDay);
    ASSERT_EQ(built.caughtUp.size(), 1u);
    EXPECT_EQ(Farming().Merge3UnlockCloudIdx, 2);
    EXPECT_FALSE(farm.Board().At(43).underCloud);
    EXPECT_TRUE(farm.Board().At(4).underCloud);
    EXPECT_EQ(*ActivityMgr::merge3HandbookDataDic.Find(37), 1) << "the seed freed by the cloud counts as found";
    EXPECT_EQ(farm.NextKeyCloud()->id, 2);
}

TEST_F(Merge3Farming, AHarvestSpendsOneBoxWithTheWheatOfEveryLandAndStoresWhatFindsNoCell) {
    Farming().Merge3LandNum = 3;
    Farming().Merge3ShowScore = FarmCells({{10, "0"}, {20, "0"}}, "2");
    Farming().SaveData();
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    FarmRolls rolls{1, 0};
    const MergeFarm::Farm::Harvest harvest = farm.OnClickBox(false, false, TimeU::Now(), rolls);
    ASSERT_EQ(harvest.result, MergeFarm::Farm::Produce::Done);
    ASSERT_EQ(harvest.wheat.size(), 3u);
    EXPECT_EQ(harvest.wheat[0].cell, 20);
    EXPECT_EQ(harvest.wheat[1].cell, 10);
    EXPECT_TRUE(harvest.wheat[2].stored);
    // Killed now: one box fewer, both wheat on the board and the third waiting on the first one filled.
    EXPECT_EQ(Farming().Merge3ItemNum, 4);
    EXPECT_EQ(Farming().Merge3SaveID, "20_1");
    const MergeFarm::Farm again = Restarted();
    EXPECT_EQ(again.Board().At(20).token.id, 1);
    EXPECT_THAT(again.Board().At(20).stored, ElementsAre(1));
    // With stored items pending a second press waits, and spends nothing.
    MergeFarm::Farm pressed = Restarted();
    pressed.Board().Clear(5);
    EXPECT_EQ(pressed.OnClickBox(false, false, TimeU::Now(), rolls).result, MergeFarm::Farm::Produce::Held);
    EXPECT_EQ(Farming().Merge3ItemNum, 4);
}

TEST_F(Merge3Farming, AHarvestIsRefusedWithoutABoxOrAnEmptyCell) {
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    FarmRolls rolls;
    Farming().Merge3ItemNum = 0;
    EXPECT_EQ(farm.OnClickBox(false, false, TimeU::Now(), rolls).result, MergeFarm::Farm::Produce::NoBox);
    const int64_t ended = Farming().GetActivityInfo(ActivityType::Merge3).EndTime + 1;
    EXPECT_EQ(farm.OnClickBox(false, false, ended, rolls).result, MergeFarm::Farm::Produce::EventOver);
    Farming().Merge3ItemNum = 2;
    EXPECT_EQ(farm.OnClickBox(true, false, TimeU::Now(), rolls).result, MergeFarm::Farm::Produce::Held);
    for (int grid = 0; grid < MergeFarm::kGridCount; ++grid)
        if (farm.Board().At(grid).token.IsEmpty()) farm.Board().Place(grid, 2);
    EXPECT_EQ(farm.OnClickBox(false, false, TimeU::Now(), rolls).result, MergeFarm::Farm::Produce::NoRoom);
    EXPECT_EQ(Farming().Merge3ItemNum, 2);
}

TEST_F(Merge3Farming, TheTutorialsHarvestPutsItsWheatOnTheSixthEmptyCellAndFoodComesFromLevelFive) {
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    FarmRolls rolls;
    MergeFarm::Farm::Harvest harvest = farm.OnClickBox(false, true, TimeU::Now(), rolls);
    EXPECT_EQ(harvest.wheat[0].cell, 8); // of the empty cells 0, 4, 5, 6, 7, 8 ...
    EXPECT_FALSE(harvest.guideEnded);
    EXPECT_THAT(harvest.food, IsEmpty()) << "no food below level 5";

    Farming().Merge3ShowLevel = 5;
    FarmRolls lucky{0, 250};
    harvest = farm.OnClickBox(false, false, TimeU::Now(), lucky);
    EXPECT_EQ(harvest.food.size(), 1u);
    FarmRolls unlucky{0, 251};
    EXPECT_THAT(farm.OnClickBox(false, false, TimeU::Now(), unlucky).food, IsEmpty());
}

TEST_F(Merge3Farming, SeedAndFoodLeaveTheirCellInTheSaveThatGainsTheLandOrTheWool) {
    Farming().Merge3ShowScore = FarmCells({{0, "37"}, {1, "37"}, {2, "27"}, {3, "27"}});
    Farming().SaveData();
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    EXPECT_TRUE(farm.OnClickSeed(0));
    EXPECT_EQ(Farming().Merge3LandNum, 2);
    EXPECT_EQ(Restarted().Board().At(0).token.id, 0) << "the planted seed is gone after a restart";
    EXPECT_EQ(farm.OnClickFood(2), MergeFarm::Farm::Feed::Fed);
    EXPECT_EQ(Farming().Merge3WoolNum, 4);
    EXPECT_EQ(Restarted().Board().At(2).token.id, 0);
    // A woolly sheep eats nothing more; a fifth land is never planted.
    EXPECT_EQ(farm.OnClickFood(3), MergeFarm::Farm::Feed::AlreadyWoolly);
    EXPECT_EQ(farm.Board().At(3).token.id, 27);
    Farming().Merge3LandNum = 4;
    EXPECT_FALSE(farm.OnClickSeed(1));
    EXPECT_EQ(Farming().Merge3LandNum, 4);
    EXPECT_EQ(farm.Board().At(1).token.id, 37);
}

TEST_F(Merge3Farming, ShearingWithOneEmptyCellDropsOneWoolAndSavesTheThreeThatWait) {
    Farming().Merge3WoolNum = 4;
    Farming().Merge3ShowScore = FarmCells({{12, "0"}}, "2");
    Farming().SaveData();
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    ASSERT_EQ(farm.CanShear(false), MergeFarm::Farm::Produce::Done);
    FarmRolls rolls;
    const auto wool = farm.ShearWool(rolls);
    EXPECT_EQ(wool[0].cell, 12);
    EXPECT_EQ(Farming().Merge3WoolNum, 0);
    // The stored wool is in the saved record, not only on the board.
    EXPECT_EQ(Farming().Merge3SaveID, "12_28,28,28");
    EXPECT_THAT(Restarted().Board().At(12).stored, ElementsAre(28, 28, 28));
    EXPECT_THAT(farm.ShearWool(rolls), IsEmpty()) << "a second shearing finds a bare sheep";
    EXPECT_EQ(farm.CanShear(false), MergeFarm::Farm::Produce::Ignored);
}

TEST_F(Merge3Farming, AMergeRaisesTheLevelSpillsItsRewardsAndFindsItsItem) {
    Farming().Merge3ShowLevel = 3;
    Farming().Merge3ShowScore = FarmCells({{20, "3"}, {21, "3"}, {30, "0"}}, "2");
    Farming().SaveData();
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    farm.bubbleMax = 2;
    FarmRolls rolls{0, 0};
    const MergeFarm::Farm::Merged merged = farm.ChangeTwoItem(20, 21, kFarmDay, rolls);
    ASSERT_EQ(merged.outcome.result, MergeCore::DropResult::Merged);
    EXPECT_TRUE(merged.newLevel);
    EXPECT_TRUE(merged.rewarded);
    EXPECT_EQ(Farming().Merge3ShowLevel, 4);
    EXPECT_EQ(*ActivityMgr::merge3HandbookDataDic.Find(4), 1);
    // Cells 20 and 30 are free: two rewards spill, the third waits on the merged item.
    EXPECT_EQ(merged.rewards.spilled.size(), 2u);
    EXPECT_EQ(merged.rewards.stored.size(), 1u);
    EXPECT_EQ(Farming().Merge3SaveID, "21_" + std::to_string(merged.rewards.stored[0]));
    EXPECT_EQ(Farming().Merge3ShowScore, farm.Board().SaveCells());
}

TEST_F(Merge3Farming, TheTopWheatGrantsTheBigRewardOnceWithItsFlag) {
    Farming().Merge3ShowLevel = 12;
    Farming().Merge3ShowScore = FarmCells({{0, "12"}, {1, "12"}, {2, "12"}, {3, "12"}});
    Farming().SaveData();
    const int coins = PlayerData::GoldCoin();
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    farm.bigReward = MergeFarm::BigRewardConfig();
    FarmRolls rolls;
    const MergeFarm::Farm::Merged merged = farm.ChangeTwoItem(0, 1, kFarmDay, rolls);
    EXPECT_TRUE(merged.bigReward);
    // Killed now: the coins, the flag and the top item with its click rewards are all in the record.
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
    EXPECT_TRUE(Farming().Merge3GetBigReward);
    EXPECT_EQ(Farming().Merge3SaveID, "1_+14,17,17");
    // Noted with its run, so that the account's other device, which may reach the top item apart, is paid once.
    EXPECT_TRUE(PlayerData::GetSettledRuns().PaidFor(
        int(ActivityType::Merge3), Farming().GetActivityInfo(ActivityType::Merge3).EndTime, MergeU::kTopItemPart));
    // A second top item in the same run grants nothing.
    EXPECT_FALSE(farm.ChangeTwoItem(2, 3, kFarmDay, rolls).bigReward);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
}

TEST_F(Merge3Farming, OnlyAProfileItemOfTheBorderKindIsTheSetsBorder) {
    const RewardConfigSet set{{{.itemId = ItemId::GoldCoin, .rewardCount = 1500},
                               {.itemId = ItemId::Item_ProfileItem, .rewardCount = 7},
                               {.itemId = ItemId::Item_ProfileItem, .rewardCount = 1007}}};
    ASSERT_TRUE(MergeBigReward::BorderReward(set));
    EXPECT_EQ(MergeBigReward::BorderReward(set)->rewardCount, 1007);
    EXPECT_FALSE(MergeBigReward::BorderReward(RewardConfigSet{{{.itemId = ItemId::GoldCoin, .rewardCount = 1500}}}));
}

TEST_F(Merge3Farming, SecondTapsGrantInTheSaveThatEmptiesTheCellAndTheTopItemPaysOutInOrder) {
    Farming().Merge3ShowScore = FarmCells({{0, "17"}, {1, "22"}, {2, "20"}, {3, "13"}, {4, "5"}, {5, "36"}});
    Farming().Merge3SaveID = "3_+14,17";
    Farming().SaveData();
    const int coins = PlayerData::GoldCoin();
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    FarmRolls rolls;
    EXPECT_EQ(farm.SecondTap(0, rolls).act, MergeFarm::Farm::Act::Collected);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_EQ(farm.SecondTap(1, rolls).act, MergeFarm::Farm::Act::BoxOpened);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 150);
    // Killed now: both cells are empty in the record, so no tap after a restart pays again.
    MergeFarm::Farm again = Restarted();
    EXPECT_EQ(again.SecondTap(0, rolls).act, MergeFarm::Farm::Act::Nothing);
    EXPECT_EQ(again.SecondTap(1, rolls).act, MergeFarm::Farm::Act::Nothing);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 150);

    // A box that is not the top of its chain, a wheat below the top and a seed below the top only nudge or rest.
    EXPECT_EQ(farm.SecondTap(2, rolls).act, MergeFarm::Farm::Act::Click);
    EXPECT_EQ(farm.SecondTap(4, rolls).act, MergeFarm::Farm::Act::Click);
    EXPECT_EQ(farm.SecondTap(5, rolls).act, MergeFarm::Farm::Act::Nothing);
    // The top wheat gives 14, then 17, and leaves with the last.
    EXPECT_EQ(farm.SecondTap(3, rolls).top.id, 14);
    const MergeFarm::Farm::Tapped last = farm.SecondTap(3, rolls);
    EXPECT_EQ(last.top.id, 17);
    EXPECT_TRUE(last.top.removed);
    EXPECT_EQ(Farming().Merge3SaveID, "");
}

TEST_F(Merge3Farming, PairsThatOpenANewLevelOrATutorialStepMergeAlone) {
    Farming().Merge3ShowLevel = 4;
    Farming().Merge3ShowScore = FarmCells({{0, "3"}, {1, "4"}, {2, "21"}, {3, "26"}, {4, "24"}});
    Farming().SaveData();
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    EXPECT_FALSE(farm.MustMergeAlone(0, true, true));
    EXPECT_TRUE(farm.MustMergeAlone(1, false, false));
    EXPECT_TRUE(farm.MustMergeAlone(2, true, false));
    EXPECT_FALSE(farm.MustMergeAlone(2, false, true));
    EXPECT_TRUE(farm.MustMergeAlone(3, false, true));
    EXPECT_FALSE(farm.MustMergeAlone(4, true, true));
}

TEST_F(Merge3Farming, TheIdleHintTapsTheTopWheatFirstThenPairsThenTheTopPrizes) {
    const auto hintOn = [](const std::string& cells) {
        Farming().Merge3ShowScore = cells;
        Farming().SaveData();
        MergeFarm::Farm farm;
        farm.Build(kFarmDay);
        FarmRolls rolls;
        return MergeFarm::ChooseIdleHint(farm.Board(), rolls);
    };
    EXPECT_EQ(hintOn(FarmCells({{0, "2"}, {1, "2"}, {8, "13"}, {9, "13"}})).tap, 8);
    // A free item and its half-covered twin pair; two covered ones do not.
    const MergeFarm::IdleHint pair = hintOn(FarmCells({{0, "2_0_1"}, {1, "17"}, {9, "2"}}));
    EXPECT_EQ(pair.pair, std::make_pair(9, 0));
    EXPECT_EQ(hintOn(FarmCells({{0, "2_0_1"}, {1, "17"}, {9, "2_0_1"}})).tap, 1);
    EXPECT_EQ(hintOn(FarmCells({{10, "15"}, {11, "15"}})).pair, std::make_pair(10, 11));
    EXPECT_FALSE(hintOn(FarmCells({{10, "15"}, {11, "15_0_1"}, {12, "2_0_2"}, {13, "2"}})).Any());
}

// --- The shipped tables ---

class Merge3FarmContent : public testing::Test {
protected:
    Merge3FarmContent() {
        CfgFiles::LoadAll();
        PlayerServer::Init();
    }
};

TEST_F(Merge3FarmContent, EveryChainGrowsByOneIdToItsTopAndEveryRewardIdHasARow) {
    const auto row = [](int id) { return Merge3ItemCFG::getVo(id); };
    // Chains: first id, top id, kind.
    const struct {
        int first, top, type;
    } chains[] = {{1, 13, 1}, {14, 17, 2}, {18, 22, 3}, {23, 27, 4}, {28, 36, 5}, {37, 37, 6}};
    for (const auto& chain : chains)
        for (int id = chain.first; id <= chain.top; ++id) {
            ASSERT_TRUE(row(id)) << id;
            EXPECT_EQ(row(id)->Type, chain.type) << id;
            EXPECT_EQ(row(id)->Level == 1, id == chain.top) << id;
            EXPECT_EQ(row(id)->Idx, id - chain.first + 1) << id;
        }
    for (const Merge3ItemVo& item : Merge3ItemCFG::Rows()) {
        for (int id : MergeCore::ExpandRewardIds(item.ClickReward)) EXPECT_TRUE(row(id)) << item.Id << " gives " << id;
        if (item.Type == 1)
            for (int id : MergeCore::ExpandRewardIds(item.Reward)) EXPECT_TRUE(row(id)) << item.Id << " spills " << id;
        if (item.Type == 7) EXPECT_TRUE(RewardConfig::ParseStr(item.Reward, true)) << item.Id;
    }
    for (int id : MergeCore::ExpandRewardIds(MergeFarm::kHalloweenTopClickRewards)) EXPECT_TRUE(row(id)) << id;
    ASSERT_TRUE(MergeFarm::BigRewardConfig());
    EXPECT_GT(MergeFarm::BigRewardConfig()->Count(), 0);
}

TEST_F(Merge3FarmContent, TheStartMapHidesAnItemUnderEveryCloudAndCoverAndOpensWithTheTutorialsPair) {
    MergeFarm::Farm farm;
    farm.Build(kFarmDay);
    const MergeCore::Board& board = farm.Board();
    for (int grid = 0; grid < board.Size(); ++grid)
        if (board.At(grid).underCloud || board.At(grid).cover > 0)
            EXPECT_FALSE(board.At(grid).token.IsEmpty()) << "cell " << grid << " hides nothing";
    const auto [from, to] = MergeCore::TraitsOf(3).guideDrop;
    EXPECT_TRUE(board.WouldMerge(from, to));
    EXPECT_TRUE(board.CanDrag(from));
    // The first cloud opens on the seed that its guide points at; the clouds lift in rising levels.
    const std::vector<MergeCore::CloudRow>& clouds = farm.Clouds();
    ASSERT_FALSE(clouds.empty());
    bool seed = false;
    for (int grid : MergeCore::CloudCells(board.Traits(), clouds[0]))
        seed |= board.At(grid).token.id == MergeFarm::kCloudGuideItem;
    EXPECT_TRUE(seed);
    for (size_t i = 0; i < clouds.size(); ++i) {
        EXPECT_EQ(clouds[i].id, int(i) + 1);
        if (i > 0) EXPECT_GT(clouds[i].level, clouds[i - 1].level);
        const int col = (clouds[i].pos - 1) % 7, rowIndex = (clouds[i].pos - 1) / 7;
        EXPECT_LE(col + clouds[i].width, 7) << "cloud " << clouds[i].id;
        EXPECT_LE(rowIndex + clouds[i].height, 7) << "cloud " << clouds[i].id;
    }
    // The tutorial's harvest finds a sixth empty cell.
    EXPECT_GT(board.EmptyCells(false).size(), size_t(MergeFarm::kGuideHarvestPlace));
}
