// The mysterious palace: where its gems are scattered, the blocks and picks of a stage, the missions its gems count
// towards, the move to the next stage, the stage rewards paid once across a second tap and a kill, the daily advert
// picks, and its run from opening through the last visit to its close.
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/ads/ADMgr.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DirectionType.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/DBU.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "lab/ContentCheck.h"
#include "tests/game/events/LoadedLaunches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace {

constexpr ActivityType kPalace = ActivityType::MysteriousPalace;
constexpr int64_t kHour = 3'600'000;

ActivityData& Events() { return PlayerData::GetActivityData(); }

void Item(int id, int w, int h) {
    MysteriousPalaceItemCFG::items[std::to_string(id)] = {.Id = id, .Width = w, .Height = h, .Res = "gem"};
}
void Stage(int id, int w, int h, const char* items, const char* reward) {
    MysteriousPalaceCFG::items[std::to_string(id)] = {
        .Id = id, .Width = w, .Height = h, .Items = items, .Reward = reward};
}

ActivityData Saved() {
    return Json::Read<ActivityData>(Prefs::GetString("kActivityData", "{}")).value_or(ActivityData{});
}

// Every gem on the board, none over another.
void ExpectAFairLayout(const std::vector<int>& layout, int width, int height,
                       const std::vector<const MysteriousPalaceItemVo*>& items) {
    ASSERT_EQ(layout.size(), items.size() * 2);
    std::set<int> taken;
    for (size_t k = 0; k < items.size(); ++k)
        for (int i = 0; i < items[k]->Width; ++i)
            for (int j = 0; j < items[k]->Height; ++j) {
                const int x = layout[2 * k] + i, y = layout[2 * k + 1] + j;
                ASSERT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << "gem " << k;
                EXPECT_TRUE(taken.insert(x + y * width).second) << "gem " << k << " lies over another";
            }
}

class PalaceRules : public testing::Test {
protected:
    PalaceRules() {
        WallClock::Simulate(DateTime(2026, 3, 2, 12, 0).Stamp());
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        Item(1, 1, 1);
        Item(2, 2, 2);
        Item(3, 1, 3);
        // The first stage: a gem of one cell and one of four on a board of 3 x 3.
        Stage(10, 3, 3, "1|2", "2_100");
        Stage(20, 4, 5, "3|1", "2_200|11_1");
        Stage(30, 2, 2, "2", "2_300");
        ActivityListCFG::items["46"] = {.Id = 46, .StartType = "9", .StartLevel = 55, .Parameter = "5|3|2"};
        GameMgr::HadDownloadedActivityList.push_back(int(kPalace));
    }

    // An open palace on its first stage, the gems where the test puts them.
    static void OpenWith(std::vector<int> layout, int picks) {
        ActivityMgr::CheckMysteriousPalaceActivity();
        ASSERT_EQ(Events().GetActivityInfo(kPalace).State, 1);
        Events().MPItemsPosition = std::move(layout);
        Events().MPPickCount = picks;
        Events().SaveData();
    }

    // The palace's row as the content's: runs of five days, one a week from `first`.
    static void RunsOfFiveDaysAWeekFrom(const char* first) {
        ActivityListCFG::items["46"] = {.Id = 46,
                                        .StartType = "11",
                                        .StartLevel = 55,
                                        .Duration = 120,
                                        .StartInterval = 168,
                                        .StartTime = first,
                                        .Parameter = "5|3|2"};
    }

    static void OpenMission(int kind) {
        Events().SetActivityState(ActivityType::Mission1, 1);
        Events().SetActivityEndTime(ActivityType::Mission1, TimeU::Now() + 100 * kHour);
        PlayerData::GetMission1Data().IsInited = true;
        PlayerData::GetMission1Data().MissionList = {{.MissionId = kind}};
    }
    static int MissionProgress() { return PlayerData::GetMission1Data().MissionList.at(0).Progress; }
};

}

