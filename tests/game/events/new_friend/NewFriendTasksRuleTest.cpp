// The new player's task rule that every view reads, a claim's grant saved with its mark and the last one's big
// reward, and the shipped list.
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "lab/ContentCheck.h"
#include "tests/game/player/TwoCopies.h"

#include <gmock/gmock.h>

namespace {

class NewFriendTaskRule : public testing::Test {
protected:
    NewFriendTaskRule() {
        WallClock::Simulate(DateTime(2026, 3, 2, 12, 0).Stamp());
        PlayerServer::Init();
        NewFriendTaskCFG::items.clear();
        const auto row = [](int id, int type, int target, const char* rewards) {
            NewFriendTaskCFG::items.Add(std::to_string(id),
                                        {.Id = id, .TaskType = type, .TargetNum = target, .Rewards = rewards});
        };
        row(2, 3, 10, "2_20");
        row(1, 1, 10, "2_10");
        row(3, 4, 6, "2_30");
        row(4, 6, 0, "2_500");
        ActivityListCFG::items["6"] = {.Id = 6, .StartLevel = 25};
        ActivityListCFG::items["31"] = {.Id = 31, .StartType = "0", .StartLevel = 1, .StartLimit = 1};
        ActivityMgr::newFriendTaskVos.clear();
        ActivityMgr::InitNewFriendTaskCfg();
        PlayerData::SetMaxUnlockLevelId(2);
        PlayerData::GetActivityData().SetActivityState(ActivityType::NewFriendTask, 0);
        ActivityMgr::CheckNewFriendTaskActivity();
    }

    static const NewFriendTaskVo& Task(int index) { return *ActivityMgr::newFriendTaskVos[size_t(index)]; }
};

}

TEST_F(NewFriendTaskRule, EachTypeReadsItsTargetAndWhenItIsReached) {
    ASSERT_EQ(ActivityMgr::newFriendTaskVos.size(), 3u) << "the bonus row is no task";
    struct Case {
        int index, level, target, current;
        bool reached;
    };
    const Case cases[] = {
        {0, 10, 10, 9, false},  {0, 11, 10, 10, true}, // pass level 10: shows the levels passed
        {1, 10, 10, 10, true},  {1, 9, 10, 9, false},  // reach level 10
        {2, 24, 25, 24, false}, {2, 25, 25, 25, true}, // the battle pass's first level
    };
    for (const Case& c : cases) {
        PlayerData::SetMaxUnlockLevelId(c.level);
        const NewFriendTaskU::Progress at = NewFriendTaskU::ProgressOf(Task(c.index));
        EXPECT_EQ(at.target, c.target) << c.index << " at " << c.level;
        EXPECT_EQ(at.current, c.current) << c.index << " at " << c.level;
        EXPECT_EQ(at.reached, c.reached) << c.index << " at " << c.level;
    }
}

TEST_F(NewFriendTaskRule, AClaimIsSavedWithItsRewardAndTheLastPaysTheBigRewardOnce) {
    ASSERT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewFriendTask).State, 1);
    PlayerData::SetMaxUnlockLevelId(30);
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(NewFriendTaskU::ClaimTask(Task(0)));
    EXPECT_FALSE(NewFriendTaskU::ClaimTask(Task(0))) << "a second tap";
    const std::optional<ActivityData> saved = Json::Read<ActivityData>(Prefs::GetString("kActivityData", "{}"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->newFriendTaskMask, 2) << "task 1's mark, saved with its coins";
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 10);
    EXPECT_FALSE(NewFriendTaskU::ClaimTask(Task(1)).value().isLast);
    const std::optional<NewFriendTaskU::Claim> last = NewFriendTaskU::ClaimTask(Task(2));
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->isLast);
    EXPECT_EQ(last->bigReward.Count(), 1);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewFriendTask).State, 2);
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 10 + 20 + 30 + 500);
    EXPECT_FALSE(NewFriendTaskU::ClaimTask(Task(2))) << "nothing once the event has finished";
}

// One account on two devices that went on apart from a copy with two tasks reached: the phone claims the first, the
// tablet both. When the copies meet the first is paid once.
TEST_F(NewFriendTaskRule, ATaskClaimedOnEachDeviceApartIsPaidOnceWhenTheirCopiesMeet) {
    PlayerData::SetMaxUnlockLevelId(30);
    const int coins = PlayerData::GoldCoin();
    const int64_t met = TwoCopies::CoinsOnceTheyMeet(
        PlayerData::GetActivityData(), [] { ASSERT_TRUE(NewFriendTaskU::ClaimTask(Task(0))); },
        [] {
            ASSERT_TRUE(NewFriendTaskU::ClaimTask(Task(0)));
            ASSERT_TRUE(NewFriendTaskU::ClaimTask(Task(1)));
        });
    EXPECT_EQ(met, coins + 10 + 20);
}

