// The collect events' stages: items that finish a stage leave its chest pending for the home bar, several stages
// finished before the bar has flown them add up, the last stage ends the event, and a doubled level counts twice.
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardTables.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

namespace {

constexpr ActivityType kRed = ActivityType::CollectRed;

ActivityData& Data() { return PlayerData::GetActivityData(); }

std::string Pending() {
    const ActivityRewards* pending = Data().activityRewards.Find(int(kRed));
    return pending ? pending->rewardStr : "";
}

class CollectRules : public testing::Test {
protected:
    CollectRules() {
        WallClock::Simulate(DateTime(2026, 3, 1, 12, 0).Stamp());
        PlayerServer::Init();
        // Three red stages of 10, 20 and 30 gloves, whose chests hold 100, 200 and 300 coins.
        for (int i = 0; i < 3; ++i)
            stages[i] = {.Id = i + 1,
                         .CollectType = 2,
                         .CollectNum = 10 * (i + 1),
                         .Reward = "2_" + std::to_string(100 * (i + 1))};
        ActivityMgr::collectRedRewards = {&stages[0], &stages[1], &stages[2]};
        Data().SetActivityState(kRed, 1);
        Data().SetActivityEndTime(kRed, DateTime(2026, 3, 8, 8, 0).Stamp());
        ActivityMgr::InitCollectActivity();
    }

    static void Level(int gloves) { ActivityMgr::AddCollectActivityItems(CollectActivityType::R, gloves); }

    StageRewardVo stages[3];
};

}

TEST_F(CollectRules, StagesFinishedBeforeTheBarHasFlownThemAddUp) {
    Level(12);
    EXPECT_EQ(Pending(), "2_100");
    EXPECT_EQ(ActivityMgr::curCollectLevel, 1);
    EXPECT_EQ(ActivityMgr::curCollectNum, 2);
    Level(18);
    EXPECT_EQ(Pending(), "2_100|2_200") << "the first stage's chest is kept";
    EXPECT_EQ(Data().CollectActivityLv, 2);

    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(Data().AddSaveRewards(kRed));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_FALSE(Data().AddSaveRewards(kRed)) << "granted once";
}

TEST_F(CollectRules, OneLevelThatCrossesTwoGoalsLeavesBothChests) {
    Level(31);
    EXPECT_EQ(Pending(), "2_100|2_200");
    EXPECT_EQ(ActivityMgr::curCollectLevel, 2);
    EXPECT_EQ(ActivityMgr::curCollectNum, 1);
    EXPECT_EQ(ActivityMgr::lastCollectLevel, 0);
}

TEST_F(CollectRules, TheLastStageEndsTheEventAndTheSurplusIsNotCounted) {
    Level(30);
    Data().AddSaveRewards(kRed);
    Level(45);
    EXPECT_EQ(Pending(), "2_300");
    EXPECT_EQ(Data().CollectActivityLv, 3);
    EXPECT_EQ(Data().GetActivityInfo(kRed).State, 2);
    Level(10);
    EXPECT_EQ(Pending(), "2_300") << "a finished event takes nothing more";
}

TEST_F(CollectRules, ADoubledLevelCountsTwiceButRemembersWhatItCollected) {
    ActivityMgr::isDoubleReward = true;
    Level(6);
    EXPECT_EQ(ActivityMgr::levelCollectNum, 6);
    EXPECT_EQ(ActivityMgr::curCollectLevel, 1);
    EXPECT_EQ(ActivityMgr::curCollectNum, 2);
    // The saved pair survives a restart of the run.
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GetActivityData().CollectActivityLv, 1);
    EXPECT_EQ(PlayerData::GetActivityData().CollectActivityNum, 2);
    EXPECT_EQ(PlayerData::GetActivityData().activityRewards.Find(int(kRed))->rewardStr, "2_100");
}

