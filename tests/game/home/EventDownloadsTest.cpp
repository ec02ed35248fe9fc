// The home screen's refresh once an event's content has arrived: every kind the download agents name brings its
// button up then, rather than at the next refresh of all buttons.
#include "HomeVisit.h"

#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/player/ActivityData.h"
#include "game/resources/download/ActivityContent.h"
#include "lab/EveryEvent.h"
#include "services/core/ServiceLink.h"

#include <gmock/gmock.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

namespace {

class EventDownloads : public HomeVisit {};

int ContentKey(ActivityType type) {
    return int(type) + 10000 * int(PlayerData::GetActivityData().GetActivityTheme(type));
}

// The kinds whose button at home waits for remote content: ActivityContent's rows that name a button.
std::set<ActivityType> KindsWithContentAndAButton() {
    std::set<ActivityType> kinds;
    for (const ActivityContent& content : ActivityContent::All())
        if (content.layoutNode) kinds.insert(content.type);
    return kinds;
}

// The kinds that have a button of their own in the home screen's layout.
std::set<ActivityType> KindsWithAButton() {
    CfgFiles::LoadAll();
    std::set<ActivityType> kinds;
    for (const auto& [key, row] : ActivityLayoutCFG::items)
        if (const ActivityType type = ActivityEntries::ButtonType(row.NodeName); type != ActivityType::None)
            kinds.insert(type);
    return kinds;
}

}

// Every event whose button waits for its content brings it up once the content has arrived, and no other kind's
// arrival refreshes anything: walked over every kind the game has, so a new event's missing refresh, or a row that
// answers one kind too many, is named.
TEST(EventDownloadRows, EveryKindWithContentAndAButtonRefreshesOnItsContent) {
    const std::set<ActivityType> withContent = KindsWithContentAndAButton();
    ASSERT_FALSE(withContent.empty());
    for (const ActivityType type : EnumValues<ActivityType>()) {
        const ActivityRefresh* arrived = ActivityEntries::DownloadRefreshOf(type);
        if (withContent.contains(type))
            EXPECT_TRUE(arrived && arrived->onDownload)
                << EnumName(type) << " has remote content and a button (its ActivityContent row) but nothing brings "
                << "the button up once the content arrives: give its ACTIVITY_REFRESH row an .onDownload";
        else
            EXPECT_FALSE(arrived && arrived->onDownload)
                << EnumName(type) << " refreshes on the arrival of content that no button of its own waits for: list "
                << "its content and button (ACTIVITY_CONTENT({type, \"Btn\", &List...})), or drop the .onDownload";
    }
}

// A refresh of one kind runs only for kinds that have a button of their own to draw; any other kind draws no button
// and goes straight to the cap. The offers drawn only with all buttons (the spin wheel, the newbie and weekend
// offers) answer none.
TEST(EventDownloadRows, AKindRefreshedAloneHasAButtonOfItsOwn) {
    const std::set<ActivityType> withButton = KindsWithAButton();
    ASSERT_FALSE(withButton.empty());
    int alone = 0;
    for (const ActivityType type : EnumValues<ActivityType>()) {
        const ActivityRefresh* refresh = ActivityEntries::RefreshOf(type);
        if (!refresh || !refresh->update) continue;
        ++alone;
        EXPECT_TRUE(withButton.contains(type))
            << EnumName(type) << " is answered by a refresh alone but has no button of its own in ActivityLayout.csv";
    }
    EXPECT_GT(alone, 0);
    std::map<ActivityType, int> answered;
    for (const ActivityRefresh* refresh : ActivityEntries::Refreshes())
        for (const ActivityType type : refresh->answers) ++answered[type];
    for (const auto& [type, rows] : answered) EXPECT_EQ(rows, 1) << EnumName(type) << " is answered by several rows";
    for (const ActivityType offer : {ActivityType::Spin, ActivityType::NewbieGift1, ActivityType::WeekendGift})
        EXPECT_EQ(ActivityEntries::RefreshOf(offer), nullptr) << EnumName(offer) << " answers a refresh alone";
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

// The pass runs that day at this level, and its content is not on the device. Its arrival does not open it itself:
// content that comes while the walk is held opens it at the walk's end, with its button, and content that comes
// after the walk has the events looked at again as it comes, so the pass opens in that visit all the same.
TEST_P(EventContentArrival, ARunningEventOpensInTheVisitItsContentComesIn) {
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
        EXPECT_TRUE(events.IsActivityClosed(kPass));
        EXPECT_FALSE(shown()) << "a closed pass's button shown";
        driver.WaitUntil("the pass's content", [] { return GameMgr::IsActivityDownloaded(kPass); }, 60);
    }
    driver.Step(4);
    EXPECT_FALSE(events.IsActivityClosed(kPass));
    EXPECT_TRUE(shown());
}

INSTANTIATE_TEST_SUITE_P(EventDownloads, EventContentArrival,
                         testing::Values(Arrival{"DuringTheWalk", true}, Arrival{"AfterTheWalk", false, 5}),
                         [](const testing::TestParamInfo<Arrival>& info) { return std::string(info.param.name); });
