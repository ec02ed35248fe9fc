// The figures that a team's document keeps of its members, each from what earned it: the treasure of members who
// left comes only with their leaving, a member's helps with the helps the server took from them, and a member's
// scores in the team events climb as levels are won.
#include "services/rules/RuleParts.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace RuleParts {

namespace {

constexpr int64_t kHelpWeekSeconds = 7 * 86'400;
// 2 January 2026 was a Friday: a team's week, and a member's count of helps, start on Fridays (UTC).
constexpr int64_t kFirstHelpFriday = 1'767'312'000;
// How far a device's clock may be off the server's in judging which window of an event it plays.
constexpr int64_t kWindowSkewSeconds = 3'600;

int64_t ClockSeconds() { return WallClock::NowMs() / 1000; }

int64_t EntryPart(const Value& text, size_t at) {
    const std::vector<std::string> parts = Parts(text);
    return at < parts.size() ? Strings::ParseInt64(parts[at]).value_or(0) : 0;
}

std::string HelpsGiven(const std::string& key, int64_t week) {
    return "HelpsGiven/" + key + "/" + std::to_string(week);
}
int64_t HelpWeek(int64_t seconds) { return (seconds - kFirstHelpFriday) / kHelpWeekSeconds; }

// What the members who leave in this write held of this week's treasure, as their activity entries had it.
int64_t TreasureOfLeavers(const Team& before, const ValueMap& after) {
    const ValueMap& stays = MapField(after, WireNames::TeamDocument::kMembers);
    const ValueMap& activities = MapField(before.Fields(), WireNames::TeamDocument::kActivities);
    int64_t held = 0;
    for (const auto& [key, member] : before.Members()) {
        if (stays.contains(key)) continue;
        const Value entry = activities.ValueOr(key, Value());
        held += std::max<int64_t>(0, std::max(EntryPart(entry, WireNames::Activity::kTreasure),
                                              EntryPart(entry, WireNames::Activity::kLastTreasure)));
    }
    return held;
}

// The start of the window of the team event `type` that runs at `now` (or ran last), as the content gives its times;
// a team's week where it gives none. By default an hour on: a device a little ahead plays the window to come.
int64_t WindowStart(int type, int64_t now = ClockSeconds() + kWindowSkewSeconds) {
    const auto found = Rules::CurrentLimits().events.find(type);
    if (found == Rules::CurrentLimits().events.end() || found->second.period <= 0)
        return kFirstHelpFriday + (now - kFirstHelpFriday) / kHelpWeekSeconds * kHelpWeekSeconds;
    const Rules::EventTimes& times = found->second;
    return times.firstStart + std::max<int64_t>(0, now - times.firstStart) / times.period * times.period;
}

// A team event's window as the content gives its times: its start, its opening as a device's clock may see it (an
// hour early), and its close as such a device may see it (an hour late), where the content gives its length. Without
// times, a team's week.
struct Window {
    int64_t start = 0;
    int64_t opening = 0;
    std::optional<int64_t> closes;
};
Window WindowOf(int type, int64_t start) {
    const auto found = Rules::CurrentLimits().events.find(type);
    Window window{start, start - kWindowSkewSeconds, std::nullopt};
    if (found != Rules::CurrentLimits().events.end() && found->second.period > 0 && found->second.length > 0)
        window.closes = start + found->second.length + kWindowSkewSeconds;
    return window;
}
int64_t PeriodOf(int type) {
    const auto found = Rules::CurrentLimits().events.find(type);
    return found == Rules::CurrentLimits().events.end() || found->second.period <= 0 ? kHelpWeekSeconds
                                                                                     : found->second.period;
}

constexpr std::string_view kFromWonLevels = "a team event's score comes from the levels its member won";

// The caller's own scores of the team events in their activity entry: each climbs from what they scored before in
// the same window, a won level's keys at a time; and last window's, which their game keeps once the next opens, is
// what they scored in that one.
void RequireScoresClimb(const std::string& caller, const Value& entry, const Value& before, StoreReader& store) {
    struct Score {
        size_t at;
        int event;
        const char* name;
    };
    const Score scores[] = {{WireNames::Activity::kTreasure, Rules::kTeamTreasureEvent, "treasure"},
                            {WireNames::Activity::kBattle, Rules::kTeamBattleEvent, "battle"},
                            {WireNames::Activity::kTournament, Rules::kTeamTournamentEvent, "tournament"}};
    static_assert(WireNames::Activity::kLastTreasure == WireNames::Activity::kTreasure + 1 &&
                  WireNames::Activity::kLastBattle == WireNames::Activity::kBattle + 1 &&
                  WireNames::Activity::kLastTournament == WireNames::Activity::kTournament + 1);
    const Rules::Limits& limits = Rules::CurrentLimits();
    const std::optional<int64_t> joined = JoinedAt(caller, store);
    // A first score in `window` holds what the levels won in it give, from when the member came into a team, if that
    // was later: before it, no team event gave them a score. Once the window has closed, a first score is what the
    // levels its time holds gave: a member whose game played it offline tells of them once it is back.
    const auto fromWonLevels = [&](const std::string& figure, int64_t value, const Window& window) {
        RequireWonLevels(store, caller, figure, value, limits.keysPerLevel,
                         std::max(window.opening, joined.value_or(window.opening)), kFromWonLevels, window.closes,
                         WonBy::Score);
    };
    for (const Score& score : scores) {
        const int64_t value = EntryPart(entry, score.at);
        const std::optional<int64_t> was =
            before.IsText() ? std::optional<int64_t>(EntryPart(before, score.at)) : std::nullopt;
        const int64_t start = WindowStart(score.event);
        // Last window's score: what this window's held before the next opened, or what the server took of it.
        const int64_t last = EntryPart(entry, score.at + 1);
        if (last > 0 && last > std::max(was.value_or(0), before.IsText() ? EntryPart(before, score.at + 1) : 0)) {
            const Window previous = WindowOf(score.event, start - PeriodOf(score.event));
            const std::string figure = Format("{0}/{1}/{2}", score.name, caller, previous.start);
            if (last > MostOf(store, figure).value_or(0)) {
                fromWonLevels(figure, last, previous);
                RequireClimb(store, figure, last, limits.keysPerLevel,
                             "a team event's score climbs no faster than levels are won", std::nullopt,
                             previous.opening);
            }
        }
        if (value <= 0) continue;
        const std::string figure = Format("{0}/{1}/{2}", score.name, caller, start);
        // From nothing at the opening of the window that ran as far back as a device's clock may be behind: around
        // a window's turn a game still holds the score of the window before.
        Window window = WindowOf(score.event, start);
        window.opening = WindowStart(score.event, ClockSeconds() - kWindowSkewSeconds) - kWindowSkewSeconds;
        if (value > was.value_or(0)) fromWonLevels(figure, value, window);
        RequireClimb(store, figure, value, limits.keysPerLevel,
                     "a team event's score climbs no faster than levels are won", was, window.opening);
    }
}

}

