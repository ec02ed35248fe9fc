// The home screen's event columns and their entry buttons, driven by sample events that open through the real frame.
#include "HomeVisit.h"
#include "lab/EveryEvent.h"
#include "lab/Openers.h"
#include "lab/Script.h"
#include "lab/gallery/SampleEvents.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

#include <gmock/gmock.h>

#include <set>
#include <span>

namespace {

using SampleEvents::Sample;
using testing::ElementsAre;

class EventEntries : public HomeVisit {
protected:
    void OpenWith(const std::vector<Sample>& samples) {
        SaveAtSecondRoom();
        Launch();
        SampleEvents::Register(samples);
        // Only the samples announce themselves.
        std::erase_if(ActivityMgr::popupActivityList, [&](const ActivityListVo* row) {
            return std::ranges::none_of(samples, [&](const Sample& s) { return int(s.type) == row->Id; });
        });
        VisitAgain();
    }

    Ref<ActivityNode> NodeOf(ActivityType type) {
        const Ref<ActivityButton> button = screen()->ActivityBtn(type);
        driver.WaitUntil("the event's node", [&] { return button && button->activityNode; });
        return button->activityNode;
    }

    // Seven on the right, slots 1 to 7, and two on the left.
    static std::vector<Sample> Crowd() {
        const ActivityType right[] = {ActivityType::MysteriousPalace, ActivityType::BalloonDog,
                                      ActivityType::TeamTournament,   ActivityType::Rescue24,
                                      ActivityType::Mission1,         ActivityType::Mission2,
                                      ActivityType::OneOnOne};
        std::vector<Sample> samples;
        for (int i = 0; i < 7; ++i)
            samples.push_back({.type = right[i], .nodeName = "Right" + std::to_string(i + 1), .hidePriority = i + 1});
        samples.push_back(
            {.type = ActivityType::LadderTournament, .nodeName = "Left1", .layout = 1, .hidePriority = 1});
        samples.push_back({.type = ActivityType::WeekGift, .nodeName = "Left2", .layout = 1, .hidePriority = 2});
        return samples;
    }
};

}

TEST_F(EventEntries, EachColumnShowsFiveAndKeepsThoseOfTheHigherHidePriority) {
    OpenWith(Crowd());
    // Placed by priority from the top; the two lowest slots are hidden.
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right7", "Right6", "Right5", "Right4", "Right3"));
    EXPECT_THAT(SampleEvents::ShownButtons(1), ElementsAre("Left2", "Left1"));
    // Once one of the shown closes, a refresh of all brings back the best of the hidden.
    PlayerData::GetActivityData().SetActivityState(ActivityType::OneOnOne, 0);
    screen()->OnUpdateActiveBtn_WithoutCheck();
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right6", "Right5", "Right4", "Right3", "Right2"));
}

// A column with more events due than its cap has a way to each of them: its "more" button turns it to the next five
// and from the last back to the first. The column keeps the five it was turned to while one button alone is drawn
// again, as a window's close or a countdown's end draws it.
TEST_F(EventEntries, TheMoreButtonTurnsAColumnToTheEventsItsCapHides) {
    OpenWith(Crowd());
    driver.PassTheVisitsPopups();
    const Ref<Node> rightMore = screen()->rightMoreEventsBtn;
    ASSERT_TRUE(rightMore);
    EXPECT_TRUE(rightMore->ActiveSelf());
    EXPECT_FALSE(screen()->leftMoreEventsBtn->ActiveSelf()) << "two on the left all show";

    // Two taps in one frame turn it once.
    driver.Tap(rightMore);
    screen()->OnMoreRightEvents();
    driver.Step();
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right2", "Right1"));
    EXPECT_TRUE(rightMore->ActiveSelf());
    screen()->OnUpdateActiveBtn_WithoutCheck(ActivityType::Mission1);
    driver.Step(2);
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right2", "Right1"));
    // One button's own refresh shows it again, as a countdown's end does: the column keeps its five in view at once,
    // not bare for a frame until every button is drawn again.
    screen()->RightActivityRoot->Find("Right5")->SetActive(true);
    screen()->RefreshActivityBtnVisible();
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right2", "Right1"));
    driver.Step(2);
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right2", "Right1"));

    driver.Tap(rightMore);
    driver.Step();
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right7", "Right6", "Right5", "Right4", "Right3"));
    // Once no more are due than the column shows, the button goes.
    for (const ActivityType closed : {ActivityType::OneOnOne, ActivityType::Mission2})
        PlayerData::GetActivityData().SetActivityState(closed, 0);
    screen()->OnUpdateActiveBtn_WithoutCheck();
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right5", "Right4", "Right3", "Right2", "Right1"));
    EXPECT_FALSE(rightMore->ActiveSelf());
}

