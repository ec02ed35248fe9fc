// What a reward paid once a period (a day's sign-in, a welcome back, a day's count of adverts) has paid, kept in the
// reward's saved record and so in the cloud copy with it. A period is the span of the calendar it covers, in UTC: a
// day of the device's zone is the span between its two midnights, so a zone changed to another within minutes finds
// the moment paid already. A moment that lies in a paid span, or before `since` (the save's first day, or the oldest
// span let go), pays nothing however the device's clock was turned to reach it; any other pays, a day in the past
// included.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct PaidPeriods {
    // Start and end (excluded) of each paid span, in milliseconds since 1970, ascending and apart.
    std::vector<int64_t> spans;
    int64_t since = 0;

    // The most spans kept: a player who skips every other day keeps four months of them.
    static constexpr size_t kKeptSpans = 64;

    // Nothing before `firstMoment` pays (the save began then); once set it only moves later.
    void StartAt(int64_t firstMoment);
    bool IsPaid(int64_t moment) const;
    // Pays [start, end), the period that holds `moment`: false, changing nothing, when `moment` is paid.
    bool Pay(int64_t moment, int64_t start, int64_t end);
    // The latest paid moment at or before `moment`, where one is kept.
    std::optional<int64_t> LastPaidUpTo(int64_t moment) const;
    // Whether `moment` lies in a paid span itself, not only before `since`.
    bool InSpan(int64_t moment) const;
    // Lets [start, end) go from the spans, splitting the one that holds it.
    void Forget(int64_t start, int64_t end);
    bool IsEmpty() const { return spans.empty(); }

    RECORD(PaidPeriods);
};

// The spans of the calendar's periods that the rewards pay by.
namespace PeriodOf {

// The local calendar day of the device's zone that holds `moment`.
std::pair<int64_t, int64_t> LocalDay(int64_t moment);
// The game's day, which turns at 08:00 UTC.
std::pair<int64_t, int64_t> GameDay(int64_t moment);

}

// The ends of the events' last runs, by kind, each noted once: a period whose run ran out (the clock passed its end,
// however often) or that a clock set ahead met, however far ahead. A period noted runs again whenever the clock comes
// back inside it, for a clock that was wrong for a launch, and opens when the clock truly reaches one met ahead; each
// later run of it settles only what the first settling left, or ends without a second settling.
// A run that began to wait once the clock had passed its end (in a state of its own beyond open: results to show, a
// last chance on sale, chests still to give): that end, and the state it had until then.
struct WaitingRun {
    int64_t end = -1;
    int state = 1;
    RECORD(WaitingRun);
};

// What settling one run of an event paid, or one of the rewards a run pays on its way: the run's end, the reward's
// part of the run (0 for its settling, else the reward's own number, such as a chest's bit), and the rewards as a
// reward string.
struct PaidRun {
    int64_t end = 0;
    int part = 0;
    std::string rewards;
    RECORD(PaidRun);
};

// A run met ahead of the clock that a launch ended: the end it gave it (a moment just before that launch), so that its
// section closes it as an ended one, never noted as a period's end; its period's own end, which is; and the moment it
// opened, where the clock had not reached it (0 where the period lay further ahead than any run lasts). A clock that
// comes back inside the run finds its period by that end: a clock set back before a true opening ended it. What its
// section put aside of it, for the run of that period the clock truly opens; empty once taken back.
struct EndedAtLaunch {
    int64_t given = 0, end = 0, opened = 0;
    std::string kept;
    // Its opening was the save's last launch's, whose clock alone stood ahead of the clock of the launch that ended it
    // (which stood past the launch before that one): the wrong launch was that one, and its opening none the player
    // had. The run goes on from what it kept when the clock truly reaches it, but begins its time there.
    bool byAWrongLaunch = false;
    // The run's own record (its state, pop-ups and look) as the launch found it, as JSON: a launch with the clock set
    // back may open a run of its own of a period long over in its place, and the clock's return inside the run gives
    // the run back as it stood. Empty in notes of before it was kept.
    std::string run;
    RECORD(EndedAtLaunch);
};

