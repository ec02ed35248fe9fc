// A player who comes back after a week, five months or a year finds running every event that a new player finds
// running on that day: each event whose record stands in a period that has ended settles that period once, paying
// what it owes once, and the running period opens. One save goes through all three gaps, each a launch of its own.
#include "../game/KilledGame.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/BaseAlert.h"
#include "lab/Driver.h"
#include "lab/EventLedger.h"
#include "lab/EveryEvent.h"
#include "lab/Popups.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

// Named, as the folder's tests are compiled together: its helpers' names are its own.
namespace returning_player {

constexpr int kLevel = 50;
// The album is named beside the kinds.
constexpr std::string_view kAlbum = "Album";

int64_t NoonOf(std::chrono::year_month_day day) {
    using namespace std::chrono;
    return (sys_days{day} + hours{12}).time_since_epoch() / milliseconds{1};
}

// The kinds whose row opens them in windows of the calendar (dates, weekdays, months, days, periods), found from
// what is built.
std::vector<ActivityType> CalendarKinds() {
    constexpr int kCalendarCodes[] = {4, 5, 6, 8, 9, 10, 11};
    std::vector<ActivityType> kinds;
    for (const ActivityType type : EnumValues<ActivityType>()) {
        const ActivityListVo* row = ActivityHookTable::IsBuilt(type) ? ActivityListCFG::getVo(int(type)) : nullptr;
        if (!row) continue;
        for (const std::string& part : Strings::Split(row->StartType, '|')) {
            const std::optional<int> code = Strings::ParseInt(Strings::Split(part, '_').front());
            if (code && std::ranges::find(kCalendarCodes, *code) != std::end(kCalendarCodes)) {
                kinds.push_back(type);
                break;
            }
        }
    }
    return kinds;
}

bool Runs(ActivityType type) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    return info.State != ActivityInfo::kClosed && (info.EndTime <= 0 || info.EndTime > TimeU::Now());
}

// The album runs in the season of the calendar, or waits for its start notice there.
bool AlbumRuns() {
    CardMgr& cards = *CardMgr::Instance();
    const int running = cards.CalcSeasonId();
    const int period = PlayerData::GetPlayerCardData().PeriodId;
    return running >= 1 && cards.GetSeasonId() == running && (period == 0 || period == cards.GetPeriodId(running));
}

std::string Running() {
    std::string names = AlbumRuns() ? std::string(kAlbum) : "";
    for (const ActivityType type : CalendarKinds())
        if (Runs(type)) names += " " + EnumName(type);
    return names;
}

std::set<std::string> Names(const std::string& text) {
    const std::vector<std::string> words = Strings::Words(text);
    return {words.begin(), words.end()};
}

// What a player taps to go on: a reward's collect or a notice's confirm, then the lab's go-on controls.
std::vector<std::string_view> GoOn() {
    std::vector<std::string_view> names = {"GetBtn", "sureBtn"};
    names.insert(names.end(), Driver::GoOnControlNames().begin(), Driver::GoOnControlNames().end());
    return names;
}

// The controls of the window that a player tries, in turn: its go-on controls, the back key (none), then the others
// from the top down, as a guide's target lies over its background and a leave question's confirm follows its cancel.
std::vector<Ref<Node>> Choices(Driver& driver, const Ref<BaseAlert>& window) {
    std::vector<Ref<Node>> mine;
    for (const Ref<Node>& control : driver.ReachableControls())
        if (window && control->IsChildOf(window->node)) mine.push_back(control);
    std::vector<Ref<Node>> choices;
    for (const std::string_view name : GoOn())
        for (const Ref<Node>& control : mine)
            if (control->Name() == name) choices.push_back(control);
    choices.push_back(nullptr);
    for (auto control = mine.rbegin(); control != mine.rend(); ++control)
        if (std::ranges::find(choices, *control) == choices.end()) choices.push_back(*control);
    return choices;
}

