// The mission events: which missions a run draws and when it opens, what progress does to the stages and their tips,
// the boxes and tickets that claims pay, each once across a second tap and a kill, and the run's end.
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/Mission2Windows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

constexpr ActivityType kOne = ActivityType::Mission1, kTwo = ActivityType::Mission2;
constexpr int64_t kHour = 3'600'000;

ActivityData& Events() { return PlayerData::GetActivityData(); }
Mission1Data& One() { return PlayerData::GetMission1Data(); }
Mission2Data& Two() { return PlayerData::GetMission2Data(); }

void Row(int id, int group, int order, const char* targets, int ignoreEndTime = 0, const char* params = "") {
    MissionCFG::items[std::to_string(id)] = {.Id = id,
                                             .Params = params,
                                             .MissionMutex = group,
                                             .MissionOrder = order,
                                             .StageTargetCount = targets,
                                             .IgnoreEndTime = ignoreEndTime};
}

class MissionRules : public testing::Test {
protected:
    MissionRules() {
        WallClock::Simulate(DateTime(2026, 3, 2, 12, 0).Stamp());
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(40);
        MissionCFG::items.clear();
        // Coins, first-try wins and colour balls qualify always; the collect event and hard levels by their
        // thresholds.
        Row(105, 1, 3, "10_20_40_80");
        Row(109, 2, 1, "1_2_3_4", 1);
        Row(110, 3, 2, "5_10_15_20");
        Row(104, 4, 4, "1_2_3_4", 0, "5");
        Row(106, 5, 5, "1_2_3_4", 0, "0");
        Row(205, 1, 1, "100_200_300_400_500");
        Row(209, 2, 2, "1_2_3_4_5");
        Row(210, 3, 3, "1_2_3_4_5");
        Row(204, 4, 4, "1_2_3_4_5", 0, "5");
        Row(206, 5, 5, "1_2_3_4_5", 0, "0");
        MissionRewardBoxCFG::items.clear();
        for (int id = 101; id <= 105; ++id)
            MissionRewardBoxCFG::items[std::to_string(id)] = {.Id = id, .Reward = "2_" + std::to_string(id)};
        for (int box = 0; box < 3; ++box)
            MissionRewardBoxCFG::items[std::to_string(201 + box)] = {
                .Id = 201 + box, .Reward = "2_" + std::to_string(1000 + box), .TargetProgress = 30 + 50 * box};
        Mission2TaskRewardCFG::items.clear();
        for (int order = 1; order <= 5; ++order)
            Mission2TaskRewardCFG::items[std::to_string(order)] = {
                .OrderId = order, .Stage1 = 5 * order, .Stage2 = 10, .Stage3 = 15, .Stage4 = 20, .Stage5 = 25};
        for (const int kind : {59, 60}) {
            ActivityListVo& row = ActivityListCFG::items[std::to_string(kind)];
            row = {.Id = kind, .StartType = "9", .StartLevel = 20};
            GameMgr::HadDownloadedActivityList.push_back(kind);
            Events().SetActivityState(ActivityType{kind}, 0);
        }
    }

    // Five mission kinds for Mission 1, of which only three lie in different groups.
    static void FiveKindsInThreeGroups() {
        MissionCFG::items.erase("104");
        MissionCFG::items.erase("106");
        Row(105, 1, 5, "10_20_40_80");
        Row(109, 1, 4, "1_2_3_4");
        Row(110, 2, 3, "5_10_15_20");
        MissionCFG::items["114"] = {.Id = 114, .MissionMutex = 2, .MissionOrder = 2, .StageTargetCount = "1"};
        Row(113, 3, 1, "1");
        // Merge missions ask for the merge event's end; give them one that outlasts the mission event.
        MissionCFG::items["114"].ActivityId = 55;
        MissionCFG::items["113"].ActivityId = 54;
        for (const int merge : {54, 55}) {
            Events().SetActivityState(ActivityType{merge}, 1);
            Events().SetActivityEndTime(ActivityType{merge}, TimeU::Now() + 100 * kHour);
        }
    }

    static void OpenBoth() {
        ActivityMgr::CheckMission1();
        ActivityMgr::CheckMission2();
        ASSERT_EQ(Events().GetActivityInfo(kOne).State, 1);
        ASSERT_EQ(Events().GetActivityInfo(kTwo).State, 1);
    }

