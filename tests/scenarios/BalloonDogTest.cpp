// The balloon dog through taps: it opens on its own days with its button, the road shows the dog rising after wins and
// losing a balloon after a loss, and a passed stage's chest is claimed by its button exactly once.
#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "engine/ui/ScrollView.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_dog/BalloonDogViews.h"
#include "game/events/balloon_dog/BalloonDogWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/HomeColumns.h"
#include "lab/Popups.h"
#include "lab/Workers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr ActivityType kDog = ActivityType::BalloonDog;
// A Monday: the dog runs from Monday to Thursday.
const int64_t kDogMonday = DateTime(2026, 3, 2, 9, 0).Stamp();

ActivityData& DogData() { return PlayerData::GetActivityData(); }

// Below the level cup's and the team treasure's first level, whose buttons would crowd the dog's out of its column; the
// pass, the duel, the race and the missions, which open there as their content comes, stay closed for it. The player
// met the dog on earlier visits: its content is on the device, so home's first check opens it.
void HomeWithTheDog(Driver& driver) {
    driver.SaveAtSecondRoom(38);
    driver.FetchEventContent(kDog);
    driver.Launch();
    EXPECT_THAT(HomeColumns::LeaveRoomFor({kDog}), testing::IsEmpty());
    driver.WaitForHome();
    driver.Wait(1);
    PlayerData::CompleteConfigGuide(1014);
    driver.WaitUntil("the dog's button", [&] {
        const Ref<Node> button = driver.Find("MainSceneUI/BalloonDogBtn");
        return DogData().GetActivityInfo(kDog).State == 1 && button && button->ActiveInHierarchy();
    });
}

Ref<BalloonDogMainAlert> OpenRoad(Driver& driver) {
    driver.Tap("MainSceneUI/BalloonDogBtn");
    const auto road = driver.WaitForWindow("BalloonDogMainAlert").As<BalloonDogMainAlert>();
    driver.Step(2);
    driver.WaitUntil("the dog to settle", [&] { return !road->IsMoving(); });
    return road;
}

}

TEST(BalloonDog, TheDogRisesAfterWinsLosesABalloonAfterALossAndItsChestPaysOnce) {
    Driver driver({.now = kDogMonday});
    HomeWithTheDog(driver);
    ASSERT_EQ(DogData().BalloonDogType, 1);
    ASSERT_EQ(DogData().BalloonDogStageIdx, 1);
    const int balloons = DogData().BalloonDogLifePoint;

    // Two wins pass stage 1; a third starts stage 2, and a loss there pops one balloon.
    for (int i = 0; i < 3; ++i) ActivityMgr::NotifyBalloonDogSuccess();
    ActivityMgr::NotifyBalloonDogFailed();
    ASSERT_EQ(DogData().BalloonDogStageIdx, 2);
    ASSERT_EQ(DogData().BalloonDogLifePoint, ActivityMgr::GetStageOriginLifePoint(1, 2) - 1);

    const Ref<BalloonDogMainAlert> road = OpenRoad(driver);
    EXPECT_EQ(ActivityMgr::GetLastShownStageIdx(), 2) << "the road caught up with the dog";
    EXPECT_EQ(ActivityMgr::GetLastShownProgress(), 1);
    EXPECT_EQ(road->dog->balloons->DisplayBalloonCount, DogData().BalloonDogLifePoint);
    EXPECT_GT(road->dog->node->AnchoredPosition().y, BalloonDogRoad::GetStageAnchoredPosY(1));
    EXPECT_NE(balloons, 0);

    Ref<BalloonDogStageItem> first;
    for (const Ref<BalloonDogStageItem>& item : road->LiveItems())
        if (item->Stage() == 1) first = item;
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->IsClaimedButtonActive());
    const int coins = PlayerData::GoldCoin();
    driver.Tap(first->claimBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 60);
    EXPECT_TRUE(DogData().IsBalloonDogRewardClaimed(1));
    // The button slides away; a second tap while it goes pays nothing more.
    first->OnClaimBtnClick();
    driver.Wait(1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 60);
}

