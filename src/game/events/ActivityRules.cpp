// When a live event may open, stay open and announce itself: all read from the event's row of the event list, so a
// new event needs no code here. The record answers; the manager turns its ends into stamps for the event sections.
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/GlobalU.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/MaxLvData.h"
#include "game/player/PlayerData.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kTurn = TimeU::kTurnHour;
constexpr int64_t kNoEnd = -1;

int64_t NowTicks() { return TimeU::DateTimeUtcNow().Ticks(); }

int64_t HoursFromNowTicks(int hours) { return TimeU::DateTimeUtcNow().AddHours(hours).Ticks(); }

int ToInt(std::string_view text, int fallback = -1) { return Strings::ParseInt(text).value_or(fallback); }

std::optional<int64_t> DateTicks(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<DateTime> date = DateTime::TryParse(text);
    if (!date) DebugEx::LogErrorFormat("活动时间格式错误：{0}", text);
    return date ? std::optional(date->Ticks()) : std::nullopt;
}

// The longest a run of the kind can last: its duration, its row's longest pair of dates, its theme's window, and no
// less than the longest that a section's own run reaches.
int64_t LongestRunMs(ActivityType type) {
    int64_t longest = kLongestEventRunMs;
    const ActivityListVo* vo = ActivityListCFG::getVo(int(type));
    if (!vo) return longest;
    longest = std::max(longest, int64_t{vo->Duration} * TimeU::kMsPerHour);
    const auto longestPair = [&](std::string_view startTexts, std::string_view endTexts) {
        const std::vector<std::string> starts = Strings::Split(startTexts, '|');
        const std::vector<std::string> ends = Strings::Split(endTexts, '|');
        for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
            const std::optional<DateTime> from = DateTime::TryParse(starts[i]), to = DateTime::TryParse(ends[i]);
            if (from && to) longest = std::max(longest, to->Stamp() - from->Stamp());
        }
    };
    longestPair(vo->StartTime, vo->EndTime);
    if (const ActivityThemeTime* theme = GameMgr::activityThemeTimeDic.Find(type))
        longestPair(theme->StartTime, theme->EndTime);
    return longest;
}

// Code 4: the first pair of dates that holds now.
bool InDateWindows(const ActivityListVo& vo, int64_t& endTime) {
    const std::vector<std::string> starts = Strings::Split(vo.StartTime, '|');
    const std::vector<std::string> ends = Strings::Split(vo.EndTime, '|');
    const int64_t now = NowTicks();
    for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
        const std::optional<int64_t> start = DateTicks(starts[i]);
        const std::optional<int64_t> end = DateTicks(ends[i]);
        if (!start || !end || now < *start || now > *end) continue;
        endTime = *end;
        return true;
    }
    return false;
}

// Codes 6 and 10: weekly windows from a start weekday to an end weekday, both at the turn of the day.
bool InWeekWindows(std::string_view startDays, std::string_view endDays, int64_t& endTime) {
    const std::vector<std::string> starts = Strings::Split(startDays, '|');
    const std::vector<std::string> ends = Strings::Split(endDays, '|');
    for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
        if (starts[i].empty() || ends[i].empty()) continue;
        const int start = ToInt(starts[i]), end = ToInt(ends[i]);
        if (!TimeU::IsInCertainTimesOfWeek(true, start, kTurn, end, kTurn)) continue;
        endTime = TimeU::GetCertainTimesOfWeekEndTime(true, start, kTurn, end, kTurn, true);
        return true;
    }
    return false;
}

// Code 7: the player has passed every released level.
bool PastReleasedLevels() {
    if (!GameMgr::curMaxLvData) {
        if (DebugMgr::IsDevMode()) DebugEx::LogError("最大关卡远程配置未获取到");
        return false;
    }
    const int level = PlayerData::MaxUnlockLevelId();
    const int released = GameMgr::curMaxLvData->MaxLevel;
    if (DebugMgr::IsDevMode() && level > GameMgr::maxLevelId() && GameMgr::maxLevelId() < released)
        DebugEx::LogError("非线上最新版本，需要更新版本");
    return level > released;
}

