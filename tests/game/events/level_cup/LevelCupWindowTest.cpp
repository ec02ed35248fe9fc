// The level cup's leaderboard after the end: the player's place and its reward, claimed once however often the claim
// is pressed, and saved in the frame that closes the cup, so that a kill right after finds both or neither.
#include "lab/Driver.h"
#include "lab/HeldAnswers.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "lab/teams/TeamWorld.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/os/Display.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/events/level_cup/LevelHamburgerCollectBar.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/UserAvatar.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/rules/WireNames.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <set>
#include <unistd.h>

namespace {

ActivityData& CupEvents() { return PlayerData::GetActivityData(); }

class CupWindow : public testing::Test {
protected:
    void SetUp() override {
        driver.SaveAtSecondRoom(60);
        driver.Launch();
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelCup));
    }

    // A cup that ended an hour ago, joined, its final standings read: the player first, a rival of fewer cups second.
    void EndedAndRead(int64_t endsIn = -3'600'000) {
        CupEvents().OpenActivity(ActivityType::LevelCup, TimeU::Now() + endsIn);
        CupEvents().LevelCupStart = 1;
        CupEvents().LevelCupNum = 30;
        CupEvents().LevelCupVersion = 5;
        CupEvents().SetLevelCupRankId("2027068/0/1/1");
        CupEvents().SaveData();
        ReadWithRival(ActivityType::LevelCup);
    }

    // The group's standings read now, as from its document (the newest storage, unless the cup was joined on
    // another), with a rival of `rivalCups` beside the player.
    void ReadWithRival(ActivityType type, int rivalCups = 10) {
        const bool isHamburger = type == ActivityType::LevelCup2;
        int& version = isHamburger ? CupEvents().LevelHamburgerCupVersion : CupEvents().LevelCupVersion;
        if (version < 1) version = 5;
        CupEvents().SaveData();
        TeamWorld::PutCupRival(driver, type, rivalCups);
        (isHamburger ? ActivityMgr::LevelHamburgerCupLoadDataTime : ActivityMgr::LevelCupLoadDataTime) = 0;
        (isHamburger ? FirebaseDbMgr::LoadHamburgerCupRankDatabase : FirebaseDbMgr::LoadCupRankDatabase)(false);
        driver.WaitUntil("the group read", [isHamburger] {
            return (isHamburger ? FirebaseDbMgr::myHamburgerCupRankList() : FirebaseDbMgr::myCupRankList()).size() == 2;
        });
    }

    // A running cup of a day left, joined with 30 cups, in its group.
    void RunningCup() {
        CupEvents().OpenActivity(ActivityType::LevelCup, TimeU::Now() + 86'400'000);
        CupEvents().LevelCupStart = 1;
        CupEvents().LevelCupNum = 30;
        CupEvents().SetLevelCupRankId("2027068/0/1/1");
        CupEvents().SaveData();
    }

    // Both cups running, joined and in their groups; the hamburger cup's bar has shown its five cups, so that no
    // milestone waits to be shown, which would open its button.
    void BothCupsInTheirGroups() {
        RunningCup();
        RunningHamburgerCup(5, 5);
        CupEvents().SetHamburgerCupRankId("2027068/0/1/1");
        CupEvents().SaveData();
    }

    // The cup's button at home, drawn anew.
    Ref<ActivityNode> ButtonNode(ActivityType type) {
        const Ref<MainSceneUI> home = MainScene::Instance()->mainSceneUI;
        home->OnUpdateActiveBtn_WithoutCheck(type);
        const Ref<ActivityButton> button = home->ActivityBtn(type);
        driver.WaitUntil("the button's node", [&] { return button && button->activityNode; });
        return button->activityNode;
    }

    // A running hamburger cup, joined, whose bar last showed `lastCups` of its `cups`.
    void RunningHamburgerCup(int lastCups, int cups) {
        CupEvents().OpenActivity(ActivityType::LevelCup2, TimeU::Now() + 86'400'000);
        CupEvents().LevelHamburgerCupStart = 1;
        CupEvents().LevelHamburgerLastCupNum = lastCups;
        CupEvents().LevelHamburgerCupNum = cups;
        CupEvents().SaveData();
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelCup2));
    }

    Ref<LevelHamburgerCupAlert> OpenHamburger() {
        UIMgr::Instance()->ShowAlert(LevelHamburgerCupAlert::kKey, {.showBlackBgType = kNoMask});
        return driver.WaitForWindow("LevelHamburgerCupAlert").As<LevelHamburgerCupAlert>();
    }

    // A joined cup, running or ended an hour ago, whose group the game has not read yet (a rival in it on the
    // server), opened on a slow network: the list waits empty past the window's patience, and the group that comes
    // then is drawn, with the finished view of an ended cup.
    void StandingsComeLate(bool ended) {
        CupEvents().OpenActivity(ActivityType::LevelCup, TimeU::Now() + (ended ? -3'600'000 : 86'400'000));
        CupEvents().LevelCupStart = 1;
        CupEvents().LevelCupNum = 30;
        CupEvents().LevelCupVersion = 5;
        CupEvents().SetLevelCupRankId("2027068/0/1/1");
        CupEvents().SaveData();
        TeamWorld::PutCupRival(driver, ActivityType::LevelCup, 10);
        ASSERT_TRUE(FirebaseDbMgr::myCupRankList().empty());
        HeldAnswers held(WireNames::kCupDocumentsNew);
        const Ref<LevelCupAlert> window = Open();
        ASSERT_TRUE(window);
        driver.Wait(7);
        ASSERT_GE(held.Caught(), 1) << "the window asked for its group";
        // Past its patience an ended cup stands the player alone on their own row, a place against nobody.
        EXPECT_EQ(window->scrollList->Size(), ended ? 1 : 0) << "nothing held to draw";
        if (ended) EXPECT_EQ(window->txtRank->TextStr(), "-");
        held.Release();
        driver.WaitUntil("the group read", [] { return FirebaseDbMgr::myCupRankList().size() == 2; });
        driver.Wait(1);
        EXPECT_EQ(window->scrollList->Size(), 2) << "the group that came late is drawn";
        EXPECT_EQ(window->goFinish->ActiveSelf(), ended);
        if (!ended) return;
        EXPECT_EQ(window->txtRank->TextStr(), "1");
        EXPECT_TRUE(window->myReward) << "the first place's reward is the claim's";
    }

    Ref<LevelCupAlert> Open() {
        UIMgr::Instance()->ShowAlert(LevelCupAlert::kKey, {.showBlackBgType = kNoMask});
        return driver.WaitForWindow("LevelCupAlert").As<LevelCupAlert>();
    }

    Driver driver;
};

}

TEST_F(CupWindow, AClaimPaysThePlaceOnceAcrossASecondPressAndAKill) {
    EndedAndRead();
    const int64_t end = CupEvents().GetActivityInfo(ActivityType::LevelCup).EndTime;
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->goFinish->ActiveSelf()) << "the finished view";
    EXPECT_EQ(window->txtRank->TextStr(), "1");
    EXPECT_EQ(window->txtClaim->TextId(), "1001021");
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("2020013"))) << "a place won against a rival";
    const int coins = PlayerData::GoldCoin();
    window->OnCloseBtn();
    window->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500) << "the first place's coins, once";
    EXPECT_EQ(CupEvents().GetActivityInfo(ActivityType::LevelCup).State, 0);
    driver.WaitForWindow("FlyRewardGiftBox");
    driver.WaitForWindowToClose("LevelCupAlert");
    Prefs::Commit();
    // What a restart reads back: the coins and the closed cup together.
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelCup).State, 0);
    EXPECT_TRUE(PlayerData::GetActivityData().CupRankId.empty());
    // Kept with the cup's end, so that a copy on another device that claims the same place apart is paid once when
    // the copies meet.
    const PaidRun* paid = PlayerData::GetSettledRuns().PaidFor(int(ActivityType::LevelCup), end);
    ASSERT_TRUE(paid) << "the place's payment noted with its cup";
    EXPECT_EQ(RewardConfigSet::ParseStr(paid->rewards).rewardConfigList.at(0).rewardCount, 1500);
}