// A kill in the frame after a claim leaves the chest's coins and its claimed mark together, or neither.
TEST(BalloonDog, AKillAfterAClaimKeepsTheChestAndItsMarkTogether) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string before = folder + "/coins_before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver({.dataFolder = folder, .now = kDogMonday});
        HomeWithTheDog(driver);
        for (int i = 0; i < 2; ++i) ActivityMgr::NotifyBalloonDogSuccess();
        const Ref<BalloonDogMainAlert> road = OpenRoad(driver);
        Ref<BalloonDogStageItem> first;
        for (const Ref<BalloonDogStageItem>& item : road->LiveItems())
            if (item->Stage() == 1) first = item;
        std::ofstream(before) << PlayerData::GoldCoin();
        driver.Tap(first->claimBtn->node);
        driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coins = -1;
    std::ifstream(before) >> coins;
    ASSERT_GT(coins, 0);

    Driver driver({.dataFolder = folder, .now = kDogMonday + 60'000});
    driver.Launch();
    const bool claimed = DogData().IsBalloonDogRewardClaimed(1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + (claimed ? 60 : 0));
    driver.WaitForHome();
    EXPECT_FALSE(ActivityMgr::ClaimBalloonDogReward(claimed ? 1 : 99)) << "nothing is paid twice";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + (claimed ? 60 : 0));
}