// Code 8: the event's theme window holds now.
bool InThemeWindow(ActivityType type, int64_t& endTime) {
    const ActivityThemeTime* theme = GameMgr::activityThemeTimeDic.Find(type);
    if (!theme) return false;
    const std::optional<int64_t> start = DateTicks(theme->StartTime);
    const std::optional<int64_t> end = DateTicks(theme->EndTime);
    const int64_t now = NowTicks();
    if (!start || !end || now < *start || now > *end) return false;
    endTime = *end;
    return true;
}

// Code 12: one opening per level step; steps passed unseen are skipped.
bool ReachedLevelStep(ActivityData& data, const ActivityListVo& vo, int addLevel) {
    const ActivityType type{vo.Id};
    const int openTimes = data.GetActivityInfo(type).OpenTimes;
    const std::vector<std::string> levels = Strings::Split(vo.StartTime, '|');
    if (openTimes < 0 || size_t(openTimes) >= levels.size()) return false;
    const int reach = PlayerData::MaxUnlockLevelId() + addLevel;
    int last = -1;
    for (size_t i = size_t(openTimes); i < levels.size(); ++i) {
        if (ToInt(levels[i], INT32_MAX) <= reach) last = int(i);
    }
    if (last < 0) return false;
    // A look ahead only asks: writing the step there would skip the steps between.
    if (addLevel != 0) return true;
    data.SetActivityOpenTimes(type, last);
    data.SaveData();
    return true;
}

bool CameFrom(std::string_view scene) { return GameMgr::lastSceneName == scene; }

// The end, in ticks, of the kind's latest run that a clock set past its end let go, where the run lasts so long from
// its opening and the clock stands within it again; or of the install's own run, which a launch with the clock set
// back to the hours before the install ended as one met ahead: the clock has not reached its opening, and the run it
// opens is that one, to its own end, not one as long from that launch (a new install's offer closed hours early).
std::optional<int64_t> RunLetGoAhead(const ActivityListVo& vo) {
    if (vo.JoinType != 0 || vo.Duration < 1) return std::nullopt;
    const int64_t now = TimeU::Now();
    const int64_t length = int64_t{vo.Duration} * TimeU::kMsPerHour;
    const SettledRuns& settled = PlayerData::GetSettledRuns();
    const int64_t installed = PlayerData::FirstLoginTime();
    // A run opened on the install's first day, the clock now before the install.
    const auto installsOwn = [&](int64_t opened) {
        return installed > now && opened > now && opened < installed + TimeU::kMsPerDay;
    };
    std::optional<int64_t> end = settled.RanOutAfter(vo.Id, now);
    if (end && *end - length > now && !installsOwn(*end - length)) end.reset();
    if (const EndedAtLaunch* ended = settled.endedAtLaunch.Find(vo.Id);
        !end && ended && installsOwn(ended->opened) && ended->end > ended->opened)
        end = ended->end;
    if (!end) return std::nullopt;
    return *end * 10000 + DateTime::kEpochTicks;
}

}