// The place that the account's other device claimed comes with its copy's notes: the claim here closes the cup and
// pays nothing more.
TEST_F(CupWindow, APlaceTheOtherDeviceClaimedOnlyClosesTheCupHere) {
    EndedAndRead();
    PlayerData::NoteRunPaid(ActivityType::LevelCup, "2_1500", 0,
                            CupEvents().GetActivityInfo(ActivityType::LevelCup).EndTime);
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window);
    const int coins = PlayerData::GoldCoin();
    window->OnCloseBtn();
    driver.WaitForWindowToClose("LevelCupAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(CupEvents().GetActivityInfo(ActivityType::LevelCup).State, 0);
}

// A cup the player joined at home, which ended before any group took them, asks to join as its end shows; when no
// answer comes in its patience, the list holds their own row alone: a place drawn against nobody, which pays nothing.
// The claim closes the cup all the same.
TEST_F(CupWindow, ACupThatEndedWithNoGroupPaysNoPlace) {
    CupEvents().OpenActivity(ActivityType::LevelCup, TimeU::Now() - 3'600'000);
    CupEvents().LevelCupStart = 1;
    CupEvents().LevelCupNum = 30;
    CupEvents().LevelCupVersion = 5;
    CupEvents().SaveData();
    ASSERT_TRUE(CupEvents().CupRankId.empty());
    for (const Service service : {Service::Realtime, Service::Documents}) ServiceLink::Set(service, {.delay = 600});
    const Ref<LevelCupAlert> window = Open();
    driver.WaitUntil("the finished view", [&] { return window->goFinish->ActiveSelf(); }, 30);
    EXPECT_EQ(window->txtClaim->TextId(), "1001003");
    const int coins = PlayerData::GoldCoin();
    window->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(CupEvents().GetActivityInfo(ActivityType::LevelCup).State, 0);
    for (const Service service : {Service::Realtime, Service::Documents}) ServiceLink::Set(service, {});
}

// A group read whose only row is the player's (nobody else joined it, as in a game that never reached a server) ranks
// them against no one: the finished view reads "-", the claim says "Continue", pays nothing and closes the cup.
TEST_F(CupWindow, ACupThatEndedInAGroupOfTheirOwnPaysNoPlace) {
    CupEvents().OpenActivity(ActivityType::LevelCup, TimeU::Now() - 3'600'000);
    CupEvents().LevelCupStart = 1;
    CupEvents().LevelCupNum = 30;
    CupEvents().LevelCupVersion = 5;
    CupEvents().SetLevelCupRankId("2027068/0/1/1");
    CupEvents().SaveData();
    FirebaseDbMgr::LoadCupRankDatabase(false);
    driver.WaitUntil("the group read", [] { return ActivityMgr::LevelCupLoadDataTime > 0; });
    ASSERT_EQ(FirebaseDbMgr::myCupRankList().size(), 1u);
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window->goFinish->ActiveSelf());
    EXPECT_EQ(window->txtRank->TextStr(), "-");
    EXPECT_EQ(window->txtClaim->TextId(), "1001003");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2020013"))) << "the player is told why no place pays";
    const int coins = PlayerData::GoldCoin();
    window->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(CupEvents().GetActivityInfo(ActivityType::LevelCup).State, 0);
}

// A window open when the cup ends keeps the running view until the final standings are read; the load that brings
// them shows the place, although the window had filled its list already.
TEST_F(CupWindow, AFinalLoadAfterTheEndBringsTheFinishedView) {
    EndedAndRead(2'000);
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->goFinish->ActiveSelf());
    // The button at home counts down under the window, and its end asks for the final standings: offline, none come.
    driver.SetOnline(false);
    driver.Wait(3);
    EXPECT_TRUE(window->isFinished);
    EXPECT_FALSE(window->goFinish->ActiveSelf()) << "the standings were read before the end";
    driver.SetOnline(true);
    ActivityMgr::LevelCupLoadDataTime = TimeU::Now();
    FirebaseDbMgr::OnRankLoaded()();
    EXPECT_TRUE(window->goFinish->ActiveSelf());
}

TEST_F(CupWindow, ARunningCupsStandingsThatComeLateAreDrawn) { StandingsComeLate(false); }

TEST_F(CupWindow, AnEndedCupsFinalStandingsThatComeAfterItsPatienceAreDrawn) { StandingsComeLate(true); }

// A player back just after a joined cup's end, whose standings were read shortly before it: too soon for the timed
// read, so home asks for the final standings, and the cup's end comes in the pop-ups without a level played or a tap
// on its button.
TEST_F(CupWindow, AnEndedCupReadBeforeItsEndShowsItsEndAtHomeOnceItsStandingsArrive) {
    EndedAndRead(-10'000);
    ActivityMgr::LevelCupLoadDataTime = CupEvents().GetActivityInfo(ActivityType::LevelCup).EndTime - 20'000;
    // The first visit after a launch: no room for announcements, only for what an ended period hands over.
    GameMgr::LaunchIgnoreFirstPop = true;
    PrefsU::SetInt("LevelCupNameCheck", 1);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    const auto window = driver.WaitForWindow("LevelCupAlert", 20).As<LevelCupAlert>();
    EXPECT_TRUE(window->isFromAutoPopupQueue);
    driver.WaitUntil("the finished view", [&] { return window->goFinish->ActiveSelf(); });
}

// The hamburger cup's window is the level cup's on its own rows, storage and rewards.
TEST_F(CupWindow, TheHamburgerCupClaimsFromItsOwnGroupOnce) {
    CupEvents().OpenActivity(ActivityType::LevelCup2, TimeU::Now() - 3'600'000);
    CupEvents().LevelHamburgerCupStart = 1;
    CupEvents().LevelHamburgerCupNum = 120;
    CupEvents().LevelHamburgerCupVersion = 5;
    CupEvents().SetHamburgerCupRankId("2027068/0/1/1");
    CupEvents().SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelCup2));
    ReadWithRival(ActivityType::LevelCup2);
    UIMgr::Instance()->ShowAlert(LevelHamburgerCupAlert::kKey, {.showBlackBgType = kNoMask});
    const Ref<LevelCupAlert> window = driver.WaitForWindow("LevelHamburgerCupAlert").As<LevelCupAlert>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->goFinish->ActiveSelf());
    EXPECT_TRUE(FirebaseDbMgr::myCupRankList().empty()) << "the level cup's rows stay apart";
    EXPECT_EQ(window->txtRank->TextStr(), "#1") << "the hamburger cup marks its places";
    // Its chest's tip opens up and to the right, its arrow shifted by how many items the chest holds.
    window->OnRewardBtn();
    driver.Step();
    ASSERT_TRUE(window->myReward && window->rewardTip->node->ActiveSelf());
    const int items = window->myReward->Count();
    EXPECT_EQ(window->rewardTip->directionType, DirectionType::RightUp);
    EXPECT_FLOAT_EQ(window->rewardTip->ARROW_OFFSET_X, items >= 7 ? -100 : items >= 5 ? -50 : -30);
    window->OnRewardBtn();
    const int coins = PlayerData::GoldCoin();
    window->OnCloseBtn();
    window->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500);
    EXPECT_EQ(CupEvents().GetActivityInfo(ActivityType::LevelCup2).State, 0);
    EXPECT_TRUE(CupEvents().HamburgerCupRankId.empty());
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen"); // its chest opens at a tap
    driver.WaitForWindowToClose("LevelHamburgerCupAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500) << "the chest only shows what was paid";
}