// A player who comes back after the week of a dog whose passed stage's chest was left unclaimed finds the ended dog's
// button, whose tap pays the chest, hides the button and closes the ended dog; the dog of the running week waits for
// the next visit's check. A kill in the frame after that tap leaves the chest paid once: the launch after it pays
// nothing more and runs the new dog. Below the duel's first level, so that the dog's button keeps its place in its
// column beside the missions'.
TEST(BalloonDog, AnEndedDogsButtonPaysItsChestOnceAndTheRunningWeeksDogOpensAtTheNextVisit) {
    const std::string folder = Files::CreateTemporaryFolder();
    ASSERT_EQ(InAnotherProcess([&] {
                  alarm(90);
                  Driver driver({.dataFolder = folder, .now = kDogMonday});
                  driver.SaveAtSecondRoom(32);
                  driver.FetchEventContent(kDog);
                  driver.Launch();
                  driver.WaitForHome();
                  driver.WaitUntil("the dog", [] { return DogData().GetActivityInfo(kDog).State == 1; });
                  for (int i = 0; i < 2; ++i) ActivityMgr::NotifyBalloonDogSuccess();
                  driver.Step(1);
              }),
              0);
    const int64_t back = kDogMonday + 7 * 86'400'000;
    const std::string notes = folder + "/after_the_tap.txt";
    const int ended = InAnotherProcess([&] {
        alarm(120);
        Driver driver({.dataFolder = folder, .now = back});
        driver.Launch();
        driver.WaitForHome();
        // What the visit brings first (the day's sign-in) is passed by.
        std::map<std::string, size_t> tries;
        WalkThePopups(driver, 60, [&](const std::string& top) {
            PassBy(driver, top, tries[top]++);
            return false;
        });
        driver.WaitUntil("the ended dog's button", [&] {
            const Ref<Node> button = driver.Find("MainSceneUI/BalloonDogBtn");
            return button && button->ActiveInHierarchy() && driver.ReachablePoint(button);
        });
        const int state = DogData().GetActivityInfo(kDog).State;
        const int coins = PlayerData::GoldCoin();
        driver.Tap("MainSceneUI/BalloonDogBtn");
        driver.Step(1);
        // A full refresh within the visit (an advert loaded) leaves the dog to the next visit's check.
        ObserverMgr::notifyObserver("UpdateActiveBtn");
        driver.Step(1);
        const ActivityInfo dog = DogData().GetActivityInfo(kDog);
        const Ref<Node> button = driver.Find("MainSceneUI/BalloonDogBtn");
        std::ofstream(notes) << state << " " << coins << " " << PlayerData::GoldCoin() << " " << dog.State << " "
                             << int(button && button->ActiveInHierarchy());
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int endedState = -1, before = -1, after = -1, state = -1, shown = -1;
    std::ifstream(notes) >> endedState >> before >> after >> state >> shown;
    EXPECT_GE(endedState, 3) << "last week's dog, ended with its chest left";
    EXPECT_EQ(after, before + 60) << "the chest, paid by the tap";
    EXPECT_EQ(state, 0) << "the ended dog, closed by the tap; the running week's waits for the next check";
    EXPECT_EQ(shown, 0) << "its button, hidden by the tap";

    Driver driver({.dataFolder = folder, .now = back + 60'000});
    driver.Launch();
    EXPECT_EQ(PlayerData::GoldCoin(), before + 60) << "the kill kept the chest's payment, once";
    driver.WaitForHome();
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), before + 60) << "and nothing is paid again";
    EXPECT_EQ(DogData().GetActivityInfo(kDog).State, 1) << "this week's dog, opened by the next visit's check";
    EXPECT_GT(DogData().GetActivityInfo(kDog).EndTime, back);
    EXPECT_EQ(DogData().BalloonDogStageIdx, 1) << "from its first stage";
}

// The far clouds follow the road at the pace that brings their top to the road's top as the list reaches its end.
TEST(BalloonDog, TheSceneryFollowsTheRoadMoreSlowly) {
    Driver driver({.now = kDogMonday});
    HomeWithTheDog(driver);
    const Ref<BalloonDogMainAlert> road = OpenRoad(driver);
    const Ref<Node> scenery = driver.Find("BalloonDogMainAlert/Scenery");
    ASSERT_TRUE(scenery);
    const Ref<Node> content = road->scrollView->Content();
    const float viewport = road->scrollView->Viewport()->GetRect().Size().y;
    const float share = (scenery->GetRect().Size().y - viewport) / (content->GetRect().Size().y - viewport);
    ASSERT_GT(share, 0);
    ASSERT_LT(share, 1) << "the clouds move slower than the road";
    for (const float at : {0.0f, 0.5f, 1.0f}) {
        road->scrollView->SetVerticalNormalizedPosition(at);
        driver.Step(2);
        EXPECT_NEAR(scenery->AnchoredPosition().y, content->AnchoredPosition().y * share, 0.5f) << at;
    }
    EXPECT_NE(content->AnchoredPosition().y, 0) << "the road did move";
}

// The dog's end comes while its road is open, with a passed stage's chest unclaimed: the road pays the chest as it
// closes, once, and the ended run then closes, so that the next run of the dog opens (its days follow on at once).
TEST(BalloonDog, AnEndWhileTheRoadIsOpenPaysTheChestOnceAndTheNextRunOpens) {
    Driver driver({.now = kDogMonday});
    HomeWithTheDog(driver);
    for (int i = 0; i < 2; ++i) ActivityMgr::NotifyBalloonDogSuccess();
    ASSERT_EQ(DogData().BalloonDogStageIdx, 2);
    OpenRoad(driver);
    const int coins = PlayerData::GoldCoin();
    const int64_t end = DogData().GetActivityInfo(kDog).EndTime;
    driver.SetClock(end + 2'000);
    driver.WaitForWindowToClose("BalloonDogMainAlert", 10);
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 60) << "the chest of stage 1, paid as the road closed";

    // The next checks of the events: nothing more is paid, and the ended run gives way to the next one.
    for (int visit = 0; visit < 3; ++visit) {
        ActivityMgr::CheckBalloonDog();
        driver.Wait(1);
    }
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 60);
    const ActivityInfo dog = DogData().GetActivityInfo(kDog);
    EXPECT_EQ(dog.State, 1) << "not left waiting for a pop-up that has nothing to pay";
    EXPECT_GT(dog.EndTime, end);
    EXPECT_EQ(DogData().BalloonDogStageIdx, 1);
}