bool ActivityData::CheckActivityOpenCondition(const ActivityListVo& vo, std::string_view condition, int64_t& endTime,
                                              int addLevel) {
    endTime = kNoEnd;
    const std::vector<std::string> parts = Strings::Split(condition, '_');
    const std::optional<int> code = Strings::ParseInt(parts[0]);
    const std::optional<int> arg = parts.size() > 1 ? Strings::ParseInt(parts[1]) : std::nullopt;
    switch (code.value_or(-1)) {
    case 0: return true;
    case 1: return !PlayerData::isRecharge();
    case 2: return !arg || GetActivityInfo(ActivityType{*arg}).State == ActivityInfo::kClosed;
    case 3: return !arg || GetActivityInfo(ActivityType{*arg}).State == ActivityInfo::kFinished;
    case 4: return InDateWindows(vo, endTime);
    case 5: endTime = TimeU::GetMonthEndTime(kTurn); return true;
    case 6: return InWeekWindows(vo.StartTime, vo.EndTime, endTime);
    case 7: return PastReleasedLevels();
    case 8: return InThemeWindow(ActivityType{vo.Id}, endTime);
    case 9: endTime = TimeU::GetDayEndTime(kTurn); return true;
    case 10: return InWeekWindows(vo.StartTime, vo.EndTime, endTime);
    case 11: {
        const std::optional<int64_t> start = DateTicks(vo.StartTime);
        if (!start || vo.StartInterval < 1 || NowTicks() < *start) return false;
        if (!TimeU::IsInPeriodicOpenTime(*start, vo.StartInterval, vo.Duration)) return false;
        endTime = TimeU::GetPeriodicOpenEndTime(*start, vo.StartInterval, vo.Duration, true);
        return true;
    }
    case 12: return ReachedLevelStep(*this, vo, addLevel);
    default: return false;
    }
}

bool ActivityData::CheckActivityOpenConditions(const ActivityListVo& vo, bool isFirstCheck, int64_t& endTime,
                                               bool& isCompleted, int addLevel) {
    endTime = kNoEnd;
    isCompleted = false;
    if (PlayerData::MaxUnlockLevelId() + addLevel < vo.StartLevel) return false;
    const ActivityType type{vo.Id};
    const ActivityInfo info = GetActivityInfo(type);
    // A run as long from its opening (a once-an-install offer's three days) that a clock set past its end let go, and
    // whose days the clock has come back inside: the same run, to its own end, and no further opening.
    const std::optional<int64_t> runLetGo = isFirstCheck ? RunLetGoAhead(vo) : std::nullopt;
    if (isFirstCheck && !runLetGo && vo.StartLimit >= 1 && info.OpenTimes >= vo.StartLimit) return false;
    // A clock set before the save began is of no time the save knows: a running event stays as it is, to go on when
    // the clock comes back, where its own rows would find the moment outside its period and close it.
    if (!isFirstCheck && PlayerData::IsClockBeforeTheSave()) return true;

    bool onlyForNonPayers = false;
    for (const std::string& part : Strings::Split(vo.StartType, '|')) {
        if (part == "1") {
            onlyForNonPayers = true;
            continue;
        }
        int64_t end = kNoEnd;
        if (!CheckActivityOpenCondition(vo, part, end, addLevel)) return false;
        if (end >= 1) endTime = end;
    }

    const std::vector<std::string> blackout = Strings::Split(vo.NotOpenTime, '|');
    if (blackout.size() >= 2) {
        const std::optional<int64_t> from = DateTicks(blackout[0]);
        const std::optional<int64_t> to = DateTicks(blackout[1]);
        const int64_t now = NowTicks();
        if (from && to && *from <= now && now <= *to) return false;
    }

    if (!isFirstCheck) {
        if (info.EndTime >= 1 && info.EndTime < TimeU::Now()) {
            SetActivityState(type, ActivityInfo::kClosed);
            SetActivityEndTime(type, -1);
            return false;
        }
    } else {
        if (vo.JoinType == 0 && vo.Duration >= 1) {
            const int64_t byDuration = runLetGo ? *runLetGo : HoursFromNowTicks(vo.Duration);
            if (endTime < 1 || byDuration < endTime) endTime = byDuration;
        }
        // A clock set before the save began opens nothing. A period that a clock set ahead met and whose start the
        // clock has not reached is not begun: it opens when the clock reaches it, however far ahead it lay.
        if (PlayerData::IsClockBeforeTheSave()) return false;
    }
    isCompleted = onlyForNonPayers && PlayerData::isRecharge();
    return true;
}

