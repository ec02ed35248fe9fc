// A new player meets every themed event in each look its calendar gives it. An event waits for its content before
// it opens, and its content comes in the look that its calendar gives it on the day; so on the first day of each of
// its look windows on which its rows let it open (or let one of the events that stand in for it open, as the second
// merge board does for a player's first merge event), one of them is open by the next visit home, in that look.
// The events, looks and windows are read from the rows, one new player a window at levels 60 and 300.
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"
#include "lab/Workers.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using enum ActivityType;

constexpr int64_t kDayMs = 24 * 3600 * 1000LL;
constexpr int64_t kNoonFromMorning = 4 * 3600 * 1000LL; // the windows start at 08:00
constexpr int kJobs = 3;
constexpr std::string_view kNeverDue = "never due";

struct LookWindow {
    ActivityType type = None;
    ActivityTheme look = ActivityTheme::None;
    int64_t start = 0, end = 0;
};

// The events that take turns, or share one period, with each themed event: a player's first merge event is the
// second board whichever board is due, and the two holiday gift series and the weekend tiers offer one at a time.
std::vector<ActivityType> StandIns(ActivityType type) {
    if (IsAnyOf(type, Merge, Merge2, Merge4, Merge5)) return {Merge, Merge2, Merge3, Merge4, Merge5, Merge6};
    if (IsAnyOf(type, NewYearGift, MonthlyGift)) {
        std::vector<ActivityType> tiers;
        for (const HolidayGiftPeriodOwner owner : {HolidayGiftPeriodOwner::NewYear, HolidayGiftPeriodOwner::Monthly})
            for (const ActivityType tier : ActivityMgr::GetHolidayGiftTierTypes(owner)) tiers.push_back(tier);
        return tiers;
    }
    if (type == WeekendGift)
        return {WeekendGift,  WeekendGift2, WeekendGift3, WeekendGift4,
                WeekendGift5, WeekendGift6, WeekendGift7, WeekendGift8};
    return {type};
}

// Every look window in the rows of the themed events; in a game of its own, as reading the tables starts one.
std::vector<LookWindow> LookWindows() {
    std::vector<LookWindow> windows;
    std::string listed;
    RunInWorkers(
        1, 1,
        [](int) {
            Driver driver;
            driver.OpenStage();
            std::ostringstream out;
            for (const ActivityListVo& row : ActivityListCFG::Rows()) {
                if (!ActivityMgr::IsActivityTheme(ActivityType{row.Id})) continue;
                for (const std::string& window : Strings::Split(row.Theme, '|')) {
                    const std::vector<std::string> parts = Strings::Split(window, ',');
                    if (parts.size() != 3) continue;
                    out << row.Id << ' ' << parts[0] << ' ' << TimeU::ParseUtcStamp(parts[1]).value_or(0) << ' '
                        << TimeU::ParseUtcStamp(parts[2]).value_or(0) << '\n';
                }
            }
            return out.str();
        },
        [&](int, const WorkerResult& result) { listed = result.text; });
    std::istringstream in(listed);
    for (int type, look; in >> type;) {
        LookWindow window{.type = ActivityType{type}};
        in >> look >> window.start >> window.end;
        window.look = ActivityTheme{look};
        windows.push_back(window);
    }
    return windows;
}

// The checks that a visit home starts with. The windows that came up stay: a board's first lesson waits for the
// player, who never leaves home in the middle of one.
void VisitHomeAgain(Driver& driver) {
    MainScene::Instance()->mainSceneUI->CheckActivity(true);
    PlayerData::GetActivityData().SaveData();
    driver.Wait(3);
}

// A new player at `level` looks in at home every day of the window from its first noon on. On the first day that the
// rows open the event or one of its stand-ins, and once the content asked for has come, the next visit finds one of
// them open; and on the first day that the event itself is open by its rows, it is open in its look, and its run
// holds over the next visits. Empty when so; kNeverDue when no day of the window opens any of them.
std::string MeetWindow(const LookWindow& window, int level) {
    const int64_t first = window.start + kNoonFromMorning;
    Driver driver({.now = first});
    driver.LaunchToHome(level);
    const ActivityData& events = PlayerData::GetActivityData();
    const std::vector<ActivityType> standIns = StandIns(window.type);
    const auto isDue = [](ActivityType type) {
        int64_t end = -1;
        bool completed = false;
        return ActivityMgr::IsActivityCanOpen(type, false, end, completed, 0);
    };
    bool metStandIns = false;
    for (int64_t day = first; day < window.end; day += kDayMs) {
        if (day != first) {
            driver.SetClock(day);
            VisitHomeAgain(driver);
        }
        // What the visit asked for comes, and the next visit finds it.
        driver.Wait(10);
        VisitHomeAgain(driver);
        const std::string when = TimeU::UtcStampText(day);
        std::vector<std::string> due;
        for (const ActivityType type : standIns)
            if (isDue(type)) due.push_back(EnumName(type));
        if (!due.empty() && !metStandIns) {
            if (std::ranges::all_of(standIns, [&](ActivityType type) { return events.IsActivityClosed(type); }))
                return Format("on {0} its rows open {1}, and none is open", when, Strings::Join(due, " "));
            metStandIns = true;
        }
        if (!isDue(window.type) || events.IsActivityClosed(window.type)) continue;
        const ActivityInfo info = events.GetActivityInfo(window.type);
        if (ActivityTheme{info.Theme} != window.look)
            return Format("on {0} it is open in the look {1}", when, ActivityTheme{info.Theme});
        // Its run holds over the visits after it: a run in a look that the event's own rule refuses would start
        // afresh at each visit.
        VisitHomeAgain(driver);
        VisitHomeAgain(driver);
        if (const int times = events.GetActivityInfo(window.type).OpenTimes; times != info.OpenTimes)
            return Format("on {0} a visit home starts it afresh, opened {1} times", when, times);
        return {};
    }
    return metStandIns ? std::string() : std::string(kNeverDue);
}

