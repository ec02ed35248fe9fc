// Who may read and write what in the two databases. The server and the embedded default both judge by these rules,
// so that what a player may do does not depend on where they play. A rule sees the session's account, the place,
// the value before and the value after; a place that no rule names is refused.
#pragma once

#include "services/rules/Changes.h"

struct RuleSession {
    // The account the session is bound to. Paths and member maps name it by its database form (AccountKey).
    std::string account;
    // Whether this install may also use another account's save: one it signed in to, or a guest's nobody holds.
    std::function<bool(const std::string& account)> mayUse;
    // Whether this session may read, but never write, another account's save: the world's own, such as a starter
    // player's.
    std::function<bool(const std::string& account)> mayRead;
    // The server's own jobs, which alone write the boards and the recommendations.
    bool isJob = false;
};

namespace Rules {

inline constexpr int kMaxMembers = 50;
inline constexpr int kMaxCoLeaders = 3;

// How far a player can come, which bounds what they declare of themselves: their level, their keys, their ladder
// standing. A server names the last level it has released in its settings; the game alone keeps the one it ships.
struct Limits {
    // The last level released; a player who has won it stands at the level after it.
    int64_t lastLevel = 1200;
    // The keys one won level gives at most (its multiplier, doubled while rewards count double).
    int64_t keysPerLevel = 6;
    // A player cannot hold more keys than every level gives once.
    int64_t MostKeys() const { return keysPerLevel * (lastLevel + 1); }
    // What a team member adds to the team's score: their level and their keys.
    int64_t MostMemberScore() const { return lastLevel + 1 + MostKeys(); }
};
const Limits& CurrentLimits();
void SetLimits(const Limits& limits);

// A team's score as its document gives it: the sum of its members' levels and keys, each as far as the game lets
// anyone come. The boards and the recommendations rank by it.
int64_t TeamScore(const ValueMap& teamDocument);

// The database form of an account id: the dots of a provider's ids become stars.
std::string AccountKey(std::string_view account);

// What judging a write at `path` reads besides the place itself, so that a store can fetch it in the exchange that
// takes the write's lock. The rules read whatever else they need too: this only saves them waiting for it.
struct Reads {
    std::vector<DbPath> documents;
    std::vector<DbPath> nodes;
    // Counters' numbers whose drawer judging it asks for (StoreReader::DrawerOf).
    std::vector<std::pair<std::string, int64_t>> drawers;
};
Reads ReadsOf(const DbPath& path, bool isDocument);

// Each throws a RuleRefusal.
void CheckRead(const RuleSession& session, const DbPath& path, bool isDocument, StoreReader& store);
void CheckDocumentWrite(const RuleSession& session, const DocumentChange& change, StoreReader& store);
void CheckNodeWrites(const RuleSession& session, const std::vector<NodeChange>& changes, StoreReader& store);

}
