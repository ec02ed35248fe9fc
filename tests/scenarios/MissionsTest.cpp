// The mission events through taps: a stage's four drops fill its box, which opens and pays once; a claimed ticket
// mission fills the bar and a reached box opens once; the window's last look after the end claims what is left
// once, also across a kill.
#include "engine/animation/Skeleton.h"
#include "engine/audio/Audio.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "engine/text/Label.h"
#include "game/config/MissionTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/holiday_gifts/HolidayGiftWindows.h"
#include "game/events/merge/offers/MergeGiftAlert.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/mission/Mission2Windows.h"
#include "game/events/mission/MissionTipsView.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/SpinAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/MissionsAtHome.h"
#include "lab/Workers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

using MissionsAtHome::CompleteFirstEventStage;

namespace {

// A Monday: the first event runs from Monday to Thursday.
const int64_t kMonday = DateTime(2026, 3, 2, 9, 0).Stamp();

ActivityInfo InfoOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

void HomeWithMissions(Driver& driver) { EXPECT_THAT(MissionsAtHome::Open(driver), testing::IsEmpty()); }

// MISSION_PICTURES=DIR saves the pictures of the plays, and MISSION_SIZE=WxH plays them on that screen.
DriverOptions Shown() {
    DriverOptions options{.draw = std::getenv("MISSION_PICTURES") != nullptr, .now = kMonday};
    if (const char* size = std::getenv("MISSION_SIZE")) std::sscanf(size, "%dx%d", &options.size.x, &options.size.y);
    return options;
}

void Picture(Driver& driver, const std::string& name) {
    if (const char* folder = std::getenv("MISSION_PICTURES")) driver.SavePicture(std::string(folder) + "/" + name);
}

struct KilledLastLook {
    int ended = 0;  // how the game of its own ended
    int coins = -1; // what the player held before the look
};

// In a game of its own on the data folder, the run `complete` left with something to take ends; its button at home
// opens its last look, and the game is killed two frames later.
KilledLastLook KillTheLastLook(const std::string& folder, ActivityType run, const std::string& event,
                               const std::function<void()>& complete) {
    const std::string before = folder + "/coins_before.txt";
    KilledLastLook killed;
    killed.ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver({.dataFolder = folder, .now = kMonday});
        HomeWithMissions(driver);
        complete();
        driver.SetClock(InfoOf(run).EndTime + 1000);
        driver.Wait(2);
        std::ofstream(before) << PlayerData::GoldCoin();
        driver.Tap("MainSceneUI/" + event + "Btn");
        driver.WaitForWindow(event + "MainAlert");
        driver.Step(2);
        raise(SIGKILL);
    });
    std::ifstream(before) >> killed.coins;
    return killed;
}

}

TEST(Missions, FourDropsOfAStageFillItsBoxWhichPaysOnce) {
    Driver driver(Shown());
    HomeWithMissions(driver);
    Mission1Data& record = PlayerData::GetMission1Data();
    ASSERT_EQ(record.MissionList.size(), 4u);
    CompleteFirstEventStage(0);
    EXPECT_EQ(ActivityMgr::_allNeedPopMissionTips.size(), 4u) << "each mission told its first stage";
    // The home screen lets the tips of its own kinds through; the tip drops in from the top.
    const int first = record.MissionList[0].MissionId;
    ActivityMgr::CheckMissionTips(first);
    driver.WaitForWindow("MissionTipsView");
    driver.Wait(0.9f);
    Picture(driver, "mission_tip.png");
    driver.WaitUntil("the tip to go", [] { return !ActivityMgr::IsShowingMissionTips; });

    driver.Tap("MainSceneUI/Mission1Btn");
    const auto window = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
    driver.Wait(1);
    EXPECT_TRUE(ActivityMgr::_allNeedPopMissionTips.empty()) << "the window drops the tips that wait";
    driver.Tap(window->_helpBtn->node);
    driver.WaitForWindow("Mission1HelpAlert");
    driver.Wait(2);
    Picture(driver, "mission1_help.png");
    driver.PressBack();
    driver.WaitForWindowToClose("Mission1HelpAlert");
    driver.Step(2);
    Picture(driver, "mission1_complete.png");
    const int coins = PlayerData::GoldCoin();
    for (size_t i = 0; i < window->_mission1Items.size(); ++i) {
        const Ref<Mission1Item> cell = window->_mission1Items[i];
        ASSERT_EQ(cell->State(), 1) << i;
        driver.Tap(cell->_button->node);
        driver.Step(3);
        if (i == 1) Picture(driver, "mission1_drop.png");
    }
    EXPECT_TRUE(record.IsClaimStageReward(0)) << "the fourth drop granted the box";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200);
    // The box sinks and opens with its shadow, and shows its stage's bead.
    const Ref<Mission1RewardBox> box = window->_mission1RewardBoxArray.at(0);
    driver.WaitUntil("the box to sink", [&] { return box->_boxSkeleton->CurrentName() == "Yellow_sink_Max"; });
    EXPECT_EQ(box->_shadowSkeleton->CurrentName(), "Yellow_sink_Max");
    driver.WaitUntil("the box to open", [&] { return box->_boxSkeleton->CurrentName() == "Yellow_open"; });
    EXPECT_EQ(box->_shadowSkeleton->CurrentName(), "Yellow_open");
    EXPECT_TRUE(box->_bead->ActiveSelf());
    driver.Wait(2.5f);
    Picture(driver, "mission1_box_open.png");
    // A collected cell only tells so, and pays nothing again.
    window->_mission1Items[0]->ClaimMissionReward();
    window->RefreshMissionArea(0, false);
    driver.Step(2);
    driver.Tap(window->_mission1Items[0]->_button->node);
    driver.Wait(1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200);
    EXPECT_EQ(record.GetCurStage(), 1);
    // Its close clicks as its other buttons do.
    const int clicks = Audio::TimesPlayed("SFX_ButtonClick"), closes = Audio::TimesPlayed("SFX_ClickClose");
    driver.Tap("Mission1MainAlert/Close");
    driver.WaitForWindowToClose("Mission1MainAlert");
    EXPECT_EQ(Audio::TimesPlayed("SFX_ButtonClick"), clicks + 1);
    EXPECT_EQ(Audio::TimesPlayed("SFX_ClickClose"), closes);
}