class LookOpenings : public testing::TestWithParam<int> {};

}

TEST_P(LookOpenings, ANewPlayerFindsEachThemedEventOpenInEveryLookOfItsRows) {
    const int level = GetParam();
    const std::vector<LookWindow> windows = LookWindows();
    ASSERT_FALSE(windows.empty());
    std::set<ActivityType> met;
    RunInWorkers(
        int(windows.size()), kJobs, [&](int task) { return MeetWindow(windows[size_t(task)], level); },
        [&](int task, const WorkerResult& result) {
            const LookWindow& window = windows[size_t(task)];
            if (result.succeeded && result.faults == 0 && result.text.empty()) met.insert(window.type);
            EXPECT_TRUE(result.succeeded && result.faults == 0 && (result.text.empty() || result.text == kNeverDue))
                << EnumName(window.type) << " in the look " << EnumName(window.look) << " from "
                << TimeU::UtcStampText(window.start) << " at level " << level << ": " << result.text;
        });
    // Each event's rows open it in one of its windows at least, so that each is met.
    for (const LookWindow& window : windows) EXPECT_TRUE(met.contains(window.type)) << EnumName(window.type);
}

// A new player's first visit opens what the rows open that day, whatever content each event waits on: its own, or
// another's, as the board the rows open waits on the second board's content for a player's first merge board; and
// content comes after the walk as well as during it. So a merge board is open on each day the rows open one, and
// the visits after it, on the same day, open nothing that the first left closed. A day a week through a year.
TEST_P(LookOpenings, ANewPlayersFirstVisitOpensWhatTheRowsOpenThatDay) {
    const int level = GetParam();
    const int64_t yearStart = TimeU::ParseUtcStamp("2027-01-01T12:00:00Z").value_or(0);
    constexpr int kWeeks = 53;
    RunInWorkers(
        kWeeks, kJobs,
        [&](int week) {
            Driver driver({.now = yearStart + week * 7 * kDayMs});
            driver.LaunchToHome(level);
            driver.Wait(10);
            const ActivityData& events = PlayerData::GetActivityData();
            std::vector<std::string> faults;
            const std::vector<ActivityType> boards = StandIns(Merge2);
            std::vector<std::string> due;
            for (const ActivityType type : boards) {
                int64_t end = -1;
                bool completed = false;
                if (ActivityMgr::IsActivityCanOpen(type, false, end, completed, 0)) due.push_back(EnumName(type));
            }
            if (!due.empty() &&
                std::ranges::all_of(boards, [&](ActivityType type) { return events.IsActivityClosed(type); }))
                faults.push_back(Format("its rows open {0}, and none is open", Strings::Join(due, " ")));
            std::vector<ActivityType> closed;
            for (const ActivityType type : EnumValues<ActivityType>())
                if (events.IsActivityClosed(type)) closed.push_back(type);
            // Twice: what a visit opens may let another event ask for its content.
            VisitHomeAgain(driver);
            VisitHomeAgain(driver);
            std::vector<std::string> later;
            for (const ActivityType type : closed)
                if (!events.IsActivityClosed(type)) later.push_back(EnumName(type));
            if (!later.empty()) faults.push_back(Format("the next visits open {0}", Strings::Join(later, " ")));
            return Strings::Join(faults, "; ");
        },
        [&](int week, const WorkerResult& result) {
            EXPECT_TRUE(result.succeeded && result.faults == 0 && result.text.empty())
                << TimeU::UtcStampText(yearStart + week * 7 * kDayMs) << " at level " << level << ": " << result.text;
        });
}

INSTANTIATE_TEST_SUITE_P(, LookOpenings, testing::Values(60, 300),
                         [](const testing::TestParamInfo<int>& info) { return Format("Level{0}", info.param); });
