// What the team operations of the backend share: where things are, the counter transaction and the tips.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"
#include "services/core/Result.h"
#include "services/database/DbPath.h"

#include <optional>
#include <string>

struct Document;
struct TeamData;

namespace TeamBackend {

// The player's team number, and account id as a database key.
int OwnTeamId();
std::string OwnKey();

// The document of a team.
DbPath TeamDocument(int teamId);
// TeamData/<teamId>, the team's chat, requests and counters.
DbPath TeamNode(int teamId);
// UserData/<account>, a player's public record.
DbPath UserNode(const std::string& accountKey);
// A saved team number or null, read from a value of the database, which is outside input.
bool IsDecimalId(std::string_view text);
// One account key: letters, digits and "-", "*", "@", "+", "_" only, at most 128 of them.
bool IsAccountKey(std::string_view text);

// A stored counter raised by one (absent counts 0). Answers the new value.
void RaiseCounter(const DbPath& counter, Answered<int> done);
int CounterOf(const Value& value);
// A list this device changed itself, at the counter value `produced`: it now knows the list as it stands only when
// it knew it as it stood just before. Another change in between, a help of its own included (which changes a row
// this device holds as it was read), is still to be read.
void AccountOwnChange(int& accounted, int produced);

// The document as a team, its id set; none when it holds no team.
std::optional<TeamData> TeamOf(const Document& document, int teamId);
// Whether a mate in the player's team, as this device last read it, goes by `name` as the server reads names: the
// server stores no name that a mate holds.
bool IsNameOfAMate(const std::string& name);
// The same among `members` (account key: member text), `own` apart.
bool IsNameOfAMate(const std::string& name, const OrderedMap<std::string, std::string>& members,
                   const std::string& own);

// The tip of a text id, as the team windows show them.
void ShowTip(const std::string& textId);

// A text id's tips of the backend.
inline constexpr const char* kFailedTip = "2020012";
inline constexpr const char* kTeamFullTip = "2004577";
// A mate of the team the player would join goes by the player's name: the server keeps no two in a team.
inline constexpr const char* kNameOfAMateTip = "2004615";
// The player's name holds a sign no name may hold (one kept from before the name rules): the server takes no member
// entry, request or team under it.
inline constexpr const char* kUnreadableNameTip = "2004618";
// A mate of the team goes by the name of the player a leader would take in: the server keeps no two in a team.
inline constexpr const char* kNameOfAMateOfApplicantTip = "2004620";
// The player's role in the team, or the other member's, changed since the team was read: what it allowed is refused.
inline constexpr const char* kRoleChangedTip = "2004619";
// The player founded as many teams today as a day allows.
inline constexpr const char* kNewTeamsTodayTip = "2004621";
// The player helped a mate's request for lives that closed before the help reached it.
inline constexpr const char* kHelpCameTooLateTip = "2004622";
// The player helped a request they had helped already (on another device of theirs).
inline constexpr const char* kHelpedAlreadyTip = "2004590";
// A help for a mate's lives could not reach the team: it goes again on its own.
inline constexpr const char* kHelpWaitsTip = "2004623";
// The player is no longer a member of the team they acted in.
inline constexpr const char* kNotAMemberTip = "2004624";
// The team the player asked to join no longer stands.
inline constexpr const char* kTeamGoneTip = "2004625";
// The player asked for lives within the last four hours, on another device of theirs.
inline constexpr const char* kLivesAskedLatelyTip = "2004626";
// The player's card requests of the day are used up (on another device of theirs).
inline constexpr const char* kCardAskedLatelyTip = "2004857";
// The player has given as many cards today as a day allows (on another device of theirs).
inline constexpr const char* kNoCardsLeftTodayTip = "2004859";
// Tells the player why a write of their own action (`aboutSelf`: them joining or leaving, else another member's
// place) failed: a refusal in words of its own where the rules' words say what the player can see to, else that it
// went wrong and may be tried again.
void ShowRefusal(const Status& status, bool aboutSelf);
// Tells the player, and answers true, where their name is one the server takes from no member (kUnreadableNameTip),
// once a sign that no screen draws has been taken out of it (PlayerData::KeepNameAsDrawn).
bool RefusesOwnName();
// The name that the player's row on a board carries (their rank copy, a ladder, cup or pass row): their own, or none,
// which every screen draws as "Player", where theirs is one the server takes from no one (kept from before the name
// rules). The server takes or refuses a write whole, and the standing the player earned goes with the name.
std::string NameOthersRead();
// The same of a name the player's row gives.
std::string NameOthersReadOf(const std::string& name);

}