// With every event open most buttons are hidden by the cap. The shown load their nodes first; every button that its
// refresh set up loads its node all the same, hidden or not, since an event's setup on its node's arrival may settle
// an ended period or open the running one. Every button of the layout table is looked at.
TEST_F(EventEntries, AButtonHiddenByTheCapStillLoadsItsNodeAndSetsItsEventUp) {
    OpenWith(Crowd());
    std::vector<std::string> hidden;
    for (const ActivityLayoutVo& row : ActivityLayoutCFG::Rows()) {
        const Ref<ActivityButton> button = screen()->ActivityBtn(ActivityEntries::ButtonType(row.NodeName));
        if (!button || !button->isInited) continue;
        if (!button->node->ActiveSelf()) hidden.push_back(row.NodeName);
        driver.WaitUntil(row.NodeName + "'s node", [&] { return button->activityNode != nullptr; });
        EXPECT_TRUE(button->activityNode) << row.NodeName;
    }
    EXPECT_THAT(hidden, testing::UnorderedElementsAre("Right1", "Right2"));
    // Shown later, a hidden button keeps the node it loaded.
    const Ref<ActivityNode> loadedHidden = screen()->ActivityBtn(ActivityType::BalloonDog)->activityNode;
    PlayerData::GetActivityData().SetActivityState(ActivityType::OneOnOne, 0);
    screen()->OnUpdateActiveBtn_WithoutCheck();
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right6", "Right5", "Right4", "Right3", "Right2"));
    EXPECT_EQ(NodeOf(ActivityType::BalloonDog), loadedHidden);
}

// The offers are drawn again by the refreshes of all buttons; a refresh of one kind alone leaves them as they are.
TEST_F(EventEntries, ARefreshOfOneKindLeavesTheOffersAlone) {
    SaveAtSecondRoom();
    Launch();
    const Ref<Node> spin = screen()->ActivityBtn(ActivityType::Spin)->node;
    ASSERT_TRUE(spin->ActiveSelf());
    PlayerData::GetActivityData().SetActivityState(ActivityType::Spin, ActivityInfo::kClosed);
    for (const ActivityType alone : {ActivityType::Spin, ActivityType::RemoveAds}) {
        screen()->OnUpdateActiveBtn_WithoutCheck(alone);
        EXPECT_TRUE(spin->ActiveSelf()) << EnumName(alone);
    }
    screen()->OnUpdateActiveBtn_WithoutCheck();
    EXPECT_FALSE(spin->ActiveSelf());
}

// The columns are read once a run: the table read again, as a restart of the game does, moves no button.
TEST_F(EventEntries, ALayoutTableReadAgainMovesNoButton) {
    OpenWith(Crowd());
    // The rows come back in another order and with the right column's order turned round.
    const std::vector<ActivityLayoutVo> rows(ActivityLayoutCFG::Rows().begin(), ActivityLayoutCFG::Rows().end());
    ActivityLayoutCFG::items = {};
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        ActivityLayoutCFG::items[row->NodeName] = *row;
        if (row->Layout == 2) ActivityLayoutCFG::items[row->NodeName].Priority = -row->Priority;
    }
    VisitAgain();
    EXPECT_THAT(SampleEvents::ShownButtons(2), ElementsAre("Right7", "Right6", "Right5", "Right4", "Right3"));
    EXPECT_THAT(SampleEvents::ShownButtons(1), ElementsAre("Left2", "Left1"));
}