struct SettledRuns {
    OrderedMap<int, std::vector<int64_t>> ends;
    // What the settling of each kind's latest runs paid, kept with the run's end: two copies of the save that each
    // settled one run apart (an account played on two devices) were each paid for it, and the player is paid once.
    OrderedMap<int, std::vector<PaidRun>> paid;
    // What a run paid row by row, where a run's rows outnumber the notes a kind keeps of `paid` (the battle pass's
    // season, a free and a paid reward a level): each row by its part, every row of the kind's latest runs kept. A row
    // paid on both copies apart is paid once when they meet, and a row noted on either counts as paid on both.
    OrderedMap<int, std::vector<PaidRun>> rows;
    // The runs waiting past their end, by kind. A clock that comes back before that end (it went past it while it
    // stood ahead) finds the run the running one again: it goes back to the state it had, where the player goes on.
    OrderedMap<int, WaitingRun> waiting;
    // The ends of each kind's latest runs let go once the clock had passed them, latest last. A clock that comes back
    // before one of them stands in that run, whichever end its rows would give a run opened now.
    OrderedMap<int, std::vector<int64_t>> ranOut;
    // Each kind's latest run met ahead of the clock that a launch ended, by the end it gave it.
    OrderedMap<int, EndedAtLaunch> endedAtLaunch;
    // The kind's earlier runs met ahead whose notes a later one's replaced (two launches ahead, each with a launch back
    // after it, into two runs of the kind), where their sections put something aside and their periods are still to
    // come, latest last: each goes on from what was put aside of it when the clock stands in it, as the latest does.
    // So is a run the save had truly opened, ended by a launch set back before that opening, then replaced by a run a
    // launch further ahead met: the clock that comes back inside it stands in it again (a board's run to its end).
    OrderedMap<int, std::vector<EndedAtLaunch>> endedBefore;
    // Of a kind whose run pays its rewards in turn (a race's boxes), the number of the latest one, with the run's end
    // (`part`), as this copy counted them from the run's beginning. Never taken from another copy: two copies that went
    // on apart from one copy number their rewards alike, whatever notes of the other's either holds since.
    OrderedMap<int, PaidRun> inTurn;
    // Each kind's latest such run that had its own end back, the clock having passed its opening again: that end. The
    // copy sent from the launch that ended it notes that end as one met ahead, which settled nothing.
    OrderedMap<int, int64_t> takenBack;

    // The most notes kept for each kind, and the most runs let go kept for each.
    static constexpr size_t kKept = 12;
    static constexpr size_t kRanOutKept = 4;
    // The most runs of a kind whose rows are kept: the one running and the one before it, whose end may still pay.
    static constexpr size_t kKeptRowRuns = 2;
    // The most earlier runs met ahead kept for each kind.
    static constexpr size_t kEndedBeforeKept = 4;

    int Times(int kind, int64_t endMs) const;
    // The end of the period of the kind's run that ends at `endMs`: its period's own, where a launch gave it that end.
    int64_t PeriodEnd(int kind, int64_t endMs) const;
    // Whether an end of the kind is noted strictly between the two moments.
    bool AnyBetween(int kind, int64_t after, int64_t before) const;
    void Note(int kind, int64_t endMs);
    // Memory only: the caller saves, in the frame that pays.
    void NotePaid(int kind, int64_t endMs, std::string rewards, int part = 0);
    const PaidRun* PaidFor(int kind, int64_t endMs, int part = 0) const;
    // Memory only: the caller saves, in the frame that pays.
    void NoteRowPaid(int kind, int64_t endMs, std::string rewards, int part);
    // Begins the count of the kind's rewards in turn at `from` (their numbers follow it), for its run that ends at
    // `endMs`. Memory only.
    void BeginInTurn(int kind, int64_t endMs, int from = 0);
    // The number in its run of the kind's next reward in turn, counted on. A run whose count did not begin with it (in
    // a save of before they were counted) goes on from the latest number past `from` noted paid with it. Memory only.
    int NextInTurn(int kind, int64_t endMs, int from = 0);
    // The parts of the run's rows noted paid.
    std::vector<int> RowsPaid(int kind, int64_t endMs) const;
    // The latest run of the kind let go once the clock had passed its end, whose end lies after `now` and which was
    // settled once: the run the clock stands in again.
    std::optional<int64_t> RanOutAfter(int kind, int64_t now) const;
    // The run of the kind that a launch ended as one met ahead of the clock (its opening noted at a moment that
    // clock had not reached), whose opening the clock has passed again and whose own end it has not: that launch's
    // clock was set back before a true opening, and the clock stands in the run again. Its end. The latest note, or one
    // a later note replaced.
    std::optional<int64_t> EndedAtLaunchStoodIn(int kind, int64_t now) const;
    // The launch's note of the kind's run that ends at `endMs`, the end that launch gave it, where it ended the run as
    // one opened at a moment its clock had not reached. Null for any other run.
    const EndedAtLaunch* EndedBeforeItsOpening(int kind, int64_t endMs) const;
    // The run of the kind opened at `openedAt`, while the clock stood ahead, which ran out since: no run the clock has
    // begun, it is never stood in again (its period opens as any does when the clock reaches it). Memory only.
    // Answers the end forgotten, if any.
    std::optional<int64_t> ForgetRanOutOpenedAt(int kind, int64_t openedAt);
    // Keeps the run that ends at `endMs` among the kind's runs let go, once. Memory only.
    void KeepRanOut(int kind, int64_t endMs);
    // Notes the kind's run met ahead that a launch at `now` ended. The note it replaces, of another run, is kept among
    // `endedBefore` where something was put aside of that run and the clock has not passed its period's end; those
    // kept whose period the clock has passed are let go. Memory only.
    void NoteEndedAtLaunch(int kind, EndedAtLaunch ended, int64_t now);
    // The note of the kind's run met ahead whose period ends at `endMs`: the latest, or one kept before it. Null for
    // none.
    EndedAtLaunch* EndedAtLaunchOf(int kind, int64_t endMs);