    // The Mission 2 list in a fixed order, with the targets read.
    static void FixMission2(std::vector<int> ids) {
        Two().MissionList.clear();
        for (const int id : ids) Two().MissionList.push_back({.MissionId = id});
        for (const int id : ids) ActivityMgr::EnsureMission2TargetCount(id);
    }
    static void FixMission1(std::vector<int> ids) {
        One().MissionList.clear();
        for (const int id : ids) One().MissionList.push_back({.MissionId = id});
        for (const int id : ids) ActivityMgr::EnsureMission1TargetCount(id);
    }

    template <class Data>
    static Data Saved(const char* key) {
        const std::optional<Data> saved = Json::Read<Data>(Prefs::GetString(key, "{}"));
        EXPECT_TRUE(saved) << key;
        return saved.value_or(Data{});
    }
};

}

TEST_F(MissionRules, AGainPassesEveryStageItReachesWithOneTipEachStartingWhereTheLastEnded) {
    OpenBoth();
    FixMission1({105, 109, 110, 101});
    One().MissionList[0].Progress = 5;
    std::vector<std::string> finished;
    const int mode = std::exchange(QVConst::kDebugMode, 0);
    {
        const Log::Listener sent([&](LogLevel, std::string_view line) {
            if (const size_t at = line.find("Task_Finished "); at != std::string_view::npos)
                finished.emplace_back(line.substr(at + 14));
        });
        ActivityMgr::AddMission1Progress(Mission1Type::Coins, 20);
    }
    QVConst::kDebugMode = mode;
    using Tip = MissionTipsData;
    EXPECT_EQ(ActivityMgr::_allNeedPopMissionTips,
              (std::vector<Tip>{{.Stage = 0, .MissionId = 105, .StartProgress = 5, .MaxProgress = 10},
                                {.Stage = 1, .MissionId = 105, .StartProgress = 10, .MaxProgress = 20}}));
    EXPECT_EQ(finished, (std::vector<std::string>{"105_1", "105_2"}));
    EXPECT_EQ(Saved<Mission1Data>("kMission1Data").MissionList[0].Progress, 25) << "saved as it grew";
    EXPECT_EQ(PrefsU::GetInt("Mission1RedPoint"), 1);

    ActivityMgr::_allNeedPopMissionTips.clear();
    ActivityMgr::AddMission1Progress(Mission1Type::Coins, 15);
    ASSERT_EQ(ActivityMgr::_allNeedPopMissionTips.size(), 1u) << "exactly 40 passes the third target";
    EXPECT_EQ(ActivityMgr::_allNeedPopMissionTips[0].Stage, 2);
    ActivityMgr::AddMission1Progress(Mission1Type::Coins, 40);
    ActivityMgr::_allNeedPopMissionTips.clear();
    ActivityMgr::AddMission1Progress(Mission1Type::Coins, 500);
    EXPECT_TRUE(ActivityMgr::_allNeedPopMissionTips.empty()) << "past the last target nothing more is told";
    EXPECT_EQ(One().GetCurProgress(105), 580);
}

TEST_F(MissionRules, ProgressCountsOnlyWhileOpenAndBeforeTheEndUnlessTheRowIgnoresIt) {
    PlayerData::SetGoldCoin(1000);
    OpenBoth();
    FixMission1({105, 109, 110});
    FixMission2({205, 209, 210});
    PlayerData::SetGoldCoin(1250);
    PlayerData::SetGoldCoin(1100);
    EXPECT_EQ(One().GetCurProgress(105), 250) << "gained coins count, lost ones do not";
    EXPECT_EQ(Two().GetCurProgress(205), 250);
    ActivityMgr::AddMission1Progress(Mission1Type::FirstTryPass, 0);
    EXPECT_EQ(One().GetCurProgress(109), 0);

    TimeU::TravelTo(Events().GetActivityInfo(kOne).EndTime + 1);
    ActivityMgr::AddMission1Progress(Mission1Type::Coins, 5);
    ActivityMgr::AddMission1Progress(Mission1Type::FirstTryPass, 1);
    EXPECT_EQ(One().GetCurProgress(105), 250) << "the run is over";
    EXPECT_EQ(One().GetCurProgress(109), 1) << "but this row counts after its end";

    Events().SetActivityState(kOne, 2);
    ActivityMgr::AddMission1Progress(Mission1Type::FirstTryPass, 1);
    EXPECT_EQ(One().GetCurProgress(109), 1) << "nothing counts once the event is not open";
}

