// The home screen's refresh once an event's content has arrived: every kind the download agents name brings its
// button up then, rather than at the next refresh of all buttons.
#include "HomeVisit.h"

#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/player/ActivityData.h"
#include "lab/EveryEvent.h"
#include "services/core/ServiceLink.h"

#include <gmock/gmock.h>

#include <ostream>
#include <set>
#include <string>

namespace {

class EventDownloads : public HomeVisit {};

int ContentKey(ActivityType type) {
    return int(type) + 10000 * int(PlayerData::GetActivityData().GetActivityTheme(type));
}

}

// The kinds whose content arrival refreshes their button, as the home screen's table of them lists them.
TEST(EventDownloadRows, EveryKindOfTheTableRefreshesOnItsContent) {
    using enum ActivityType;
    const ActivityType rows[] = {BattlePass,     NewbieGift1,  WeekendGift, DreamAdventure, NewYearGift,
                                 Merge,          Merge2,       Merge3,      Merge4,         Merge5,
                                 Merge6,         LevelCup,     LevelCup2,   OneOnOne,       BalloonDog,
                                 CumulativeWins, BalloonRace,  PiggyBank,   CoinChallenge,  MysteriousPalace,
                                 ThreeRowGift,   MonthlyGift,  Mission1,    Mission2,       Rescue24,
                                 WeekGift,       TeamTreasure, TeamBattle,  TeamTournament};
    for (const ActivityType row : rows) {
        const ActivityRefresh* refresh = ActivityEntries::DownloadRefreshOf(row);
        EXPECT_TRUE(refresh && refresh->onDownload) << EnumName(row) << " has no refresh once its content arrives";
    }
}

// A refresh of one kind, and the refresh once a kind's content has arrived, run only for the kinds of their tables:
// any other kind draws no button and goes straight to the cap. The earlier level pass keeps its own refresh (it has
// no other way to show). Walked over every kind the game has, so a row that answers one kind too many shows.
TEST(EventDownloadRows, KindsOutsideTheTablesRefreshNothing) {
    using enum ActivityType;
    const std::set<ActivityType> alone = {BattlePass,     DreamAdventure, NewYearGift, Merge2,         NewFriendTask,
                                          LevelCup,       LevelCup2,      OneOnOne,    BalloonDog,     Merge,
                                          CumulativeWins, BalloonRace,    PiggyBank,   CoinChallenge,  MysteriousPalace,
                                          ThreeRowGift,   Merge3,         MonthlyGift, Mission1,       Mission2,
                                          Merge4,         Rescue24,       Merge5,      Merge6,         TeamTreasure,
                                          CardGift,       WeekGift,       TeamBattle,  TeamTournament, LevelPass};
    const std::set<ActivityType> downloads = {
        BattlePass,    NewbieGift1,      WeekendGift,  DreamAdventure, NewYearGift,   Merge,
        Merge2,        Merge3,           Merge4,       Merge5,         Merge6,        LevelCup,
        LevelCup2,     OneOnOne,         BalloonDog,   CumulativeWins, BalloonRace,   PiggyBank,
        CoinChallenge, MysteriousPalace, ThreeRowGift, MonthlyGift,    Mission1,      Mission2,
        Rescue24,      WeekGift,         TeamTreasure, TeamBattle,     TeamTournament};
    for (const ActivityType type : EnumValues<ActivityType>()) {
        const ActivityRefresh* refresh = ActivityEntries::RefreshOf(type);
        EXPECT_EQ(refresh && refresh->update, alone.contains(type)) << EnumName(type) << " refreshed alone";
        const ActivityRefresh* arrived = ActivityEntries::DownloadRefreshOf(type);
        EXPECT_EQ(arrived && arrived->onDownload, downloads.contains(type)) << EnumName(type) << " on its content";
    }
}

// An event that its rule would open, still closed as its content arrives, is left to the next check of the events:
// the refresh after a download only brings up the buttons of events already open. Then, with the content here, the
// home screen's check opens it.
TEST_F(EventDownloads, AClosedEventIsNotOpenedByItsContentsArrivalButByTheNextCheck) {
    SaveAtSecondRoom(EveryEvent::kLevel);
    Launch();
    QVConst::kDebugMode = 0; // the switchboard is a development build's
    using enum ActivityType;
    for (const ActivityType type :
         {BattlePass, DreamAdventure, Merge, Merge4, LevelCup, OneOnOne, BalloonDog, CumulativeWins, BalloonRace,
          PiggyBank, MysteriousPalace, ThreeRowGift, Mission1, Rescue24, WeekGift}) {
        ActivityData& events = PlayerData::GetActivityData();
        ASSERT_TRUE(ActivitySwitchboard::SetSwitch(type, ActivitySwitchboard::kForcedOpen)) << EnumName(type);
        events.SetActivityState(type, ActivityInfo::kClosed);
        GameMgr::HadDownloadedActivityList.push_back(ContentKey(type));
        screen()->OnUpdateActiveBtn_OnDownload(type);
        EXPECT_TRUE(events.IsActivityClosed(type)) << EnumName(type) << " opened by its content's arrival";
        screen()->CheckActivity(true);
        EXPECT_FALSE(events.IsActivityClosed(type)) << EnumName(type) << " left closed by the next check";
        ActivitySwitchboard::Run(Format("close {0}", EnumName(type)));
    }
}

