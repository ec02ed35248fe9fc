// What each live event has saved, read from the store alone: for the kill runs, which compare it across a kill and
// name the event whose record came back other than committed, and for counting the claims and purchases that the
// long runs reach in each event.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace EventLedger {

// The event that a saved key, or a member of the events' shared record, belongs to: the kind whose name it starts
// with (after the key's "k"), the longest one, and a few records named otherwise. None for the rest of the save.
std::optional<ActivityType> KindOf(std::string_view name);

// Where a member of the events' shared record belongs: to the events whose progress it keeps (two events may share
// one), to the wallet (a grant that lasts a while), or, for the entries and set-aside rewards, to each event by its
// number. None of them for a member that belongs to nothing.
struct Owner {
    std::vector<ActivityType> kinds;
    bool wallet = false;
    bool byNumber = false;
};
Owner OwnerOf(std::string_view member);
// The members of the shared record, as the game declares it.
std::vector<std::string> RecordMembers();

// Each event's saved state as one text: its entry in the events' shared record ("kActivityData"), the members of that
// record that belong to it, and the keys of the store named after it. Only events with anything saved. With
// `progressOnly`, without what the entry keeps of pop-ups, tutorials and the end of the run. A member of the record
// that belongs to nothing is a fault.
std::map<ActivityType, std::string> States(bool progressOnly = false);
// What a state keeps for counting payments: its progress, or only what a payment changes, without the counts that
// play moves on its own (a mission's progress, which every coin gained moves) and the red dots that show them.
enum class Kept { Progress, Payments };
std::map<ActivityType, std::string> States(Kept kept);
// The events' states in short: "Spin:1a2b3c Merge6:4d5e6f ...", a digest of each.
std::string Digests(const std::map<ActivityType, std::string>& states);
// Coins, stars, lives, items, purchases, profile items and the grants that last a while, as saved.
std::string Wallet();
// A record's text without each member of that name and its value (a number, or a list or record whole), for the
// marks that a record keeps of the periods the clock met, which two roads meet differently.
std::string WithoutMember(std::string text, std::string_view member);

// Counts, commit by commit, the claims and purchases of each event: the commits that changed the wallet together
// with that event's saved state.
class Claims {
public:
    explicit Claims(Kept kept = Kept::Progress) : kept(kept) {}
    // After each commit. Without `count`, takes the commit as where the next ones start from, and counts nothing.
    void Look(bool count = true);
    const std::map<ActivityType, int>& Counts() const { return counts; }
    // "Spin=3 Merge6=1", and the built kinds that had none.
    static std::string Describe(const std::map<ActivityType, int>& counts);
    // The inverse of Describe's first half.
    static void Add(std::map<ActivityType, int>& counts, std::string_view described);

    // Looks at every commit of this process from now on, until it is destroyed. One at a time.
    void LookAtEveryCommit();
    ~Claims();

private:
    Kept kept;
    std::optional<std::string> wallet;
    std::map<ActivityType, std::string> states;
    std::map<ActivityType, int> counts;
};

}
