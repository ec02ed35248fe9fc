// The farm board's life in the event manager: a fresh run, and an ended run's leftovers paid once.
#include "game/events/merge/gen3/Merge3Life.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "game/config/CfgFiles.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/resources/download/ActivityContent.h"

#include <gtest/gtest.h>

namespace {

ActivityData& FarmLife() { return PlayerData::GetActivityData(); }

class Merge3Life : public testing::Test {
protected:
    Merge3Life() {
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        CfgFiles::LoadAll();
        PlayerServer::Init();
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge3)};
    }

    static void RunUntil(int64_t end) {
        FarmLife().SetActivityState(ActivityType::Merge3, ActivityInfo::kOpen);
        FarmLife().SetActivityEndTime(ActivityType::Merge3, end);
    }
    // The player closes the ended farm: its check settles the event, the leftovers follow.
    static void CloseEndedFarm() {
        ActivityMgr::CheckMerge3Activity(true);
        ActivityMgr::ShowPreMerge3Rewards(Unowned([] { ActivityMgr::ShowPreMerge3BoxRewards(); }));
    }
};

}

TEST_F(Merge3Life, ARunOpensWithAFreshFarmFiveBoxesAndTheFreeAutomaticMergeGivenUpIfLeft) {
    ActivityData& data = FarmLife();
    data.Merge3ShowScore = "1|2";
    data.Merge3LandNum = 4;
    data.Merge3WoolNum = 4;
    data.Merge3UnlockCloudIdx = 3;
    data.Merge3Handbook = "1_2";
    data.IsMerge3AutoBtnUnlocked = true;
    data.IsMerge3AutoActivated = true;
    PrefsU::SetInt("Merge3HeadBorderShown", 1);
    MergeFarm::StartFarmRun(data);
    EXPECT_EQ(data.Merge3ItemNum, 5);
    EXPECT_EQ(data.Merge3ShowScore, "");
    EXPECT_EQ(data.Merge3Handbook, "");
    EXPECT_EQ(data.Merge3LandNum, 1);
    EXPECT_EQ(data.Merge3WoolNum, 0);
    EXPECT_EQ(data.Merge3UnlockCloudIdx, 1);
    EXPECT_EQ(data.Merge3TotalOpenTimes, 1);
    EXPECT_TRUE(data.IsMerge3AutoFreeConsumed) << "an unlocked button whose free use was left is given up";
    EXPECT_FALSE(data.IsMerge3AutoBtnUnlocked);
    EXPECT_FALSE(data.IsMerge3AutoActivated);
    EXPECT_EQ(PrefsU::GetInt("Merge3HeadBorderShown"), 0);
    EXPECT_EQ(PrefsU::GetInt("Merge3RedPoint"), 1);
}

TEST_F(Merge3Life, AnEndedFarmPaysItsItemsStoresAndBoxesOnceAndIsCleared) {
    RunUntil(TimeU::Now() - 1000);
    ActivityData& data = FarmLife();
    // A coin 14 (5), a bubbled wheat (settled as 14 whatever it holds), a plain wheat that pays nothing, and a store
    // with a coin 15 (15) and a prize.
    data.Merge3ShowScore = "14|5_-1|5|0";
    data.Merge3SaveID = "2_15+38";
    data.Merge3ItemNum = 150;
    data.SaveData();
    const int coins = PlayerData::GoldCoin();
    ActivityMgr::CheckMerge3Activity(false); // a home start after the end notes, and keeps the farm
    EXPECT_EQ(data.Merge3ShowScore, "14|5_-1|5|0");
    CloseEndedFarm();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 25);
    EXPECT_TRUE(data.IsActivityClosed(ActivityType::Merge3));
    EXPECT_EQ(data.Merge3ShowScore, "");
    EXPECT_EQ(data.Merge3ItemNum, 0);
    // A second closing, or a check after a restart, finds nothing left to pay.
    CloseEndedFarm();
    ActivityMgr::CheckMerge3Activity(false);
    CloseEndedFarm();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 25);
}

