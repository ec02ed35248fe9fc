// A player who comes back after a week, five months or a year finds running every event that a new player finds
// running on that day: each event whose record stands in a period that has ended settles that period once, paying
// what it owes once, and the running period opens. One save goes through all three gaps. The new player and the
// returning one both hold every event's content, so every event that the calendar runs that day is compared.
#include "../game/KilledGame.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/merge/gen6/Merge6Board.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/download/ActivityContent.h"
#include "game/shop/IapMgr.h"
#include "game/ui/windows/BaseAlert.h"
#include "lab/Driver.h"
#include "lab/EventLedger.h"
#include "lab/EveryEvent.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/bot/Bot.h"
#include "lab/teams/TeamWorld.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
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

// A new save's first launch, in the world that a new game starts in: the starter players and teams, with the jobs that
// keep them. The databases are kept in the save's folder, so a team joined stays the player's across launches and
// gaps; later launches find that world as it was left, without the jobs, whose runs (as many as the launches, which the
// kills make more of) would otherwise move the boards of one save's world and not the other's.
void LaunchInANewWorld(Driver& driver) {
    TeamWorld::UseStarterWorld();
    driver.Launch();
}

// The player at home joins a team of twelve, which takes part in every team event.
void JoinATeam(Driver& driver) { TeamWorld::JoinStarterTeam(driver, "GoldenHive"); }