TEST_F(MissionRules, AnEventOpensOnlyWithEnoughKindsAndDrawsWithoutGroupsWhenTheyWouldLeaveTooFew) {
    FiveKindsInThreeGroups();
    EXPECT_EQ(ActivityMgr::GetCanAddMission1Count(false), 3)
        << "at the open check the event has no end yet, so the merge missions do not count";
    ActivityMgr::CheckMission1();
    EXPECT_EQ(Events().GetActivityInfo(kOne).State, 3) << "allowed, but too few missions: skipped";
    EXPECT_EQ(Saved<ActivityData>("kActivityData").GetActivityInfo(kOne).OpenTimes, 1) << "saved with its state";
    EXPECT_EQ(Saved<ActivityData>("kActivityData").GetActivityInfo(kOne).State, 3);

    // A new run: with an end of its own the merge kinds count, five in all but three groups.
    Events().SetActivityState(kOne, 0);
    Events().SetActivityEndTime(kOne, TimeU::Now() + kHour);
    EXPECT_EQ(ActivityMgr::GetCanAddMission1Count(true), 3);
    EXPECT_EQ(ActivityMgr::GetCanAddMission1Count(false), 5);
    ActivityMgr::InitMission1Data();
    ASSERT_EQ(One().MissionList.size(), 4u) << "the groups are ignored when they would leave fewer than four";
    for (size_t i = 1; i < One().MissionList.size(); ++i)
        EXPECT_LT(MissionCFG::at(One().MissionList[i - 1].MissionId).MissionOrder,
                  MissionCFG::at(One().MissionList[i].MissionId).MissionOrder)
            << "in display order";
    EXPECT_TRUE(Saved<Mission1Data>("kMission1Data").IsInited);
}

TEST_F(MissionRules, ADrawTakesOneMissionAGroupWhileEnoughGroupsQualify) {
    Row(106, 1, 5, "1", 0, "0"); // hard levels now share the coins' group
    for (int run = 0; run < 20; ++run) {
        WallClock::Simulate(DateTime(2026, 3, 2, 12, run).Stamp()); // each run drawn at a moment of its own
        One().IsInited = false;
        ActivityMgr::InitMission1Data();
        std::vector<int> groups;
        for (const OneMissionData& m : One().MissionList) groups.push_back(MissionCFG::at(m.MissionId).MissionMutex);
        std::ranges::sort(groups);
        EXPECT_EQ(std::ranges::adjacent_find(groups), groups.end()) << "no group twice";
    }
}

// The boards play by the shared stream; a run drawn at the start of a level must leave it where it was, or the
// level would play differently whenever the event is open.
TEST_F(MissionRules, ADrawTakesNoNumberFromTheBoardsStreamAndStillVaries) {
    SeededRandom before = RandomU::random();
    std::set<std::vector<int>> draws;
    for (int run = 0; run < 8; ++run) {
        WallClock::Simulate(DateTime(2026, 3, 2, 12, run).Stamp());
        One().IsInited = Two().IsInited = false;
        ActivityMgr::InitMission1Data();
        ActivityMgr::InitMission2Data();
        std::vector<int> ids;
        for (const OneMissionData& m : One().MissionList) ids.push_back(m.MissionId);
        draws.insert(ids);
    }
    EXPECT_EQ(before.Next(), RandomU::random().Next()) << "the draws took numbers from the boards' stream";
    EXPECT_GT(draws.size(), 1u) << "every moment drew the same missions";
}

TEST_F(MissionRules, RewardRowsAreClampedToTheirEventsRowsButABoxsNeedIsNot) {
    EXPECT_EQ(ActivityMgr::GetMission1RewardConfigSet(-1).ToStr(), "2_101");
    EXPECT_EQ(ActivityMgr::GetMission1RewardConfigSet(2).ToStr(), "2_103");
    EXPECT_EQ(ActivityMgr::GetMission1RewardConfigSet(9).ToStr(), "2_104");
    EXPECT_EQ(ActivityMgr::GetMission1BigRewardConfigSet().ToStr(), "2_105");
    EXPECT_EQ(ActivityMgr::GetMission2RewardConfigSet(7).ToStr(), "2_1002");
    EXPECT_EQ(ActivityMgr::GetMission2BoxRewardNeedProgress(1), 80);
    EXPECT_EQ(ActivityMgr::GetMission2BoxRewardNeedProgress(7), 0);
}

TEST_F(MissionRules, AClaimsTicketsFollowTheMissionsPlaceInTheList) {
    OpenBoth();
    FixMission2({205, 209, 210});
    EXPECT_EQ(ActivityMgr::GetMission2RewardCount(0, 210), 15);
    EXPECT_EQ(ActivityMgr::GetMission2RewardCount(0, 201), 5) << "a kind not in the list reads the first row";
    EXPECT_EQ(ActivityMgr::GetMission2RewardCount(5, 205), 0);
    std::swap(Two().MissionList[0], Two().MissionList[2]);
    EXPECT_EQ(ActivityMgr::GetMission2RewardCount(0, 210), 5);
}

