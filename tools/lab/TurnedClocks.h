// A device's clock turned by hand, measured against the honest road: each script of launches plays on a copy of one
// save, and the same save's control plays only the script's true moments. At each true moment after a wrong launch
// the two must agree on every event's state, end and progress; coins, lives and each booster may differ only by what
// the wrong launches paid, once: a period met early pays once, and nothing is paid twice or lost.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace TurnedClocks {

struct Launch {
    int64_t now;
    // The true date, which the control plays too and where the two are compared; else a clock that is wrong.
    bool honest = true;
};

struct Script {
    std::string name;
    // The save is played honestly to the first launch's moment, which is a true one.
    std::vector<Launch> launches;
};
// For a test's name of its case.
inline void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

// One wrong launch 2 days, a year and 8 years ahead, two wrong launches 1 and 2 days ahead, a year ahead at a month's
// end, a day ahead within a running weekend and a weekend opened a day ahead within it, a launch past the end of a
// running weekend and cup and one past a race's and a piggy bank's end, each back before that end and on past it,
// 1970 by turns and 2036 by turns,
// on the content's own dates (the pass's season of 11 to 25 March 2027, the month's end at 20:00 and 21:00).
std::vector<Script> Scripts();

// What one event's record says once home's pop-ups have passed.
struct EventLook {
    int state = 0;
    int64_t end = -1;
    // The run's look (an ActivityTheme), which its button at home shows; none while closed.
    int theme = 0;
    // The node its button at home draws (its look's picture); empty where home shows no button of it.
    std::string button;
    // Its saved progress, without what it keeps of pop-ups, tutorials and its end.
    std::string progress;
};

// What a launch left once home's pop-ups had passed.
struct Look {
    std::map<ActivityType, EventLook> events;
    // The records that no event owns and whose state the events read (the card album, whose season a mission draw
    // asks), by their names, as saved.
    std::map<std::string, std::string> records;
    // Coins, lives and every counted item by its id (2 coins, 1 lives).
    std::map<int, int> counts;
    // The ends of the timed grants running, by the item's id (1 unlimited lives, 21 to 24 the start boosters' unlimited
    // use): a start booster's plays every level won until then.
    std::map<int, int64_t> timed;
    // The moment the look was taken.
    int64_t at = 0;
    // Whether its clock stood before the save's first day: such a launch settles nothing, and the launch after it
    // counts the timed grants from the look before it.
    bool beforeTheSave = false;
    // How long the clock ran on at home before the levels were won (`Options::waitOut`).
    int64_t waited = 0;
    // Where it did, what the launch left at its own moment, before the wait.
    std::shared_ptr<const Look> beforeTheWait;
    // The pop-ups that home showed first, in order, and the texts of its first screen.
    std::vector<std::string> popups;
    std::string firstScreen;
};

struct Options {
    // A save at this level, with every event's content on the device.
    int level = 41;
    // When set, the first screen of each launch and its home once the pop-ups have passed are saved there as
    // pictures, named by the launch's moment, at this size; the control's of each true moment in its folder honest.
    std::string pictures;
    int width = 1080, height = 1920;
    // Levels won once home's pop-ups have passed, each from the start button, before the look is taken: by Play at
    // its launch, by Compare on both roads at every true moment after the first wrong launch.
    int levelsWon = 0;
    // Timed grants that the wrong launches paid once, by item id, and the most of each that may still run now: before
    // the levels, the clock runs on at home until the grant has run out or for that most, whichever is sooner, so that
    // the boards play without what the honest road never had (a start booster's unlimited use from a welcome back met
    // a year ahead), and no longer than what was paid. Where the turned road holds more than that, its boards still
    // play with it, and differ.
    std::map<int, int64_t> waitOut;
    // The clock runs on so long at home before the levels (the honest road waits as long as the turned road did).
    int64_t levelsAfter = 0;
    // Levels won on the day before the script's first moment, on the save that both roads start from, so that what
    // play keeps across an event's run (a collect event's count, the pass's levels) is there when the clock turns.
    int levelsBefore = 0;
    // Coins won on that day that drop into the piggy bank as a won level's do (times the bank's share), so that the
    // bank holds more than its open amount when the clock turns.
    int bankCoins = 250;
};

// Starts the game in a process of its own on `folder` with the device's clock at `now`, passes home's pop-ups by and
// answers what it left.
Look Play(const std::string& folder, int64_t now, const Options& options = {});

struct Outcome {
    // One line for each difference beyond what the rules let a period met pay once.
    std::vector<std::string> faults;
    // What each launch of the script did, a line each: its moment, its first pop-ups, what it paid.
    std::vector<std::string> journal;
};