// Goes through the home screen's pop-ups as a player who takes what each brings, until the walk has ended and none
// has come for two seconds: a window met again is given its next choice. `stop` ends the walk as the window it names
// shows.
void TakePopups(Driver& driver, const std::function<bool(const std::string& top)>& stop = {}) {
    constexpr float kPatience = 150;
    std::map<std::string, size_t> tries;
    WalkThePopups(driver, kPatience, [&](const std::string& top) {
        if (stop && stop(top)) return true;
        const std::vector<Ref<Node>> choices = Choices(driver, driver.Window(top));
        const Ref<Node> choice = choices.at(tries[top]++ % choices.size());
        if (choice)
            driver.Tap(choice);
        else
            driver.PressBack();
        return false;
    });
}

// What runs for a new player at that level on that day, after the first look at home. One who has met a merge board,
// as the returning player has: the first board a player meets is the second generation's, whatever the calendar runs.
std::string RunningForANewPlayer(int level, int64_t day) {
    KilledGame fresh;
    EXPECT_TRUE(fresh.Play(
        [&](Driver& driver) {
            driver.SaveAtSecondRoom(level);
            PlayerData::GetActivityData().MergeTotalOpenTimes = 1;
            PlayerData::GetActivityData().SaveData();
            driver.Launch();
            driver.WaitForHome();
            TakePopups(driver);
            Files::Write(fresh.folder + "/running", Running());
        },
        day));
    return Files::Read(fresh.folder + "/running").value_or("");
}

// After the pop-ups the returning player looks at what home still shows of an ended period, where its text has the
// player's look settle it (a mission's last look, the ladder's places to claim on the rank tab), and takes it. With
// `stopAtTheClaim` the look ends as soon as the ladder's places are claimed, and says so.
bool LookAtWhatEnded(Driver& driver, const std::set<std::string>& expected, bool stopAtTheClaim = false) {
    const Ref<MainScene> home = MainScene::Instance();
    for (const ActivityType type : CalendarKinds()) {
        if (!expected.contains(EnumName(type)) || Runs(type)) continue;
        if (type == ActivityType::LadderTournament) {
            driver.Tap("RankTab/Hit");
            driver.Wait(3);
            if (const Ref<Node> claim = driver.Find("ladderClaimBtn"); claim && driver.ReachablePoint(claim)) {
                driver.Tap(claim);
                if (stopAtTheClaim) {
                    driver.Step();
                    return true;
                }
            }
            TakePopups(driver);
            driver.Tap("HomeTab/Hit");
            driver.Wait(2);
            continue;
        }
        const Ref<ActivityButton> button = home && home->mainSceneUI ? home->mainSceneUI->ActivityBtn(type) : nullptr;
        if (!button || !driver.ReachablePoint(button->node)) continue;
        driver.Tap(button->node);
        TakePopups(driver);
    }
    return false;
}

struct Return {
    std::set<std::string> running;
    // Per event, the commits that changed the wallet with its saved state: what it paid.
    std::map<ActivityType, int> paid;
    bool walked = false;  // the home screen's walk through its pop-ups came to its end
    bool stopped = false; // the launch was killed before the end of its walk
    int albumPaid = 0;    // the album's set reward owed from an earlier period, shown as it pays
};

// The windows that end a launch early as they show, and the claim of the ladder's places: the game is killed there.
struct Stop {
    std::vector<std::string_view> at;
    bool atTheLadderClaim = false;
};

// The returning player's launch on that day, through the first look at home and at what stayed of ended periods that
// a new player has running, or until the stop's window shows.
Return ComeBack(KilledGame& save, int64_t day, const std::set<std::string>& expected, Stop stop = {}) {
    const std::string notes = save.folder + "/return";
    Files::Remove(notes);
    EXPECT_TRUE(save.Play(
        [&](Driver& driver) {
            EventLedger::Claims claims;
            claims.Look(false);
            claims.LookAtEveryCommit();
            driver.Launch();
            driver.WaitForHome();
            bool stopped = false;
            int albumPaid = 0;
            std::string last;
            TakePopups(driver, [&](const std::string& top) {
                if (top == "CardSetCompletedAlert" && last != top) ++albumPaid;
                last = top;
                stopped = std::ranges::find(stop.at, top) != stop.at.end();
                return stopped;
            });
            if (!stopped) stopped = LookAtWhatEnded(driver, expected, stop.atTheLadderClaim);
            Files::Write(notes,
                         Format("{0}\n{1}\n{2} {3} {4}", Running(), EventLedger::Claims::Describe(claims.Counts()),
                                GameMgr::PopAlertOver ? 1 : 0, stopped ? 1 : 0, albumPaid));
        },
        day));
    const std::vector<std::string> lines = Strings::Split(Files::Read(notes).value_or(""), '\n');
    Return back;
    if (lines.size() < 3) return back;
    back.running = Names(lines[0]);
    EventLedger::Claims::Add(back.paid, lines[1]);
    const std::vector<std::string> flags = Strings::Words(lines[2]);
    back.walked = flags.size() > 0 && flags[0] == "1";
    back.stopped = flags.size() > 1 && flags[1] == "1";
    back.albumPaid = flags.size() > 2 ? Strings::ParseInt(flags[2]).value_or(0) : 0;
    return back;
}