    RECORD(SettledRuns);
};

// The counts of one local day the game ran on (its adverts, its levels, the boards opened), by name.
struct CountsOfADay {
    int64_t day = 0; // the day's start
    OrderedMap<std::string, int> counts;
    // Counted on the account's other device, and come with its copy of the save: the day is still new to this copy's
    // own counts, and begins with these.
    bool otherCopy = false;
    RECORD(CountsOfADay);
};

// The day the running daily counts are of, and the counts of the latest days the clock left: a clock that comes back
// to a day the game ran on finds its own counts, not those of the day it came from.
struct DayCounts {
    int64_t day = 0;
    std::vector<CountsOfADay> left;

    // The most days kept.
    static constexpr size_t kKept = 8;

    RECORD(DayCounts);
};

// What the latest opening of each record's period replaced in it, by the record's name, kept until its next opening:
// an opening made while the clock stood ahead (a period that the clock had not reached) gives it back once the clock
// has come back, so that the periods the clock truly reaches go on from what the honest road's would: the price
// tiers, the weekend gift's look and tier, the pass's last season.
// An opening that a later one replaced before either proved ahead of the clock: a clock set ahead twice opened the
// period twice, and the launch back gives back what the first of them replaced.
struct EarlierOpening {
    int64_t at = 0;
    std::string replaced;
    RECORD(EarlierOpening);
};

struct KeptOpening {
    int64_t at = 0;        // the moment of the opening; 0 once it proved ahead of the clock
    bool metAhead = false; // it was made while the clock stood ahead of it
    std::string replaced;  // what it replaced, as the record's text
    // The openings before it, latest last: while none has proved ahead of the clock, or, for one that did, the
    // openings before it that had not.
    std::vector<EarlierOpening> earlier;
    // The moment of the opening, where a launch at a clock set back before it took it for one made ahead: a clock
    // that comes past it again while it counts as a true one (below) finds it kept as it was.
    int64_t markedAt = 0;
    // Every opening of it that the clock had not reached lay further ahead than any run lasts: a launch's that stood
    // beyond the moment the save had reached, so that what it replaced is the record as the save left it.
    bool pastReach = false;
    // Where openings the clock had not reached lay within that reach and later ones beyond it: what the first of
    // those beyond it replaced, the record as the save left it before a launch further ahead than it had reached.
    std::string replacedPastReach;
    // It was marked as made ahead of the clock by a launch before the latest: one whose clock stood before it and
    // gave nothing of it back yet.
    bool markedEarlier = false;
    RECORD(KeptOpening);
};

// What a launch gave back of a record because its latest openings lay at moments the clock had not reached: a clock
// set back before them. The openings as they were kept, and the record as it stood, so that a clock that comes past
// one of them again (the set-back clock was the wrong one) finds the record as the latest it has passed made it; a
// clock that goes on from that launch short of them took them for ones made ahead, and drops this.
struct GivenBack {
    int64_t launch = 0;  // the moment of the launch that gave it back
    KeptOpening opening; // the openings as they were kept; where none was, only the moment of the record's opening
    std::string record;  // the record as it stood before it was given back; empty where it was not
    // Where that launch's clock was surely the wrong one (set back before both of the last two launches the save
    // kept), the earlier of those launches; 0 where it was not. An opening given back that lay before it the save
    // lived past at both launches: a launch after that one whose clock still stands before it is as wrong.
    int64_t wrongBefore = 0;
    RECORD(GivenBack);
};

