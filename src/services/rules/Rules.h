// Who may read and write what in the two databases. The server and the embedded default both judge by these rules,
// so that what a player may do does not depend on where they play. A rule sees the session's account, the place,
// the value before and the value after; a place that no rule names is refused.
#pragma once

#include "services/rules/Changes.h"
#include "services/rules/WireNames.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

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
    // The device the session plays on, where the store tells devices apart (the server: its install's credential,
    // hashed): each keeps a line of its own of how far a player's figures have come on it.
    std::string device;
};

namespace Rules {

inline constexpr int kMaxMembers = WireNames::kMostMembers;
inline constexpr int kMaxCoLeaders = WireNames::kMostCoLeaders;

// How far a player can come, which bounds what they declare of themselves: their level, their keys, their ladder
// standing. A server names the last level it has released in its settings; the game alone keeps the one it ships.
// The team tournament's steps: the items a member collects become the team's points, step by step, and past the
// last title each further so many items pay the last step again. Unknown (no steps) where the content is not there.
struct TournamentSteps {
    struct Step {
        int64_t items = 0;
        int64_t points = 0;
    };
    // In the order of their rank, the last step apart.
    std::vector<Step> steps;
    Step last;
    // The items of the second title, past which only the last step pays.
    int64_t titleItems = 0;

