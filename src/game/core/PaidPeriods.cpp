#include "game/core/PaidPeriods.h"

#include "engine/core/Time.h"
#include "game/core/PaidNotes.h"
#include "game/core/TimeU.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

FIELDS(PaidPeriods, FIELD(spans), FIELD(since));
FIELDS(WaitingRun, FIELD(end), FIELD(state));
FIELDS(PaidRun, FIELD(end), FIELD(part), FIELD(rewards));
FIELDS(EndedAtLaunch, FIELD(given), FIELD(end), FIELD(opened), FIELD(kept), FIELD(byAWrongLaunch), FIELD(run));
FIELDS(SettledRuns, FIELD(ends), FIELD(waiting), FIELD(ranOut), FIELD(paid), FIELD(endedAtLaunch), FIELD(rows),
       FIELD(takenBack), FIELD(inTurn), FIELD(endedBefore));
FIELDS(CountsOfADay, FIELD(day), FIELD(counts), FIELD(otherCopy));
FIELDS(DayCounts, FIELD(day), FIELD(left));
FIELDS(EarlierOpening, FIELD(at), FIELD(replaced));
FIELDS(KeptOpening, FIELD(at), FIELD(metAhead), FIELD(replaced), FIELD(earlier), FIELD(markedAt), FIELD(pastReach),
       FIELD(replacedPastReach), FIELD(markedEarlier));
FIELDS(GivenBack, FIELD(launch), FIELD(opening), FIELD(record), FIELD(wrongBefore));
FIELDS(OpeningTakenOut, FIELD(at), FIELD(launch), FIELD(end), FIELD(ranOut));
FIELDS(TimedEndsFound, FIELD(written), FIELD(ends));
FIELDS(OpeningsKept, FIELD(kept), FIELD(givenBack), FIELD(opened), FIELD(takenOut), FIELD(behindFrom),
       FIELD(behindUntil), FIELD(behindLeft), FIELD(launches), FIELD(behindOwn), FIELD(timedEnds),
       FIELD(writtenBeforeTheSave));

namespace {

int64_t FloorTo(int64_t value, int64_t unit) { return value - ((value % unit) + unit) % unit; }

// Of the last two launches a launch at `now` kept, where its clock stands days before both and the later stood days
// past the earlier: the earlier, which the save had surely reached. The later may have been a wrong launch ahead
// alone, whose true launch back stands past the earlier (a launch weeks ahead into a weekend, then one days before the
// save's own); a save launched day after day had reached its last launch.
std::optional<int64_t> BeforeALaunchAheadAlone(const std::vector<int64_t>& last, int64_t now, int64_t margin) {
    if (last.size() != OpeningsKept::kKeptLaunches || last.front() <= now + TimeU::kMsPerDay ||
        last.back() <= last.front() + TimeU::kMsPerDay + margin)
        return std::nullopt;
    return last.front();
}

}

void PaidPeriods::StartAt(int64_t firstMoment) { since = std::max(since, firstMoment); }

bool PaidPeriods::IsPaid(int64_t moment) const {
    if (moment < since) return true;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        if (spans[i] <= moment && moment < spans[i + 1]) return true;
    return false;
}

