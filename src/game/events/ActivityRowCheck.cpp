// Whether an event's row says what its rules can read: the content check holds every kind's row to this.
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/events/ActivityMgr.h"

namespace {

// Checks one event's row for text its opening and pop-up rules could not read, and returns the
// first problem as a sentence, or an empty string when the row passes. ActivityRowProblem splits
// the open conditions and the pop-up timings at '|' and hands each piece to StartProblem or
// TimingProblem, then checks the blackout and the run from joining itself. Nothing here reads the
// clock or changes a record.
constexpr int kLastStartCode = 12;
// Keep in step with the last case of CheckActivityPopup, whose default shows nothing.
constexpr int kLastTimingCode = 11;

bool IsDate(std::string_view text) { return DateTime::TryParse(text).has_value(); }

bool IsWeekday(std::string_view text) {
    const std::optional<int> day = Strings::ParseInt(text);
    return day && *day >= 1 && *day <= 7;
}

// Every side of every pair that is given must be well formed, and at least one pair must be whole.
bool ArePairs(std::string_view starts, std::string_view ends, bool (*isValid)(std::string_view)) {
    // The loop stops at the shorter list, as the window readers do. A half-given pair passes if
    // another is whole, since those readers skip it.
    const std::vector<std::string> from = Strings::Split(starts, '|');
    const std::vector<std::string> to = Strings::Split(ends, '|');
    bool anyWhole = false;
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
        if ((!from[i].empty() && !isValid(from[i])) || (!to[i].empty() && !isValid(to[i]))) return false;
        anyWhole = anyWhole || (!from[i].empty() && !to[i].empty());
    }
    return anyWhole;
}

// ReachedLevelStep takes the position of the last step reached as the opening count, so the order
// matters. Starting from 0 makes the first level at least 1; "5|10|10" fails at the third.
bool AreRisingLevels(std::string_view text) {
    int last = 0;
    for (const std::string& part : Strings::Split(text, '|')) {
        const std::optional<int> level = Strings::ParseInt(part);
        if (!level || *level <= last) return false;
        last = *level;
    }
    return true;
}

std::string StartProblem(const ActivityListVo& row, std::string_view condition) {
    const std::vector<std::string> parts = Strings::Split(condition, '_');
    const std::optional<int> code = Strings::ParseInt(parts[0]);
    if (!code || *code < 0 || *code > kLastStartCode || parts.size() > 2)
        return Format("the open condition \"{0}\" is none of 0 to {1}", condition, kLastStartCode);
    // The kind is optional: with none, conditions 2 and 3 simply hold. A suffix that does not
    // parse would read the same way, so it is refused here.
    if (parts.size() == 2 && (*code == 2 || *code == 3)) {
        const std::optional<int> kind = Strings::ParseInt(parts[1]);
        if (!kind || *kind < kFirstActivityKind || *kind > kLastActivityKind)
            return Format("the open condition \"{0}\" names no kind of event", condition);
    }
    switch (*code) {
    case 4:
        if (!ArePairs(row.StartTime, row.EndTime, &IsDate)) return "condition 4 wants pairs of dates";
        break;
    case 6:
        if (!IsWeekday(row.StartTime) || !IsWeekday(row.EndTime)) return "condition 6 wants a weekday at each end";
        break;
    case 10:
        if (!ArePairs(row.StartTime, row.EndTime, &IsWeekday)) return "condition 10 wants pairs of weekdays";
        break;
    case 11:
        // Duration may equal StartInterval: 168 in 168 passes, 169 does not.
        if (!IsDate(row.StartTime) || row.StartInterval < 1 || row.Duration < 1 || row.Duration > row.StartInterval)
            return "condition 11 wants a start date and a Duration of 1 hour to StartInterval";
        break;
    case 12:
        if (!AreRisingLevels(row.StartTime)) return "condition 12 wants rising levels";
        break;
    // The other codes take nothing from StartTime or EndTime.
    default: break;
    }
    return {};
}

std::string TimingProblem(std::string_view timing) {
    const std::vector<std::string> parts = Strings::Split(timing, '_');
    const std::optional<int> code = Strings::ParseInt(parts[0]);
    if (!code || *code < 1 || *code > kLastTimingCode || parts.size() > 2)
        return Format("the pop-up timing \"{0}\" is none of 1 to {1}", timing, kLastTimingCode);
    const bool needsCount = *code == 2 || *code == 3 || *code == 6 || *code == 7;
    // Missing and unreadable counts both end up null, so the test for an unwanted count looks at
    // the number of parts instead.
    const std::optional<int> count = parts.size() == 2 ? Strings::ParseInt(parts[1]) : std::nullopt;
    if (needsCount && (!count || *count < 1)) return Format("the pop-up timing \"{0}\" wants a count", timing);
    if (!needsCount && parts.size() == 2) return Format("the pop-up timing \"{0}\" takes no count", timing);
    return {};
}

}

std::string ActivityMgr::ActivityRowProblem(const ActivityListVo& row) {
    if (row.StartType.empty()) return "it has no open condition (0 for none)";
    for (const std::string& condition : Strings::Split(row.StartType, '|')) {
        if (std::string problem = StartProblem(row, condition); !problem.empty()) return problem;
    }
    // "0" means no pop-up only when it stands alone; "0|4" fails, as codes start at 1.
    if (!row.ShowTiming.empty() && row.ShowTiming != "0") {
        for (const std::string& timing : Strings::Split(row.ShowTiming, '|')) {
            if (std::string problem = TimingProblem(timing); !problem.empty()) return problem;
        }
    }
    if (!row.NotOpenTime.empty()) {
        const std::vector<std::string> blackout = Strings::Split(row.NotOpenTime, '|');
        // The opening check ignores a blackout it cannot parse, so the event would open during it.
        if (blackout.size() != 2 || !IsDate(blackout[0]) || !IsDate(blackout[1])) return "the blackout wants two dates";
    }
    // JoinActivity sets no end when Duration is below 1.
    if (row.JoinType == 1 && row.Duration < 1) return "a run from joining wants a Duration";
    return {};
}
