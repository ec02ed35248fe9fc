// The sweep: cases drawn from the content's own calendar, saves of three ages, and the honest roads kept for them.
#include "lab/TurnedClockRoads.h"

#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/download/ActivityContent.h"
#include "lab/Driver.h"
#include "lab/EventLedger.h"
#include "lab/EveryEvent.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/Workers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace TurnedClocks {

namespace {

constexpr int64_t kYear = 365 * kDay;
constexpr int64_t kTenYears = 3652 * kDay;
// The days after the first moment whose periods a landing near it is drawn from, whatever the true days played.
constexpr int64_t kDrawnDays = 60;

int LevelOf(Age age) { return age == Age::NewInstall ? 20 : age == Age::Level41 ? 41 : 80; }

int64_t Stamp(std::string_view text) { return TimeU::ParseUtcStamp(Strings::Trim(text)).value_or(0); }

// The calendar's codes of a row's open conditions, as its rules read them: 4 pairs of dates, 5 the month, 6 and 10
// weekdays, 11 a window of so many hours every so many hours from a date.
bool HasCode(const ActivityListVo& row, std::string_view code) {
    for (const std::string& part : Strings::Split(row.StartType, '|'))
        if (Strings::Split(part, '_').front() == code) return true;
    return false;
}

void DatePairs(std::string_view starts, std::string_view ends, const std::string& what, std::vector<Period>& out) {
    const std::vector<std::string> from = Strings::Split(starts, '|'), to = Strings::Split(ends, '|');
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i)
        if (const int64_t start = Stamp(from[i]), end = Stamp(to[i]); start > 0 && end > start)
            out.push_back({start, end, what});
}

std::string FolderName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(uint8_t(c))) c = '-';
    return text;
}

uint64_t Below(std::mt19937_64& draw, uint64_t count) { return count == 0 ? 0 : draw() % count; }
int64_t Between(std::mt19937_64& draw, int64_t from, int64_t to) {
    return to <= from ? from : from + int64_t(draw() % uint64_t(to - from));
}

} // namespace

std::string AgeName(Age age) {
    switch (age) {
    case Age::NewInstall: return "a new install";
    case Age::Level41: return "level 41";
    case Age::Level80: return "level 80";
    }
    return "?";
}

std::vector<Period> CalendarPeriods(int64_t from, int64_t to, int64_t installed) {
    std::vector<Period> periods;
    const int64_t turn = TimeU::kTurnHour * kHour;
    for (const ActivityListVo& row : ActivityListCFG::Rows()) {
        const std::string name = KindName(ActivityType{row.Id});
        if (HasCode(row, "4")) DatePairs(row.StartTime, row.EndTime, name + " by its dates", periods);
        if (HasCode(row, "5"))
            for (DateTime month = DateTime::FromStamp(from).Date().AddDays(1 - DateTime::FromStamp(from).Day());
                 month.Stamp() <= to; month = month.AddMonths(1))
                periods.push_back({month.Stamp() + turn, month.AddMonths(1).Stamp() + turn, name + "'s month"});
        if (HasCode(row, "6") || HasCode(row, "10")) {
            const std::vector<std::string> starts = Strings::Split(row.StartTime, '|');
            const std::vector<std::string> ends = Strings::Split(row.EndTime, '|');
            // The Monday of the week `from` falls in, at the day's turn.
            const DateTime day = DateTime::FromStamp(from).Date();
            const int64_t monday = day.AddDays(1 - day.WeekDay()).Stamp() + turn;
            for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
                const std::optional<int> first = Strings::ParseInt(starts[i]), last = Strings::ParseInt(ends[i]);
                if (!first || !last) continue;
                const int length = *last > *first ? *last - *first : *last - *first + 7;
                for (int64_t week = monday - 7 * kDay; week <= to; week += 7 * kDay)
                    periods.push_back({week + (*first - 1) * kDay, week + (*first - 1 + length) * kDay,
                                       Format("{0} from weekday {1} to {2}", name, *first, *last)});
            }
        }
        if (HasCode(row, "11") && row.StartInterval > 0) {
            const int64_t origin = Stamp(row.StartTime), every = row.StartInterval * kHour;
            for (int64_t k = origin < from ? (from - origin) / every : 0; origin > 0 && origin + k * every <= to; ++k)
                periods.push_back({origin + k * every, origin + k * every + row.Duration * kHour,
                                   Format("{0}'s run of {1} hours", name, row.Duration)});
        }
        // A run that lasts so long from its opening, whatever the date: an install's offers.
        if (row.JoinType == 0 && row.Duration > 0 && !HasCode(row, "4") && !HasCode(row, "5") && !HasCode(row, "6") &&
            !HasCode(row, "10") && !HasCode(row, "11"))
            periods.push_back({installed, installed + row.Duration * kHour,
                               Format("{0}'s {1} hours from its opening", name, row.Duration)});
        if (const std::vector<std::string> blackout = Strings::Split(row.NotOpenTime, '|'); blackout.size() >= 2)
            DatePairs(blackout[0], blackout[1], name + " kept shut", periods);
        for (const std::string& window : Strings::Split(row.Theme, '|')) {
            const std::vector<std::string> parts = Strings::Split(window, ',');
            if (parts.size() != 3) continue;
            const std::string look(EnumName(ActivityTheme(Strings::ParseInt(parts[0]).value_or(0))));
            DatePairs(parts[1], parts[2], Format("{0} in the look {1}", name, look), periods);
        }
    }
    const ParameterVo* album = ParameterCFG::getVo("CardOpenInfo");
    for (const std::string& entry : Strings::Split(album ? album->Value : std::string(), '|')) {
        const std::vector<std::string> parts = Strings::Split(entry, ',');
        if (parts.size() != 2) continue;
        const std::vector<std::string> first = Strings::Split(parts[0], '_'), second = Strings::Split(parts[1], '_');
        if (first.size() >= 3 && second.size() >= 3)
            DatePairs(first[2], second[2], "the album's season " + first[1], periods);
    }
    std::erase_if(periods, [&](const Period& period) {
        return period.start != installed && (period.end < from || period.start > to);
    });
    std::ranges::stable_sort(periods, {}, &Period::start);
    return periods;
}