// A place paid in one item whose flight window cannot come: the item is paid and the cup closes; the level cup lets the
// home screen's pop-ups go on, the hamburger cup leaves them where they are.
TEST_F(CupWindow, AClaimWhoseFlightCannotComeClosesTheCup) {
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelCup2));
    Assets::Provide("Assets/Res/Prefabs/UI/MainScene/Reward/FlyRewardCollectActivity", std::make_shared<Blob>());
    ActivityMgr::InitCupRewards();
    static const FiftyRewardVo oneItem{.ID = 1, .Type = 1, .Rank = 1, .Reward = "2_300", .ChestIcon = ""};
    struct Case {
        ActivityType type;
        const char* window;
        bool popupsGoOn;
    };
    for (const Case& c : {Case{ActivityType::LevelCup, "LevelCupAlert", true},
                          Case{ActivityType::LevelCup2, "LevelHamburgerCupAlert", false}}) {
        SCOPED_TRACE(c.window);
        const bool isHamburger = c.type == ActivityType::LevelCup2;
        std::vector<const FiftyRewardVo*>& places =
            isHamburger ? ActivityMgr::HamburgerCupRewards : ActivityMgr::LevelCupRewards;
        const FiftyRewardVo* first = std::exchange(places.at(0), &oneItem);
        CupEvents().OpenActivity(c.type, TimeU::Now() - 3'600'000);
        if (isHamburger) {
            CupEvents().LevelHamburgerCupStart = 1;
            CupEvents().LevelHamburgerCupNum = 5; // below the first milestone
            CupEvents().SetHamburgerCupRankId("2027068/0/1/1");
        } else {
            CupEvents().LevelCupStart = 1;
            CupEvents().LevelCupNum = 5;
            CupEvents().SetLevelCupRankId("2027068/0/1/1");
        }
        ReadWithRival(c.type, 1);
        UIMgr::Instance()->ShowAlert(isHamburger ? LevelHamburgerCupAlert::kKey : LevelCupAlert::kKey,
                                     {.showBlackBgType = kNoMask});
        const Ref<LevelCupAlert> window = driver.WaitForWindow(c.window).As<LevelCupAlert>();
        ASSERT_TRUE(window && window->goFinish->ActiveSelf());
        int popups = 0;
        const auto counting = std::make_shared<int>();
        ObserverMgr::addObserver("MainScene_CheckAutoShowAlert",
                                 {std::weak_ptr<int>(counting), [&popups] { ++popups; }});
        const int coins = PlayerData::GoldCoin();
        window->OnCloseBtn();
        driver.WaitForWindowToClose(c.window);
        Faults::Take();
        EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
        EXPECT_EQ(popups > 0, c.popupsGoOn);
        places.at(0) = first;
    }
}

// The milestones reached since the bar was last shown are paid as it shows, once: a second opening pays nothing more.
// A cup whose bar has not shown yet (its start sets the count shown to none) pays every milestone its button counts
// as waiting, at the first showing.
TEST_F(CupWindow, TheMilestoneBarPaysWhatWasReachedSinceItLastShowedOnce) {
    for (const int lastShown : {5, 0}) {
        SCOPED_TRACE(lastShown);
        RunningHamburgerCup(lastShown, 35);
        ASSERT_EQ(ActivityMgr::LevelHamburgerUnclaimRewardCount(), 2) << "the 10- and 30-cup milestones wait";
        const int coins = PlayerData::GoldCoin();
        for (int opening = 0; opening < 2; ++opening) {
            const Ref<LevelHamburgerCupAlert> window = OpenHamburger();
            ASSERT_TRUE(window);
            EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "the 10-cup milestone's coins, at opening " << opening;
            EXPECT_EQ(CupEvents().LevelHamburgerLastCupNum, 35);
            EXPECT_EQ(ActivityMgr::LevelHamburgerUnclaimRewardCount(), 0);
            window->OnCloseBtn();
            driver.WaitForWindowToClose("LevelHamburgerCupAlert");
        }
        // What a restart reads back: the milestone's coins and the count they were paid for together.
        Prefs::Commit();
        PlayerServer::Init();
        EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
        EXPECT_EQ(PlayerData::GetActivityData().LevelHamburgerLastCupNum, 35);
    }
}

// One account on two devices that went on apart from one copy of a cup whose bar had not shown: this one reaches 35
// cups (the 10- and 30-cup milestones), the other 12 (the 10-cup one), and each opens the leaderboard, whose bar pays
// them. When the copies meet, the 10-cup milestone's coins are had once.
TEST_F(CupWindow, MilestonesPaidOnEachDeviceApartArePaidOnceWhenTheirCopiesMeet) {
    RunningHamburgerCup(0, 0);
    const int coins = PlayerData::GoldCoin();
    const auto play = [this](int cups) {
        return [this, cups] {
            CupEvents().LevelHamburgerCupNum = cups;
            const Ref<LevelHamburgerCupAlert> window = OpenHamburger();
            ASSERT_TRUE(window);
            window->OnCloseBtn();
            driver.WaitForWindowToClose("LevelHamburgerCupAlert");
        };
    };
    EXPECT_EQ(TwoCopies::CoinsOnceTheyMeet(CupEvents(), play(35), play(12)), coins + 50);
}

// The milestone the other device paid comes with its copy's notes: reached here, the bar plays it and pays nothing
// more for it, nor flies it; the next milestone pays as ever.
TEST_F(CupWindow, AMilestoneTheOtherDevicePaidGivesNothingMoreHere) {
    RunningHamburgerCup(5, 35);
    PlayerData::NoteRowPaid(ActivityType::LevelCup2, "2_50", 0,
                            CupEvents().GetActivityInfo(ActivityType::LevelCup2).EndTime);
    EXPECT_EQ(ActivityMgr::LevelHamburgerUnclaimRewardCount(), 1) << "the button counts the 30-cup milestone alone";
    const int coins = PlayerData::GoldCoin();
    const Ref<LevelHamburgerCupAlert> window = OpenHamburger();
    ASSERT_TRUE(window && window->collectBar);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    ASSERT_TRUE(window->collectBar->CollectRewardCfgSet()) << "the 30 cups' booster";
    EXPECT_EQ(window->collectBar->CollectRewardCfgSet()->Count(), 1);
    EXPECT_TRUE(window->collectBar->IsPlayingMilestones()) << "both milestones reached are played";
    EXPECT_EQ(CupEvents().LevelHamburgerLastCupNum, 35);
}