TEST_F(PalaceRules, TheSolverPlacesEveryGemWithoutOverlapOrSaysItCannot) {
    const MysteriousPalaceItemVo one{.Id = 1, .Width = 1, .Height = 1}, square{.Id = 2, .Width = 2, .Height = 2},
        tall{.Id = 3, .Width = 1, .Height = 3}, wide{.Id = 4, .Width = 5, .Height = 1};
    PackingSolver solver(7);
    EXPECT_EQ(solver.CalcMPItemPosition(3, 3, {}), std::vector<int>{}) << "no gems: an empty layout, not none";
    EXPECT_FALSE(solver.CalcMPItemPosition(4, 4, {&one, &wide})) << "a gem wider than the board";
    EXPECT_FALSE(solver.CalcMPItemPosition(4, 2, {&tall})) << "a gem taller than the board";
    EXPECT_FALSE(solver.CalcMPItemPosition(3, 3, {&square, &square})) << "two squares never share a 3 x 3 board";
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        PackingSolver seeded(seed);
        // Four squares tile a 4 x 4 board exactly, whatever the draws.
        const std::vector<const MysteriousPalaceItemVo*> tiling{&square, &square, &square, &square};
        const std::optional<std::vector<int>> tiled = seeded.CalcMPItemPosition(4, 4, tiling);
        ASSERT_TRUE(tiled);
        ExpectAFairLayout(*tiled, 4, 4, tiling);
        // A gem listed twice is two gems.
        const std::vector<const MysteriousPalaceItemVo*> mixed{&tall, &square, &one, &one, &tall};
        const std::optional<std::vector<int>> layout = seeded.CalcMPItemPosition(4, 4, mixed);
        ASSERT_TRUE(layout);
        ExpectAFairLayout(*layout, 4, 4, mixed);
    }
}

TEST_F(PalaceRules, SolversSeededInOneSecondDrawTheSameBoardsAndTheNextBoardDiffers) {
    const MysteriousPalaceItemVo one{.Id = 1, .Width = 1, .Height = 1}, square{.Id = 2, .Width = 2, .Height = 2};
    const std::vector<const MysteriousPalaceItemVo*> items{&square, &one, &one};
    PackingSolver first, second;
    std::vector<std::vector<int>> seen;
    for (int stage = 0; stage < 6; ++stage) {
        const std::optional<std::vector<int>> a = first.CalcMPItemPosition(8, 6, items);
        ASSERT_TRUE(a);
        EXPECT_EQ(a, second.CalcMPItemPosition(8, 6, items)) << "stage " << stage;
        seen.push_back(*a);
    }
    EXPECT_GT(std::set(seen.begin(), seen.end()).size(), 1u) << "the draws run on from stage to stage";
}

TEST_F(PalaceRules, ABlockPastTheSixtyFourthIsABitOfTheSecondWord) {
    Stage(10, 9, 9, "1", "2_100");
    OpenWith({0, 0}, 3);
    EXPECT_TRUE(ActivityMgr::UnlockMPBlock(2, 8)); // block 74
    EXPECT_EQ(Events().MPStateFlag2, uint64_t(1) << 10);
    EXPECT_EQ(Events().MPStateFlag1, 0u);
    EXPECT_FALSE(ActivityMgr::GetMPBlockUnlock(1, 1)) << "block 10 stays closed";
    EXPECT_TRUE(ActivityMgr::GetMPBlockUnlock(2, 8));
    EXPECT_FALSE(ActivityMgr::UnlockMPBlock(2, 8)) << "an open block costs nothing";
    EXPECT_EQ(Events().MPPickCount, 2);
    const ActivityData saved = Saved();
    EXPECT_EQ(saved.MPStateFlag2, uint64_t(1) << 10) << "saved with the pick it cost";
    EXPECT_EQ(saved.MPPickCount, 2);
    ActivityMgr::SetMPBlockUnlock(2, 8, false);
    EXPECT_EQ(Saved().MPStateFlag2, 0u);
}

TEST_F(PalaceRules, GemsCountTowardsTheMissionAsTheirLastBlockOpens) {
    OpenMission(int(Mission1Type::MysteriousPalace));
    // The one-cell gem at (0, 0), the square at (1, 1): blocks (0, 1), (0, 2) and (1, 0), (2, 0) hide nothing.
    OpenWith({0, 0, 1, 1}, 20);
    EXPECT_TRUE(ActivityMgr::UnlockMPBlock(0, 2));
    EXPECT_EQ(MissionProgress(), 0) << "a block over nothing";
    EXPECT_TRUE(ActivityMgr::UnlockMPBlock(1, 1));
    EXPECT_TRUE(ActivityMgr::UnlockMPBlock(2, 2));
    EXPECT_TRUE(ActivityMgr::UnlockMPBlock(1, 2));
    EXPECT_EQ(MissionProgress(), 0) << "the square still has a closed block";
    EXPECT_EQ(ActivityMgr::GetMPItemLockCount(1), 1);
    EXPECT_TRUE(ActivityMgr::UnlockMPBlock(2, 1));
    EXPECT_EQ(MissionProgress(), 1);
    EXPECT_EQ(ActivityMgr::GetItemUnlockFlag(), 0b10);
    EXPECT_EQ(ActivityMgr::GetMPAllItemRequiredPickCount(), 1);
    EXPECT_FALSE(ActivityMgr::CheckStartMPNextStage()) << "the small gem is still covered";
    // Everything else at once: one gem more, and one pick for each block that was closed.
    const int closed = ActivityMgr::GetMPLockBlockCount();
    EXPECT_EQ(closed, 4);
    EXPECT_TRUE(ActivityMgr::UnlockMPAllBlock());
    EXPECT_EQ(MissionProgress(), 2);
    EXPECT_EQ(Events().MPPickCount, 20 - 5 - closed);
    EXPECT_EQ(Saved().MPStateFlag1, ~uint64_t(0)) << "every bit of both words survives the save";
    EXPECT_EQ(Saved().MPStateFlag2, ~uint64_t(0));
}