TEST_F(MissionRules, TheRedDotTellsTheButtonOnlyWhenItChanges) {
    int notices = 0;
    ObserverMgr::addObserver("UpdateActivityBtn_WithoutCheck", Callback<>(Unowned([&] { ++notices; })));
    ActivityMgr::SetMission2RedPoint(false);
    ActivityMgr::SetMission2RedPoint(true);
    ActivityMgr::SetMission2RedPoint(true);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(PrefsU::GetInt("Mission2RedPoint"), 1);
}

TEST_F(MissionRules, AStagesFourthDropGrantsItsBoxOnceAcrossASecondTapAndAKill) {
    OpenBoth();
    FixMission1({105, 109, 110, 104});
    for (OneMissionData& m : One().MissionList) m.Progress = 100;
    const int coins = PlayerData::GoldCoin();
    for (const OneMissionData& m : std::vector(One().MissionList)) {
        One().SetMissionRewardClaimed(1, m.MissionId);
        if (One().CanClaimStageReward(1)) One().ClaimStageReward(1);
    }
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 102);
    EXPECT_FALSE(One().CanClaimStageReward(1)) << "a second tap";
    One() = Saved<Mission1Data>("kMission1Data");
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 102) << "the coins are saved with the box";
    EXPECT_TRUE(One().IsClaimStageReward(1));
    EXPECT_FALSE(One().CanClaimStageReward(1)) << "the restarted game finds the box claimed";
}

TEST_F(MissionRules, CurrentStagesFollowTheClaimedBoxesAndTheClaimedStages) {
    struct Case {
        int flag, stage;
    };
    for (const Case c : {Case{0, 0}, {0b1, 1}, {0b111, 3}, {0b1111, 3}, {0b101, 1}}) {
        One().StageRewardClaimFlag = c.flag;
        EXPECT_EQ(One().GetCurStage(), c.stage) << "box bits " << c.flag;
    }
    FixMission2({205, 209, 210, 201, 202});
    struct Counts {
        std::array<int, 5> claimed;
        int stage;
    };
    for (const Counts c :
         {Counts{{5, 5, 3, 0, 0}, 2}, {{5, 5, 5, 5, 0}, 4}, {{5, 5, 5, 5, 5}, 4}, {{4, 5, 0, 0, 0}, 0}}) {
        for (OneMissionData& m : Two().MissionList) m.ClaimRewardFlag = 0;
        for (int stage = 0; stage < 5; ++stage)
            for (int p = 0; p < c.claimed[size_t(stage)]; ++p)
                Two().MissionList[size_t(p)].ClaimRewardFlag |= 1 << stage;
        EXPECT_EQ(Two().GetCurStage(), c.stage);
    }
}

TEST_F(MissionRules, Mission1StageSearchesReadCompletionAndCollection) {
    OpenBoth();
    FixMission1({105, 109, 110});
    One().MissionList[0].Progress = 40; // complete at stages 0 to 2, nothing collected
    EXPECT_EQ(One().GetFirstUnclaimedStage(), 0);
    EXPECT_EQ(One().GetLastUnclaimedStage(), 2);
    One().MissionList[2].Progress = 5;
    EXPECT_EQ(One().GetLastCanClaimMissionIndex(0), 2) << "the last claimable place, not the first";
    One().StageRewardClaimFlag = 0b0111;
    for (OneMissionData& m : One().MissionList) m.Progress = 999;
    One().MissionList.push_back({.MissionId = 205, .Progress = 999});
    EXPECT_TRUE(One().CanAutoClaimBigReward());
    EXPECT_FALSE(One().CanClaimBigReward()) << "the fourth box is still shut";
}

// The same for the first event: each device collects the first stage's four drops, whose box each pays, and the
// tablet the second stage's too. When the copies meet the first box is paid once.
TEST_F(MissionRules, Mission1BoxOpenedOnEachDeviceApartIsPaidOnceWhenTheirCopiesMeet) {
    OpenBoth();
    FixMission1({105, 109, 110, 101});
    for (OneMissionData& m : One().MissionList) m.Progress = 9999;
    const int coins = PlayerData::GoldCoin();
    const auto box = [](int stage) {
        int paid = 0;
        for (const RewardConfig& reward : ActivityMgr::GetMission1RewardConfigSet(stage).rewardConfigList)
            if (reward.itemId == ItemId::GoldCoin) paid += reward.rewardCount;
        return paid;
    };
    const auto collect = [](int stage) {
        for (const OneMissionData& m : std::vector(One().MissionList))
            One().SetMissionRewardClaimed(stage, m.MissionId);
        ASSERT_TRUE(One().CanClaimStageReward(stage));
        One().ClaimStageReward(stage);
    };
    const int64_t met = TwoCopies::CoinsOnceTheyMeet(
        One(), [&] { collect(0); },
        [&] {
            collect(0);
            collect(1);
        });
    ASSERT_GT(box(0), 0);
    EXPECT_EQ(met, coins + box(0) + box(1));
}