TEST_F(EventEntries, NothingShowsWhileNoEventIsOpen) {
    SaveAtSecondRoom();
    Launch();
    // Close every event that is open at this level and date; the spin wheel's own button is a feature, not an event.
    for (int kind = 1; kind <= kLastActivityKind; ++kind)
        if (PlayerData::GetActivityData().IsActivityOpening(ActivityType(kind)) &&
            ActivityType(kind) != ActivityType::Spin)
            PlayerData::GetActivityData().SetActivityState(ActivityType(kind), ActivityInfo::kClosed);
    screen()->OnUpdateActiveBtn_WithoutCheck();
    for (const Ref<Node>& column : {screen()->LeftActivityRoot, screen()->RightActivityRoot}) {
        for (int i = 0; i < column->ChildCount(); ++i) {
            const Ref<Node> entry = column->Child(i);
            if (entry->Name() != "SpinBtn") EXPECT_FALSE(entry->ActiveSelf()) << entry->Name();
        }
    }
}

TEST_F(EventEntries, TheRemoveAdsButtonKnowsWhenTheCapHidesIt) {
    SaveAtSecondRoom();
    Launch();
    Ref<Node> removeAds = Node::Create(std::string(MainSceneUI::RemoveAdsBtnName), screen()->RightActivityRoot);
    std::vector<Ref<Node>> crowd;
    for (int i = 0; i < 5; ++i) crowd.push_back(Node::Create("Offer" + std::to_string(i), screen()->RightActivityRoot));
    screen()->rightBtnList = {removeAds, crowd[0], crowd[1], crowd[2], crowd[3]};
    screen()->RefreshActivityBtnVisible();
    EXPECT_FALSE(ActivityMgr::IsRemoveAdsBtnHidden());
    screen()->rightBtnList.push_back(crowd[4]);
    screen()->RefreshActivityBtnVisible();
    EXPECT_TRUE(ActivityMgr::IsRemoveAdsBtnHidden());
    EXPECT_FALSE(removeAds->ActiveSelf());
}

TEST_F(EventEntries, LayoutRowsOutsideTheColumnsOrBelowSlotOneTakeNoSlot) {
    SaveAtSecondRoom();
    Launch();
    ActivityLayoutCFG::items.clear();
    ActivityLayoutCFG::items["Top"] = {.NodeName = "Top", .Layout = 3, .Priority = 1, .HidePriority = 1};
    ActivityLayoutCFG::items["Zero"] = {.NodeName = "Zero", .Layout = 2, .Priority = 2, .HidePriority = 0};
    ActivityLayoutCFG::items["One"] = {.NodeName = "One", .Layout = 2, .Priority = 3, .HidePriority = 1};
    ActivityLayoutCFG::items["Nine"] = {.NodeName = "Nine", .Layout = 2, .Priority = 4, .HidePriority = 9};
    for (const char* name : {"Top", "Zero", "One", "Nine"}) Node::Create(name, screen()->RightActivityRoot);
    MainSceneUI::initedActivityCFG = false;
    screen()->RefreshActivityIndex();
    ASSERT_EQ(MainSceneUI::topActivityList.size(), 1u);
    // Three rows give a list of three slots; a priority past its end goes on after them.
    ASSERT_EQ(screen()->rightBtnList.size(), 4u);
    EXPECT_EQ(screen()->rightBtnList[0]->Name(), "One");
    EXPECT_FALSE(screen()->rightBtnList[1]);
    EXPECT_EQ(screen()->rightBtnList[3]->Name(), "Nine");
    EXPECT_EQ(screen()->RightActivityRoot->Find("Nine")->SiblingIndex(), 2) << "found nodes pack from the top";
}

TEST_F(EventEntries, AnEventOpensAnnouncesItselfAndCountsThePopup) {
    OpenWith(
        {{.type = ActivityType::LadderTournament, .nodeName = "Left1", .layout = 1, .hours = 30, .showTiming = "1"}});
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament);
    EXPECT_EQ(info.State, 1);
    EXPECT_NEAR(double(info.EndTime), double(TimeU::Now() + 30 * TimeU::kMsPerHour), 60'000.0)
        << "open for its row's thirty hours";
    driver.WaitForWindow("Window");
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).PopupTotalTimes, 1);
    // A won level clears its count of failed tries, as for every open event.
    PlayerData::GetActivityData().SetActivityStartFailedTimes(ActivityType::LadderTournament, 2);
    ActivityMgr::UnlockNewLevel();
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).StartFailedTimes, 0);
}