std::vector<int64_t> SweepStarts() {
    std::vector<int64_t> starts;
    for (int month = 1; month <= 12; ++month) {
        const DateTime first(2027, month, 1, 0);
        starts.push_back(month % 2 ? first.AddDays(10).AddHours(12).Stamp()
                                   : first.AddMonths(1).AddDays(-1).AddHours(20).Stamp());
    }
    return starts;
}

std::vector<Period> SweepPeriods() {
    const std::vector<int64_t> starts = SweepStarts();
    const std::string file = Files::CreateTemporaryFolder() + "/periods";
    const int read = InAnotherProcess([&] {
        Driver driver;
        driver.OpenStage();
        // The runs from their opening are kept from the moment 0, and drawn from each first moment.
        std::ofstream out(file);
        for (const Period& period : CalendarPeriods(starts.front() - kTenYears, starts.back() + kTenYears + kYear, 0))
            out << period.start << ' ' << period.end << ' ' << period.what << '\n';
    });
    if (read != 0) Fail("the calendar's periods could not be read");
    std::vector<Period> periods;
    {
        std::ifstream in(file);
        for (Period period; in >> period.start >> period.end && std::getline(in >> std::ws, period.what);)
            periods.push_back(period);
    }
    Files::RemoveFolder(Files::FolderOf(file));
    return periods;
}

std::vector<Period> CalendarTargets(const std::vector<Period>& periods) {
    const std::vector<int64_t> starts = SweepStarts();
    const int year = DateTime::FromStamp(starts.front()).Year();
    const int64_t from = DateTime(year, 1, 1, 0).Stamp(), to = DateTime(year + 1, 1, 1, 0).Stamp();
    // The kinds of period a player meets by the calendar's dates, by the words each period of the kind names.
    const auto isTarget = [](const Period& period) {
        return period.start == 0 || period.what == "BattlePass's run of 336 hours" ||
               period.what == "MonthlyGift's month" || period.what == "WeekendGift from weekday 5 to 1" ||
               period.what.starts_with("the album's season");
    };
    std::vector<Period> targets;
    for (const Period& period : periods)
        if (isTarget(period) && (period.start == 0 || (period.start >= from && period.start < to)) &&
            std::ranges::none_of(targets, [&](const Period& taken) {
                return taken.start == period.start && taken.end == period.end && taken.what == period.what;
            }))
            targets.push_back(period);
    return targets;
}