bool PaidPeriods::Pay(int64_t moment, int64_t start, int64_t end) {
    if (IsPaid(moment)) return false;
    start = std::min(start, moment);
    end = std::max(end, moment + 1);
    // A span read from a damaged record (odd, out of order) is rebuilt from its whole pairs.
    std::vector<std::pair<int64_t, int64_t>> kept;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        if (spans[i] < spans[i + 1]) kept.emplace_back(spans[i], spans[i + 1]);
    kept.emplace_back(start, end);
    std::ranges::sort(kept);
    std::vector<std::pair<int64_t, int64_t>> merged;
    for (const auto& span : kept) {
        if (!merged.empty() && span.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    // The oldest let go count as paid from then on.
    while (merged.size() > kKeptSpans) {
        since = std::max(since, merged.front().second);
        merged.erase(merged.begin());
    }
    spans.clear();
    for (const auto& [from, to] : merged) {
        spans.push_back(from);
        spans.push_back(to);
    }
    return true;
}

std::optional<int64_t> PaidPeriods::LastPaidUpTo(int64_t moment) const {
    std::optional<int64_t> last;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        if (spans[i] <= moment) last = std::min(moment, spans[i + 1] - 1);
    return last;
}

bool PaidPeriods::InSpan(int64_t moment) const {
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        if (spans[i] <= moment && moment < spans[i + 1]) return true;
    return false;
}

void PaidPeriods::Forget(int64_t start, int64_t end) {
    std::vector<int64_t> kept;
    for (size_t i = 0; i + 1 < spans.size(); i += 2) {
        const int64_t from = spans[i], to = spans[i + 1];
        if (from < std::min(start, to)) kept.insert(kept.end(), {from, std::min(start, to)});
        if (std::max(end, from) < to) kept.insert(kept.end(), {std::max(end, from), to});
    }
    spans = std::move(kept);
}

namespace PeriodOf {

std::pair<int64_t, int64_t> LocalDay(int64_t moment) {
    const int64_t offset = WallClock::ZoneOffsetMs(moment);
    const int64_t start = FloorTo(moment + offset, TimeU::kMsPerDay) - offset;
    return {start, start + TimeU::kMsPerDay};
}

std::pair<int64_t, int64_t> GameDay(int64_t moment) {
    const int64_t turn = TimeU::kTurnHour * TimeU::kMsPerHour;
    const int64_t start = FloorTo(moment - turn, TimeU::kMsPerDay) + turn;
    return {start, start + TimeU::kMsPerDay};
}

}

int SettledRuns::Times(int kind, int64_t endMs) const {
    const std::vector<int64_t>* kept = ends.Find(kind);
    return kept ? static_cast<int>(std::ranges::count(*kept, endMs)) : 0;
}

bool SettledRuns::AnyBetween(int kind, int64_t after, int64_t before) const {
    const std::vector<int64_t>* kept = ends.Find(kind);
    return kept && std::ranges::any_of(*kept, [&](int64_t end) { return end > after && end < before; });
}

std::optional<int64_t> SettledRuns::RanOutAfter(int kind, int64_t now) const {
    const std::vector<int64_t>* let = ranOut.Find(kind);
    if (!let) return std::nullopt;
    for (auto end = let->rbegin(); end != let->rend(); ++end)
        if (*end > now && Times(kind, *end) == 1) return *end;
    return std::nullopt;
}

std::optional<int64_t> SettledRuns::EndedAtLaunchStoodIn(int kind, int64_t now) const {
    const auto stoodIn = [&](const EndedAtLaunch& ended) {
        return ended.opened >= 1 && ended.opened <= now && ended.end > now;
    };
    if (const EndedAtLaunch* ended = endedAtLaunch.Find(kind); ended && stoodIn(*ended)) return ended->end;
    // One a later launch's note replaced: a run the save had opened, ended by a launch set back before its opening,
    // then a run met further ahead ended at the launch back.
    if (const std::vector<EndedAtLaunch>* before = endedBefore.Find(kind))
        for (auto ended = before->rbegin(); ended != before->rend(); ++ended)
            if (stoodIn(*ended)) return ended->end;
    return std::nullopt;
}

const EndedAtLaunch* SettledRuns::EndedBeforeItsOpening(int kind, int64_t endMs) const {
    const EndedAtLaunch* ended = endedAtLaunch.Find(kind);
    return ended && endMs >= 1 && ended->given == endMs && ended->opened >= 1 ? ended : nullptr;
}

std::optional<int64_t> SettledRuns::ForgetRanOutOpenedAt(int kind, int64_t openedAt) {
    std::vector<int64_t>* let = ranOut.Find(kind);
    if (!let) return std::nullopt;
    // The first end after its opening is the run's own.
    const auto own = std::ranges::find_if(*let, [&](int64_t end) { return end > openedAt; });
    if (own == let->end()) return std::nullopt;
    const int64_t end = *own;
    let->erase(own);
    return end;
}

void SettledRuns::KeepRanOut(int kind, int64_t endMs) {
    std::vector<int64_t>& let = ranOut[kind];
    if (std::ranges::count(let, endMs) == 0) let.push_back(endMs);
    if (let.size() > kRanOutKept) let.erase(let.begin());
}

void SettledRuns::NoteEndedAtLaunch(int kind, EndedAtLaunch ended, int64_t now) {
    std::vector<EndedAtLaunch>& before = endedBefore[kind];
    std::erase_if(before, [&](const EndedAtLaunch& one) { return one.end <= now || one.end == ended.end; });
    // Kept too where its section put nothing aside but its opening was a true one the save lived past: the clock
    // that comes back inside it stands in that run, whatever run a later launch met ahead.
    if (const EndedAtLaunch* latest = endedAtLaunch.Find(kind);
        latest && latest->end != ended.end && latest->end > now &&
        (!latest->kept.empty() || (latest->opened >= 1 && !latest->byAWrongLaunch))) {
        before.push_back(*latest);
        if (before.size() > kEndedBeforeKept) before.erase(before.begin());
    }
    if (before.empty()) endedBefore.erase(kind);
    endedAtLaunch[kind] = std::move(ended);
}

EndedAtLaunch* SettledRuns::EndedAtLaunchOf(int kind, int64_t endMs) {
    if (endMs < 1) return nullptr;
    if (EndedAtLaunch* latest = endedAtLaunch.Find(kind); latest && latest->end == endMs) return latest;
    std::vector<EndedAtLaunch>* before = endedBefore.Find(kind);
    if (!before) return nullptr;
    const auto found = std::ranges::find(*before, endMs, &EndedAtLaunch::end);
    return found == before->end() ? nullptr : &*found;
}

int64_t SettledRuns::PeriodEnd(int kind, int64_t endMs) const {
    const EndedAtLaunch* ended = endedAtLaunch.Find(kind);
    return ended && endMs >= 1 && ended->given == endMs ? ended->end : endMs;
}

void SettledRuns::Note(int kind, int64_t endMs) {
    std::vector<int64_t>& kept = ends[kind];
    kept.push_back(endMs);
    if (kept.size() > kKept) kept.erase(kept.begin());
}

void SettledRuns::NotePaid(int kind, int64_t endMs, std::string rewards, int part) {
    std::vector<PaidRun>& kept = paid[kind];
    std::erase_if(kept, [&](const PaidRun& run) { return run.end == endMs && run.part == part; });
    kept.push_back({.end = endMs, .part = part, .rewards = std::move(rewards)});
    PaidNotes::Trim(kept, kKept, [](const PaidRun& run) { return run.end; });
}

const PaidRun* SettledRuns::PaidFor(int kind, int64_t endMs, int part) const {
    const std::vector<PaidRun>* kept = paid.Find(kind);
    if (!kept) return nullptr;
    const auto run =
        std::ranges::find_if(*kept, [&](const PaidRun& noted) { return noted.end == endMs && noted.part == part; });
    return run == kept->end() ? nullptr : &*run;
}

void SettledRuns::BeginInTurn(int kind, int64_t endMs, int from) { inTurn[kind] = {.end = endMs, .part = from}; }

int SettledRuns::NextInTurn(int kind, int64_t endMs, int from) {
    PaidRun& count = inTurn[kind];
    if (count.end != endMs || count.part < from) {
        count = {.end = endMs, .part = from};
        if (const std::vector<PaidRun>* kept = paid.Find(kind))
            for (const PaidRun& run : *kept)
                if (run.end == endMs) count.part = std::max(count.part, run.part);
    }
    return ++count.part;
}

void SettledRuns::NoteRowPaid(int kind, int64_t endMs, std::string rewards, int part) {
    std::vector<PaidRun>& kept = rows[kind];
    std::erase_if(kept, [&](const PaidRun& run) { return run.end == endMs && run.part == part; });
    kept.push_back({.end = endMs, .part = part, .rewards = std::move(rewards)});
    std::vector<int64_t> runs;
    for (const PaidRun& run : kept)
        if (std::ranges::find(runs, run.end) == runs.end()) runs.push_back(run.end);
    std::ranges::sort(runs, std::greater{});
    if (runs.size() > kKeptRowRuns)
        std::erase_if(kept, [oldest = runs[kKeptRowRuns - 1]](const PaidRun& run) { return run.end < oldest; });
}

std::vector<int> SettledRuns::RowsPaid(int kind, int64_t endMs) const {
    std::vector<int> parts;
    if (const std::vector<PaidRun>* kept = rows.Find(kind))
        for (const PaidRun& run : *kept)
            if (run.end == endMs) parts.push_back(run.part);
    return parts;
}

void OpeningsKept::Keep(const std::string& name, std::string replaced, int64_t now) {
    KeptOpening opening{.at = now, .metAhead = false, .replaced = std::move(replaced)};
    if (const KeptOpening* before = kept.Find(name); before && !before->metAhead) {
        opening.earlier = before->earlier;
        opening.earlier.push_back({.at = before->at, .replaced = before->replaced});
        if (opening.earlier.size() > kKeptEarlier) opening.earlier.erase(opening.earlier.begin());
    }
    kept[name] = std::move(opening);
}

namespace {

// The openings of a kept opening, earliest first: those kept before the latest, and the latest.
std::vector<EarlierOpening> ChainOf(const KeptOpening& opening) {
    std::vector<EarlierOpening> chain = opening.earlier;
    chain.push_back({.at = opening.at, .replaced = opening.replaced});
    return chain;
}

// The note of what a launch at `now` gives back of a kept opening: its openings up to the latest within `reach` of
// the clock that the save lived past (it was written more than `margin` after it), and the record as that one made it
// (what the next replaced) where a later one lies beyond. An opening the save was last written at was made by the
// launch before, whose clock may have stood ahead: it is no opening the set-back clock is known to have been wrong of.
std::optional<GivenBack> NoteOf(const KeptOpening& opening, int64_t now, int64_t margin, int64_t reach,
                                int64_t written) {
    const std::vector<EarlierOpening> chain = ChainOf(opening);
    std::optional<size_t> last;
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i].at > now + margin && chain[i].at <= now + reach && chain[i].at + margin < written) last = i;
    if (!last) return std::nullopt;
    GivenBack note{.launch = now, .opening = {.at = chain[*last].at, .replaced = chain[*last].replaced}};
    note.opening.earlier.assign(chain.begin(), chain.begin() + std::ptrdiff_t(*last));
    if (*last + 1 < chain.size()) note.record = chain[*last + 1].replaced;
    return note;
}

}