// A kill in any frame after the window is asked for leaves each milestone's coins and the count they were paid for
// together, or neither: the next opening then pays what is still owed, and nothing twice.
TEST(CupMilestones, AKillWhileTheBarPaysKeepsEachMilestoneWithItsCount) {
    const auto running = [](Driver& driver) {
        CupEvents().OpenActivity(ActivityType::LevelCup2, TimeU::Now() + 86'400'000);
        CupEvents().LevelHamburgerCupStart = 1;
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelCup2));
        driver.Step();
    };
    // Each game, the killed one and the one started after it, runs in a process of its own.
    std::set<bool> found;
    // 0: the kill comes as the milestone's coins are given, before the frame is written.
    for (const int frames : {0, 1, 30}) {
        SCOPED_TRACE(frames);
        const std::string folder = Files::CreateTemporaryFolder();
        const int ended = InAnotherProcess([&] {
            alarm(90);
            Driver driver({.dataFolder = folder});
            driver.SaveAtSecondRoom(60);
            driver.Launch();
            running(driver);
            CupEvents().LevelHamburgerLastCupNum = 5;
            CupEvents().LevelHamburgerCupNum = 35;
            CupEvents().SaveData();
            driver.Step();
            std::ofstream(folder + "/coins_before.txt") << PlayerData::GoldCoin();
            if (frames == 0) ObserverMgr::addObserver("Item_Change", [] { raise(SIGKILL); });
            UIMgr::Instance()->ShowAlert(LevelHamburgerCupAlert::kKey, {.showBlackBgType = kNoMask});
            driver.Step(frames == 0 ? 60 : frames);
            raise(SIGKILL);
        });
        ASSERT_EQ(ended, -SIGKILL);
        const int restarted = InAnotherProcess([&] {
            alarm(90);
            int coinsBefore = -1;
            std::ifstream(folder + "/coins_before.txt") >> coinsBefore;
            EXPECT_GT(coinsBefore, 0);
            Driver driver({.dataFolder = folder});
            driver.Launch();
            const bool paid = CupEvents().LevelHamburgerLastCupNum == 35;
            if (!paid) EXPECT_EQ(CupEvents().LevelHamburgerLastCupNum, 5);
            EXPECT_EQ(PlayerData::GoldCoin(), coinsBefore + (paid ? 50 : 0)) << "the coins go with their count";
            running(driver);
            UIMgr::Instance()->ShowAlert(LevelHamburgerCupAlert::kKey, {.showBlackBgType = kNoMask});
            driver.WaitForWindow("LevelHamburgerCupAlert");
            driver.Wait(0.5f);
            EXPECT_EQ(PlayerData::GoldCoin(), coinsBefore + 50) << "the 10-cup milestone, once in all";
            EXPECT_EQ(CupEvents().LevelHamburgerLastCupNum, 35);
            std::ofstream(folder + "/paid_before_restart.txt") << paid;
            _exit(testing::Test::HasFailure() ? 1 : 0);
        });
        EXPECT_EQ(restarted, 0) << "the game started after the kill";
        bool paid = false;
        if (std::ifstream(folder + "/paid_before_restart.txt") >> paid) found.insert(paid);
        if (frames == 0) EXPECT_FALSE(paid) << "a kill between the coins and the save keeps neither";
    }
    EXPECT_EQ(found.size(), 2u) << "kills before the bar paid and after it";
}

// Two milestones passed since the last look are paid at once and then played: the bar fills and pops twice and ends
// in the third segment. A tap on the bar while a later opening still plays its milestones jumps to their end and
// lists the milestones around the one reached.
TEST_F(CupWindow, TheMilestoneBarPlaysThePaidMilestonesAndATapListsThemAll) {
    RunningHamburgerCup(5, 35);
    const int coins = PlayerData::GoldCoin();
    Ref<LevelHamburgerCupAlert> window = OpenHamburger();
    ASSERT_TRUE(window && window->collectBar);
    const Ref<LevelHamburgerCollectBar> bar = window->collectBar;
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "the 10 cups' coins, before anything plays";
    ASSERT_TRUE(bar->CollectRewardCfgSet());
    EXPECT_EQ(bar->CollectRewardCfgSet()->Count(), 2) << "the coins and the 30 cups' booster, kept for the flight";
    EXPECT_TRUE(bar->IsPlayingMilestones());
    driver.WaitUntil("the milestones played", [&] { return !bar->IsPlayingMilestones(); });
    driver.Wait(1);
    EXPECT_EQ(bar->_progress->CurValue(), 5);
    EXPECT_EQ(bar->_progress->MaxValue(), 30);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("LevelHamburgerCupAlert");

    CupEvents().LevelHamburgerCupNum = 130;
    window = OpenHamburger();
    const Ref<LevelHamburgerCollectBar> again = window->collectBar;
    ASSERT_TRUE(again->IsPlayingMilestones());
    again->OnBgBtn();
    EXPECT_FALSE(again->IsPlayingMilestones());
    EXPECT_EQ(again->_progress->CurValue(), 10) << "130 cups stand 10 into the segment from 120";
    EXPECT_EQ(again->_progress->MaxValue(), 120);
    const Ref<LevelHamburgerCollectAlert> list =
        driver.WaitForWindow("LevelHamburgerCollectAlert").As<LevelHamburgerCollectAlert>();
    ASSERT_TRUE(list);
    driver.Wait(1);
    const int milestones = int(ActivityMgr::HamburgerCupCollectRewards.size());
    int shown = 0;
    for (int i = 0; i <= milestones; ++i) {
        const Ref<RingCell> found = list->ringList->GetItemAt(i);
        const Ref<LevelHamburgerCollectCell> cell =
            found ? found->node->GetComponent<LevelHamburgerCollectCell>() : nullptr;
        if (!cell) continue;
        ++shown;
        EXPECT_EQ(cell->lvText->TextStr(), std::to_string(milestones - i + 1));
        EXPECT_EQ(cell->iconLight->ActiveSelf(), cell->curLv == 5) << "the next milestone is lit";
        EXPECT_EQ(cell->UnlockObj->node->ActiveSelf(), cell->curLv > 5) << "the later ones are locked";
        EXPECT_EQ(cell->CompleteObj->ActiveSelf(), cell->curLv <= 4);
    }
    EXPECT_GT(shown, 2);
    EXPECT_EQ(CupEvents().LevelHamburgerLastCupNum, 130);
}

// The list of milestones reuses its cells as it scrolls: a cell that showed a chest and then a single item shows the
// item at its own size.
TEST_F(CupWindow, TheMilestoneListShowsEverySingleItemAfterScrolling) {
    RunningHamburgerCup(0, 0);
    const Ref<LevelHamburgerCupAlert> window = OpenHamburger();
    ASSERT_TRUE(window && window->collectBar);
    window->collectBar->OnBgBtn();
    const Ref<LevelHamburgerCollectAlert> list =
        driver.WaitForWindow("LevelHamburgerCollectAlert").As<LevelHamburgerCollectAlert>();
    ASSERT_TRUE(list);
    const int milestones = int(ActivityMgr::HamburgerCupCollectRewards.size());
    std::set<const LevelHamburgerCollectCell*> chests;
    int singles = 0;
    for (const int to : {0, milestones, 0, milestones}) {
        list->ringList->SkipToIndex(to);
        driver.Wait(0.3f);
        for (int i = 0; i <= milestones; ++i) {
            const Ref<RingCell> found = list->ringList->GetItemAt(i);
            const Ref<LevelHamburgerCollectCell> cell =
                found ? found->node->GetComponent<LevelHamburgerCollectCell>() : nullptr;
            const FiftyRewardVo* row = cell ? ActivityMgr::GetLevelHamburgerCollectReward(cell->curLv - 1) : nullptr;
            if (!row) continue;
            if (RewardConfigSet::ParseStr(row->Reward).Count() > 1) {
                chests.insert(cell.Get());
                continue;
            }
            if (chests.contains(cell.Get())) ++singles;
            SCOPED_TRACE(testing::Message() << "milestone " << cell->curLv);
            EXPECT_TRUE(cell->reward->node->ActiveInHierarchy());
            EXPECT_GT(cell->reward->node->LocalScale().x, 0.1f);
        }
    }
    EXPECT_GT(singles, 0) << "a cell that showed the chest came back with a single item";
}