TEST_F(EventEntries, AnOfflineClickOnANetworkEventOnlySaysSo) {
    OpenWith({{.type = ActivityType::LadderTournament, .nodeName = "Left1", .layout = 1}});
    ActivityListCFG::items[std::to_string(int(ActivityType::LadderTournament))].NeedInternet = 1;
    const Ref<ActivityButton> button = screen()->ActivityBtn(ActivityType::LadderTournament);
    NodeOf(ActivityType::LadderTournament);
    button->needInternet = true;
    static int clicks = 0;
    button->AddClickListener(Unowned([] { ++clicks; }));
    driver.SetOnline(false);
    driver.Tap(button->node);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(driver.Shows("Please check your connection and try again."));
    driver.Wait(1.2f);
    EXPECT_TRUE(button->node->Find("Offline")->ActiveSelf()) << "marked offline within a second";
    driver.SetOnline(true);
    driver.Wait(3);
    driver.Tap(button->node);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->node->Find("Offline")->ActiveSelf());
}

TEST_F(EventEntries, ASecondInitKeepsTheFirstNode) {
    OpenWith({{.type = ActivityType::LadderTournament, .nodeName = "Left1", .layout = 1}});
    const Ref<ActivityNode> first = NodeOf(ActivityType::LadderTournament);
    static int called = 0;
    screen()
        ->ActivityBtn(ActivityType::LadderTournament)
        ->Init(ActivityType::LadderTournament, ActivityTheme::Christmas, Unowned([] { ++called; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(screen()->ActivityBtn(ActivityType::LadderTournament)->activityNode, first);
}

TEST_F(EventEntries, TheNodeDrawsItsCountsAndBars) {
    OpenWith({{.type = ActivityType::LadderTournament, .nodeName = "Left1", .layout = 1}});
    const Ref<ActivityNode> node = NodeOf(ActivityType::LadderTournament);
    node->ShowRedCount(0);
    EXPECT_FALSE(node->red->ActiveSelf());
    node->ShowRedCount(3);
    EXPECT_TRUE(node->red->ActiveSelf());
    EXPECT_EQ(node->redCountText->TextStr(), "3");
    node->SetProgress(5, 3, 0, false);
    EXPECT_EQ(node->progressText->TextStr(), "3/3");
    EXPECT_FLOAT_EQ(node->progressImage->FillAmount(), 1);
    EXPECT_TRUE(node->fullObj->ActiveSelf());
    // A total of 0 from the data leaves the bar empty rather than dividing by it.
    node->SetProgress(1, 0, 0, false);
    EXPECT_FLOAT_EQ(node->progressImage->FillAmount(), 0);
    // A circle of 270 degrees a quarter full.
    node->progressType = ActivityNode::ProgressType::Circle;
    node->SetProgress(1, 4, 0, false);
    EXPECT_FLOAT_EQ(node->progressImage->FillAmount(), 0.3125f);
    EXPECT_NEAR(std::fmod(node->progressImage->node->LocalEulerAngles().z + 720, 360.0f), 360 - 112.5f, 0.01f);
    EXPECT_FALSE(node->fullObj->ActiveSelf());
}

TEST_F(EventEntries, JumpingItemsStopAtTenAndCallBackWhenTheLastHits) {
    OpenWith({{.type = ActivityType::MysteriousPalace, .nodeName = "Right1"}});
    const Ref<ActivityNode> node = NodeOf(ActivityType::MysteriousPalace);
    static double hit = -1, ended = -1;
    const double start = Time::Now();
    node->PlayJumpItems(7, true, Unowned([] { ended = Time::Now(); }), Unowned([] { hit = Time::Now(); }));
    driver.Wait(0.6f);
    EXPECT_EQ(node->jumpNumTex->TextStr(), "+14") << "doubled under the mark";
    driver.Wait(2.2f);
    EXPECT_EQ(node->jumpObjContent->ChildCount(), 10);
    // With the count label: ten items a tenth apart, then 0.5 + 0.15 s to the hit and 0.25 s more to the end.
    EXPECT_NEAR(hit - start, 0.1 + 1.0 + 0.65, 0.05);
    EXPECT_NEAR(ended - hit, 0.25, 0.03);
    EXPECT_FALSE(node->jumpNumTex->node->ActiveSelf());
}

TEST(EventEntryNodes, EachEventFindsItsNode) {
    using T = ActivityTheme;
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::Spin, T::Christmas),
              "Assets/Res/Prefabs/UI/MainScene/Spin/ActivityBtn");
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::Merge, T::Easter),
              "Assets/Res/Prefabs_remote/UI/Merge_Easter/ActivityBtn");
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::EndlessGift2, T::Halloween),
              "Assets/Res/Prefabs_remote/UI/Merge2/EndlessGiftBtn");
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::WeekendGift5, T::Spring),
              "Assets/Res/Prefabs_remote/UI/WeekendGift_Spring/ActivityBtn");
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::MonthlyGift3, T::Candy),
              "Assets/Res/Prefabs_remote/UI/MonthlyGift_Candy/ActivityBtn");
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::MonthlyGift3, T::Carnival),
              "Assets/Res/Prefabs_remote/UI/MonthlyGift/ActivityBtn");
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::VerticalEndlessGift4, T::None),
              "Assets/Res/Prefabs_remote/UI/Merge4/VerticalEndlessGiftBtn");
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::LadderTournament, T::None), "");
    EXPECT_EQ(ActivityButton::NodePath(ActivityType::DailySign, T::None), "");
}