TEST(Missions, AClaimedTicketMissionFillsTheBarAndAReachedBoxOpensOnce) {
    Driver driver(Shown());
    HomeWithMissions(driver);
    Mission2Data& record = PlayerData::GetMission2Data();
    ASSERT_EQ(record.MissionList.size(), 5u);
    for (const OneMissionData& mission : std::vector(record.MissionList))
        ActivityMgr::AddMission2Progress(Mission2Type{mission.MissionId},
                                         ActivityMgr::GetMission2StageTargetCount(0, mission.MissionId));
    driver.Tap("MainSceneUI/Mission2Btn");
    const auto window = driver.WaitForWindow("Mission2MainAlert").As<Mission2MainAlert>();
    driver.Wait(1);
    Picture(driver, "mission2_complete.png");
    for (const Ref<Mission2Item>& cell : window->_mission2Items) {
        ASSERT_TRUE(cell->_claimGo->ActiveInHierarchy() && cell->_countText->node->ActiveInHierarchy());
        EXPECT_FALSE(cell->_countText->node->WorldRect().Overlaps(cell->_claimGo->WorldRect()))
            << "a claimable mission's tickets stay readable beside its collect button";
    }
    int tickets = 0;
    for (int p = 0; p < 5; ++p) {
        tickets += ActivityMgr::GetMission2RewardCount(0, record.MissionList[size_t(p)].MissionId);
        driver.Tap(window->_mission2Items[size_t(p)]->_button->node);
        driver.Step(2);
        if (p == 0) {
            driver.Step(20);
            Picture(driver, "mission2_tickets.png");
        }
    }
    EXPECT_EQ(record.TotalProgress, tickets) << "the tickets are saved at the taps";
    driver.Wait(3);
    EXPECT_EQ(window->_totalProgress->CurValue(), tickets) << "and the flights bring the bar to them";
    ASSERT_EQ(tickets, ActivityMgr::GetMission2BoxRewardNeedProgress(0));
    const Rect bar = window->_totalProgress->node->WorldRect();
    EXPECT_NEAR(window->_totalProgress->progress->WorldRect().Max().x,
                window->_rewardBoxes[0]->node->WorldRect().Center().x, bar.width / 100)
        << "the fill stands at the first box, whose tickets it holds";
    Picture(driver, "mission2_stage2.png");
    ASSERT_TRUE(record.CanClaimBoxReward(0));
    const int coins = PlayerData::GoldCoin();
    const Ref<Mission2RewardBox> box = window->_rewardBoxes[0];
    box->OnClickOpenBtn();
    box->OnClickOpenBtn();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "a second tap on the open button pays nothing";
    EXPECT_TRUE(record.IsClaimBoxReward(0));
    driver.Wait(1);
    Picture(driver, "mission2_box.png");
}