TEST_F(PalaceRules, AStageEndsWithItsGemsAndTheNextIsDrawnAtOnce) {
    OpenWith({2, 2, 0, 0}, 20);
    for (const auto [x, y] : {std::pair{2, 2}, {0, 0}, {1, 0}, {0, 1}, {1, 1}}) ActivityMgr::UnlockMPBlock(x, y);
    EXPECT_EQ(ActivityMgr::GetMPLockBlockCount(), 4) << "four blocks that hide nothing stay closed";
    EXPECT_TRUE(ActivityMgr::CheckStartMPNextStage());
    EXPECT_EQ(Events().MPStage, 1);
    EXPECT_EQ(Events().MPStateFlag1, 0u);
    EXPECT_EQ(ActivityMgr::GetMPLockBlockCount(), 20) << "the second stage's 4 x 5 blocks";
    ASSERT_EQ(Events().MPItemsPosition.size(), 4u);
    ExpectAFairLayout(Events().MPItemsPosition, 4, 5, ActivityMgr::GetMPCurrentStageConfig()->Items());
    EXPECT_EQ(Saved().MPStage, 1);
    EXPECT_EQ(Saved().MPItemsPosition, Events().MPItemsPosition);
    EXPECT_TRUE(ActivityMgr::CheckMPReward(0));
    EXPECT_FALSE(ActivityMgr::CheckMPReward(1));
}

// Gems that found no place leave no layout; the stage counts as done and moves on at the next look.
TEST_F(PalaceRules, AStageWhoseGemsFitNowhereIsPassedOver) {
    Stage(20, 2, 2, "3", "2_200");
    OpenWith({0, 0, 1, 1}, 20);
    ActivityMgr::UnlockMPAllBlock();
    ASSERT_TRUE(ActivityMgr::CheckStartMPNextStage());
    EXPECT_TRUE(Events().MPItemsPosition.empty()) << "a gem three tall on a board two tall";
    EXPECT_EQ(ActivityMgr::GetMPItemLockCount(0), 0);
    EXPECT_EQ(ActivityMgr::GetItemUnlockFlag(), 1);
    EXPECT_TRUE(ActivityMgr::CheckStartMPNextStage());
    EXPECT_EQ(Events().MPStage, 2);
}

TEST_F(PalaceRules, EnoughPicksCoverThisStageAndEveryBlockOfTheLaterOnes) {
    // Three blocks closed here, then a 4 x 5 stage and a 2 x 2 one: 3 + 20 + 4.
    OpenWith({0, 0, 1, 1}, 27);
    Events().MPStateFlag1 = 0b111111;
    EXPECT_EQ(ActivityMgr::GetMPLockBlockCount(), 3);
    EXPECT_TRUE(ActivityMgr::IsMPPickAbsolutelyEnough());
    Events().MPPickCount = 26;
    EXPECT_FALSE(ActivityMgr::IsMPPickAbsolutelyEnough());
    Events().MPPickCount = 2;
    EXPECT_FALSE(ActivityMgr::UnlockMPAllBlock()) << "fewer picks than closed blocks";
    EXPECT_EQ(Events().MPPickCount, 2);
    Events().MPPickCount = 0;
    EXPECT_FALSE(ActivityMgr::UnlockMPBlock(2, 2)) << "no pick";
}

