// The home visit's automatic pop-ups: which are due, in what order they open, the mask between them, and the ways a
// broken one is passed over.
#include "HomeVisit.h"
#include "lab/Popups.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/ActivityData.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"

namespace {

using enum PopupEntryType;

class PopupQueue : public HomeVisit {
protected:
    // A fresh visit's check phase over the test's entries only.
    bool CheckAgain() {
        journal.clear();
        scene()->InitPopupQueue();
        return scene()->CheckHasAutoShowAlert();
    }

    std::vector<std::string> Checked() const {
        std::vector<std::string> checked;
        for (const std::string& line : journal)
            if (line.starts_with("check ")) checked.push_back(line.substr(6));
        return checked;
    }

    std::vector<std::string> Marked() const {
        std::vector<std::string> marked;
        for (const PopupEntryPtr& e : scene()->DisplayList())
            if (e->isMarked && e->entryType != ActivityJumpItem) marked.push_back(e->Name());
        return marked;
    }

    void OpenQueue() {
        SaveAtSecondRoom();
        Launch();
        VisitAgain();
    }
};

TEST_F(PopupQueue, TheLimitHoldsBackCountedEntriesButNotFreeOnes) {
    popups = {{.type = CardEnd, .order = 1},
              {.type = CardStart, .order = 2},
              {.type = CardGift, .order = 3},
              {.type = WeekGiftEnd, .order = 4},
              {.type = TeamGuide, .order = 5, .limited = false},
              {.type = LadderGuide, .order = 6, .limited = false, .counted = false}};
    OpenQueue();
    scene()->SetPopupLimitNum(3);
    EXPECT_TRUE(CheckAgain());
    EXPECT_EQ(Checked(), (std::vector<std::string>{"CardEnd", "CardStart", "CardGift", "TeamGuide", "LadderGuide"}));
    EXPECT_EQ(scene()->PopNum(), 4);
    EXPECT_EQ(Marked(), (std::vector<std::string>{"CardEnd", "CardStart", "CardGift", "TeamGuide", "LadderGuide"}));
}

// The console's limit holds for the passes that follow, a text that is no number changes nothing, and a new queue
// takes the limit from the setting again.
TEST_F(PopupQueue, TheConsolesLimitLastsUntilTheQueueIsBuiltAgain) {
    popups = {{.type = CardEnd, .order = 1}, {.type = CardStart, .order = 2}, {.type = CardGift, .order = 3}};
    OpenQueue();
    DebugInterface& console = DebugInterface::Instance();
    scene()->InitPopupQueue();
    console.Activity_PopCount("1");
    console.Activity_PopCount("one");
    EXPECT_EQ(console.GetNameActivity_PopCount(), "弹窗次数：\n1-无效待查");
    journal.clear();
    EXPECT_TRUE(scene()->CheckHasAutoShowAlert());
    EXPECT_EQ(Checked(), (std::vector<std::string>{"CardEnd"}));
    scene()->InitPopupQueue();
    EXPECT_EQ(console.GetNameActivity_PopCount(), "弹窗次数：\n3-无效待查");
}

TEST_F(PopupQueue, AMandatoryReturnRewardAndTheFirstLaunchLeaveOnlyFreeEntries) {
    struct Case {
        const char* name;
        bool mandatoryReturn;
        bool ignoreFirst;
        std::vector<std::string> checked;
    };
    const std::vector<Case> cases = {
        {"an ordinary visit", false, false, {"ReturnReward", "CardEnd", "TeamGuide"}},
        {"a mandatory return reward", true, false, {"ReturnReward", "TeamGuide"}},
        {"the first visit after launch", false, true, {"TeamGuide"}},
    };
    OpenQueue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups = {{.type = ReturnReward, .order = 1, .mandatory = c.mandatoryReturn},
                  {.type = CardEnd, .order = 2},
                  {.type = TeamGuide, .order = 3, .limited = false}};
        // Without the return reward's mark the first launch alone must hold the rest back.
        if (c.ignoreFirst) popups[0].due = false;
        GameMgr::LaunchIgnoreFirstPop = c.ignoreFirst;
        CheckAgain();
        EXPECT_EQ(Checked(), c.checked);
        EXPECT_FALSE(GameMgr::LaunchIgnoreFirstPop);
    }
    // It acts on one visit only.
    CheckAgain();
    EXPECT_EQ(Checked(), (std::vector<std::string>{"ReturnReward", "CardEnd", "TeamGuide"}));
}