// A low-end device shows each cell's drop still, in its stage's colour.
TEST(Missions, ALowDevicesCellsShowTheStagesStillDrop) {
    DriverOptions options = Shown();
    options.tier = DeviceClass::Low;
    Driver driver(options);
    HomeWithMissions(driver);
    driver.Wait(1);
    driver.Tap("MainSceneUI/Mission1Btn");
    const auto window = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
    driver.Tap(window->_mission1StageItems[2]->_button->node);
    driver.Wait(1);
    Picture(driver, "mission1_low.png");
    for (const Ref<Mission1Item>& cell : window->_mission1Items) {
        EXPECT_FALSE(cell->_stageIconSkeleton->node->ActiveSelf());
        ASSERT_TRUE(cell->_staticStageGo->node->ActiveInHierarchy());
        EXPECT_EQ(cell->_staticStageGo->GetSprite(), Sprite::Load("M1_Drop_Blue")) << "the third stage's drop";
    }
}

// A box's list of rewards says what the box is, or the tickets still to reach it, and opens over the window's other
// parts: a stage box's over the big reward's box and the help button, a ticket box's over the boxes beside it.
TEST(Missions, ABoxsListOfRewardsSaysWhatItIsOverTheWindowsOtherParts) {
    Driver driver(Shown());
    HomeWithMissions(driver);
    const auto look = [&](const Ref<ButtonEx>& button, const Ref<RewardBoxContentTip>& tip, const std::string& says) {
        driver.Tap(button->node);
        driver.Wait(0.8f);
        EXPECT_TRUE(tip->isOnShow);
        EXPECT_TRUE(tip->descTxt && tip->descTxt->node->ActiveInHierarchy());
        if (tip->descTxt) EXPECT_EQ(tip->descTxt->TextStr(), says);
        EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty()) << says;
        driver.Tap(button->node);
        driver.Wait(0.5f);
    };
    driver.Tap("MainSceneUI/Mission1Btn");
    const auto first = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
    driver.Wait(1.5f);
    for (int stage = 0; stage < 4; ++stage) {
        const Ref<Mission1RewardBox> box = first->_mission1RewardBoxArray.at(size_t(stage));
        look(box->_button, box->_contentTips, Format("The chest of stage {0}", stage + 1));
    }
    driver.Tap(first->_closeBtn->node);
    driver.WaitForWindowToClose("Mission1MainAlert");
    driver.Wait(1);
    driver.Tap("MainSceneUI/Mission2Btn");
    const auto second = driver.WaitForWindow("Mission2MainAlert").As<Mission2MainAlert>();
    driver.Wait(1.5f);
    const std::vector<Ref<Mission2RewardBox>> boxes = second->_rewardBoxes;
    for (size_t b = 0; b < boxes.size(); ++b)
        look(boxes[b]->_boxBtn, boxes[b]->_contentTips,
             Format("{0} more tickets to open", ActivityMgr::GetMission2BoxRewardNeedProgress(int(b))));
}

// The window's last look, opened after the end, grants what is complete at once with the mark that it was used: a
// kill in its animation neither loses nor repeats the grant, and the next check closes the run and opens the running
// period's.
TEST(Missions, TheLastLookAfterTheEndPaysOnceAcrossAKill) {
    const std::string folder = Files::CreateTemporaryFolder();
    const auto [ended, coins] = KillTheLastLook(folder, ActivityType::Mission1, "Mission1", [] {
        CompleteFirstEventStage(0);
        CompleteFirstEventStage(1);
    });
    ASSERT_EQ(ended, -SIGKILL);
    ASSERT_GT(coins, 0);

    Driver driver({.dataFolder = folder, .now = kMonday + 4 * 86'400'000LL});
    driver.Launch();
    const Mission1Data& record = PlayerData::GetMission1Data();
    const bool used = record.IsUseLastEnterChance || !record.IsInited || InfoOf(ActivityType::Mission1).OpenTimes > 1;
    ASSERT_TRUE(used) << "the mark was saved with the grant";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200 + 300) << "boxes 1 and 2, granted once";
    driver.WaitForHome();
    EXPECT_EQ(InfoOf(ActivityType::Mission1).OpenTimes, 2) << "the next check closed the run and opened the next";
    EXPECT_GT(InfoOf(ActivityType::Mission1).EndTime, TimeU::Now());
    EXPECT_EQ(PlayerData::GetMission1Data().StageRewardClaimFlag, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200 + 300) << "and nothing was granted again";
}