namespace {

// A clock behind the moment of an opening by less than this has drifted; no turn of it.
constexpr int64_t kDriftMs = TimeU::kMsPerHour;

// The kind's latest opening, which opened the run it has, noted at a moment the clock has not reached.
bool OpenedAhead(int id, const ActivityInfo& info, int64_t now) {
    const std::vector<int64_t>* opened = PlayerData::GetOpeningsKept().opened.Find(id);
    return info.EndTime > now && opened && !opened->empty() && opened->back() > now + kDriftMs;
}

// The run the record holds, of a period over before the opening of the run a launch ended as met ahead, was opened
// since by a launch with the clock set back, in the stretch of launches behind the save's moment: the save had lived
// past that opening. The clock has come back inside the run ended, past its opening and before its end, so that
// launch's clock was the wrong one, and the run it ended is the one the player has. Not where a wrong launch ahead
// had opened that run, whose period the true clock reaches as the honest road does, nor for a kind that settles the
// old run itself (a board, whose closing settles what it holds; a bank or a stage, which goes on from what the first
// settling left) or gives the run back itself, as it opens the run the clock stands in.
bool StandsInForTheRunEndedAhead(int id, const ActivityInfo& info, const SettledRuns& settled, int64_t now) {
    const EndedAtLaunch* ended = settled.endedAtLaunch.Find(id);
    if (!ended || ended->byAWrongLaunch || ended->opened < 1 || ended->opened > now + kDriftMs || now >= ended->end)
        return false;
    if (info.EndTime == ended->given || info.EndTime >= ended->opened || info.EndTime >= now) return false;
    const ActivityHooks* hooks = ActivityHookTable::Of(ActivityType{id});
    if (hooks && (hooks->runEndedAhead || hooks->takesBackRunSetBack || hooks->settlesRunsMetAgain)) return false;
    // Opened at the launch that ended the run, or at one after it, while the clock stood behind the save's moment.
    const OpeningsKept& openings = PlayerData::GetOpeningsKept();
    if (openings.behindUntil < 1 || info.EndTime > openings.behindUntil) return false;
    const std::vector<int64_t>* opened = openings.opened.Find(id);
    return opened && !opened->empty() && opened->back() >= std::max(ended->given, openings.behindFrom) &&
           opened->back() < ended->opened;
}

}

bool EndRunsSettledBefore(ActivityData& data, const SettledRuns* settledHere) {
    const int64_t now = TimeU::Now();
    const SettledRuns& settled = PlayerData::GetSettledRuns();
    bool ended = false;
    for (auto& [id, info] : data.activityInfos) {
        if (info.State == ActivityInfo::kClosed || info.EndTime < 1 || info.EndTime >= now ||
            settled.Times(id, info.EndTime) < 1)
            continue;
        const ActivityHooks* hooks = ActivityHookTable::Of(ActivityType{id});
        const bool settledOnThisDevice = settledHere && settledHere->Times(id, info.EndTime) >= 1;
        // Within a run's length of its end: the clock came to that end, where a clock further on is one set ahead
        // again, which settles nothing of it twice.
        const bool endReached = now <= info.EndTime + LongestRunMs(ActivityType{id});
        if (hooks && (hooks->settlesRunsMetAgain || (hooks->opensAfresh && settledOnThisDevice) ||
                      (hooks->settlesOwnRunsMetAgain && settledOnThisDevice && endReached)))
            continue;
        if (hooks && hooks->letsGoRunMetAgain) hooks->letsGoRunMetAgain(info);
        // Noted once still: a clock that comes back before its end finds it the running period, and opens it.
        DebugEx::LogErrorFormat("{0} ran again to {1}, which was settled before: it closes", id,
                                TimeU::UtcStampText(info.EndTime));
        info.State = ActivityInfo::kClosed;
        info.EndTime = -1;
        ended = true;
    }
    if (ended) data.SaveData();
    return ended;
}