// One account on two devices that went on apart from a copy with the second mission event's first two boxes reached:
// the phone opens the first, the tablet both. When the copies meet the first is paid once.
TEST_F(MissionRules, Mission2BoxOpenedOnEachDeviceApartIsPaidOnceWhenTheirCopiesMeet) {
    OpenBoth();
    FixMission2({205, 209, 210, 201, 202});
    Two().TotalProgress = 80;
    const int coins = PlayerData::GoldCoin();
    const auto box = [](int index) {
        int paid = 0;
        for (const RewardConfig& reward : ActivityMgr::GetMission2RewardConfigSet(index).rewardConfigList)
            if (reward.itemId == ItemId::GoldCoin) paid += reward.rewardCount;
        return paid;
    };
    const int64_t met = TwoCopies::CoinsOnceTheyMeet(
        Two(), [] { ASSERT_TRUE(Two().ClaimBoxReward(0)); },
        [] {
            ASSERT_TRUE(Two().ClaimBoxReward(0));
            ASSERT_TRUE(Two().ClaimBoxReward(1));
        });
    ASSERT_GT(box(0), 0);
    EXPECT_EQ(met, coins + box(0) + box(1));
}

TEST_F(MissionRules, Mission2ClaimsPayTicketsAndABoxOnlyOnceItsNeedIsReached) {
    OpenBoth();
    FixMission2({205, 209, 210, 201, 202});
    Two().MissionList[1].Progress = 1;
    EXPECT_FALSE(Two().ClaimMissionReward(0, 205)) << "not complete";
    EXPECT_TRUE(Two().ClaimMissionReward(0, 209));
    EXPECT_FALSE(Two().ClaimMissionReward(0, 209)) << "a second tap";
    EXPECT_EQ(Two().TotalProgress, 10);
    EXPECT_FALSE(Two().ClaimBoxReward(0)) << "below its need of 30";
    Two().TotalProgress = 80;
    EXPECT_EQ(Mission2Data::GetFirstLockBoxIndex(), 2);
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(Two().ClaimBoxReward(1));
    EXPECT_FALSE(Two().ClaimBoxReward(1)) << "a second tap on the open button grants nothing";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1001);
    Two() = Saved<Mission2Data>("kMission2Data");
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 1001);
    EXPECT_FALSE(Two().CanClaimBoxReward(1)) << "after a kill the box is found claimed";
    EXPECT_TRUE(Two().CanClaimBoxReward(0));
    Two().TotalProgress = 150;
    EXPECT_EQ(Mission2Data::GetFirstLockBoxIndex(), -1);
    // Claimed or not, every complete mission counts in what a stage can still pay.
    Two().MissionList[0].Progress = 100;
    Two().MissionList[0].ClaimRewardFlag = 1;
    // 205 (5 tickets, claimed) and 209 (10) are complete; 210 (15) is not; 201 and 202 have no targets (20, 25).
    EXPECT_EQ(Two().GetCanClaimProgressThisStage(0), 5 + 10 + 20 + 25);
}