// The last look grants the big reward with the boxes, and its claim button only marks it. Killed before that tap, on a
// clock that stood ahead: back inside the run the boxes stand claimed and the claim shows again, and taps pay nothing
// more than the look did.
TEST(Missions, TheBigRewardTheLastLookPaidIsNotPaidAgainByItsClaimAfterAKill) {
    const std::string folder = Files::CreateTemporaryFolder();
    const auto [ended, coins] =
        KillTheLastLook(folder, ActivityType::Mission1, "Mission1", [] { CompleteFirstEventStage(3); });
    ASSERT_EQ(ended, -SIGKILL);
    ASSERT_GT(coins, 0);

    Driver driver({.dataFolder = folder, .now = kMonday + 3'600'000LL});
    driver.Launch();
    driver.WaitForHome();
    ASSERT_EQ(PlayerData::GoldCoin(), coins + 200 + 300 + 400 + 600 + 2000) << "the look granted all at once";
    ASSERT_EQ(PlayerData::GetMission1Data().StageRewardClaimFlag, 0xF);
    // The other events of the day take the column's places: the window opens as its button opens it.
    Mission1MainAlert::PreLoad(nullptr);
    UIMgr::Instance()->ShowAlert(Mission1MainAlert::kKey, {.openAnimation = 1, .showBlackBgType = 1});
    const auto window = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
    driver.WaitUntil("the claim button", [&] { return window->_claimGo->ActiveInHierarchy(); }, 30);
    driver.Wait(1);
    driver.Tap(window->_claimBtn->node);
    EXPECT_TRUE(PlayerData::GetMission1Data().IsClaimedBigReward);
    driver.WaitForWindow("Mission1BigRewardAlert", 20);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 3500) << "the big reward was paid once";
}

// Back from a level after both runs have ended with something to take, on a visit that leaves no room for offers (the
// first after a launch that resumed a level, or a return reward's): each run's last look still comes, one after the
// other, as what it hands over is owed, and each run's next period opens after it.
TEST(Missions, TheLastLooksComeOnAVisitWithNoRoomForOffers) {
    Driver driver({.now = kMonday});
    HomeWithMissions(driver);
    CompleteFirstEventStage(0);
    for (const OneMissionData& mission : std::vector(PlayerData::GetMission2Data().MissionList))
        ActivityMgr::AddMission2Progress(Mission2Type{mission.MissionId},
                                         ActivityMgr::GetMission2StageTargetCount(0, mission.MissionId));
    driver.SetClock(std::max(InfoOf(ActivityType::Mission1).EndTime, InfoOf(ActivityType::Mission2).EndTime) + 1000);
    driver.Wait(2);
    GameMgr::LaunchIgnoreFirstPop = true;
    SceneMgr::Instance()->curSceneName = "LevelScene";
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    for (const std::string_view window : {"Mission1MainAlert", "Mission2MainAlert"}) {
        SCOPED_TRACE(window);
        driver.WaitForWindow(window, 30);
        driver.Wait(2);
        driver.PressBack();
        driver.WaitForWindowToClose(window);
    }
    driver.Wait(3);
    for (const ActivityType type : {ActivityType::Mission1, ActivityType::Mission2})
        EXPECT_GT(InfoOf(type).EndTime, TimeU::Now()) << EnumName(type) << ": the next period runs";
}