// The console's stage entries move the running stage and the saved one together, keep within the stages at both
// ends, start the stage's count again and show its goal.
TEST_F(CollectRules, TheConsoleStepsTheStageWithinItsRewards) {
    Level(5);
    DebugInterface& console = DebugInterface::Instance();
    console.Collect_AddStage();
    console.Collect_AddStage();
    console.Collect_AddStage();
    EXPECT_EQ(std::tie(ActivityMgr::curCollectLevel, Data().CollectActivityLv), std::tuple(2, 2)) << "past the last";
    EXPECT_EQ(std::tie(ActivityMgr::curCollectNum, Data().CollectActivityNum), std::tuple(0, 0));
    EXPECT_EQ(ActivityMgr::curCollectTargetNum, 30);
    console.Collect_ReduceStage();
    EXPECT_EQ(std::tie(ActivityMgr::curCollectLevel, Data().CollectActivityLv), std::tuple(1, 1));
    EXPECT_EQ(ActivityMgr::curCollectTargetNum, 20);

    Level(3);
    console.Collect_ResetStage();
    EXPECT_EQ(std::tie(ActivityMgr::curCollectLevel, Data().CollectActivityLv), std::tuple(0, 0));
    EXPECT_EQ(Data().CollectActivityNum, 0);
    console.Collect_ReduceStage();
    EXPECT_EQ(Data().CollectActivityLv, 0) << "nothing below the first stage";
}

// The progress window's panel cuts a step to the first or last stage and does nothing at it; its items count as a
// level's, and with both events closed it adds none.
TEST_F(CollectRules, TheProgressPanelStepsWithinTheStagesAndAddsItemsToTheRunningEvent) {
    const Ref<Base_GM> panel =
        Node::Create("Panel")->AddComponent(*Class::Find("CollectActivityProgressAlert_GM")).As<Base_GM>();
    const GMHandlers& table = panel->Handlers();
    const auto press = [&](const char* button) { table.clicks.at(std::string("OnClick_") + button)(*panel); };
    const auto type = [&](const char* field, const char* text) {
        table.inputEnds.at(std::string("OnInputEnd_") + field)(*panel, text);
    };
    EXPECT_EQ(table.inputInits.at("InitInput_Lv")(*panel), "0");
    press("AddLv_1");
    EXPECT_EQ(std::tie(ActivityMgr::curCollectLevel, Data().CollectActivityLv), std::tuple(0, 0));
    press("AddLv1");
    type("Lv", "100");
    press("AddLvN");
    EXPECT_EQ(std::tie(ActivityMgr::curCollectLevel, Data().CollectActivityLv), std::tuple(2, 2)) << "cut to the last";
    EXPECT_EQ(ActivityMgr::curCollectTargetNum, 30);
    press("AddLv1");
    EXPECT_EQ(Data().CollectActivityLv, 2);

    press("Reset");
    EXPECT_EQ(Data().CollectActivityLv, 0);
    Data().SetActivityState(kRed, 1);
    ActivityMgr::InitCollectActivity();
    type("Num", "12");
    press("AddItem");
    EXPECT_EQ(Pending(), "2_100") << "the first stage's chest, as a level that brought twelve gloves";
    Data().SetActivityState(kRed, 0);
    press("AddItem");
    EXPECT_EQ(ActivityMgr::curCollectNum, 2) << "nothing runs to take them";
}

// A launch with the clock in the next weekend lets the running weekend's run go and opens that weekend's at the
// first stage. Back on the true day the running weekend opens again at the stage and count it had reached, and the
// chest of the stage it finished is not given again.
TEST_F(CollectRules, ARunMetPastItsEndByAClockAheadGoesOnAtItsStage) {
    // Two weekends.
    ActivityListCFG::items[std::to_string(int(kRed))] = {.Id = int(kRed),
                                                         .StartType = "4",
                                                         .StartLevel = 30,
                                                         .StartTime = "2026-03-06 08:00|2026-03-13 08:00",
                                                         .EndTime = "2026-03-09 08:00|2026-03-16 08:00",
                                                         .ActivityType = int(kRed)};
    PlayerData::SetMaxUnlockLevelId(40);
    PlayerData::SetFirstLoginTime(DateTime(2026, 2, 1, 12, 0).Stamp()); // the save began before
    const auto launch = [](int day, int hour) {
        TimeU::TravelTo(DateTime(2026, 3, day, hour, 0).Stamp());
        EndRunsAheadOfTheClock(Data());
        ActivityMgr::isCollectActivityInited = false;
        ActivityMgr::CheckCollectActivity(false);
    };
    Data().activityInfos[int(kRed)] = {.Id = int(kRed)};
    launch(6, 12); // a Friday: its weekend opens
    ASSERT_EQ(Data().GetActivityInfo(kRed).State, 1);
    const int64_t end = Data().GetActivityInfo(kRed).EndTime;
    Level(12);
    ASSERT_EQ(Pending(), "2_100");
    ASSERT_TRUE(Data().AddSaveRewards(kRed));

    launch(14, 12); // the next Saturday
    ASSERT_EQ(Data().GetActivityInfo(kRed).State, 1);
    ASSERT_NE(Data().GetActivityInfo(kRed).EndTime, end);
    EXPECT_EQ(Data().CollectActivityLv, 0) << "the weekend met ahead starts at its first stage";

    launch(7, 12); // back on the true Saturday
    EXPECT_EQ(Data().GetActivityInfo(kRed).EndTime, end);
    EXPECT_EQ(Data().CollectActivityLv, 1);
    EXPECT_EQ(Data().CollectActivityNum, 2);
    EXPECT_EQ(Pending(), "") << "the first stage's chest was given once";
    Level(18);
    EXPECT_EQ(Pending(), "2_200") << "the next stage goes on from where it was";
    ASSERT_TRUE(Data().AddSaveRewards(kRed));
    const int stage = Data().CollectActivityLv, count = Data().CollectActivityNum;

    // The clock ahead once more, as by turns: the run met again is let go by the event's own check, with what the
    // level back on the true day added, and comes back with it.
    launch(14, 13);
    launch(7, 13);
    EXPECT_EQ(Data().GetActivityInfo(kRed).EndTime, end);
    EXPECT_EQ(std::pair(Data().CollectActivityLv, Data().CollectActivityNum), std::pair(stage, count));
    EXPECT_EQ(Pending(), "") << "no chest twice";
}