TEST_F(PalaceRules, AStageRewardIsPaidOnceAcrossASecondTapAndAKill) {
    OpenWith({0, 0, 1, 1}, 0);
    Events().MPStage = 3;
    Events().SaveData();
    const int coins = PlayerData::GoldCoin();
    RewardConfigSet reward;
    EXPECT_TRUE(ActivityMgr::ClaimMPReward(1, reward));
    EXPECT_EQ(reward.ToStr(), "2_200|11_1");
    EXPECT_FALSE(ActivityMgr::ClaimMPReward(1, reward)) << "a second tap";
    EXPECT_TRUE(reward.rewardConfigList.empty());
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200);
    // What a restart reads: the coins and the claimed stage were written together.
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 200);
    Events() = Saved();
    EXPECT_TRUE(ActivityMgr::IsMPRewardClaimed(1));
    EXPECT_FALSE(ActivityMgr::ClaimMPReward(1, reward)) << "the restarted game finds it paid";
    // The rest at once: stages 0 and 2, bits 0 and 2, one merged reward; every stage is now paid.
    EXPECT_EQ(ActivityMgr::ClaimMPAllReward(reward), 0b101);
    EXPECT_EQ(reward.ToStr(), "2_400");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 600);
    EXPECT_EQ(Saved().GetActivityInfo(kPalace).State, 2) << "the palace is done, and says so in the same save";
    EXPECT_FALSE(ActivityMgr::ClaimMPReward(3, reward)) << "no such stage";
    // Each stage's reward is kept with the run, by its stage, so that a copy on another device that claims the same
    // stage apart is paid once when the copies meet.
    const int64_t end = Events().GetActivityInfo(kPalace).EndTime;
    for (const auto& [stage, paid] : {std::pair{1, "2_100"}, {2, "2_200|11_1"}, {3, "2_300"}}) {
        const PaidRun* noted = PlayerData::GetSettledRuns().PaidFor(int(kPalace), end, stage);
        ASSERT_TRUE(noted) << "stage " << stage;
        EXPECT_EQ(noted->rewards, paid) << "stage " << stage;
    }
}

// A stage's chest that the account's other device opened comes with its copy's notes: opened here for nothing more.
TEST_F(PalaceRules, AStageChestTheOtherDeviceOpenedIsOpenedHereForNothing) {
    OpenWith({0, 0, 1, 1}, 0);
    Events().MPStage = 3;
    Events().SaveData();
    PlayerData::NoteRunPaid(kPalace, "2_200|11_1", 2);
    const int coins = PlayerData::GoldCoin();
    RewardConfigSet reward;
    EXPECT_FALSE(ActivityMgr::ClaimMPReward(1, reward));
    EXPECT_TRUE(ActivityMgr::IsMPRewardClaimed(1));
    EXPECT_EQ(ActivityMgr::ClaimMPAllReward(reward), 0b101) << "the other two";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 400);
    EXPECT_EQ(Saved().GetActivityInfo(kPalace).State, 2);
}

TEST_F(PalaceRules, RewardsOfStagesAheadAreNotClaimable) {
    OpenWith({0, 0, 1, 1}, 0);
    RewardConfigSet reward;
    EXPECT_FALSE(ActivityMgr::IsMPExistReward());
    EXPECT_FALSE(ActivityMgr::ClaimMPReward(0, reward));
    Events().MPStage = 1;
    EXPECT_TRUE(ActivityMgr::IsMPExistReward());
    EXPECT_TRUE(ActivityMgr::CheckMPAllReward());
    EXPECT_FALSE(ActivityMgr::IsMPAllRewardClaimed());
}

TEST_F(PalaceRules, AdvertPicksRefillAtTheFirstLookAfterEightInTheMorning) {
    ActivityListCFG::items["46"].Parameter = "5|3|1";
    TimeU::TravelTo(DateTime(2026, 3, 3, 7, 59).Stamp());
    OpenWith({0, 0, 1, 1}, 0);
    EXPECT_TRUE(ActivityMgr::ClaimMPDailyPick());
    EXPECT_EQ(Events().MPPickCount, 3);
    EXPECT_EQ(Saved().MPPickCount, 3);
    EXPECT_FALSE(ActivityMgr::ClaimMPDailyPick()) << "one a day";
    TimeU::TravelTo(DateTime(2026, 3, 3, 8, 1).Stamp());
    EXPECT_TRUE(ActivityMgr::ClaimMPDailyPick());
    EXPECT_EQ(Events().MPPickCount, 6);
    EXPECT_EQ(Saved().MPDailyPickTimes, 0);
}