TEST_F(PopupQueue, AReturnRewardOpensItsOwnWindowAndLeavesNoRoomForCountedEntries) {
    SaveAtSecondRoom();
    // With the game's own rows: the return reward is mandatory, and its mark leaves no room for the others.
    driver.Launch();
    ActivityMgr::popupActivityList.clear();
    Launched();
    popups = {{.type = CardGift}};
    GameMgr::ReturnPhase = 1;
    VisitAgain();
    const Ref<BaseAlert> shown = driver.WaitForWindow("ReturnRewardAlert");
    EXPECT_TRUE(shown->isFromAutoPopupQueue);
    EXPECT_EQ(Checked(), std::vector<std::string>{}) << "the card gift's offer waits for a later visit";
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(Faults::Take(), std::vector<std::string>{});
}

// The development log names each window of the queue as it opens: by its own short name, or else by its kind.
TEST_F(PopupQueue, TheDevelopmentLogNamesEachQueuedWindowAsItOpens) {
    std::vector<std::string> logged;
    const Log::Listener listener([&](LogLevel, std::string_view line) {
        if (const size_t at = line.find("出弹窗 "); at != std::string_view::npos) logged.emplace_back(line.substr(at));
    });
    popups = {{.type = CardEnd}};
    OpenQueue();
    // A development build's log.
    const int mode = std::exchange(QVConst::kDebugMode, 0);
    DebugEx::SetLogLevel(DebugEx::kLevelWrite);
    VisitAgain();
    driver.WaitUntil("the card's end", [&] { return !Shown().empty(); });
    EXPECT_EQ(logged, std::vector<std::string>{"出弹窗 CardEnd"});

    logged.clear();
    popups = {};
    GameMgr::ReturnPhase = 1;
    VisitAgain();
    driver.WaitForWindow("ReturnRewardAlert");
    EXPECT_EQ(logged, std::vector<std::string>{"出弹窗 回归奖励"});
    QVConst::kDebugMode = mode;
}

TEST_F(PopupQueue, TheSuperColourSwitchedOnInTheLevelIsPresentedAtHomeAndTheQueueGoesOn) {
    popups = {{.type = CardEnd, .order = 100}};
    SaveAtSecondRoom();
    Launch();
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::SuperColor)].State = ActivityInfo::kOpen;
    // Switched on by the tenth win in a row, the level just won.
    events.SuperColorState = 2;
    events.SuperColorWinStreakCount = 10;
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::SuperColor));
    ActivityMgr::lastSuperColorState = 1;
    VisitAgain();
    const Ref<BaseAlert> shown = driver.WaitForWindow("FlyOneRewardAlert");
    EXPECT_TRUE(shown->isFromAutoPopupQueue);
    for (int i = 0; i < 20 && driver.Window("FlyOneRewardAlert"); ++i) {
        driver.TapAt({540, 960});
        driver.Wait(0.5f);
    }
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
}

TEST_F(PopupQueue, TheCheckRunsOncePerVisitAndNotAtAllInTheFirstRoom) {
    popups = {{.type = CardEnd}};
    OpenQueue();
    EXPECT_TRUE(CheckAgain());
    EXPECT_FALSE(scene()->CheckHasAutoShowAlert());
    EXPECT_EQ(Checked().size(), 1u);
    PlayerData::GetHelpGameData().mCurrentHelpSceneId = 1;
    EXPECT_FALSE(CheckAgain());
    EXPECT_TRUE(Checked().empty());
}