// Open and running, its content not on the device: no button; the content arrives, and the button comes with it.
// A closed one stays away.
TEST_F(EventDownloads, AButtonComesWithItsContent) {
    SaveAtSecondRoom(60);
    Launch();
    QVConst::kDebugMode = 0; // the switchboard is a development build's
    using enum ActivityType;
    for (const ActivityType type : {DreamAdventure, Merge, Merge4, Merge6, OneOnOne, CumulativeWins, BalloonRace}) {
        const std::string open = Format("open {0}", EnumName(type));
        ActivitySwitchboard::Run(open); // which fetches its content first
        driver.WaitUntil(EnumName(type), [&] { return GameMgr::IsActivityDownloaded(type); });
        ASSERT_EQ(ActivitySwitchboard::Run(open), "");
        driver.Step(2);
        const Ref<ActivityButton> button = screen()->ActivityBtn(type);
        ASSERT_TRUE(button) << EnumName(type);
        std::erase(GameMgr::HadDownloadedActivityList, ContentKey(type));
        screen()->OnUpdateActiveBtn_WithoutCheck();
        EXPECT_FALSE(button->node->ActiveSelf()) << EnumName(type) << " without its content";

        GameMgr::HadDownloadedActivityList.push_back(ContentKey(type));
        screen()->OnUpdateActiveBtn_OnDownload(type);
        EXPECT_TRUE(button->node->ActiveSelf()) << EnumName(type) << " once its content is here";

        PlayerData::GetActivityData().SetActivityState(type, ActivityInfo::kClosed);
        button->node->SetActive(false);
        screen()->OnUpdateActiveBtn_OnDownload(type);
        EXPECT_FALSE(button->node->ActiveSelf()) << EnumName(type) << " closed";
        ActivitySwitchboard::Run(Format("close {0}", EnumName(type)));
    }
}

namespace {

// How the content of a running event comes on the visit that first needs it: while a pop-up holds the walk, or so
// slowly that the walk has ended first.
struct Arrival {
    std::string_view name;
    bool duringTheWalk = false;
    float latency = 0;
};

void PrintTo(const Arrival& arrival, std::ostream* out) { *out << arrival.name; }

class EventContentArrival : public HomeVisit, public testing::WithParamInterface<Arrival> {
protected:
    ~EventContentArrival() override { ServiceLink::Set(Service::Content, {}); }
};

}

// The pass runs that day at this level, and its content is not on the device. Content that comes while the walk is
// held opens it at the walk's end, with its button. Content that comes after the walk opens nothing: the pass stays
// closed and its button hidden until the next home start looks at the events again.
TEST_P(EventContentArrival, ARunningEventOpensAtTheFirstCheckAfterItsContentComes) {
    const Arrival arrival = GetParam();
    constexpr ActivityType kPass = ActivityType::BattlePass;
    if (arrival.duringTheWalk) popups = {{.type = PopupEntryType::CardEnd, .mandatory = true}};
    ServiceLink::Set(Service::Content, {.delay = arrival.latency});
    SaveAtSecondRoom(60);
    Launch();
    const ActivityData& events = PlayerData::GetActivityData();
    const auto shown = [&] {
        const Ref<ActivityButton> button = screen()->ActivityBtn(kPass);
        return button && button->node->ActiveInHierarchy();
    };
    if (arrival.duringTheWalk) {
        const Ref<BaseAlert> window = driver.WaitForWindow("Window");
        driver.WaitUntil("the pass's content", [] { return GameMgr::IsActivityDownloaded(kPass); });
        driver.Step(2);
        EXPECT_TRUE(events.IsActivityClosed(kPass)) << "opened by its content's arrival, not by a check";
        window->OnCloseBtn();
    }
    WaitForTheWalk();
    if (!arrival.duringTheWalk) {
        ASSERT_FALSE(GameMgr::IsActivityDownloaded(kPass)) << "the content came before the walk's end";
        driver.WaitUntil("the pass's content", [] { return GameMgr::IsActivityDownloaded(kPass); }, 60);
        driver.Step(2);
        EXPECT_TRUE(events.IsActivityClosed(kPass)) << "opened by its content's arrival after the walk";
        EXPECT_FALSE(shown()) << "a closed pass's button shown";
        VisitAgain();
    }
    driver.Step(4);
    EXPECT_FALSE(events.IsActivityClosed(kPass));
    EXPECT_TRUE(shown());
}

INSTANTIATE_TEST_SUITE_P(EventDownloads, EventContentArrival,
                         testing::Values(Arrival{"DuringTheWalk", true}, Arrival{"AfterTheWalk", false, 5}),
                         [](const testing::TestParamInfo<Arrival>& info) { return std::string(info.param.name); });