// Launches of a loaded save, each checking the palace as a visit home does and reading the life store's advert rest
// as its window does (a cool-down of two hours), then taking the day's advert pick where the test asks (answering
// whether there was one): the save is written at the launch's moment.
class PalaceLaunches : public PalaceRules {
protected:
    static constexpr int64_t kRest = 2 * kHour;
    static bool LaunchAt(DateTime now, bool pick = false) {
        bool picked = false;
        LoadedLaunches::LaunchAt(now.Stamp(), [&] {
            for (int check = 0; check < 3; ++check) ActivityMgr::CheckMysteriousPalaceActivity();
            if (const int64_t rest = PlayerData::LifeAdRecoverCD(); rest > 0)
                PlayerData::SetLifeAdRecoverCD(ADMgr::RestEnd(rest, kRest) > TimeU::Now() ? ADMgr::RestEnd(rest, kRest)
                                                                                          : 0);
            picked = pick && ActivityMgr::ClaimMPDailyPick();
        });
        return picked;
    }
    // The save written now, as a frame's writes stamp it.
    static void Written() { DBU::SetString(DBU::kStampKey, std::to_string(TimeU::Now())); }

    LoadedLaunches::LoadedSave loaded;
};

// The day's advert pick taken on the true 5 March, and an advert of the life store watched then, then a launch with
// the clock set back before that day (which shortens the day's end to its own, and the advert's rest to a cool-down
// from its clock), and the true day again: its pick was taken, and the next comes the next morning, as on the honest
// road, where the day's end shortened refilled it at once; the advert rests to its own end, where it had ended at the
// set-back clock's. The pick that the set-back clock's own morning brought stays taken. Where the clock goes on from
// the launch set back (it was the true one), its next morning refills the picks as any, and the rest is over.
TEST_F(PalaceLaunches, AdvertPicksTakenOnTheTrueDayDoNotRefillAfterAClockSetBack) {
    struct Case {
        const char* what;
        DateTime back, itsMorning; // the launch set back, and one past its next morning that takes a pick (or none)
        DateTime next;
        bool picks;
        int count;
        bool restsAgain = true; // the advert's rest cut short comes back (a clock set back days)
    };
    const DateTime none;
    for (const Case& c :
         {Case{"back on the true day", DateTime(2026, 3, 3, 12), none, DateTime(2026, 3, 5, 13), false, 8},
          Case{"set back a day", DateTime(2026, 3, 4, 12), none, DateTime(2026, 3, 5, 13), false, 8, false},
          Case{"after the set-back clock's own morning", DateTime(2026, 3, 3, 7), DateTime(2026, 3, 3, 8, 1),
               DateTime(2026, 3, 5, 13), false, 11},
          Case{"the clock set back was the true one", DateTime(2026, 3, 3, 12), none, DateTime(2026, 3, 4, 9), true,
               8}}) {
        SCOPED_TRACE(c.what);
        PlayerData::GetSettledRuns() = {};
        PlayerData::SetOpeningsKept({});
        ActivityMgr::ResetMysteriousPalaceData();
        RunsOfFiveDaysAWeekFrom("2026-03-02 08:00");
        ActivityListCFG::items["46"].Parameter = "5|3|1";
        LaunchAt(DateTime(2026, 3, 2, 9));
        ASSERT_EQ(Events().GetActivityInfo(kPalace).State, 1);
        LaunchAt(DateTime(2026, 3, 5, 10));
        ASSERT_TRUE(LaunchAt(DateTime(2026, 3, 5, 12), true));
        ASSERT_EQ(Events().MPPickCount, 8);
        const int64_t rests = DateTime(2026, 3, 5, 14).Stamp();
        PlayerData::SetLifeAdRecoverCD(rests);
        Written();

        ASSERT_FALSE(LaunchAt(c.back, true)) << "the true day's pick was taken";
        if (c.itsMorning.Stamp() > 0) {
            TimeU::TravelTo(c.itsMorning.Stamp());
            ASSERT_TRUE(ActivityMgr::ClaimMPDailyPick()) << "the set-back clock's morning";
            Written();
        }
        EXPECT_EQ(LaunchAt(c.next, true), c.picks);
        EXPECT_EQ(Saved().MPPickCount, c.count + (c.picks ? 3 : 0));
        if (c.restsAgain) EXPECT_EQ(PlayerData::LifeAdRecoverCD(), c.picks ? 0 : rests) << "the advert's rest";
        TimeU::TravelTo(DateTime(2026, 3, 6, 8, 1).Stamp());
        EXPECT_TRUE(ActivityMgr::ClaimMPDailyPick()) << "the true next morning refills them";
    }
}