SweepCase DrawCase(uint64_t seed, const SweepOptions& options, const std::vector<Period>& periods) {
    std::mt19937_64 draw(seed);
    SweepCase drawn{.seed = seed};
    drawn.age = kAges[Below(draw, std::size(kAges))];
    const std::vector<int64_t> starts = SweepStarts();
    int64_t first = starts[Below(draw, starts.size())];
    // The calendar draw: the seed's target, and a first moment up to the sweep's days before it, where one is.
    std::optional<Period> target;
    uint64_t targetWhere = 0;
    if (options.byCalendar) {
        const std::vector<Period> targets = CalendarTargets(periods);
        if (!targets.empty()) {
            target = targets[seed % targets.size()];
            targetWhere = seed / targets.size() % 3;
            if (target->start == 0) {
                drawn.age = Age::NewInstall;
            } else {
                std::vector<int64_t> ahead;
                for (const int64_t start : starts)
                    if (start + kHour < target->start && target->start - start <= kDrawnDays * kDay)
                        ahead.push_back(start);
                first = ahead.empty() ? starts.front() : ahead[Below(draw, ahead.size())];
            }
        }
    }
    const int64_t span = kDrawnDays * kDay;
    const auto periodOf = [&](const Period& period) {
        // The runs from their opening open at the new install's first moment, and last as long from it; a save older
        // than that has had them.
        return period.start == 0 ? Period{first, first + period.end, period.what} : period;
    };
    // A period's moment before its start, inside it or after its end, `where` 0, 1 or 2, and its words.
    const auto landAt = [&](const Period& period, uint64_t where) -> std::pair<int64_t, std::string> {
        int64_t at = where == 0   ? period.start - Between(draw, kHour, 2 * kDay)
                     : where == 1 ? Between(draw, period.start, period.end)
                                  : period.end + Between(draw, kHour, 2 * kDay);
        // No nearer than an hour to the true clock, no further than ten years.
        if (std::abs(at - first) < kHour) at = first + (at < first ? -kHour : kHour);
        at = std::clamp(at, first - kTenYears, first + kTenYears);
        return {at, Format("{0} {1} ({2} to {3})",
                           where == 0   ? "before"
                           : where == 1 ? "inside"
                                        : "after",
                           period.what, Text(period.start), Text(period.end))};
    };
    const auto landing = [&]() -> std::pair<int64_t, std::string> {
        if (target) {
            const Period period = periodOf(*target);
            target.reset();
            return landAt(period, targetWhere);
        }
        const uint64_t way = Below(draw, 100);
        std::vector<Period> candidates;
        for (const Period& raw : periods) {
            if (raw.start == 0 && drawn.age != Age::NewInstall) continue;
            const Period period = periodOf(raw);
            const bool near = period.end > first + kHour && period.start <= first + span;
            const bool far = period.start > first + span && period.start <= first + kTenYears;
            const bool back = period.end < first && period.start >= first - kTenYears;
            if ((way < 65 && near) || (way >= 65 && way < 85 && far) || (way >= 85 && way < 95 && back))
                candidates.push_back(period);
        }
        if (candidates.empty()) {
            // An hour to ten years either way, evenly over the powers of ten between.
            const double magnitude =
                std::pow(10.0, std::log10(double(kHour)) + double(Below(draw, 1'000'000)) / 1e6 *
                                                               std::log10(double(kTenYears) / double(kHour)));
            const int64_t by = int64_t(magnitude) * (Below(draw, 2) ? 1 : -1);
            return {first + by, Format("{0} {1}", by > 0 ? "ahead by" : "back by", TimeU::UtcStampText(first + by))};
        }
        if (options.byKind) {
            // Each period names its kind: the same words for every period of one kind.
            std::vector<std::string> kinds;
            for (const Period& candidate : candidates)
                if (std::ranges::find(kinds, candidate.what) == kinds.end()) kinds.push_back(candidate.what);
            const std::string kind = kinds[Below(draw, kinds.size())];
            std::erase_if(candidates, [&kind](const Period& candidate) { return candidate.what != kind; });
        }
        const Period& period = candidates[Below(draw, candidates.size())];
        return landAt(period, Below(draw, 3));
    };
    const size_t wrong = 1 + Below(draw, 2);
    std::vector<int64_t> landed;
    for (size_t i = 0; i < wrong; ++i) {
        auto [at, words] = landing();
        landed.push_back(at);
        drawn.landings.push_back(Text(at) + ": " + words);
    }
    const bool backBetween = wrong == 2 && Below(draw, 2) == 1;
    std::vector<Launch>& launches = drawn.script.launches;
    launches.push_back({first});
    launches.push_back({landed[0], false});
    if (wrong == 2 && !backBetween) launches.push_back({landed[1], false});
    launches.push_back({first + kHour});
    if (backBetween) launches.push_back({landed[1], false});
    launches.push_back({first + 2 * kHour});
    std::vector<int64_t> days;
    for (int day = 1; day <= options.days; ++day) days.push_back(first + day * kDay);
    if (options.landingDays)
        for (const int64_t at : landed)
            if (at > first + 2 * kHour && at < first + 70 * kDay) {
                const int64_t reached = first + (at - first + kDay - 1) / kDay * kDay;
                days.push_back(reached);
                days.push_back(reached + kDay);
            }
    std::ranges::sort(days);
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (const int64_t day : days) launches.push_back({day});
    std::string words;
    for (const std::string& landing : drawn.landings) words += (words.empty() ? "" : "; ") + landing;
    drawn.script.name =
        Format("seed {0}: {1} from {2}, {3} wrong launch{4}{5}: {6}", seed, AgeName(drawn.age), Text(first), wrong,
               wrong == 1 ? "" : "es", backBetween ? " with a launch back between" : "", words);
    return drawn;
}