// The marker of the streak starts where the last opening left it and travels to the multiplier of the next win; the
// opening after that shows it there at once, lit. The row's labels in the marker's colours move against it, so each
// stays over the row's own label and the marker shows the one it stands on.
TEST_F(CupWindow, TheStreakMarkerTravelsToTheNextWinsMultiplierOnce) {
    RunningHamburgerCup(35, 35);
    CupEvents().LevelHamburgerCupStreakCount = 3;
    PrefsU::SetInt(LevelHamburgerCupAlert::kSelectKey, 0);
    Ref<LevelHamburgerCupAlert> window = OpenHamburger();
    ASSERT_TRUE(window && window->scoreSelected && window->scoreSelectedTxt);
    const Ref<Node> row = window->scoreSelectedTxt->Parent()->Parent()->Parent();
    const auto copyStaysOverTheRow = [&] {
        EXPECT_NEAR(window->scoreSelectedTxt->Position().x, row->Position().x, 0.01f);
    };
    copyStaysOverTheRow();
    EXPECT_FALSE(window->scoreBgEff->ActiveSelf());
    EXPECT_EQ(PrefsU::GetInt(LevelHamburgerCupAlert::kSelectKey), 2);
    driver.WaitUntil(
        "a nudge back before it sets off", [&] { return window->scoreSelected->AnchoredPosition().x < -368; }, 0.5f);
    copyStaysOverTheRow();
    driver.Wait(0.5f);
    copyStaysOverTheRow();
    for (const std::string& problem : driver.LayoutProblems())
        EXPECT_EQ(problem.find("\"x"), std::string::npos) << problem;
    driver.Wait(1);
    EXPECT_FLOAT_EQ(window->scoreSelected->AnchoredPosition().x, 0);
    copyStaysOverTheRow();
    EXPECT_TRUE(window->scoreBgEff->ActiveSelf());
    for (const std::string& problem : driver.LayoutProblems())
        EXPECT_EQ(problem.find("\"x"), std::string::npos) << problem;
    window->OnCloseBtn();
    driver.WaitForWindowToClose("LevelHamburgerCupAlert");
    window = OpenHamburger();
    EXPECT_FLOAT_EQ(window->scoreSelected->AnchoredPosition().x, 0);
    EXPECT_TRUE(window->scoreBgEff->ActiveSelf());
}

// The help button lays its guide over the leaderboard, which stays open behind it; closing the guide brings back the
// same window.
// How the cup is won reads the group's size from the game, on the help button's page and on the cup's own guide page
// alike.
TEST_F(CupWindow, TheCupsGuideWordsNameTheGroupsSize) {
    CupEvents().OpenActivity(ActivityType::LevelCup, TimeU::Now() + 86'400'000);
    CupEvents().LevelCupStart = 1;
    CupEvents().SaveData();
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window);
    window->OnHelpBtn();
    const Ref<LevelCupStartAlert> help = driver.WaitForWindow("LevelCupStartAlert").As<LevelCupStartAlert>();
    ASSERT_TRUE(help);
    driver.Step(2);
    const std::string words = help->descTxt->TextStr();
    EXPECT_EQ(words, LanguageMgr::GetFormatText("2020011", {"49", "50"}));
    EXPECT_EQ(words.find('{'), std::string::npos) << words;
    UIMgr::Instance()->CloseAllAlert(false);
    driver.Wait(1);
    UIMgr::Instance()->ShowAlert("Prefabs_remote/UI/LevelCup/LevelCupGuideAlert", {.showBlackBgType = kNoMask});
    driver.WaitForWindow("LevelCupGuideAlert");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows(words));
    EXPECT_FALSE(driver.Shows("{")) << "every amount on the page is filled in";
}

TEST_F(CupWindow, TheHamburgerGuideComesOverTheLeaderboardAndGivesItBack) {
    RunningHamburgerCup(35, 35);
    const Ref<LevelHamburgerCupAlert> window = OpenHamburger();
    ASSERT_TRUE(window);
    window->OnHelpBtn();
    const Ref<LevelHamburgerCupGuideAlert> guide =
        driver.WaitForWindow("LevelHamburgerCupGuideAlert").As<LevelHamburgerCupGuideAlert>();
    ASSERT_TRUE(guide);
    EXPECT_FALSE(window->rootObj->ActiveSelf());
    EXPECT_TRUE(guide->mask->ActiveSelf()) << "taps wait for the page";
    guide->OnEscape();
    EXPECT_TRUE(driver.Window("LevelHamburgerCupGuideAlert")) << "the back key waits too";
    driver.WaitUntil("the page", [&] { return !guide->mask->ActiveSelf(); });
    for (const Ref<Node>& part : guide->aniObjs) EXPECT_GT(part->LocalScale().x, 0.9f);
    guide->OnClose();
    driver.WaitForWindowToClose("LevelHamburgerCupGuideAlert");
    EXPECT_TRUE(window);
    EXPECT_TRUE(window->rootObj->ActiveSelf());
    EXPECT_EQ(driver.Window("LevelHamburgerCupAlert"), Ref<BaseAlert>(window.Get()));
}

// A guide that never comes, or a second tap while it loads, leaves the leaderboard as it was.
TEST_F(CupWindow, AHamburgerGuideThatNeverComesGivesTheLeaderboardBack) {
    RunningHamburgerCup(35, 35);
    const Ref<LevelHamburgerCupAlert> window = OpenHamburger();
    ASSERT_TRUE(window);
    window->OnHelpBtn();
    window->OnHelpBtn();
    UIMgr::Instance()->CloseAlert(LevelHamburgerCupGuideAlert::kKey);
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("LevelHamburgerCupGuideAlert"));
    EXPECT_TRUE(window->rootObj->ActiveSelf());
    window->OnHelpBtn();
    driver.WaitForWindow("LevelHamburgerCupGuideAlert");
}

// A row of the running board shows its place's chest in a tip and opens a panel to its owner's profile; a group
// stored before the profiles were kept opens nothing.
TEST_F(CupWindow, ARowShowsItsPlacesChestAndLeadsToItsOwnersProfile) {
    EndedAndRead(86'400'000);
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window);
    driver.WaitUntil("the row", [&] { return window->scrollList->GetItemAt(0) != nullptr; });
    driver.Wait(1);
    const Ref<LevelCupRankCell> row = window->scrollList->GetItemAt(0)->node->GetComponent<LevelCupRankCell>();
    ASSERT_TRUE(row);
    row->OnRewardBtn();
    driver.WaitUntil("the chest's tip", [&] { return window->rewardTip->isOnShow; });
    row->OnRewardBtn();
    EXPECT_FALSE(window->rewardTip->isOnShow) << "a second tap hides it";

    row->OnPointerClick();
    EXPECT_TRUE(row->opPanel->ActiveSelf());
    CupEvents().LevelCupVersion = 4;
    row->OnProfileBtnClick();
    EXPECT_FALSE(row->opPanel->ActiveSelf());
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("PlayerProfileAlert"));
    CupEvents().LevelCupVersion = 5;
    driver.Wait(0.2f);
    row->OnPointerClick();
    row->OnProfileBtnClick();
    EXPECT_TRUE(driver.WaitForWindow("PlayerProfileAlert")) << "the player's own row opens the player's profile";
}