bool OpeningsKept::MarkAhead(int64_t now, int64_t margin, const std::vector<std::string>& noted, int64_t reach,
                             int64_t written) {
    bool marked = false;
    // The moment the save had reached, within any run's length of the clock (below).
    const std::optional<int64_t> beforeAhead = BeforeALaunchAheadAlone(LastLaunches(), now, margin);
    const int64_t reached = beforeAhead && reach > 0 ? std::min(now + reach, *beforeAhead + margin) : now + reach;
    for (auto& [name, opening] : kept) {
        // Marked so at a launch before this one (this launch's reading it need not be saved).
        opening.markedEarlier = opening.metAhead;
        if (opening.metAhead || opening.at <= now + margin) continue;
        if (std::ranges::find(noted, name) != noted.end() && !givenBack.Find(name))
            if (std::optional<GivenBack> note = NoteOf(opening, now, margin, reach, written))
                givenBack[name] = std::move(*note);
        const std::vector<EarlierOpening> chain = ChainOf(opening);
        // The first of the openings that the clock has not reached replaced what the clock left; those it has
        // reached stay, true openings.
        int64_t firstAhead = opening.at;
        for (const EarlierOpening& before : opening.earlier)
            if (before.at > now + margin) {
                opening.replaced = before.replaced;
                firstAhead = before.at;
                break;
            }
        opening.pastReach = reach > 0 && firstAhead > reached;
        opening.replacedPastReach.clear();
        if (reach > 0 && !opening.pastReach)
            for (const EarlierOpening& one : chain)
                if (one.at > reached) {
                    opening.replacedPastReach = one.replaced;
                    break;
                }
        std::erase_if(opening.earlier, [&](const EarlierOpening& before) { return before.at > now + margin; });
        opening.metAhead = true;
        // Only one the save lived past, of a period the clock will reach within any run's length, may count again.
        opening.markedAt = opening.at <= now + reach && opening.at + margin < written ? opening.at : 0;
        opening.at = 0;
        marked = true;
    }
    return marked;
}