// What the comparison of the timed grants lets by at a true moment, by the item's id, in milliseconds.
struct TimedLetBy {
    // What the wrong launches paid of it and has not run down since the launch back: the turned road's grant may run
    // so much longer than the honest road's.
    std::map<int, int64_t> left;
    // All that they paid of it: the honest road, paid on the true dates what the turned road had early, may run so
    // much longer than the turned road's.
    std::map<int, int64_t> ahead;
    // What the true launches since the first launch back paid of it on the turned road beyond what they paid on the
    // honest road: nothing, or the grant was paid twice.
    std::map<int, int64_t> paidBeyond;
};
// Adds a fault for each timed grant that runs on the turned road longer than on the honest road beyond what is left
// of what the wrong launches paid, that runs shorter beyond what they paid (a grant lost), or that the true launches
// paid more of than the honest road's (a grant paid twice). The two homes take their looks minutes apart at most.
void CompareTimed(const std::string& at, const Look& honest, const Look& turned, const TimedLetBy& letBy,
                  std::vector<std::string>& faults);

// Plays the script on a new save and its control, and compares them; with levels to win, what play adds to the
// events after the launch back is compared too.
Outcome Compare(const Script& script, const Options& options = {});

// ---- The sweep: wrong launches drawn across the calendar, each against the same save's honest road ----

// The saves a case starts from: a new install on its first day (at level 20, where the newbie offers open), a player
// at level 41 whose save is a month old, and one at level 80, where every merge board's level has been reached.
enum class Age { NewInstall, Level41, Level80 };
inline constexpr Age kAges[] = {Age::NewInstall, Age::Level41, Age::Level80};
std::string AgeName(Age age);

// One period of the content's calendar: an event's run by its row's dates, weekdays, month or repeating window, a
// look worn between two dates, an album season, a run that lasts so long from its opening (an install's offers).
struct Period {
    int64_t start = 0, end = 0;
    std::string what;
};
// Every period of the content's rows that overlaps [from, to], in order of their start. The tables must be loaded;
// `installed` is the moment a new install opens its offers that run from their opening.
std::vector<Period> CalendarPeriods(int64_t from, int64_t to, int64_t installed);

// The true first moments of the sweep's saves: one in each month of the content's first year of dates, on the 11th
// at noon and on a month's last evening by turns, so that the true days after them run through every season and
// month of that year.
std::vector<int64_t> SweepStarts();

struct SweepOptions {
    // The true days after the first moment, each played on both roads at the first moment's hour.
    int days = 60;
    // The true moments when the clock truly reaches each landing (its day at the first moment's hour, and the day
    // after), beside the days: for a short sample whose days do not reach them.
    bool landingDays = false;
    // A landing's period drawn from one kind of period (a row's weekdays, its dates, its months, a look, an album
    // season...) taken evenly, then from that kind's periods, so that the few seasons and weekends are met as often
    // as the many weekly windows; another draw than the plain one, so the same seed draws another case.
    bool byKind = false;
    // The first landing drawn from the calendar's targets in turn (every pass season, monthly gift's month, weekend
    // and album season of the content's first year of dates, and every window that runs from an install's opening),
    // one a seed, before, inside or after it by turns, from a first moment that meets it ahead where one does: so that
    // the seeds of any run of a thousand meet each of them in each of the three places. Another draw again.
    bool byCalendar = false;
};

// The periods the calendar draw takes in turn, in order, from the sweep's periods.
std::vector<Period> CalendarTargets(const std::vector<Period>& periods);

struct SweepCase {
    uint64_t seed = 0;
    Age age = Age::Level41;
    // The script: the first moment, the wrong launches and the launches back, then the true days.
    Script script;
    // Each wrong launch's landing, in words: which period of the calendar it met, and where in it.
    std::vector<std::string> landings;
};
// The case of a seed, drawn from the calendar's periods round each first moment: one or two wrong launches, ahead or
// back, from an hour to ten years, landing before, inside or after a period. The same seed draws the same case.
SweepCase DrawCase(uint64_t seed, const SweepOptions& options, const std::vector<Period>& periods);
// The periods the sweep draws from: those round every first moment, up to ten years either way, read from the
// content's tables in a process of their own.
std::vector<Period> SweepPeriods();

// The save of that age whose first launch is at `first`, in `folder` once it has played to it; what that launch left.
Look MakeSave(Age age, int64_t first, const std::string& folder);
// The honest road of a save, kept in `folder`: what each true moment of the script left, played on a copy of the
// save, written there once, in a folder that holds nothing yet (unless `build` is false: then it must be kept
// there); read back on every later call, as long as every file of it is as it was built.
std::map<int64_t, Look> HonestRoad(Age age, const Script& script, const std::string& folder, bool build = true);
// Seals the road built in `folder` with what each of its files holds (the larger ones by their size and last
// write), and records its true moments: from then on it is kept.
void KeepRoad(const std::string& folder, const std::vector<int64_t>& moments);
// The faults of an outcome with those that differ only by their true moment as one: the first of them, with the
// last moment and the count of moments it held at.
std::vector<std::string> Grouped(const std::vector<std::string>& faults);
// Where under `folder` the save and honest road of the case's age and first moment are kept.
std::string RoadFolder(const SweepCase& sweepCase, const std::string& folder);
// Plays the case's wrong road on a copy of its age's save kept under `folder`, against the honest road kept there,
// built first unless `buildRoad` is false; `keepTurned` keeps the wrong road's save there too, as turned-SEED. A road
// that is not as it was built, before the case or once it has played, fails the case.
Outcome CompareCase(const SweepCase& sweepCase, const std::string& folder, bool keepTurned = false,
                    bool buildRoad = true);

}