// Everything done and nothing collected when the run ends: the last look grants all four boxes and the big reward
// at once, flies the sixteen drops, and the claim button then only opens the big reward's window.
TEST(Missions, TheLastLookClaimsEverythingAndTheClaimOpensTheBigReward) {
    Driver driver(Shown());
    HomeWithMissions(driver);
    CompleteFirstEventStage(3);
    driver.SetClock(InfoOf(ActivityType::Mission1).EndTime + 1000);
    driver.Wait(2);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/Mission1Btn");
    const auto window = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
    driver.Step(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200 + 300 + 400 + 600 + 2000) << "granted at once";
    EXPECT_EQ(PlayerData::GetMission1Data().StageRewardClaimFlag, 0xF);
    EXPECT_FALSE(window->_closeBtn->Interactable()) << "the close waits for the claim";
    driver.WaitUntil("the claim button", [&] { return window->_claimGo->ActiveInHierarchy(); }, 60);
    for (const Ref<Node>& bead : window->_beads)
        EXPECT_TRUE(bead->ActiveSelf()) << "the claim comes up once every box has opened";
    driver.WaitUntil("the claim button's entry", [&] { return !window->IsMaskShown(); }, 5);
    Picture(driver, "mission1_claim.png");
    driver.Tap(window->_claimBtn->node);
    EXPECT_TRUE(PlayerData::GetMission1Data().IsClaimedBigReward);
    const auto big = driver.WaitForWindow("Mission1BigRewardAlert", 20).As<Mission1BigRewardAlert>();
    driver.Wait(2);
    driver.Tap(big->_bgBtn->node);
    driver.Wait(2);
    EXPECT_TRUE(big->IsOpen());
    Picture(driver, "mission1_big_reward.png");
    // The rewards stand in the chest's pattern of their count, below the chest, each where the pattern puts it.
    const std::vector<Ref<Node>> cells = big->_rewardsTrans->Children();
    ASSERT_EQ(cells.size(), 5u) << "coins and four boosters";
    const float chestFoot = big->_rewardBoxRect->LocalPosition().y - big->_rewardBoxRect->SizeDelta().y / 2;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Vec3 at = cells[i]->LocalPosition();
        EXPECT_TRUE(std::ranges::find(RewardU::boxRewardPos[cells.size() - 1], at) !=
                    RewardU::boxRewardPos[cells.size() - 1].end())
            << "reward " << i << " at " << at.x << "," << at.y;
        EXPECT_LE(big->_rewardsTrans->LocalPosition().y + at.y + cells[i]->SizeDelta().y / 2, chestFoot)
            << "reward " << i << " over the chest";
    }
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, PlayerData::GoldCoin() - 2000) << "the bar holds the coins back";
    driver.Tap(big->_bgBtn->node);
    driver.WaitForWindowToClose("Mission1BigRewardAlert", 20);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 3500) << "nothing was granted twice";
    driver.Wait(4);
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, PlayerData::GoldCoin()) << "the coin bar caught up once they flew";
    EXPECT_EQ(InfoOf(ActivityType::Mission1).OpenTimes, 2) << "the run closed with its window, and the next opened";
    EXPECT_GT(InfoOf(ActivityType::Mission1).EndTime, TimeU::Now());
}

// Back at any moment of the big reward's window, as it lands, before and while its box opens, and as its items fly,
// leaves the reward to play out where the player taps it: its coins reach the bar once, nothing stays dimmed and the
// home screen takes taps. Back closing the window mid-way left the bar holding the coins back for good.
struct BigRewardMoment {
    const char* name;
    // Taps on the window before Back (one opens the box, the second flies its items), then the wait after them.
    int taps;
    float wait;
};

class BackOnTheBigReward : public testing::TestWithParam<BigRewardMoment> {};

TEST_P(BackOnTheBigReward, LosesNothingAndLeavesHomeTappable) {
    const BigRewardMoment& moment = GetParam();
    Driver driver(Shown());
    HomeWithMissions(driver);
    CompleteFirstEventStage(3);
    driver.SetClock(InfoOf(ActivityType::Mission1).EndTime + 1000);
    driver.Wait(2);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/Mission1Btn");
    const auto window = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
    driver.WaitUntil("the claim button", [&] { return window->_claimGo->ActiveInHierarchy(); }, 60);
    driver.WaitUntil("the claim button's entry", [&] { return !window->IsMaskShown(); }, 5);
    driver.Tap(window->_claimBtn->node);
    const auto big = driver.WaitForWindow("Mission1BigRewardAlert", 20).As<Mission1BigRewardAlert>();
    for (int tap = 0; tap < moment.taps; ++tap) {
        driver.Wait(2);
        driver.Tap(big->_bgBtn->node);
    }
    driver.Wait(moment.wait);
    driver.PressBack();
    driver.Step(2);
    // Back that passed the layer by reached home, which asks whether to leave the game; Back again stays.
    if (driver.Window("LeaveGameAlert")) {
        driver.PressBack();
        driver.WaitForWindowToClose("LeaveGameAlert");
    }
    // The player taps on through what is left of it.
    for (int tap = 0; tap < 6 && big && !big->IsClosed(); ++tap) {
        driver.Wait(2);
        if (big && !big->IsClosed() && driver.ReachablePoint(big->_bgBtn->node)) driver.Tap(big->_bgBtn->node);
    }
    driver.WaitForWindowToClose("Mission1BigRewardAlert", 20);
    driver.Wait(4);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 3500) << "paid once";
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, PlayerData::GoldCoin()) << "the coin bar caught up";
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << "the screen stays dimmed";
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("MainSceneUI/Mission1Btn"))) << "home takes no tap\n"
                                                                               << driver.Describe();
}