// An event's opening that a launch took out of the count of its openings as one made at a moment its clock had not
// reached, where the save had lived past it: the clock may have been set back, and the opening a true one.
struct OpeningTakenOut {
    int64_t at = 0;     // the opening's moment
    int64_t launch = 0; // the moment of the launch that took it out
    // The end of the run it opened, where that launch ended the run as one met ahead: the run's section opens it
    // again while the clock stands before that end, and counts it then, so it counts again only from that end on.
    int64_t end = 0;
    // The end of the run it opened, where the clock had let that run go at its end while it stood further ahead: that
    // launch forgot it, as of a run not stood in again; the opening counted again is the run's, let go as it was.
    int64_t ranOut = 0;
    RECORD(OpeningTakenOut);
};

// The timed grants' ends as a launch found the save, by the grant's name, with the moment the save was last written.
struct TimedEndsFound {
    int64_t written = 0;
    OrderedMap<std::string, int64_t> ends;
    RECORD(TimedEndsFound);
};

struct OpeningsKept {
    OrderedMap<std::string, KeptOpening> kept;
    // What the launches at a clock set back gave back, by the record's name.
    OrderedMap<std::string, GivenBack> givenBack;
    // The moments of each event kind's latest openings, so that those made while the clock stood ahead leave the
    // count of its openings at the launch back.
    OrderedMap<int, std::vector<int64_t>> opened;
    // The openings taken out of those counts whose moments the save had lived past, by kind: a clock that comes past
    // one of them again (the clock set back was the wrong one) counts it again.
    OrderedMap<int, std::vector<OpeningTakenOut>> takenOut;
    // The stretch of launches whose clock stood days behind the moment the save had reached (a clock set back): from
    // the earliest of them, until that moment; 0 where none.
    int64_t behindFrom = 0, behindUntil = 0;
    // The records as the save had left them when such a stretch began, by name: each section notes its own at its
    // first check in the stretch, before anything there is given back.
    OrderedMap<std::string, std::string> behindLeft;
    // By kind, the latest opening the save had made when such a stretch began, where it lay within the margin of the
    // stretch's clock: the save's own, made before the stretch, though its moment falls among the stretch's.
    OrderedMap<int, int64_t> behindOwn;
    // The moments of the latest launches, earliest first, none ahead of the clock of the last. One more than the
    // launches read is held: a launch whose clock stood ahead pushes out the earliest, and the launch back that forgets
    // it finds the last two launches before it again, as the honest road has them.
    std::vector<int64_t> launches;
    static constexpr size_t kKeptLaunches = 2;
    static constexpr size_t kHeldLaunches = kKeptLaunches + 1;
    // The timed grants' ends as each of the last launches found them, earliest first, as many as the launches held:
    // those that a launch set ahead of the clock ran past, or that one set back started again from its clock, run on
    // to the ends the save had when it was last written at a moment the clock has come back past.
    std::vector<TimedEndsFound> timedEnds;
    // While launches whose clock stands before the save's first day go on, the moment the save was last written at
    // before the first of them, where that stood ahead of its clock; 0 where none. Those launches write moments of no
    // time the save knows, so the launch after them counts the timed grants from this write.
    int64_t writtenBeforeTheSave = 0;
    // The last `kKeptLaunches` of them, earliest first.
    std::vector<int64_t> LastLaunches() const;

    // The most moments kept for each kind, and the most earlier openings kept of each record.
    static constexpr size_t kKeptOpenings = 8;
    static constexpr size_t kKeptEarlier = 4;