std::string Listed(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += " " + name;
    return text;
}

// March at the level, with every event that its rules open there, three levels of the pass left unclaimed, and the
// merge boards played (their tutorials do not come again over what they left); with `owingTheAlbum`, the album owes
// the reward of a set completed in March, whose window did not come to pay it.
testing::AssertionResult LeaveMarch(KilledGame& save, int level, bool owingTheAlbum = false) {
    using namespace std::chrono;
    return save.Play(
        [&](Driver& driver) {
            // The pass's season has run on the player's earlier visits: its content is on the device.
            driver.SaveAtSecondRoom(level);
            driver.FetchEventContent(ActivityType::BattlePass);
            driver.Launch();
            driver.WaitForHome();
            TakePopups(driver);
            ActivityMgr::AddBattlePassActivityItems(6);
            ActivityData& events = PlayerData::GetActivityData();
            for (const ActivityType board : {ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3,
                                             ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6})
                events.SetActivityGuideState(board, 100);
            events.SaveData();
            if (owingTheAlbum) CardMgr::Instance()->RecordBigReward();
            driver.Step();
        },
        NoonOf(2027y / March / 10d));
}

// After each gap the returning player finds what a new player finds, and the pass pays what its ended season left once
// (three levels' rewards after the first gap, its first level's after the others): after the five months the game is
// killed as the pass shows what it paid, and the launch after it pays nothing more. At level 50, and at the level from
// which every event can be open.
class ReturningPlayerAtLevel : public testing::TestWithParam<int> {};

TEST_P(ReturningPlayerAtLevel, FindsEveryEventThatANewPlayerFindsAfterEachGap) {
    using namespace std::chrono;
    const int level = GetParam();
    KilledGame save;
    ASSERT_TRUE(LeaveMarch(save, level));

    struct Gap {
        year_month_day day;
        bool killedAsThePassPays;
    };
    for (const Gap gap :
         {Gap{2027y / March / 17d, false}, Gap{2027y / August / 17d, true}, Gap{2028y / August / 17d, false}}) {
        const int64_t day = NoonOf(gap.day);
        SCOPED_TRACE(TimeU::UtcStampText(day));
        const std::set<std::string> expected = Names(RunningForANewPlayer(level, day));
        std::map<ActivityType, int> paid;
        if (gap.killedAsThePassPays) {
            const Return killed = ComeBack(save, day, expected, {.at = {"BattlePassFinishedAlert"}});
            EXPECT_EQ(killed.paid.contains(ActivityType::BattlePass), true) << "settled before its window shows";
            paid = killed.paid;
        }
        const Return back = ComeBack(save, day, expected);
        EXPECT_TRUE(back.walked);
        for (const auto& [kind, count] : back.paid) paid[kind] += count;
        EXPECT_EQ(paid[ActivityType::BattlePass], 1);
        std::set<std::string> missing;
        std::ranges::set_difference(expected, back.running, std::inserter(missing, missing.end()));
        EXPECT_THAT(missing, testing::IsEmpty())
            << "a new player has" << Listed(expected) << "; the returning one" << Listed(back.running);
    }
}

INSTANTIATE_TEST_SUITE_P(ReturningPlayer, ReturningPlayerAtLevel, testing::Values(kLevel, EveryEvent::kLevel));