INSTANTIATE_TEST_SUITE_P(, BackOnTheBigReward,
                         testing::Values(BigRewardMoment{"AsItOpens", 0, 0}, BigRewardMoment{"AsTheBoxLands", 0, 0.6f},
                                         BigRewardMoment{"WhileTheBoxOpens", 1, 0.2f},
                                         BigRewardMoment{"OnceItHasOpened", 1, 2},
                                         BigRewardMoment{"AsTheItemsFly", 2, 0.1f}),
                         [](const testing::TestParamInfo<BigRewardMoment>& info) { return info.param.name; });

// The ticket event's last look grants every box its complete missions' tickets reach, with the mark that it was
// used, in the save of the grant: killed in its animation, the game restarts with the boxes paid once.
TEST(Missions, TheTicketEventsLastLookPaysItsBoxesOnceAcrossAKill) {
    const std::string folder = Files::CreateTemporaryFolder();
    // Stage 1 complete: 75 tickets, which reach the first box.
    const auto [ended, coins] = KillTheLastLook(folder, ActivityType::Mission2, "Mission2", [] {
        for (const OneMissionData& mission : std::vector(PlayerData::GetMission2Data().MissionList))
            ActivityMgr::AddMission2Progress(Mission2Type{mission.MissionId},
                                             ActivityMgr::GetMission2StageTargetCount(0, mission.MissionId));
    });
    ASSERT_EQ(ended, -SIGKILL);
    ASSERT_GT(coins, 0);

    Driver driver({.dataFolder = folder, .now = kMonday + 4 * 86'400'000LL});
    driver.Launch();
    const Mission2Data& record = PlayerData::GetMission2Data();
    ASSERT_TRUE(record.IsUseLastEnterChance || !record.IsInited || InfoOf(ActivityType::Mission2).OpenTimes > 1)
        << "the mark was saved with the grant";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "the first box, granted once";
    driver.WaitForHome();
    EXPECT_EQ(InfoOf(ActivityType::Mission2).OpenTimes, 2) << "the next check closed the run and opened the next";
    EXPECT_EQ(PlayerData::GetMission2Data().BoxRewardClaimFlag, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
}

// The first look at each window points out how it works, once.
TEST(Missions, EachWindowsFirstLookShowsItsGuideOnce) {
    Driver driver({.now = kMonday});
    driver.SaveReturningPlayer(40);
    PlayerData::RemoveCompleteConfigGuide(Mission1MainAlert::kGuide); // a save that has not seen the window yet
    MissionsAtHome::FetchContent(driver);
    EXPECT_THAT(MissionsAtHome::Launch(driver), testing::IsEmpty());
    driver.WaitUntil("the first event's button", [&] {
        const Ref<Node> one = driver.Find("MainSceneUI/Mission1Btn");
        return one && one->ActiveInHierarchy();
    });
    driver.Tap("MainSceneUI/Mission1Btn");
    driver.WaitForWindow("Mission1MainAlert");
    driver.WaitForWindow("GuideView");
    driver.Wait(1);
    driver.TapAt({540, 960});
    driver.WaitForWindowToClose("GuideView");
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(Mission1MainAlert::kGuide));
    driver.Tap("Mission1MainAlert/Close");
    driver.WaitForWindowToClose("Mission1MainAlert");
    driver.Tap("MainSceneUI/Mission1Btn");
    driver.WaitForWindow("Mission1MainAlert");
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("GuideView")) << "once";
}

// A tip whose mission has no row shows nothing and does not hold up the tips behind it.
TEST(Missions, ATipWithoutItsMissionIsDroppedAndTheNextShows) {
    Driver driver({.now = kMonday});
    HomeWithMissions(driver);
    const int real = PlayerData::GetMission1Data().MissionList[0].MissionId;
    ASSERT_FALSE(MissionCFG::getVo(150));
    ActivityMgr::AddAllNeedPopMissionTips({.Stage = 0, .MissionId = 150, .StartProgress = 0, .MaxProgress = 3});
    ActivityMgr::AddAllNeedPopMissionTips({.Stage = 0, .MissionId = real, .StartProgress = 0, .MaxProgress = 1});
    ActivityMgr::CheckMissionTips(150);
    ActivityMgr::CheckMissionTips(real);
    const auto view = driver.WaitForWindow("MissionTipsView").As<MissionTipsView>();
    driver.Step(2);
    EXPECT_FALSE(view->_descText->TextComponent()->Text().empty()) << "the first tip shown is the real mission's";
    EXPECT_TRUE(ActivityMgr::_missionTipsQueue.empty());
}

