// What no single field shows: which team a player is in, found from what the store remembers beside the records
// themselves.
#include "services/rules/RuleParts.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace RuleParts {

namespace {

// The team a player last joined or left, as the team documents' writes tell it: each change takes the next number,
// whose drawer is the team's id, or "0" for none.
std::string MembershipOf(const std::string& key) { return Rules::kKeptDrawers + key; }
// When the player last came into a team: the number the moment (seconds since 1970), the drawer the team's id.
std::string JoiningOf(const std::string& key) { return "Joined/" + key; }

}

std::vector<std::string> TeamsListing(const std::string& key, StoreReader& store, std::optional<int64_t>* lastNote) {
    std::vector<std::string> named;
    if (const int64_t byField =
            TeamNamedBy(store.ReadNode(DbPath(WireNames::kUserData).Child(key).Child(WireNames::Record::kTeam)));
        byField > 0)
        named.push_back(std::to_string(byField));
    if (store.RemembersDrawers()) {
        const std::optional<int64_t> last = store.LastDrawn(MembershipOf(key));
        if (lastNote) *lastNote = last;
        if (last) {
            const std::optional<std::string> team = store.DrawerOf(MembershipOf(key), *last);
            if (team && IsTeamId(*team) && std::ranges::find(named, *team) == named.end()) named.push_back(*team);
        }
    }
    std::erase_if(named, [&](const std::string& id) { return !TeamOf(store, id).Has(key); });
    return named;
}

std::optional<int64_t> RequireInNoOtherTeam(const std::string& key, const std::string& id, StoreReader& store) {
    std::optional<int64_t> last;
    for (const std::string& other : TeamsListing(key, store, &last)) {
        if (other != id) Refuse(Rules::kOneTeamAtATime);
    }
    return last;
}

void NoteMembershipAfter(const std::string& key, const std::string& id, std::optional<int64_t> last, StoreReader& store,
                         bool isJoining) {
    if (!store.RemembersDrawers()) return;
    // The note after the one the check read: a joining noted since, on this server or another, took it, and this
    // write is refused. Every joining takes one, even into the team noted last, or two joins at once would pass when
    // one of them is into the team the player was last in.
    store.ClaimDrawer(MembershipOf(key), last.value_or(0) + 1, id, "refused: a player is in one team at a time");
    if (id != "0" && isJoining) store.NoteLastDrawer(JoiningOf(key), WallClock::NowMs() / 1000, id);
}

std::optional<int64_t> JoinedAt(const std::string& key, StoreReader& store) {
    return store.RemembersDrawers() ? store.LastDrawn(JoiningOf(key)) : std::nullopt;
}

namespace {

std::string MoveOf(const std::string& key) { return "MovedTo/" + key; }

}

void NoteMove(const std::string& from, const std::string& to, StoreReader& store) {
    if (store.RemembersDrawers()) store.NoteLastDrawer(MoveOf(from), WallClock::NowMs() / 1000, to);
}

std::optional<std::string> MovedTo(const std::string& key, StoreReader& store) {
    if (!store.RemembersDrawers()) return std::nullopt;
    const std::optional<int64_t> last = store.LastDrawn(MoveOf(key));
    return last ? store.DrawerOf(MoveOf(key), *last) : std::nullopt;
}

void NoteMembership(const std::string& key, const std::string& id, StoreReader& store) {
    if (!store.RemembersDrawers()) return;
    // What only confirms the last note (a leaver who was noted out already) notes nothing.
    const std::optional<int64_t> last = store.LastDrawn(MembershipOf(key));
    if (last && store.DrawerOf(MembershipOf(key), *last) == id) return;
    NoteMembershipAfter(key, id, last, store);
}

}