void OpeningsKept::NoteGivenBack(const std::string& name, int64_t now, int64_t opened, std::string record) {
    GivenBack& note = givenBack[name];
    if (note.launch == 0) note = {.launch = now, .opening = {.at = opened}};
    if (note.record.empty()) note.record = std::move(record);
}

namespace {

// The earliest of the note's openings that its launch took for one ahead of the clock.
std::optional<int64_t> FirstGivenBack(const GivenBack& note, int64_t margin) {
    for (const EarlierOpening& opening : ChainOf(note.opening))
        if (opening.at > note.launch + margin) return opening.at;
    return std::nullopt;
}

}

std::optional<std::string> OpeningsKept::TakeGivenBackReached(const std::string& name, int64_t now, int64_t margin) {
    const GivenBack* note = givenBack.Find(name);
    if (!note) return std::nullopt;
    const std::optional<int64_t> first = FirstGivenBack(*note, margin);
    if (!first || *first > now + margin) return std::nullopt;
    // The latest opening the clock has passed again: the record as it made it (what the next replaced), and the
    // openings up to it kept again, where those made since at the clock set back lie before it.
    const std::vector<EarlierOpening> chain = ChainOf(note->opening);
    size_t latest = 0;
    while (latest + 1 < chain.size() && chain[latest + 1].at <= now + margin) ++latest;
    std::optional<std::string> record;
    if (latest + 1 < chain.size())
        record = chain[latest + 1].replaced;
    else if (!note->record.empty())
        record = note->record;
    if (!note->opening.replaced.empty() || !note->opening.earlier.empty()) {
        KeptOpening& opening = kept[name];
        opening = {.at = chain[latest].at, .replaced = chain[latest].replaced};
        opening.earlier.assign(chain.begin(), chain.begin() + std::ptrdiff_t(latest));
    } else if (const KeptOpening* since = kept.Find(name); since && (since->metAhead || since->at < *first)) {
        kept.erase(name);
    }
    givenBack.erase(name);
    return record;
}