// One account on two devices that went on apart from one copy: this one finishes the first two stages, the other the
// first, and each flies its chests. When the copies meet, each stage is paid once.
TEST_F(CollectRules, StagesFinishedOnEachDeviceApartArePaidOnceWhenTheirCopiesMeet) {
    const int coins = PlayerData::GoldCoin();
    const auto play = [](int gloves) {
        return [gloves] {
            ActivityMgr::isCollectActivityInited = false;
            ActivityMgr::InitCollectActivity();
            Level(gloves);
            ASSERT_TRUE(Data().AddSaveRewards(kRed));
        };
    };
    EXPECT_EQ(TwoCopies::CoinsOnceTheyMeet(Data(), play(30), play(12)), coins + 100 + 200);
}

// The stage the other device finished comes with its copy's notes: reached here it gives nothing more; the next gives
// its chest as ever. A chest kept for the bar by a save of before is flown as it stands.
TEST_F(CollectRules, AStageTheOtherDevicePaidGivesNothingMoreWhenReachedHere) {
    Data().SaveRewards(kRed, "2_50");
    PlayerData::NoteRowPaid(kRed, "2_100", 0, Data().GetActivityInfo(kRed).EndTime);
    Level(12);
    EXPECT_EQ(Pending(), "2_50");
    EXPECT_EQ(ActivityMgr::curCollectLevel, 1);
    Level(18);
    EXPECT_EQ(Pending(), "2_50|2_200");
    PlayerData::NoteRowPaid(kRed, "2_300", 2, Data().GetActivityInfo(kRed).EndTime);
    Level(30);
    EXPECT_EQ(Pending(), "2_50|2_200") << "the last stage too";
    EXPECT_EQ(Data().CollectActivityLv, 3);
}

// Both devices finish stages apart from a copy that held no chest waiting, and meet before the home of one or both has
// flown its chests: once the copy kept has flown what waits on it, each stage reached on either was paid once.
TEST_F(CollectRules, StagesFinishedOnEachDeviceApartArePaidOnceWhateverWaitsUnflownWhenTheirCopiesMeet) {
    struct Case {
        const char* what;
        int hereGloves, thereGloves;
        bool hereFlown, thereFlown;
        int paid;
    } cases[] = {
        {"the first stage on both, flown on neither", 12, 12, false, false, 100},
        {"the first stage here, two there, flown on neither", 12, 30, false, false, 300},
        {"two stages here, the first there, flown on neither", 30, 12, false, false, 300},
        {"flown here only", 12, 30, true, false, 300},
        {"flown there only", 12, 30, false, true, 300},
        {"flown on both", 30, 12, true, true, 300},
    };
    const auto copyOfTheSave = [](const char* stamp) {
        ValueMap copy = TwoCopies::CopyOfTheSave(stamp);
        copy["kActivityData"] = Json::Write(Data());
        return copy;
    };
    const ActivityData shared = Data();
    const SettledRuns sharedRuns = PlayerData::GetSettledRuns();
    for (const Case& c : cases) {
        const auto play = [&](int gloves, bool flown) {
            Data() = shared;
            PlayerData::SetSettledRuns(sharedRuns);
            PlayerData::SetGoldCoin(1000);
            ActivityMgr::isCollectActivityInited = false;
            ActivityMgr::InitCollectActivity();
            Level(gloves);
            if (flown) Data().AddSaveRewards(kRed);
        };
        play(0, false);
        CloudCopies::NoteMet(TwoCopies::kAccount, copyOfTheSave("100"));
        play(c.hereGloves, c.hereFlown);
        const ValueMap kept = copyOfTheSave("200");
        play(c.thereGloves, c.thereFlown);
        const ValueMap other = copyOfTheSave("300");
        const ValueMap changed =
            CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(TwoCopies::kAccount, other));
        const ActivityData events =
            *Json::Read<ActivityData>(changed.ValueOr("kActivityData", kept.at("kActivityData")).AsText());
        PlayerData::SetGoldCoin(int(changed.ValueOr("kGoldCoin", kept.at("kGoldCoin")).AsInteger()));
        Data() = events;
        Data().AddSaveRewards(kRed);
        EXPECT_EQ(PlayerData::GoldCoin(), 1000 + c.paid) << c.what;
    }
}