// A row's panel hangs its lower tail where the row puts it, (-0.8, -140) from the panel's top, under the bubble's
// foot, so that the panel opened over a row points down at it as the one opened under a row points up.
TEST_F(CupWindow, ARowsPanelHangsItsLowerTailUnderTheBubble) {
    EndedAndRead(86'400'000);
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window);
    driver.WaitUntil("the row", [&] { return window->scrollList->GetItemAt(0) != nullptr; });
    driver.Wait(1);
    const Ref<LevelCupRankCell> row = window->scrollList->GetItemAt(0)->node->GetComponent<LevelCupRankCell>();
    ASSERT_TRUE(row && row->opArrowDown);
    EXPECT_EQ(row->opArrowDown->AnchoredPosition(), Vec2(-0.8f, -140));
    row->OnPointerClick();
    driver.Wait(0.5f);
    row->opArrowDown->SetActive(true);
    const Rect panel = driver.ScreenRectOf(row->opPanel), tail = driver.ScreenRectOf(row->opArrowDown);
    EXPECT_LE(tail.y, panel.y);
    EXPECT_GE(tail.Max().y, panel.y) << "the tail at " << tail.y << " meets the bubble's foot at " << panel.y;
}

// A row shows its owner's name in the owner's style; a plain name takes its row's colour, the player's own row showing
// what the player wears now rather than what the row stored.
TEST_F(CupWindow, ARowShowsItsOwnersNameStyleAndAPlainNameInItsRowsColour) {
    EndedAndRead(86'400'000);
    PlayerData::SetNameStyleId(0);
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window);
    driver.WaitUntil("the row", [&] { return window->scrollList->GetItemAt(0) != nullptr; });
    const Ref<LevelCupRankCell> row = window->scrollList->GetItemAt(0)->node->GetComponent<LevelCupRankCell>();
    ASSERT_TRUE(row);
    const Ref<UserName> name = row->userName;
    ASSERT_TRUE(name && name->defaultTxt);

    row->SetData(CupRankData("u2", "2027068/0/1/2", "Ria", 12, 3, 1, 1, 0, TimeU::Now(), ""), 1);
    driver.WaitUntil("the name's style", [&] { return name->nameObj && name->nameObj->ActiveSelf(); });
    EXPECT_EQ(name->nameStyleId, 1);
    EXPECT_FALSE(name->defaultTxt->node->ActiveSelf());

    row->SetData(CupRankData("u2", "2027068/0/1/2", "Ria", 12, 3, 1, 0, 0, TimeU::Now(), ""), 1);
    EXPECT_TRUE(name->defaultTxt->node->ActiveSelf());
    EXPECT_EQ(name->defaultTxt->TextStr(), "Ria");
    EXPECT_EQ(name->defaultTxt->TextComponent()->GetColor(), LevelCupRankCell::fontColor1);

    CupRankData own = *FirebaseDbMgr::GetMyCupRankData();
    own.name = "an old name";
    own.nameStyleId = 2;
    row->SetData(own, 0);
    EXPECT_EQ(name->defaultTxt->TextStr(), PlayerData::NameStr());
    EXPECT_TRUE(name->defaultTxt->node->ActiveSelf()) << "the player's own style, not the row's";
    EXPECT_EQ(name->defaultTxt->TextComponent()->GetColor(), LevelCupRankCell::fontColor2);
}

// The top content and the list fit the screen: a notch pushes them down (the level cup's head, which its list follows;
// the hamburger cup's whole top band, the list inside it), and the hamburger cup's rise up to 180 on screens below 2400
// high.
TEST_F(CupWindow, TheLeaderboardsFitTheNotchAndTheScreensHeight) {
    QVConst::kDebugMode = 0;
    struct Case {
        int height, notch;
        float cupHead, cupMid, burgerHead, burgerMid, burgerTop;
    };
    const Case cases[] = {
        {1920, 0, 75, -825, 180, -1084, 0},     {2160, 0, 75, -825, 90, -1174, 0},
        {2400, 0, 75, -825, 0, -1264, 0},       {2340, 60, 15, -885, 22.5f, -1241.5f, -60},
        {1440, 90, -15, -915, 180, -1084, -90},
    };
    RunningHamburgerCup(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " high, notch " << c.notch);
        Display::SetSize(1080, c.height);
        DebugSetting::debugLiuhai = c.notch;
        const Ref<LevelCupAlert> cup = Open();
        EXPECT_FLOAT_EQ(cup->goTopContent->AnchoredPosition().y, c.cupHead);
        EXPECT_FLOAT_EQ(cup->midContent->OffsetMax().y, c.cupMid);
        UIMgr::Instance()->CloseAlert(cup);
        driver.WaitForWindowToClose("LevelCupAlert");
        const Ref<LevelHamburgerCupAlert> burger = OpenHamburger();
        EXPECT_FLOAT_EQ(burger->goTopContent->AnchoredPosition().y, c.burgerHead);
        EXPECT_FLOAT_EQ(burger->midContent->OffsetMax().y, c.burgerMid);
        EXPECT_FLOAT_EQ(burger->topContent->OffsetMax().y, c.burgerTop);
        UIMgr::Instance()->CloseAlert(burger);
        driver.WaitForWindowToClose("LevelHamburgerCupAlert");
    }
    DebugSetting::debugLiuhai = 0;
}

// Where a notch pushes a leaderboard's top band down, the list goes down with it and keeps its distance from the head.
TEST_F(CupWindow, OnANotchedScreenTheListsKeepTheirPlaceUnderTheHead) {
    QVConst::kDebugMode = 0;
    RunningHamburgerCup(0, 0);
    const auto gapUnderHead = [&](bool isHamburger, int height, int notch) {
        Display::SetSize(1080, height);
        DebugSetting::debugLiuhai = notch;
        const Ref<LevelCupAlert> window = isHamburger ? Ref<LevelCupAlert>(OpenHamburger()) : Open();
        driver.Step();
        const float gap =
            driver.ScreenRectOf(window->midContent).Max().y - driver.ScreenRectOf(window->goTopContent).Max().y;
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose(isHamburger ? "LevelHamburgerCupAlert" : "LevelCupAlert");
        return gap;
    };
    for (const bool isHamburger : {false, true})
        for (const int height : {2160, 2400, 2560}) {
            SCOPED_TRACE(testing::Message() << (isHamburger ? "hamburger cup " : "level cup ") << height << " high");
            EXPECT_NEAR(gapUnderHead(isHamburger, height, 90), gapUnderHead(isHamburger, height, 0), 1);
        }
    DebugSetting::debugLiuhai = 0;
}