void EndRunsAheadOfTheClock(ActivityData& data) {
    // The runs noted at the launch were settled here, or taken in with a copy whose runs the start has met already.
    EndRunsSettledBefore(data, &PlayerData::GetSettledRuns());
    const int64_t now = TimeU::Now();
    SettledRuns& settled = PlayerData::GetSettledRuns();
    bool changed = false;
    for (auto& [id, info] : data.activityInfos) {
        const ActivityType type{id};
        if (info.State == ActivityInfo::kClosed || info.EndTime < 1) continue;
        if (StandsInForTheRunEndedAhead(id, info, settled, now)) {
            const EndedAtLaunch& ended = *settled.endedAtLaunch.Find(id);
            DebugEx::LogErrorFormat("{0} ran to {1}, a period over, in place of its run to {2}: that run is back", id,
                                    TimeU::UtcStampText(info.EndTime), TimeU::UtcStampText(ended.end));
            if (const std::optional<ActivityInfo> was = Json::Read<ActivityInfo>(ended.run)) {
                const int openings = info.OpenTimes;
                info = *was;
                info.Id = id;
                info.OpenTimes = openings;
            }
            info.EndTime = ended.given;
        }
        // A run that a launch ended as one met ahead of the clock, which its section has not let go since, and whose
        // opening the clock has passed again: that launch's clock was set back before a true opening. It has its own
        // end again, and before that end runs in the state it had, as on the honest road; no end of it was settled.
        if (const EndedAtLaunch* ended = settled.endedAtLaunch.Find(id);
            ended && ended->given == info.EndTime && ended->opened >= 1 && ended->opened <= now + kDriftMs) {
            DebugEx::LogErrorFormat("{0} was ended at a launch before its opening, and has its end {1} again", id,
                                    TimeU::UtcStampText(ended->end));
            if (WaitingRun* waiting = settled.waiting.Find(id); waiting && waiting->end == info.EndTime) {
                if (now < ended->end) {
                    info.State = waiting->state;
                    settled.waiting.erase(id);
                    if (const ActivityHooks* hooks = ActivityHookTable::Of(type); hooks && hooks->runsAgainBeforeItsEnd)
                        hooks->runsAgainBeforeItsEnd();
                } else {
                    waiting->end = ended->end;
                }
            }
            info.EndTime = ended->end;
            // What stood for its end stands for it again: the pass's bought ticket and perk, its note of the season.
            for (int64_t* same : {&data.BattlePassTicketEndTime, &data.ActivityMaxHp3_EndTime, &data.BattlePassEndTime})
                if (*same == ended->given) *same = ended->end;
            // Its opening, which that launch took out of the count as one made ahead of it, counts again.
            OpeningsKept& openings = PlayerData::GetOpeningsKept();
            std::vector<int64_t>& opened = openings.opened[id];
            if (std::ranges::find(opened, ended->opened) == opened.end()) {
                opened.insert(std::ranges::upper_bound(opened, ended->opened), ended->opened);
                ++info.OpenTimes;
                PlayerData::SetOpeningsKept(openings);
            }
            if (std::vector<int64_t>* noted = settled.ends.Find(id))
                if (const auto at = std::ranges::find(*noted, ended->end); at != noted->end()) noted->erase(at);
            // What its section let go of it meanwhile, or wrote of that end, comes back with it.
            if (const ActivityHooks* hooks = ActivityHookTable::Of(type); hooks && hooks->takesBack)
                hooks->takesBack(ended->kept, *ended);
            settled.takenBack[id] = ended->end;
            settled.endedAtLaunch.erase(id);
            changed = true;
        }
        // A run that began to wait past its end, which the clock has not reached after all: it runs again where it was.
        if (const WaitingRun* waiting = settled.waiting.Find(id);
            waiting && waiting->end == info.EndTime && info.EndTime > now && info.State != waiting->state) {
            DebugEx::LogErrorFormat("{0} waited past its end {1}, which the clock has not reached: it runs again", id,
                                    TimeU::UtcStampText(info.EndTime));
            info.State = waiting->state;
            settled.waiting.erase(id);
            if (const ActivityHooks* hooks = ActivityHookTable::Of(type); hooks && hooks->runsAgainBeforeItsEnd)
                hooks->runsAgainBeforeItsEnd();
            changed = true;
        }
        if (const bool farAhead = info.EndTime > now + LongestRunMs(type);
            farAhead || settled.AnyBetween(id, now, info.EndTime) || OpenedAhead(id, info, now)) {
            // A run that ends after the end of one of its kind that ran out, which the clock has not reached again,
            // opened once that end had passed: while the clock stood ahead, however near; so did one whose opening
            // is noted at a moment the clock has not reached, and one further ahead than any run lasts. Its period
            // is noted once, however often a clock set ahead met it, to open when the clock truly reaches it.
            // What the run's end stands for moves with it: the bought ticket of the pass, the pass's perk.
            for (int64_t* same : {&data.BattlePassTicketEndTime, &data.ActivityMaxHp3_EndTime, &data.BattlePassEndTime})
                if (*same == info.EndTime) *same = now - 1;
            // One met so before was settled then: this run of it closes as it stands, settling nothing twice. Its
            // section keeps what it holds for the clock's next return inside it, but for one further ahead than any
            // run lasts, which the clock will reach as the honest road does.
            if (settled.Times(id, info.EndTime) >= 1) {
                DebugEx::LogErrorFormat("{0} ran to {1} again, which the clock has not reached: it closes", id,
                                        TimeU::UtcStampText(info.EndTime));
                const ActivityHooks* hooks = ActivityHookTable::Of(type);
                if (hooks && hooks->letsGoRunMetAgain && !farAhead) hooks->letsGoRunMetAgain(info);
                // Put aside again as it stands: it went on from what was put aside of it before.
                if (EndedAtLaunch* ended = settled.EndedAtLaunchOf(id, info.EndTime);
                    ended && hooks && hooks->putsAside && !farAhead)
                    ended->kept = hooks->putsAside();
                info.State = ActivityInfo::kClosed;
                info.EndTime = -1;
                changed = true;
                continue;
            }
            DebugEx::LogErrorFormat("{0} ran to {1}, which the clock has not reached: it ends now", id,
                                    TimeU::UtcStampText(info.EndTime));
            const std::vector<int64_t>* opened = PlayerData::GetOpeningsKept().opened.Find(id);
            const ActivityHooks* hooks = ActivityHookTable::Of(type);
            const int64_t openedAt = OpenedAhead(id, info, now) ? opened->back() : 0;
            // The launches the save kept before this one: where its clock stands past the earlier and before the
            // later alone, that later one was a wrong launch ahead, and an opening of its own is none the player had.
            const std::vector<int64_t> launches = PlayerData::GetOpeningsKept().LastLaunches();
            const bool byAWrongLaunch = openedAt >= 1 && launches.size() == OpeningsKept::kKeptLaunches &&
                                        launches.front() <= now + kDriftMs && openedAt >= launches.back();
            // A run further ahead than any run lasts is one the clock will reach as the honest road does, unless its
            // opening was a true one that the save lived past: the clock is set back before it, and will come back.
            const bool keepsAside = !farAhead || (openedAt >= 1 && !byAWrongLaunch);
            settled.NoteEndedAtLaunch(
                id,
                {.given = now - 1,
                 .end = info.EndTime,
                 .opened = openedAt,
                 .kept = hooks && hooks->putsAside && keepsAside ? hooks->putsAside() : std::string(),
                 .byAWrongLaunch = byAWrongLaunch,
                 .run = Json::Write(info)},
                now);
            settled.Note(id, info.EndTime);
            info.EndTime = now - 1;
            if (hooks && hooks->runEndedAhead) hooks->runEndedAhead();
            changed = true;
        }
    }
    if (changed) data.SaveData();
}