// A chest already waiting in the copy both devices share is flown on one or both of them apart: once the copies meet,
// it was paid once. Flown on the other device, whose notes came with its copy, it flies here for nothing; one the other
// device never flew, and a chest set aside after, pay here as ever.
TEST_F(CollectRules, AChestWaitingInTheCopyBothDevicesShareIsPaidOnce) {
    Level(12);
    ASSERT_EQ(Pending(), "2_100");
    const int coins = PlayerData::GoldCoin();
    const ActivityData shared = Data();
    const SettledRuns sharedRuns = PlayerData::GetSettledRuns();
    const auto fly = [] { Data().AddSaveRewards(kRed); };
    const auto stay = [] {};
    const struct {
        const char* what;
        std::function<void()> here, there;
    } apart[] = {{"flown on both", fly, fly}, {"flown here only", fly, stay}, {"flown there only", stay, fly}};
    const auto copyOfTheSave = [](const char* stamp) {
        ValueMap copy = TwoCopies::CopyOfTheSave(stamp);
        copy["kActivityData"] = Json::Write(Data());
        return copy;
    };
    const auto play = [&](const std::function<void()>& what) {
        Data() = shared;
        PlayerData::SetSettledRuns(sharedRuns);
        PlayerData::SetGoldCoin(coins);
        what();
    };
    for (const auto& c : apart) {
        play(stay);
        CloudCopies::NoteMet(TwoCopies::kAccount, copyOfTheSave("100"));
        play(c.here);
        const ValueMap kept = copyOfTheSave("200");
        play(c.there);
        const ValueMap other = copyOfTheSave("300");
        const ValueMap changed =
            CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(TwoCopies::kAccount, other));
        EXPECT_EQ(changed.ValueOr("kGoldCoin", kept.at("kGoldCoin")).AsInteger(), coins + 100) << c.what;
    }
    Data() = shared;
    PlayerData::SetSettledRuns(sharedRuns);
    PlayerData::SetGoldCoin(coins);
    for (const bool flownThere : {false, true}) {
        if (flownThere) fly();
        const std::string there = Json::Write(PlayerData::GetSettledRuns());
        Data() = shared;
        PlayerData::SetSettledRuns(sharedRuns);
        PlayerData::SetGoldCoin(coins);
        std::string merged = Json::Write(PlayerData::GetSettledRuns());
        PlayerData::KeepWhatWasPaidIn(
            [&](std::string_view key) { return key == "kSettledRuns" ? merged : std::string(); },
            [&](std::string_view key, const std::string& text) {
                if (key == "kSettledRuns") merged = text;
            },
            [&](std::string_view key) { return key == "kSettledRuns" ? there : std::string(); });
        PlayerData::SetSettledRuns(*Json::Read<SettledRuns>(merged));
        EXPECT_TRUE(Data().AddSaveRewards(kRed));
        EXPECT_EQ(PlayerData::GoldCoin(), coins + (flownThere ? 0 : 100)) << "flown there: " << flownThere;
        EXPECT_EQ(Pending(), "");
        Level(18);
        Data().AddSaveRewards(kRed);
        EXPECT_EQ(PlayerData::GoldCoin(), coins + (flownThere ? 0 : 100) + 200) << "the next stage's chest";
        Data() = shared;
        PlayerData::SetSettledRuns(sharedRuns);
        PlayerData::SetGoldCoin(coins);
        ActivityMgr::isCollectActivityInited = false;
        ActivityMgr::InitCollectActivity();
    }
}