// A run past its end with boxes for its last look stays open until the window has had that look; then it resets and
// the run of the period running now opens, with missions of its own. One with nothing left for the look, or whose
// boxes are all claimed, does so at its first check after the end.
TEST_F(MissionRules, AnOpenRunPastItsEndStaysOpenUntilItsLastLookAndThenResets) {
    OpenBoth();
    FixMission1({105, 109, 110, 101});
    for (OneMissionData& mission : One().MissionList) mission.Progress = 1000; // every stage's box waits
    // Mission 2 finishes when its three boxes are claimed.
    Two().BoxRewardClaimFlag = 0b111;
    ActivityMgr::CheckMission2();
    EXPECT_EQ(Saved<ActivityData>("kActivityData").GetActivityInfo(kTwo).State, 2) << "saved at once";

    const int64_t firstEnd = Events().GetActivityInfo(kOne).EndTime;
    TimeU::TravelTo(firstEnd + 1);
    ActivityMgr::CheckMission1();
    EXPECT_EQ(Events().GetActivityInfo(kOne).State, 1);
    EXPECT_EQ(Events().GetActivityInfo(kOne).EndTime, firstEnd) << "the ended run, waiting for its look";
    One().IsUseLastEnterChance = true;
    ActivityMgr::CheckMission1();
    EXPECT_EQ(Events().GetActivityInfo(kOne).State, 1);
    EXPECT_GT(Events().GetActivityInfo(kOne).EndTime, TimeU::Now()) << "the running period's";
    EXPECT_EQ(Events().GetActivityInfo(kOne).OpenTimes, 2);
    EXPECT_TRUE(One().IsInited);
    EXPECT_FALSE(One().IsUseLastEnterChance);
    EXPECT_EQ(One().StageRewardClaimFlag, 0);
    for (const OneMissionData& mission : One().MissionList) EXPECT_EQ(mission.Progress, 0) << mission.MissionId;
    EXPECT_EQ(Saved<Mission1Data>("kMission1Data").MissionList.size(), One().MissionList.size()) << "saved at once";

    // Mission 2 closes at its end, and its running period opens.
    ActivityMgr::CheckMission2();
    EXPECT_EQ(Events().GetActivityInfo(kTwo).State, 1);
    EXPECT_GT(Events().GetActivityInfo(kTwo).EndTime, TimeU::Now());
    EXPECT_EQ(Two().TotalProgress, 0);
    EXPECT_EQ(Two().BoxRewardClaimFlag, 0);
}

// One launch a year ahead lets the running run go and opens that day's; back on the true day the run met ahead ends
// and the running period opens again with its own missions, progress and claims. Its end then passes honestly, and
// the next period draws afresh.
TEST_F(MissionRules, ARunLetGoForAClockAheadGoesOnWhereItWasWhenItsPeriodOpensAgain) {
    OpenBoth();
    FixMission1({105, 109, 110, 101});
    One().MissionList[0].Progress = 25;
    One().SetMissionRewardClaimed(0, 105);
    const Mission1Data before = One();
    const int64_t trueDay = TimeU::Now(), end = Events().GetActivityInfo(kOne).EndTime;

    TimeU::TravelTo(trueDay + 365 * 24 * kHour);
    ActivityMgr::CheckMission1();
    ASSERT_GT(Events().GetActivityInfo(kOne).EndTime, TimeU::Now()) << "the day met ahead";
    EXPECT_EQ(One().MissionList[0].ClaimRewardFlag, 0) << "its own run";

    TimeU::TravelTo(trueDay + kHour);
    EndRunsAheadOfTheClock(Events());
    ActivityMgr::CheckMission1();
    EXPECT_EQ(Events().GetActivityInfo(kOne).State, 1);
    EXPECT_EQ(Events().GetActivityInfo(kOne).EndTime, end);
    const Mission1Data saved = Saved<Mission1Data>("kMission1Data");
    for (const Mission1Data* now : {static_cast<const Mission1Data*>(&One()), &saved}) {
        ASSERT_EQ(now->MissionList.size(), before.MissionList.size());
        for (size_t i = 0; i < before.MissionList.size(); ++i) {
            EXPECT_EQ(now->MissionList[i].MissionId, before.MissionList[i].MissionId);
            EXPECT_EQ(now->MissionList[i].Progress, before.MissionList[i].Progress);
            EXPECT_EQ(now->MissionList[i].ClaimRewardFlag, before.MissionList[i].ClaimRewardFlag);
        }
    }
    EXPECT_FALSE(One().CanClaimMissionReward(0, 105)) << "its drop was collected";

    TimeU::TravelTo(end + 4 * kHour);
    ActivityMgr::CheckMission1();
    EXPECT_GT(Events().GetActivityInfo(kOne).EndTime, end) << "the next period";
    for (const OneMissionData& mission : One().MissionList) {
        EXPECT_EQ(mission.Progress, 0) << mission.MissionId;
        EXPECT_EQ(mission.ClaimRewardFlag, 0) << mission.MissionId;
    }
}