Look MakeSave(Age age, int64_t first, const std::string& folder) {
    if (age != Age::NewInstall) return SaveUpTo(first, {.level = LevelOf(age)}, folder).second;
    const int made = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder, .now = first});
        driver.SaveAtSecondRoom(LevelOf(age));
        PlayerData::SetFirstLoginTime(first);
        for (const ActivityType kind : EveryEvent::Kinds())
            if (ActivityContent::Of(kind)) driver.FetchEventContent(kind);
    });
    if (made != 0) Fail("the new install at {0} could not be made", Text(first));
    return Play(folder, first, {.level = LevelOf(age), .bankCoins = 0});
}

namespace {

// Smaller files are told by what they hold; larger ones (the downloaded bundles) by their size and last write.
constexpr uintmax_t kReadWhole = uintmax_t{1} << 20;

// What a road kept in `folder` holds: every file under it but its record of moments and this list, and the turned
// roads kept beside it, a line each.
std::vector<std::string> RoadFiles(const std::string& folder) {
    std::vector<std::string> lines;
    std::error_code failed;
    namespace fs = std::filesystem;
    for (fs::recursive_directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
        const std::string name = it->path().lexically_relative(folder).string();
        if (name.starts_with("turned-")) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code unread;
        if (name == "road" || name == "seal" || !it->is_regular_file(unread)) continue;
        const uintmax_t size = it->file_size(unread);
        if (size <= kReadWhole) {
            lines.push_back(Format("{0} {1} {2}", name, size,
                                   std::hash<std::string>{}(Files::Read(it->path().string()).value_or("unreadable"))));
        } else {
            const auto written = it->last_write_time(unread).time_since_epoch().count();
            lines.push_back(Format("{0} {1} written {2}", name, size, int64_t(written)));
        }
    }
    if (failed) lines.push_back("the folder could not be read: " + failed.message());
    std::ranges::sort(lines);
    return lines;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first file whose line differs from the seal's, in words; empty where the road holds what it held when built.
std::string ChangeSince(const std::vector<std::string>& sealed, const std::vector<std::string>& now) {
    std::vector<std::string> gone, come;
    std::ranges::set_difference(sealed, now, std::back_inserter(gone));
    std::ranges::set_difference(now, sealed, std::back_inserter(come));
    if (gone.empty() && come.empty()) return {};
    const auto file = [](const std::string& line) { return line.substr(0, line.find(' ')); };
    if (!gone.empty() && !come.empty() && file(gone.front()) == file(come.front()))
        return Format("{0} was written again ({1} files differ)", file(gone.front()), gone.size() + come.size() - 1);
    return !gone.empty() ? Format("{0} is gone ({1} files differ)", file(gone.front()), gone.size() + come.size())
                         : Format("{0} is new ({1} files differ)", file(come.front()), come.size());
}

// What the road kept in `folder` holds where it is not what it held when built, in words; empty where it is.
std::string RoadChange(const std::string& folder) {
    const std::optional<std::string> seal = Files::Read(folder + "/seal");
    if (!seal) return "it has no seal";
    return ChangeSince(LinesOf(*seal), RoadFiles(folder));
}

} // namespace

void KeepRoad(const std::string& folder, const std::vector<int64_t>& moments) {
    std::string seal;
    for (const std::string& line : RoadFiles(folder)) seal += line + '\n';
    Files::Write(folder + "/seal", seal);
    // The record of moments last: a road is kept from then on.
    std::string road;
    for (const int64_t at : moments) road += std::to_string(at) + '\n';
    Files::Write(folder + "/road", road);
}

std::map<int64_t, Look> HonestRoad(Age age, const Script& script, const std::string& folder, bool build) {
    std::vector<int64_t> moments;
    for (size_t i = 1; i < script.launches.size(); ++i)
        if (script.launches[i].honest) moments.push_back(script.launches[i].now);
    const std::string done = folder + "/road";
    std::map<int64_t, Look> road;
    if (std::ifstream kept(done); kept) {
        // A case compares against the road as it was built, or not at all: a road whose files changed since (written
        // over, taken away while a sweep ran) would show differences that no launch made.
        if (const std::string change = RoadChange(folder); !change.empty())
            Fail("the honest road kept in {0} is not as it was built: {1}", folder, change);
        for (int64_t at = 0; kept >> at;) road[at] = Read(Format("{0}/{1}.look", folder, at));
        for (const int64_t at : moments)
            if (!road.contains(at)) Fail("the honest road kept in {0} has no moment {1}", folder, Text(at));
        return road;
    }
    // A road is built from nothing, never over what a road left in its folder: played again on a save that has had
    // them, its three days and first launch leave another player (fewer coins, more boosters, the sign-ins of those
    // days not had), whom every case after it then starts from.
    if (std::error_code unread; std::filesystem::exists(folder) && !std::filesystem::is_empty(folder, unread))
        Fail("the honest road in {0} was never finished, or lost its record of moments: it is not built again over "
             "what it holds",
             folder);
    if (!build) Fail("no honest road is kept in {0}", folder);
    std::filesystem::create_directories(folder);
    const Look first = MakeSave(age, script.launches.front().now, folder + "/save");
    Write(first, folder + "/first.look");
    const std::string control = CopyOf(folder + "/save");
    for (const int64_t at : moments) {
        road[at] = Play(control, at, {.level = LevelOf(age), .bankCoins = 0});
        Write(road[at], Format("{0}/{1}.look", folder, at));
    }
    Files::RemoveFolder(Files::FolderOf(control));
    KeepRoad(folder, moments);
    return road;
}

std::vector<std::string> Grouped(const std::vector<std::string>& faults) {
    struct Group {
        std::string first, last;
        int count = 0;
    };
    std::vector<std::pair<std::string, Group>> groups;
    for (const std::string& fault : faults) {
        // Each fault names its true moment as " at 2027-03-11T13:00:00Z:" after the kind or item.
        const size_t at = fault.find(" at ");
        const size_t colon = at == std::string::npos ? at : fault.find("Z:", at);
        const std::string key = colon == std::string::npos ? fault : fault.substr(0, at) + fault.substr(colon + 1);
        const std::string moment = colon == std::string::npos ? "" : fault.substr(at + 4, colon + 1 - at - 4);
        auto found = std::ranges::find(groups, key, &std::pair<std::string, Group>::first);
        if (found == groups.end()) found = groups.insert(groups.end(), {key, {fault, moment, 0}});
        found->second.last = moment;
        ++found->second.count;
    }
    std::vector<std::string> grouped;
    for (const auto& [key, group] : groups)
        grouped.push_back(group.count == 1 ? group.first
                                           : Format("{0} (and so at {1} true moments, the last {2})", group.first,
                                                    group.count, group.last));
    return grouped;
}

std::string RoadFolder(const SweepCase& sweepCase, const std::string& folder) {
    // One road for each save and each list of true moments.
    std::string moments;
    for (const Launch& launch : sweepCase.script.launches)
        if (launch.honest) moments += std::to_string(launch.now) + ' ';
    return Format("{0}/{1}-{2}-{3}", folder, FolderName(AgeName(sweepCase.age)), sweepCase.script.launches.front().now,
                  std::hash<std::string>{}(moments) % 1'000'000);
}

Outcome CompareCase(const SweepCase& sweepCase, const std::string& folder, bool keepTurned, bool buildRoad) {
    const Script& script = sweepCase.script;
    const std::string roadFolder = RoadFolder(sweepCase, folder);
    const std::map<int64_t, Look> road = HonestRoad(sweepCase.age, script, roadFolder, buildRoad);
    const std::string turned = CopyOf(roadFolder + "/save");
    Outcome outcome = CompareRoads(script, {.level = LevelOf(sweepCase.age)}, turned, Read(roadFolder + "/first.look"),
                                   [&](const Launch& launch, const Options&) { return road.at(launch.now); });
    // The save this case copied and the looks it read are still the road's as built: else what differs may be
    // what changed them.
    if (const std::string change = RoadChange(roadFolder); !change.empty())
        Fail("the honest road kept in {0} changed while the case played: {1}", roadFolder, change);
    if (keepTurned) {
        // The turned road's save as its last launch left it, beside the honest road's, for a look afterwards.
        const std::string kept = Format("{0}/turned-{1}", roadFolder, sweepCase.seed);
        std::filesystem::remove_all(kept);
        std::filesystem::copy(turned, kept, std::filesystem::copy_options::recursive);
    }
    Files::RemoveFolder(Files::FolderOf(turned));
    return outcome;
}

}
