// Who may read what: a team's data by its members, and another player's record by its parts.
#include "services/rules/RuleParts.h"

namespace RuleParts {

namespace {

// A team mate of `player`: both in the team that the player's "T" names.
bool IsTeamMate(const std::string& caller, const std::string& player, StoreReader& store) {
    const int64_t teamId =
        TeamNamedBy(store.ReadNode(DbPath(WireNames::kUserData).Child(player).Child(WireNames::Record::kTeam)));
    if (teamId <= 0) return false;
    const Team team = TeamOf(store, std::to_string(teamId));
    return team.Has(caller) && team.Has(player);
}

}

void CheckTeamDataRead(const RuleSession& session, const Segments& at, StoreReader& store) {
    if (at.size() < 2) Refuse("not a team's data");
    const std::string caller = CallerKey(session);
    if (at.size() >= 3 && IsOneOf(at[2], kCounters)) return;
    const Team team = TeamOf(store, at[1]);
    if (at.size() >= 3 && at[2] == WireNames::kJoinRequests) {
        if (at.size() >= 4 && at[3] == caller) return;
        return RequireOfficer(team, caller);
    }
    RequireMember(team, caller);
}

// Another player's record is read by its parts: the profile and "T" by anyone; the mailboxes by a team mate, who
// adds to them in a transaction; the applications by a leader or co-leader of a team they name, who takes that
// team's id out of them. Never whole, which would show the mailboxes to anyone.
void CheckUserDataRead(const RuleSession& session, const Segments& at, StoreReader& store) {
    if (at.size() < 2) Refuse("not one player's record");
    const std::string caller = CallerKey(session);
    const std::string& player = at[1];
    if (player == caller) return;
    if (at.size() == 2) Refuse("the owner's only as a whole");
    if (at[2] == WireNames::Record::kLifeBox || at[2] == WireNames::Record::kCardBox) {
        if (!IsTeamMate(caller, player, store)) Refuse("the owner's and their team mates' only");
        return;
    }
    if (at[2] == WireNames::Record::kApplications) {
        for (const std::string& id : Parts(
                 store.ReadNode(DbPath(WireNames::kUserData).Child(player).Child(WireNames::Record::kApplications)))) {
            if (IsTeamId(id) && TeamOf(store, id).IsOfficer(caller)) return;
        }
        Refuse("the owner's only");
    }
}

}