// The kinds that the calendar runs on this day: one of the open conditions of their row holds now and gives the run
// an end (a date, a weekday, a month, a day, a period). Asked of the game's own check, as a look ahead, which writes
// nothing.
std::vector<ActivityType> CalendarKinds() {
    std::vector<ActivityType> kinds;
    ActivityData& events = PlayerData::GetActivityData();
    for (const ActivityType type : EnumValues<ActivityType>()) {
        const ActivityListVo* row = ActivityHookTable::IsBuilt(type) ? ActivityListCFG::getVo(int(type)) : nullptr;
        if (!row) continue;
        for (const std::string& part : Strings::Split(row->StartType, '|')) {
            int64_t end = -1;
            if (events.CheckActivityOpenCondition(*row, part, end, 1) && end >= 1) {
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

// The days of the returning player's three gaps (a week, five months and a year after March), each moved on to the
// first noon at which the calendar runs a team event, one after the other, so that each of them runs on the day after
// one gap, earns there, and is met ended after the next (the treasure, which March runs, after the last). Read from
// the game's own rules, in a game of its own.
struct Gap {
    std::chrono::year_month_day from;
    ActivityType teamEvent;
};
constexpr Gap kGaps[] = {{std::chrono::year{2027} / 3 / 17, ActivityType::TeamBattle},
                         {std::chrono::year{2027} / 8 / 17, ActivityType::TeamTournament},
                         {std::chrono::year{2028} / 8 / 17, ActivityType::TeamTreasure}};

std::vector<int64_t> GapDays() {
    using namespace std::chrono;
    KilledGame calendar;
    const std::string notes = calendar.folder + "/days";
    EXPECT_TRUE(calendar.Play([&](Driver& driver) {
        driver.OpenStage();
        std::string found;
        for (const Gap& gap : kGaps)
            for (int later = 0; later < 7; ++later) {
                const int64_t noon = NoonOf(year_month_day{sys_days{gap.from} + days{later}});
                TimeU::TravelTo(noon);
                const std::vector<ActivityType> kinds = CalendarKinds();
                if (std::ranges::find(kinds, gap.teamEvent) == kinds.end()) continue;
                found += std::to_string(noon) + " ";
                break;
            }
        Files::Write(notes, found);
    }));
    std::vector<int64_t> days;
    for (const std::string& day : Strings::Words(Files::Read(notes).value_or("")))
        days.push_back(Strings::ParseInt64(day).value_or(0));
    EXPECT_EQ(days.size(), std::size(kGaps)) << "a day in the week after each gap's date runs its team event";
    return days;
}

// The team events whose record still stands in a period that has ended: the window that settles it has not come.
std::string TeamEventsLeftEnded() {
    std::string names;
    for (const ActivityType type :
         {ActivityType::TeamTreasure, ActivityType::TeamBattle, ActivityType::TeamTournament}) {
        const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
        if (info.State != ActivityInfo::kClosed && info.EndTime > 0 && info.EndTime <= TimeU::Now())
            names += " " + EnumName(type);
    }
    return names;
}

// The album runs in the season of the calendar, or waits for its start notice there.
bool AlbumRuns() {
    CardMgr& cards = *CardMgr::Instance();
    const int running = cards.CalcSeasonId();
    const int period = PlayerData::GetPlayerCardData().PeriodId;
    return running >= 1 && cards.GetSeasonId() == running && (period == 0 || period == cards.GetPeriodId(running));
}

// A running event's button on the home screen, named apart from the event: the event's record may run while home
// still has no way into it.
constexpr std::string_view kButton = "button:";

// A column shows at most five buttons, the highest slots first: a button that the cap keeps back behind five others
// counts as shown, as which events share a column's five places differs with what the player has met.
bool ButtonShows(ActivityType type) {
    const Ref<MainScene> home = MainScene::Instance();
    const Ref<MainSceneUI> screen = home ? home->mainSceneUI : nullptr;
    const Ref<ActivityButton> button = screen ? screen->ActivityBtn(type) : nullptr;
    if (!button) return false;
    if (button->node->ActiveInHierarchy()) return true;
    const bool left = button->inLeftColumn.value_or(false);
    const std::vector<Ref<Node>>& column = left ? screen->leftBtnList : screen->rightBtnList;
    const auto shown = std::ranges::count_if(column, [](const Ref<Node>& node) { return node && node->ActiveSelf(); });
    return shown >= (left ? MainSceneUI::maxLeftShowActivityCount : MainSceneUI::maxRightShowActivityCount) &&
           Runs(type);
}

// The events running, and the home buttons of those among them that home shows.
std::string Running() {
    std::string names = AlbumRuns() ? std::string(kAlbum) : "";
    for (const ActivityType type : CalendarKinds()) {
        if (!Runs(type)) continue;
        names += " " + EnumName(type);
        if (ButtonShows(type)) names += " " + std::string(kButton) + EnumName(type);
    }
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

using WindowTest = std::function<bool(const std::string& top)>;

// Goes through the home screen's pop-ups as a player who takes what each brings, until the walk has ended and none
// has come for two seconds: a window met again is given its next choice. `stop` ends the walk as the window it names
// shows, `stopAfterTap` a frame after the player's answer to it.
void TakePopups(Driver& driver, const WindowTest& stop = {}, const WindowTest& stopAfterTap = {}) {
    constexpr float kPatience = 150;
    std::map<std::string, size_t> tries;
    // A player gives a window a moment to offer its way on (a reveal holds its claim back) before answering it, so
    // that the answer does not hang on how far its opening had come when the player looked.
    constexpr float kReveal = 3, kLook = 0.1f;
    WalkThePopups(driver, kPatience, [&](const std::string& top) {
        if (stop && stop(top)) return true;
        for (float waited = 0; waited < kReveal && !Choices(driver, driver.Window(top)).front(); waited += kLook)
            driver.Wait(kLook);
        const std::vector<Ref<Node>> choices = Choices(driver, driver.Window(top));
        const Ref<Node> choice = choices.at(tries[top]++ % choices.size());
        if (choice)
            driver.Tap(choice);
        else
            driver.PressBack();
        if (stopAfterTap && stopAfterTap(top)) {
            driver.Step();
            return true;
        }
        return false;
    });
}

// Starts the level from its pre-level window: beside an offered advert the play button is the small one.
void PressPlay(Driver& driver) {
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1);
    const Ref<Node> play = driver.Find("GameStartAlert/playButton");
    driver.Tap(play && driver.ReachablePoint(play) ? "GameStartAlert/playButton" : "GameStartAlert/playSmallButton");
    driver.WaitForScene("LevelScene", 60);
}

// Taps on past what shows until `ready`: the go-on controls of whatever window came.
void GoOnUntil(Driver& driver, std::string_view what, const std::function<bool()>& ready) {
    driver.WaitUntil(
        what,
        [&] {
            if (ready()) return true;
            const std::vector<std::string_view> goOn = GoOn();
            for (const Ref<Node>& control : driver.ReachableControls())
                if (std::ranges::find(goOn, control->Name()) != goOn.end()) {
                    driver.Tap(control);
                    break;
                }
            return false;
        },
        60);
}

// The next level, played from home by touch until it is won, out of moves playing on with the free extra moves while
// they are offered, and back home through what its end and home then show. False when the bot did not win it.
// `atHome` runs as home is back, before what it shows.
bool PlayTheNextLevel(Driver& driver, const std::function<void()>& atHome = {}, int tries = 4,
                      const WindowTest& atEachWindow = {}) {
    // A window may come at home after the walk (the day's sign-in): it is answered first.
    GoOnUntil(driver, "the start button", [&] {
        const Ref<Node> start = driver.Find("MainSceneUI/startBtn");
        return start && driver.ReachablePoint(start);
    });
    driver.Tap("MainSceneUI/startBtn");
    PressPlay(driver);
    for (int tried = 1;; ++tried) {
        Bot bot(driver);
        if (bot.Play() == BotOutcome::Won) break;
        if (tried == tries) {
            std::cerr << bot.WhyStuck() << "\n";
            return false;
        }
        // Out of moves, the player takes the free extra moves while they are offered, else buys them with coins while
        // it has enough, and plays on: which level it wins in its moves is the deal's luck.
        driver.WaitForWindow("OutOfStepAlert", 30);
        const Ref<Node> free = driver.Find("OutOfStepAlert/freeBtn");
        if (!free || !driver.ReachablePoint(free)) {
            const int coins = PlayerData::GoldCoin();
            for (const char* buy : {"OutOfStepAlert/firstPlayBtn", "OutOfStepAlert/playBtn"})
                if (const Ref<Node> button = driver.Find(buy); button && driver.ReachablePoint(button)) {
                    driver.Tap(button);
                    break;
                }
            driver.Wait(1);
            if (PlayerData::GoldCoin() < coins && !driver.Window("OutOfStepAlert")) continue;
            std::cerr << bot.WhyStuck() << "\n";
            return false;
        }
        driver.Tap(free);
        // The free moves are an advert's: it is watched to its close.
        driver.WaitUntil(
            "the free moves",
            [&] {
                if (const Ref<Node> close = driver.Find("advertCloseBtn"); close && driver.ReachablePoint(close))
                    driver.Tap(close);
                return !driver.Window("OutOfStepAlert") && !driver.Find("advertCloseBtn");
            },
            90);
    }
    // What the win brings over the level before its window (a new win streak's badge) is tapped on past.
    GoOnUntil(driver, "the won window", [&] { return bool(driver.Window("LevelSucessAlert")); });
    const Ref<LevelSucessAlert> won = driver.WaitForWindow("LevelSucessAlert", 60).As<LevelSucessAlert>();
    // An advert may come over the won window first: it is watched to its close.
    const std::string_view goOn =
        won->IsAdvertOffered() ? "LevelSucessAlert/continueSmallBtn_A2" : "LevelSucessAlert/continueBtn";
    driver.WaitUntil(
        "the won window's continue",
        [&] {
            if (const Ref<Node> close = driver.Find("advertCloseBtn"); close && driver.ReachablePoint(close))
                driver.Tap(close);
            const Ref<Node> control = driver.Find(goOn);
            return control && driver.ReachablePoint(control);
        },
        90);
    driver.Tap(goOn);
    driver.WaitForScene("MainScene", 60);
    driver.WaitForHome(60);
    if (atHome) atHome();
    TakePopups(driver, atEachWindow);
    return true;
}

// The merge boards' guides taken, as by a player who has played every board: a board that opens a new run over one
// that closed shows its guide at its first opening, which a player goes through by drags.
void TakeTheBoardsGuides() {
    ActivityData& events = PlayerData::GetActivityData();
    // Each guide a bit, or a step past every step.
    constexpr int kEveryGuide = 127;
    for (const ActivityType board : {ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3,
                                     ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6})
        events.SetActivityGuideState(board, kEveryGuide);
    for (const MergeOrder::GuideType guide : {MergeOrder::GuideType::NormalGuide, MergeOrder::GuideType::CritCoinGuide,
                                              MergeOrder::GuideType::MergePassGuide})
        MergeOrder::SetGuideShown(guide);
    events.SaveData();
}

// Every event's content on the device, as a player who met them holds it.
void FetchEveryEventsContent(Driver& driver) {
    for (const ActivityType type : EnumValues<ActivityType>())
        if (ActivityHookTable::IsBuilt(type) && ActivityContent::Of(type)) driver.FetchEventContent(type);
}

// What runs for a new player at that level on that day, after the first look at home. One who has met a merge board,
// as the returning player has: the first board a player meets is the second generation's, whatever the calendar runs.
std::string RunningForANewPlayer(int level, int64_t day) {
    KilledGame fresh;
    EXPECT_TRUE(fresh.Play(
        [&](Driver& driver) {
            driver.SaveAtSecondRoom(level);
            FetchEveryEventsContent(driver);
            PlayerData::GetActivityData().MergeTotalOpenTimes = 1;
            PlayerData::GetActivityData().SaveData();
            LaunchInANewWorld(driver);
            driver.WaitForHome();
            JoinATeam(driver);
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

// The wallet as saved, in counts: coins, stars, lives and each item held. An item's unlimited use is a time, which the
// kills' own timing moves, and is left out.
using Wallet = std::map<std::string, int64_t>;
Wallet SavedWallet() {
    Wallet wallet{{"coins", Prefs::GetInt("kGoldCoin")},
                  {"stars", Prefs::GetInt("kStarCount")},
                  {"lives", Prefs::GetInt("kLifeCount")}};
    const std::optional<Value> items = Json::Parse(Prefs::GetString("kItemData"));
    if (items && items->IsMap())
        if (const Value& held = items->Member("itemInfoDic"); held.IsMap())
            for (const auto& [id, item] : held.AsMap())
                if (item.Member("itemCount").IsNumber()) wallet["item " + id] = item.Member("itemCount").AsInteger();
    return wallet;
}

std::string Written(const Wallet& wallet) {
    std::string text;
    for (const auto& [name, count] : wallet) text += Format("{0}{1}={2}", text.empty() ? "" : ";", name, count);
    return text;
}

Wallet Read(const std::string& text) {
    Wallet wallet;
    for (const std::string& entry : Strings::Split(text, ';')) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos) continue;
        wallet[entry.substr(0, equals)] = Strings::ParseInt64(entry.substr(equals + 1)).value_or(0);
    }
    return wallet;
}

void Add(Wallet& to, const Wallet& from, int sign = 1) {
    for (const auto& [name, count] : from) to[name] += sign * count;
}

// What a change moved: its counts that are not 0.
Wallet Moved(Wallet change) {
    std::erase_if(change, [](const auto& entry) { return entry.second == 0; });
    return change;
}

// The events whose March period stands ended in their record, holding what it earned, where their rules settle it
// at a later visit: the balloon dog's chests left unclaimed, which the pop-up after the next check grants (the check
// that notices the end leaves them to it); a piggy bank still on sale after its end, with its coins, and a coin
// challenge's last chance to be bought (whose count goes on with each level won, as it may still be bought), each
// until its window has offered it at a visit with room for offers. Each with what it holds, in the wallet's form.
Wallet WaitingOnTheirEndedPeriod() {
    Wallet waiting;
    const ActivityData& events = PlayerData::GetActivityData();
    const auto ended = [&](ActivityType type) {
        const ActivityInfo info = events.GetActivityInfo(type);
        return info.State != ActivityInfo::kClosed && info.EndTime > 0 && info.EndTime <= TimeU::Now();
    };
    if (ended(ActivityType::BalloonDog) && ActivityMgr::CheckNotGainedBalloonDogGifts())
        waiting[EnumName(ActivityType::BalloonDog)] = ActivityMgr::GetBalloonDogUnclaimedRewardCount();
    if (ended(ActivityType::PiggyBank) && events.GetActivityInfo(ActivityType::PiggyBank).State == 3)
        waiting[EnumName(ActivityType::PiggyBank)] = events.PBProgress;
    if (ended(ActivityType::CoinChallenge) && events.coinChallengeState == 1)
        waiting[EnumName(ActivityType::CoinChallenge)] = events.coinChallengeState;
    return waiting;
}

// The piggy bank and the coin challenge share one period at a time: one that waits on its ended period holds the
// other from opening too.
bool WaitsOnTheSharedPeriod(const Wallet& waiting, const std::string& kind) {
    const std::string bank = EnumName(ActivityType::PiggyBank), challenge = EnumName(ActivityType::CoinChallenge);
    return waiting.contains(kind) ||
           ((kind == bank || kind == challenge) && (waiting.contains(bank) || waiting.contains(challenge)));
}

struct Return {
    std::set<std::string> running;
    // Per event, the commits that changed the wallet with its saved state: what it paid.
    std::map<ActivityType, int> paid;
    bool walked = false;             // the home screen's walk through its pop-ups came to its end
    bool stopped = false;            // the launch was killed before the end of its walk
    int albumPaid = 0;               // the album's set reward owed from an earlier period, shown as it pays
    std::string killedAt;            // the kill of `Stop::atEachWindowNotIn` that ended it
    int level = 0;                   // the highest level open at the end
    Wallet levels;                   // what the levels played changed in the wallet
    std::set<std::string> leftEnded; // the team events whose record still stands in a period that has ended
    Wallet waiting;                  // the events waiting on their ended period at the end, with what they hold
    std::set<std::string> windows;   // the pop-ups that the first look's walk showed
};

// The windows that end a launch early as they show, and the claim of the ladder's places: the game is killed there.
// With `atEachWindowNotIn`, also as each window shows, and a frame after the player's answer to it, unless that kill
// is among those named there ("shown NAME", "answered NAME").
struct Stop {
    std::vector<std::string_view> at;
    bool atTheLadderClaim = false;
    const std::set<std::string>* atEachWindowNotIn = nullptr;
};

// What the return plays after its look: nothing, the next level, or levels until that one is open (a launch killed
// before has played its share already).
enum Levels : int { kNoLevel = 0, kNextLevel = -1 };
// The frame of its launch at which the return starts its levels, whatever its walk took. A level times its falls
// and locks on the launch's clock, to the precision of a float, so the same board started at another moment of a
// launch can fall a frame apart and play on differently: the copies compared start their levels at one moment.
constexpr int kLevelsFrom = 9000;

// The returning player's launch on that day, through the first look at home and at what stayed of ended periods that
// a new player has running, or until the stop's window shows; then the levels it plays, and home once more after
// them, where what waits for a level won (a mission's last look) comes.
Return ComeBack(KilledGame& save, int64_t day, const std::set<std::string>& expected, Stop stop = {},
                int levels = kNoLevel) {
    const std::string notes = save.folder + "/return";
    Files::Remove(notes);
    EXPECT_TRUE(save.Play(
        [&](Driver& driver) {
            EventLedger::Claims claims(EventLedger::Kept::Payments);
            claims.Look(false);
            claims.LookAtEveryCommit();
            driver.Launch();
            driver.WaitForHome();
            // The ended ladder week's boards, as the server draws them, with a rival on them: the week owes the
            // player a place. A board of the player alone pays none.
            if (const int64_t weekEnd = PlayerData::GetLadderData().LadderEndTime;
                weekEnd > 0 && weekEnd <= TimeU::Now())
                TeamWorld::PutLadderBoards(driver, weekEnd, {{"wren", "3_1_2_1_0_0_Wren"}});
            bool stopped = false;
            int albumPaid = 0;
            std::string last, killedAt;
            std::set<std::string> windows;
            const auto killsAt = [&](const std::string& kill) {
                if (!stop.atEachWindowNotIn || stop.atEachWindowNotIn->contains(kill)) return false;
                killedAt = kill;
                return stopped = true;
            };
            TakePopups(
                driver,
                [&](const std::string& top) {
                    if (top == "CardSetCompletedAlert" && last != top) ++albumPaid;
                    windows.insert(top);
                    last = top;
                    stopped = std::ranges::find(stop.at, top) != stop.at.end();
                    return stopped || killsAt("shown " + top);
                },
                [&](const std::string& top) { return killsAt("answered " + top); });
            if (!stopped) stopped = LookAtWhatEnded(driver, expected, stop.atTheLadderClaim);
            const bool walked = GameMgr::PopAlertOver;
            // A level's result moves the wallet with the progress of every event it feeds: that is no payment, and
            // from its return home on the ledger counts again.
            std::map<ActivityType, int> paid, atStart;
            Wallet walletAtStart, played;
            const auto countAgain = [&] {
                for (const auto& [kind, times] : claims.Counts()) paid[kind] -= times - atStart[kind];
                claims.Look(false);
                Add(played, SavedWallet());
                Add(played, walletAtStart, -1);
            };
            const int upTo = levels == kNextLevel ? PlayerData::MaxUnlockLevelId() + 1 : levels;
            bool won = true;
            if (!stopped && PlayerData::MaxUnlockLevelId() < upTo) {
                EXPECT_LT(Time::FrameCount(), kLevelsFrom) << "the walk ran past the frame the levels start at";
                driver.WaitUntil("the levels' frame", [] { return Time::FrameCount() >= kLevelsFrom; }, 600);
            }
            while (!stopped && won && PlayerData::MaxUnlockLevelId() < upTo) {
                atStart = claims.Counts();
                walletAtStart = SavedWallet();
                won = PlayTheNextLevel(driver, countAgain);
            }
            if (!stopped) TakeTheBoardsGuides();
            for (const auto& [kind, times] : claims.Counts()) paid[kind] += times;
            std::erase_if(paid, [](const auto& entry) { return entry.second == 0; });
            std::string shown;
            for (const std::string& window : windows) shown += " " + window;
            Files::Write(notes, Format("{0}\n{1}\n{2} {3} {4} {5}\n{6}\n{7}\n{8}\n{9}\n{10}", Running(),
                                       EventLedger::Claims::Describe(paid), walked ? 1 : 0, stopped ? 1 : 0, albumPaid,
                                       won ? PlayerData::MaxUnlockLevelId() : 0, killedAt, Written(played),
                                       TeamEventsLeftEnded(), Written(WaitingOnTheirEndedPeriod()), shown));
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
    back.level = flags.size() > 3 ? Strings::ParseInt(flags[3]).value_or(0) : 0;
    if (lines.size() > 3) back.killedAt = lines[3];
    if (lines.size() > 4) back.levels = Read(lines[4]);
    if (lines.size() > 5) back.leftEnded = Names(lines[5]);
    if (lines.size() > 6) back.waiting = Read(lines[6]);
    if (lines.size() > 7) back.windows = Names(lines[7]);
    return back;
}

std::string Listed(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += " " + name;
    return text;
}

// March at the level, with every event that its rules open there, three levels of the pass left unclaimed, and the
// merge boards played (their tutorials do not come again over what they left); with `owingTheAlbum`, the album owes
// the reward of a set completed in March, whose window did not come to pay it. Without `fetched` the player had met
// no event before that visit: what March opens fetches its content then, and nothing else is on the device.
testing::AssertionResult LeaveMarch(KilledGame& save, int level, bool owingTheAlbum = false,
                                    int64_t leave = NoonOf(std::chrono::year{2027} / 3 / 10), bool fetched = true) {
    return save.Play(
        [&](Driver& driver) {
            // The pass's season has run on the player's earlier visits: its content is on the device.
            driver.SaveAtSecondRoom(level);
            if (fetched) FetchEveryEventsContent(driver);
            LaunchInANewWorld(driver);
            driver.WaitForHome();
            JoinATeam(driver);
            TakePopups(driver);
            ActivityMgr::AddBattlePassActivityItems(6);
            TakeTheBoardsGuides();
            if (owingTheAlbum) CardMgr::Instance()->RecordBigReward();
            driver.Step();
        },
        leave);
}

// After LeaveMarch, a few levels played in March, each in a launch of its own, with the events that open on the way
// joined as their windows ask: what each earns stands in its record as March's periods end.
testing::AssertionResult PlayInMarch(KilledGame& save, int levels,
                                     int64_t from = NoonOf(std::chrono::year{2027} / 3 / 10)) {
    using namespace std::chrono;
    const std::string notes = save.folder + "/march";
    for (int played = 0; played < levels; ++played) {
        Files::Remove(notes);
        const testing::AssertionResult ended = save.Play(
            [&](Driver& driver) {
                // The player met every event on earlier visits: their content is on the device.
                if (played == 0) FetchEveryEventsContent(driver);
                driver.Launch();
                driver.WaitForHome();
                TakePopups(driver);
                if (PlayTheNextLevel(driver)) Files::Write(notes, "won");
            },
            from + played * 3'600'000);
        if (!ended) return ended;
        if (!Files::Read(notes)) return testing::AssertionFailure() << "the bot lost a March level";
    }
    return testing::AssertionSuccess();
}

// After each gap the returning player finds what a new player finds, and the pass pays what its ended season left once
// (three levels' rewards after the first gap, its first level's after the others): after the five months the game is
// killed as the pass shows what it paid, and the launch after it pays nothing more. The player opens the game twice
// on the day, as the home screen brings one ended merge board a visit. At level 50, and at the level from which every
// event can be open.
class ReturningPlayerAtLevel : public testing::TestWithParam<int> {};

TEST_P(ReturningPlayerAtLevel, FindsEveryEventThatANewPlayerFindsAfterEachGap) {
    using namespace std::chrono;
    const int level = GetParam();
    KilledGame save;
    ASSERT_TRUE(LeaveMarch(save, level));

    const std::vector<int64_t> days = GapDays();
    for (size_t gap = 0; gap < days.size(); ++gap) {
        const int64_t day = days[gap];
        SCOPED_TRACE(TimeU::UtcStampText(day));
        const std::set<std::string> expected = Names(RunningForANewPlayer(level, day));
        EXPECT_THAT(expected, testing::Contains(EnumName(kGaps[gap].teamEvent))) << "the team event of the day";
        std::map<ActivityType, int> paid;
        // After the five months the game is killed as the pass shows what it paid.
        if (gap == 1) {
            const Return killed = ComeBack(save, day, expected, {.at = {"BattlePassFinishedAlert"}});
            EXPECT_EQ(killed.paid.contains(ActivityType::BattlePass), true) << "settled before its window shows";
            paid = killed.paid;
        }
        // The player opens the game twice that day: the home screen brings one ended merge board a visit.
        const Return first = ComeBack(save, day, expected);
        const Return back = ComeBack(save, day + 3'600'000, expected);
        EXPECT_TRUE(first.walked && back.walked);
        EXPECT_THAT(back.leftEnded, testing::IsEmpty()) << "a team event's ended week, not settled";
        for (const Return& visit : {first, back})
            for (const auto& [kind, count] : visit.paid) paid[kind] += count;
        EXPECT_EQ(paid[ActivityType::BattlePass], 1);
        std::set<std::string> missing;
        std::ranges::set_difference(expected, back.running, std::inserter(missing, missing.end()));
        EXPECT_THAT(missing, testing::IsEmpty())
            << "a new player has" << Listed(expected) << "; the returning one" << Listed(back.running);
    }
}

INSTANTIATE_TEST_SUITE_P(ReturningPlayer, ReturningPlayerAtLevel, testing::Values(kLevel, EveryEvent::kLevel));

// A player who opens the game once after the gap and plays nothing finds running, on that first look at home, every
// event that a new player finds, with its button on the home screen: the album one season on (its end notice is due), a
// year's turn, and a merge board whose new run opens during the walk, with its gift chain beside it. Without `fetched`,
// the save holds only the content of what March opened: the running periods' looks are fetched on the return, and the
// events waiting for them open as they arrive. With `marchLevels`, the player wins that many levels in March after
// the visit, so that what they earned (a dog's climb and chests, a piggy bank's coins) stands in the records the gap
// ends; the new player then starts at the level those wins reached. A bank that those coins made breakable is on sale
// after its end until its window has offered it, and holds the period that it shares with the coin challenge (which
// a new player meets on 26 November): a launch's first visit has no room for offers, so that window comes at a later
// visit, and the running period opens after it. So does the last chance to buy a coin challenge left in November with
// tiers reached, which holds the bank's period. With `bankBroken` the bank was bought in March, a purchase that unlocks
// the week gift, whose days left unclaimed its end hands over at the first look.
struct OneLook {
    std::chrono::year_month_day leave, back;
    bool fetched = true;
    int marchLevels = 0;
    bool bankBroken = false; // the bank those wins filled was bought in March
};

// The piggy bank that March's wins filled, bought at home an hour after the last of them: its coins are paid there.
// What it paid, or -1.
int BreakTheBankInMarch(KilledGame& save, int64_t day) {
    const std::string notes = save.folder + "/bank";
    EXPECT_TRUE(save.Play(
        [&](Driver& driver) {
            driver.Launch();
            driver.WaitForHome();
            TakePopups(driver);
            const int coins = PlayerData::GoldCoin(), bank = PlayerData::GetActivityData().PBProgress;
            if (ActivityMgr::IsPBOpen()) IapMgr::Iap_PurchaseSuccess(*ActivityMgr::GetPBIapProduct());
            driver.WaitForWindow("PayResultAlert");
            driver.Step();
            const bool bought = PlayerData::GetActivityData().GetActivityInfo(ActivityType::PiggyBank).State == 2;
            Files::Write(notes, std::to_string(bought && PlayerData::GoldCoin() == coins + bank ? bank : -1));
        },
        day + 4 * 3'600'000));
    return Strings::ParseInt(Files::Read(notes).value_or("")).value_or(-1);
}

class ReturningPlayerAtFirstLook : public testing::TestWithParam<OneLook> {};

// The visits after the first look within which what waits on an ended period settles.
constexpr int kVisitsToSettle = 6;

// The two holiday gift series share one period at a time: a monthly gift period that still runs for the returning
// player keeps the new-year gift from opening over it, as a new player gets whichever opens first. Either series'
// tiers stand for the one period.
std::set<std::string> SeriesFolded(const std::set<std::string>& names) {
    std::set<std::string> folded;
    for (const std::string& name : names) {
        const bool button = name.starts_with(kButton);
        const std::string kind = button ? name.substr(kButton.size()) : name;
        bool tier = false;
        for (const HolidayGiftPeriodOwner owner : {HolidayGiftPeriodOwner::Monthly, HolidayGiftPeriodOwner::NewYear})
            for (const ActivityType type : ActivityMgr::GetHolidayGiftTierTypes(owner))
                tier = tier || kind == EnumName(type);
        folded.insert((button ? std::string(kButton) : "") + (tier ? "a holiday gift" : kind));
    }
    return folded;
}

TEST_P(ReturningPlayerAtFirstLook, FindsEveryEventThatANewPlayerFinds) {
    const OneLook gap = GetParam();
    KilledGame save;
    ASSERT_TRUE(LeaveMarch(save, kLevel, false, NoonOf(gap.leave), gap.fetched));
    if (gap.marchLevels > 0) ASSERT_TRUE(PlayInMarch(save, gap.marchLevels, NoonOf(gap.leave)));
    if (gap.bankBroken) ASSERT_GT(BreakTheBankInMarch(save, NoonOf(gap.leave)), 0) << "the bank's coins, paid in March";
    const int64_t day = NoonOf(gap.back);
    SCOPED_TRACE(TimeU::UtcStampText(day));
    const std::set<std::string> expected = Names(RunningForANewPlayer(kLevel + gap.marchLevels, day));
    const Return first = ComeBack(save, day, expected);
    EXPECT_TRUE(first.walked);
    // What is missing beside the new player: an event that waits on its ended period is named apart.
    const auto missingFrom = [&](const Return& back) {
        std::set<std::string> missing, unexplained;
        std::ranges::set_difference(SeriesFolded(expected), SeriesFolded(back.running),
                                    std::inserter(missing, missing.end()));
        for (const std::string& name : missing) {
            const std::string kind = name.starts_with(kButton) ? name.substr(kButton.size()) : name;
            if (!WaitsOnTheSharedPeriod(back.waiting, kind)) unexplained.insert(name);
        }
        return unexplained;
    };
    EXPECT_THAT(missingFrom(first), testing::IsEmpty())
        << "a new player has" << Listed(expected) << "; the returning one" << Listed(first.running);
    // The bank runs in March, and the coin challenge in November.
    const bool bankOnSale = gap.marchLevels > 0 && !gap.bankBroken && gap.leave.month() == std::chrono::March;
    const bool challengeOnSale = gap.marchLevels > 0 && gap.leave.month() == std::chrono::November;
    // Their windows are offers, held by the limit of a launch's first visit; the ended period waits for them.
    if (bankOnSale) {
        EXPECT_THAT(first.windows, testing::Not(testing::Contains("PiggyBankMainAlert"))) << "no room for offers";
        const auto bank = first.waiting.find(EnumName(ActivityType::PiggyBank));
        EXPECT_TRUE(bank != first.waiting.end() && bank->second > 0) << "the bank on sale, with its coins";
    }
    if (challengeOnSale) {
        EXPECT_THAT(first.windows, testing::Not(testing::Contains("CoinChallengeAlert"))) << "no room for offers";
        EXPECT_TRUE(first.waiting.contains(EnumName(ActivityType::CoinChallenge))) << "its last chance";
    }
    if (first.waiting.empty()) {
        // Nothing waits: the visit after it, an hour on, finds all of it still running, as the new player does.
        const Return second = ComeBack(save, day + 3'600'000, expected);
        EXPECT_TRUE(second.walked);
        EXPECT_THAT(missingFrom(second), testing::IsEmpty()) << "the second visit" << Listed(second.running);
        return;
    }
    // What the March period left is kept while it waits, and the player who comes back and plays on, a launch and a
    // level at a time, finds it settled and the running period open: the dog's chests paid once.
    EXPECT_EQ(first.paid.contains(ActivityType::BalloonDog), false) << "the dog's chests wait for the next check";
    if (first.waiting.contains(EnumName(ActivityType::BalloonDog)))
        EXPECT_GE(first.waiting.at(EnumName(ActivityType::BalloonDog)), 1);
    std::map<ActivityType, int> paid;
    Return later = first;
    for (int visit = 1; visit <= kVisitsToSettle && !later.waiting.empty(); ++visit) {
        const Wallet before = later.waiting;
        later = ComeBack(save, day + visit * 3'600'000, expected, {}, kNextLevel);
        ASSERT_GT(later.level, 0) << "the level of visit " << visit << ", won";
        for (const auto& [kind, times] : later.paid) paid[kind] += times;
        for (const auto& [kind, holds] : later.waiting)
            EXPECT_EQ(holds, before.contains(kind) ? before.at(kind) : -1) << kind << " kept as it waits";
    }
    EXPECT_THAT(later.waiting, testing::IsEmpty()) << "settled within " << kVisitsToSettle << " visits";
    EXPECT_THAT(missingFrom(later), testing::IsEmpty()) << "the returning one" << Listed(later.running);
    for (const auto& [kind, holds] : first.waiting)
        if (expected.contains(kind))
            EXPECT_THAT(later.running, testing::Contains(kind)) << "the running period, once the ended one settled";
    if (first.waiting.contains(EnumName(ActivityType::BalloonDog)))
        EXPECT_EQ(paid[ActivityType::BalloonDog], 1) << "March's chests, in one grant";
}

INSTANTIATE_TEST_SUITE_P(
    ReturningPlayer, ReturningPlayerAtFirstLook,
    testing::Values(OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2027} / 3 / 31},
                    OneLook{std::chrono::year{2027} / 12 / 20, std::chrono::year{2028} / 1 / 5},
                    OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2027} / 8 / 17},
                    OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2028} / 2 / 15},
                    OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2028} / 2 / 15, false},
                    OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2027} / 8 / 17, true, 3},
                    OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2028} / 2 / 15, true, 3},
                    OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2027} / 11 / 26, true, 3},
                    OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2027} / 8 / 17, true, 3, true},
                    OneLook{std::chrono::year{2027} / 3 / 10, std::chrono::year{2027} / 11 / 26, true, 3, true},
                    OneLook{std::chrono::year{2027} / 11 / 26, std::chrono::year{2028} / 2 / 15, true, 3}));

