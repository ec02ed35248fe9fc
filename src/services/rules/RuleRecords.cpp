// What a player declares of themselves, bounded by how far the game lets anyone come: the public record and its rank
// copy, a week's ladder row, and a team's entry in the search index, which follows its team document.
#include "services/rules/RuleParts.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include <chrono>
#include <cstdlib>

namespace RuleParts {

namespace {

// The top ladder tier.
constexpr int64_t kTopLadderTier = 26;
// A ladder item comes with each won level, and no level is won in less than this.
constexpr int64_t kShortestLevelSeconds = 15;
constexpr int64_t kWeekSeconds = 7 * 86'400;
// The ladder items a won level gives: one for a level won at the first try, however hard, doubled or not.
constexpr int64_t kLadderItemsPerLevel = 1;
// How far a player's device clock may be off the server's: a game a few minutes behind still writes the week that
// has just ended, and one a few minutes ahead has won levels of a week that starts in a moment.
constexpr int64_t kClockSkewSeconds = 3'600;
// A player's level and keys climb as levels are won, wherever they are written: their record, its rank copy, their
// entry in a team, a request to join one.
std::string LevelOf(const std::string& key) { return "level/" + key; }
std::string KeysOf(const std::string& key) { return "keys/" + key; }
constexpr std::string_view kLevelTooFast = "a level climbs no faster than levels are won";
constexpr std::string_view kKeysTooFast = "keys climb no faster than levels are won";
// A team event's group id: yyyyMMdd/1/group/position.
constexpr size_t kLongestGroupId = 32;

bool IsBetween(const Value& value, int64_t least, int64_t most) {
    return value.IsInteger() && value.AsInteger() >= least && value.AsInteger() <= most;
}

// The clock the rest of the rules read: the device's in the game alone, which a test or the lab may move.
int64_t SecondsNow() { return WallClock::NowMs() / 1000; }

// The seconds since 1970 at the start of a "yyyyMMdd" day, UTC; none for what is no such day.
std::optional<int64_t> DayStart(std::string_view issue) {
    if (issue.size() != 8 || !IsDecimal(issue)) return std::nullopt;
    using namespace std::chrono;
    const year_month_day day{year(std::stoi(std::string(issue.substr(0, 4)))),
                             month(unsigned(std::stoi(std::string(issue.substr(4, 2))))),
                             std::chrono::day(unsigned(std::stoi(std::string(issue.substr(6, 2)))))};
    if (!day.ok()) return std::nullopt;
    return duration_cast<seconds>(sys_days(day).time_since_epoch()).count();
}

// A day as "yyyyMMdd", UTC.
std::string DayText(int64_t seconds) {
    using namespace std::chrono;
    const year_month_day day{floor<days>(sys_seconds(std::chrono::seconds(seconds)))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", int(day.year()), unsigned(day.month()), unsigned(day.day()));
    return text;
}

// What a named child of a record held before the write, and a whole number of it.
const Value& PreviousOf(const NodeChange& change, size_t depth, const Segments& at, const std::string& field) {
    return at.size() > depth ? change.before : change.before.Member(field);
}
std::optional<int64_t> IntegerIn(const Value& value) {
    return value.IsInteger() ? std::optional<int64_t>(value.AsInteger()) : std::nullopt;
}

// Each named child of a record write, with its value after it: a write of one child names only that one.
template <class Check>
void EachChild(const NodeChange& change, size_t depth, const Segments& at, Check check) {
    if (at.size() > depth) return check(at[depth], change.after);
    if (change.after.IsNull()) return;
    if (!change.after.IsMap()) Refuse("a record is a map of its fields");
    for (const auto& [field, value] : change.after.AsMap()) check(field, value);
}

// The index entry's fields that the team document holds, by who sets them there.
struct IndexField {
    const char* key;
    const char* field;
};
const IndexField kIndexedSettings[] = {{WireNames::TeamIndex::kName, WireNames::TeamDocument::kName},
                                       {WireNames::TeamIndex::kBadge, WireNames::TeamDocument::kBadge},
                                       {WireNames::TeamIndex::kKeys, WireNames::TeamDocument::kRequiredKeys},
                                       {WireNames::TeamIndex::kLevel, WireNames::TeamDocument::kRequiredLevel},
                                       {WireNames::TeamIndex::kType, WireNames::TeamDocument::kType}};
const IndexField kIndexedFigures[] = {{WireNames::TeamIndex::kActivity, WireNames::TeamDocument::kActivity},
                                      {WireNames::TeamIndex::kLastActivity, WireNames::TeamDocument::kLastActivity},
                                      {WireNames::TeamIndex::kRegion, WireNames::TeamDocument::kRegion}};

// How far the caller's own level and keys may stand above their entry in the team's document: their game writes the
// team's entry from its own state before their entry reaches the document, as far as their record has climbed and
// a level more.
int64_t AheadOfEntry(const Team& team, const std::string& caller, StoreReader& store) {
    const Value* entry = team.Members().Find(caller);
    const int64_t level = entry ? MemberPart(*entry, WireNames::MemberEntry::kLevel) : 0;
    const int64_t keys = entry ? MemberPart(*entry, WireNames::MemberEntry::kKeys) : 0;
    const int64_t perLevel = Rules::CurrentLimits().keysPerLevel;
    return std::max<int64_t>(0, MostOf(store, LevelOf(caller)).value_or(level) - level) +
           std::max<int64_t>(0, MostOf(store, KeysOf(caller)).value_or(keys) - keys) + 1 + perLevel;
}

}

}

int64_t Rules::TournamentSteps::PointsOf(int64_t items) const {
    if (items <= 0 || steps.empty()) return 0;
    int64_t points = 0;
    if (items > titleItems) {
        for (const Step& step : steps) points += step.points;
        if (last.items > 0 && last.points > 0) points += (items - titleItems) / last.items * last.points;
        return points;
    }
    for (const Step& step : steps) {
        if (step.items <= items) points += step.points;
    }
    return points;
}

std::optional<int64_t> Rules::MostTeamEventScore(const ValueMap& team, TeamEvent event, std::string_view issue,
                                                 const std::string& caller,
                                                 const std::function<std::optional<int64_t>(int64_t)>& callerWon) {
    using namespace RuleParts;
    const Rules::Limits& limits = Rules::CurrentLimits();
    const std::optional<int64_t> ends = DayStart(issue);
    if (!ends || (event == TeamEvent::Tournament && !limits.tournament.IsKnown())) return std::nullopt;
    // A member's entry: its time, then the activities, and the treasure's, the battle's and the tournament's score
    // of the running event and of the one before, each as a whole number.
    const size_t field = event == TeamEvent::Battle ? WireNames::Activity::kBattle : WireNames::Activity::kTournament;
    const int64_t since = *ends - kWeekSeconds;
    const ValueMap& entries = MapField(team, WireNames::TeamDocument::kActivities);
    int64_t most = 0;
    for (const auto& [key, member] : MapField(team, WireNames::TeamDocument::kMembers)) {
        int64_t score = 0;
        if (const Value* entry = entries.Find(key)) {
            const std::vector<std::string> parts = Parts(*entry);
            const auto part = [&](size_t at) {
                return at < parts.size() ? Strings::ParseInt64(parts[at]).value_or(0) : 0;
            };
            if (!parts.empty() && part(WireNames::Activity::kTime) + kTeamTimeBase >= since)
                score = std::clamp<int64_t>(std::max(part(field), part(field + 1)), 0, limits.MostWeeklyScore());
        }
        // What the caller's game counts may be ahead of their entry (levels won away from the server, an entry
        // written after the row): they count as far as a week of levels takes anyone.
        if (key == caller) {
            const std::optional<int64_t> won = callerWon ? callerWon(since) : std::nullopt;
            score = won ? std::clamp<int64_t>(std::max(score, *won), 0, limits.MostWeeklyScore())
                        : limits.MostWeeklyScore();
        }
        most += event == TeamEvent::Battle ? score : limits.tournament.PointsOf(score);
    }
    return most;
}

int64_t Rules::TeamScore(const ValueMap& team) {
    using namespace RuleParts;
    const Rules::Limits& limits = Rules::CurrentLimits();
    int64_t score = 0;
    for (const auto& [key, member] : MapField(team, WireNames::TeamDocument::kMembers)) {
        score += std::clamp<int64_t>(MemberPart(member, WireNames::MemberEntry::kLevel), 0, limits.lastLevel + 1) +
                 std::clamp<int64_t>(MemberPart(member, WireNames::MemberEntry::kKeys), 0, limits.MostKeys());
    }
    return score;
}

namespace RuleParts {

void CheckOwnLevelAndKeys(const std::string& key, int64_t level, int64_t keys, StoreReader& store,
                          const Value* before) {
    const Rules::Limits& limits = Rules::CurrentLimits();
    if (level < 0 || level > limits.lastLevel + 1) Refuse("no player is past the level after the last");
    if (keys < 0 || keys > limits.MostKeys()) Refuse("more keys than the levels give");
    const auto was = [&](size_t part) {
        return before ? std::optional<int64_t>(MemberPart(*before, part)) : std::nullopt;
    };
    RequireClimb(store, LevelOf(key), level, 1, kLevelTooFast, was(WireNames::MemberEntry::kLevel));
    RequireClimb(store, KeysOf(key), keys, limits.keysPerLevel, kKeysTooFast, was(WireNames::MemberEntry::kKeys));
}

void CheckOwnKeys(const std::string& key, int64_t keys, StoreReader& store, std::optional<int64_t> before) {
    RequireClimb(store, KeysOf(key), keys, Rules::CurrentLimits().keysPerLevel, kKeysTooFast, before);
}

namespace {

// What the boards show of a player, from their record and from their ladder rows alike: their name, and the region
// whose board they stand on, each board its own document, so a region no game has would stand a new one each time.
void CheckShownField(const std::string& field, const Value& value) {
    if (field == WireNames::Record::kName &&
        (!value.IsText() || Strings::DecodeUtf8(value.AsText()).size() > Rules::kLongestName))
        Refuse("a name is a short text");
    if (field == WireNames::Record::kRegion && !IsBetween(value, -1, Rules::kMostRegion)) Refuse("no such region");
}

}

void CheckOwnRecord(const NodeChange& change, const Segments& at, StoreReader& store) {
    EachChild(change, 2, at, [&](const std::string& field, const Value& value) {
        if (value.IsNull()) return;
        if (field == WireNames::Record::kLevel && !IsBetween(value, 0, Rules::CurrentLimits().lastLevel + 1))
            Refuse("no player is past the level after the last");
        if (field == WireNames::Record::kKeys && !IsBetween(value, 0, Rules::CurrentLimits().MostKeys()))
            Refuse("more keys than the levels give");
        const std::optional<int64_t> was = IntegerIn(PreviousOf(change, 2, at, field));
        if (field == WireNames::Record::kLevel)
            RequireClimb(store, LevelOf(at[1]), value.AsInteger(), 1, kLevelTooFast, was);
        if (field == WireNames::Record::kKeys)
            RequireClimb(store, KeysOf(at[1]), value.AsInteger(), Rules::CurrentLimits().keysPerLevel, kKeysTooFast,
                         was);
        CheckShownField(field, value);
    });
}

namespace {

// The week's items that a player's ladder row holds once `changes` are made.
int64_t ItemsLeft(const Segments& at, const std::vector<NodeChange>& changes, StoreReader& store) {
    const DbPath row = DbPath(at[0]).Child(at[1]).Child(at[2]);
    const DbPath items = row.Child(WireNames::Record::kLadderItems);
    for (const NodeChange& change : changes) {
        if (change.path == items) return IntegerOr(change.after, 0);
        if (change.path == row && change.after.IsMap()) return IntegerOr(change.after.Member(items.Key()), 0);
    }
    return IntegerOr(store.ReadNode(items), 0);
}

// The most a player's first row that the store remembers can stand for: the week's items, with what the tier of
// their last row of the weeks before carries over (a row kept from before the store remembered tiers).
int64_t FirstTierTotal(const Segments& at, int64_t ends, int64_t items, StoreReader& store) {
    constexpr int kWeeksBack = 4;
    for (int week = 1; week <= kWeeksBack; ++week) {
        const Value tier = store.ReadNode(
            DbPath(at[0]).Child(DayText(ends - week * kWeekSeconds)).Child(at[2]).Child(WireNames::Record::kLevel));
        if (tier.IsInteger()) return Rules::CurrentLimits().LadderTotalOf(tier.AsInteger()) + items;
    }
    return items;
}

}

void CheckLadderRow(const NodeChange& change, const Segments& at, const std::vector<NodeChange>& changes,
                    StoreReader& store) {
    // A row goes to the week that is running: its issue is the day it ends, within the week to come.
    const std::optional<int64_t> ends = DayStart(at[1]);
    const int64_t now = SecondsNow();
    if (!ends || *ends + 86'400 + kClockSkewSeconds <= now || *ends > now + kWeekSeconds + kClockSkewSeconds)
        Refuse("a ladder row goes to the running week");
    const int64_t played = now + kClockSkewSeconds - (*ends - kWeekSeconds);
    const int64_t most = std::max<int64_t>(0, played) / kShortestLevelSeconds + 1;
    const Rules::Limits& limits = Rules::CurrentLimits();
    EachChild(change, 3, at, [&](const std::string& field, const Value& value) {
        if (value.IsNull()) return;
        if (field == WireNames::Record::kLevel && !IsBetween(value, 0, kTopLadderTier)) Refuse("no such ladder tier");
        if (field == WireNames::Record::kLadderItems && !IsBetween(value, 0, most))
            Refuse("more ladder items than the week's levels give");
        // The week's items climb from the player's last row of the week, a won level's item at a time, and no
        // further than the levels the player's own level and keys show won since the week began.
        if (field == WireNames::Record::kLadderItems) {
            const std::string figure = "ladderItems/" + at[1] + "/" + at[2];
            const std::optional<int64_t> was = IntegerIn(PreviousOf(change, 3, at, field));
            if (value.AsInteger() > was.value_or(0))
                RequireWonLevels(store, at[2], figure, value.AsInteger(), kLadderItemsPerLevel,
                                 *ends - kWeekSeconds - kClockSkewSeconds,
                                 "ladder items come from the levels their player won");
            RequireClimb(store, figure, value.AsInteger(), kLadderItemsPerLevel,
                         "ladder items climb no faster than levels are won", was);
        }
        // The tier is the one the items reach from the tier carried over: a player's first tier is what the week's
        // items reach from their last row of the weeks before, and from then on the total a tier stands for climbs
        // a won level's item at a time, across the weeks too.
        if (field == WireNames::Record::kLevel && !limits.ladderTotals.empty()) {
            const int64_t total = limits.LadderTotalOf(value.AsInteger());
            // Kept however old (Rules::kKeptTierLines): the game carries a tier over however long a player was away.
            const std::string figure = "ladderTotal/" + at[2];
            if (!MostOf(store, figure) && total > FirstTierTotal(at, *ends, ItemsLeft(at, changes, store), store))
                Refuse("a first ladder tier is what the week's items reach");
            RequireClimb(store, figure, total, 1, "a ladder tier climbs no faster than levels are won");
        }
        CheckShownField(field, value);
    });
}

void CheckTeamIndexWrite(const NodeChange& change, const Segments& at, const std::string& caller, StoreReader& store) {
    const Team team = TeamOf(store, at[1]);
    if (!team.exists && change.after.IsNull()) return; // what the last member leaves behind
    RequireMember(team, caller);
    if (change.after.IsNull() && at.size() == 2) Refuse("a team's entry goes with the team");
    // An entry written whole has every field that the search reads: one with fields missing would take them away.
    if (at.size() == 2 && change.after.IsMap()) {
        for (const char* key :
             {WireNames::TeamIndex::kBadge, WireNames::TeamIndex::kMembers, WireNames::TeamIndex::kKeys,
              WireNames::TeamIndex::kLevel, WireNames::TeamIndex::kName, WireNames::TeamIndex::kRegion,
              WireNames::TeamIndex::kScore, WireNames::TeamIndex::kType}) {
            if (!change.after.AsMap().contains(key)) Refuse("a team's entry keeps every field the search reads");
        }
    }
    const int64_t members = int64_t(team.Members().size());
    const Value& stored = at.size() == 2 ? change.before : Value();
    // A member's game writes the entry from the team it last read: each field is as the team document holds it, or
    // as the entry already holds it; the name, badge and requirements are set in the document by a leader alone.
    const auto heldOrDocument = [&](const std::string& key, const Value& value, const Value& document) {
        const Value before = at.size() == 2 ? stored.Member(key) : change.before;
        if (value != before && value != document) Refuse("the entry follows its team");
    };
    EachChild(change, 2, at, [&](const std::string& key, const Value& value) {
        if (value.IsNull()) Refuse("a team's entry goes with the team");
        for (const IndexField& each : kIndexedSettings) {
            if (key == each.key) return heldOrDocument(key, value, team.Fields().ValueOr(each.field, Value()));
        }
        for (const IndexField& each : kIndexedFigures) {
            if (key != each.key) continue;
            const int64_t most = key == WireNames::TeamIndex::kRegion ? Rules::kMostRegion : Rules::kMostTeamActivity;
            if (!IsBetween(value, 0, most)) Refuse("a team's figures are what the game reaches");
            return;
        }
        if (key == WireNames::TeamIndex::kMembers) {
            // A mate who joins or leaves between the writer's read of the team and its write of the entry leaves
            // the count it wrote one off the document's: two games joining one team at once meet so.
            if (value.IsInteger() && std::abs(value.AsInteger() - members) <= 1) return;
            return heldOrDocument(key, value, Value(members));
        }
        // The members' levels and keys as its document holds them, each as far as their own climbs have come; the
        // boards take it from the document itself, and the search shows it.
        if (key == WireNames::TeamIndex::kScore) {
            if (!IsBetween(value, 0, Rules::TeamScore(team.Fields()) + AheadOfEntry(team, caller, store)))
                Refuse("a team's score is its members' levels and keys");
            return;
        }
        // The team events' figures: the jobs take them no further than the members' own entries give.
        if (key == WireNames::TeamIndex::kBattleScore || key == WireNames::TeamIndex::kTournamentScore) {
            const Rules::Limits& limits = Rules::CurrentLimits();
            const int64_t each = key == WireNames::TeamIndex::kBattleScore || !limits.tournament.IsKnown()
                                     ? limits.MostWeeklyScore()
                                     : limits.tournament.PointsOf(limits.MostWeeklyScore());
            if (!IsBetween(value, 0, std::max<int64_t>(members, 1) * each))
                Refuse("a team's figures are what the game reaches");
            // Where the entry names the team's group of the event, by its week, the figure is the team's as its
            // members' own entries give it and the levels the writer won that week can, as the jobs take it to the
            // group's row.
            const bool isBattle = key == WireNames::TeamIndex::kBattleScore;
            const char* const groupKey =
                isBattle ? WireNames::TeamIndex::kBattleGroup : WireNames::TeamIndex::kTournamentGroup;
            const Value group = at.size() == 2 && change.after.IsMap()
                                    ? change.after.Member(groupKey)
                                    : store.ReadNode(DbPath(at[0]).Child(at[1]).Child(groupKey));
            const std::vector<std::string> parts =
                group.IsText() ? Strings::Split(group.AsText(), '/') : std::vector<std::string>();
            if (parts.empty() || !DayStart(parts[0])) return;
            const auto callerWon = [&](int64_t since) { return EventScoreWonSince(store, caller, since); };
            const std::optional<int64_t> most = Rules::MostTeamEventScore(
                team.Fields(), isBattle ? Rules::TeamEvent::Battle : Rules::TeamEvent::Tournament, parts[0], caller,
                callerWon);
            if (most && value.AsInteger() > *most) Refuse("a team's figures are what its members scored");
            return;
        }
        if (key == WireNames::TeamIndex::kTournamentGroup || key == WireNames::TeamIndex::kBattleGroup) {
            // issue/band/group/position
            if (!value.IsText() || value.AsText().size() > kLongestGroupId) Refuse("a group id is a short text");
            return;
        }
        Refuse("no such field of a team's entry");
    });
}

}