namespace {

// The fourth drop of a stage is saved with its box's grant: a kill before the frame's commit finds neither, one after
// it finds both.
void KillAtTheFourthDrop(bool committed) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string before = folder + "/coins_before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver({.dataFolder = folder, .now = kMonday});
        HomeWithMissions(driver);
        CompleteFirstEventStage(0);
        driver.Tap("MainSceneUI/Mission1Btn");
        const auto window = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
        driver.Wait(1);
        for (size_t i = 0; i < 3; ++i) {
            driver.Tap(window->_mission1Items[i]->_button->node);
            driver.Step(3);
        }
        std::ofstream(before) << PlayerData::GoldCoin();
        window->_mission1Items[3]->ClaimMissionReward();
        if (committed) driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coins = -1;
    std::ifstream(before) >> coins;
    ASSERT_GT(coins, 0);

    Driver driver({.dataFolder = folder, .now = kMonday + 3'600'000LL});
    driver.Launch();
    const Mission1Data& record = PlayerData::GetMission1Data();
    EXPECT_EQ(record.GetStageClaimedCount(0), committed ? 4 : 3);
    EXPECT_EQ(record.IsClaimStageReward(0), committed);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + (committed ? 200 : 0));
}

}

TEST(Missions, TheFourthDropKilledBeforeItsCommitLeavesNeitherDropNorBox) { KillAtTheFourthDrop(false); }
TEST(Missions, TheFourthDropKilledAfterItsCommitKeepsBothDropAndBox) { KillAtTheFourthDrop(true); }

namespace {

// Every stage done, and stage 0's four drops collected with its box still shut: a record the developer's panel
// leaves when it resets the boxes.
void ShutBoxWithItsDropsIn(Driver& driver) {
    HomeWithMissions(driver);
    CompleteFirstEventStage(3);
    Mission1Data& record = PlayerData::GetMission1Data();
    for (OneMissionData& mission : record.MissionList) mission.ClaimRewardFlag |= 1;
    record.SaveData();
    ASSERT_TRUE(record.CanClaimStageReward(0));
}

}

// Such a box is earned: the window grants it once and opens it, as the fourth drop would have.
TEST(Missions, ABoxWhoseDropsAllLandedIsGrantedAndOpens) {
    Driver driver({.now = kMonday});
    ShutBoxWithItsDropsIn(driver);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/Mission1Btn");
    const auto window = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
    driver.Step(2);
    EXPECT_TRUE(PlayerData::GetMission1Data().IsClaimStageReward(0));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200);
    driver.WaitUntil("the box to open", [&] { return window->_beads[0]->ActiveSelf() && !window->IsMaskShown(); }, 10);
    driver.Tap("Mission1MainAlert/Close");
    driver.WaitForWindowToClose("Mission1MainAlert");
    driver.Tap("MainSceneUI/Mission1Btn");
    driver.WaitForWindow("Mission1MainAlert");
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200) << "once";
}

// After the end, the last look grants it with the rest; no drop flies into it, yet it opens, the claim comes up and
// the close button, off until the claim, comes back with it.
TEST(Missions, TheLastLookOpensABoxThatNoDropFills) {
    Driver driver({.now = kMonday});
    ShutBoxWithItsDropsIn(driver);
    driver.SetClock(InfoOf(ActivityType::Mission1).EndTime + 1000);
    driver.Wait(2);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/Mission1Btn");
    const auto window = driver.WaitForWindow("Mission1MainAlert").As<Mission1MainAlert>();
    driver.Step(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200 + 300 + 400 + 600 + 2000);
    EXPECT_FALSE(window->_closeBtn->Interactable());
    driver.WaitUntil("the claim button", [&] { return window->_claimGo->ActiveInHierarchy(); }, 60);
    for (const Ref<Node>& bead : window->_beads) EXPECT_TRUE(bead->ActiveSelf());
    driver.WaitUntil("the claim button's entry", [&] { return !window->IsMaskShown(); }, 5);
    driver.Tap(window->_claimBtn->node);
    EXPECT_TRUE(window->_closeBtn->Interactable());
    EXPECT_TRUE(PlayerData::GetMission1Data().IsClaimedBigReward);
}