// What an ended period left owed is paid once, whatever kills come between: the pass's levels at its season's end,
// the ladder's places of its ended week and the album's set reward owed from a set completed in March, which the next
// season keeps. One save comes back through each gap in one launch; its copy is killed as each window that pays
// shows and as the ladder's places are claimed, and started again until a launch pays nothing more. Both are paid
// alike.
TEST(ReturningPlayer, AKillAsAnEndedPeriodPaysLosesNothingAndPaysNothingTwice) {
    using namespace std::chrono;
    KilledGame whole, killed;
    ASSERT_TRUE(LeaveMarch(whole, kLevel, true));
    std::filesystem::copy(whole.folder, killed.folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const Stop paying{.at = {"BattlePassFinishedAlert", "CardSetCompletedAlert"}, .atTheLadderClaim = true};
    for (const year_month_day gap : {2027y / March / 17d, 2027y / August / 17d, 2028y / August / 17d}) {
        const int64_t day = NoonOf(gap);
        SCOPED_TRACE(TimeU::UtcStampText(day));
        const std::set<std::string> expected = Names(RunningForANewPlayer(kLevel, day));
        const Return once = ComeBack(whole, day, expected);
        EXPECT_TRUE(once.walked);
        const auto count = [](const Return& back, ActivityType kind) {
            return back.paid.contains(kind) ? back.paid.at(kind) : 0;
        };
        int pass = 0, ladder = 0, album = 0, kills = 0;
        for (bool again = true; again && kills < 6;) {
            const Return back = ComeBack(killed, day, expected, paying);
            pass += count(back, ActivityType::BattlePass);
            ladder += count(back, ActivityType::LadderTournament);
            album += back.albumPaid;
            again = back.stopped;
            kills += again;
        }
        EXPECT_EQ(pass, 1) << "the pass across " << kills << " kills";
        EXPECT_EQ(ladder, count(once, ActivityType::LadderTournament)) << "the ladder across " << kills << " kills";
        EXPECT_GE(ladder, 1) << "the ladder's ended week";
        EXPECT_EQ(album, once.albumPaid) << "the album's owed reward across " << kills << " kills";
        EXPECT_EQ(count(once, ActivityType::BattlePass), 1);
        EXPECT_EQ(once.albumPaid, gap == 2027y / March / 17d ? 1 : 0);
    }
}

// An album one season behind is not settled at the start: its end notice is due, and the card tab shows it rather
// than the ended season's "Season over", then the running season's start notice once its content has come. A second
// look at the tab shows neither again.
TEST(ReturningPlayer, AnAlbumASeasonBehindEndsOnItsTabAndTheRunningSeasonStarts) {
    using namespace std::chrono;
    KilledGame save;
    ASSERT_TRUE(save.Play(
        [](Driver& driver) {
            driver.LaunchToHome(kLevel);
            TakePopups(driver);
        },
        NoonOf(2027y / March / 10d)));
    const std::string notes = save.folder + "/album";
    ASSERT_TRUE(save.Play(
        [&](Driver& driver) {
            driver.Launch();
            driver.WaitForHome();
            TakePopups(driver);
            CardMgr& cards = *CardMgr::Instance();
            const int ended = PlayerData::GetPlayerCardData().PeriodId;
            const bool endDue = cards.CanOpenEndNotifyAlert();
            driver.Tap("CardTab/Hit");
            driver.WaitForWindow("CardEndNotifyAlert");
            driver.Wait(1);
            driver.Tap("CardEndNotifyAlert/_continueBtn");
            driver.WaitForWindow("CardStartNotifyAlert", 60);
            const int running = PlayerData::GetPlayerCardData().PeriodId;
            driver.Wait(1);
            driver.Tap("CardStartNotifyAlert/_continueBtn");
            driver.WaitForWindow("OpenCardPackAlert");
            TakePopups(driver);
            driver.Tap("HomeTab/Hit");
            driver.Wait(2);
            driver.Tap("CardTab/Hit");
            driver.Wait(3);
            Files::Write(notes, Format("{0} {1} {2} {3} {4} {5}", ended, int(endDue), running,
                                       cards.GetPeriodId(cards.CalcSeasonId()), int(AlbumRuns()), driver.PopupCount()));
        },
        NoonOf(2027y / April / 5d)));
    EXPECT_EQ(Files::Read(notes).value_or(""), "11 1 12 12 1 0")
        << "the ended period, its notice due at home, the period after the notice, the calendar's, the album running, "
           "and nothing shown again";
}

} // namespace returning_player