// A launch with the clock set back before the running run opened ends that run as one met ahead of the clock and
// opens the run of the day it was set back to. Back on the true day the running run goes on with its missions and
// progress, where it was put aside by that launch's moment and a fresh draw took its place: whether it is the first
// run, or the run before it was put aside and the day set back to stands inside that one, which it takes back; and
// after a launch a year ahead between, whose run that launch back ended in its turn; and where the day set back to is
// the run's own, before its opening, which draws the period afresh: that draw gives way, and the period's end still
// settles the run as the honest road's does.
TEST_F(MissionRules, ARunEndedByAClockSetBackBeforeItsOpeningGoesOnWhereItWas) {
    struct Row {
        const char* what;
        bool runBefore, aYearAhead, ownPeriod = false;
    };
    for (const Row row :
         {Row{"set back before the first run", false, false}, Row{"set back inside the run before it", true, false},
          Row{"then a year ahead", true, true}, Row{"set back inside its own period", false, false, true}}) {
        SCOPED_TRACE(row.what);
        const bool runBefore = row.runBefore;
        PlayerData::GetSettledRuns() = {};
        One() = {};
        Events().activityInfos[int(kOne)] = {.Id = int(kOne)};
        // The rows before leave the clock an hour into a period.
        if (row.ownPeriod) TimeU::Travel(3 * kHour);
        int64_t back = TimeU::Now() - (row.ownPeriod ? 2 : 48) * kHour;
        OpenBoth();
        if (runBefore) {
            const int64_t firstEnd = Events().GetActivityInfo(kOne).EndTime;
            TimeU::TravelTo(firstEnd + kHour);
            ActivityMgr::CheckMission1();
            ASSERT_GT(Events().GetActivityInfo(kOne).EndTime, firstEnd) << "the next run";
            ASSERT_EQ(One().EndedRun.EndTime, firstEnd) << "the run before, put aside";
            back = firstEnd - 2 * kHour;
        }
        FixMission1({105, 109, 110, 101});
        One().MissionList[0].Progress = 25;
        One().SaveData();
        const Mission1Data before = One();
        const int64_t trueDay = TimeU::Now(), end = Events().GetActivityInfo(kOne).EndTime;

        TimeU::TravelTo(back);
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckMission1();
        if (row.ownPeriod) {
            ASSERT_EQ(Events().GetActivityInfo(kOne).EndTime, end) << "the same period, drawn again";
            ASSERT_EQ(One().MissionList[0].Progress, 0);
        } else {
            ASSERT_LT(Events().GetActivityInfo(kOne).EndTime, end) << "the day the clock was set back to";
        }
        if (row.aYearAhead) {
            TimeU::TravelTo(trueDay + 365 * 24 * kHour);
            EndRunsAheadOfTheClock(Events());
            ActivityMgr::CheckMission1();
            ASSERT_GT(Events().GetActivityInfo(kOne).EndTime, TimeU::Now()) << "the day met ahead";
        }

        TimeU::TravelTo(trueDay + kHour);
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckMission1();
        EXPECT_EQ(Events().GetActivityInfo(kOne).State, 1);
        EXPECT_EQ(Events().GetActivityInfo(kOne).EndTime, end);
        ASSERT_EQ(One().MissionList.size(), before.MissionList.size());
        for (size_t i = 0; i < before.MissionList.size(); ++i) {
            EXPECT_EQ(One().MissionList[i].MissionId, before.MissionList[i].MissionId);
            EXPECT_EQ(One().MissionList[i].Progress, before.MissionList[i].Progress);
        }
        if (!row.ownPeriod) continue;
        One().MissionList[0].Progress += 5;
        TimeU::TravelTo(trueDay + 2 * kHour);
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckMission1();
        EXPECT_EQ(One().MissionList[0].Progress, before.MissionList[0].Progress + 5) << "taken back once";
        TimeU::TravelTo(end + kHour);
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckMission1();
        EXPECT_GT(Events().GetActivityInfo(kOne).EndTime, end) << "the next period";
        EXPECT_EQ(One().MissionList[0].Progress, 0) << "drawn afresh";
    }
}

// The console takes any 32-bit number: the largest one added to a mission under way holds at the top, past every
// stage, and a second one leaves it there.
TEST_F(MissionRules, TheConsolesLargestProgressHoldsAtTheTopAndPassesEveryStage) {
    constexpr int kTop = std::numeric_limits<int>::max();
    OpenBoth();
    FixMission1({105, 109, 110, 101});
    FixMission2({205, 209, 210});
    One().MissionList[0].Progress = 5;
    Two().MissionList[0].Progress = 150;
    DebugInterface& console = DebugInterface::Instance();
    std::vector<std::string> finished;
    const int mode = std::exchange(QVConst::kDebugMode, 0);
    {
        const Log::Listener sent([&](LogLevel, std::string_view line) {
            if (const size_t at = line.find("Task_Finished "); at != std::string_view::npos)
                finished.emplace_back(line.substr(at + 14));
        });
        console.AddMission1Progress({"1", std::to_string(kTop)});
        console.AddMission2Progress({"1", std::to_string(kTop)});
    }
    QVConst::kDebugMode = mode;
    EXPECT_EQ(Saved<Mission1Data>("kMission1Data").MissionList[0].Progress, kTop);
    EXPECT_EQ(Saved<Mission2Data>("kMission2Data").MissionList[0].Progress, kTop);
    EXPECT_EQ(finished,
              (std::vector<std::string>{"105_1", "105_2", "105_3", "105_4", "205_2", "205_3", "205_4", "205_5"}));
    console.CompleteAllMissions();
    console.AddMission1Progress({"1", std::to_string(kTop)});
    EXPECT_EQ(One().GetCurProgress(105), kTop);
    EXPECT_EQ(One().GetCurProgress(109), 4) << "the others take their last target on top";
    Two().AddTotalProgress(kTop);
    Two().AddTotalProgress(kTop);
    EXPECT_EQ(Two().TotalProgress, kTop);
}