// The day's advert pick taken with the clock two days ahead: back on the true day, whose pick was taken too, the next
// pick comes the next morning, as on the honest road, not on the morning after the day met ahead.
TEST_F(PalaceLaunches, AdvertPicksTakenWithTheClockAheadRefillOnTheTrueNextMorning) {
    RunsOfFiveDaysAWeekFrom("2026-03-02 08:00");
    ActivityListCFG::items["46"].Parameter = "5|3|1";
    LaunchAt(DateTime(2026, 3, 2, 9));
    ASSERT_TRUE(LaunchAt(DateTime(2026, 3, 3, 12), true));
    ASSERT_TRUE(LaunchAt(DateTime(2026, 3, 5, 12), true)) << "the day met ahead has its pick";
    EXPECT_FALSE(LaunchAt(DateTime(2026, 3, 3, 13), true)) << "the true day's pick was taken";
    EXPECT_TRUE(LaunchAt(DateTime(2026, 3, 4, 8, 1), true)) << "the next morning brings the next";
    EXPECT_EQ(Saved().MPPickCount, 14);
}

TEST_F(PalaceRules, ARunOpensWithItsPicksEndsIntoALastVisitAndCloses) {
    ActivityMgr::CheckMysteriousPalaceActivity();
    const ActivityInfo open = Events().GetActivityInfo(kPalace);
    ASSERT_EQ(open.State, 1);
    EXPECT_EQ(Events().MPPickCount, 5) << "the row's first value";
    EXPECT_EQ(Events().MPItemsPosition.size(), 4u);
    EXPECT_EQ(Saved().MPPickCount, 5);
    EXPECT_FALSE(ActivityMgr::ShouldMPLastConfirm(false));
    EXPECT_FALSE(ActivityMgr::ConfirmMPQuit()) << "while it runs";
    // The time is over with picks and a reward left: one last visit.
    Events().MPStage = 1;
    TimeU::TravelTo(open.EndTime + 1000);
    ActivityMgr::CheckMysteriousPalaceActivity();
    EXPECT_EQ(Events().GetActivityInfo(kPalace).State, 3);
    EXPECT_TRUE(ActivityMgr::ShouldMPLastConfirm(false));
    // The next look closes it; its stage rewards wait for the home screen's pop-up.
    ActivityMgr::CheckMysteriousPalaceActivity();
    EXPECT_EQ(Events().GetActivityInfo(kPalace).State, 0);
    EXPECT_EQ(Saved().GetActivityInfo(kPalace).State, 0);
    EXPECT_TRUE(ActivityMgr::IsMPExistReward());
}

TEST_F(PalaceRules, StatesCloseByTheirOwnRules) {
    struct Case {
        int state;
        int64_t endIn;
        int picks;
        bool allClaimed;
        int next;
    };
    for (const Case c : {Case{1, -1, 0, false, 0},
                         {1, -1, 4, true, 0},
                         {1, kHour, 4, true, 2},
                         {1, kHour, 4, false, 1},
                         {2, kHour, 0, true, 2},
                         {2, -1, 0, true, 0},
                         {3, kHour, 2, false, 3},
                         {3, kHour, 0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " ends in " << c.endIn << " picks " << c.picks);
        Events().SetActivityState(kPalace, c.state);
        Events().SetActivityEndTime(kPalace, TimeU::Now() + c.endIn);
        Events().MPPickCount = c.picks;
        Events().MPRewardFlag = c.allClaimed ? 0b111 : 0;
        ActivityMgr::CheckMysteriousPalaceActivity();
        EXPECT_EQ(Events().GetActivityInfo(kPalace).State, c.next);
    }
}

// A launch with the clock past the run's end lets the running board go (its last visit over, a stage reward paid at
// its close) and meets no run. Back on the true day the run opens again with that board, its blocks, picks and gems
// as they were, where it used to deal a fresh board with the first picks and every stage reward to claim again.
TEST_F(PalaceRules, ARunLetGoByAClockPastItsEndGoesOnWithItsBoardAndPaysOnce) {
    // Runs of five days, one a week, as the content's: the one open ends on Wednesday 4 March.
    RunsOfFiveDaysAWeekFrom("2026-02-27 08:00");
    const auto launch = [] {
        EndRunsAheadOfTheClock(Events());
        for (int check = 0; check < 3; ++check) ActivityMgr::CheckMysteriousPalaceActivity();
    };
    OpenWith({0, 0, 1, 1}, 4);
    const int64_t end = Events().GetActivityInfo(kPalace).EndTime;
    ASSERT_EQ(end, DateTime(2026, 3, 4, 8, 0).Stamp());
    ASSERT_TRUE(ActivityMgr::UnlockMPBlock(2, 2));
    Events().MPStage = 1;
    Events().SaveData();
    const ActivityData before = Events();
    const int coins = PlayerData::GoldCoin();

    TimeU::TravelTo(DateTime(2026, 3, 5, 13, 0).Stamp()); // past its end, before the next run
    launch();
    ASSERT_EQ(Events().GetActivityInfo(kPalace).State, 0);
    RewardConfigSet reward;
    ASSERT_TRUE(ActivityMgr::ClaimMPReward(0, reward)) << "the reward of the stage done, at the close";
    ASSERT_EQ(PlayerData::GoldCoin(), coins + 100);

    TimeU::TravelTo(DateTime(2026, 3, 2, 13, 0).Stamp()); // back on the true day
    launch();
    const ActivityInfo run = Events().GetActivityInfo(kPalace);
    EXPECT_EQ(run.State, 1);
    EXPECT_EQ(run.EndTime, end);
    EXPECT_EQ(Events().MPItemsPosition, before.MPItemsPosition);
    EXPECT_EQ(Events().MPStage, 1);
    EXPECT_EQ(Events().MPStateFlag1, before.MPStateFlag1) << "the block dug";
    EXPECT_EQ(Events().MPPickCount, 3);
    EXPECT_EQ(Saved().MPPickCount, 3);
    EXPECT_FALSE(ActivityMgr::ClaimMPReward(0, reward)) << "paid at the close, while the clock stood past it";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);

    // The next run, when the clock truly reaches it, deals its own board.
    TimeU::TravelTo(DateTime(2026, 3, 6, 9, 0).Stamp());
    launch();
    ASSERT_EQ(Events().GetActivityInfo(kPalace).State, 1);
    EXPECT_EQ(Events().MPStage, 0);
    EXPECT_EQ(Events().MPPickCount, 5);
    EXPECT_EQ(Events().MPStateFlag1, 0);
}