bool OpeningsKept::DropGivenBackPassed(int64_t now, int64_t margin) {
    return givenBack.erase_if([&](const auto& note) {
        const std::optional<int64_t> first = FirstGivenBack(note.second, margin);
        // Two launches a surely wrong clock stood before had lived past the opening: a second clock set back before
        // the earlier of them did not go on from the first, the true one, which may have been one ahead of them.
        const int64_t wrongBefore = note.second.wrongBefore;
        if (first && now + margin < wrongBefore && *first + margin < wrongBefore) return false;
        return !first || (*first > now + margin && now > note.second.launch);
    }) > 0;
}

bool OpeningsKept::SettleBehind(int64_t now, int64_t written, int64_t margin, int64_t reach,
                                const std::vector<std::string>& names,
                                OrderedMap<int, std::vector<int64_t>>* openedBehind,
                                const std::function<int64_t(int)>& runEnd, int64_t installed) {
    constexpr int64_t kDayMs = 86'400'000;
    bool changed = false;
    // A clock that stands before the install is a wrong one, by more than the margin a clock may drift: within it, it
    // may be the device's own clock a little behind the time service's that stamped the install, and the waits that
    // install began start again from it, as from any clock behind the save by less than the margin.
    const bool beforeInstall = installed > 0 && now + margin < installed;
    if (BehindReached(now, margin, installed)) {
        const auto madeBehind = [&](int64_t at) { return at >= behindFrom - margin && at < behindUntil - margin; };
        // An opening of the kind the save had made before the stretch began is none of the stretch's.
        const auto madeBehindOf = [&](int kind, int64_t at) {
            const int64_t* own = behindOwn.Find(kind);
            return madeBehind(at) && (!own || at > *own);
        };
        if (openedBehind)
            for (auto& [kind, moments] : opened) {
                // The true run a launch of the stretch ended as met ahead, which the stretch opened again and the
                // kind still stands in: its latest opening there is that run's, and counts as the true one, at its
                // moment (the run's section knows the run it counted by it).
                std::optional<int64_t> reopened, trueOne;
                if (std::vector<OpeningTakenOut>* out = takenOut.Find(kind); out && runEnd) {
                    const int64_t end = runEnd(kind);
                    const auto ended = [&](const OpeningTakenOut& one) {
                        return one.end >= 1 && one.end == end && madeBehind(one.launch);
                    };
                    for (const OpeningTakenOut& one : *out)
                        if (ended(one))
                            for (const int64_t at : moments)
                                if (madeBehindOf(kind, at) && at >= one.launch && at < one.end) {
                                    reopened = at;
                                    trueOne = one.at;
                                }
                    if (reopened) std::erase_if(*out, ended);
                }
                std::vector<int64_t> taken;
                const auto madeBehindHere = [&](int64_t at) { return madeBehindOf(kind, at); };
                std::ranges::copy_if(moments, std::back_inserter(taken), madeBehindHere);
                std::erase_if(moments, madeBehindHere);
                if (reopened) {
                    std::erase(taken, *reopened);
                    moments.insert(std::ranges::upper_bound(moments, *trueOne), *trueOne);
                }
                if (!taken.empty()) (*openedBehind)[kind] = std::move(taken);
            }
        takenOut.erase_if([](const auto& kind) { return kind.second.empty(); });
        for (const std::string& name : names) {
            KeptOpening* opening = kept.Find(name);
            const std::string* left = behindLeft.Find(name);
            if (!opening) {
                // The stretch gave back the save's own opening and opened none since: the next opening takes its
                // turn after the save's.
                if (left) kept[name] = {.metAhead = true, .replaced = *left};
                continue;
            }
            if (opening->metAhead) {
                // The save's own opening, which the stretch took for one ahead of it, is a true one after all.
                if (left) {
                    opening->replaced = *left;
                    opening->earlier.clear();
                }
                continue;
            }
            const std::vector<EarlierOpening> chain = ChainOf(*opening);
            if (!madeBehind(chain.back().at)) continue;
            const auto first =
                std::ranges::find_if(chain, [&](const EarlierOpening& one) { return madeBehind(one.at); });
            opening->replaced = left ? *left : first->replaced;
            opening->earlier.clear();
            opening->metAhead = true;
            opening->at = 0;
        }
        behindFrom = behindUntil = 0;
        behindLeft.clear();
        behindOwn.clear();
        changed = true;
    } else if (behindUntil > 0 && now > behindFrom + margin && !beforeInstall) {
        behindFrom = behindUntil = 0;
        behindLeft.clear();
        behindOwn.clear();
        changed = true;
    }
    // Set back by days before two launches the save lived: a clock set back by less meets no period the save passed
    // without opening it; one set back before the last launch alone may stand on the true date after a launch whose
    // clock stood ahead (whose weekend the true clock then opened again), and one set back further than any run lasts
    // stands before a save written while the clock stood ahead (no moment so far ahead is kept): the stretch then
    // lasts until the latest launch within that reach, where one is (a launch far ahead after a true one). Nor does it
    // last past the earlier of the two where the later may have been a wrong launch ahead alone, however near.
    const std::vector<int64_t> last = LastLaunches();
    const bool livedPast = last.size() == kKeptLaunches && last.front() > now + kDayMs;
    // A save last written before its latest launch kept was written by a launch before the install, which keeps no
    // launch and settles nothing: the save had reached that launch all the same.
    int64_t reached = written > now + reach ? 0 : written;
    for (const int64_t at : launches)
        if (at <= now + reach) reached = std::max(reached, at);
    if (const std::optional<int64_t> beforeAhead = BeforeALaunchAheadAlone(last, now, margin))
        reached = std::min(reached, *beforeAhead);
    if (((livedPast && reached > now + kDayMs) || (beforeInstall && reached > now + margin)) &&
        reached <= now + reach) {
        // Those further ahead are taken out of the counts at this launch, as made ahead of its clock.
        if (behindFrom < 1) {
            behindOwn.clear();
            for (const auto& [kind, moments] : opened)
                for (const int64_t at : moments)
                    if (at >= now - margin && at <= now + margin) behindOwn[kind] = at;
        }
        behindFrom = behindFrom > 0 ? std::min(behindFrom, now) : now;
        behindUntil = std::max(behindUntil, reached);
        changed = true;
    }
    // The launches the clock stands before are no launches it knows of.
    changed |= std::erase_if(launches, [&](int64_t at) { return at > now + margin; }) > 0;
    if (launches.empty() || now > launches.back() + margin) {
        launches.push_back(now);
        if (launches.size() > kHeldLaunches) launches.erase(launches.begin());
        changed = true;
    }
    return changed;
}