TEST_F(PopupQueue, DueWindowsOpenOneByOneInDisplayOrderOverOneMask) {
    popups = {{.type = CardStart, .key = "Prefabs/Kit/Offer", .order = 2},
              {.type = CardEnd, .order = 1},
              {.type = CardGift, .due = false, .order = 3},
              {.type = WeekGiftEnd, .key = "Prefabs/Kit/Window", .order = 4}};
    OpenQueue();
    const Ref<BaseAlert> first = driver.WaitForWindow("Window");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd"}));
    const Ref<Node> mask = first->openWithBg;
    ASSERT_TRUE(mask);

    first->OnCloseBtn();
    const Ref<BaseAlert> second = driver.WaitForWindow("Offer");
    EXPECT_EQ(second->openWithBg, mask) << "the mask was taken over, not faded out and made anew";
    EXPECT_TRUE(second->isFromAutoPopupQueue);
    second->OnCloseBtn();
    driver.WaitForWindow("Window");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd", "CardStart", "WeekGiftEnd"}));
    driver.Window("Window")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    EXPECT_FALSE(screen()->IsForbidClick());
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg());
}

// An entry that becomes due during the walk (an answer that came late) keeps the table's order: behind its place,
// where the walk has passed it, it comes next, before what the table puts after it; never at the walk's end.
TEST_F(PopupQueue, AnEntryOfferedDuringTheWalkTakesItsPlaceInTheDisplayOrder) {
    popups = {{.type = CardGift, .due = false, .order = 1},
              {.type = CardEnd, .order = 2},
              {.type = CardStart, .key = "Prefabs/Kit/Offer", .order = 3},
              {.type = WeekGiftEnd, .order = 4}};
    OpenQueue();
    driver.WaitForWindow("Window");
    const PopupEntryPtr late = scene()->EntryOf(int(CardGift));
    ASSERT_TRUE(late);
    AutoPopupEntry* self = late.get();
    late->checkAndMark = {std::weak_ptr(late), [self] {
                              journal.push_back("check " + self->Name());
                              return self->isMarked = true;
                          }};
    scene()->OfferAgain(CardGift);
    EXPECT_EQ(QueueOutOfOrder(), "");
    for (int shown = 0; shown < 5; ++shown) {
        const auto queued = [&] { return driver.Window("Window") ? driver.Window("Window") : driver.Window("Offer"); };
        driver.WaitUntil("the next window or the walk's end", [&] { return GameMgr::PopAlertOver || queued(); });
        if (GameMgr::PopAlertOver) break;
        driver.Wait(1);
        queued()->OnCloseBtn();
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd", "CardGift", "CardStart", "WeekGiftEnd"}));
}

TEST_F(PopupQueue, WhatIsPreloadedForAWindowThatNeverOpensIsReleasedOnceTheWalkIsOver) {
    constexpr std::string_view kPreloaded = "Assets/Res/Prefabs/Kit/Offer";
    // Due when the walk began, the second has nothing to open by its turn.
    popups = {{.type = CardEnd, .order = 1},
              {.type = CardStart, .key = "", .order = 2, .preload = "Prefabs/Kit/Offer"}};
    OpenQueue();
    const Ref<BaseAlert> first = driver.WaitForWindow("Window");
    driver.WaitUntil("the next window's preload", [&] { return ResU::IsCached(kPreloaded); });
    first->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd", "CardStart"}));
    driver.Wait(6);
    EXPECT_FALSE(ResU::IsCached(kPreloaded));
}

TEST_F(PopupQueue, ABackKeyBeforeTheFirstPopUpAsksToLeaveAndTheQueueGoesOnOnceItIsAnswered) {
    SaveAtSecondRoom();
    Launch();
    popups = {{.type = CardEnd, .order = 1}, {.type = CardStart, .key = "Prefabs/Kit/Offer", .order = 2}};
    journal.clear();
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    // While the home screen comes in, before the queue has opened anything.
    driver.WaitUntil("the home screen to take the back key", [&] {
        if (!driver.Window("LeaveGameAlert")) driver.PressBack();
        return driver.Window("LeaveGameAlert") || !Shown().empty();
    });
    ASSERT_TRUE(Shown().empty()) << "the queue was quicker than the back key";
    driver.WaitForWindow("LeaveGameAlert");
    driver.Wait(2);
    driver.Tap("LeaveGameAlert/Close");
    driver.WaitForWindowToClose("LeaveGameAlert");
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.WaitForWindow("Offer")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd", "CardStart"}));
    EXPECT_FALSE(screen()->IsForbidClick());
}

TEST_F(PopupQueue, AnEventsGuideIsStartedByTheQueueAndTheNextPopUpFollowsItsEnd) {
    constexpr int kRescueGuide = 1031;
    popups = {{.type = CardEnd, .order = 1}};
    SaveAtSecondRoom();
    // The rescue's guide: its button at home, then three steps in the window that the button opens.
    PlayerData::RemoveCompleteConfigGuide(kRescueGuide);
    Launch();
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::Rescue24)].State = ActivityInfo::kOpen;
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Rescue24));
    VisitAgain();
    driver.WaitForWindow("GuideView");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_FALSE(driver.Window("Window")) << "the guide first";
    driver.Tap("MainSceneUI/RescueBtn");
    const Ref<BaseAlert> rescue = driver.WaitForWindow("Rescue24Alert");
    for (int step = 2; step <= 4; ++step) {
        driver.WaitUntil("the guide's next step", [step] {
            const Ref<GuideView> view = GuideView::usingGuide;
            return view && view->showReady && view->CurrentStep() && view->CurrentStep()->Step == step;
        });
        driver.Wait(0.3f);
        driver.Tap(GuideView::usingGuide->bgButton->node);
    }
    driver.WaitUntil("the guide's end", [] { return PlayerData::IsConfigGuideCompleted(kRescueGuide); });
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("Window")) << "the window that the guide led into stands first";
    rescue->OnCloseBtn();
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    EXPECT_EQ(Shown(), std::vector<std::string>{"CardEnd"});
    EXPECT_FALSE(screen()->IsForbidClick());
}