    // Memory only: the caller saves.
    void Keep(const std::string& name, std::string replaced, int64_t now);
    // At a launch: the openings made at a moment more than `margin` past `now` are marked as made ahead of the clock,
    // each keeping what the first such opening of its record replaced; those of the records named in `noted` are
    // noted as given back too, up to those more than `reach` past `now` (of periods the clock will reach as any), and
    // only those the save lived past: it was last written at `written`, more than `margin` after them. Such an
    // opening within `reach` keeps its moment (`markedAt`). Answers whether any was.
    bool MarkAhead(int64_t now, int64_t margin, const std::vector<std::string>& noted = {}, int64_t reach = 0,
                   int64_t written = 0);
    // Whether a stretch of launches set back stands and the clock at `now` has come back past the moment the save had
    // reached before it (within `margin`), or past the install (`installed`) from a stretch begun before it, whose
    // clock no true one goes on from: the stretch's clock was the wrong one.
    bool BehindReached(int64_t now, int64_t margin, int64_t installed = 0) const {
        return behindUntil > 0 &&
               (now >= behindUntil - margin || (behindFrom + margin < installed && now + margin >= installed));
    }
    // At a launch, where the save was last written at `written`: once the clock has come back past the moment the
    // save had reached before a stretch of launches set back, the latest openings of the records named in `names`
    // that those launches made are marked as made ahead of the clock, to give back the record as the save had left
    // it (`behindLeft`, where its section noted it; else what the first of them replaced), and so is an opening the
    // save had made that the stretch took for one ahead of it; a launch that goes on short of that moment took the
    // set-back clock for the true one. Only a clock set back by more than a day before the last two launches begins
    // such a stretch, and none set back by more than `reach`; but a clock before the install (`installed`) by more than
    // `margin` begins one however little more, goes on as one while it stands before it, and is reached once the clock
    // is past it. Each launch is kept among `launches`. The events' openings those launches made are no openings the
    // player met either: their moments are taken out of `opened` into `openedBehind`, by kind, for the counts; but not
    // one that opened again the run a launch of the stretch ended as met ahead (`takenOut` with its end), where the
    // kind still stands in that run
    // (`runEnd`, the end of the run each kind stands in): that is the true opening's run, which counts once, by it,
    // and its taken-out opening counts no more. Answers whether anything changed.
    bool SettleBehind(int64_t now, int64_t written, int64_t margin, int64_t reach,
                      const std::vector<std::string>& names,
                      OrderedMap<int, std::vector<int64_t>>* openedBehind = nullptr,
                      const std::function<int64_t(int)>& runEnd = nullptr, int64_t installed = 0);
    // What an opening made ahead of the clock replaced, taken out; nothing for one made on a true date.
    std::optional<std::string> TakeMetAhead(const std::string& name);
    // The same, where the true openings before it are kept again as the record's latest: a run they opened, which the
    // clock comes back inside, is that opening's, and a clock set back before it later gives back what it replaced.
    // Those the clock at `now` has not reached (within `margin`) are none: the first of them replaced what it left.
    std::optional<std::string> TakeMetAheadKeepingTrue(const std::string& name, int64_t now, int64_t margin);
    // Notes the record as it stands (`record`, its text) before a launch at `now` gives it back, for an opening at
    // `opened`; a note kept already from an earlier such launch stays, it holds the record as the true clock left it.
    void NoteGivenBack(const std::string& name, int64_t now, int64_t opened, std::string record);
    // The record as it stood before a launch gave it back, where the clock has come past the opening given back again
    // (within `margin`): the opening is kept again as it was, and the note taken out. A clock that has gone on from
    // that launch short of the opening drops the note. Memory only: the caller saves.
    std::optional<std::string> TakeGivenBackReached(const std::string& name, int64_t now, int64_t margin);
    // At a launch: drops the notes of launches the clock has gone on from, short of the opening each gave back, but
    // not while it stands before the moment a surely wrong clock stood before (`wrongBefore`), where the opening lay
    // before that moment too.
    bool DropGivenBackPassed(int64_t now, int64_t margin);
    void NoteOpened(int kind, int64_t now);
    // The moments of each kind's openings made more than `margin` past `now`, taken out. Those within `reach` of `now`
    // that the save lived past, more than `margin` before `livedPast` (the moment the save was last written, or the
    // earlier of the last two launches it kept), are kept among `takenOut`.
    OrderedMap<int, std::vector<int64_t>> TakeOpenedAhead(int64_t now, int64_t margin, int64_t reach = 0,
                                                          int64_t livedPast = 0);
    // At a launch, after the one that took them out: the openings taken out whose moments the clock has come past
    // again (within `margin`), and the end of the run it opened where one is noted, put back among the kind's openings
    // and answered, by kind, to count again. One the clock stands short of is dropped (the clock set back was the true
    // one), and so is each of a kind that a launch has opened since the one that took it out, which may have opened the
    // same period again. An opening of a record named in `keptAs` (by kind) that a launch took for one made ahead
    // (`markedAt`), counted again so, is kept again as the record's true opening: the run the clock comes back inside
    // is that one, in its look and from its tier. The ends of the runs let go that the counted ones opened are
    // answered into `ranOut`, by kind, to be let go again. Memory only.
    OrderedMap<int, std::vector<int64_t>>
    TakeBackOpenedReached(int64_t now, int64_t margin, const OrderedMap<int, std::string>& keptAs = {},
                          OrderedMap<int, std::vector<int64_t>>* ranOut = nullptr);

    RECORD(OpeningsKept);
};
