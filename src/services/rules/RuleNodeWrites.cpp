// The realtime writes to a team's data and to a player's record: the chat and its counters, the requests for lives,
// cards and a place in the team, and what a team mate or a leader may write in another player's record.
#include "services/rules/RuleParts.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include <set>

namespace RuleParts {

namespace {

// Kinds of chat message ("T").
constexpr int64_t kTextMessage = 0;
constexpr int64_t kKickedOutNotice = 4;
constexpr int64_t kPassGift = 6;
constexpr int64_t kHandedOverNotice = 7;
// A card request stands for a day; after that any member may take it away. In seconds, as its time "L" is.
using WireNames::kCardRequestSeconds;
// A player asks their team for lives at most this often, as the chat lets them.
using WireNames::kLifeRequestSeconds;
// How far a device's clock may be off the server's.
constexpr int64_t kRequestClockSkewSeconds = 600;
const std::set<int64_t> kLifeNeeds = {5, 8};
// A message's name is the one its sender goes by in the team's document or their record.
constexpr std::string_view kShowsOwnName = "a message shows its sender's own name";

void CheckCounter(const NodeChange& change, const Team& team, const std::string& caller, bool anyone) {
    const bool isCleanUp = change.after.IsNull() && !team.exists;
    if (isCleanUp) return;
    if (!anyone) RequireMember(team, caller);
    if (!change.after.IsInteger()) Refuse("a counter is a whole number");
    const int64_t before = change.before.IsNull() ? 0 : IntegerOr(change.before, -1);
    const bool isCreation = change.before.IsNull() && change.after.AsInteger() == 0;
    if (!isCreation && change.after.AsInteger() != before + 1) Refuse("a counter goes up by one");
}

// Now in the team times' seconds, by the clock the rest of the rules read.
int64_t TeamTimeNow() { return WallClock::NowMs() / 1000 - kTeamTimeBase; }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The season of the pass whose end a gift names ("M", team time): the content's seasons are numbered from its first
// one, and a gift names the season whose end lies nearest to it; where the content gives no times, the seasons are
// counted by their length alone.
int64_t PassSeasonOf(int64_t ends) {
    const Rules::Limits& limits = Rules::CurrentLimits();
    const auto pass = limits.events.find(Rules::kBattlePassEvent);
    if (pass == limits.events.end() || pass->second.period <= 0)
        return FloorDiv(ends + limits.passSeasonSeconds / 2, std::max<int64_t>(limits.passSeasonSeconds, 1));
    const Rules::EventTimes& times = pass->second;
    return FloorDiv(ends + kTeamTimeBase - times.firstStart - times.length + times.period / 2, times.period);
}

// A pass gift is what buying a season's pass gives: one for the season, a season that is running, whose end is "M".
// Each pays every mate, so a sender's second gift of a season is refused: by the season's number, which the store
// lets one gift claim, however many servers take gifts at once and whatever ends they name.
void CheckPassGift(const RuleSession& session, const std::string& ends, StoreReader& store) {
    const std::optional<int64_t> end = Strings::ParseInt64(ends);
    const int64_t now = TeamTimeNow();
    const Rules::Limits& limits = Rules::CurrentLimits();
    const int64_t season = limits.passSeasonSeconds;
    if (!end || *end < now - kRequestClockSkewSeconds || *end > now + season + kRequestClockSkewSeconds)
        Refuse("a pass gift goes with a season that is running");
    const int64_t id = PassSeasonOf(*end);
    const auto pass = limits.events.find(Rules::kBattlePassEvent);
    const bool isKnown = pass != limits.events.end() && pass->second.period > 0;
    if (isKnown) {
        const int64_t starts = pass->second.firstStart + id * pass->second.period - kTeamTimeBase;
        if (now < starts - kRequestClockSkewSeconds || now > starts + pass->second.length + kRequestClockSkewSeconds)
            Refuse("a pass gift goes with a season that is running");
    }
    if (!store.RemembersDrawers()) return;
    const std::string caller = CallerKey(session);
    // The gifts noted by the end each named: those of before the seasons were numbered, and where the content gives
    // no seasons (the game alone), the seasons follow one another a season's length apart.
    const std::string byEnd = "PassGifts/" + caller;
    if (const std::optional<int64_t> last = store.LastDrawn(byEnd);
        last && (PassSeasonOf(*last) == id || (!isKnown && *end < *last + season - kRequestClockSkewSeconds)))
        Refuse("one pass gift a season");
    if (!isKnown) store.NoteDrawer(byEnd, *end, session.account);
    store.ClaimDrawer("PassSeasons/" + caller, id, session.account, "refused: one pass gift a season");
}

void CheckMessage(const RuleSession& session, const NodeChange& change, const Segments& at, const Team& team,
                  StoreReader& store) {
    const std::string caller = CallerKey(session);
    RequireMember(team, caller);
    if (at.size() != 4 || !IsTeamId(at[3])) Refuse("a message goes under its number");
    const int64_t number = IntegerOr(Value(at[3]), 0);
    const std::optional<std::string> drawer = store.DrawerOf(MessageCounter(at[1]).Text(), number);
    // A message sent again under its own number, whose first send went in while its answer was lost, is the same
    // message: taken as it stands, so that a number holds one message, once.
    if (!change.before.IsNull() && change.before == change.after && drawer == session.account) return;
    if (!change.before.IsNull() || !change.after.IsMap()) Refuse("messages are only added");
    if (number > IntegerOr(store.ReadNode(MessageCounter(at[1])), 0))
        Refuse("a message goes under a number that was drawn");
    // Under the number its sender drew: another member's number would leave their message nowhere to go.
    if (drawer && *drawer != session.account) Refuse("that number is another's");
    // The kind as a whole number, as every game writes it: a game reads 4.0 or "4" as a kick notice too, so a kind
    // spelled any other way would pass here as a plain text and show there as a notice.
    const Value& kindField = change.after.Member(WireNames::Message::kKind);
    if (!kindField.IsInteger()) Refuse("a message's kind is a whole number");
    const int64_t kind = kindField.AsInteger();
    // A game writes texts, kick and hand-over notices and pass gifts; the other notices name no sender, so they are
    // no one's to write.
    if (kind != kTextMessage && kind != kKickedOutNotice && kind != kPassGift && kind != kHandedOverNotice)
        Refuse("no game writes that message");
    // Every game stamps a message with when it was sent, and every chat shows how long ago that was.
    if (change.after.Member(WireNames::Message::kTime).IsNull()) Refuse("a message tells when it was sent");
    // Every message names its sender, the caller, and shows the caller's own name: the chat shows "N" as who sent it.
    if (change.after.Member(WireNames::Message::kSender) != Value(caller))
        Refuse("a message is sent in one's own name");
    if (const Value& shown = change.after.Member(WireNames::Message::kName);
        !shown.IsNull() && !IsOwnName(caller, team, shown, store))
        Refuse(kShowsOwnName);
    const std::string named = change.after.Member(WireNames::Message::kText).IsText()
                                  ? change.after.Member(WireNames::Message::kText).AsText()
                                  : "";
    if (kind == kPassGift) CheckPassGift(session, named, store);
    if (kind == kKickedOutNotice) {
        // From whoever put that member out: a leader or co-leader, and the member named is gone, whatever look-alike
        // of their name the notice gives.
        RequireOfficer(team, caller);
        RequireName(named, "a notice's member");
        for (const auto& [key, member] : team.Members()) {
            if (NameKey(MemberName(member)) == NameKey(named)) Refuse("that member is still in the team");
        }
    }
    if (kind == kHandedOverNotice && (team.RoleOf(caller) != kLeader || MemberName(team.Members().at(caller)) != named))
        Refuse("the new leader tells of it, in their own name");
}

// Whether `caller` leads, or co-leads, the team that `player` is now in: who accepted them, and takes away their
// requests to other teams.
bool AcceptedBy(const std::string& caller, const std::string& player, StoreReader& store) {
    const int64_t teamId =
        TeamNamedBy(store.ReadNode(DbPath(WireNames::kUserData).Child(player).Child(WireNames::Record::kTeam)));
    if (teamId <= 0) return false;
    const Team joined = TeamOf(store, std::to_string(teamId));
    return joined.IsOfficer(caller) && joined.Has(player);
}

void CheckJoinRequest(const NodeChange& change, const Segments& at, const Team& team, const std::string& caller,
                      StoreReader& store) {
    if (at.size() != 4) Refuse("a request goes under its player");
    const bool isOwn = at[3] == caller;
    if (change.after.IsNull()) {
        if (!isOwn && !team.IsOfficer(caller) && !AcceptedBy(caller, at[3], store)) Refuse(Rules::kOfficersOnly);
        return;
    }
    if (!isOwn || !change.after.IsText()) Refuse("one asks only for oneself");
    // A player in a team asks to join none; a team that is gone takes no requests.
    if (!team.exists) Refuse(Rules::kTeamGone);
    if (change.before.IsNull() && !TeamsListing(caller, store).empty()) Refuse(Rules::kOneTeamAtATime);
    // The level and keys that the leader weighs are the asker's own: head_border_level_keys_name.
    const std::vector<std::string> parts = Parts(change.after);
    const auto part = [&](size_t at) { return at < parts.size() ? Strings::ParseInt64(parts[at]).value_or(0) : 0; };
    CheckOwnLevelAndKeys(caller, part(2), part(3), store);
    // The leader reads the request under its name, and a member under that name is refused: so is the request, as
    // a join under it is, or the leader would see a second one of a mate and an accept that cannot go.
    constexpr size_t kNameAt = 4; // head_border_level_keys_name, the name last, which may hold "_"
    if (parts.size() > kNameAt)
        RequireNameFree(team, caller,
                        Strings::Join(std::vector<std::string>(parts.begin() + kNameAt, parts.end()), "_"));
}

// Who helped a life request: the request's own number under its owner, one place for each helper.
std::string HelpedBy(const Segments& at, const Value& request, const std::string& helper) {
    const Value& number = request.Member(WireNames::LifeRequest::kNumber);
    return at[1] + "/" + WireNames::kLifeRequests + "/" + at[3] + "/" +
           (number.IsText() ? number.AsText() : ToText(number)) + "/" + helper;
}

// The lives a helper owes a player: the number of each request of theirs that the helper helped, and the same
// number once the life is in the player's mailbox.
std::string LivesOwed(const std::string& team, const std::string& player, const std::string& helper) {
    return team + "/LifeOwed/" + player + "/" + helper;
}
std::string LivesSent(const std::string& team, const std::string& player, const std::string& helper) {
    return team + "/LifeSent/" + player + "/" + helper;
}

void CheckLifeRequest(const RuleSession& session, const NodeChange& change, const Segments& at, const Team& team,
                      StoreReader& store) {
    const std::string caller = CallerKey(session);
    if (at.size() != 4) Refuse("a life request goes under its player");
    const std::string& owner = at[3];
    if (change.after.IsNull() && owner == caller) return;
    RequireMember(team, caller);
    // What a member who left asked for, a member takes away.
    if (change.after.IsNull() && !team.Has(owner)) return;
    if (owner == caller) {
        const Value& need = change.after.Member(WireNames::LifeRequest::kNeed);
        if (change.after.Member(WireNames::LifeRequest::kHelps) != Value(0) || !need.IsInteger() ||
            !kLifeNeeds.contains(need.AsInteger()))
            Refuse("a life request starts with no help");
        // A request under a new number is a new need, which each mate may help again: a player asks anew only as
        // often as the chat lets them, so a request rewritten, or taken away and asked again, before then is refused.
        // What the store remembers of the last request: when it was asked, and under which number.
        const Value& number = change.after.Member(WireNames::LifeRequest::kNumber);
        if (number != change.before.Member(WireNames::LifeRequest::kNumber) && store.RemembersDrawers()) {
            const std::string asked = "LivesAsked/" + caller;
            const std::string printed = number.IsText() ? number.AsText() : ToText(number);
            const std::optional<int64_t> last = store.LastDrawn(asked);
            if (!last || store.DrawerOf(asked, *last) != printed) {
                if (last && TeamTimeNow() < *last + kLifeRequestSeconds - kRequestClockSkewSeconds)
                    Refuse(Rules::kLivesAskedLately);
                store.NoteDrawer(asked, TeamTimeNow(), printed);
                // One request follows each, which the store lets one write claim: two asked at once, on two servers,
                // both find the last one four hours old, and one of them is refused.
                store.ClaimDrawer("LivesAskedAfter/" + caller, last.value_or(0), printed,
                                  "refused: one life request every four hours");
            }
        }
        return;
    }
    if (!change.before.IsMap()) Refuse(Rules::kRequestGone);
    // One who has left the team takes no help: its life would go to no mate, and the helper's count to no one's.
    if (!team.Has(owner)) Refuse(Rules::kRequestGone);
    const int64_t helps = IntegerOr(change.before.Member(WireNames::LifeRequest::kHelps), 0) + 1;
    const int64_t need = std::max<int64_t>(IntegerOr(change.before.Member(WireNames::LifeRequest::kNeed), 5), 1);
    if (change.after.IsNull()) {
        if (helps < need) Refuse("a request closes when it is full");
    } else {
        ValueMap helped = change.before.AsMap();
        helped[WireNames::LifeRequest::kHelps] = helps;
        if (Value(helped) != change.after) Refuse("a help adds one");
    }
    // One help of each team mate a request, and the life it sends follows it into the asker's mailbox.
    const std::string helpedBy = HelpedBy(at, change.before, caller);
    if (store.DrawerOf(helpedBy, 1)) Refuse(Rules::kOneHelpAMate);
    store.NoteDrawer(helpedBy, 1, session.account);
    NoteHelpGiven(session, store);
    if (const int64_t number = IntegerOr(change.before.Member(WireNames::LifeRequest::kNumber), 0); number > 0)
        store.NoteDrawer(LivesOwed(at[1], owner, caller), number, session.account);
}

// The cards a giver has given in a day of the card collection's (from 08:00 UTC): the game lets each give so many a
// day, to anyone in the team, asked for or not. The day is the server's clock's, as every other bound it judges by.
constexpr int64_t kCardDayStartsSeconds = 8 * 3'600;
std::string CardsGiven(const std::string& giver) {
    const int64_t now = WallClock::NowMs() / 1000;
    return "CardsGiven/" + giver + "/" + std::to_string((now - kCardDayStartsSeconds) / 86'400);
}

// What the store notes of a player's card requests: under "CardRequestsAsked/<account>" the time of the last one (team
// time, in seconds) times this, plus how many they have asked since the allowance came back; under the older
// "CardsAsked/<account>" the time of the last one alone, which stands for one request.
constexpr int64_t kRequestsInANote = 1'000;

// Taken away by a member who gives the card, or by the asker once it is a day old. A player asks as often as the
// content's allowance lets them (the game's own counter): it comes back a day after the last request, and while it is
// one a request stands for that day, so its asker neither takes it away nor writes another over it before then.
void CheckCardRequest(const RuleSession& session, const NodeChange& change, const Segments& at, const Team& team,
                      StoreReader& store) {
    const std::string& caller = CallerKey(session);
    if (at.size() != 4) Refuse("a card request goes under its player");
    RequireMember(team, caller);
    if (at[3] != caller) {
        if (!change.after.IsNull()) Refuse("one asks only for oneself");
        if (!store.RemembersDrawers()) return;
        // Who closed each request, by its time: the member who gives its card.
        const std::string closedBy = at[1] + "/CardClosed/" + at[3];
        if (change.before.IsMap())
            return store.NoteDrawer(closedBy, IntegerOr(change.before.Member(WireNames::CardRequest::kTime), 0),
                                    session.account);
        // A plain removal of a request that is gone changes nothing: every mate's read of the list takes a day-old
        // request away, and the second to read finds it gone. A giver asks whether a close was theirs only in a
        // transaction, which holds against the request as it read it.
        if (!change.conditional) return;
        // Such a close is taken only from the member who closed the last one: a giver whose close was taken, and its
        // answer lost, learns so and gives the card; any other learns that someone else did.
        const std::optional<int64_t> last = store.LastDrawn(closedBy);
        if (!last || store.DrawerOf(closedBy, *last) != session.account) Refuse(Rules::kClosedByAnother);
        return;
    }
    const int64_t now = TeamTimeNow();
    const int64_t allowance = std::min(Rules::CurrentLimits().cardRequestsPerDay, kRequestsInANote - 1);
    const auto isStanding = [&](const Value& request) {
        return request.IsMap() &&
               now - IntegerOr(request.Member(WireNames::CardRequest::kTime), now) < kCardRequestSeconds;
    };
    if (isStanding(change.before) && (change.after.IsNull() || allowance <= 1)) Refuse(Rules::kCardAskedLately);
    if (change.after.IsNull()) return;
    if (allowance < 1) Refuse("no card requests");
    // Asked now: a request dated earlier would be gone before its day.
    const Value& asked = change.after.Member(WireNames::CardRequest::kTime);
    if (!asked.IsInteger() || asked.AsInteger() < now - kRequestClockSkewSeconds) Refuse("a card request is asked now");
    if (!store.RemembersDrawers()) return;
    const std::string counter = "CardRequestsAsked/" + caller;
    int64_t last = 0;
    int64_t used = 0;
    if (const std::optional<int64_t> note = store.LastDrawn(counter)) {
        last = *note / kRequestsInANote;
        used = *note % kRequestsInANote;
    } else if (const std::optional<int64_t> older = store.LastDrawn("CardsAsked/" + caller)) {
        last = *older;
        used = 1;
    }
    if (used > 0 && now >= last + kCardRequestSeconds - kRequestClockSkewSeconds) used = 0;
    if (used >= allowance) Refuse(Rules::kCardAskedLately);
    store.NoteDrawer(counter, now * kRequestsInANote + used + 1, session.account);
}

// Another player's "T": set to this team by whoever accepts their request, or back to none by whoever removes them.
void CheckOthersTeamField(const NodeChange& change, const std::string& player, const std::string& caller,
                          StoreReader& store) {
    // A transaction that found the field naming another team, or none, leaves it as it was.
    if (change.before == change.after) return;
    const int64_t joined = TeamNamedBy(change.after);
    if (joined > 0) {
        const std::string id = std::to_string(joined);
        // id_name_badge, as the team's own entry gives them.
        const std::vector<std::string> parts = Parts(change.after);
        if (parts.size() != 3 || !IsTeamName(Value(parts[1])) || !IsDecimal(parts[2]) || parts[2].size() > 9)
            Refuse("a team field is the team's id, name and badge");
        RequireOfficer(TeamOf(store, id), caller);
        if (TeamNamedBy(change.before) > 0) Refuse(Rules::kInAnotherTeam);
        if (store.ReadNode(DbPath(WireNames::kTeamData).Child(id).Child(WireNames::kJoinRequests).Child(player))
                .IsNull())
            Refuse("that player did not ask to join");
        return;
    }
    const int64_t left = TeamNamedBy(change.before);
    if (left <= 0) Refuse("that player is in no team");
    const Team team = TeamOf(store, std::to_string(left));
    const bool mayRemove =
        team.RoleOf(caller) == kLeader || (team.RoleOf(caller) == kCoLeader && team.RoleOf(player) <= 0);
    if (!mayRemove) Refuse(Rules::kOnlyWhoMayRemove);
}

void CheckOthersApplications(const NodeChange& change, const std::string& player, const std::string& caller,
                             StoreReader& store) {
    // A leader or co-leader who refuses takes their own team's id out of the applicant's list (which empties it where
    // it was the only one); one who accepted them empties it.
    std::vector<std::string> left = Parts(change.before);
    const bool emptied = change.after == Value("");
    const std::vector<std::string> after = emptied ? std::vector<std::string>() : Parts(change.after);
    if (emptied && AcceptedBy(caller, player, store)) return;
    for (size_t at = 0; at < left.size(); ++at) {
        std::vector<std::string> without = left;
        without.erase(without.begin() + int(at));
        if (without == after) return RequireOfficer(TeamOf(store, left[at]), caller);
    }
    if (emptied) Refuse("only the owner, or whoever accepted them, empties them");
    Refuse("only the owner changes their applications");
}

// The cards' mailbox: a team mate adds one card text, head_border_card_season_name, in their own name, within the
// cards they may give that day.
void CheckCardMailbox(const RuleSession& session, const NodeChange& change, const std::string& player, const Team& team,
                      StoreReader& store) {
    const std::string caller = CallerKey(session);
    if (!change.after.IsMap()) Refuse("a mailbox is only added to");
    ValueMap added = change.after.AsMap();
    for (const auto& [key, value] : MapOf(change.before)) {
        if (!added.contains(key) || added.at(key) != value) Refuse("a mailbox keeps what it holds");
        added.erase(key);
    }
    if (added.size() != 1 || !added.begin()->second.IsText()) Refuse("one card at a time");
    const std::vector<std::string> parts = Parts(added.begin()->second);
    std::string name;
    for (size_t index = WireNames::CardGift::kName; index < parts.size(); ++index) {
        if (index > WireNames::CardGift::kName) name += WireNames::kJoin;
        name += parts[index];
    }
    if (parts.size() <= WireNames::CardGift::kName || !IsOwnName(caller, team, Value(name), store))
        Refuse("a card is given in one's own name");
    if (!store.RemembersDrawers()) return;
    // A card goes under its second, which its giver keeps until it is known to be there: a card sent again under the
    // second it went under once is taken once, even when its receiver has emptied the mailbox since.
    if (const std::optional<int64_t> second = Strings::ParseInt64(added.begin()->first))
        store.ClaimDrawer("CardGifts/" + caller + "/" + player, *second, session.account,
                          "refused: that card is in the mailbox already");
    const int64_t given = store.LastDrawn(CardsGiven(caller)).value_or(0);
    if (given >= Rules::CurrentLimits().cardsPerDay) Refuse(Rules::kNoCardsLeftToday);
    // Each card of the day claims its number, so of two given at once to two mates (two places, which no one lock
    // holds apart) on two servers, both finding the day's last card free, one is refused.
    store.ClaimDrawer(CardsGiven(caller), given + 1, session.account, "refused: no more cards to give today");
}

// The lives' mailbox, as a team mate's help leaves it: "T" the lives it takes (the helped request's need, or 5 in
// place of one below 1), "C" the lives waiting, and under each number up to "C" the name of who sent that life.
void CheckLifeMailbox(const RuleSession& session, const NodeChange& change, const std::string& player,
                      const std::string& teamId, const Team& team, StoreReader& store) {
    const std::string caller = CallerKey(session);
    if (change.before == change.after) return;
    if (!change.after.IsMap()) Refuse("a mailbox is only added to");
    const ValueMap& after = change.after.AsMap();
    ValueMap expected;
    int64_t count = 0;
    if (!change.before.IsMap()) {
        count = 1;
        if (!kLifeNeeds.contains(IntegerOr(after.ValueOr(WireNames::LifeBox::kLives, Value()), 0)))
            Refuse("a mailbox takes the lives a request asks for");
        expected = {{WireNames::LifeBox::kWaiting, 1},
                    {WireNames::LifeBox::kLives, after.at(WireNames::LifeBox::kLives)}};
    } else {
        expected = change.before.AsMap();
        int64_t limit = 0;
        if (const Value* held = expected.Find(WireNames::LifeBox::kLives)) {
            limit = IntegerOr(*held, 0);
            if (limit < 1) expected[WireNames::LifeBox::kLives] = limit = 5;
        } else {
            // A mailbox with no "T" takes what the helped request asks for.
            limit = *std::ranges::max_element(kLifeNeeds);
        }
        if (const Value* waiting = expected.Find(WireNames::LifeBox::kWaiting);
            waiting && IntegerOr(*waiting, -1) >= 0 && IntegerOr(*waiting, -1) + 1 <= limit &&
            after.contains(std::to_string(IntegerOr(*waiting, -1) + 1))) {
            count = IntegerOr(*waiting, 0) + 1;
            expected[WireNames::LifeBox::kWaiting] = count;
        }
    }
    if (count > 0) expected[std::to_string(count)] = after.ValueOr(std::to_string(count), Value());
    if (Value(expected) != change.after) Refuse("one life at a time");
    if (count == 0) return;
    if (!IsOwnName(caller, team, expected.at(std::to_string(count)), store)) Refuse("a life is sent in one's own name");
    // The life of a help this mate gave and has not sent yet, the oldest first. A life names no request, so with two
    // helps' lives on their way (the older one's send lost, and sent again after the newer one's) each is taken, and
    // one sent again once its help's life is in is refused.
    if (!store.RemembersDrawers()) return;
    const std::string sent = LivesSent(teamId, player, caller);
    const std::vector<int64_t> given = store.NumbersDrawn(sent);
    for (const int64_t helped : store.NumbersDrawn(LivesOwed(teamId, player, caller))) {
        if (std::ranges::binary_search(given, helped)) continue;
        return store.NoteDrawer(sent, helped, session.account);
    }
    Refuse("a life follows a help");
}

// A team mate adds one entry to a mailbox.
void CheckMailbox(const RuleSession& session, const NodeChange& change, const std::string& box,
                  const std::string& player, StoreReader& store) {
    const std::string caller = CallerKey(session);
    const int64_t teamId =
        TeamNamedBy(store.ReadNode(DbPath(WireNames::kUserData).Child(player).Child(WireNames::Record::kTeam)));
    if (teamId <= 0) Refuse("that player is in no team");
    const Team team = TeamOf(store, std::to_string(teamId));
    RequireMember(team, caller);
    RequireMember(team, player);
    if (box == WireNames::Record::kCardBox) return CheckCardMailbox(session, change, player, team, store);
    CheckLifeMailbox(session, change, player, std::to_string(teamId), team, store);
}

// What the owner writes of their own record: all of it is theirs but the mailboxes, which only their team mates
// fill and they only empty, and their level and keys, which are bounded.
// A giver who does not know whether a card of theirs went into a mate's mailbox asks, by a write that leaves the place
// <own record>/C/<mate>/<second> empty, as it always is: taken only when their card went under that second. It asks
// in their own record, which is theirs to write whether or not they and the mate are still team mates.
void CheckCardTakenQuestion(const RuleSession& session, const NodeChange& change, const Segments& at,
                            StoreReader& store) {
    if (!change.before.IsNull() || !change.after.IsNull()) Refuse("a mailbox holds cards by their second");
    if (!store.RemembersDrawers()) return;
    const std::optional<int64_t> second = Strings::ParseInt64(at[4]);
    const std::string giver = CallerKey(session);
    if (!second || store.DrawerOf("CardGifts/" + giver + "/" + at[3], *second) != session.account)
        Refuse("no card of yours went under that second");
}

void CheckOwnRecordWrite(const RuleSession& session, const std::string& caller, const NodeChange& change,
                         const Segments& at, StoreReader& store) {
    if (at.size() == 5 && at[2] == WireNames::Record::kCardBox)
        return CheckCardTakenQuestion(session, change, at, store);
    const auto emptiesOnly = [](const Value& before, const Value& after) {
        if (!after.IsNull() && before != after) Refuse("a mailbox is filled by team mates, and emptied by its owner");
    };
    if (at.size() == 2) {
        for (const char* box : {WireNames::Record::kLifeBox, WireNames::Record::kCardBox})
            emptiesOnly(change.before.Member(box), change.after.Member(box));
    } else if (at[2] == WireNames::Record::kLifeBox || at[2] == WireNames::Record::kCardBox) {
        emptiesOnly(change.before, change.after);
    }
    CheckOwnRecord(change, at, store);
    // A player who clears their team field while still in that team (as a leaver's game does first) stays in it until
    // its document lets them go: their field alone does not free them to join another.
    if (at.size() == 2 || at[2] == WireNames::Record::kTeam) {
        const Value& field = at.size() == 2 ? change.after.Member(WireNames::Record::kTeam) : change.after;
        const int64_t was =
            TeamNamedBy(at.size() == 2 ? change.before.Member(WireNames::Record::kTeam) : change.before);
        if (was > 0 && TeamNamedBy(field) != was && TeamOf(store, std::to_string(was)).Has(caller))
            NoteMembership(caller, std::to_string(was), store);
    }
    // The public name, which a message or a gift may show as its sender's: none that a mate holds.
    if (at.size() > 3 || (at.size() == 3 && at[2] != WireNames::Record::kName)) return;
    const Value& name = at.size() == 2 ? change.after.Member(WireNames::Record::kName) : change.after;
    const Value& was = at.size() == 2 ? change.before.Member(WireNames::Record::kName) : change.before;
    if (name.IsText() && name != was) {
        for (const std::string& id : TeamsListing(caller, store))
            RequireNameFree(TeamOf(store, id), caller, name.AsText());
    }
}

}

// The chat's counter of a team: each raise draws the number of one message.
DbPath MessageCounter(const std::string& team) {
    return DbPath(WireNames::kTeamData).Child(team).Child(WireNames::kMessageCount);
}

void CheckTeamDataWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store) {
    if (at.size() < 2) Refuse("not a team's data");
    const std::string caller = CallerKey(session);
    const Team team = TeamOf(store, at[1]);
    if (at.size() == 2) {
        if (change.after.IsNull()) {
            if (team.exists) Refuse("a team's data goes with the team");
            return;
        }
        RequireMember(team, caller);
        const Value zeros = ValueMap{{WireNames::kLifeRequestCount, 0},
                                     {WireNames::kLifeRequestChanges, 0},
                                     {WireNames::kMessageCount, 0},
                                     {WireNames::kJoinRequestChanges, 0}};
        if (!change.before.IsNull() || change.after != zeros) Refuse("a team's data starts as four zeros");
        return;
    }
    const std::string& part = at[2];
    if (IsOneOf(part, kCounters)) {
        if (at.size() != 3) Refuse("a counter is one number");
        CheckCounter(change, team, caller, part == WireNames::kJoinRequestChanges);
        if (part == WireNames::kMessageCount && change.after.IsInteger() && change.after.AsInteger() > 0)
            store.NoteDrawer(MessageCounter(at[1]).Text(), change.after.AsInteger(), session.account);
        return;
    }
    if (change.after.IsNull() && !team.exists) return; // what the last member leaves behind
    if (part == WireNames::kMessages) return CheckMessage(session, change, at, team, store);
    if (part == WireNames::kJoinRequests) return CheckJoinRequest(change, at, team, caller, store);
    if (part == WireNames::kLifeRequests) return CheckLifeRequest(session, change, at, team, store);
    if (part == WireNames::kCardRequests) return CheckCardRequest(session, change, at, team, store);
    if (part == WireNames::kBattleGroupId || part == WireNames::kTournamentGroupId) {
        RequireMember(team, caller);
        // A member's placement that found the team placed already keeps the stored id.
        if (change.before == change.after) return;
        if (at.size() != 3 || !change.before.IsNull() || !change.after.IsText()) Refuse("a group id is set once");
        return;
    }
    Refuse("no such team data");
}

void CheckUserDataWrite(const RuleSession& session, const NodeChange& change, const Segments& at, StoreReader& store) {
    if (at.size() < 2) Refuse("not one player's record");
    const std::string caller = CallerKey(session);
    const std::string& player = at[1];
    if (player == caller) return CheckOwnRecordWrite(session, caller, change, at, store);
    if (at.size() != 3) Refuse("the owner's only");
    if (at[2] == WireNames::Record::kTeam) return CheckOthersTeamField(change, player, caller, store);
    if (at[2] == WireNames::Record::kApplications) return CheckOthersApplications(change, player, caller, store);
    if (at[2] == WireNames::Record::kLifeBox || at[2] == WireNames::Record::kCardBox)
        return CheckMailbox(session, change, at[2], player, store);
    Refuse("the owner's only");
}

}