// A visit that follows another without a level between (a rescue level played from a board) walks its own pop-ups:
// the walk of the visit before is not taken for its own, which waits for what comes after a walk.
TEST_F(PopupQueue, AVisitThatFollowsAnotherWithoutALevelWalksItsOwnPopUps) {
    popups = {{.type = CardEnd, .order = 1}};
    OpenQueue();
    driver.WaitForWindow("Window")->OnCloseBtn();
    WaitForTheWalk();
    VisitAgain();
    EXPECT_FALSE(GameMgr::PopAlertOver) << "the walk of this visit is still to come";
    driver.WaitForWindow("Window");
    EXPECT_FALSE(GameMgr::PopAlertOver);
    driver.Window("Window")->OnCloseBtn();
    WaitForTheWalk();
    EXPECT_EQ(Shown(), std::vector<std::string>{"CardEnd"});
}

TEST_F(PopupQueue, AWindowThatCannotLoadOrOpensNothingIsPassedOver) {
    popups = {{.type = CardEnd, .key = "Prefabs/UI/MainScene/Missing/NoSuchAlert", .order = 1},
              {.type = CardStart, .key = "", .order = 2},
              {.type = CardGift, .order = 3}};
    OpenQueue();
    driver.WaitForWindow("Window");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd", "CardStart", "CardGift"}));
    EXPECT_FALSE(Faults::Take().empty());
}

TEST_F(PopupQueue, AWindowThatCannotLoadAfterTheMaskWasLeftForItLeavesNoMask) {
    popups = {{.type = CardEnd, .order = 1},
              {.type = CardStart, .key = "Prefabs/UI/MainScene/Broken/BrokenAlert", .order = 2}};
    // There, but not a window: it cannot be made.
    Assets::Provide("Assets/Res/Prefabs/UI/MainScene/Broken/BrokenAlert", std::make_shared<Blob>());
    OpenQueue();
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; }, 8);
    Faults::Take();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd", "CardStart"}));
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg());
    EXPECT_FALSE(screen()->IsForbidClick());
}

