// The cups' and the team events' groups: their counters, which draw each place, and their rows, each its owner's.
#include "services/rules/RuleParts.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include <map>
#include <optional>
#include <tuple>

namespace RuleParts {

namespace {

// Rows in a level-pass subgroup, and in a cup group.
constexpr int64_t kLevelPassGroupSize = WireNames::kLevelPassGroupSize;
constexpr int64_t kCupGroupSize = WireNames::kCupGroupSize;
constexpr int64_t kTeamGroupSize = WireNames::kTeamGroupSize;

// The fields that the write changes, each with its value before (null: absent) and after (null: removed).
std::vector<std::tuple<std::string, Value, Value>> ChangedFields(const DocumentChange& change) {
    static const ValueMap kNone;
    const ValueMap& before = change.before.fields;
    const ValueMap& after = change.after ? *change.after : kNone;
    std::vector<std::tuple<std::string, Value, Value>> changed;
    for (const auto& [field, value] : after) {
        const Value was = before.ValueOr(field, Value());
        if (was != value) changed.emplace_back(field, was, value);
    }
    for (const auto& [field, value] : before) {
        if (!after.contains(field)) changed.emplace_back(field, value, Value());
    }
    return changed;
}

// A group's counter document: each changed field is one of its counters, raised by one.
void CheckGroupCounters(const DocumentChange& change, std::string_view prefix) {
    if (!change.after) Refuse("a group's counter stays");
    for (const auto& [field, before, after] : ChangedFields(change)) {
        if (!field.starts_with(prefix)) Refuse("not a group's counter");
        if (!after.IsInteger() || after.AsInteger() != IntegerOr(before, 0) + 1) Refuse("a counter goes up by one");
    }
}

bool IsPosition(const std::string& field, int64_t most) {
    return IsTeamId(field) && IntegerOr(Value(field), 0) <= most;
}

// A group document of positions: each changed row is set where none stood, or replaced by its owner, and none goes.
template <class Owner>
void CheckGroupRows(const DocumentChange& change, int64_t positions, Owner owns) {
    if (!change.after) Refuse("a group stays");
    for (const auto& [field, before, after] : ChangedFields(change)) {
        if (!IsPosition(field, positions)) Refuse("a row goes under its position");
        if (!after.IsText() || !owns(after.AsText())) Refuse("one's own row only");
        if (!before.IsNull() && (!before.IsText() || !owns(before.AsText()))) Refuse("that position is another's");
    }
}

// Whether the join counter of a band has reached the member at `position` of `group`: a row goes only where a join
// drew a place. Answers that place's number.
int64_t RequireDrawn(const std::string& group, const std::string& position, int64_t groupSize, int64_t counter) {
    const int64_t member = (IntegerOr(Value(group), 0) - 1) * groupSize + IntegerOr(Value(position), 0);
    if (!IsTeamId(group) || member < 1 || member > counter) Refuse("that position was not drawn");
    return member;
}

// The old row strings name no account, so the server remembers who drew each place of the older cups' counters, and
// a row there is its drawer's. A place drawn before that, or in the game alone, keeps to the name that stands there.
void NoteDrawers(const RuleSession& session, const DocumentChange& change, const std::string& counters,
                 StoreReader& store) {
    for (const auto& [field, before, after] : ChangedFields(change))
        store.NoteDrawer(counters + "/" + field, after.AsInteger(), session.account);
}

// Whether the caller may take over what `account` holds in a group: their own, or the save's they played before
// signing in to a new account, which their install holds (MayUseSave): a guest's place goes on under their account.
bool IsCallersOrCarried(const RuleSession& session, const std::string& account) {
    return !session.account.empty() && (account == CallerKey(session) || MayUseSave(session, account));
}

void RequireDrawer(const RuleSession& session, const std::string& counter, int64_t place, StoreReader& store) {
    const std::optional<std::string> drawer = store.DrawerOf(counter, place);
    if (drawer && !IsCallersOrCarried(session, *drawer)) Refuse("that position is another's");
}

// The account a newest row ends with, after its "|".
std::string OwnerOfRow(const Value& row) {
    if (!row.IsText()) return {};
    const size_t bar = row.AsText().rfind('|');
    return bar == std::string::npos ? std::string() : row.AsText().substr(bar + 1);
}

// The name of an old row string, name_border_head_time_cup, where the name may hold "_"; none when it is not one.
std::optional<std::string> OldRowName(const Value& row) {
    if (!row.IsText()) return std::nullopt;
    std::vector<std::string> parts = Strings::Split(row.AsText(), '_');
    if (parts.size() < 5) return std::nullopt;
    parts.resize(parts.size() - 4);
    return Strings::Join(parts, "_");
}

// The old row strings carry no account: a row of the older storages keeps to its name once one stands there, and
// goes only where a join drew a place.
void CheckOldRow(const Value& before, const Value& after) {
    const std::optional<std::string> name = OldRowName(after);
    if (!name) Refuse("one's own row only");
    if (!before.IsNull() && OldRowName(before) != name) Refuse("that position is another's");
}

// Whether a row names the caller, by account or by its database form.
bool NamesCaller(const RuleSession& session, const Value& owner) {
    return !session.account.empty() && (owner == Value(session.account) || owner == Value(CallerKey(session)));
}

// A cup's cups come with won levels from the player's own entry into that cup: the moment they first drew a place in
// it (the server notes it with the draw). A won level gives at most a level's keys in cups, and the hamburger cup
// multiplies them by its streak. The row written with the draw holds what the game held as it came to draw: the
// levels won while the draw was under way, and in the few cases where the game draws again in the same cup (its
// place lost after a failed read, a storage changed under it) what it had won before, all within this many seconds
// of levels.
constexpr int64_t kHamburgerStreakTop = 100;
constexpr int64_t kCupsAtEntrySeconds = 3'600;
std::string CupEntered(std::string_view root, std::string_view issue, const std::string& key) {
    const bool isHamburger = root.find("Hamburger") != std::string_view::npos;
    return std::string("CupEntered/") + (isHamburger ? "hamburger/" : "level/") + std::string(issue) + "/" + key;
}
void NoteCupEntry(const RuleSession& session, std::string_view root, std::string_view issue, StoreReader& store) {
    if (!store.RemembersDrawers()) return;
    const std::string entered = CupEntered(root, issue, CallerKey(session));
    if (!store.LastDrawn(entered)) store.NoteDrawer(entered, WallClock::NowMs() / 1000, session.account);
}
void RequireCupsSinceEntry(const RuleSession& session, std::string_view root, std::string_view issue,
                           std::optional<int64_t> cups, StoreReader& store) {
    if (!cups || !store.RemembersDrawers()) return;
    // A row from a player who drew no place (one written where another's draw left a position free) is their entry.
    std::optional<int64_t> entered = store.LastDrawn(CupEntered(root, issue, CallerKey(session)));
    if (!entered) {
        entered = WallClock::NowMs() / 1000;
        store.NoteDrawer(CupEntered(root, issue, CallerKey(session)), *entered, session.account);
    }
    const Rules::Limits& limits = Rules::CurrentLimits();
    const int64_t perLevel =
        limits.keysPerLevel * (root.find("Hamburger") != std::string_view::npos ? kHamburgerStreakTop : 1);
    const int64_t levels = (std::max<int64_t>(0, WallClock::NowMs() / 1000 - *entered) + kCupsAtEntrySeconds) /
                           std::max<int64_t>(1, limits.shortestLevelSeconds);
    if (*cups > perLevel * levels) Refuse("more cups than the levels won since the player's entry give");
}
// The cups at the end of a row string: name_..._cups, or name_..._cups|account.
std::optional<int64_t> CupsOfRow(const Value& row) {
    if (!row.IsText()) return std::nullopt;
    std::string_view text = row.AsText();
    text = text.substr(0, std::min(text.rfind('|'), text.size()));
    return Strings::ParseInt64(text.substr(std::min(text.rfind('_') + 1, text.size())));
}
std::optional<int64_t> CupsOfFields(const Value& cups) {
    return cups.IsInteger() ? std::optional<int64_t>(cups.AsInteger()) : std::nullopt;
}

// The cups' group documents: issue holds a counter for each band, and issue/band/group a row for each position. The
// newest rows end with their owner's account after a "|"; the older ones are old row strings.
void CheckCupGroup(const RuleSession& session, const Segments& at, const DocumentChange& change, StoreReader& store) {
    const bool isNew = at[0].ends_with("_New");
    if (at.size() == 2) {
        CheckGroupCounters(change, WireNames::kPlacesDrawnInBand);
        if (!isNew) NoteDrawers(session, change, at[0] + "/" + at[1], store);
        return NoteCupEntry(session, at[0], at[1], store);
    }
    if (at.size() != 4 || !IsDecimal(at[1]) || !IsDecimal(at[2])) Refuse("not a cup group");
    if (!change.after) Refuse("a group stays");
    const Document counters = store.ReadDocument(DbPath(at[0]).Child(at[1]));
    const int64_t counter = IntegerOr(counters.fields.ValueOr(WireNames::kPlacesDrawnInBand + at[2], 0), 0);
    const std::string ownMark = "|" + session.account;
    const std::string keyMark = "|" + CallerKey(session);
    const auto owns = [&](const Value& row) {
        return row.IsText() && !session.account.empty() &&
               (row.AsText().ends_with(ownMark) || row.AsText().ends_with(keyMark));
    };
    for (const auto& [field, before, after] : ChangedFields(change)) {
        if (!IsPosition(field, kCupGroupSize)) Refuse("a row goes under its position");
        if (isNew) {
            if (!owns(after)) Refuse("one's own row only");
            if (!before.IsNull() && !owns(before) && !IsCallersOrCarried(session, OwnerOfRow(before)))
                Refuse("that position is another's");
        } else {
            CheckOldRow(before, after);
        }
        const int64_t place = RequireDrawn(at[3], field, kCupGroupSize, counter);
        if (!isNew)
            RequireDrawer(session, WireNames::PathOf({at[0], at[1], WireNames::kPlacesDrawnInBand + at[2]}), place,
                          store);
        RequireCupsSinceEntry(session, at[0], at[1], CupsOfRow(after), store);
    }
}

// A team event's rows are "team id_name_badge_score", each written by a member of that team.
void CheckTeamGroup(const RuleSession& session, const Segments& at, const DocumentChange& change, StoreReader& store) {
    if (at.size() == 2) {
        CheckGroupCounters(change, WireNames::kTeamsDrawnInBand);
        return NoteDrawers(session, change, at[0] + "/" + at[1], store);
    }
    if (at.size() != 4 || !IsDecimal(at[1]) || !IsDecimal(at[2])) Refuse("not a team group");
    const std::string caller = CallerKey(session);
    const Rules::TeamEvent event =
        at[0] == WireNames::kBattleGroups ? Rules::TeamEvent::Battle : Rules::TeamEvent::Tournament;
    std::map<std::string, Team> teams;
    const auto teamOf = [&](const std::string& id) -> const Team& {
        if (!teams.contains(id)) teams.emplace(id, TeamOf(store, id));
        return teams.at(id);
    };
    CheckGroupRows(change, kTeamGroupSize, [&](const std::string& row) {
        const std::vector<std::string> parts = Strings::Split(row, '_');
        return parts.size() >= 4 && IsTeamId(parts[0]) && teamOf(parts[0]).Has(caller);
    });
    // A row goes where a member of its team drew the place: the band's counter reached it, and whoever raised the
    // counter to it, where the store remembers, is in the row's team.
    const std::string counter = WireNames::PathOf({at[0], at[1], WireNames::kTeamsDrawnInBand + at[2]});
    const int64_t drawn = IntegerOr(
        store.ReadDocument(DbPath(at[0]).Child(at[1])).fields.ValueOr(WireNames::kTeamsDrawnInBand + at[2], 0), 0);
    for (const auto& [field, before, after] : ChangedFields(change)) {
        const int64_t place = RequireDrawn(at[3], field, kTeamGroupSize, drawn);
        const std::optional<std::string> drawer = store.DrawerOf(counter, place);
        const std::vector<std::string> parts = Strings::Split(after.AsText(), '_');
        // A member who drew it and moved their entry to the account they signed in to is in the team under that one.
        const auto isIn = [&](const std::string& member) { return teamOf(parts[0]).Has(Rules::AccountKey(member)); };
        if (drawer && !isIn(*drawer)) {
            const std::optional<std::string> moved = MovedTo(Rules::AccountKey(*drawer), store);
            if (!moved || !isIn(*moved)) Refuse("that position is another team's");
        }
    }
    // The score is the team's, as its other members' own entries give it and the levels the caller won that week
    // can (their game writes the row as a level is won, before its record tells of that level: one more): the jobs
    // take it no further than the entries themselves.
    const auto callerWon = [&](int64_t since) { return EventScoreWonSince(store, caller, since); };
    for (const auto& [field, before, after] : ChangedFields(change)) {
        const std::vector<std::string> parts = Strings::Split(after.AsText(), '_');
        const std::optional<int64_t> score = Strings::ParseInt64(parts.back());
        const std::optional<int64_t> most =
            Rules::MostTeamEventScore(teamOf(parts[0]).Fields(), event, at[1], caller, callerWon);
        if (!score || (most && *score > *most)) Refuse("a team's score is what its members scored");
    }
}

// The storage of the first cups: a counter document and a row document for each player, naming them.
void CheckRankGroup(const RuleSession& session, const Segments& at, const DocumentChange& change, StoreReader& store) {
    if (at.size() < 2 || (at[1] != WireNames::kCups && at[1] != WireNames::kHamburgerCups))
        Refuse("not a listed place");
    if (at.size() == 4 && at[3].starts_with(WireNames::kPlacesDrawnInBand)) {
        CheckGroupCounters(change, WireNames::kBandCount);
        return NoteCupEntry(session, at[1], at[2], store);
    }
    if (!change.after) Refuse("a group stays");
    if (at.size() == 4) {
        for (const auto& [field, before, after] : ChangedFields(change)) {
            if (field != WireNames::kBandBegan || !before.IsNull()) Refuse("a group is made once");
        }
        return;
    }
    if (at.size() != 6 || !IsDecimal(at[2]) || !IsDecimal(at[3]) || !IsPosition(at[5], kCupGroupSize))
        Refuse("not a cup group");
    const Value& owner =
        change.before.exists ? change.before.fields.ValueOr(WireNames::CupRow::kAccount, Value()) : Value();
    if (!NamesCaller(session, change.after->ValueOr(WireNames::CupRow::kAccount, Value())) ||
        (!owner.IsNull() && !NamesCaller(session, owner) &&
         !(owner.IsText() && IsCallersOrCarried(session, owner.AsText()))))
        Refuse("one's own row only");
    const Document counter =
        store.ReadDocument(DbPath(at[0]).Child(at[1]).Child(at[2]).Child(WireNames::kPlacesDrawnInBand + at[3]));
    RequireDrawn(at[4], at[5], kCupGroupSize, IntegerOr(counter.fields.ValueOr(WireNames::kBandCount, 0), 0));
    RequireCupsSinceEntry(session, at[1], at[2], CupsOfFields(change.after->ValueOr(WireNames::CupRow::kCups, Value())),
                          store);
}

}

// The realtime cups: issue/band/GroupPlayerNum counts the joins, and issue/band/group/position holds its drawer's row.
// The first storage's rows are field maps that name their owner in "userId"; the "_New" roots hold old row strings.
void CheckCupRankWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store) {
    if (at.size() < 4 || !IsDecimal(at[1]) || !IsDecimal(at[2])) Refuse("not a cup group");
    const DbPath band = DbPath(at[0]).Child(at[1]).Child(at[2]);
    const bool isNew = at[0].ends_with("_New");
    if (at.size() == 4 && at[3] == WireNames::kPlacesDrawn) {
        if (!change.after.IsInteger() || change.after.AsInteger() != IntegerOr(change.before, 0) + 1)
            Refuse("a counter goes up by one");
        if (isNew) store.NoteDrawer(band.Child(at[3]).Text(), change.after.AsInteger(), session.account);
        return NoteCupEntry(session, at[0], at[1], store);
    }
    if (at.size() != 5 || !IsPosition(at[4], kCupGroupSize)) Refuse("a row goes under its position");
    if (change.after.IsNull()) Refuse("a group stays");
    if (isNew) {
        CheckOldRow(change.before, change.after);
    } else {
        if (!change.after.IsMap() || !NamesCaller(session, change.after.Member(WireNames::CupRow::kAccount)))
            Refuse("one's own row only");
        const Value& owner = change.before.Member(WireNames::CupRow::kAccount);
        if (!change.before.IsNull() && !NamesCaller(session, owner) &&
            !(owner.IsText() && IsCallersOrCarried(session, owner.AsText())))
            Refuse("that position is another's");
    }
    const int64_t place =
        RequireDrawn(at[3], at[4], kCupGroupSize, IntegerOr(store.ReadNode(band.Child(WireNames::kPlacesDrawn)), 0));
    if (isNew) RequireDrawer(session, band.Child(WireNames::kPlacesDrawn).Text(), place, store);
    RequireCupsSinceEntry(session, at[0], at[1],
                          isNew ? CupsOfRow(change.after) : CupsOfFields(change.after.Member(WireNames::CupRow::kCups)),
                          store);
}

