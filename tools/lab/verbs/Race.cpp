// How often the bot beats the robots of a race: for each seed a player joins the race and plays real levels by touch,
// in sittings with the phone put down between them, while the robots go on with the clock. It reports each run and
// the share won.
//
//     larkbloom-lab race --race BalloonRace --runs 100 --jobs 3
#include "engine/core/Enum.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/level/board/MapU.h"
#include "game/level/logic/BoardLogic.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/LevelPlay.h"
#include "lab/Script.h"
#include "lab/Verb.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

ENUM(RaceVerdict, Running, Won, Lost);

ActivityData& Events() { return PlayerData::GetActivityData(); }

struct RaceUnderTest {
    const char* name;
    ActivityType type;
    // A moment inside the event's own window, early enough that the race can run its course.
    const char* opensAt;
    bool (*join)();
    RaceVerdict (*verdict)();
    // The player's place once it is over, from 1; 0 where a race has only a winner and a loser.
    int (*place)() = nullptr;
};

RaceVerdict BalloonVerdict() {
    ActivityMgr::UpdateBalloonRaceRaceData();
    if (ActivityMgr::HasBRReward()) return RaceVerdict::Won;
    return ActivityMgr::IsBRRaceFinished() ? RaceVerdict::Lost : RaceVerdict::Running;
}

// Three racers reach the target; the player wins the race by being the first of them.
RaceVerdict CumulativeVerdict() {
    ActivityMgr::UpdateCumulativeWinsRaceData();
    if (ActivityMgr::IsCWPlayerCompleteRace())
        return ActivityMgr::GetCWRank(ActivityMgr::GetCWPlayerIndex(), false) == 0 ? RaceVerdict::Won
                                                                                   : RaceVerdict::Lost;
    return ActivityMgr::IsCWRaceFinished() ? RaceVerdict::Lost : RaceVerdict::Running;
}

int CumulativePlace() {
    if (!ActivityMgr::IsCumulativeWinsRaceInitialized()) return 0;
    return ActivityMgr::GetCWRank(ActivityMgr::GetCWPlayerIndex(), false) + 1;
}

// The duel is decided at its end: the one with more energy wins, a tie going to the player.
RaceVerdict DuelVerdict() {
    ActivityMgr::UpdateOneOnOneRobotData(false);
    if (TimeU::Now() < Events().GetActivityInfo(ActivityType::OneOnOne).EndTime) return RaceVerdict::Running;
    return Events().OneOnOneEnergyCount >= Events().OneOnOneRobotEnergyCount ? RaceVerdict::Won : RaceVerdict::Lost;
}

// The climb is won at its top, seven wins in a row; a loss or the end of its day ends the run.
RaceVerdict ClimbVerdict() {
    ActivityMgr::CheckDreamAdventureActivity(0);
    const int state = Events().DreamAdventureState;
    if (state == DreamAdventure::kTopReached ||
        (state == DreamAdventure::kClimbing && Events().DreamAdventureWinStreakCount >= DreamAdventure::kSteps))
        return RaceVerdict::Won;
    return state == DreamAdventure::kClimbing ? RaceVerdict::Running : RaceVerdict::Lost;
}

const RaceUnderTest kRaces[] = {
    {"BalloonRace", ActivityType::BalloonRace, "2027-03-07T09:00:00Z",
     [] { return ActivityMgr::TryStartBRRace(false, true); }, &BalloonVerdict},
    {"CumulativeWins", ActivityType::CumulativeWins, "2027-03-10T09:00:00Z",
     [] { return ActivityMgr::TryStartCWRace(false, true); }, &CumulativeVerdict, &CumulativePlace},
    {"OneOnOne", ActivityType::OneOnOne, "2027-03-10T09:00:00Z", [] { return OneOnOneView::Join(true); }, &DuelVerdict},
    {"DreamAdventure", ActivityType::DreamAdventure, "2027-03-01T09:00:00Z", &DreamAdventure::StartClimb,
     &ClimbVerdict},
};

const RaceUnderTest* RaceNamed(const std::string& name) {
    for (const RaceUnderTest& race : kRaces)
        if (name == race.name) return &race;
    return nullptr;
}