bool IsRunBeforeItsOpening(ActivityType type) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    const EndedAtLaunch* ended = PlayerData::GetSettledRuns().EndedBeforeItsOpening(int(type), info.EndTime);
    return info.State != ActivityInfo::kClosed && ended && ended->end <= TimeU::Now() + kLongestEventRunMs;
}

bool TakeBackRunPutAside(ActivityType type, int64_t end) {
    SettledRuns& settled = PlayerData::GetSettledRuns();
    EndedAtLaunch* ended = settled.EndedAtLaunchOf(int(type), end);
    const ActivityHooks* hooks = ActivityHookTable::Of(type);
    if (!ended || ended->kept.empty() || !hooks || !hooks->takesBack) return false;
    DebugEx::LogErrorFormat("{0} opens its run to {1}, which a launch ended before its opening: it goes on from there",
                            int(type), TimeU::UtcStampText(end));
    const std::string kept = std::exchange(ended->kept, {});
    const EndedAtLaunch note = *ended;
    hooks->takesBack(kept, note);
    PlayerData::SetSettledRuns(settled);
    return true;
}

void ActivityData::JoinActivity(ActivityType type) {
    const ActivityListVo* vo = ActivityListCFG::getVo(int(type));
    if (!vo || GetActivityInfo(type).State <= 0 || vo->JoinType != 1 || vo->Duration <= 0) return;
    SetActivityEndTime(type, TimeU::DateTimeUtcNow().AddHours(vo->Duration).Stamp());
}