// With a banner showing, the pinned row of a player at the foot of a full group keeps the same room over it, in the
// window's own units, on every shape: on a tablet the fitter shrinks the window but not the banner.
TEST_F(CupWindow, ThePinnedOwnRowStandsClearOfTheBanner) {
    EndedAndRead(86'400'000);
    ValueMap rows;
    for (int position = 2; position <= FirebaseDbMgr::kCupGroupSize; ++position)
        rows[std::to_string(position)] = Value(Format("Mate{0}_1_1_0_0_100_{1}|mate{0}", position, 100 + position));
    bool written = false;
    Services::Get().jobDocuments->Write(DbPath("/Cup_New/2027068/0/1"), DocumentWrite::MergeFields(rows),
                                        Unowned([&written](const Status&) { written = true; }));
    driver.WaitUntil("the group written", [&] { return written; });
    ActivityMgr::LevelCupLoadDataTime = 0;
    FirebaseDbMgr::LoadCupRankDatabase(true);
    driver.WaitUntil("the full group", [] { return FirebaseDbMgr::myCupRankList().size() == 50u; });
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    std::optional<float> phoneRoom;
    for (const Vec2Int shape : {Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}}) {
        SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
        Display::SetSize(shape.x, shape.y);
        const Ref<LevelCupAlert> window = Open();
        driver.Wait(2);
        const Ref<Node> banner = driver.Find("AdvertBanner");
        ASSERT_TRUE(banner && banner->ActiveInHierarchy());
        ASSERT_TRUE(window->myRankItem->node->ActiveInHierarchy()) << "the last of fifty lies below the view";
        const float foot = driver.ScreenRectOf(window->myRankItem->node).y;
        const float top = driver.ScreenRectOf(banner->Child(0)).Max().y;
        const float unit = driver.ScreenRectOf(window->content).height / window->content->Size().y;
        const float room = (foot - top) / unit;
        EXPECT_GE(room, 10) << "the pinned row's foot at " << foot << ", the banner's top at " << top;
        if (!phoneRoom) phoneRoom = room;
        EXPECT_NEAR(room, *phoneRoom, 3);
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose("LevelCupAlert");
    }
}

// Once the cup has ended the list's lower edge rises for the claim, once, 0.6 s after the finished view shows.
TEST_F(CupWindow, TheFinishedViewRaisesTheListOnceForTheClaim) {
    EndedAndRead();
    const Ref<LevelCupAlert> cup = Open();
    driver.WaitUntil("the finished view", [&] { return cup->goFinish->ActiveSelf(); });
    driver.Wait(1);
    EXPECT_FLOAT_EQ(cup->midContent->OffsetMin().y, 300);
    cup->isUpdated = false;
    cup->UpdateUI();
    driver.Wait(1);
    EXPECT_FLOAT_EQ(cup->midContent->OffsetMin().y, 300) << "a second fill keeps it";
}

// After the end the place and its reward stand above the list, whose first row stays in sight. A chest's place shows
// no single item beside its chest; a place paid in one item shows that item, in the finished view and in its row.
TEST_F(CupWindow, TheFinishedViewShowsThePlacesChestOrItsOneItemAboveTheList) {
    EndedAndRead();
    const auto openFinished = [&] {
        const Ref<LevelCupAlert> cup = Open();
        driver.WaitUntil("the finished view", [&] { return cup->goFinish->ActiveSelf(); });
        driver.Wait(1);
        return cup;
    };
    const auto rowOfFirstPlace = [&](const Ref<LevelCupAlert>& cup) {
        return cup->scrollList->GetItemAt(0)->node->GetComponent<LevelCupRankCell>();
    };
    Ref<LevelCupAlert> cup = openFinished();
    const Ref<Node> one = cup->oneReward->node;
    EXPECT_TRUE(cup->rewardBtn->node->ActiveInHierarchy());
    EXPECT_FALSE(one->ActiveInHierarchy()) << "no item beside the chest";
    const Rect list = driver.ScreenRectOf(cup->scrollList->node), place = driver.ScreenRectOf(cup->goFinish);
    EXPECT_LE(std::min(list.Max().y, place.Max().y) - std::max(list.Min().y, place.Min().y), 1)
        << "the first row lies below the place, not under it";
    UIMgr::Instance()->CloseAlert(cup);
    driver.WaitForWindowToClose("LevelCupAlert");

    // A place paid in one item shows that item with its count, whatever the item: coins or a booster.
    FiftyRewardVo& first = const_cast<FiftyRewardVo&>(*ActivityMgr::LevelCupRewards.at(0));
    first.ChestIcon.clear();
    for (const auto& [reward, item, count] : {std::tuple{"2_1500|11_2", 2, "1 500"}, std::tuple{"11_2", 11, "x2"}}) {
        SCOPED_TRACE(reward);
        first.Reward = reward;
        cup = openFinished();
        EXPECT_FALSE(cup->rewardBtn->node->ActiveInHierarchy());
        ASSERT_TRUE(cup->oneReward->node->ActiveInHierarchy());
        ASSERT_TRUE(cup->oneReward->rewardCfg);
        EXPECT_EQ(cup->oneReward->rewardCfg->itemId, item);
        EXPECT_EQ(cup->oneReward->countText->TextStr(), count);
        const Ref<LevelCupRankCell> row = rowOfFirstPlace(cup);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->rewardTip->node->ActiveInHierarchy()) << "the row shows its one item too";
        EXPECT_EQ(row->rewardTip->rewardCfg->itemId, item);
        UIMgr::Instance()->CloseAlert(cup);
        driver.WaitForWindowToClose("LevelCupAlert");
    }
}

// The home buttons count down and show the player's place once the standings have it; the hamburger cup's place
// stands on a plate of its own, hidden until a place is known, so the countdown shows all along.
TEST_F(CupWindow, TheHomeButtonsShowThePlaceBesideTheirCountdown) {
    BothCupsInTheirGroups();
    const auto shows = [](const Ref<Node>& node) { return node && node->ActiveInHierarchy(); };

    ASSERT_EQ(FirebaseDbMgr::GetMyHamburgerCupRankData(), nullptr);
    Ref<ActivityNode> burger = ButtonNode(ActivityType::LevelCup2);
    EXPECT_FALSE(shows(burger->GetMsgTxt()->Parent())) << "no place known yet";
    EXPECT_TRUE(shows(burger->endlessTimeText->node));

    // The standings read, as from the group's document.
    ReadWithRival(ActivityType::LevelCup, 1);
    ReadWithRival(ActivityType::LevelCup2, 1);
    ASSERT_NE(FirebaseDbMgr::GetMyHamburgerCupRankData(), nullptr);
    for (const ActivityType type : {ActivityType::LevelCup, ActivityType::LevelCup2}) {
        SCOPED_TRACE(int(type));
        const Ref<ActivityNode> node = ButtonNode(type);
        driver.Step();
        EXPECT_TRUE(shows(node->GetMsgTxt())) << "the place is seen";
        EXPECT_TRUE(shows(node->GetMsgTxt()->Parent())) << "on its plate";
        EXPECT_EQ(node->msgText->TextStr(), "1");
        EXPECT_TRUE(shows(node->endlessTimeText->node)) << "and so is the countdown";
    }
}