TEST_F(EventEntries, RewardsSetAsideAreHandedOutWhenHomeOpens) {
    SaveAtSecondRoom();
    const int coins = PlayerData::GoldCoin();
    PlayerData::GetActivityData().SaveRewards(ActivityType::MergeGift2, "2_300");
    Launch();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_FALSE(PlayerData::GetActivityData().activityRewards.Find(int(ActivityType::MergeGift2)));
    VisitAgain();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300) << "once";
}

TEST_F(EventEntries, AnEventsCountdownShowsItsDaysFromADayOn) {
    OpenWith({{.type = ActivityType::LadderTournament, .nodeName = "Left1", .layout = 1}});
    const Ref<ActivityNode> node = NodeOf(ActivityType::LadderTournament);
    const struct {
        int64_t left;
        const char* shown;
    } cases[] = {
        {51 * TimeU::kMsPerHour + 59 * 60'000 + 59'000, "2d 3h"},
        {48 * TimeU::kMsPerHour + 30 * 60'000, "2days"},
        {24 * TimeU::kMsPerHour + 20 * 60'000, "1day"},
        {4 * TimeU::kMsPerHour + 59 * 60'000 + 59'000, "04:59:59"},
    };
    for (const auto& c : cases) {
        node->SetEndLessTime(TimeU::Now() + c.left + 500, {});
        EXPECT_EQ(node->endlessTimeText->node->GetComponent<Label>()->Text(), c.shown) << c.left;
    }
}

// The one-on-one race's button after the race's end: hidden from a player who never started it, the ended look for
// one the robot beat, the open look for a tie or a win.
TEST_F(EventEntries, TheDuelButtonAfterTheEndShowsTheResultOnlyToAPlayerWhoRaced) {
    OpenWith({{.type = ActivityType::OneOnOne, .nodeName = "Right1", .hours = 30}});
    ActivityData& data = PlayerData::GetActivityData();
    const Ref<ActivityNode> node = NodeOf(ActivityType::OneOnOne);
    const Ref<Node> entry = screen()->ActivityBtn(ActivityType::OneOnOne)->node;
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::OneOnOne) +
                                                 10000 * int(data.GetActivityTheme(ActivityType::OneOnOne)));
    screen()->UpdateOneOnOneActivity();
    screen()->InitOneOnOneBtn();
    EXPECT_TRUE(entry->ActiveSelf());
    EXPECT_TRUE(node->red->ActiveSelf()) << "a race not yet started is marked";
    data.SetActivityEndTime(ActivityType::OneOnOne, TimeU::Now() - 1000);
    struct Case {
        int state, energy, robot;
        bool shown, ended;
    };
    for (const Case c : {Case{0, 0, 0, false, false}, Case{1, 7, 9, true, true}, Case{1, 9, 9, true, false}}) {
        data.OneOnOneState = c.state;
        data.OneOnOneEnergyCount = c.energy;
        data.OneOnOneRobotEnergyCount = c.robot;
        screen()->UpdateOneOnOneActivity();
        screen()->InitOneOnOneBtn();
        EXPECT_EQ(entry->ActiveSelf(), c.shown) << c.state << " " << c.energy;
        if (!c.shown) continue;
        EXPECT_EQ(node->endText->node->ActiveInHierarchy(), c.ended) << c.energy;
        EXPECT_EQ(node->openText->node->ActiveInHierarchy(), !c.ended) << c.energy;
        EXPECT_FALSE(node->msgText->node->ActiveInHierarchy()) << "the title alone says it, " << c.energy;
    }
}