// The chests an ended balloon dog left are granted at home and shown in the merge events' reward window. When that
// window cannot be made, after the window before it left its mask for it, the mask goes and the walk goes on.
TEST_F(PopupQueue, AnEventsLeftRewardsWhoseWindowCannotLoadLeaveNoMaskAndTheWalkGoesOn) {
    popups = {{.type = CardEnd, .order = -1}, {.type = CardStart, .key = "Prefabs/Kit/Offer", .order = 1}};
    Assets::Provide("Assets/Res/Prefabs/UI/MainScene/Reward/FlyRewardMergeActivity", std::make_shared<Blob>());
    SaveAtSecondRoom();
    Launch();
    ActivityData& dog = PlayerData::GetActivityData();
    dog.SetActivityState(ActivityType::BalloonDog, 4);
    dog.BalloonDogType = 1;
    dog.BalloonDogStageIdx = 3; // two chests passed and never opened
    dog.SaveData();
    const int coins = PlayerData::GoldCoin();
    VisitAgain();
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.WaitForWindow("Offer", 15)->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; }, 8);
    Faults::Take();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd", "CardStart"}));
    EXPECT_GT(PlayerData::GoldCoin(), coins) << "the chests were granted before their window";
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg());
    EXPECT_FALSE(screen()->IsForbidClick());
}

TEST_F(PopupQueue, AWindowThatNeverOpensIsGivenUpAfterTenSeconds) {
    static int failures = 0;
    OpenQueue();
    // A scene switch in progress makes the window manager refuse windows without a layer.
    GameMgr::isSceneLoading = true;
    MainScene::AlertGuard guard = MainScene::CreateAlertTimeoutGuard(
        "Prefabs/Kit/Window", [](const std::string&) { ++failures; }, MainScene::kAlertTimeout);
    UIMgr::Instance()->ShowAlert("Prefabs/Kit/Window", {.loadFailed = guard.guardedFail});
    driver.Wait(9.5f);
    EXPECT_EQ(failures, 0);
    driver.Wait(1);
    EXPECT_EQ(failures, 1);
    guard.guardedFail("again");
    EXPECT_EQ(failures, 1);
    GameMgr::isSceneLoading = false;
}

// A request that comes while the queued window is still loading (the home screen's own, at the end of its entry
// animation) waits for it: the next entry follows that window's closing, never its loading.
TEST_F(PopupQueue, ARequestWhileTheQueuedWindowLoadsWaitsForItToClose) {
    popups = {{.type = CardEnd, .order = 1}, {.type = CardStart, .key = "Prefabs/Kit/Offer", .order = 2}};
    OpenQueue();
    driver.WaitUntil("the first window to be asked for", [&] { return !Shown().empty(); });
    ASSERT_FALSE(driver.Window("Window")) << "it loads";
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    EXPECT_EQ(Shown(), std::vector<std::string>{"CardEnd"});
    const Ref<BaseAlert> first = driver.WaitForWindow("Window");
    driver.Wait(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"CardEnd"});
    EXPECT_FALSE(driver.Window("Offer"));
    first->OnCloseBtn();
    driver.WaitForWindow("Offer")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardEnd", "CardStart"}));
}

// The last queued window closes while a window of the player's is still on its way: the walk ends once that window
// has gone, whether or not it asks the queue on (the parameter), and ends once.
class PopupQueueEnd : public PopupQueue, public testing::WithParamInterface<bool> {};