bool ActivityData::CheckActivityPopup(ActivityType type, bool ignoreState) {
    if (!ignoreState && IsActivityClosed(type)) return false;
    const ActivityListVo* vo = ActivityListCFG::getVo(int(type));
    return vo && CheckActivityPopup(*vo);
}

bool ActivityData::CheckActivityPopup(int type, bool ignoreState) {
    return CheckActivityPopup(ActivityType{type}, ignoreState);
}

bool ActivityData::CheckActivityPopup(const ActivityListVo& vo) {
    for (const std::string& timing : Strings::Split(vo.ShowTiming, '|')) {
        if (CheckActivityPopup(vo, timing)) return true;
    }
    return false;
}

bool ActivityData::CheckActivityPopup(const ActivityListVo& vo, std::string_view showTiming) {
    const std::vector<std::string> parts = Strings::Split(showTiming, '_');
    const int code = ToInt(parts[0]);
    const int n = parts.size() > 1 ? ToInt(parts[1]) : -1;
    const ActivityType type{vo.Id};
    const ActivityInfo info = GetActivityInfo(type);
    const bool fromLevel = CameFrom("LevelScene");
    const int level = PlayerData::MaxUnlockLevelId();
    const int plays = PlayerData::MaxUnlockLevelPlayCount();
    const bool needsN = code == 2 || code == 3 || code == 6 || code == 7;
    if (needsN && n < 1) return false;
    switch (code) {
    case 1: return info.PopupTotalTimes == 0 && info.HasShowUI == 0;
    case 2: {
        const int d = level - info.PopupCurLevel;
        return fromLevel && plays == 0 && d >= n && d % n == 0;
    }
    case 3:
        if (!fromLevel || plays - info.StartFailedTimes < n) return false;
        SetActivityStartFailedTimes(type, plays);
        return true;
    case 4: return CameFrom("LaunchScene") && !TimeU::isSameDay(GlobalU::Last_Login_Time, TimeU::Now());
    case 5: return fromLevel && PlayerData::DailyLevelFailedCount() == 1 && ActivityMgr::isLevelFirstFailedToday;
    case 6:
        return fromLevel && PlayerData::DailyIntAdCount() - PlayerData::DailyIntReplaceAdCount() >= n &&
               GameMgr::beforeLevelIntAdNums < n;
    case 7: return fromLevel && level == n + 1 && plays == 0;
    case 8: return fromLevel && PlayerData::LifeCount() <= 0 && PlayerData::LifeEndlessEndTime() < TimeU::Now();
    case 9: return CameFrom("LaunchScene");
    case 10: return fromLevel;
    case 11: return info.OpenTimes == 1 && info.PopupTotalTimes == 0 && info.HasShowUI == 0;
    default: return false;
    }
}