    bool IsKnown() const { return !steps.empty(); }
    int64_t PointsOf(int64_t items) const;
};

// When a live event runs, from the content: windows of `length` seconds every `period`, the first from `firstStart`
// (seconds since 1970).
struct EventTimes {
    int64_t firstStart = 0;
    int64_t period = 0;
    int64_t length = 0;
};
// The live events whose figures the rules bound by how long they have run.
inline constexpr int kBattlePassEvent = 6;
inline constexpr int kLevelCupEvent = 32;
inline constexpr int kHamburgerCupEvent = 33;
inline constexpr int kTeamTreasureEvent = 72;
inline constexpr int kTeamBattleEvent = 75;
inline constexpr int kTeamTournamentEvent = 79;

// While rewards count double, a won level gives twice its keys and cups: the game's gains count by this, and the
// rules bound them by it.
inline constexpr int64_t kDoubledRewards = 2;

struct Limits {
    // The last level released; a player who has won it stands at the level after it.
    int64_t lastLevel = 1200;
    // The keys one won level gives at most (its multiplier, doubled while rewards count double); a team event's
    // score and items go up by as much. From the content's level rewards, as the game reads them.
    int64_t keysPerLevel = 6;
    // No level is won in less than this.
    int64_t shortestLevelSeconds = 15;
    // The team tournament's steps, from the content.
    TournamentSteps tournament;
    // The cards a player may give their team mates in a day, from the content's settings.
    int64_t cardsPerDay = 3;
    // The cards a player may ask their team for before the asking rests: it comes back a day after the last of them,
    // as the game's own counter does. None asks nothing.
    int64_t cardRequestsPerDay = 1;
    // The album's cards, from the content; none where it is not there.
    std::set<int64_t> cards;
    // The live events' times by their type, from the content.
    std::map<int, EventTimes> events;
    // A season of the pass, whose purchase gives the team one gift: the pass event's length in the content.
    int64_t passSeasonSeconds = 14 * 86'400;
    // The highest tier a team treasure names: the activity score its hardest chests ask, from the content.
    int64_t mostTreasureTier = 100;
    // The ladder's tier totals, from the content: the items (those of the week and those a tier carries over) that
    // reach each tier from the second on. None where the content is not there.
    std::vector<int64_t> ladderTotals;
    // The total that reaches `tier`: 0 for the first.
    int64_t LadderTotalOf(int64_t tier) const {
        if (tier <= 1 || ladderTotals.empty()) return 0;
        return ladderTotals[size_t(std::min<int64_t>(tier - 2, int64_t(ladderTotals.size()) - 1))];
    }
    // A player cannot hold more keys than every level gives once.
    int64_t MostKeys() const { return keysPerLevel * (lastLevel + 1); }
    // What a team member adds to the team's score: their level and their keys.
    int64_t MostMemberScore() const { return lastLevel + 1 + MostKeys(); }
    // The most a member scores in a week of a team event, or counts of their activity: a level won every few seconds.
    int64_t MostWeeklyScore() const { return keysPerLevel * (7 * 86'400 / shortestLevelSeconds); }
};
const Limits& CurrentLimits();
void SetLimits(const Limits& limits);

// The highest a team's activity climbs in a week (on Fridays), and the regions a team or a player is placed in.
inline constexpr int64_t kMostTeamActivity = 7000;
inline constexpr int64_t kMostRegion = 100;
// The longest name a player or a team shows, in characters: the game lets no more than 12 be typed.
inline constexpr size_t kLongestName = 64;

// A team's score as its document gives it: the sum of its members' levels and keys, each as far as the game lets
// anyone come. The boards and the recommendations rank by it.
int64_t TeamScore(const ValueMap& teamDocument);

// The team events whose group rows carry a team's figure.
enum class TeamEvent { Battle, Tournament };
// The most a team can have scored in a team event that ends on the day `issue` ("yyyyMMdd"), as its members' own
// entries in its document give it: each member's score, or items turned into points, written in the week before
// that day's end. `caller`'s game may be ahead of their entry (it writes the row before the entry lands, and after
// levels won away from the server): they count as far as `callerWon` says, given the moment the week began (the
// score the levels they won since give), else as far as a week of levels takes anyone. Unknown (no value) for a
// tournament whose steps the content does not give, or for what is no day.
std::optional<int64_t> MostTeamEventScore(const ValueMap& teamDocument, TeamEvent event, std::string_view issue,
                                          const std::string& caller = "",
                                          const std::function<std::optional<int64_t>(int64_t)>& callerWon = {});

// The drawers whose counters start so are kept however old (StoreReader::DrawerOf): which team each player is in,
// and how far their ladder tier has come, which the game carries from week to week however long they were away.
inline constexpr const char* kKeptDrawers = "MemberOf/";
inline constexpr const char* kKeptTierLines = "Reached/ladderTotal/";
// Where a guest's figures went, kept however old under the guest's key, its number 0 and its drawer the account
// that took them: an install that makes a second new account while it plays the guest carries them to none again,
// or one player's scores would count twice.
inline constexpr const char* kFiguresCarriedFrom = "CarriedFrom/";

// The database form of an account id: the dots of a provider's ids become stars.
std::string AccountKey(std::string_view account);

// A guest who signs in to a new account puts their save under it, and their figures go on there from where they
// stood: what the store remembers of how far `from` has come (its level and key lines, the days' openings, its first
// record, its team's joining, its helps, its cup entries) is noted for `to` as well. A counter names an account as one
// of its parts between "/", or as one followed by "@" and a device. Of `counters`, those that name `from`, each with
// the counter that names `to` in its place; none where the two are one account or either is none. The store copies
// each one's numbers, as old as they were, unless it has noted the counter for `to` already. Where the figures went
// (kFiguresCarriedFrom) is no figure, and goes with none.
std::vector<std::pair<std::string, std::string>> CarriedCounters(const std::vector<std::string>& counters,
                                                                 std::string_view from, std::string_view to);

// What judging a write at `path` reads besides the place itself, so that a store can fetch it in the exchange that
// takes the write's lock. The rules read whatever else they need too: this only saves them waiting for it.
struct Reads {
    std::vector<DbPath> documents;
    std::vector<DbPath> nodes;
    // Counters' numbers whose drawer judging it asks for (StoreReader::DrawerOf).
    std::vector<std::pair<std::string, int64_t>> drawers;
};
Reads ReadsOf(const DbPath& path, bool isDocument);

// A write as the rules judged it: its refusal, or empty where they let it through.
struct JudgedWrite {
    bool isDocument = false;
    DbPath path;
    Value before;
    // Null where a document goes.
    Value after;
    std::string refusal;
};
// Told of every write the rules judge, on the thread that judges it; none by default. The tests of the game collect
// with it what the game writes, and what the rules refuse it. Answers the watcher's number, to stop it by.
int WatchJudgedWrites(std::function<void(const JudgedWrite&)> watcher);
void StopWatchingJudgedWrites(int watcher);

// Each throws a RuleRefusal.
void CheckRead(const RuleSession& session, const DbPath& path, bool isDocument, StoreReader& store);
void CheckDocumentWrite(const RuleSession& session, const DocumentChange& change, StoreReader& store);
void CheckNodeWrites(const RuleSession& session, const std::vector<NodeChange>& changes, StoreReader& store);
// The refusals a player's own action meets from a team changed since their game last read it (another device of
// theirs, a mate's or the leader's): the rules' words, each of which the game tells the player in words of its own.
inline constexpr std::string_view kTeamIsFull = "the team is full";
inline constexpr std::string_view kMostCoLeaders = "at most three co-leaders";
inline constexpr std::string_view kNameOfAMate = "a mate of the team holds that name";
inline constexpr std::string_view kInAnotherTeam = "that player is in another team";
inline constexpr std::string_view kOneTeamAtATime = "a player is in one team at a time";
inline constexpr std::string_view kNewTeamsToday = "no more new teams today";
// A role's rights that the player no longer holds, or that the other member's role no longer allows.
inline constexpr std::string_view kOfficersOnly = "the leader or a co-leader only";
inline constexpr std::string_view kOnlyLeaderChangesRoles = "only the leader changes another's role";
inline constexpr std::string_view kWhoRemovesWhom = "only the leader removes a member, or a co-leader a plain member";
inline constexpr std::string_view kNobodyRemovesTheLeader = "nobody removes the leader";
inline constexpr std::string_view kOnlyWhoMayRemove = "only whoever may remove that player";
// A team's writes that only its members make, the player no longer being one.
inline constexpr std::string_view kMembersOnly = "members only";
// A help for a mate's lives: the request has closed (filled by others, or its asker gone or asking anew), or the
// player helped it already (on another device of theirs).
inline constexpr std::string_view kRequestGone = "that request is gone";
inline constexpr std::string_view kOneHelpAMate = "one help a team mate a request";
// A card request closed by another member, whose give goes.
inline constexpr std::string_view kClosedByAnother = "that request was closed by another";
// A request to join a team that no longer stands.
inline constexpr std::string_view kTeamGone = "that team is gone";
// The player's own requests for lives and cards, asked again before the chat lets them (on another device of theirs).
inline constexpr std::string_view kLivesAskedLately = "one life request every four hours";
inline constexpr std::string_view kCardAskedLately = "a card request stands for a day";
// A card given past the day's gifts (given on another device of the player's).
inline constexpr std::string_view kNoCardsLeftToday = "no more cards to give today";

enum class TeamRefusal {
    Other,
    TeamFull,
    MostCoLeaders,
    NameOfAMate,
    InAnotherTeam,
    RoleChanged,
    NewTeamsToday,
    NotAMember,
    RequestGone,
    HelpedAlready,
    TeamGone,
    LivesAskedLately,
    CardAskedLately,
    NoCardsLeftToday
};
// Which of those `why` (a refusal's words, as the server or the game's own rules give them) is.
TeamRefusal TeamRefusalOf(std::string_view why);

// Whether a chat message was refused, in `why`'s words, for the name it shows as its sender's: one that no name may
// be, or one that is not the sender's own as the team's document and their record hold it.
bool IsRefusedForTheSendersName(std::string_view why);

}
