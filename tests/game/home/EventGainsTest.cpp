// What the last level earned for the live events, shown at home before the pop-up queue goes on, and the road of a
// tap on an event's entry button. Sample events go through the real frame; the new player's tasks are the game's own.
#include "HomeVisit.h"
#include "lab/gallery/SampleEvents.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/player/ActivityData.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

#include <gmock/gmock.h>

namespace {

using SampleEvents::Sample;

class EventGains : public HomeVisit {
protected:
    // Pop-ups of the test before and after the events' gains: neither opens a window.
    void AroundTheGains() {
        popups = {{.type = PopupEntryType::CardEnd, .key = "", .order = -5},
                  {.type = PopupEntryType::CardStart, .key = "", .order = 100}};
    }

    void Open(const std::vector<Sample>& samples, const std::vector<std::pair<ActivityType, int>>& gains = {}) {
        AroundTheGains();
        SaveAtSecondRoom();
        Launch();
        SampleEvents::Register(samples);
        ActivityMgr::popupActivityList.clear();
        for (const auto& [type, gain] : gains) SampleEvents::SetGain(type, gain);
        VisitAgain();
    }

    bool Journaled(std::string_view line) const { return std::ranges::find(journal, line) != journal.end(); }

    // The game time at which the queue goes on past the gains.
    double WhenTheQueueGoesOn() {
        driver.WaitUntil("the queue past the gains", [&] { return Journaled("show CardStart"); });
        return Time::PreciseNow();
    }
};

}

TEST_F(EventGains, TheyPlayTopDownLeftFirstAndTheQueueWaitsForTheLongest) {
    // Two rows on the left, one on the right; a higher hide priority sits higher in its column.
    Open({{.type = ActivityType::NewDailySign, .nodeName = "Left1", .layout = 1, .hidePriority = 2},
          {.type = ActivityType::Mission1, .nodeName = "Left2", .layout = 1, .hidePriority = 1},
          {.type = ActivityType::MysteriousPalace, .nodeName = "Right1", .layout = 2, .hidePriority = 2}},
         {{ActivityType::NewDailySign, 3}, {ActivityType::MysteriousPalace, 1}, {ActivityType::Mission1, 12}});
    const double goesOn = WhenTheQueueGoesOn();
    const auto presented = SampleEvents::Presented();
    ASSERT_EQ(presented.size(), 3u);
    EXPECT_EQ(presented[0].first, ActivityType::NewDailySign);
    EXPECT_EQ(presented[1].first, ActivityType::MysteriousPalace) << "the right button of the first row";
    EXPECT_EQ(presented[2].first, ActivityType::Mission1);
    const double start = presented[0].second;
    EXPECT_NEAR(presented[1].second - start, 0.1, 0.02);
    EXPECT_NEAR(presented[2].second - start, 0.2, 0.02);
    // Twelve items land in the longest time, 1.9 s, from their start a fifth of a second in.
    EXPECT_NEAR(goesOn - start, 0.2 + 1.9, 0.05);
    EXPECT_EQ(screen()->ActivityBtn(ActivityType::Mission1)->activityNode->jumpObjContent->ChildCount(), 10);

    // What was shown is gone: the next visit's queue passes the gains in the frame it reaches them.
    VisitAgain();
    driver.WaitUntil("the queue before the gains", [&] { return Journaled("show CardEnd"); });
    EXPECT_TRUE(Journaled("show CardStart"));
    EXPECT_EQ(SampleEvents::Presented().size(), 3u);
}

TEST_F(EventGains, TheirTimeGrowsATenthAnItemUpToTen) {
    const struct {
        int count;
        bool doubled;
        float seconds;
    } cases[] = {{1, false, 1.0f}, {3, false, 1.2f}, {5, true, 1.9f}, {12, false, 1.9f}, {4, true, 1.7f}};
    for (const auto& c : cases)
        EXPECT_NEAR(MainSceneUI::JumpTime(c.count, c.doubled), c.seconds, 1e-5) << c.count << (c.doubled ? " x2" : "");
}