// Launches past the running run's end, then the clock set back inside it: the launch back finds the run the clock
// stands in with its board at its first look, as a player coming back does, where it used to step through the run
// held (one met ahead, or an earlier one that a clock set back before it opened) a look at a time and open a launch
// later.
TEST_F(PalaceRules, TheRunTheClockComesBackInsideOpensAtTheLaunchBack) {
    // Each wrong launch, and the palace's state once it has looked three times.
    struct Case {
        const char* what;
        std::vector<std::pair<DateTime, int>> wrong;
    };
    for (const Case& c : {Case{"inside the next run, from 6 to 11 March", {{DateTime(2026, 3, 8, 13, 0), 1}}},
                          Case{"past its end, then back inside the run before it, to 25 February",
                               {{DateTime(2026, 3, 5, 13, 0), 0}, {DateTime(2026, 2, 24, 13, 0), 1}}}}) {
        SCOPED_TRACE(c.what);
        TimeU::TravelTo(DateTime(2026, 3, 2, 12, 0).Stamp());
        PlayerData::GetSettledRuns() = {};
        PlayerData::SetOpeningsKept({});
        ActivityMgr::ResetMysteriousPalaceData();
        RunsOfFiveDaysAWeekFrom("2026-02-20 08:00");
        OpenWith({0, 0, 1, 1}, 4);
        const int64_t end = Events().GetActivityInfo(kPalace).EndTime;
        ASSERT_TRUE(ActivityMgr::UnlockMPBlock(2, 2));
        const ActivityData before = Events();

        for (const auto& [wrong, state] : c.wrong) {
            TimeU::TravelTo(wrong.Stamp());
            EndRunsAheadOfTheClock(Events());
            for (int check = 0; check < 3; ++check) ActivityMgr::CheckMysteriousPalaceActivity();
            ASSERT_EQ(Events().GetActivityInfo(kPalace).State, state) << wrong.ToString();
        }

        TimeU::TravelTo(DateTime(2026, 3, 2, 13, 0).Stamp()); // back on the true day: one look, as a launch has
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckMysteriousPalaceActivity();
        const ActivityInfo run = Events().GetActivityInfo(kPalace);
        EXPECT_EQ(run.State, 1);
        EXPECT_EQ(run.EndTime, end);
        EXPECT_EQ(Events().MPItemsPosition, before.MPItemsPosition);
        EXPECT_EQ(Events().MPStateFlag1, before.MPStateFlag1) << "the block dug";
        EXPECT_EQ(Events().MPPickCount, 3);
        EXPECT_EQ(Saved().GetActivityInfo(kPalace).State, 1);

        // Its own end, reached by the true clock, still has its last visit.
        TimeU::TravelTo(end + 1000);
        ActivityMgr::CheckMysteriousPalaceActivity();
        EXPECT_EQ(Events().GetActivityInfo(kPalace).State, 3);
    }
}