// The balloon dog's button stays away until the event's content has arrived, running or ended; once it is there the
// button shows while the climb runs and while chests wait after its end.
TEST_F(EventEntries, TheBalloonDogButtonWaitsForItsContent) {
    SaveAtSecondRoom();
    Launch();
    constexpr ActivityType kDog = ActivityType::BalloonDog;
    ActivityData& data = PlayerData::GetActivityData();
    const Ref<ActivityButton> button = screen()->ActivityBtn(kDog);
    ASSERT_TRUE(button);
    const int content = int(kDog) + 10000 * int(data.GetActivityTheme(kDog));
    struct Case {
        int state;
        bool downloaded, shown;
    };
    for (const Case c : {Case{1, false, false}, Case{3, false, false}, Case{1, true, true}, Case{4, true, true},
                         Case{0, true, false}}) {
        std::erase(GameMgr::HadDownloadedActivityList, content);
        if (c.downloaded) GameMgr::HadDownloadedActivityList.push_back(content);
        data.SetActivityState(kDog, c.state);
        data.SetActivityEndTime(kDog, TimeU::Now() + 3600000);
        screen()->OnUpdateActiveBtn_WithoutCheck(kDog);
        EXPECT_EQ(button->node->ActiveSelf(), c.shown) << "state " << c.state << ", content " << c.downloaded;
    }
}

// The same with the game's own events, every one open: the columns hold far more than ten, and each button that its
// refresh set up, hidden by the cap or not, has its node and so ran its event's setup.
TEST(EventEntriesOfEveryEvent, EveryButtonSetUpLoadsItsNodeWhetherTheCapShowsItOrNot) {
    Driver driver({.now = EveryEvent::Moment()});
    driver.LaunchToHome(EveryEvent::kLevel);
    EveryEvent::Open(driver);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    screen->OnUpdateActiveBtn_WithoutCheck();
    int hidden = 0;
    for (const ActivityLayoutVo& row : ActivityLayoutCFG::Rows()) {
        const Ref<ActivityButton> button = screen->ActivityBtn(ActivityEntries::ButtonType(row.NodeName));
        if (!button || !button->isInited || button->activityBtnPath.empty()) continue;
        if (!button->node->ActiveSelf()) ++hidden;
        driver.WaitUntil(row.NodeName + "'s node", [&] { return button->activityNode != nullptr; });
    }
    EXPECT_GT(hidden, 0) << "the cap hid none";
}

// Of the crowd, the two whose slots the cap leaves out are reached by turning their column, and so are not named; in a
// column without its "more" button they would be open with no way in from home, no pop-up of theirs due. Those the
// columns show are never named.
TEST_F(EventEntries, TheOpenersCheckNamesTheEventsTheCapHidesWithNoPopupDue) {
    OpenWith(Crowd());
    const auto named = [] {
        std::vector<ActivityType> types;
        for (const Openers::WayIn& way : Openers::Unreachable())
            if (way.type == ActivityType::MysteriousPalace || way.type == ActivityType::BalloonDog ||
                way.type == ActivityType::OneOnOne)
                types.push_back(way.type);
        return types;
    };
    EXPECT_THAT(named(), testing::IsEmpty());
    screen()->rightMoreEventsBtn->SetActive(false);
    screen()->rightMoreEventsBtn = nullptr;
    EXPECT_THAT(named(), ElementsAre(ActivityType::BalloonDog, ActivityType::MysteriousPalace));
}