TEST_F(EventGains, AHiddenButtonShowsNothingAndTheLevelPassKeysStillTakeTheirSecond) {
    Open({{.type = ActivityType::NewDailySign, .nodeName = "Left1", .layout = 1}});
    WhenTheQueueGoesOn();
    // The sample's button is away and its gain cannot play; the level pass has no button here, yet its keys arrived.
    screen()->ActivityBtn(ActivityType::NewDailySign)->node->SetActive(false);
    SampleEvents::SetGain(ActivityType::NewDailySign, 4);
    PlayerData::GetActivityData().levelPassCurIdx = GameMgr::levelPassRecordIdx + 2;
    static double told = -1;
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", {screen(), [] { told = Time::PreciseNow(); }});
    const double start = Time::PreciseNow();
    screen()->PlayActivityRewards();
    driver.WaitUntil("the queue told to go on", [] { return told >= 0; });
    EXPECT_NEAR(told - start, 1.0, 0.02);
    EXPECT_TRUE(SampleEvents::Presented().empty());
}

// The new player's task list: three tasks at levels 20, 30 and 40, the bonus at 40.
class NewPlayerTasks : public EventGains {
protected:
    // A player of level 25 whose list has not opened yet; on the way here the 24-hour rescue's first run opened.
    void LaunchWithTasks() {
        AroundTheGains();
        SaveAtSecondRoom();
        Launch();
        NewFriendTaskCFG::items.clear();
        NewFriendTaskCFG::items["1"] = {.Id = 1, .TaskType = 3, .TargetNum = 20, .Icon = "StarIcon"};
        NewFriendTaskCFG::items["2"] = {.Id = 2, .TaskType = 3, .TargetNum = 30, .Icon = "StarIcon"};
        NewFriendTaskCFG::items["3"] = {.Id = 3, .TaskType = 6, .TargetNum = 40, .Icon = "CoinIcon"};
        ActivityListCFG::items["31"] = {
            .Id = 31, .ShowTiming = "0", .StartType = "0", .StartLevel = 1, .Duration = 100};
        ActivityMgr::newFriendTaskVos.clear();
        ActivityMgr::newFriendTaskBounsVo = nullptr;
        ActivityMgr::popupActivityList.clear();
        PlayerData::GetActivityData().SetActivityState(ActivityType::NewFriendTask, ActivityInfo::kClosed);
    }

    static bool RescueRuns() { return !PlayerData::GetActivityData().IsActivityClosed(ActivityType::Rescue24); }

    // The rescue's day is over and its windows have closed it.
    static void EndTheRescueRun() {
        PlayerData::GetActivityData().SetActivityEndTime(ActivityType::Rescue24, TimeU::Now() - 1);
        ActivityMgr::CheckRescue24Activity(true);
        ASSERT_FALSE(RescueRuns());
    }

    void OpenTasks(int wonLevels, int popupTimes = 1) {
        LaunchWithTasks();
        EndTheRescueRun();
        // The first visit opens the list; the second comes after the levels won.
        VisitAgain();
        ASSERT_TRUE(PlayerData::GetActivityData().IsActivityOpening(ActivityType::NewFriendTask));
        PlayerData::GetActivityData().SetActivityTotalPopupTimes(ActivityType::NewFriendTask, popupTimes);
        ActivityMgr::lastNewFriendTaskLv = PlayerData::MaxUnlockLevelId() - wonLevels;
        VisitAgain();
    }

    Ref<ActivityNode> TaskNode() {
        const Ref<ActivityButton> button = screen()->ActivityBtn(ActivityType::NewFriendTask);
        driver.WaitUntil("the task list's node", [&] { return button && button->activityNode; });
        return button->activityNode;
    }
};

TEST_F(NewPlayerTasks, AListNeverOpenedWaitsForTheRescueRunToEnd) {
    LaunchWithTasks();
    ASSERT_TRUE(RescueRuns());
    VisitAgain();
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::NewFriendTask));
    const Ref<ActivityButton> button = screen()->ActivityBtn(ActivityType::NewFriendTask);
    EXPECT_FALSE(button && button->node->ActiveSelf()) << "no button for a list that is shut";
    // A visit after the run's end opens it, and its button shows.
    EndTheRescueRun();
    VisitAgain();
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityOpening(ActivityType::NewFriendTask));
    EXPECT_TRUE(TaskNode());
    EXPECT_TRUE(screen()->ActivityBtn(ActivityType::NewFriendTask)->node->ActiveSelf());
}