// What the account's other device claimed comes with its copy's notes: claimed here for nothing more, and with every
// task claimed there the list has ended (its big reward paid there).
TEST_F(NewFriendTaskRule, ATaskTheOtherDeviceClaimedIsClaimedHereForNothing) {
    PlayerData::SetMaxUnlockLevelId(30);
    const int coins = PlayerData::GoldCoin();
    PlayerData::NoteRunPaid(ActivityType::NewFriendTask, "2_10", Task(0).Id, 1);
    EXPECT_FALSE(NewFriendTaskU::ClaimTask(Task(0)));
    EXPECT_TRUE(NewFriendTaskU::IsClaimed(Task(0)));
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    ASSERT_TRUE(NewFriendTaskU::ClaimTask(Task(1)));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 20);
    // The last task claimed there: the list ends, and its big reward, which neither device had paid, is paid here once.
    PlayerData::NoteRunPaid(ActivityType::NewFriendTask, "2_30", Task(2).Id, 1);
    NewFriendTaskU::TakeTasksPaidElsewhere();
    NewFriendTaskU::TakeTasksPaidElsewhere();
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewFriendTask).State, 2);
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 20 + 500);
}

// The console's reset lets a list that was finished, and may open only once, open again with nothing claimed.
TEST_F(NewFriendTaskRule, TheConsoleResetOpensTheListAgainWithNothingClaimed) {
    PlayerData::SetMaxUnlockLevelId(30);
    for (int task = 0; task < 3; ++task) ASSERT_TRUE(NewFriendTaskU::ClaimTask(Task(task)));
    ASSERT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewFriendTask).State, 2);
    DebugInterface::Instance().NewFriend_ResetTask();
    const std::optional<ActivityData> saved = Json::Read<ActivityData>(Prefs::GetString("kActivityData", "{}"));
    ASSERT_TRUE(saved);
    const ActivityInfo info = saved->GetActivityInfo(ActivityType::NewFriendTask);
    EXPECT_EQ(info.State, 1);
    EXPECT_EQ(info.OpenTimes, 1) << "counted again from nothing";
    EXPECT_EQ(saved->newFriendTaskMask, 0);
    EXPECT_TRUE(NewFriendTaskU::ClaimTask(Task(0))) << "the first task pays again";
}

TEST(NewFriendTaskTable, TheShippedTasksFitTheirMarks) {
    CfgFiles::LoadAll();
    int bonus = 0;
    for (const NewFriendTaskVo& task : NewFriendTaskCFG::Rows()) {
        EXPECT_NE(task.Id % 64, 63) << task.Id << ": its mark would never read as claimed";
        if (task.TaskType == 6) ++bonus;
        if (task.TaskType != 6) EXPECT_GT(RewardConfigSet::ParseStr(task.Rewards).Count(), 0) << task.Id;
    }
    EXPECT_EQ(bonus, 1);
    EXPECT_GT(NewFriendTaskCFG::items.size(), 1u);
    const ActivityListVo* row = ActivityListCFG::getVo(31);
    ASSERT_TRUE(row);
    EXPECT_LT(row->StartLevel, 15) << "the tasks open before the 24-hour rescue can";
}

// The content check refuses a task whose icon the list could not draw, and a merge task without both of its looks.
TEST(NewFriendTaskTable, TheContentCheckRefusesATaskWithoutItsIcon) {
    CfgFiles::LoadAll();
    LanguageMgr::SetLanguage(Language::EN);
    Frame::StepFrames(6);
    ASSERT_TRUE(LanguageMgr::LanguageReady());
    ASSERT_TRUE(ContentCheck::Run("NewFriendTaskIcons"));
    EXPECT_THAT(Faults::Take(), testing::IsEmpty()) << "the shipped list";

    NewFriendTaskCFG::items.Add("40", {.Id = 40, .TaskType = 3, .TargetNum = 12, .Rewards = "2_10"});
    NewFriendTaskCFG::items.Add("41", {.Id = 41, .TaskType = 4, .TargetNum = 38, .Rewards = "2_10", .Icon = "LvIcon"});
    NewFriendTaskCFG::items.Add("42", {.Id = 42, .TaskType = 6, .Rewards = "2_500"});
    ContentCheck::Run("NewFriendTaskIcons");
    EXPECT_THAT(Faults::Take(), testing::UnorderedElementsAre(
                                    testing::HasSubstr("task 40 has no icon"),
                                    testing::AllOf(testing::HasSubstr("task 41"), testing::HasSubstr("LvIcon1")),
                                    testing::AllOf(testing::HasSubstr("task 41"), testing::HasSubstr("LvIcon2"))));
}