TEST_F(PalaceRules, AParameterWithoutThreePartsLeavesThePicksAtNothing) {
    ActivityListCFG::items["46"].Parameter = "5|3";
    EXPECT_EQ(ActivityMgr::GetMPInitialPickCount(), 0);
    EXPECT_EQ(ActivityMgr::GetMPDailyPickMaxTimes(), 0);
    EXPECT_EQ(ActivityMgr::GetMPMaxStageCount(), 3);
    EXPECT_EQ(ActivityMgr::GetMPStageConfig(0)->Id(), 10) << "stages in the order of their ids";
    EXPECT_EQ(ActivityMgr::GetMPStageConfig(3), nullptr);
}

TEST(PalaceLooks, TheBoardFitsItsSpaceTheTipsPointAwayFromTheEdgesAndShadowsFollowTheGem) {
    // 4 x 3 cells of 128 in 1000 x 700 with a panel of 100: nothing shrinks.
    EXPECT_FLOAT_EQ(PalaceLook::BoardScale(4, 3, 1000, 700, 100), 1);
    EXPECT_FLOAT_EQ(PalaceLook::BoardScale(8, 7, 512, 2000, 100), 0.5f) << "the width decides";
    EXPECT_FLOAT_EQ(PalaceLook::BoardScale(4, 8, 2000, 612, 100), 0.5f) << "the height less the panel decides";
    struct Tip {
        int index, n;
        DirectionType direction;
    };
    using enum DirectionType;
    for (const Tip t : {Tip{0, 5, LeftDown},
                        {1, 5, LeftDown},
                        {2, 5, Down},
                        {3, 5, RightDown},
                        {0, 4, LeftDown},
                        {1, 4, Down},
                        {2, 4, Down},
                        {3, 4, RightDown},
                        {0, 1, Down}})
        EXPECT_EQ(DirectionType(PalaceLook::TipDirection(t.index, t.n)), t.direction) << t.index << " of " << t.n;
    EXPECT_FLOAT_EQ(PalaceLook::ContentLift(1080.f / 2400), 0) << "the tallest screens";
    EXPECT_FLOAT_EQ(PalaceLook::ContentLift(1080.f / 1920), 92);
    EXPECT_FLOAT_EQ(PalaceLook::ContentLift(3.f / 4), 92) << "a tablet is no wider than the design";
    EXPECT_FLOAT_EQ(PalaceLook::FlyShadowFor(1).alpha, 0.05f) << "at rest";
    EXPECT_FLOAT_EQ(PalaceLook::FlyShadowFor(1).offset, 0);
    EXPECT_FLOAT_EQ(PalaceLook::FlyShadowFor(1.7f).offset, 75 * 0.7f);
    EXPECT_FLOAT_EQ(PalaceLook::FlyShadowFor(2.5f).alpha, 0.1f) << "from double size on";
    // The curve starts and ends where it should and bends upwards between.
    const Vec3 start(0, 0, 0), end(100, -200, 0);
    EXPECT_EQ(PalaceLook::FlightPoint(start, end, 0), start);
    EXPECT_EQ(PalaceLook::FlightPoint(start, end, 1), end);
    EXPECT_GT(PalaceLook::FlightPoint(start, end, 0.2f).y, PalaceLook::FlightPoint(start, end, 0.6f).y);
}

// The content check refuses a hall that the game could not play: a gem the table lacks, a board past the record's
// 128 blocks, gems that cannot all lie on the board, and a wall with fewer slots than gems.
TEST(PalaceTable, TheContentCheckRefusesAHallThatCannotBePlayed) {
    CfgFiles::LoadAll();
    LanguageMgr::SetLanguage(Language::EN);
    Frame::StepFrames(6);
    ASSERT_TRUE(LanguageMgr::LanguageReady());
    ASSERT_TRUE(ContentCheck::Run("PalaceStages"));
    EXPECT_THAT(Faults::Take(), testing::IsEmpty()) << "the shipped halls";

    const auto hall = [](int id) -> MysteriousPalaceVo& { return MysteriousPalaceCFG::at(id); };
    hall(1).Items += "|999";
    hall(2).Width = hall(2).Height = 12;
    hall(3).Width = hall(3).Height = 1;
    hall(4).Items += "|1|1|1|1|1|1|1|1";
    ContentCheck::Run("PalaceStages");
    const std::vector<std::string> faults = Faults::Take();
    for (const char* expected : {"hall 1 lists the gem \"999\"", "hall 2 is 12 x 12 blocks",
                                 "hall 3: its gems cannot all lie", "hall 4: its wall has"})
        EXPECT_THAT(faults, testing::Contains(testing::HasSubstr(expected))) << expected;
}