TEST_P(PopupQueueEnd, TheWalkEndsOnceTheWindowStillComingWhenItsLastWindowClosedHasGone) {
    popups = {{.type = CardEnd, .order = 1}};
    OpenQueue();
    const Ref<BaseAlert> last = driver.WaitForWindow("Window");
    UIMgr::Instance()->ShowAlert("Prefabs/Kit/Offer");
    last->OnCloseBtn();
    const Ref<BaseAlert> coming = driver.WaitForWindow("Offer");
    driver.Wait(1);
    EXPECT_FALSE(GameMgr::PopAlertOver) << "not while a window is up";
    coming->isNextAutoPop = GetParam();
    coming->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; }, 5);
    EXPECT_FALSE(screen()->IsForbidClick());
    GameMgr::PopAlertOver = false;
    driver.Wait(2);
    EXPECT_FALSE(GameMgr::PopAlertOver) << "its end ran once";
}

INSTANTIATE_TEST_SUITE_P(PopupQueue, PopupQueueEnd, testing::Bool());

// After the walk, a window that asks the queue on as it closes while one of the player's stands in the way (the
// question whether to leave, that Back opened between two reward windows): the request runs the walk's end, with its
// look at the events, once that window has gone, as it would have at once without it.
TEST_F(PopupQueue, ARequestAfterTheWalkThatAWindowHeldBackRunsOnceThatWindowHasGone) {
    popups = {{.type = CardEnd, .order = 1}};
    OpenQueue();
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });
    UIMgr::Instance()->ShowAlert("Prefabs/Kit/Offer");
    const Ref<BaseAlert> inTheWay = driver.WaitForWindow("Offer");
    GameMgr::PopAlertOver = false;
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    driver.Wait(2);
    EXPECT_FALSE(GameMgr::PopAlertOver) << "not while a window is in the way";
    inTheWay->OnCloseBtn();
    driver.WaitUntil("the walk's end to run again", [] { return GameMgr::PopAlertOver; }, 5);
}

TEST_F(PopupQueue, ARequestWithADelayWaitsAndAPendingOneRunsAtOnceForTheNext) {
    popups = {{.type = CardEnd, .order = 1}};
    OpenQueue();
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });

    popups = {{.type = CardStart, .order = 1}, {.type = CardGift, .key = "Prefabs/Kit/Offer", .order = 2}};
    CheckAgain();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert", 0.4f);
    EXPECT_TRUE(screen()->IsForbidClick());
    EXPECT_TRUE(Shown().empty());
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert", 0.4f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CardStart"}));
    EXPECT_FALSE(scene()->autoCheckCall);
}

TEST_F(PopupQueue, AnEventsOwnPopUpOpensByItsRowCountsOnceOpenAndHoldsTheRemoveAdsOfferBack) {
    static bool removeAdsAsked = false;
    static const ActivityListVo gift{.Id = int(ActivityType::ThreeRowGift), .Priority = 5};
    static const ActivityListVo removeAds{.Id = int(ActivityType::RemoveAds), .Priority = 6};
    ActivityPopups::Add(ActivityType::ThreeRowGift,
                        {[](MainScene&) { return true; },
                         [](MainScene&, const ActivityListVo&, bool usePopSkipBlack) {
                             UIMgr::Instance()->ShowAlert("Prefabs/Kit/Window", Unowned([](Ref<BaseAlert> window) {
                                                              if (window)
                                                                  MainScene::UpdatePopupData(
                                                                      ActivityType::ThreeRowGift);
                                                          }),
                                                          {.usePopSkipBlack = usePopSkipBlack});
                             return true;
                         }});
    ActivityPopups::Add(ActivityType::RemoveAds, {[](MainScene&) { return removeAdsAsked = true; }});
    popups = {};
    SaveAtSecondRoom();
    PlayerData::GetActivityData().SetActivityState(ActivityType::ThreeRowGift, 1);
    PlayerData::GetActivityData().SaveData();
    Launch();
    // The launch builds the candidates from the event list; these stand in for its rows.
    ActivityMgr::popupActivityList = {&gift, &removeAds};
    VisitAgain();
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::ThreeRowGift).PopupTotalTimes, 0)
        << "counted only once its window has opened";
    driver.WaitForWindow("Window");
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::ThreeRowGift).PopupTotalTimes, 1);
    EXPECT_FALSE(removeAdsAsked) << "the offer waits for a visit without another pop-up";
}

}