void CheckGroupDocument(const RuleSession& session, const Segments& at, const DocumentChange& change,
                        StoreReader& store) {
    if (at[0] == WireNames::kBattleGroups || at[0] == WireNames::kTournamentGroups)
        return CheckTeamGroup(session, at, change, store);
    if (at[0] == WireNames::kRanks) return CheckRankGroup(session, at, change, store);
    CheckCupGroup(session, at, change, store);
}

// The level pass's subgroups: LevelPassRank/issue/group/GroupPlayerNum counts the joins, and a row at
// issue/group/subgroup/position is its drawer's own, naming them in "i". A player takes away only their own rows.
void CheckLevelPassWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store) {
    if (at.size() < 3 || !IsDecimal(at[1]) || !IsDecimal(at[2])) Refuse("not a level-pass group");
    const DbPath groupPath = DbPath(at[0]).Child(at[1]).Child(at[2]);
    if (at.size() == 4 && at[3] == WireNames::kPlacesDrawn) {
        if (!change.after.IsInteger() || change.after.AsInteger() != IntegerOr(change.before, 0) + 1)
            Refuse("a counter goes up by one");
        return;
    }
    if (at.size() != 5 || !IsPosition(at[4], kLevelPassGroupSize)) Refuse("a row goes under its position");
    const auto owns = [&](const Value& row) {
        const Value& owner = row.Member(WireNames::LevelPassRow::kAccount);
        return !session.account.empty() && (owner == Value(session.account) || owner == Value(CallerKey(session)));
    };
    const Value& heldBy = change.before.Member(WireNames::LevelPassRow::kAccount);
    if (!change.before.IsNull() && !owns(change.before) &&
        !(heldBy.IsText() && IsCallersOrCarried(session, heldBy.AsText())))
        Refuse("that position is another's");
    if (change.after.IsNull()) return;
    if (!change.after.IsMap() || !owns(change.after)) Refuse("one's own row only");
    RequireDrawn(at[3], at[4], kLevelPassGroupSize,
                 IntegerOr(store.ReadNode(groupPath.Child(WireNames::kPlacesDrawn)), 0));
    const Value& keys = change.after.Member(WireNames::LevelPassRow::kKeys);
    const Value& had = change.before.Member(WireNames::LevelPassRow::kKeys);
    if (keys.IsInteger())
        CheckOwnKeys(CallerKey(session), keys.AsInteger(), store,
                     had.IsInteger() ? std::optional<int64_t>(had.AsInteger()) : std::nullopt);
}

}