// What an ended period left owed is paid once, whatever kills come between: the pass's levels at its season's end,
// the ladder's places of its ended week and the album's set reward owed from a set completed in March, which the next
// season keeps. One save comes back through each gap in one launch and wins a level after its look at home, so that
// the events running then (the cups, the balloon race, the climb and the duel among them) earn in a period that the
// next gap ends; its copy is killed as each window that pays shows and as the ladder's places are claimed, and
// started again until a launch pays nothing more, and wins the same level once. Before the gaps three levels are won
// in March by touch, with every event's content on the device, so that every event open on the way (the balloon dog,
// the duel, the piggy bank, the wins count, the team treasure, the week and monthly gifts, the merge board and its
// gift chain among them) holds what they earned; the copy is also killed as each window of a return shows and a frame
// after it is answered. Every event pays alike over the journey, by the commits that moved the wallet with what it
// pays from (a mission's progress, which every coin moves, is left out of that), and the two wallets end alike. Both
// copies meet each level's board alike, whatever the launches before it drew, and start it at one moment of their
// launch, so each level plays alike and moves the wallet alike, in every deal of the boards.
class AKillAsAnEndedPeriod : public testing::TestWithParam<uint64_t> {};

TEST_P(AKillAsAnEndedPeriod, PaysLosesNothingAndPaysNothingTwice) {
    using namespace std::chrono;
    KilledGame whole(GetParam()), killed(GetParam());
    ASSERT_TRUE(LeaveMarch(whole, kLevel));
    ASSERT_TRUE(PlayInMarch(whole, 3));
    ASSERT_TRUE(whole.Play(
        [](Driver& driver) {
            driver.Launch();
            driver.WaitForHome();
            CardMgr::Instance()->RecordBigReward();
            driver.Step();
        },
        NoonOf(2027y / March / 10d) + 4 * 3'600'000));
    std::filesystem::copy(whole.folder, killed.folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::set<std::string> killedAt;
    std::map<ActivityType, int> journey; // the kills' payments less one launch's, over all three gaps
    int dogChests = 0;                   // one launch's payments of the balloon dog's chests left
    const Stop paying{.at = {"BattlePassFinishedAlert", "CardSetCompletedAlert"},
                      .atTheLadderClaim = true,
                      .atEachWindowNotIn = &killedAt};
    const std::vector<int64_t> days = GapDays();
    for (size_t gap = 0; gap < days.size(); ++gap) {
        killedAt.clear();
        const int64_t day = days[gap];
        SCOPED_TRACE(TimeU::UtcStampText(day));
        const std::set<std::string> expected = Names(RunningForANewPlayer(kLevel, day));
        const Return once = ComeBack(whole, day, expected, {}, kNextLevel);
        EXPECT_TRUE(once.walked);
        ASSERT_GT(once.level, 0) << "the level after the look, won";
        const auto count = [](const Return& back, ActivityType kind) {
            return back.paid.contains(kind) ? back.paid.at(kind) : 0;
        };
        int pass = 0, ladder = 0, album = 0, kills = 0;
        std::map<ActivityType, int> paid;
        Wallet levels; // what the copy's level moved in the wallet
        for (bool again = true; again && kills < 30;) {
            const Return back = ComeBack(killed, day, expected, paying, once.level);
            pass += count(back, ActivityType::BattlePass);
            ladder += count(back, ActivityType::LadderTournament);
            album += back.albumPaid;
            for (const auto& [kind, times] : back.paid) paid[kind] += times;
            Add(levels, back.levels);
            if (!back.killedAt.empty()) killedAt.insert(back.killedAt);
            again = back.stopped;
            kills += again;
        }
        // What every event paid. An event may pay in a later launch than the one that finds its period over (the
        // balloon dog's chests wait for the next check of the events), and the kills make more launches, so each is
        // compared over the whole journey.
        for (const auto& [kind, times] : paid) journey[kind] += times;
        for (const auto& [kind, times] : once.paid) journey[kind] -= times;
        dogChests += count(once, ActivityType::BalloonDog);
        EXPECT_EQ(pass, 1) << "the pass across " << kills << " kills";
        EXPECT_EQ(ladder, count(once, ActivityType::LadderTournament)) << "the ladder across " << kills << " kills";
        EXPECT_GE(ladder, 1) << "the ladder's ended week";
        EXPECT_EQ(album, once.albumPaid) << "the album's owed reward across " << kills << " kills";
        EXPECT_EQ(count(once, ActivityType::BattlePass), 1);
        EXPECT_EQ(once.albumPaid, gap == 0 ? 1 : 0);
        EXPECT_EQ(Written(Moved(levels)), Written(Moved(once.levels))) << "the level, dealt alike, played alike";
    }
    EXPECT_GE(dogChests, 1) << "the chests of March's dog";
    for (const auto& [kind, more] : journey)
        EXPECT_EQ(more, 0) << EnumName(kind) << ": what the kills paid less what one launch paid, over the three gaps";
    // The wallets at the end hold alike.
    Wallet more;
    for (const auto& [save, sign] : {std::pair{&killed, -1}, std::pair{&whole, 1}}) {
        const std::string notes = save->folder + "/wallet";
        ASSERT_TRUE(save->Play([&](Driver&) { Files::Write(notes, Written(SavedWallet())); }));
        const Wallet saved = Read(Files::Read(notes).value_or(""));
        ASSERT_FALSE(saved.empty());
        Add(more, saved, sign);
    }
    for (const auto& [name, count] : more) EXPECT_EQ(count, 0) << name << ": one launch's less the kills'";
}

INSTANTIATE_TEST_SUITE_P(ReturningPlayer, AKillAsAnEndedPeriod, testing::Values(0u, 1u, 2u, 4u, 7u));

// Both mission events with their first stage done when March's runs end, through the console: after each gap the
// player wins a level, and home then shows each ended run's last look, which takes what the stage left, and the run
// of the period running that day opens. The stage is done again in that run, so that each gap meets an ended run
// with something to take.
TEST(ReturningPlayer, TheMissionsEndedRunsShowTheirLastLookAfterALevelAndTheRunningPeriodOpens) {
    using namespace std::chrono;
    KilledGame save;
    ASSERT_TRUE(LeaveMarch(save, kLevel));
    const std::string notes = save.folder + "/missions";
    const auto doTheFirstStage = [] {
        DebugInterface::Instance().CompleteStageMissions(0);
        DebugInterface::Instance().CompleteMission2StageMissions(0);
    };
    ASSERT_TRUE(save.Play(
        [&](Driver& driver) {
            driver.Launch();
            driver.WaitForHome();
            TakePopups(driver);
            doTheFirstStage();
            Files::Write(notes, Format("{0} {1}", int(PlayerData::GetMission1Data().HasLastLookRewards()),
                                       int(PlayerData::GetMission2Data().HasLastLookRewards())));
            driver.Step();
        },
        NoonOf(2027y / March / 10d)));
    ASSERT_EQ(Files::Read(notes).value_or(""), "1 1") << "March's runs owe their first stage's boxes";
    for (const year_month_day gap : {2027y / March / 17d, 2027y / August / 17d, 2028y / August / 17d}) {
        const int64_t day = NoonOf(gap);
        SCOPED_TRACE(TimeU::UtcStampText(day));
        const std::set<std::string> expected = Names(RunningForANewPlayer(kLevel, day));
        Files::Remove(notes);
        ASSERT_TRUE(save.Play(
            [&](Driver& driver) {
                driver.Launch();
                driver.WaitForHome();
                TakePopups(driver);
                std::map<std::string, int> looks;
                const bool won = PlayTheNextLevel(driver, {}, 4, [&](const std::string& top) {
                    if (top == "Mission1MainAlert" || top == "Mission2MainAlert") ++looks[top];
                    return false;
                });
                std::string running;
                for (const ActivityType type : {ActivityType::Mission1, ActivityType::Mission2})
                    if (Runs(type)) running += " " + EnumName(type);
                Files::Write(notes, Format("{0}\n{1} {2}\n{3}", int(won), looks["Mission1MainAlert"],
                                           looks["Mission2MainAlert"], running));
                doTheFirstStage();
                driver.Step();
            },
            day));
        const std::vector<std::string> lines = Strings::Split(Files::Read(notes).value_or(""), '\n');
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(lines[0], "1") << "the level after the gap, won";
        EXPECT_EQ(lines[1], "1 1") << "each ended run's last look, once, after the level";
        for (const ActivityType type : {ActivityType::Mission1, ActivityType::Mission2})
            if (expected.contains(EnumName(type)))
                EXPECT_THAT(Names(lines[2]), testing::Contains(EnumName(type))) << "runs for a new player that day";
    }
}

// An album one season behind is not settled at the start: its end notice shows at the first look at home and moves
// the album on, though the player plays nothing, and the card tab then shows the running season's start notice once
// its content has come. A launch killed as the end notice shows leaves the album to move on in the next one. A second
// look at the tab shows neither again.
TEST(ReturningPlayer, AnAlbumASeasonBehindEndsAtTheFirstLookAndTheRunningSeasonStartsOnItsTab) {
    using namespace std::chrono;
    KilledGame save;
    ASSERT_TRUE(save.Play(
        [](Driver& driver) {
            driver.LaunchToHome(kLevel);
            TakePopups(driver);
            // The board that opened after the walk, as its content came, has been played: its run's leftovers bring
            // it up at the return without its guide. A frame passes so that the save holds that before the kill.
            TakeTheBoardsGuides();
            driver.Step();
        },
        NoonOf(2027y / March / 10d)));
    const int64_t day = NoonOf(2027y / April / 5d);
    EXPECT_TRUE(ComeBack(save, day, {}, {.at = {"CardEndNotifyAlert"}}).stopped) << "the end notice at the first look";
    const std::string notes = save.folder + "/album";
    ASSERT_TRUE(save.Play(
        [&](Driver& driver) {
            driver.Launch();
            driver.WaitForHome();
            TakePopups(driver);
            CardMgr& cards = *CardMgr::Instance();
            const int afterTheLook = PlayerData::GetPlayerCardData().PeriodId;
            driver.Tap("CardTab/Hit");
            driver.WaitForWindow("CardStartNotifyAlert", 60);
            driver.Wait(1);
            driver.Tap("CardStartNotifyAlert/_continueBtn");
            driver.WaitForWindow("OpenCardPackAlert");
            TakePopups(driver);
            driver.Tap("HomeTab/Hit");
            driver.Wait(2);
            driver.Tap("CardTab/Hit");
            driver.Wait(3);
            Files::Write(notes, Format("{0} {1} {2} {3}", afterTheLook, cards.GetPeriodId(cards.CalcSeasonId()),
                                       int(AlbumRuns()), driver.PopupCount()));
        },
        day + 3'600'000));
    EXPECT_EQ(Files::Read(notes).value_or(""), "12 12 1 0")
        << "the period after the first look, the calendar's, the album running, and nothing shown again";
}

// A player who only looked at home in March, passing each pop-up by, comes back a year on. The pass's check after the
// walk, which settles March's season, is what asks for the running season's look, and that comes once the walk is
// over: the events are looked at again as it comes, so the pass runs with its button on that first visit, once back
// from a level, and on a relaunch.
TEST(ReturningPlayer, ThePassWhoseNewLookComesAfterTheWalkRunsFromThatVisit) {
    using namespace std::chrono;
    KilledGame save;
    ASSERT_TRUE(save.Play(
        [](Driver& driver) {
            driver.SaveReturningPlayer(kLevel);
            driver.Launch();
            Script::Run(driver, "dismiss 60; wait 30");
        },
        NoonOf(2027y / March / 10d)));
    const std::string notes = save.folder + "/pass";
    const auto note = [] {
        return Format("{0}{1}", Runs(ActivityType::BattlePass) ? 1 : 0, ButtonShows(ActivityType::BattlePass) ? 1 : 0);
    };
    const int64_t day = NoonOf(2028y / February / 15d);
    ASSERT_TRUE(save.Play(
        [&](Driver& driver) {
            driver.Launch();
            Script::Run(driver, "dismiss 90; wait 2");
            driver.WaitUntil(
                "the pass's look", [] { return GameMgr::IsActivityDownloaded(ActivityType::BattlePass); }, 60);
            driver.Wait(1);
            const std::string first = note();
            const bool won = PlayTheNextLevel(driver);
            driver.Wait(2);
            Files::Write(notes, first + " " + (won ? note() : "not won"));
        },
        day));
    EXPECT_EQ(Files::Read(notes).value_or(""), "11 11")
        << "running with its button once its look has come on the first visit, and once back from a level";
    ASSERT_TRUE(save.Play(
        [&](Driver& driver) {
            driver.Launch();
            Script::Run(driver, "dismiss 90; wait 2");
            Files::Write(notes, note());
        },
        day + 3'600'000));
    EXPECT_EQ(Files::Read(notes).value_or(""), "11") << "running with its button on the relaunch";
}

} // namespace returning_player