// A tip whose window never arrives (a level is entered while it loads) lets the next tip through; and the tips go on
// showing across a change of scene, for they belong to no scene.
TEST(Missions, ATipThatNeverOpensOrAChangeOfSceneHoldsUpNoLaterTip) {
    Driver driver({.now = kMonday});
    HomeWithMissions(driver);
    const std::vector<OneMissionData>& missions = PlayerData::GetMission1Data().MissionList;
    const auto release = [&](size_t i) {
        ActivityMgr::AddAllNeedPopMissionTips(
            {.Stage = 0, .MissionId = missions.at(i).MissionId, .StartProgress = 0, .MaxProgress = 1});
        ActivityMgr::CheckMissionTips(missions.at(i).MissionId);
    };
    release(0);
    ASSERT_TRUE(ActivityMgr::IsShowingMissionTips);
    GameMgr::isInLevelScene = true;
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("MissionTipsView"));
    EXPECT_FALSE(ActivityMgr::IsShowingMissionTips) << "the tip that never came holds nothing";
    GameMgr::isInLevelScene = false;

    for (size_t i = 1; i < 4; ++i) release(i);
    driver.WaitForWindow("MissionTipsView");
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    ASSERT_FALSE(ActivityMgr::_missionTipsQueue.empty());
    EXPECT_TRUE(ActivityMgr::_isPlayingMissionTipsPop) << "still showing the tips, before home releases any";
    driver.WaitUntil("the tip left waiting to show", [] { return ActivityMgr::_missionTipsQueue.empty(); });
    driver.WaitForWindow("MissionTipsView");
}

// A tip of coins gained comes as the wheel pays its jackpot, over the open wheel: it tells, and the wheel's close
// button beneath it still closes the wheel.
TEST(Missions, ACoinTipOverTheWheelLeavesItsCloseButtonToTheFinger) {
    Driver driver(Shown());
    HomeWithMissions(driver);
    UIMgr::Instance()->ShowAlert(SpinAlert::kKey);
    const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert").As<SpinAlert>();
    driver.Wait(1);
    ActivityMgr::AddMission1Progress(Mission1Type::Coins, 500);
    ObserverMgr::notifyObserver("Coin_ShowChange"); // as the wheel's collect sends it
    driver.WaitForWindow("MissionTipsView");
    driver.Wait(0.6f);
    Picture(driver, "mission_tip_over_wheel.png");
    ASSERT_TRUE(ActivityMgr::IsShowingMissionTips);
    driver.TapAt(driver.ScreenPointOf(wheel->closeBtn->node));
    driver.WaitForWindowToClose("SpinAlert", 2);
}

// The same tip over the gift windows whose close button stands in their top corner: it tells, and leaves the whole of
// each close button to the finger.
TEST(Missions, ACoinTipOverAGiftWindowLeavesItsCloseButtonWhole) {
    struct Gift {
        const char* window;
        void (*open)();
    };
    const Gift gifts[] = {{"MergeGiftAlert", [] { MergeGiftAlert::Open(ActivityType::Merge); }},
                          {"MonthlyGiftAlert", [] { MonthlyGiftAlert::Open(); }}};
    Driver driver(Shown());
    HomeWithMissions(driver);
    for (const Gift& gift : gifts) {
        gift.open();
        driver.WaitForWindow(gift.window);
        driver.Wait(1);
        // Enough for the coin mission's next stage, whichever it is.
        ActivityMgr::AddMission1Progress(Mission1Type::Coins, 5000);
        ObserverMgr::notifyObserver("Coin_ShowChange");
        driver.WaitForWindow("MissionTipsView");
        driver.Wait(0.6f);
        Picture(driver, std::string("mission_tip_over_") + gift.window + ".png");
        ASSERT_TRUE(ActivityMgr::IsShowingMissionTips);
        EXPECT_THAT(driver.BubbleProblems(), testing::IsEmpty()) << gift.window;
        driver.WaitUntil("the tip to go", [] { return !ActivityMgr::IsShowingMissionTips; });
        driver.PressBack();
        driver.WaitForWindowToClose(gift.window);
    }
}

// Coins spent in the pre-level window pass a coin mission's stage: its tip would drop in over the window's close
// button, so it waits for the window to close and then shows.
TEST(Missions, ACoinTipWaitsForThePreLevelWindowToClose) {
    Driver driver(Shown());
    HomeWithMissions(driver);
    UIMgr::Instance()->ShowGameStart(5);
    const Ref<GameStartAlert> window = driver.WaitForWindow("GameStartAlert").As<GameStartAlert>();
    driver.Wait(1);
    ActivityMgr::AddMission1Progress(Mission1Type::Coins, 500);
    ObserverMgr::notifyObserver("Coin_ShowChange");
    driver.Wait(1.5f);
    EXPECT_FALSE(driver.Window("MissionTipsView")) << "not over the pre-level window";
    window->CloseSelf();
    driver.WaitForWindowToClose("GameStartAlert", 2);
    driver.WaitForWindow("MissionTipsView");
}
