/*
 * Judges reads and writes of the store by the place a path's first segment names; returning means
 * allowed, and a broken rule ends in a refusal thrown to the caller. Writes come in through
 * CheckDocumentWrite or CheckNodeWrites, which hand them to CheckDocument or CheckNodes, and those
 * pick the check for the place. Sessions of jobs skip the rules. The outcome of a player's write
 * is also told to the registered watchers, a list shared between threads under one mutex. The
 * limits set here are what the checks of the team document and its figures measure against.
 */
#include "services/rules/Rules.h"

#include "engine/core/Strings.h"
#include "services/rules/Declarations.h"
#include "services/rules/RuleParts.h"

#include <map>
#include <mutex>

namespace Rules {

using namespace RuleParts;

namespace {

constexpr std::string_view kBoundToDotsPrefix = "Account_2_";
// CheckRead opens these roots to any session, and CheckNodes sends writes below them to
// CheckCupRankWrite, save for kLevelPassBoard, which has its own branch.
const char* const kCupRoots[] = {WireNames::kCups, WireNames::kCupsPacked, WireNames::kHamburgerCups,
                                 WireNames::kHamburgerCupsPacked, WireNames::kLevelPassBoard};
// Documents in these collections may be read by any session; writes go to CheckGroupDocument.
const char* const kGroupCollections[] = {WireNames::kRanks,
                                         WireNames::kCupDocuments,
                                         WireNames::kCupDocumentsNew,
                                         WireNames::kHamburgerCupDocuments,
                                         WireNames::kHamburgerCupDocumentsNew,
                                         WireNames::kBattleGroups,
                                         WireNames::kTournamentGroups};

Limits limits;
// Guards both the map and lastWatcher.
std::mutex watchersHeld;
std::map<int, std::function<void(const JudgedWrite&)>> watchers;
// Counts up and is not lowered when a watcher goes, so an old number does not stop a later
// watcher.
int lastWatcher = 0;

bool IsWatched() {
    const std::lock_guard held(watchersHeld);
    return !watchers.empty();
}

// Watchers run one after another, by rising number, with the mutex held. A watcher must not start
// or stop watching from inside its call: the mutex is not recursive, and the same thread would
// lock it twice.
void Tell(const JudgedWrite& judged) {
    const std::lock_guard held(watchersHeld);
    for (const auto& [id, watcher] : watchers) watcher(judged);
}

void CheckDocument(const RuleSession& session, const DocumentChange& change, StoreReader& store);
void CheckNodes(const RuleSession& session, const std::vector<NodeChange>& changes, StoreReader& store);

}

int WatchJudgedWrites(std::function<void(const JudgedWrite&)> watching) {
    const std::lock_guard held(watchersHeld);
    watchers[++lastWatcher] = std::move(watching);
    return lastWatcher;
}

// Waits for a Tell under way, so once this returns the watcher is not called again. An unknown
// number erases nothing.
void StopWatchingJudgedWrites(int watcher) {
    const std::lock_guard held(watchersHeld);
    watchers.erase(watcher);
}

void CheckDocumentWrite(const RuleSession& session, const DocumentChange& change, StoreReader& store) {
    const JudgingDevice device(session.device);
    // With nobody watching, the copies of the fields below are not made. If the last watcher goes
    // between this test and Tell, Tell walks an empty map.
    if (!IsWatched() || session.isJob) return CheckDocument(session, change, store);
    // A deletion is told with a null value as its after; the leading true marks a document, where
    // CheckNodeWrites passes false.
    JudgedWrite judged{true, change.path, Value(change.before.fields), change.after ? Value(*change.after) : Value(),
                       ""};
    // A RuleRefusal alone is told and thrown on; another exception passes through without the
    // watchers hearing of the write.
    try {
        CheckDocument(session, change, store);
    } catch (const RuleRefusal& refusal) {
        judged.refusal = refusal.what();
        Tell(judged);
        throw;
    }
    Tell(judged);
}

void CheckNodeWrites(const RuleSession& session, const std::vector<NodeChange>& changes, StoreReader& store) {
    const JudgingDevice device(session.device);
    if (!IsWatched() || session.isJob) return CheckNodes(session, changes, store);
    std::string refusal;
    try {
        CheckNodes(session, changes, store);
    } catch (const RuleRefusal& refused) {
        refusal = refused.what();
    }
    // The list is judged as one write, so each change is told with the same refusal, even one that
    // would have passed alone. The values told are those sent, before CheckNodes strips empty maps
    // and nulls.
    for (const NodeChange& change : changes) Tell({false, change.path, change.before, change.after, refusal});
    // An empty text stands for accepted here, so a refusal has to carry a message to reach the
    // caller.
    if (!refusal.empty()) throw RuleRefusal(refusal);
}

// Hands out the one shared object, not a copy: a reference kept across SetLimits shows the new
// values.
const Limits& CurrentLimits() { return limits; }
void SetLimits(const Limits& set) { limits = set; }

std::string AccountKey(std::string_view account) {
    std::string key(account);
    // With the prefix, "Account_2_a.b" becomes "Account_2_a*b"; a name without it keeps its dots.
    if (key.starts_with(kBoundToDotsPrefix)) std::ranges::replace(key, '.', '*');
    return key;
}

// Pairs each counter that names the old account with its name under the new one, and writes
// nothing itself. From A to B, "HelpsGiven/A/5" gives the pair "HelpsGiven/A/5" and
// "HelpsGiven/B/5".
std::vector<std::pair<std::string, std::string>> CarriedCounters(const std::vector<std::string>& counters,
                                                                 std::string_view from, std::string_view to) {
    const std::string fromKey = AccountKey(from), toKey = AccountKey(to);
    std::vector<std::pair<std::string, std::string>> carried;
    // An empty key would match the empty part between two slashes, and equal keys would carry a
    // counter onto itself.
    if (fromKey.empty() || toKey.empty() || fromKey == toKey) return carried;
    for (const std::string& counter : counters) {
        if (counter.starts_with(kFiguresCarriedFrom)) continue;
        std::vector<std::string> parts = Strings::Split(counter, '/');
        bool names = false;
        for (std::string& part : parts) {
            // Whole parts are compared, so moving A leaves a part "A1" alone; "A@x" becomes "B@x",
            // keeping what follows the key.
            if (part == fromKey) {
                part = toKey;
            } else if (part.starts_with(fromKey + "@")) {
                part = toKey + part.substr(fromKey.size());
            } else {
                continue;
            }
            names = true;
        }
        if (names) carried.emplace_back(counter, Strings::Join(parts, "/"));
    }
    return carried;
}

Reads ReadsOf(const DbPath& path, bool isDocument) {
    const Segments at = SegmentsOf(path);
    Reads reads;
    if (isDocument) {
        // A cup group's rows are judged by the band's counter in the issue's document.
        if (at.size() == 4 && IsOneOf(at[0], kGroupCollections) && IsDecimal(at[1]))
            reads.documents.push_back(DbPath(at[0]).Child(at[1]));
        return reads;
    }
    // A team's data and index are judged by its members, and a message by the number the counter drew and its drawer.
    if (at.size() >= 2 && (at[0] == WireNames::kTeams || at[0] == WireNames::kTeamData) && IsTeamId(at[1])) {
        reads.documents.push_back(kTeamDocuments.Child(at[1]));
        // For message 7 of team 12 this lists the team's document, its message counter, and the
        // drawer of number 7; a path to the messages as a whole lists no drawer.
        if (at.size() >= 3 && at[0] == WireNames::kTeamData && at[2] == WireNames::kMessages) {
            reads.nodes.push_back(MessageCounter(at[1]));
            if (at.size() == 4 && IsTeamId(at[3]))
                reads.drawers.emplace_back(MessageCounter(at[1]).Text(), IntegerOr(Value(at[3]), 0));
        }
    }
    return reads;
}

void CheckRead(const RuleSession& session, const DbPath& path, bool isDocument, StoreReader& store) {
    if (session.isJob) return;
    const Segments at = SegmentsOf(path);
    if (at.empty()) Refuse("not a listed place");
    if (isDocument) {
        if (at[0] == WireNames::kUserData) {
            if (at.size() < 2) Refuse("another player's save");
            if (MayUseSave(session, at[1])) return;
            // An unset mayRead counts as no; calling an empty function would throw something other
            // than a refusal.
            if (!session.mayRead || !session.mayRead(at[1])) Refuse("another player's save");
            return;
        }
        if (at[0] == WireNames::kTeamData || IsOneOf(at[0], kGroupCollections)) return;
        Refuse("not a listed place");
    }
    // The players' rank copies and ladder rows are read one by one: whole, they are what every player wrote, and the
    // boards the jobs build from them are what the game reads.
    if ((at[0] == WireNames::kUserRankData && at.size() < 2) || (at[0] == WireNames::kLadderRows && at.size() < 3))
        Refuse("a whole root of the players' rows is no one's to read: the boards are built from it");
    // The whole-root refusal above has to come first, since this line would let those roots
    // through.
    if (at[0] == WireNames::kTeams || at[0] == WireNames::kUserRankData || at[0] == WireNames::kLadderRows ||
        IsOneOf(at[0], kCupRoots))
        return;
    if (at[0] == WireNames::kTeamData) return CheckTeamDataRead(session, at, store);
    if (at[0] == WireNames::kUserData) return CheckUserDataRead(session, at, store);
    Refuse("not a listed place");
}

namespace {

// The order matters: a save is settled by its owner before any declaration is looked at, and a
// deletion has no new fields to hold against one.
void CheckDocument(const RuleSession& session, const DocumentChange& change, StoreReader& store) {
    if (session.isJob) return;
    const Segments at = SegmentsOf(change.path);
    if (at.empty()) Refuse("not a listed place");
    if (at[0] == WireNames::kUserData) {
        if (at.size() < 2 || !MayUseSave(session, at[1])) Refuse("another player's save");
        // A player keeps one save of each account: no documents below it, each as large as a save.
        if (at.size() > 2) Refuse("a player keeps one save");
        return;
    }
    if (change.after) {
        const bool isTeam = at.size() == 4 && at[0] == WireNames::kTeamData && at[1] == WireNames::kTeams &&
                            at[2] == WireNames::kTeamsFolder;
        // A team's document is checked against its own new fields, while CheckNodes uses the team
        // as the store has it.
        CheckDeclared(session, 'd', change.path, change.before.fields, *change.after,
                      isTeam ? &*change.after : nullptr);
    }
    // The ladder's weekly boards share the cups' collection; the server's jobs alone write them.
    if (at[0] == WireNames::kRanks && at.size() > 1 && at[1] == WireNames::kLadderBoards)
        Refuse("boards and recommendations are the server's");
    // The ladder boards' refusal must stay above this, because kRanks is one of these collections.
    if (IsOneOf(at[0], kGroupCollections)) return CheckGroupDocument(session, at, change, store);
    if (at[0] != WireNames::kTeamData || at.size() < 2) Refuse("not a listed place");
    if (at.size() == 4 && at[1] == WireNames::kTeams && at[2] == WireNames::kTeamsFolder)
        return CheckTeamDocument(session, at[3], change, store);
    if (at.size() == 2 && at[1] == WireNames::kTeams) {
        if (!change.after) Refuse("the team counter stays");
        // The whole document is compared, so no other field may change with the count. From 41
        // only 42 passes, and a missing count starts at 1. The number is then noted under the
        // account, which is what CheckTeamCreation looks up when a team is founded under it.
        ValueMap counted = change.before.fields;
        const int64_t drawn = IntegerOr(change.before.fields.ValueOr(WireNames::kTeamCount, 0), 0) + 1;
        counted[WireNames::kTeamCount] = drawn;
        if (Value(counted) != Value(*change.after)) Refuse("a counter goes up by one");
        store.NoteDrawer(kTeamCounter.Text(), drawn, session.account);
        return;
    }
    Refuse("boards and recommendations are the server's");
}

// Whether the value holds a map with no leaves in it, or a null inside a map: the tree keeps neither.
bool HasNothingKept(const Value& value) {
    // A bare null is a plain delete and needs no stripping.
    if (!value.IsMap()) return false;
    if (value.AsMap().empty()) return true;
    return std::ranges::any_of(value.AsMap(),
                               [](const auto& child) { return child.second.IsNull() || HasNothingKept(child.second); });
}

// The value as the tree keeps it: a map takes no empty map and no null, and one left with nothing is none.
Value AsKept(const Value& value) {
    if (!value.IsMap()) return value;
    ValueMap kept;
    for (const auto& [key, child] : value.AsMap()) {
        // Children are stripped first, so emptiness rises: {a: {b: null}, c: 1} becomes {c: 1},
        // and {a: {b: null}} becomes null, a delete.
        Value each = AsKept(child);
        if (!each.IsNull()) kept[key] = std::move(each);
    }
    return kept.empty() ? Value() : Value(std::move(kept));
}

void CheckNodes(const RuleSession& session, const std::vector<NodeChange>& writes, StoreReader& store) {
    if (session.isJob) return;
    const std::string caller = CallerKey(session);
    // Judged as the tree will keep them: a value with no fields is a delete, and is judged as one.
    std::vector<NodeChange> kept;
    if (std::ranges::any_of(writes, [](const NodeChange& change) { return HasNothingKept(change.after); })) {
        kept = writes;
        for (NodeChange& change : kept) change.after = AsKept(change.after);
    }
    // The list is copied only when some value needs stripping; an empty copy means the writes are
    // judged as they came.
    const std::vector<NodeChange>& changes = kept.empty() ? writes : kept;
    for (const NodeChange& change : changes) {
        const Segments at = SegmentsOf(change.path);
        // The branches below read the second segment without testing for it, relying on this.
        if (at.size() < 2) Refuse("a whole root is no one's to write");
        // Each field as its declaration has it, a team's figures by its members as they stand.
        if ((at[0] == WireNames::kTeams || at[0] == WireNames::kTeamData) && IsTeamId(at[1])) {
            const Team team = TeamOf(store, at[1]);
            CheckDeclared(session, 'r', change.path, change.before, change.after, &team.Fields());
        } else {
            CheckDeclared(session, 'r', change.path, change.before, change.after);
        }
        if (at[0] == WireNames::kTeams) {
            CheckTeamIndexWrite(change, at, caller, store);
        } else if (at[0] == WireNames::kTeamData) {
            CheckTeamDataWrite(session, change, at, store);
        } else if (at[0] == WireNames::kUserData) {
            CheckUserDataWrite(session, change, at, store);
        } else if (at[0] == WireNames::kUserRankData) {
            if (at[1] != caller) Refuse("the owner's only");
            CheckOwnRecord(change, at, store);
        } else if (at[0] == WireNames::kLadderRows) {
            if (at.size() < 3 || at[2] != caller) Refuse("the owner's only");
            // The row's check also gets the whole list, so it can see what else the same write
            // changes.
            CheckLadderRow(change, at, changes, store);
        } else if (at[0] == WireNames::kLevelPassBoard) {
            // The level pass board is listed in kCupRoots too, so this branch must stay before
            // that test.
            CheckLevelPassWrite(session, change, at, store);
        } else if (IsOneOf(at[0], kCupRoots)) {
            CheckCupRankWrite(session, change, at, store);
        } else {
            Refuse("not a listed place");
        }
    }
}

}

}