TEST_F(NewPlayerTasks, TheListShowsTheLevelsAWinBroughtItAndThenMovesOn) {
    OpenTasks(2);
    // At level 25, between the tasks of 20 and 30: before the jump, the two levels just won are not counted yet.
    const Ref<ActivityNode> node = TaskNode();
    EXPECT_TRUE(screen()->ActivityBtn(ActivityType::NewFriendTask)->node->ActiveSelf());
    EXPECT_EQ(node->progressText->TextStr(), "3/10");
    WhenTheQueueGoesOn();
    // The bar moves on once the last of the two items has landed.
    driver.Wait(0.3f);
    EXPECT_EQ(node->progressText->TextStr(), "5/10");
    EXPECT_EQ(ActivityMgr::lastNewFriendTaskLv, PlayerData::MaxUnlockLevelId()) << "presented once";
    EXPECT_EQ(node->jumpObjContent->ChildCount(), 2);
}

TEST_F(NewPlayerTasks, AListNeverOpenedWearsItsMarkAndATapCountsTheOpening) {
    OpenTasks(0, 0);
    const Ref<ActivityNode> node = TaskNode();
    const Ref<Node> mark = node->node->Find("NewMark");
    ASSERT_TRUE(mark);
    driver.Wait(1.3f);
    EXPECT_TRUE(mark->ActiveSelf()) << "once the screen has shown itself";
    EXPECT_FALSE(node->red->ActiveSelf());
    WhenTheQueueGoesOn();
    driver.Tap(screen()->ActivityBtn(ActivityType::NewFriendTask)->node);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewFriendTask).PopupTotalTimes, 1);
    EXPECT_FALSE(mark->ActiveSelf());
    // The task of level 20 is reached and its reward waits.
    EXPECT_TRUE(node->red->ActiveSelf());
    EXPECT_EQ(node->redCountText->TextStr(), "1");
}

// --- A tap on an entry button. ---

TEST_F(EventGains, ATapFetchesMissingContentAndSaysSoWhenThatFails) {
    Open({{.type = ActivityType::NewDailySign, .nodeName = "Left1", .layout = 1, .tapOpens = true}});
    WhenTheQueueGoesOn();
    driver.SetOnline(false);
    driver.Tap(screen()->ActivityBtn(ActivityType::NewDailySign)->node);
    driver.WaitForWindow("DisconnectAlert");
    EXPECT_TRUE(driver.Shows("Please check your connection and try again."));
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(SampleEvents::kPopupKey));
    EXPECT_EQ(PrefsU::GetInt(SampleEvents::kOpenedKey, 0), 0);
}

TEST_F(EventGains, ATapOpensTheEventOnceAndAnEndedEventHandsOutInstead) {
    Open({{.type = ActivityType::NewDailySign, .nodeName = "Left1", .layout = 1, .tapOpens = true}});
    WhenTheQueueGoesOn();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::NewDailySign));
    const Ref<Node> button = screen()->ActivityBtn(ActivityType::NewDailySign)->node;
    // Two taps a frame apart open one window.
    driver.Tap(button);
    driver.Wait(1.0f / 60);
    screen()->ActivityBtn(ActivityType::NewDailySign)->activityBtn->OnPointerClick({});
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.Wait(1);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(SampleEvents::kPopupKey)) << "the second tap opened nothing";
    EXPECT_EQ(PrefsU::GetInt(SampleEvents::kOpenedKey, 0), 1);
    // Its end has passed while the screen was open.
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::NewDailySign, TimeU::Now() - 1000);
    driver.Tap(button);
    driver.Wait(0.5f);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(SampleEvents::kPopupKey));
}

TEST_F(EventGains, ATapWhoseFetchArrivesOpensTheEventButDoesNotCountAsOpenedAtOnce) {
    // The sample's tap needs content that the game carries, so that the fetch finds it all.
    Open({{.type = ActivityType::NewDailySign,
           .nodeName = "Left1",
           .layout = 1,
           .tapOpens = true,
           .content = ActivityType::SuperColor}});
    WhenTheQueueGoesOn();
    std::erase(GameMgr::HadDownloadedActivityList, int(ActivityType::SuperColor));
    driver.Tap(screen()->ActivityBtn(ActivityType::NewDailySign)->node);
    driver.WaitForWindow("Window");
    EXPECT_TRUE(GameMgr::IsActivityDownloaded(ActivityType::SuperColor));
    EXPECT_FALSE(WaitingAlert::isOnShow()) << "the waiting overlay is gone";
    EXPECT_EQ(PrefsU::GetInt(SampleEvents::kOpenedKey, 0), 0) << "only a tap that opens at once marks it";
}

// --- Rewards that other windows open over the home screen. ---

