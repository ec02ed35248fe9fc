#include "services/rules/RuleParts.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include <utility>

namespace RuleParts {

void Refuse(std::string_view why) { throw RuleRefusal(Format("refused: {0}", why)); }

Segments SegmentsOf(const DbPath& path) { return Strings::Words(path.Text(), "/"); }

bool IsDecimal(std::string_view text) {
    return !text.empty() && text.size() <= 18 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsTeamId(std::string_view text) { return IsDecimal(text) && text[0] != '0'; }

bool IsTeamName(const Value& name) {
    return name.IsText() && !name.AsText().empty() && name.AsText().size() <= Rules::kLongestName &&
           std::ranges::all_of(name.AsText(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

int64_t IntegerOr(const Value& value, int64_t fallback) {
    if (value.IsInteger()) return value.AsInteger();
    if (value.IsText()) return Strings::ParseInt64(value.AsText()).value_or(fallback);
    return fallback;
}

std::vector<std::string> Parts(const Value& text) {
    return text.IsText() ? Strings::Split(text.AsText(), WireNames::kJoin) : std::vector<std::string>();
}

int RoleIn(const Value& member) {
    const std::vector<std::string> parts = Parts(member);
    // Written one way, as every game writes it: "01" is no role, as "+1" and " 1" are none.
    const std::string& role = parts.empty() ? std::string() : parts[WireNames::MemberEntry::kRole];
    return role == "0" ? 0 : role == "1" ? kLeader : role == "2" ? kCoLeader : -1;
}

std::string MemberName(const Value& member) {
    const std::vector<std::string> parts = Parts(member);
    std::string name;
    for (size_t index = WireNames::MemberEntry::kName; index < parts.size(); ++index) {
        if (index > WireNames::MemberEntry::kName) name += WireNames::kJoin;
        name += parts[index];
    }
    return name;
}

int64_t MemberPart(const Value& member, size_t index) {
    const std::vector<std::string> parts = Parts(member);
    return index < parts.size() ? Strings::ParseInt64(parts[index]).value_or(0) : 0;
}

int64_t TeamNamedBy(const Value& field) {
    const std::vector<std::string> parts = Parts(field);
    return parts.empty() || !IsDecimal(parts[0]) ? 0 : IntegerOr(Value(parts[0]), 0);
}

const ValueMap& MapOf(const Value& value) {
    static const ValueMap kEmpty;
    return value.IsMap() ? value.AsMap() : kEmpty;
}

const ValueMap& MapField(const ValueMap& fields, std::string_view name) {
    static const Value kNone;
    const Value* found = fields.Find(name);
    return MapOf(found ? *found : kNone);
}

Team TeamOf(StoreReader& store, std::string_view id) {
    if (!IsTeamId(id)) Refuse("no such team");
    const DbPath path = kTeamDocuments.Child(id);
    // Read for every delivery of a team's data to each of its members: not copied where the reader holds it.
    if (const Document* held = store.Held(path)) return Team::Viewing(held->exists, held->fields);
    Document document = store.ReadDocument(path);
    return Team::Owning(document.exists, std::move(document.fields));
}

std::string CallerKey(const RuleSession& session) { return Rules::AccountKey(session.account); }

bool MayUseSave(const RuleSession& session, const std::string& account) {
    return account == session.account || (session.mayUse && session.mayUse(account));
}

bool IsOwnName(const std::string& caller, const Team& team, const Value& name, StoreReader& store) {
    if (!name.IsText()) return false;
    if (const Value* member = team.Members().Find(caller); member && MemberName(*member) == name.AsText()) return true;
    return store.ReadNode(DbPath(WireNames::kUserData).Child(caller).Child(WireNames::Record::kName)) == name;
}

void RequireMember(const Team& team, const std::string& key) {
    if (!team.Has(key)) Refuse(Rules::kMembersOnly);
}

void RequireOfficer(const Team& team, const std::string& key) {
    if (!team.IsOfficer(key)) Refuse(Rules::kOfficersOnly);
}

}

namespace RuleParts {

namespace {

// What the store notes of a figure: under its counter each most it reached, the drawer its line's start (seconds
// since 1970): the moment from which the levels since are counted, as far as the climb has used them.
std::string ClimbOf(const std::string& figure) { return "Reached/" + figure; }
static_assert(std::string_view(Rules::kKeptTierLines).starts_with("Reached/"));

// A line keeps no more than this of the time it went unused: a player back from weeks away has the weeks for the
// levels they won meanwhile, and from then on only the time since, less a level's grace for a write that comes a
// little early.
int64_t KeptSeconds() { return Rules::CurrentLimits().shortestLevelSeconds; }

}

// The device whose write is judged on this thread.
thread_local std::string judgedDevice;

JudgingDevice::JudgingDevice(std::string device) : previous(std::exchange(judgedDevice, std::move(device))) {}
JudgingDevice::~JudgingDevice() { judgedDevice = std::move(previous); }

std::optional<int64_t> MostOf(StoreReader& store, const std::string& figure) {
    return store.RemembersDrawers() ? store.LastDrawn(ClimbOf(figure)) : std::nullopt;
}

namespace {

// A line of a figure's climb: the most it reached and the moment its levels count from.
struct Line {
    std::string counter;
    std::optional<int64_t> most;
    int64_t start = 0;
};

// The figures that the levels a player won are read from: each climb of their level is a won level, and so is each
// key (a level of the level pass gives a key at least, and no level).
constexpr std::string_view kWonLevelFigures[] = {"level/", "keys/"};
constexpr int64_t kDaySeconds = 86'400;
// The days back that the store keeps what it noted.
constexpr int64_t kKeptDays = 60;

// Where the store notes what a figure stood at when its first climb of a day came (days since 1970).
std::string OpenedOn(const std::string& figure, int64_t day) { return Format("Opened/{0}/{1}", figure, day); }
// Where the store notes a level or keys figure's first value, the drawer the moment it came (seconds since 1970):
// a player whose game played offline from install meets the server first at the level they reached, and the
// levels of that first record were won before it, at any time.
std::string FirstOf(const std::string& figure) { return "First/" + figure; }
// What a figure stands at before any level is won: a new player is at level 1, with no keys.
int64_t StartOf(std::string_view figure) { return figure.starts_with("level/") ? 1 : 0; }
bool IsWonLevelFigure(const std::string& figure) {
    return std::ranges::any_of(kWonLevelFigures, [&](std::string_view kind) { return figure.starts_with(kind); });
}

// Notes, with the first climb of a level or keys figure on a day, what it stood at before: the levels won since
// any moment of that day are counted from there. A figure the store had no memory of counts from its first value.
void NoteDayOpening(StoreReader& store, const std::string& figure, int64_t stood, int64_t now) {
    if (!IsWonLevelFigure(figure)) return;
    const std::string counter = OpenedOn(figure, now / kDaySeconds);
    if (!store.LastDrawn(counter)) store.NoteDrawer(counter, stood, "");
}

Line LineOf(StoreReader& store, const std::string& counter, int64_t firstStart) {
    Line line{counter, store.LastDrawn(counter), firstStart};
    if (line.most) {
        const std::optional<std::string> noted = store.DrawerOf(line.counter, *line.most);
        line.start = noted ? Strings::ParseInt64(*noted).value_or(firstStart) : firstStart;
    }
    return line;
}

}

void RequireClimb(StoreReader& store, const std::string& figure, int64_t value, int64_t perLevel,
                  std::string_view refusal, std::optional<int64_t> before, std::optional<int64_t> since) {
    if (!store.RemembersDrawers() || perLevel <= 0) return;
    const int64_t now = WallClock::NowMs() / 1000;
    const int64_t level = std::max<int64_t>(1, Rules::CurrentLimits().shortestLevelSeconds);
    // Its first note starts the line a level back: a figure's first write follows a won level.
    const int64_t firstStart = now - level;
    const auto levelsTo = [&](const Line& line) { return (value - *line.most + perLevel - 1) / perLevel; };
    const auto allows = [&](const Line& line) { return line.most && levelsTo(line) <= (now - line.start) / level; };
    // A line keeps no more than a level's time that it went unused once it climbs again.
    const auto nextStart = [&](const Line& line) {
        return line.most ? std::clamp(line.start + levelsTo(line) * level, now - KeptSeconds(), now) : firstStart;
    };
    const std::string ownCounter = judgedDevice.empty() ? "" : ClimbOf(figure) + "@" + judgedDevice;
    // A write that leaves the figure as its place held it climbs nothing; it only starts a new device's line, as any
    // first write of a device does (a restored save writes the cloud's copy as it stands).
    if (before && value == *before) {
        if (!ownCounter.empty() && !store.LastDrawn(ownCounter))
            store.NoteLastDrawer(ownCounter, value, std::to_string(firstStart));
        return;
    }
    const std::optional<Line> own =
        ownCounter.empty() ? std::nullopt : std::optional<Line>(LineOf(store, ownCounter, firstStart));
    if (!before || value > *before) {
        Line player = LineOf(store, ClimbOf(figure), firstStart);
        // A figure that counts from a moment has climbed from nothing since then, at its first write too.
        if (!player.most && since) {
            player.most = 0;
            player.start = *since;
        }
        if (!player.most || value > *player.most) {
            if (player.most && !allows(player) && !(own && allows(*own))) Refuse(refusal);
            NoteDayOpening(store, figure, player.most.value_or(value), now);
            if (!player.most && IsWonLevelFigure(figure))
                store.NoteLastDrawer(FirstOf(figure), value, std::to_string(now));
            store.NoteLastDrawer(player.counter, value, std::to_string(nextStart(player)));
        }
    }
    if (own && (!own->most || value > *own->most))
        store.NoteLastDrawer(own->counter, value, std::to_string(nextStart(*own)));
}

namespace {

// What each climb of a player's level and of their keys counts for: a won level each, or a won level's score.
int64_t WeightOf(std::string_view kind, WonBy by) {
    return by == WonBy::Score && kind == kWonLevelFigures[0] ? Rules::CurrentLimits().keysPerLevel : 1;
}
// The most that one won level counts for.
int64_t MostALevel(WonBy by) { return by == WonBy::Score ? Rules::CurrentLimits().keysPerLevel : 1; }

}

int64_t LevelsWonSince(StoreReader& store, const std::string& key, int64_t since, std::optional<int64_t> until,
                       WonBy by) {
    if (!store.RemembersDrawers()) return 0;
    const int64_t now = WallClock::NowMs() / 1000;
    const int64_t today = now / kDaySeconds;
    const int64_t level = std::max<int64_t>(1, Rules::CurrentLimits().shortestLevelSeconds);
    int64_t won = 0;
    // What the first records that came since then hold, and the last moment one of them came.
    int64_t held = 0;
    int64_t firstCame = since;
    for (const std::string_view kind : kWonLevelFigures) {
        const std::string figure = std::string(kind) + key;
        const std::optional<int64_t> most = MostOf(store, figure);
        if (!most) continue;
        // The first day from then on that the figure climbed: what it stood at before that climb it stood at then.
        for (int64_t day = std::max(since / kDaySeconds, today - kKeptDays); day <= today; ++day) {
            if (const std::optional<int64_t> stood = store.LastDrawn(OpenedOn(figure, day))) {
                won += WeightOf(kind, by) * std::max<int64_t>(0, *most - *stood);
                break;
            }
        }
        if (const std::optional<int64_t> first = store.LastDrawn(FirstOf(figure))) {
            const std::optional<std::string> noted = store.DrawerOf(FirstOf(figure), *first);
            const int64_t came = noted ? Strings::ParseInt64(*noted).value_or(0) : 0;
            if (came > since) {
                held += WeightOf(kind, by) * std::max<int64_t>(0, *first - StartOf(figure));
                firstCame = std::max(firstCame, came);
            }
        }
    }
    // A first record's levels were won before it came, at one a level's time at most: those since then are no more
    // than that time gives, and than the time until `until`.
    const int64_t firstsEnd = until ? std::min(firstCame, *until) : firstCame;
    won += std::min(held, MostALevel(by) * (std::max<int64_t>(0, firstsEnd - since) / level));
    // Levels won in a window that closed at `until` are no more than its time gives, whenever the server heard of
    // them: a game that played the window offline tells of them once it is back.
    if (until) won = std::min(won, MostALevel(by) * (std::max<int64_t>(0, *until - since) / level));
    return won;
}

std::optional<int64_t> EventScoreWonSince(StoreReader& store, const std::string& key, int64_t since) {
    if (!store.RemembersDrawers()) return std::nullopt;
    constexpr int64_t kClockSkewSeconds = 3'600;
    return LevelsWonSince(store, key, since - kClockSkewSeconds, std::nullopt, WonBy::Score) +
           Rules::CurrentLimits().keysPerLevel;
}

void RequireWonLevels(StoreReader& store, const std::string& key, const std::string& figure, int64_t value,
                      int64_t perLevel, int64_t opening, std::string_view refusal, std::optional<int64_t> until,
                      WonBy by) {
    if (!store.RemembersDrawers() || perLevel <= 0) return;
    const std::optional<int64_t> most = MostOf(store, figure);
    if (most && value <= *most) return;
    struct Won {
        std::string counter;
        std::optional<int64_t> most;
        std::optional<int64_t> at;
        int64_t weight = 1;
    };
    std::vector<Won> lines;
    for (const std::string_view kind : kWonLevelFigures) {
        const std::string line = std::string(kind) + key;
        // Where the player's level and keys stood when the figure last climbed.
        const std::string counter = "WonAt/" + std::string(kind) + figure;
        lines.push_back(
            {counter, MostOf(store, line), most ? store.LastDrawn(counter) : std::nullopt, WeightOf(kind, by)});
    }
    int64_t won = 0;
    if (!most) {
        won = LevelsWonSince(store, key, opening, until, by);
    } else if (std::ranges::any_of(lines, [](const Won& line) { return line.at.has_value(); })) {
        // From its last climb: the levels won since then.
        for (const Won& line : lines) {
            if (line.most && line.at) won += line.weight * std::max<int64_t>(0, *line.most - *line.at);
        }
    } else {
        // A figure noted before the store kept where the levels stood climbs by its time alone, this once.
        won = -1;
    }
    if (won >= 0 && value - most.value_or(0) > (by == WonBy::Score ? won : won * perLevel)) Refuse(refusal);
    for (const Won& line : lines) {
        if (line.most) store.NoteLastDrawer(line.counter, *line.most, "");
    }
}

}