std::vector<int64_t> OpeningsKept::LastLaunches() const {
    const size_t from = launches.size() > kKeptLaunches ? launches.size() - kKeptLaunches : 0;
    return {launches.begin() + std::ptrdiff_t(from), launches.end()};
}

std::optional<std::string> OpeningsKept::TakeMetAheadKeepingTrue(const std::string& name, int64_t now, int64_t margin) {
    const KeptOpening* opening = kept.Find(name);
    if (!opening || !opening->metAhead) return std::nullopt;
    std::vector<EarlierOpening> chain = opening->earlier;
    std::string replaced = opening->replaced;
    // A clock set back since before one of them: the first it has not reached replaced what the clock left.
    if (const auto ahead =
            std::ranges::find_if(chain, [&](const EarlierOpening& one) { return one.at > now + margin; });
        ahead != chain.end()) {
        replaced = ahead->replaced;
        chain.erase(ahead, chain.end());
    }
    if (chain.empty()) {
        kept.erase(name);
    } else {
        KeptOpening& latest = kept[name];
        latest = {.at = chain.back().at, .replaced = chain.back().replaced};
        latest.earlier.assign(chain.begin(), chain.end() - 1);
    }
    return replaced;
}

std::optional<std::string> OpeningsKept::TakeMetAhead(const std::string& name) {
    const KeptOpening* opening = kept.Find(name);
    if (!opening || !opening->metAhead) return std::nullopt;
    std::string replaced = opening->replaced;
    kept.erase(name);
    return replaced;
}