// Offline, a cup whose standings were never read knows no place: its button shows none, nor an empty plate, where it
// showed the player first of a group of one, themselves.
TEST_F(CupWindow, AHomeButtonShowsNoPlaceUntilTheStandingsWereRead) {
    RunningCup();
    ActivityMgr::LevelCupLoadDataTime = 0;
    driver.SetOnline(false);
    FirebaseDbMgr::LoadCupRankDatabase(true);
    driver.Step(2);
    const auto place = [&] {
        const Ref<ActivityNode> node = ButtonNode(ActivityType::LevelCup);
        driver.Step();
        const Ref<Node> plate = node->GetMsgTxt()->Parent();
        return plate->ActiveInHierarchy() ? node->msgText->TextStr() : std::string("(none)");
    };
    EXPECT_EQ(place(), "(none)");
    driver.SetOnline(true);
    ReadWithRival(ActivityType::LevelCup);
    EXPECT_EQ(place(), "1");
}

// The buttons at home are drawn again as the standings come in and as the player joins, with no refresh of their own:
// a place read after home drew the button shows at once, and so does one that a join made the player's.
TEST_F(CupWindow, AHomeButtonShowsItsPlaceAsTheStandingsArriveAndAsThePlayerJoins) {
    BothCupsInTheirGroups();
    const auto place = [&](const Ref<ActivityNode>& node) {
        driver.Step();
        const Ref<Node> plate = node->GetMsgTxt()->Parent();
        return plate->ActiveInHierarchy() ? node->msgText->TextStr() : std::string("(none)");
    };
    for (const ActivityType type : {ActivityType::LevelCup, ActivityType::LevelCup2}) {
        SCOPED_TRACE(int(type));
        const bool isHamburger = type == ActivityType::LevelCup2;
        int& start = isHamburger ? CupEvents().LevelHamburgerCupStart : CupEvents().LevelCupStart;
        const Ref<ActivityNode> node = ButtonNode(type);
        ASSERT_EQ(place(node), "(none)");
        ReadWithRival(type, 1);
        EXPECT_EQ(place(node), "1") << "the standings' arrival draws the place";
        // Not joined as the button is drawn; then the join is answered.
        start = 0;
        ASSERT_EQ(place(ButtonNode(type)), "(none)");
        start = 1;
        (isHamburger ? FirebaseDbMgr::OnHamburgerCupJoined() : FirebaseDbMgr::OnCupJoined())();
        EXPECT_EQ(place(node), "1") << "the join draws it";
    }
}

// A group joined and never read (no answer since the join) holds the player's row alone, on no place drawn: the row
// reads "-", with neither medal nor chest, until the group's standings are read.
TEST_F(CupWindow, ARowOfAGroupNeverReadShowsNoPlace) {
    RunningCup();
    CupEvents().LevelCupVersion = 5;
    CupEvents().SaveData();
    ActivityMgr::LevelCupLoadDataTime = 0;
    driver.SetOnline(false);
    for (const Service service : {Service::Realtime, Service::Documents}) ServiceLink::Set(service, {.delay = 600});
    FirebaseDbMgr::LoadCupRankDatabase(true);
    driver.Step(2);
    const auto place = [&] {
        const Ref<LevelCupAlert> window = Open();
        driver.WaitUntil("the row", [&] { return window->scrollList->GetItemAt(0) != nullptr; });
        driver.Wait(1);
        const Ref<LevelCupRankCell> row = window->scrollList->GetItemAt(0)->node->GetComponent<LevelCupRankCell>();
        std::string shown = row->csIcon->ActiveSelf() ? "medal" : row->txtID->TextStr();
        if (row->imgReward->ActiveSelf()) shown += ", chest";
        window->OnCloseBtn();
        driver.WaitForWindowToClose("LevelCupAlert");
        return shown;
    };
    EXPECT_EQ(place(), "-");
    EXPECT_EQ(FirebaseDbMgr::myCupRankList().size(), 1u);
    driver.SetOnline(true);
    for (const Service service : {Service::Realtime, Service::Documents}) ServiceLink::Set(service, {});
    ReadWithRival(ActivityType::LevelCup);
    EXPECT_EQ(place(), "medal, chest");
}

// A cup forced open below the level whose check would fetch its content: the switchboard fetches it, the cup opens
// and its button leads to its introduction.
TEST(CupSwitchboard, ForcedOpenBelowItsFirstLevelTheHamburgerCupOpensAndItsButtonLeadsIn) {
    Driver driver;
    driver.LaunchToHome(30);
    ASSERT_FALSE(GameMgr::IsActivityDownloaded(ActivityType::LevelCup2));
    Script::Run(driver, "event open LevelCup2; expect-event LevelCup2 1");
    driver.Tap("HamburgerCupBtn");
    driver.WaitForWindow("LevelHamburgerCupStartAlert");
}

// A milestone level reached with nothing left to play opens the hamburger button once; the next look at the button
// keeps the red count on its countdown, until another level is reached.
TEST_F(CupWindow, TheHamburgerButtonOpensOnceForEachMilestoneLevelReached) {
    ActivityMgr::GetLevelHamburgerCollectLv(0); // reads the milestones
    const int second = ActivityMgr::GetLevelHamburgerCollectNum(2);
    ASSERT_GT(second, 0);
    RunningHamburgerCup(0, second);
    ActivityMgr::LevelHamburgerShowOpenLv = 0;
    ActivityMgr::LevelHamburgerCupAddNum = 0;
    const auto look = [&] {
        const Ref<ActivityNode> node = ButtonNode(ActivityType::LevelCup2);
        driver.Step();
        return node;
    };
    const auto opened = [](const Ref<ActivityNode>& node) { return node->openTitleBg->ActiveInHierarchy(); };
    const auto counts = [](const Ref<ActivityNode>& node) { return node->endlessTimeText->node->ActiveInHierarchy(); };

    Ref<ActivityNode> node = look();
    EXPECT_TRUE(opened(node));
    EXPECT_EQ(ActivityMgr::LevelHamburgerShowOpenLv, 2);
    EXPECT_EQ(node->redCountText->TextStr(), "2");

    node = look();
    EXPECT_FALSE(opened(node)) << "the level was shown already";
    EXPECT_TRUE(counts(node));
    EXPECT_EQ(node->redCountText->TextStr(), "2");

    CupEvents().LevelHamburgerCupNum = ActivityMgr::GetLevelHamburgerCollectNum(3);
    node = look();
    EXPECT_TRUE(opened(node)) << "a new level";
    EXPECT_EQ(node->redCountText->TextStr(), "3");
}

// A long name, plain or in a name style, stands clear of the row's cup count and its trophy.
TEST_F(CupWindow, ARowsLongNameStandsClearOfItsTrophy) {
    EndedAndRead(86'400'000);
    PlayerData::SetNameStr("Wilhelmina Thistlewood");
    const Ref<LevelCupAlert> window = Open();
    ASSERT_TRUE(window);
    driver.WaitUntil("the row", [&] { return window->scrollList->GetItemAt(0) != nullptr; });
    const Ref<LevelCupRankCell> row = window->scrollList->GetItemAt(0)->node->GetComponent<LevelCupRankCell>();
    ASSERT_TRUE(row && row->userName && row->txtCupNum);
    const Ref<Node> trophy = row->txtCupNum->node->Parent()->Find("Icon");
    ASSERT_TRUE(trophy);
    for (const int style : {0, 1}) {
        PlayerData::SetNameStyleId(style);
        row->SetData(*FirebaseDbMgr::GetMyCupRankData(), 0);
        driver.Wait(0.5f);
        const Ref<Node> shown = style ? row->userName->nameObj : row->userName->defaultTxt->node;
        ASSERT_TRUE(shown && shown->ActiveInHierarchy()) << style;
        EXPECT_LT(shown->WorldRect().Max().x, trophy->WorldRect().x) << "style " << style;
    }
}
