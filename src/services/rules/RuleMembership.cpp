// What no single field shows: which team a player is in, found from what the store remembers beside the records
// themselves.
#include "services/rules/RuleParts.h"

#include "engine/core/Strings.h"

namespace RuleParts {

namespace {

// The team a player last joined or left, as the team documents' writes tell it: each change takes the next number,
// whose drawer is the team's id, or "0" for none.
std::string MembershipOf(const std::string& key) { return Rules::kKeptDrawers + key; }

}

std::vector<std::string> TeamsListing(const std::string& key, StoreReader& store) {
    std::vector<std::string> named;
    if (const int64_t byField =
            TeamNamedBy(store.ReadNode(DbPath(WireNames::kUserData).Child(key).Child(WireNames::Record::kTeam)));
        byField > 0)
        named.push_back(std::to_string(byField));
    if (store.RemembersDrawers()) {
        if (const std::optional<int64_t> last = store.LastDrawn(MembershipOf(key))) {
            const std::optional<std::string> team = store.DrawerOf(MembershipOf(key), *last);
            if (team && IsTeamId(*team) && std::ranges::find(named, *team) == named.end()) named.push_back(*team);
        }
    }
    std::erase_if(named, [&](const std::string& id) { return !TeamOf(store, id).Has(key); });
    return named;
}

void RequireInNoOtherTeam(const std::string& key, const std::string& id, StoreReader& store) {
    for (const std::string& other : TeamsListing(key, store)) {
        if (other != id) Refuse("a player is in one team at a time");
    }
}

void NoteMembership(const std::string& key, const std::string& id, StoreReader& store) {
    if (!store.RemembersDrawers()) return;
    const std::optional<int64_t> last = store.LastDrawn(MembershipOf(key));
    if (last && store.DrawerOf(MembershipOf(key), *last) == id) return;
    store.ClaimDrawer(MembershipOf(key), last.value_or(0) + 1, id);
}

}