TEST_F(MissionRules, AReplacementKeepsItsPlaceAndABadOneChangesNothing) {
    OpenBoth();
    FixMission2({205, 209, 210});
    ActivityMgr::ReplaceMission2(1, 105);
    Faults::Take();
    EXPECT_EQ(Two().MissionList[1].MissionId, 209) << "an id of the other event";
    ActivityMgr::ReplaceMission2(7, 205);
    Two().MissionList[1].Progress = 3;
    Two().MissionList[1].ClaimRewardFlag = 1;
    Row(207, 9, 9, "7_8");
    ActivityMgr::ReplaceMission2(1, 207);
    EXPECT_EQ(Saved<Mission2Data>("kMission2Data").MissionList[1].MissionId, 207);
    EXPECT_EQ(Two().MissionList[1].ClaimRewardFlag, 0);
    EXPECT_EQ(ActivityMgr::GetMission2StageTargetCount(1, 207), 8);
    EXPECT_EQ(ActivityMgr::GetMission2StageTargetCount(4, 207), 8) << "the last target past the list";
}

TEST_F(MissionRules, TipsAreReleasedByTheirExactKindAndDroppedWithTheirClosedEvent) {
    OpenBoth();
    const auto tip = [](int id, int stage) { return MissionTipsData{.Stage = stage, .MissionId = id}; };
    for (const MissionTipsData& t : {tip(104, 0), tip(204, 0), tip(107, 0), tip(205, 1)})
        ActivityMgr::AddAllNeedPopMissionTips(t);
    ActivityMgr::IsShowingMissionTips = true; // a tip window is open: the releases queue up behind it
    ActivityMgr::CheckMissionTips(0);
    ActivityMgr::CheckMissionTips(-104);
    ActivityMgr::CheckMissionTips(104);
    EXPECT_EQ(ActivityMgr::_missionTipsQueue, (std::deque<MissionTipsData>{tip(104, 0)}));
    EXPECT_EQ(ActivityMgr::_allNeedPopMissionTips.size(), 3u);
    EXPECT_TRUE(ActivityMgr::_isPlayingMissionTipsPop);
    ActivityMgr::CheckMissionTips(205);
    EXPECT_EQ(ActivityMgr::_missionTipsQueue.size(), 2u) << "joins the running routine's queue";

    Events().SetActivityState(kTwo, 0);
    ActivityMgr::DiscardClosedActivityMissionTips(205);
    EXPECT_EQ(ActivityMgr::_missionTipsQueue, (std::deque<MissionTipsData>{tip(104, 0)}));
    EXPECT_EQ(ActivityMgr::_allNeedPopMissionTips, (std::vector<MissionTipsData>{tip(107, 0)}));
    ActivityMgr::CheckMissionTips(204);
    EXPECT_EQ(ActivityMgr::_missionTipsQueue.size(), 1u) << "a closed event's kind is not released";
    Events().SetActivityState(kOne, 0);
    ActivityMgr::DiscardClosedActivityMissionTips(104);
    EXPECT_TRUE(ActivityMgr::_missionTipsQueue.empty());
    EXPECT_TRUE(ActivityMgr::_allNeedPopMissionTips.empty());
}

// Five tickets fly for each claim; what the equal shares leave rides on the last, so that the bar reaches the
// saved total even when a count is no multiple of five.
TEST(MissionTickets, TheFiveFlightsAddUpToTheClaimsWholeCount) {
    for (const int total : {0, 5, 12, 25, 4}) {
        int sum = 0;
        for (int flight = 0; flight < 5; ++flight) sum += Mission2TicketShare(total, flight);
        EXPECT_EQ(sum, total) << total;
    }
    EXPECT_EQ(Mission2TicketShare(12, 0), 2);
    EXPECT_EQ(Mission2TicketShare(12, 4), 4);
}