TEST_F(Merge3Life, ARunningFarmIsLeftAloneAndAMissingArtIsFetched) {
    RunUntil(TimeU::Now() + 3600'000);
    FarmLife().Merge3ShowLevel = 0;
    FarmLife().Merge3ShowScore = "14|14";
    ActivityMgr::CheckMerge3Activity(true);
    EXPECT_TRUE(FarmLife().IsActivityOpening(ActivityType::Merge3));
    EXPECT_EQ(FarmLife().Merge3ShowScore, "14|14") << "no repair unless an update asked for one";
    EXPECT_EQ(FarmLife().Merge3ShowLevel, 1);
    // Asked for, it runs once.
    PrefsU::SetInt("Merge3RecoverData", 1);
    ActivityMgr::CheckMerge3Activity(false);
    ActivityMgr::CheckMerge3Activity(false);
    EXPECT_EQ(FarmLife().Merge3ShowScore, "15|15");
    GameMgr::HadDownloadedActivityList = {};
    RunUntil(TimeU::Now() - 1000);
    ActivityMgr::CheckMerge3Activity(true);
    EXPECT_TRUE(FarmLife().IsActivityOpening(ActivityType::Merge3)) << "an ended run waits for its art";
}

// The three boards take turns, two weeks each: the first, the second, then the farm.
TEST_F(Merge3Life, TheFarmOpensInItsOwnTwoWeeksOfTheBoardsTurnsOnly) {
    PlayerData::SetMaxUnlockLevelId(60);
    FarmLife().MergeTotalOpenTimes = 1; // not a first merge event, which would be the second board
    struct Case {
        DateTime when;
        bool opens;
    };
    const Case cases[] = {
        {DateTime(2026, 2, 2, 7, 59), false}, {DateTime(2026, 2, 2, 8, 1), true},  {DateTime(2026, 2, 16, 7, 59), true},
        {DateTime(2026, 2, 16, 8, 1), false}, {DateTime(2026, 3, 2, 8, 1), false}, {DateTime(2026, 3, 16, 8, 1), true},
    };
    for (const Case& c : cases) {
        WallClock::Simulate(c.when.Stamp());
        FarmLife().SetActivityState(ActivityType::Merge3, ActivityInfo::kClosed);
        ActivityMgr::CheckMerge3Activity(false);
        EXPECT_EQ(FarmLife().IsActivityOpening(ActivityType::Merge3), c.opens) << c.when.Stamp();
        if (c.opens) EXPECT_EQ(FarmLife().Merge3ItemNum, 5);
    }
}

// A board opened by its turn runs long enough for both its chains: the endless chain sells in its first week and
// is gone in its last, which the vertical chain has.
TEST_F(Merge3Life, ABoardsTurnLeavesAWeekForTheEndlessChainBeforeItsLastSevenDays) {
    PlayerData::SetMaxUnlockLevelId(60);
    FarmLife().MergeTotalOpenTimes = 1;
    const EndlessChain::Generation& chain = *EndlessChain::GenerationOf(ActivityType::Merge3);
    WallClock::Simulate(DateTime(2026, 2, 2, 8, 1).Stamp());
    FarmLife().SetActivityState(ActivityType::Merge3, ActivityInfo::kClosed);
    ActivityMgr::CheckMerge3Activity(false);
    ASSERT_TRUE(FarmLife().IsActivityOpening(ActivityType::Merge3));
    EndlessChain::Check(chain);
    EXPECT_TRUE(FarmLife().IsActivityOpening(chain.chain)) << "a new turn opens the endless chain on its own";
    EXPECT_EQ(FarmLife().GetActivityInfo(chain.chain).EndTime, DateTime(2026, 2, 9, 8).Stamp());

    WallClock::Simulate(DateTime(2026, 2, 9, 8, 1).Stamp());
    EndlessChain::Check(chain);
    EXPECT_TRUE(FarmLife().IsActivityClosed(chain.chain)) << "the last seven days belong to the vertical chain";
    EXPECT_TRUE(FarmLife().IsActivityOpening(ActivityType::Merge3));
}

// A board whose download lists something the game does not ship never finishes it, and never opens.
TEST(MergeDownloads, EveryBuiltBoardsDownloadIsShippedInEveryTheme) {
    for (const ActivityType type : {ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3,
                                    ActivityType::Merge4, ActivityType::Merge5}) {
        const ActivityContent* content = ActivityContent::Of(type);
        ASSERT_NE(content, nullptr);
        for (const ActivityTheme theme : content->themes)
            for (const std::string& address : content->Addresses(theme))
                EXPECT_TRUE(Assets::Exists(address)) << int(type) << " theme " << int(theme) << ": " << address;
    }
}