Rules::TeamRefusal Rules::TeamRefusalOf(std::string_view why) {
    const auto says = [why](std::string_view words) { return why.find(words) != std::string_view::npos; };
    if (says(kTeamIsFull)) return TeamRefusal::TeamFull;
    if (says(kMostCoLeaders)) return TeamRefusal::MostCoLeaders;
    if (says(kNameOfAMate)) return TeamRefusal::NameOfAMate;
    if (says(kInAnotherTeam) || says(kOneTeamAtATime)) return TeamRefusal::InAnotherTeam;
    if (says(kNewTeamsToday)) return TeamRefusal::NewTeamsToday;
    if (says(kRequestGone) || says(kClosedByAnother)) return TeamRefusal::RequestGone;
    if (says(kTeamGone)) return TeamRefusal::TeamGone;
    if (says(kLivesAskedLately)) return TeamRefusal::LivesAskedLately;
    if (says(kCardAskedLately)) return TeamRefusal::CardAskedLately;
    if (says(kNoCardsLeftToday)) return TeamRefusal::NoCardsLeftToday;
    if (says(kOneHelpAMate)) return TeamRefusal::HelpedAlready;
    for (const std::string_view rights :
         {kOfficersOnly, kOnlyLeaderChangesRoles, kWhoRemovesWhom, kNobodyRemovesTheLeader, kOnlyWhoMayRemove})
        if (says(rights)) return TeamRefusal::RoleChanged;
    if (says(kMembersOnly)) return TeamRefusal::NotAMember;
    return TeamRefusal::Other;
}

bool Rules::IsRefusedForTheSendersName(std::string_view why) {
    // The declared field's refusals name it first: one that no name may be, or past a name's length.
    const std::string field = WireNames::PathOf(
        {WireNames::kTeamData, "{team}", WireNames::kMessages, "{number}", WireNames::Message::kName});
    return why.find(RuleParts::kShowsOwnName) != std::string_view::npos ||
           why.find(field + " ") != std::string_view::npos;
}