// A merge board's gift chain is sold inside the board the player reaches from home, whatever the cap hides: the
// endless chain while it runs (by the board's gift button, or the gift button of its window without boxes), the tower
// in the board's last days once the endless chain has closed. So neither is named with every other event open.
TEST(EventEntriesOfEveryEvent, TheOpenersCheckFindsEachGiftChainInsideItsBoard) {
    Driver driver({.now = EveryEvent::Moment()});
    driver.LaunchToHome(EveryEvent::kLevel);
    EveryEvent::Open(driver);
    const ActivityType endless[] = {ActivityType::EndlessGift,  ActivityType::EndlessGift2, ActivityType::EndlessGift3,
                                    ActivityType::EndlessGift4, ActivityType::EndlessGift5, ActivityType::EndlessGift6};
    const ActivityType towers[] = {ActivityType::VerticalEndlessGift,  ActivityType::VerticalEndlessGift2,
                                   ActivityType::VerticalEndlessGift3, ActivityType::VerticalEndlessGift4,
                                   ActivityType::VerticalEndlessGift5, ActivityType::VerticalEndlessGift6};
    const auto chainsNamed = [] {
        std::vector<std::string> named;
        for (const Openers::WayIn& way : Openers::Unreachable())
            if (way.board != ActivityType::None) named.push_back(Openers::Describe({way}));
        return named;
    };
    for (const auto& [running, closed] : {std::pair(std::span(endless), std::span(towers)), {towers, endless}}) {
        for (const ActivityType type : closed) Script::Run(driver, Format("event close {0}", type));
        for (const ActivityType type : running) Script::Run(driver, Format("event open {0}", type));
        EXPECT_THAT(chainsNamed(), testing::IsEmpty()) << Format("with {0} and its like running", running.front());
    }
}

// With every event open the columns hold far more than five each: each open event that has a button at home is
// reached by it, on show or a turn of its column away, and a turn of the column shows each of them in turn.
TEST(EventEntriesOfEveryEvent, EveryOpenEventsButtonIsReachedFromHome) {
    Driver driver({.now = EveryEvent::Moment()});
    driver.LaunchToHome(EveryEvent::kLevel);
    EveryEvent::Open(driver);
    std::vector<std::string> named;
    for (const Openers::WayIn& way : Openers::Unreachable())
        if (way.hasButton) named.push_back(Openers::Describe({way}));
    EXPECT_THAT(named, testing::IsEmpty());

    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    for (const bool left : {true, false}) {
        const Ref<Node> column = left ? screen->LeftActivityRoot : screen->RightActivityRoot;
        const auto shown = [&] {
            std::set<std::string> names;
            for (int i = 0; i < column->ChildCount(); ++i)
                if (const Ref<Node> child = column->Child(i);
                    child->ActiveSelf() && child != (left ? screen->leftMoreEventsBtn : screen->rightMoreEventsBtn))
                    names.insert(child->Name());
            return names;
        };
        // Each turn shows five or fewer that no turn before showed, until the first five come back.
        std::set<std::string> met;
        const std::set<std::string> first = shown();
        int turns = 0;
        for (std::set<std::string> page = first; turns == 0 || page != first; page = shown()) {
            ASSERT_LT(turns, 10) << "the column never came back to its first five";
            EXPECT_LE(page.size(), 5u);
            for (const std::string& name : page) EXPECT_TRUE(met.insert(name).second) << name << " shown twice";
            driver.Tap(left ? screen->leftMoreEventsBtn : screen->rightMoreEventsBtn);
            driver.Step(2);
            ++turns;
        }
        EXPECT_GT(met.size(), 5u) << (left ? "left" : "right");
    }
}

// Every event's button at home, alone in its column, in each look its node takes with a message shown before or
// after it, as the events' own code draws them (a place over a running cup, a team's waiting result, a duel's end),
// and with each sticker it holds: no two of its texts meet, on any shape. A message and the title or countdown of
// one plate take turns on it.
class EveryButtonsTexts : public testing::TestWithParam<Vec2Int> {};

// Whether both texts that a layout problem names ("A/B: text over C/D ...") are the node's own titles, countdown,
// message and counts, or a sticker's words ("Text", as a count's are); a button whose face a node of its own draws
// (the balloon dog's clock) keeps its own rules.
bool OfTheNodesOwnTexts(const ActivityNode& node, std::string_view problem) {
    std::set<std::string> own;
    for (const Ref<TextLabelEx>& text : {node.openText, node.endText, node.startText, node.msgText, node.progressText,
                                         node.rankText, node.redCountText})
        if (text) own.insert(text->node->Name());
    if (node.endlessTimeText) own.insert(node.endlessTimeText->node->Name());
    const auto lastName = [](std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); };
    const size_t colon = problem.find(':'), over = problem.find("text over "), quote = problem.find(" \"");
    if (colon == std::string_view::npos || over == std::string_view::npos || quote == std::string_view::npos)
        return false;
    const size_t from = over + std::string_view("text over ").size();
    return own.contains(lastName(problem.substr(0, colon))) &&
           own.contains(lastName(problem.substr(from, quote - from)));
}