TEST_F(EventGains, AMergeBoxOpensOverTheScreenOnlyWithItsRewards) {
    Open({});
    WhenTheQueueGoesOn();
    const Ref<Node> box = Node::Create("Box", screen()->node);
    ObserverMgr::notifyObserver("MainSceneUI_MergeActivityRewards", box);
    driver.Wait(0.5f);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(FlyRewardGiftBoxAndOpen::kKey)) << "nothing opens without a reward set";
    EXPECT_TRUE(box->ActiveSelf());
    ObserverMgr::notifyObserver("MainSceneUI_Merge2ActivityRewards", box, RewardConfigSet::ParseStr("2_100"));
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen");
    EXPECT_FALSE(box->ActiveSelf()) << "its copy flies in its place";
}

TEST_F(EventGains, CollectItemsWithoutTheirBarLetTheQueueGoOn) {
    Open({});
    WhenTheQueueGoesOn();
    screen()->SetForbidClick(true, 0);
    static int told = 0;
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", {screen(), [] { ++told; }});
    ObserverMgr::notifyObserver("MainSceneUI_CollectActivityItems");
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(screen()->IsForbidClick());
}

// --- An event's own pop-up window. ---

TEST_F(EventGains, AnEventsWindowCountsItsPopupOnlyOnceItHasOpened) {
    Open({{.type = ActivityType::NewDailySign, .nodeName = "Left1", .layout = 1}});
    WhenTheQueueGoesOn();
    const ActivityListVo row{.Id = int(ActivityType::NewDailySign)};
    const auto shown = [] {
        return PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewDailySign).PopupTotalTimes;
    };
    // A template that is not in the game: the queue hears of the failure, and the event may come again.
    scene()->ShowActivityWindow(row, {.key = "Prefabs/UI/MainScene/Missing/NoSuchAlert"}, false);
    driver.Wait(0.5f);
    Faults::Take();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(MainScene::PopupChoice(ActivityType::NewDailySign, 2), 0) << "its first window";
    scene()->ShowActivityWindow(row, {.key = std::string(SampleEvents::kPopupKey)}, false);
    driver.WaitForWindow("Window");
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(MainScene::PopupChoice(ActivityType::NewDailySign, 2), 1) << "its second";
    PlayerData::GetActivityData().SetActivityTotalPopupTimes(ActivityType::NewDailySign, 2);
    EXPECT_EQ(MainScene::PopupChoice(ActivityType::NewDailySign, 2), -1) << "none left";
}

TEST_F(NewPlayerTasks, ATasksRewardOpensOverTheScreenAndTheButtonShowsWhatIsLeft) {
    OpenTasks(0);
    const Ref<ActivityNode> node = TaskNode();
    WhenTheQueueGoesOn();
    EXPECT_EQ(node->redCountText->TextStr(), "1");
    // The task window claims the reward of level 20 and sends its cell here.
    PlayerData::GetActivityData().newFriendTaskMask |= 1 << 1;
    const Ref<Node> cell = Node::Create("Reward", screen()->node);
    ObserverMgr::notifyObserver("MainSceneUI_NewFriendTaskRewards", cell, RewardConfigSet::ParseStr("2_100"));
    driver.WaitForWindow("FlyRewardCollectActivity");
    EXPECT_FALSE(cell->ActiveSelf()) << "its copy flies in its place";
    EXPECT_FALSE(node->red->ActiveSelf()) << "nothing is left to claim";
}

// The task window hands its last task's big reward over as what it holds, optionals, and waits for the flight to
// reopen what it came from.
TEST_F(NewPlayerTasks, TheLastTasksBigRewardSentAsTheTaskWindowHoldsItFliesAndThenCallsTheWindowBack) {
    OpenTasks(0);
    WhenTheQueueGoesOn();
    const Ref<Node> cell = Node::Create("Reward", screen()->node);
    static int calledBack = 0;
    calledBack = 0;
    ObserverMgr::notifyObserver("MainSceneUI_NewFriendTaskRewards", std::optional<Ref<Node>>(cell),
                                std::optional<RewardConfigSet>(RewardConfigSet::ParseStr("2_500")),
                                std::optional<Callback<>>(Unowned([] { ++calledBack; })));
    driver.WaitForWindow("FlyRewardCollectActivity");
    EXPECT_FALSE(cell->ActiveSelf()) << "its copy flies in its place";
    driver.Tap("FlyRewardCollectActivity/getRewardBtn");
    driver.WaitUntil("the flight's end", [] { return calledBack > 0; });
    EXPECT_EQ(calledBack, 1);
}