// --- The manager's side: ends as stamps, the developer's overrides, and opening. ---

namespace {

int64_t TicksToStamp(int64_t ticks) { return ticks < 1 ? -1 : (ticks - DateTime::kEpochTicks) / 10000; }

}

bool ActivityMgr::IsActivityCanOpen(const ActivityListVo& row, bool isFirstCheck, int64_t& endMs, bool& isCompleted,
                                    int addLevel) {
    endMs = -1;
    isCompleted = false;
    if (!ActivityHookTable::IsBuilt(ActivityType{row.Id})) return false;
    if (const auto* overrides = DebugSetting::DisableActivityDic()) {
        const auto it = overrides->find(ActivityType{row.Id});
        if (it != overrides->end() && it->second > 0) return false;
        if (it != overrides->end() && it->second < 0) {
            endMs = TimeU::Now() + 48 * TimeU::kMsPerHour;
            return true;
        }
    }
    int64_t endTicks = -1;
    const bool can =
        PlayerData::GetActivityData().CheckActivityOpenConditions(row, isFirstCheck, endTicks, isCompleted, addLevel);
    endMs = TicksToStamp(endTicks);
    return can;
}

bool ActivityMgr::IsActivityCanOpen(ActivityType type, bool isFirstCheck, int64_t& endMs, bool& isCompleted,
                                    int addLevel) {
    endMs = -1;
    isCompleted = false;
    const ActivityListVo* row = ActivityListCFG::getVo(int(type));
    return row && IsActivityCanOpen(*row, isFirstCheck, endMs, isCompleted, addLevel);
}

bool ActivityMgr::IsActivityCanOpen(int type, bool isFirstCheck, int64_t& endMs, bool& isCompleted, int addLevel) {
    return IsActivityCanOpen(ActivityType{type}, isFirstCheck, endMs, isCompleted, addLevel);
}

bool ActivityMgr::CheckActivityOpen(const ActivityListVo& row, bool isFirstCheck, int64_t& endMs) {
    bool isCompleted = false;
    const bool can = IsActivityCanOpen(row, isFirstCheck, endMs, isCompleted, 0);
    if (can && isFirstCheck) PlayerData::GetActivityData().OpenActivity(ActivityType{row.Id}, endMs, isCompleted);
    return can;
}

bool ActivityMgr::CheckActivityOpen(ActivityType type, bool isFirstCheck, int64_t& endMs) {
    endMs = -1;
    const ActivityListVo* row = ActivityListCFG::getVo(int(type));
    return row && CheckActivityOpen(*row, isFirstCheck, endMs);
}

bool ActivityMgr::CheckActivityOpen(ActivityType type, bool isFirstCheck) {
    int64_t endMs = -1;
    return CheckActivityOpen(type, isFirstCheck, endMs);
}

bool ActivityMgr::CheckActivityOpen(int type, bool isFirstCheck, int64_t& endMs) {
    return CheckActivityOpen(ActivityType{type}, isFirstCheck, endMs);
}

bool ActivityMgr::CheckActivityPopup(ActivityType type, bool ignoreState) {
    return PlayerData::GetActivityData().CheckActivityPopup(type, ignoreState);
}

bool ActivityMgr::CheckActivityPopup(int type, bool ignoreState) {
    return CheckActivityPopup(ActivityType{type}, ignoreState);
}