// Taps through what comes up, as a player keen to go on does: an advert to its close button, and the window on top
// to whichever of its buttons goes on, until `wanted` shows.
void TapThrough(Driver& driver, std::string_view wanted, std::string_view what, float timeout = 90) {
    // Windows come up one after another: the way is clear once nothing has stood in it for five seconds.
    constexpr int kClearLooks = 10;
    int clearLooks = 0;
    driver.WaitUntil(
        what,
        [&] {
            const Ref<BaseAlert> target = driver.Window(wanted);
            // What stands in the way: a go-on control that is not the wanted window's own.
            const std::vector<Ref<Node>> controls = driver.ReachableControls();
            for (const std::string_view name : Driver::GoOnControlNames()) {
                const auto control = std::ranges::find_if(controls, [&](const Ref<Node>& node) {
                    return node->Name() == name && !(target && node->IsChildOf(target->node));
                });
                if (control != controls.end()) {
                    driver.Tap(*control);
                    driver.Wait(0.5f);
                    clearLooks = 0;
                    return false;
                }
            }
            if (target && ++clearLooks >= kClearLooks) return true;
            driver.Wait(0.5f);
            return false;
        },
        timeout);
}

[[maybe_unused]] const bool tapThroughIsListed = Script::AddSteps({
    {"through NAME [SECONDS]",
     "Tap through adverts and windows (their continue or close buttons, else their background) until the window NAME "
     "shows",
     [](Driver& d, Script::Args a) { TapThrough(d, a[0], Format("the window {0}", a[0]), Script::Number(a, 1, 90)); }},
});

// A lost level is given up as a player does it: the out-of-moves offer is closed, and then whatever the loss brings
// up, until the level is offered again.
void GiveUp(Driver& driver) {
    if (!driver.Window("OutOfStepTips") && !driver.Window("OutOfStepAlert")) MapU::CheckToEndGame();
    driver.WaitForWindow("OutOfStepAlert", 10);
    TapThrough(driver, "GameStartAlert", "the level offered again");
}

// Loses the level on show as a player does. Past its introductions, the gear's quit button asks, and the player gives
// up (a second press when it first shows what event progress is at stake); a board already out of moves closes its
// offer instead. Then whatever the loss brings up is tapped through until the level is offered again: its retry window,
// from which the player plays again or goes home.
void LoseBoard(Driver& driver) {
    driver.WaitUntil("a board, with the window that started it gone",
                     [&] { return BoardLogic::Current() && !driver.Window("GameStartAlert"); });
    if (BoardLogic::Current()->gameStatus == LevelGameStatus::Over) return GiveUp(driver);
    // A new piece's introduction comes a moment after the board settles, and would stand over the gear.
    TapThrough(driver, "LevelSceneUI", "the board's introductions");
    Bot bot(driver);
    const BotOutcome outcome = bot.Play(0);
    if (outcome == BotOutcome::Won) Fail("the board was already won");
    if (outcome == BotOutcome::Stuck) Fail("the board never came to a move: {0}", bot.WhyStuck());
    if (outcome == BotOutcome::Lost) return GiveUp(driver);
    driver.Tap("Gear");
    driver.Tap("quitButton");
    driver.WaitForWindow("GiveUpAlert");
    // With event progress at stake the first press only shows what would be lost; the second gives up.
    for (int press = 0; press < 2 && driver.Window("GiveUpAlert"); ++press) {
        driver.Tap("GiveUpAlert/btnTxt");
        driver.Wait(1);
    }
    TapThrough(driver, "GameStartAlert", "the level offered again");
}

[[maybe_unused]] const bool loseBoardIsListed = Script::AddSteps({
    {"lose-board",
     "Give up the board on show as a player does (the gear's quit button, or the out-of-moves offer's close), and tap "
     "through what the loss brings until the level's retry window shows",
     [](Driver& d, Script::Args) { LoseBoard(d); }},
});

// An advert before the level is watched to its close button, as a player who has not paid to remove them does.
void CloseAnyAdvert(Driver& driver) {
    driver.Wait(1);
    if (driver.Find("advertCloseBtn")) TapThrough(driver, "LevelSceneUI", "the advert's end");
}

struct RunResult {
    RaceVerdict verdict = RaceVerdict::Running;
    int levels = 0, wins = 0, place = 0;
    double hours = 0, levelMinutes = 0;
};

class RaceVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--race", raceName, "BalloonRace, CumulativeWins, OneOnOne or DreamAdventure")->required();
        command.add_option("--runs", runs, "One a seed, counting up from --seed")->capture_default_str();
        command.add_option("--from", fromLevel, "The level the player has reached when it joins")
            ->capture_default_str();
        command.add_option("--sitting", sitting, "Levels played at one sitting")->capture_default_str();
        command.add_option("--gap", gapHours, "Hours between two sittings")->capture_default_str();
        command.add_option("--most", mostLevels, "Levels after which a run stops undecided")->capture_default_str();
    }

    bool Run() override {
        race = RaceNamed(raceName);
        if (!race) Fail("there is no race \"{0}\"", raceName);
        if (!options.now) options.now = TimeU::ParseUtcStamp(race->opensAt);
        bool allWell = true;
        std::vector<RunResult> results;
        RunInWorkers(
            runs, jobs, [&](int run) { return RunOnce(run); },
            [&](int run, const WorkerResult& outcome) {
                const uint64_t seed = options.seed + uint64_t(run);
                RunResult result;
                std::istringstream line(outcome.text);
                int verdict = 0;
                if (!outcome.succeeded || outcome.faults > 0 ||
                    !(line >> verdict >> result.levels >> result.wins >> result.place >> result.hours >>
                      result.levelMinutes)) {
                    std::fprintf(stderr, "%s with --seed %llu: %s\n", race->name, static_cast<unsigned long long>(seed),
                                 outcome.text.c_str());
                    allWell = false;
                    return;
                }
                result.verdict = RaceVerdict(verdict);
                results.push_back(result);
                std::printf("seed=%llu %s levels=%d wins=%d place=%d hours=%.1f minutes_a_level=%.1f\n",
                            static_cast<unsigned long long>(seed), std::string(EnumName(result.verdict)).c_str(),
                            result.levels, result.wins, result.place, result.hours, result.levelMinutes);
                std::fflush(stdout);
            });
        Report(results);
        return allWell;
    }

    std::string RunOnce(int run) {
        options.seed += uint64_t(run);
        Driver driver(options);
        driver.LaunchToHome(fromLevel);
        // What the home screen's next look at the events would do.
        ActivitySwitchboard::CheckNow(race->type);
        driver.Wait(1);
        if (!Events().IsActivityOpening(race->type)) Fail("{0} is not open at {1}", race->name, race->opensAt);
        if (!race->join()) Fail("the player could not join {0}", race->name);
        RunResult result;
        const int64_t joined = TimeU::Now();
        int64_t playing = 0;
        while ((result.verdict = race->verdict()) == RaceVerdict::Running && result.levels < mostLevels) {
            for (int level = 0; level < sitting && result.verdict == RaceVerdict::Running; ++level) {
                const int64_t started = TimeU::Now();
                result.wins += PlayNextLevel(driver) ? 1 : 0;
                playing += TimeU::Now() - started;
                ++result.levels;
                result.verdict = race->verdict();
            }
            if (result.verdict == RaceVerdict::Running) driver.MoveClock(gapHours * 3600);
        }
        result.place = race->place ? race->place() : 0;
        result.hours = double(TimeU::Now() - joined) / 3.6e6;
        result.levelMinutes = double(playing) / 6e4 / std::max(result.levels, 1);
        return Format("{0} {1} {2} {3} {4} {5}", int(result.verdict), result.levels, result.wins, result.place,
                      result.hours, result.levelMinutes);
    }

    // The player's next level, to its end; true when it was won.
    static bool PlayNextLevel(Driver& driver) {
        LevelPlay::Enter(driver, PlayerData::MaxUnlockLevelId());
        CloseAnyAdvert(driver);
        Bot bot(driver);
        const BotOutcome outcome = bot.Play();
        if (outcome == BotOutcome::Stuck) Fail("{0}", bot.WhyStuck());
        if (outcome == BotOutcome::Won) {
            TapThrough(driver, "LevelSucessAlert", "the level's win window");
            return true;
        }
        GiveUp(driver);
        return false;
    }

    void Report(const std::vector<RunResult>& results) const {
        int won = 0, undecided = 0, levels = 0, wins = 0;
        double hours = 0, minutes = 0;
        std::map<int, int> places;
        for (const RunResult& result : results) {
            won += result.verdict == RaceVerdict::Won;
            undecided += result.verdict == RaceVerdict::Running;
            levels += result.levels;
            wins += result.wins;
            hours += result.hours;
            minutes += result.levelMinutes;
            if (result.place > 0) ++places[result.place];
        }
        const double n = double(std::max<size_t>(results.size(), 1));
        std::printf("race=%s runs=%zu won=%d rate=%.0f%% undecided=%d levels_a_run=%.1f level_wins=%.0f%% "
                    "hours_a_run=%.1f minutes_a_level=%.1f sitting=%d gap=%.1fh",
                    race->name, results.size(), won, 100.0 * won / n, undecided, levels / n,
                    100.0 * wins / std::max(levels, 1), hours / n, minutes / n, sitting, gapHours);
        for (const auto& [place, count] : places) std::printf(" place%d=%d", place, count);
        std::puts("");
    }

    std::string raceName;
    const RaceUnderTest* race = nullptr;
    int runs = 100, fromLevel = 60, sitting = 5, mostLevels = 60;
    double gapHours = 4;
};

}

LAB_VERB(RaceVerb, "race", "Lets the bot join a race and play it against the robots, and reports how often it wins");