void NoteHelpGiven(const RuleSession& session, StoreReader& store) {
    if (!store.RemembersDrawers()) return;
    const std::string counter = HelpsGiven(CallerKey(session), HelpWeek(ClockSeconds()));
    store.NoteLastDrawer(counter, store.LastDrawn(counter).value_or(0) + 1, session.account);
}

void CheckTeamFigures(const RuleSession& session, const std::string& id, const Team& before, const ValueMap& after,
                      StoreReader& store) {
    const std::string caller = CallerKey(session);
    const ValueMap& fields = before.Fields();
    // The treasure of members who left: raised only by their leaving, by what they held, and set back to nothing
    // by the week's turn, which keeps the week's in last week's.
    const int64_t left = IntegerOr(fields.ValueOr(WireNames::TeamDocument::kLeftTreasure, 0), 0);
    if (const Value* now = after.Find(WireNames::TeamDocument::kLeftTreasure);
        now && *now != fields.ValueOr(WireNames::TeamDocument::kLeftTreasure, Value()) &&
        IntegerOr(*now, 0) > std::max<int64_t>(left, 0) + TreasureOfLeavers(before, after))
        Refuse("the treasure of members who left comes with their leaving, by what they held");
    if (const Value* last = after.Find(WireNames::TeamDocument::kLastLeftTreasure);
        last && *last != fields.ValueOr(WireNames::TeamDocument::kLastLeftTreasure, Value()) &&
        IntegerOr(*last, 0) >
            std::max(left, IntegerOr(fields.ValueOr(WireNames::TeamDocument::kLastLeftTreasure, 0), 0)))
        Refuse("last week's treasure of members who left is what this week's held");

    // The caller's own entry: their helps are the helps the server took from them this week and the last (their
    // game counts one as it sends it, and keeps last week's until it next helps), and one at most at each mate's
    // request at once; their scores climb as levels are won.
    const ValueMap& members = MapField(after, WireNames::TeamDocument::kMembers);
    const Value* was = before.Members().Find(caller);
    if (const Value* entry = members.Find(caller); entry && (!was || *was != *entry)) {
        const int64_t helps = EntryPart(*entry, WireNames::MemberEntry::kHelps);
        const int64_t helped = was ? EntryPart(*was, WireNames::MemberEntry::kHelps) : 0;
        if (helps > helped && store.RemembersDrawers()) {
            const int64_t week = HelpWeek(ClockSeconds());
            const int64_t taken = store.LastDrawn(HelpsGiven(caller, week)).value_or(0) +
                                  store.LastDrawn(HelpsGiven(caller, week - 1)).value_or(0);
            // One on its way at each request standing in the team: a mate's, or that of one who has just left,
            // whose help the game counted at the tap before it heard of the leaving (the help is refused then, and
            // the game takes it back).
            const auto inFlight = [&] {
                int64_t standing = 0;
                const Value requests =
                    store.ReadNode(DbPath(WireNames::kTeamData).Child(id).Child(WireNames::kLifeRequests));
                if (requests.IsMap())
                    for (const auto& [asker, request] : requests.AsMap()) standing += asker != caller;
                return std::max(int64_t(members.size()) - 1, standing);
            };
            if (helps > taken + int64_t(members.size()) - 1 && helps > taken + inFlight())
                Refuse("a member's helps are the helps they gave");
        }
    }
    const Value* activity = MapField(after, WireNames::TeamDocument::kActivities).Find(caller);
    const Value previous = MapField(fields, WireNames::TeamDocument::kActivities).ValueOr(caller, Value());
    if (activity && previous != *activity) RequireScoresClimb(caller, *activity, previous, store);
}

}