TEST_P(EveryButtonsTexts, NoTwoTextsOfAButtonMeetInAnyLookWithAMessage) {
    Driver driver({.size = GetParam(), .now = EveryEvent::Moment()});
    driver.LaunchToHome(EveryEvent::kLevel);
    EveryEvent::Open(driver);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    screen->OnUpdateActiveBtn_WithoutCheck();
    struct Entry {
        std::string name;
        Ref<ActivityButton> button;
    };
    std::vector<Entry> entries;
    for (const ActivityLayoutVo& row : ActivityLayoutCFG::Rows()) {
        const Ref<ActivityButton> button = screen->ActivityBtn(ActivityEntries::ButtonType(row.NodeName));
        if (!button || !button->isInited || button->activityBtnPath.empty()) continue;
        driver.WaitUntil(row.NodeName + "'s node", [&] { return button->activityNode != nullptr; });
        entries.push_back({row.NodeName, button});
    }
    ASSERT_GT(entries.size(), 10u);
    const std::string message = LanguageMgr::GetText("2003032");
    using Look = void (*)(ActivityNode&);
    const std::pair<const char*, Look> looks[] = {
        {"open", [](ActivityNode& n) { n.SetOpen(false, true); }},
        {"start", [](ActivityNode& n) { n.SetStart(); }},
        {"ended", [](ActivityNode& n) { n.SetEnd(); }},
        {"counting down", [](ActivityNode& n) { n.SetEndLessTime(TimeU::Now() + 3'600'000); }},
    };
    std::set<std::string> withStickers;
    for (const Entry& entry : entries) {
        for (const Entry& other : entries) other.button->node->SetActive(other.button == entry.button);
        ActivityNode& node = *entry.button->activityNode;
        for (const auto& [look, put] : looks) {
            for (const bool messageFirst : {false, true}) {
                node.HideMsg();
                if (messageFirst) node.ShowMsg(message, true);
                put(node);
                if (!messageFirst) node.ShowMsg(message, true);
                driver.Step();
                for (const std::string& problem : driver.LayoutProblems())
                    if (problem.find("letters meet") != std::string::npos && OfTheNodesOwnTexts(node, problem))
                        ADD_FAILURE() << entry.name << ", " << look << (messageFirst ? " after" : " before")
                                      << " a message: " << problem;
            }
        }
        // The stickers a button puts beside its plate (a new task list's "New!", the climb's "Join"), each shown
        // over each look of the plate.
        std::vector<Ref<Node>> stickers;
        for (const Ref<Image>& picture : node.node->GetComponentsInChildren<Image>(true)) {
            const Ref<Node> words = picture->node->Find("Text");
            const bool apart = picture->node == node.red || picture->node == node.rankBg ||
                               (node.doubleObj && picture->node->IsChildOf(node.doubleObj)) ||
                               (node.jumpObj && picture->node->IsChildOf(node.jumpObj));
            if (words && words->GetComponent<TextLabelEx>() && !apart) stickers.push_back(picture->node);
        }
        if (!stickers.empty()) withStickers.insert(entry.name);
        for (const Ref<Node>& sticker : stickers) {
            for (const auto& [look, put] : looks) {
                node.HideMsg();
                put(node);
                for (Ref<Node> up = sticker; up && up != node.node; up = up->Parent()) up->SetActive(true);
                driver.Step();
                for (const std::string& problem : driver.LayoutProblems())
                    if (problem.find("letters meet") != std::string::npos && OfTheNodesOwnTexts(node, problem))
                        ADD_FAILURE() << entry.name << ", " << look << " with " << sticker->Name() << ": " << problem;
                sticker->SetActive(false);
            }
        }
    }
    EXPECT_THAT(withStickers, testing::IsSupersetOf({"DreamAdventureBtn"})) << "the stickers were not met";
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryButtonsTexts,
                         testing::Values(Vec2Int{1080, 1440}, Vec2Int{1080, 1920}, Vec2Int{1080, 2340}),
                         [](const auto& info) { return Format("{0}x{1}", info.param.x, info.param.y); });