void OpeningsKept::NoteOpened(int kind, int64_t now) {
    std::vector<int64_t>& moments = opened[kind];
    moments.push_back(now);
    if (moments.size() > kKeptOpenings) moments.erase(moments.begin());
}

OrderedMap<int, std::vector<int64_t>> OpeningsKept::TakeOpenedAhead(int64_t now, int64_t margin, int64_t reach,
                                                                    int64_t livedPast) {
    OrderedMap<int, std::vector<int64_t>> ahead;
    for (auto& [kind, moments] : opened) {
        std::vector<int64_t> taken;
        std::ranges::copy_if(moments, std::back_inserter(taken), [&](int64_t at) { return at > now + margin; });
        std::erase_if(moments, [&](int64_t at) { return at > now + margin; });
        // An opening the save was last written at may be a launch's whose clock stood ahead, and the clock set back
        // the true one: it is no opening known to be true, as with the price periods given back. Nor is one of the
        // last two launches, two launches ahead a day apart (the first lived past by the second, as wrong).
        for (const int64_t at : taken)
            if (at <= now + reach && at + margin < livedPast) {
                std::vector<OpeningTakenOut>& out = takenOut[kind];
                out.push_back({.at = at, .launch = now});
                if (out.size() > kKeptOpenings) out.erase(out.begin());
            }
        if (!taken.empty()) ahead[kind] = std::move(taken);
    }
    // A kind left with none keeps its empty list: its openings are noted, and none of them counts.
    return ahead;
}

OrderedMap<int, std::vector<int64_t>>
OpeningsKept::TakeBackOpenedReached(int64_t now, int64_t margin, const OrderedMap<int, std::string>& keptAs,
                                    OrderedMap<int, std::vector<int64_t>>* ranOut) {
    OrderedMap<int, std::vector<int64_t>> back;
    for (auto& [kind, out] : takenOut) {
        std::vector<int64_t>& moments = opened[kind];
        // An opening noted since the launch that took these out, other than one of them counted again already (the
        // run that launch ended, stood in again).
        std::vector<int64_t> notedOut;
        for (const OpeningTakenOut& one : out) notedOut.push_back(one.at);
        const auto openedSince = [&](int64_t launch) {
            return std::ranges::any_of(
                moments, [&](int64_t at) { return at >= launch && std::ranges::count(notedOut, at) == 0; });
        };
        std::vector<OpeningTakenOut> left;
        for (const OpeningTakenOut& one : out) {
            if (now <= one.launch) { // the launch that took it out, or one further back
                left.push_back(one);
                continue;
            }
            if (one.at > now + margin || now < one.end || openedSince(one.launch) ||
                std::ranges::count(moments, one.at) > 0)
                continue;
            back[kind].push_back(one.at);
            if (ranOut && one.ranOut >= 1) (*ranOut)[kind].push_back(one.ranOut);
            if (const std::string* name = keptAs.Find(kind))
                if (KeptOpening* opening = kept.Find(*name); opening && opening->metAhead && opening->markedAt >= 1 &&
                                                             std::abs(opening->markedAt - one.at) <= margin) {
                    opening->at = opening->markedAt;
                    opening->metAhead = false;
                    opening->markedAt = 0;
                }
        }
        for (const int64_t at : back.ValueOr(kind)) moments.insert(std::ranges::upper_bound(moments, at), at);
        if (moments.size() > kKeptOpenings) moments.erase(moments.begin(), moments.end() - kKeptOpenings);
        out = std::move(left);
    }
    takenOut.erase_if([](const auto& kind) { return kind.second.empty(); });
    return back;
}
